# SPDX-License-Identifier: MIT
# Sourced by tests that read the window as a screen reader does: a private
# session of its own, with nothing taken from the user's.
#   start_a11y     makes a private runtime and home directory, starts a
#                  D-Bus session bus and the accessibility bus on it, and
#                  sets XDG_RUNTIME_DIR, HOME, DBUS_SESSION_BUS_ADDRESS and
#                  QT_LINUX_ACCESSIBILITY_ALWAYS_ON
#   stop_a11y      stops both buses and removes the directory
#   a11y DIR ...   runs tests/ui/a11y.py with the system's python, which
#                  has the AT-SPI bindings
#   stop_process PID  ends a process that the test started: TERM, and KILL
#                  if it is still there after two seconds
a11y_dir="" a11y_bus_pid="" a11y_launcher_pid=""

stop_process() {
  [ -n "$1" ] || return 0
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 40); do
    kill -0 "$1" 2>/dev/null || return 0
    sleep 0.05
  done
  kill -KILL "$1" 2>/dev/null || true
}

stop_a11y() {
  # The launcher ends its own bus, and the registry goes with that bus.
  stop_process "$a11y_launcher_pid"
  stop_process "$a11y_bus_pid"
  [ -n "$a11y_dir" ] && rm -rf "$a11y_dir"
  a11y_dir="" a11y_bus_pid="" a11y_launcher_pid=""
  return 0
}

start_a11y() {
  for tool in dbus-daemon /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "missing tool: $tool is not installed" >&2; exit 1; }
  done
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "missing tool: python3-pyatspi is not installed" >&2; exit 1; }
  a11y_dir=$(mktemp -d)
  chmod 700 "$a11y_dir"
  export XDG_RUNTIME_DIR="$a11y_dir" HOME="$a11y_dir" GSETTINGS_BACKEND=memory
  unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME AT_SPI_BUS_ADDRESS
  dbus-daemon --session --nofork --nosyslog --address="unix:path=$a11y_dir/bus" 2>"$a11y_dir/bus.log" &
  a11y_bus_pid=$!
  for _ in $(seq 200); do
    [ -S "$a11y_dir/bus" ] && break
    sleep 0.025
  done
  [ -S "$a11y_dir/bus" ] || { echo "the session bus did not start" >&2; return 1; }
  export DBUS_SESSION_BUS_ADDRESS="unix:path=$a11y_dir/bus"
  /usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$a11y_dir/launcher.log" &
  a11y_launcher_pid=$!
  # Its socket is at-spi/bus, or at-spi/bus_N beside X display :N.
  for _ in $(seq 200); do
    [ -n "$(find "$a11y_dir/at-spi" -type s 2>/dev/null)" ] && break
    sleep 0.025
  done
  [ -n "$(find "$a11y_dir/at-spi" -type s 2>/dev/null)" ] || {
    echo "the accessibility bus did not start" >&2
    return 1
  }
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

a11y() {
  /usr/bin/python3 "$(dirname "$0")/a11y.py" "$@"
}
