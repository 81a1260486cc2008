#!/bin/sh
# SPDX-License-Identifier: MIT
# The Debian source package and this machine's binary packages, made by
# dpkg-buildpackage from debian/ in the folder OUT: zavit_<version>.dsc with
# its .orig.tar.gz and .debian.tar.xz, zavit_<version>~deb<release>_<arch>.deb
# and its -dbgsym, the .buildinfo and the .changes.
# The sources are the release's tarball TARBALL (make release), or else this
# folder's files as they stand, without what builds leave. Either way they
# are unpacked under OUT with the changelog's time and fixed permissions:
# the same bytes come out under any umask, in any folder, at any time.
# Usage: debian-package.sh OUT [TARBALL]  (jobs: JOBS; DEB_BUILD_OPTIONS=nocheck
# and DEB_BUILD_PROFILES=nocheck leave the tests out; ZAVIT_HOST_ARCH=arm64,
# say, cross-builds the binary package alone, in a root that has the
# Build-Depends for it: apt-get build-dep -a arm64)
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
[ $# -ge 1 ] || { echo "usage: debian-package.sh OUT [TARBALL]" >&2; exit 2; }
for tool in dpkg-buildpackage dpkg-parsechangelog dh gzip; do
  command -v "$tool" >/dev/null 2>&1 || { echo "debian-package: $tool is not installed" >&2; exit 1; }
done
tarball=""
[ $# -ge 2 ] && tarball=$(realpath "$2")
mkdir -p "$1"
out=$(realpath "$1")
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
upstream=${version%-*}
time=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Timestamp)
work="$out/zavit-$upstream"
orig="$out/zavit_$upstream.orig.tar.gz"

rm -rf "$work"
rm -f "$out"/zavit_* "$out"/zavit-dbgsym_*
mkdir "$work"
if [ -n "$tarball" ]; then
  tar -C "$work" --strip-components=1 -xf "$tarball"
  cp "$tarball" "$orig"
else
  tar -C "$top" --exclude=./build --exclude=./.git --exclude=./tests/web/node_modules \
    --exclude='./obj-*' --exclude=./debian/zavit --exclude=./debian/zavit-dbgsym --exclude=./debian/.debhelper \
    --exclude=./debian/tmp --exclude=./debian/files --exclude='./debian/*.substvars' --exclude='./debian/*debhelper*' \
    -cf - . | tar -C "$work" -xf -
fi
chmod -R u+rwX,go+rX,go-w "$work"
find "$work" -exec touch -h -d "@$time" {} +
if [ -z "$tarball" ]; then
  tar -C "$out" --sort=name --owner=0 --group=0 --numeric-owner --format=gnu -cf - "zavit-$upstream" | gzip -9 -n >"$orig"
fi

cd "$work"
# The source package too (its lintian wants it): -us -uc, nothing signed.
set -- -us -uc "-j${JOBS:-2}"
if [ -n "${ZAVIT_HOST_ARCH:-}" ] && [ "$ZAVIT_HOST_ARCH" != "$(dpkg --print-architecture)" ]; then
  # The program alone: its tests cannot run on this processor.
  set -- "$@" "-a$ZAVIT_HOST_ARCH" -Pcross,nocheck -B
fi
dpkg-buildpackage "$@" >"$out/build.log" 2>&1 || {
  tail -n 60 "$out/build.log" >&2
  echo "debian-package: dpkg-buildpackage failed; all of it in $out/build.log" >&2
  exit 1
}
for file in "$out"/zavit_*.changes "$out"/zavit_*.deb; do echo "package: ${file#"$top"/}"; done
