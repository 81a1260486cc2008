#!/bin/sh
# SPDX-License-Identifier: MIT
# The Windows packages as a Windows user gets them, under Wine: the zip
# holds exactly the program, its licence and its read-me; the installer, run
# silently (/S) in a fresh prefix of its own, installs for the current user,
# and then for all users (/AllUsers), a program that starts and computes, a
# Start-menu shortcut and an entry in "Apps & features". While that Zavit
# runs, the installer run again and the uninstaller, run as the entry says,
# silently, fail with exit code 2 and a message and leave every file and the
# entry as they were, and the uninstaller in its window asks for Zavit to
# be closed (Cancel: exit code 1, all as it was; Retry once it is closed
# goes on). Once it is closed, the installer succeeds again and the
# uninstaller (as the entry says, by hand from the folder, or in its window)
# takes them all away, and nothing of Zavit is left in the prefix. Nothing
# is left running afterwards.
# Usage: install_test.sh package-build-folder, after make package ARCH=win64.
set -eu
build=$(realpath "$1")
top=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
zip="$build/zavit-$version-windows-x64.zip"
setup="$build/zavit-$version-windows-x64-setup.exe"
scenario="the Windows packages"
# shellcheck source=SCRIPTDIR/../checks.sh
. "$top/tests/checks.sh"
needs xdotool xclip wmctrl openbox unzip strings timeout

for file in "$zip" "$setup"; do
  [ -f "$file" ] || { echo "install_test: no $file (make package ARCH=win64)" >&2; exit 1; }
  echo "package: $(basename "$file"), $(stat -c %s "$file") bytes"
done

scratch=$(mktemp -d)
prefix="$build/install-test-wine"
# shellcheck source=SCRIPTDIR/../ui/xvfb-session.sh
. "$top/tests/ui/xvfb-session.sh"
windows() { sh "$top/tests/win32/wine.sh" "$prefix" "$@"; }
take_down() {
  windows --stop
  stop_x
  rm -rf "$scratch"
}
trap take_down EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# The zip: exactly its three files, in their order.
names=$(unzip -Z1 "$zip" | tr '\n' ' ')
[ "$names" = "Zavit.exe LICENSE.txt README.txt " ] || fail "the zip holds $names, not Zavit.exe LICENSE.txt README.txt"
unzip -q "$zip" -d "$scratch/zip" || fail "the zip does not unpack"

# A fresh prefix; Wine's processes there get the display of the test from
# the first one on, the installer.
rm -rf "$prefix" "$prefix.lock"
start_x openbox

# windows_path PATH-WITH-%VARIABLES%: the path that Windows makes of it;
# unix_path WINDOWS-PATH: where that is in the prefix.
windows_path() { windows cmd /c "echo $1" | tr -d '\r'; }
unix_path() { windows winepath -u "$1" | tr -d '\r'; }

# The values that the uninstall entry must hold, one "name type data" a line.
entry_values() {  # entry_values folder mode
  cat <<EOF
DisplayName REG_SZ Zavit
DisplayVersion REG_SZ $version
Publisher REG_SZ The Zavit developers
DisplayIcon REG_SZ "$1\\Zavit.exe",0
InstallLocation REG_SZ $1
UninstallString REG_SZ "$1\\Uninstall.exe" /$2 _?=$1
QuietUninstallString REG_SZ "$1\\Uninstall.exe" /$2 /S _?=$1
NoModify REG_DWORD 0x1
NoRepair REG_DWORD 0x1
EOF
}

