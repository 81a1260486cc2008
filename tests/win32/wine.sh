#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine, in a prefix of the build's own: the
# prefix is made on first use (by one caller, when several start at once),
# and Wine says nothing of its own. The tests' emulator for the Windows
# build, and the start of every Windows step.
# Usage: wine.sh PREFIX PROGRAM.exe [ARGUMENT...]
#        wine.sh PREFIX --stop    ends the prefix's Wine processes and its server
#        wine.sh PREFIX --list    the prefix's processes that still run
set -eu
command -v wine >/dev/null 2>&1 || { echo "missing tool: wine is not installed" >&2; exit 1; }
prefix=${1:?usage: wine.sh PREFIX PROGRAM.exe [ARGUMENT...]}
shift
WINEPREFIX=$(mkdir -p "$prefix" && cd "$prefix" && pwd)
export WINEPREFIX
export WINEDEBUG="${WINEDEBUG:--all}"
# Neither Mono nor Gecko: nothing here needs them, and Wine would offer to
# download them. Nor Wine's menu builder, which would copy the Start menu's
# shortcuts into this machine's own desktop menu.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}"

# The processes that run in the prefix, this script aside: Wine gives each
# its WINEPREFIX. Only those under this root: another root on the machine
# (a clean room beside this one) may have a prefix of the same path.
prefix_processes() {
  root=$(stat -L -c %d:%i /)
  for environ in /proc/[0-9]*/environ; do
    grep -qzxF "WINEPREFIX=$WINEPREFIX" "$environ" 2>/dev/null || continue
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [ "$(stat -L -c %d:%i "/proc/$pid/root" 2>/dev/null)" = "$root" ] || continue
    [ "$pid" = $$ ] || echo "$pid"
  done
}

if [ "${1:-}" = "--list" ]; then
  prefix_processes
  exit 0
fi

if [ "${1:-}" = "--stop" ]; then
  # Ended, and gone before the next start. The server ends the prefix's
  # programs with itself; one that outlives it by five seconds is ended
  # here, and waited for a second more.
  wineserver -k 2>/dev/null || true
  for step in $(seq 120); do
    [ -z "$(prefix_processes)" ] && exit 0
    if [ "$step" -eq 100 ]; then
      # shellcheck disable=SC2046 # the process ids, as words
      kill -KILL $(prefix_processes) 2>/dev/null || true
    fi
    sleep 0.05
  done
  exit 0
fi

if [ ! -f "$WINEPREFIX/system.reg" ]; then
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      wineboot -i >/dev/null 2>&1
      # Wine draws the Windows frame itself, so that the X window is the
      # window's outer frame, as a Windows user sees it.
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null 2>&1
      wineserver -w
    fi
  ) 9>"$WINEPREFIX.lock"
fi
# One server for the prefix until it is stopped. Left to itself, Wine's
# server ends a few seconds after its last program, and a program that
# starts as it ends loses its connection ("recvmsg: Connection reset by
# peer"). The server and the processes of Wine's own that it keeps (started
# here by wineboot) hold none of a caller's files open, which would keep a
# reader of its output waiting, nor the lock; a caller waits until they have
# started.
(
  flock 9
  if wineserver -p </dev/null >/dev/null 2>&1 9>&-; then
    wine wineboot </dev/null >/dev/null 2>&1 9>&- || true
  fi
) 9>"$WINEPREFIX.lock"
exec wine "$@"
