#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the Debian packages that building, testing and running need, and
# only those that are missing. Quiet and quick when nothing is missing.
# Usage: install-deps.sh [more packages...]
set -eu

packages="
  cmake make g++ clang libclang-rt-14-dev pkg-config
  libgtest-dev libbenchmark-dev
  qt6-base-dev libqt6opengl6-dev qt6-tools-dev qt6-tools-dev-tools libgl-dev libxcb1-dev
  fonts-liberation
  g++-aarch64-linux-gnu g++-s390x-linux-gnu qemu-user googletest
  xvfb xauth xdotool x11-utils xclip openbox wmctrl imagemagick librsvg2-bin
  dbus-daemon at-spi2-core python3-pyatspi
  qt6-wayland weston xwayland
  dpkg-dev lintian desktop-file-utils appstream devscripts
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
