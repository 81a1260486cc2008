# SPDX-License-Identifier: MIT
# Sourced by scripts that need a real X display: starts Xvfb on a free
# display number, optionally with a window manager, and stops both on exit.
#   start_x bare|WINDOW-MANAGER   a bare server, or one under the window
#                                 manager; sets DISPLAY
# xvfb_screen gives the screen's size and depth, xvfb_options more options.
xvfb_pid="" wm_pid="" xvfb_fd_file=""
xvfb_screen=${xvfb_screen:-1024x768x24} xvfb_options=${xvfb_options:-}

stop_x() {
  # Either may have ended already; the other is still stopped.
  [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  [ -z "$xvfb_fd_file" ] || rm -f "$xvfb_fd_file"
  wm_pid="" xvfb_pid=""
}

wm_running() {
  case "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" in
    *'window id'*) return 0 ;;
    *) return 1 ;;
  esac
}

start_x() {
  tools=Xvfb
  # A window manager is watched for with xprop.
  [ "$1" = bare ] || tools="$tools xprop $1"
  for tool in $tools; do
    command -v "$tool" >/dev/null 2>&1 || { echo "missing tool: $tool is not installed" >&2; exit 1; }
  done
  xvfb_fd_file=$(mktemp)
  # shellcheck disable=SC2086 # the options, as words
  Xvfb -displayfd 3 -screen 0 "$xvfb_screen" -nolisten tcp $xvfb_options 3>"$xvfb_fd_file" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$xvfb_fd_file" ] && break
    sleep 0.05
  done
  [ -s "$xvfb_fd_file" ] || { echo "Xvfb did not start" >&2; return 1; }
  DISPLAY=":$(head -n 1 "$xvfb_fd_file")"
  export DISPLAY
  if [ "$1" != bare ]; then
    "$1" >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 100); do
      wm_running && break
      sleep 0.05
    done
    wm_running || { echo "the window manager $1 did not start" >&2; return 1; }
  fi
}