# starts PROGRAM: the program starts and its window "Zavit" shows ($window;
# $program is its process here), or the test fails and returns 1.
starts() {
  windows "$1" >/dev/null 2>&1 &
  program=$!
  window=""
  for _ in $(seq $((300 * patience))); do
    window=$(xdotool search --onlyvisible --name '^Zavit$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$window" ]; then
    fail "$1: no window \"Zavit\""
    kill "$program" 2>/dev/null || true
    wait "$program" || true
    return 1
  fi
}

# closes PROGRAM: the started program ends with exit code 0 when its window
# is closed.
closes() {
  wmctrl -i -c "$window"
  status=0
  wait "$program" || status=$?
  [ "$status" -eq 0 ] || fail "$1: exit code $status after its window closed"
}

# computes PROGRAM: the program starts, the button, pressed with Space once
# Tab has brought the focus to it, puts "3.4970" into the result field (read
# with Tab, which selects it, and Ctrl+C), and the program closes.
computes() {
  starts "$1" || return 0
  # Keys go to the window once it is the active one and Wine has put the
  # focus into it: typed as soon as it shows, the first of them can be lost.
  for _ in $(seq $((50 * patience))); do
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && break
    sleep 0.1
  done
  sleep 0.5
  xdotool key --delay 50 Tab Tab Tab space
  sleep 0.3
  xdotool key --delay 50 Tab ctrl+c
  result=""
  for _ in $(seq $((20 * patience))); do
    result=$(timeout 5 xclip -o -selection clipboard 2>/dev/null) && [ -n "$result" ] && break
    sleep 0.1
  done
  [ "$result" = "3.4970" ] || fail "$1: the click gave '$result', expected '3.4970'"
  closes "$1"
}

# The uninstall entry's value NAME.
entry_value() { windows reg query "$key" /v "$1" | tr -d '\r' | sed -n "s/^ \{4\}$1 \{4\}[^ ]* \{4\}//p"; }

# uninstalls [VALUE]: the uninstaller exactly as the entry's value says
# (QuietUninstallString unless told): the program's path in quotes, then its
# arguments, which Wine joins with spaces into the same command line; their
# exit code.
uninstalls() {
  command=$(entry_value "${1:-QuietUninstallString}")
  uninstaller=${command#\"}
  uninstaller=${uninstaller%%\"*}
  set -f  # _?= is no pattern
  # shellcheck disable=SC2086 # the arguments that the entry gives, as words
  windows "$uninstaller" ${command#*\" }
  code=$?
  set +f
  return $code
}

# The uninstaller's windows, "Zavit Uninstall": its own, and a box.
uninstaller_windows() { xdotool search --onlyvisible --name '^Zavit Uninstall' 2>/dev/null || true; }

# asks_to_close ANSWER: the uninstaller in its window, as the entry's
# UninstallString says, while Zavit runs: past its first page it asks for
# Zavit to be closed in a box, which ANSWER answers: "cancel", or "retry"
# once Zavit is closed; then its window is closed. Its exit code. Each key
# is pressed again until it has done its part (one that comes too early is
# lost, one too many lands on the box again, which asks again).
asks_to_close() {
  uninstalls UninstallString >/dev/null 2>&1 &
  asking=$!
  main="" box=""
  # "Uninstall", until the box shows.
  for _ in $(seq $((100 * patience))); do
    [ -n "$main" ] || main=$(uninstaller_windows | head -n 1)
    box=$(uninstaller_windows | grep -vx "${main:-none}" | head -n 1)
    [ -n "$box" ] && break
    [ -z "$main" ] || xdotool windowactivate "$main" key Return >/dev/null 2>&1 || true
    sleep 0.3
  done
  if [ -z "$box" ]; then
    fail "$mode: the uninstaller did not ask for Zavit to be closed"
  else
    answer=Escape
    if [ "$1" = retry ]; then
      closes "$folder\\Zavit.exe"
      answer=Return
    fi
    # The answer, until the box is gone; then the last page's focused
    # button ("Close" when completed, "Cancel" when aborted), until the
    # uninstaller has ended.
    for _ in $(seq $((100 * patience))); do
      kill -0 "$asking" 2>/dev/null || break
      if uninstaller_windows | grep -qx "$box"; then
        xdotool windowactivate "$box" key "$answer" >/dev/null 2>&1 || true
      else
        xdotool windowactivate "$main" key Return >/dev/null 2>&1 || true
      fi
      sleep 0.3
    done
  fi
  if kill -0 "$asking" 2>/dev/null; then
    fail "$mode: the uninstaller in its window did not end; all that runs in the prefix is ended"
    windows --stop
  fi
  code=0
  wait "$asking" || code=$?
  return $code
}

# The installed files and the shortcut, each with its content's checksum
# or "missing".
snapshot() {
  for file in "$installed/Zavit.exe" "$installed/LICENSE.txt" "$installed/Uninstall.exe" "$shortcut"; do
    if [ -f "$file" ]; then echo "$(md5sum <"$file") $file"; else echo "missing $file"; fi
  done
}

# refused WHAT CODE ERRORS: WHAT (the installer, the uninstaller) ended with
# exit code 2, said why on its error output, and left the files as they
# were and the uninstall entry in place.
refused() {
  [ "$2" -eq 2 ] || fail "$mode: $1 with Zavit running: exit code $2, not 2"
  grep -q "Zavit is running" "$3" || fail "$mode: $1 with Zavit running says '$(tr -d '\r' <"$3")', not why it failed"
  snapshot >"$scratch/after"
  diff "$scratch/before" "$scratch/after" >&2 || fail "$mode: $1 with Zavit running changed the files above"
  windows reg query "$key" >/dev/null 2>&1 || fail "$mode: $1 with Zavit running took away the uninstall entry"
}

# installs MODE HIVE FOLDER START-MENU HOW: the installer in that mode
# (CurrentUser or AllUsers), the installed program in FOLDER, its shortcut in
# START-MENU and its entry in the hive (HKCU or HKLM); neither the installer
# nor the uninstaller touches them while the program runs; then the silent
# uninstaller, started as the entry says (HOW "entry") or by hand from the
# folder (HOW "folder"), or the uninstaller in its window, over the running
# program again, cancelled, and then told to go on once the program is
# closed (HOW "window"), after which none of them is there.
installs() {
  mode=$1 hive=$2 folder=$(windows_path "$3") menu=$(windows_path "$4") how=$5
  key="$hive\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Zavit"
  windows "$setup" /S "/$mode" || fail "$mode: the installer's exit code is $?"
  installed=$(unix_path "$folder")
  shortcut="$(unix_path "$menu")/Zavit.lnk"
  for file in Zavit.exe LICENSE.txt Uninstall.exe; do
    [ -f "$installed/$file" ] || fail "$mode: no $folder\\$file"
  done
  cmp -s "$installed/Zavit.exe" "$scratch/zip/Zavit.exe" || fail "$mode: the installed Zavit.exe is not the zip's"
  [ -f "$shortcut" ] || fail "$mode: no Start-menu shortcut $menu\\Zavit.lnk"
  strings -e l "$shortcut" 2>/dev/null | grep -qiF "$folder\\Zavit.exe" ||
    fail "$mode: the shortcut does not start (nor take its icon from) $folder\\Zavit.exe"
  entry=$(windows reg query "$key" | tr -d '\r' | sed -n 's/^ \{4\}\([^ ]*\) \{4\}\([^ ]*\) \{4\}/\1 \2 /p')
  entry_values "$folder" "$mode" >"$scratch/entry"
  while IFS= read -r value; do
    printf "%s\n" "$entry" | grep -qxF -- "$value" || fail "$mode: the uninstall entry lacks $value"
  done <"$scratch/entry"
  printf "%s\n" "$entry" | grep -qE '^EstimatedSize REG_DWORD 0x[0-9a-f]*[1-9a-f]' || fail "$mode: the uninstall entry has no EstimatedSize"

  computes "$folder\\Zavit.exe"

  # With Zavit running, neither the installer nor the uninstaller touches a
  # file: the licence, marked here, would be written again or taken away.
  if starts "$folder\\Zavit.exe"; then
    printf 'marked\r\n' >"$installed/LICENSE.txt"
    snapshot >"$scratch/before"
    code=0
    windows "$setup" /S "/$mode" 2>"$scratch/errors" || code=$?
    refused "the installer" "$code" "$scratch/errors"
    code=0
    uninstalls 2>"$scratch/errors" || code=$?
    refused "the uninstaller" "$code" "$scratch/errors"
    closes "$folder\\Zavit.exe"
    windows "$setup" /S "/$mode" || fail "$mode: the installer's exit code is $? once Zavit is closed"
    cmp -s "$installed/LICENSE.txt" "$scratch/zip/LICENSE.txt" || fail "$mode: the installer did not put the licence back once Zavit was closed"
  fi

  # As the entry says, the uninstaller ends once it has taken all away but
  # its own file, which a copy of it removes, and the folder, after it. By
  # hand, without the entry's _?=, it starts a copy of itself that does the
  # work, and ends at once. What they take away is awaited.
  if [ "$how" = entry ]; then
    uninstalls || fail "$mode: the uninstaller's exit code is $?"
  elif [ "$how" = window ]; then
    if starts "$folder\\Zavit.exe"; then
      snapshot >"$scratch/before"
      code=0
      asks_to_close cancel || code=$?
      [ "$code" -eq 1 ] || fail "$mode: the uninstaller, cancelled while Zavit ran: exit code $code, not 1"
      snapshot >"$scratch/after"
      diff "$scratch/before" "$scratch/after" >&2 || fail "$mode: the uninstaller, cancelled while Zavit ran, changed the files above"
      windows reg query "$key" >/dev/null 2>&1 || fail "$mode: the uninstaller, cancelled while Zavit ran, took away the uninstall entry"
      asks_to_close retry || fail "$mode: the uninstaller's exit code is $? after Retry"
    fi
  else
    windows "$folder\\Uninstall.exe" "/$mode" /S || fail "$mode: the uninstaller's exit code is $?"
  fi
  for _ in $(seq $((300 * patience))); do
    [ -e "$installed" ] || [ -e "$shortcut" ] || break
    sleep 0.1
  done
  [ ! -e "$installed" ] || fail "$mode: $folder is still there after uninstalling: $(ls "$installed")"
  [ ! -e "$shortcut" ] || fail "$mode: the shortcut is still there after uninstalling"
  if windows reg query "$key" >/dev/null 2>&1; then fail "$mode: $key is still there after uninstalling"; fi
  left=$(find "$prefix/drive_c" -iname '*zavit*' 2>/dev/null)
  [ -z "$left" ] || fail "$mode: left in the prefix after uninstalling: $left"
  left=$(grep -il zavit "$prefix"/*.reg 2>/dev/null || true)
  [ -z "$left" ] || fail "$mode: the registry still names Zavit after uninstalling ($left)"
  echo "package: installed for $mode, started, computed, kept while it ran, uninstalled from the $how"
}

installs CurrentUser HKCU '%LOCALAPPDATA%\Programs\Zavit' '%APPDATA%\Microsoft\Windows\Start Menu\Programs' folder
installs AllUsers HKLM '%ProgramFiles%\Zavit' '%ProgramData%\Microsoft\Windows\Start Menu\Programs' entry
installs CurrentUser HKCU '%LOCALAPPDATA%\Programs\Zavit' '%APPDATA%\Microsoft\Windows\Start Menu\Programs' window

finish
echo "package: the zip and the installer, for the current user and for all users, all clean under Wine"
