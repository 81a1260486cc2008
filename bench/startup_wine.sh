#!/bin/sh
# SPDX-License-Identifier: MIT
# The Windows program under Wine: the size of Zavit.exe as it ships and of
# its zip and installer, and its start-up to its window beside a bare Win32
# window of the same controls (bare_window_win32.cpp), on a private Xvfb
# display, in a Wine prefix of the benchmark's own. The timing driver is
# startup_bench (from the process's start to its window mapped), of a Linux
# build; each program runs through wine.sh, so both times hold Wine's own
# start-up.
# Usage: startup_wine.sh linux-build win64-build package-build [runs]
#   e.g. startup_wine.sh build/release build/win64 build/package-win64
set -eu
linux=$(realpath "$1")
win64=$(realpath "$2")
package=$(realpath "$3")
runs=${4:-21}
top=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$package/CMakeCache.txt")
program="$package/packaging/windows/files/Zavit.exe"
baseline="$win64/bench/bare_window_win32.exe"

echo "Zavit $version for Windows, as it ships:"
for file in "$program" "$package/zavit-$version-windows-x64.zip" "$package/zavit-$version-windows-x64-setup.exe"; do
  bytes=$(stat -c %s "$file")
  printf '  %-36s %9d bytes (%d KiB)\n' "$(basename "$file")" "$bytes" $(((bytes + 512) / 1024))
done

prefix="$win64/wine-bench"
launchers=$(mktemp -d)
# shellcheck source=SCRIPTDIR/../tests/ui/xvfb-session.sh
. "$top/tests/ui/xvfb-session.sh"
take_down() {
  sh "$top/tests/win32/wine.sh" "$prefix" --stop
  stop_x
  rm -rf "$launchers"
}
trap take_down EXIT
# The driver starts a program by its path alone: a launcher for each.
for name in zavit bare_window; do
  if [ "$name" = zavit ]; then exe=$program; else exe=$baseline; fi
  printf '#!/bin/sh\nexec sh "%s" "%s" "%s"\n' "$top/tests/win32/wine.sh" "$prefix" "$exe" >"$launchers/$name"
  chmod +x "$launchers/$name"
done

# The prefix made, and then its server started on the display, before the
# first run: what is timed is a program's start in a running Wine session.
DISPLAY='' sh "$top/tests/win32/wine.sh" "$prefix" cmd /c exit >/dev/null 2>&1
sh "$top/tests/win32/wine.sh" "$prefix" --stop
start_x bare
sh "$top/tests/win32/wine.sh" "$prefix" cmd /c exit >/dev/null 2>&1
echo "Start-up under $(wine --version 2>/dev/null || echo Wine), to the window mapped:"
"$linux/bench/startup_bench" "$launchers/zavit" "$launchers/bare_window" "$runs" 2>/dev/null
