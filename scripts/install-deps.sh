#!/bin/sh
# SPDX-License-Identifier: MIT
# Installs the Debian packages that a task needs, and only those that are
# missing. Quiet and quick when nothing is missing.
# Usage: install-deps.sh set-or-package...
#   run         building the program and opening its window (make run): the
#               Build-Depends of debian/control that no build profile marks
#   package     the Debian package built by dpkg-buildpackage with its tests
#               (make package): all of the Build-Depends
#   test        the suite, the window's tests, the package's checks, fuzzing
#               and benchmarks, with everything of package (make test)
#   cross       the library's suite cross-built for aarch64, armhf and s390x
#               and run under qemu-user (test-cross.sh; on arm64 for s390x
#               alone)
#   arm64       the arm64 package made and checked in roots of its own
#               (cross-package.sh; on amd64)
#   armhf       the same for the armhf package
#   windows     the Windows program cross-built with mingw-w64, its suites
#               and window under Wine, its zip and NSIS installer, installed
#               under Wine (make check PRESET=win64, make package ARCH=win64,
#               tests/win32/install_test.sh); Wine 8 on Debian 12, 10 on 13
#   clean-room  the bare roots of clean-room.sh, and the window it waits for
#   web-build   the web page compiled with emscripten, and its zip (make web,
#               make package ARCH=web)
#   web         that, and the page's tests under node and in Chromium,
#               Firefox and WebKit (make check PRESET=web)
# Any other word is the name of one more package.
# Every name asked for is a real package of this release and processor, not
# a name that another package only provides: dpkg never reports such a name
# installed, so it would be asked for again on every call.
set -eu

if [ $# -eq 0 ]; then
  echo "usage: install-deps.sh run|package|test|cross|arm64|armhf|windows|clean-room|web-build|web|name..." >&2
  exit 2
fi

top=$(cd "$(dirname "$0")/.." && pwd)

# build_depends all|plain|native: the names of debian/control's
# Build-Depends, all of them, those that no build profile marks (<!nocheck>,
# the tests' own), or those of the build machine (:native) alone, without
# versions or architectures; debhelper for debhelper-compat, which only it
# provides.
build_depends() {
  awk -v which="$1" '
    /^Build-Depends:/ { on = 1; sub(/^Build-Depends:/, ""); }
    on && /^[^ \t]/ && !/^Build-Depends:/ { on = 0 }
    on { field = field " " $0 }
    END {
      n = split(field, entries, ",")
      for (i = 1; i <= n; i++) {
        entry = entries[i]
        if (which == "plain" && entry ~ /</) continue
        if (which == "native" && entry !~ /:native/) continue
        split(entry, words, " ")
        name = words[1]
        sub(/:.*/, "", name)
        if (name == "debhelper-compat") name = "debhelper"
        if (name != "") printf "%s ", name
      }
    }' "$top/debian/control"
}
# What every build needs: build-essential's make and g++, CMake, and the
# build's own tools' libraries (the form's compiler reads the form with
# expat), which are made with this machine's compiler also where the
# program is cross-built (for Windows, for the web).
build="make g++ cmake $(build_depends native)"
# What the program's build for this machine needs: the Build-Depends
# that no build profile marks, but debhelper.
program=$(build_depends plain | sed 's/debhelper //')
# The formatting is checked with clang-format 14, Debian 12's (tests/lint.sh).
release=""
[ -r /etc/os-release ] && release=$(. /etc/os-release && echo "${VERSION_CODENAME:-${VERSION_ID:-}}")
clang_format=""
case "$release" in
  bookworm | 12) clang_format=clang-format-14 ;;
esac
# Liberation's version 2 and WebKitGTK's WebDriver: in fonts-liberation2 and
# webkit2gtk-driver on Debian 12; from Debian 13 on fonts-liberation is
# version 2 (fonts-liberation2 only a transitional package) and the driver
# is webkitgtk-webdriver.
case "$release" in
  bookworm | 12) liberation2=fonts-liberation2 webkit_driver=webkit2gtk-driver ;;
  *) liberation2=fonts-liberation webkit_driver=webkitgtk-webdriver ;;
esac
# npm, unless a node from elsewhere than Debian brings its own (NodeSource's
# nodejs, say, conflicts with Debian's npm).
npm=npm
command -v npm >/dev/null 2>&1 && ! dpkg-query -W -f='${Status}' npm 2>/dev/null | grep -q " installed" && npm=""

# The window's font, which the package recommends.
run="$build $program fonts-liberation"
# dpkg-buildpackage asks for build-essential itself.
package="build-essential $(build_depends all)"
packages=""
for word in "$@"; do
  case "$word" in
    run) packages="$packages $run" ;;
    package) packages="$packages $package" ;;
    test)
      packages="$packages $run $package
        clang libclang-rt-dev libbenchmark-dev pkg-config libxcb1-dev
        xvfb xauth xdotool x11-utils x11-xserver-utils xclip openbox wmctrl imagemagick librsvg2-bin
        dbus-daemon at-spi2-core python3-pyatspi qt6-wayland weston xwayland
        lintian desktop-file-utils appstream devscripts diffoscope-minimal python3-yaml git shellcheck $clang_format" ;;
    # The cross compilers for the other processors; on arm64 g++ itself only
    # provides the name g++-aarch64-linux-gnu.
    cross)
      case "$(dpkg --print-architecture)" in
        amd64) packages="$packages g++-aarch64-linux-gnu g++-arm-linux-gnueabihf g++-s390x-linux-gnu qemu-user googletest" ;;
        arm64) packages="$packages g++-s390x-linux-gnu qemu-user googletest" ;;
      esac ;;
    arm64 | armhf) packages="$packages mmdebstrap qemu-user" ;;
    # GoogleTest from its sources (googletest), built for Windows with the rest.
    windows)
      packages="$packages $build g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 mingw-w64-tools
        wine wine64 fonts-wine nsis zip unzip googletest" ;;
    clean-room) packages="$packages mmdebstrap git xvfb xdotool x11-utils openbox wmctrl" ;;
    # emscripten and node; Liberation Sans cut to a WOFF2 subset (fonttools,
    # woff2); GoogleTest from its sources; the browsers and the X server
    # that WebKit's runs on.
    web-build) packages="$packages $build emscripten nodejs zip fonttools woff2 $liberation2" ;;
    web)
      packages="$packages $build emscripten nodejs zip fonttools woff2 $liberation2 $npm unzip googletest
        chromium firefox-esr $webkit_driver xvfb xauth" ;;
    *) packages="$packages $word" ;;
  esac
done

# missing NAMES...: those of NAMES that dpkg does not report installed, each once.
missing() {
  said=" "
  for package in "$@"; do
    case "$said" in *" $package "*) continue ;; esac
    said="$said$package "
    case "$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)" in
      *" installed") ;;
      *) printf ' %s' "$package" ;;
    esac
  done
}

# shellcheck disable=SC2086 # the package names, as words
missing=$(missing $packages)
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
# shellcheck disable=SC2086 # the package names, as words
$as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends $missing >/dev/null

# shellcheck disable=SC2086 # the package names, as words
still=$(missing $missing)
if [ -n "$still" ]; then
  echo "install-deps: apt installed what provides$still, but not a package of that name;" >&2
  echo "install-deps: each call would install it again. Ask for the real package instead." >&2
  exit 1
fi
