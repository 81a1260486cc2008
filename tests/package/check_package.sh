#!/bin/sh
# SPDX-License-Identifier: MIT
# The Debian package as a distribution would judge it: lintian on the
# .changes (the source package, the binary packages, the build's record),
# the desktop entry, the AppStream metadata, the hardening of the program,
# and the program's command line. Usage: check_package.sh
# package-build-folder, after dpkg-buildpackage there (make package,
# scripts/debian-package.sh). A package of another architecture than
# this machine's (make package ARCH=arm64 or ARCH=armhf) gets every check
# but the run of its program.
set -eu
build=$(realpath "$1")
scenario="the package"
# shellcheck source=SCRIPTDIR/../checks.sh
. "$(dirname "$0")/../checks.sh"
needs lintian desktop-file-validate appstreamcli hardening-check dpkg-deb

deb=$(ls "$build"/zavit_*.deb)
changes=$(ls "$build"/zavit_*.changes)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
architecture=$(dpkg-deb -f "$deb" Architecture)
runs_here=true
[ "$architecture" = "$(dpkg --print-architecture)" ] || runs_here=false

# Standards-Version is the newest that Debian 12's lintian knows, 4.6.2: a
# newer one is a warning there, and Debian 13's lintian only informs that
# this one is older than its own.
said=$(lintian --fail-on error,warning,info,pedantic --pedantic --suppress-tags out-of-date-standards-version \
  --tag-display-limit 0 "$changes" 2>&1) || fail "lintian: $said"
# Run as root, lintian says so; that is not a finding about the package.
echo "$said" | grep -v 'running with root privileges' || true

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"

for desktop in "$root"/usr/share/applications/*.desktop; do
  said=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $said"
  [ -z "$said" ] || fail "desktop-file-validate has something to say: $said"
done

for metainfo in "$root"/usr/share/metainfo/*.metainfo.xml; do
  appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null 2>&1 ||
    fail "appstreamcli: $(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1)"
  id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$metainfo")
  [ -f "$root/usr/share/applications/$id.desktop" ] || fail "no desktop entry $id.desktop for the metainfo's id"
done

# Control-flow protection (IBT and shadow stacks) is never found in a
# program of Debian 12 or 13: their C library's start-up files lack the
# mark. Branch protection (Debian 13's hardening-check asks for it) is a
# feature of arm64 only.
skip="--nocfprotection"
if [ "$architecture" != arm64 ] && hardening-check --help 2>&1 | grep -q -- --nobranchprotection; then
  skip="$skip --nobranchprotection"
fi
# shellcheck disable=SC2086 # the options, as words
said=$(hardening-check $skip "$root/usr/bin/zavit" 2>&1) || fail "hardening-check: $said"

# The package's version is the changelog's with the release it is built
# for, 1.0.0-1~deb12 on Debian 12: the file's name and its control file say
# so; the program's answer and the manual say the program's, 1.0.0, the
# changelog's without the Debian revision.
package_version=$(dpkg-deb -f "$deb" Version)
version=${package_version%%-*}
release=$(. /etc/os-release && echo "${VERSION_ID:-}")
if [ "$(. /etc/os-release && echo "${ID:-}")" = debian ] && [ -n "$release" ]; then
  [ "$package_version" = "${package_version%%~*}~deb${release%%.*}" ] ||
    fail "the package's version $package_version does not name Debian ${release%%.*}, this machine's release"
fi
[ "$(basename "$deb")" = "zavit_${package_version}_$architecture.deb" ] ||
  fail "the file's name $(basename "$deb") is not zavit_${package_version}_$architecture.deb"
zcat "$root/usr/share/man/man1/zavit.1.gz" | grep -q "^\.TH ZAVIT 1 .* \"Zavit $version\"" ||
  fail "the manual does not name version $version"
changelog_version=$(zcat "$root/usr/share/doc/zavit/changelog.Debian.gz" | sed -n '1s/^zavit (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "${package_version%%~*}" ] ||
  fail "the changelog's newest entry is $changelog_version, the package $package_version"
# One copyright and one changelog: debhelper's, none of the program's own.
docs=$(cd "$root/usr/share/doc/zavit" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
[ "$docs" = "./changelog.Debian.gz ./copyright " ] || fail "the documentation folder holds $docs"

# The program's command line, where it runs.
if ! "$runs_here"; then
  echo "package: an $architecture package on $(dpkg --print-architecture): its program is not run"
  checked="lintian, desktop entry, AppStream and hardening"
else
  checked="lintian, desktop entry, AppStream, hardening and command line"
  program="$root/usr/bin/zavit"
  check_answer() {  # check_answer "expected first line" arguments...
    expected=$1
    shift
    if answer=$("$program" "$@" 2>&1); then
      first=$(echo "$answer" | head -n 1)
      [ "$first" = "$expected" ] || fail "zavit $*: first line '$first', expected '$expected'"
    else
      fail "zavit $*: exit code $?"
    fi
  }
  check_answer "zavit $version" --version
  check_answer "zavit $version" -v
  check_answer "Usage: $program [options]" --help
  check_answer "zavit $version" coil.txt --unknown --version

  # Any other argument opens the window as usual: it is still running when the
  # timeout ends it. Qt's own single-dash options are not read as bundles of
  # short options that hold -v or -h.
  for arguments in "coil.txt --unknown" "-reverse" "-style fusion"; do
    status=0
    # shellcheck disable=SC2086 # the arguments, as words
    QT_QPA_PLATFORM=offscreen timeout 3 "$program" $arguments >/dev/null 2>&1 || status=$?
    [ "$status" -eq 124 ] || fail "zavit $arguments: exit code $status before the window closed"
  done
fi

finish
echo "package: $checked all clean"
