#!/bin/sh
# SPDX-License-Identifier: MIT
# The Windows program as a file, as a Windows user gets it: it needs no DLL
# beside it (it imports Windows' own alone); Windows loads it at a random
# place of the whole 64-bit space (ASLR, high entropy, with the relocations
# that it needs) and never runs its data (DEP); it carries the build's
# version in its version resource, the application's icon MAINICON as its
# first icon, the form that the build compiled in (every control of the
# layout table) and no reader of XML, and a manifest that asks for the
# user's own rights alone and declares it aware of each screen's resolution.
# Usage: check_exe.sh Zavit.exe VERSION LAYOUT_TABLE
# OBJDUMP and WINDRES name mingw-w64's tools if they are not on the path.
set -eu
usage="usage: check_exe.sh Zavit.exe VERSION LAYOUT_TABLE"
exe=${1:?$usage}
version=${2:?$usage}
layout=${3:?$usage}
objdump=${OBJDUMP:-x86_64-w64-mingw32-objdump}
windres=${WINDRES:-x86_64-w64-mingw32-windres}
scenario=$(basename "$exe")
. "$(dirname "$0")/../checks.sh"
needs "$objdump" "$windres" strings

headers=$("$objdump" -p "$exe")
resources=$("$windres" -i "$exe" -O rc) || resources=""

# Windows' own DLLs: the system's interfaces and its C run time (msvcrt).
system_dlls=" advapi32.dll bcrypt.dll comctl32.dll dwmapi.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll oleacc.dll oleaut32.dll shell32.dll shlwapi.dll user32.dll uxtheme.dll "
others=""
for dll in $(echo "$headers" | sed -n 's/^[[:space:]]*DLL Name: *//p' | tr '[:upper:]' '[:lower:]'); do
  case "$system_dlls" in
    *" $dll "*) ;;
    *) others="$others $dll" ;;
  esac
done
check "imports only Windows' own DLLs" "$others" ""
check "imports kernel32.dll" "$(echo "$headers" | grep -ci 'DLL Name: kernel32.dll')" 1

characteristics=$(echo "$headers" | sed -n 's/^DllCharacteristics[[:space:]]*//p')
for flag in HIGH_ENTROPY_VA:0x20 DYNAMIC_BASE:0x40 NX_COMPAT:0x100; do
  name=${flag%%:*}
  bit=${flag#*:}
  check "$name" "$(((0x$characteristics & bit) != 0))" 1
done
check "relocations for ASLR" "$("$objdump" -h "$exe" | grep -c ' \.reloc ')" 1
# Above 4 GiB, where high-entropy ASLR puts a 64-bit image.
image_base=$(echo "$headers" | sed -n 's/^ImageBase[[:space:]]*//p')
check "image base above 4 GiB" "$((0x$image_base > 0xFFFFFFFF))" 1

# The version: project()'s, in the fixed part and in the texts.
IFS=. read -r major minor patch <<EOF
$version
EOF
check "FILEVERSION" "$(echo "$resources" | sed -n 's/^ *FILEVERSION *//p')" "$major, $minor, $patch, 0"
value() { echo "$resources" | sed -n "s/^ *VALUE \"$1\", \"\(.*\)\"$/\1/p"; }
check "FileVersion" "$(value FileVersion)" "$version"
check "ProductVersion" "$(value ProductVersion)" "$version"
check "ProductName" "$(value ProductName)" "Zavit"
check "License" "$(value License)" "MIT"
check "OriginalFilename" "$(value OriginalFilename)" "Zavit.exe"
check "FileDescription" "$(value FileDescription | cut -c1-7)" "Zavit: "

# The first icon (group) is MAINICON: Explorer shows the first.
first_icon=$(echo "$resources" | sed -n '/Type: group icon/,/Name:/s/^ *Name: "\(.*\)"\.  \*\//\1/p' | head -n 1)
check "the first icon is MAINICON" "$first_icon" "MAINICON"
texts=$(strings -n 4 "$exe")
controls=$(grep -v '^#' "$layout" | cut -f1)
found=0
for control in $controls; do
  echo "$texts" | grep -qx "$control" && found=$((found + 1))
done
check "the compiled form's controls" "$found" "$(echo "$controls" | wc -w)"
check "no reader of XML" "$(echo "$texts" | grep -ci 'xmllite')" 0
check "the 256-colour picture and its rendering at twice the resolution" \
  "$(echo "$resources" | grep -c -E '^"COIL(_2X)?" 2 ')" 2

manifest=$(echo "$resources" | sed -n '/RT_MANIFEST/,/^END/p')
check "manifest: the user's own rights" "$(echo "$manifest" | grep -c 'level=""asInvoker""')" 1
check "manifest: per-monitor resolution" "$(echo "$manifest" | grep -c 'PerMonitorV2')" 1
check "manifest: the version" "$(echo "$manifest" | grep -c "name=\"\"Zavit\"\" version=\"\"$version.0\"\"")" 1

finish
