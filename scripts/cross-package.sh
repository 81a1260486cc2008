#!/bin/sh
# SPDX-License-Identifier: MIT
# Zavit for a Raspberry Pi's Debian, arm64 (64-bit) or armhf (32-bit), made
# and checked on an amd64 machine, each time in a minimal root of its own
# that mmdebstrap builds from this machine's apt sources and release and
# takes down afterwards, also on failure. Nothing is added to this machine.
#
#   cross-package.sh ARCH package [jobs]
#       cross-builds the Debian package from debian/,
#       build/package-ARCH/zavit_<version>~deb<release>_ARCH.deb, with
#       dpkg-buildpackage -a ARCH in a root with ARCH as a foreign
#       architecture and the cross Build-Depends that apt-get build-dep -a
#       ARCH installs: Qt's ARCH libraries and development files beside this
#       machine's moc and rcc, and Debian's cross compiler for ARCH
#   cross-package.sh ARCH test
#       the package's checks (check_package.sh) but the run of its program;
#       then installs the package with apt in another root that holds
#       nothing else, and runs the installed program under qemu-user on an
#       X server: the tests of the real window and of the screen reader
#
# ARCH is arm64 or armhf. Needs root (or sudo), mmdebstrap, and for the test
# qemu-user and the packages of the package's and the window's tests
# (scripts/install-deps.sh).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
arch=${1:-}
command=${2:-}

usage() {
  echo "usage: cross-package.sh arm64|armhf package [jobs] | cross-package.sh arm64|armhf test" >&2
  exit 2
}

# The GNU triplet of the architecture's compiler and libraries, and qemu-user's
# name for its processor.
case "$arch" in
  arm64) triplet=aarch64-linux-gnu processor=aarch64 ;;
  armhf) triplet=arm-linux-gnueabihf processor=arm ;;
  *) usage ;;
esac
out="$top/build/package-$arch"

# window ROOT: the window's tests on the program installed in ROOT, a root of
# the architecture, under qemu-user. Run from the hook of the test's root.
if [ "$command" = window ]; then
  root=$3
  home=$(mktemp -d)
  trap 'rm -rf "$home"' EXIT
  # The program's own files come from ROOT (qemu-<processor> -L). Qt probes
  # its plugin folder with faccessat, which qemu-user does not look up in ROOT.
  export HOME="$home" QT_PLUGIN_PATH="$root/usr/lib/$triplet/qt6/plugins"
  unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_RUNTIME_DIR
  export ZAVIT_TEST_PATIENCE=4
  status=0
  for test in real_window screen_reader; do
    echo "$arch: $test"
    sh "$top/tests/ui/${test}_test.sh" "qemu-$processor" -L "$root" "$root/usr/bin/zavit" || status=1
  done
  exit "$status"
fi

case "$command" in
  package) jobs=${3:-2} ;;
  test) ;;
  *) usage ;;
esac

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    exec sudo "$0" "$@"
  fi
  echo "$arch: needs root, or sudo, to build its root with mmdebstrap (mmdebstrap," >&2
  echo "$arch: qemu-user and lintian installed); nothing else on this machine changes." >&2
  exit 1
fi

native=$(dpkg --print-architecture)
if [ "$native" != amd64 ]; then
  echo "$arch: cross-builds on amd64, and this machine is $native" >&2
  exit 1
fi

# The release of this machine, from the apt sources that it uses.
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$suite" ] || { echo "$arch: no VERSION_CODENAME in /etc/os-release" >&2; exit 1; }
sources=""
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -s "$file" ] && sources="$sources $file"
done
[ -n "$sources" ] || { echo "$arch: this machine has no apt sources to share" >&2; exit 1; }
case "$top" in *"'"*) echo "$arch: the source folder's path holds a quote" >&2; exit 1 ;; esac

# The root's commands run with nothing of this shell's environment.
# shellcheck disable=SC2016 # expanded in the hooks, where $1 is the root
in_root='chroot "$1" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 DEBIAN_FRONTEND=noninteractive'

started=$(date +%s)
if [ "$command" = package ]; then
  mkdir -p "$out"
  rm -f "$out"/zavit_* "$out"/zavit-dbgsym_*
  echo "$arch: cross-building the package in a $suite root"
  # This machine's compiler too (build-essential), for the build's own
  # tools (the form's compiler); its expat comes as libexpat1-dev:native.
  # shellcheck disable=SC2086 # the files of apt's sources, as words
  mmdebstrap --quiet --variant=apt --architectures="amd64,$arch" \
    --include="make,build-essential,dpkg-dev,crossbuild-essential-$arch" \
    --customize-hook="mkdir \"\$1/src\" && tar -C '$top' --exclude=./build --exclude=./.git --exclude=./tests/web/node_modules -cf \"\$1/src.tar\" . && tar -C \"\$1/src\" -xf \"\$1/src.tar\"" \
    --customize-hook="$in_root sh -c 'apt-get build-dep -y -q -a $arch -Pcross,nocheck /src >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; exit 1; }'" \
    --customize-hook="$in_root sh -c 'cd /src && ZAVIT_HOST_ARCH=$arch JOBS=$jobs scripts/debian-package.sh /out'" \
    --customize-hook="cp \"\$1\"/out/zavit_*_$arch.deb \"\$1\"/out/zavit-dbgsym_*_$arch.deb \"\$1\"/out/zavit_*_$arch.changes \"\$1\"/out/zavit_*_$arch.buildinfo '$out/'" \
    "$suite" /dev/null $sources
  deb=$(ls "$out"/zavit_*_"$arch".deb)
  # Made for a user with sudo: the package is theirs.
  [ -n "${SUDO_UID:-}" ] && chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$out"
  echo "$arch: ${deb#"$top"/}, $(stat -c %s "$deb") bytes, in $(($(date +%s) - started)) s"
  exit 0
fi

deb=$(ls "$out"/zavit_*_"$arch".deb 2>/dev/null) || {
  echo "$arch: no package; make package ARCH=$arch first" >&2
  exit 1
}
# The package as a distribution would judge it, as the amd64 package is
# judged; its program is run below, in a root of its own.
"$top/tests/package/check_package.sh" "$out" || {
  echo "FAIL: $arch: the package's checks" >&2
  exit 1
}
echo "$arch: installing $(basename "$deb") in a $suite root"
# apt installs what the package recommends too, as it does for a user.
# shellcheck disable=SC2086 # the files of apt's sources, as words
mmdebstrap --quiet --variant=apt --architectures="amd64,$arch" \
  --customize-hook="copy-in '$deb' /tmp" \
  --customize-hook="$in_root sh -c 'apt-get install -y -q --install-recommends /tmp/$(basename "$deb") >/tmp/apt.log 2>&1 || { cat /tmp/apt.log; exit 1; }'" \
  --customize-hook="'$top/scripts/cross-package.sh' $arch window \"\$1\"" \
  "$suite" /dev/null $sources
echo "$arch: the installed program passed under qemu-user, in $(($(date +%s) - started)) s"
