#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks the web page's zip as a user unpacks it: one folder named for the
# version, with index.html at its root, the licence, the read-me, every file
# that the service worker keeps and nothing else, each with the release's
# time and plain permissions, entries in name order, the font of that time
# too; and the page in the
# folder, served as a static host serves it, in Chromium, Firefox and
# WebKit (hosting_test.mjs).
# Usage: check_package.sh BUILD-FOLDER (build/package-web)
set -eu
build=${1:?usage: check_package.sh build-folder}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../checks.sh"
needs unzip ttx node
zip=$(ls "$build"/zavit-*-web.zip)
name=$(basename "$zip" .zip)
fail() {
  echo "check_package: $zip: $*" >&2
  exit 1
}

listing=$(unzip -Z1 "$zip")
[ "$(echo "$listing" | sed "s|^$name/||" | grep -c '^index.html$')" -eq 1 ] || fail "no $name/index.html"
for file in LICENSE.txt README.txt sw.js zavit-calc.wasm fonts/LICENSE.txt; do
  echo "$listing" | grep -qx "$name/$file" || fail "no $file"
done
echo "$listing" | grep -v "^$name/" && fail "entries outside $name/"
[ "$(echo "$listing" | LC_ALL=C sort)" = "$listing" ] || fail "entries not in name order"
# What the service worker keeps, at once or once shown, is every file but
# the licence, the read-me and itself.
kept=$(unzip -p "$zip" "$name/sw.js" | sed -n "s|^  \['\([^'?]*\)\(?v=[0-9a-f]*\)\{0,1\}', 'sha256-[^']*'\],$|$name/\1|p" | grep -vx "$name/\./" |
  LC_ALL=C sort)
[ "$(echo "$listing" | grep -vx -e "$name/LICENSE.txt" -e "$name/README.txt" -e "$name/sw.js")" = "$kept" ] ||
  fail "the service worker keeps other files than the zip holds"
# One time and -rw-r--r-- for every entry, no extra fields (zip -X).
times=$(unzip -Z -T "$zip" | awk '/^-/ { print $1, $7 }' | sort -u)
[ "$(echo "$times" | wc -l)" -eq 1 ] || fail "entries of other times or permissions: $times"
case "$times" in -rw-r--r--*) ;; *) fail "permissions $times" ;; esac
unzip -Z -v "$zip" | grep -q "extended-timestamp\|Unix UID/GID" && fail "extra fields of this machine's file system"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
unzip -q "$zip" -d "$folder"
# The font's own time is the release's too, not its conversion's.
release=$(sed -n 's/^ -- .*>  //p' "$here/../../packaging/changelog" | head -n 1)
font_time=$(ttx -q -t head -o - "$folder/$name/fonts/ZavitSans-Regular.woff2" | sed -n 's/.*<modified value="\(.*\)"\/>.*/\1/p')
[ "$font_time" = "$(LC_ALL=C TZ=UTC date -d "$release" '+%a %b %e %H:%M:%S %Y')" ] ||
  fail "the font's time is $font_time, not the release's ($release)"
# The tests' node modules, as the web preset's build installs them.
export ZAVIT_WEB_MODULES="${ZAVIT_WEB_MODULES:-$here/../../build/web/tests/web}"
for engine in chromium firefox; do node "$here/hosting_test.mjs" $engine "$folder/$name"; done
sh "$here/webkit_test.sh" hosting_test.mjs "$folder/$name"
echo "check_package: $zip passed ($(echo "$listing" | wc -l) files, $(wc -c <"$zip") bytes)"
