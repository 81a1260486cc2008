# SPDX-License-Identifier: MIT
# Sourced by the tests of the Windows program: one Wine session of its own,
# on an Xvfb display with a window manager, started and stopped by the test.
#   start_wine PREFIX [DPI]   Xvfb and openbox (DISPLAY set), and a Wine server
#                             of the prefix's own started afresh on that
#                             display; with DPI, the prefix's screen
#                             resolution (LogPixels) set to it
#   wine_run PROGRAM [ARG...] runs a Windows program in the session
#   probe COMMAND ARG...      the probe's reading of the program's windows
#   wine_left                 the processes of the prefix still running
#   stop_wine                 ends the prefix's Wine processes, then the
#                             window manager and Xvfb
# win32_dir is this folder (where wine.sh is), by default the script's own;
# wine_probe is the probe's executable; the prefix is shared by the tests
# that run one at a time, so each session begins by ending whatever a test
# before it may have left.
session_here=${win32_dir:-$(dirname "$0")}
# shellcheck source=SCRIPTDIR/../ui/xvfb-session.sh
. "$session_here/../ui/xvfb-session.sh"
wine_prefix="" wine_probe=${wine_probe:-}

wine_run() { sh "$session_here/wine.sh" "$wine_prefix" "$@"; }

# The probe's lines, without the carriage returns that a console may add.
probe() { wine_run "$wine_probe" "$@" </dev/null | tr -d '\r'; }

# The processes that run in the prefix.
wine_left() {
  [ -n "$wine_prefix" ] || return 0
  sh "$session_here/wine.sh" "$wine_prefix" --list
}

start_wine() {
  wine_prefix=$(mkdir -p "$1" && cd "$1" && pwd)
  sh "$session_here/wine.sh" "$wine_prefix" --stop
  # Made here, before the display: Wine's first start opens no window.
  DISPLAY='' wine_run cmd /c exit 0 >/dev/null 2>&1
  sh "$session_here/wine.sh" "$wine_prefix" --stop
  start_x openbox || return 1
  if [ -n "${2:-}" ]; then
    # The screen's resolution: where Windows keeps the user's, and where
    # Wine's own settings keep it.
    for key in 'HKCU\Control Panel\Desktop' 'HKCC\Software\Fonts'; do
      wine_run reg add "$key" /v LogPixels /t REG_DWORD /d "$2" /f >/dev/null 2>&1
    done
    # Read when the server starts: start it again.
    sh "$session_here/wine.sh" "$wine_prefix" --stop
  fi
}

stop_wine() {
  # Waits until the prefix's processes are gone.
  [ -z "$wine_prefix" ] || sh "$session_here/wine.sh" "$wine_prefix" --stop
  # Stopped, and gone: the window manager and Xvfb are this shell's own.
  # shellcheck disable=SC2086 # those that are set, as words
  set -- $wm_pid $xvfb_pid
  stop_x
  for pid in "$@"; do wait "$pid" 2>/dev/null || true; done
}
