#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, testing and running need, and
# only those that are missing. Quiet and quick when nothing is missing.
# The names are those of Debian 12 (bookworm) and Debian 13 (trixie) alike;
# where one release needs a name of its own, /etc/os-release says which.
# Usage: install-deps.sh [more packages...]
set -eu

# Debian 12 ships Qt's OpenGL development files on their own; from Debian 13
# on they are part of qt6-base-dev (which provides the old name).
release=""
[ -r /etc/os-release ] && release=$(. /etc/os-release && echo "${VERSION_CODENAME:-${VERSION_ID:-}}")
case "$release" in
  bookworm | 12) qt_opengl_dev=libqt6opengl6-dev ;;
  *) qt_opengl_dev="" ;;
esac

packages="
  cmake make g++ clang libclang-rt-dev pkg-config
  libgtest-dev libbenchmark-dev
  qt6-base-dev $qt_opengl_dev qt6-tools-dev qt6-tools-dev-tools libgl-dev libxcb1-dev
  fonts-liberation
  g++-aarch64-linux-gnu g++-s390x-linux-gnu qemu-user googletest
  xvfb xauth xdotool x11-utils xclip openbox wmctrl imagemagick librsvg2-bin
  dbus-daemon at-spi2-core python3-pyatspi
  qt6-wayland weston xwayland
  dpkg-dev lintian desktop-file-utils appstream devscripts git
  $*
"

missing=""
for package in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  case "$status" in
    *" installed") ;;
    *) missing="$missing $package" ;;
  esac
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  as_root=""
elif command -v sudo >/dev/null 2>&1; then
  as_root="sudo"
else
  echo "These packages are missing and neither root nor sudo is available:$missing" >&2
  exit 1
fi
$as_root apt-get update -qq
# shellcheck disable=SC2086
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null
