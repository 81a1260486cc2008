#!/bin/sh
# SPDX-License-Identifier: MIT
# Every package that this tree built comes out the same bytes when it is
# built again: from a copy of the tree at another path, its files dated now,
# under umask 002 (where the first was most likely built under 022), later,
# and for the Debian package with nocheck (the tests change nothing that is
# packaged). Where they differ, diffoscope says how.
# Usage: same_bytes.sh deb|web|windows...  after make package (ARCH=, web,
# win64) built the first of each in build/.
set -eu
top=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -ge 1 ] || { echo "usage: same_bytes.sh deb|web|windows..." >&2; exit 2; }
. "$top/tests/checks.sh"
needs diffoscope cmake tar

# The first build's files of each kind, by their names under build/.
files() {
  case "$1" in
    deb) echo package/zavit_*.dsc package/zavit_*.orig.tar.gz package/zavit_*.debian.tar.xz \
      package/zavit_*.deb package/zavit-dbgsym_*.deb ;;
    web) echo package-web/zavit-*-web.zip ;;
    windows) echo package-win64/zavit-*-windows-x64.zip package-win64/zavit-*-windows-x64-setup.exe ;;
    *) echo "same_bytes: '$1' is not deb, web or windows" >&2; exit 2 ;;
  esac
}
for kind in "$@"; do
  for file in $(cd "$top/build" && files "$kind"); do
    [ -f "$top/build/$file" ] || { echo "same_bytes: no build/$file: build the $kind package first" >&2; exit 1; }
  done
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
copy="$scratch/a/longer/path/zavit"
mkdir -p "$copy"
tar -C "$top" --exclude=./build --exclude=./.git --exclude=./tests/web/node_modules -cf - . |
  tar -C "$copy" -m -xf -
umask 002

status=0
for kind in "$@"; do
  started=$(date +%s)
  log="$scratch/$kind.log"
  case "$kind" in
    deb) (cd "$copy" && DEB_BUILD_OPTIONS=nocheck scripts/debian-package.sh build/package) >"$log" 2>&1 ;;
    web) (cd "$copy" && cmake --preset package-web && cmake --build --preset package-web -j "${JOBS:-2}" --target zavit_web_package) >"$log" 2>&1 ;;
    windows) (cd "$copy" && cmake --preset package-win64 && cmake --build --preset package-win64 -j "${JOBS:-2}" --target zavit_windows_package) >"$log" 2>&1 ;;
  esac || { tail -n 40 "$log" >&2; echo "FAIL: same_bytes: the second $kind build failed" >&2; exit 1; }
  for file in $(cd "$top/build" && files "$kind"); do
    if cmp -s "$top/build/$file" "$copy/build/$file"; then
      echo "ok: $(basename "$file"): the same bytes again ($(sha256sum <"$top/build/$file" | cut -c1-16))"
    else
      echo "FAIL: $(basename "$file") differs when built again:" >&2
      diffoscope --no-progress "$top/build/$file" "$copy/build/$file" 2>&1 | head -n 80 >&2 || true
      status=1
    fi
  done
  echo "same_bytes: $kind built again in $(($(date +%s) - started)) s"
done
exit "$status"
