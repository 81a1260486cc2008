#!/bin/sh
# SPDX-License-Identifier: MIT
# A release, in one folder (make release):
#   zavit-<version>.tar.gz        the sources of HEAD (git archive), dated by
#                                 the commit, the same bytes from any clone
#   the packages built from it    the Debian source package and this
#                                 machine's .deb; where this machine builds
#                                 them, the Windows zip and installer, the
#                                 web page's zip, and on amd64 as root the
#                                 arm64 and armhf packages
#   winget/                       the winget manifests: version, installer
#                                 (the installer, for the user or for all
#                                 users) and default locale
#   scoop/zavit.json              the Scoop manifest (the portable zip)
#   SHA256SUMS                    over every file above
# The download addresses are those of the project's site,
# https://zavit.example.org/releases/<version>/, placeholders until there is
# a real one.
#
#   release.sh OUT            all of it, from HEAD
#   release.sh --index OUT    the manifests and SHA256SUMS alone, over the
#                             files that are in OUT already
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
index_only=false
if [ "${1:-}" = --index ]; then
  index_only=true
  shift
fi
[ $# -eq 1 ] || { echo "usage: release.sh [--index] OUT" >&2; exit 2; }
for tool in dpkg-parsechangelog sha256sum gzip; do
  command -v "$tool" >/dev/null 2>&1 || { echo "release: $tool is not installed" >&2; exit 1; }
done
version=$(dpkg-parsechangelog -l "$top/debian/changelog" -S Version)
upstream=${version%-*}
name="zavit-$upstream"
base="https://zavit.example.org/releases/$upstream"
homepage="https://zavit.example.org"

# The manifests, with the hashes of the files in OUT, and SHA256SUMS.
index() {
  out=$1
  zip="$out/$name-windows-x64.zip"
  setup="$out/$name-windows-x64-setup.exe"
  rm -rf "$out/winget" "$out/scoop" "$out/SHA256SUMS"
  if [ -f "$zip" ] && [ -f "$setup" ]; then
    setup_hash=$(sha256sum "$setup" | cut -d' ' -f1 | tr a-f A-F)
    zip_hash=$(sha256sum "$zip" | cut -d' ' -f1)
    mkdir -p "$out/winget" "$out/scoop"
    id=Zavit.Zavit
    schema=https://aka.ms/winget-manifest
    cat >"$out/winget/$id.yaml" <<EOF
# yaml-language-server: \$schema=$schema.version.1.9.0.schema.json
PackageIdentifier: $id
PackageVersion: $upstream
DefaultLocale: en-US
ManifestType: version
ManifestVersion: 1.9.0
EOF
    # NSIS is silent with /S by itself; the scopes are the installer's own
    # options, and /AllUsers asks for an administrator's rights itself.
    cat >"$out/winget/$id.installer.yaml" <<EOF
# yaml-language-server: \$schema=$schema.installer.1.9.0.schema.json
PackageIdentifier: $id
PackageVersion: $upstream
InstallerType: nullsoft
UpgradeBehavior: install
Installers:
- Architecture: x64
  Scope: user
  InstallerUrl: $base/$(basename "$setup")
  InstallerSha256: $setup_hash
  InstallerSwitches:
    Custom: /CurrentUser
- Architecture: x64
  Scope: machine
  InstallerUrl: $base/$(basename "$setup")
  InstallerSha256: $setup_hash
  InstallerSwitches:
    Custom: /AllUsers
  ElevationRequirement: elevatesSelf
ManifestType: installer
ManifestVersion: 1.9.0
EOF
    cat >"$out/winget/$id.locale.en-US.yaml" <<EOF
# yaml-language-server: \$schema=$schema.defaultLocale.1.9.0.schema.json
PackageIdentifier: $id
PackageVersion: $upstream
PackageLocale: en-US
Publisher: The Zavit developers
PublisherUrl: $homepage
PackageName: Zavit
PackageUrl: $homepage
License: MIT
LicenseUrl: $homepage/LICENSE
ShortDescription: Inductance of a single-layer air-core coil
Moniker: zavit
Tags:
- coil
- inductance
- electronics
ManifestType: defaultLocale
ManifestVersion: 1.9.0
EOF
    cat >"$out/scoop/zavit.json" <<EOF
{
    "version": "$upstream",
    "description": "Inductance of a single-layer air-core coil",
    "homepage": "$homepage",
    "license": "MIT",
    "architecture": {
        "64bit": {
            "url": "$base/$(basename "$zip")",
            "hash": "$zip_hash"
        }
    },
    "bin": "Zavit.exe",
    "shortcuts": [["Zavit.exe", "Zavit"]]
}
EOF
  else
    echo "release: no Windows zip and installer here: no winget or Scoop manifest"
  fi
  sums=$(cd "$out" && find . -type f ! -name '*.log' | sed 's|^\./||' | LC_ALL=C sort | xargs sha256sum)
  printf '%s\n' "$sums" >"$out/SHA256SUMS"
}

if "$index_only"; then
  index "$(realpath "$1")"
  exit 0
fi

command -v git >/dev/null 2>&1 || { echo "release: git is not installed" >&2; exit 1; }
git -C "$top" rev-parse --verify -q HEAD >/dev/null || { echo "release: needs a git checkout with a commit" >&2; exit 1; }
if [ -n "$(git -C "$top" status --porcelain --untracked-files=no)" ]; then
  echo "release: the release is HEAD; what is changed but not committed is left out"
fi
project_version=$(sed -n 's/^project(zavit VERSION \([^ ]*\) .*/\1/p' "$top/CMakeLists.txt")
[ "$project_version" = "$upstream" ] ||
  { echo "release: CMakeLists.txt says $project_version, debian/changelog $upstream" >&2; exit 1; }

mkdir -p "$1"
out=$(realpath "$1")
find "$out" -mindepth 1 -delete
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Modes of 0644 and 0755 whatever the umask; the commit's time.
git -C "$top" -c tar.umask=022 archive --format=tar --prefix="$name/" HEAD | gzip -9 -n >"$out/$name.tar.gz"
echo "release: $name.tar.gz from $(git -C "$top" rev-parse --short HEAD)"
tar -C "$work" -xzf "$out/$name.tar.gz"
src="$work/$name"

# The Debian packages from the tarball, with their tests.
JOBS=${JOBS:-2} "$src/scripts/debian-package.sh" "$work/deb" "$out/$name.tar.gz" | sed 's|^package: .*/|release: |'
for file in "$work"/deb/zavit_* "$work"/deb/zavit-dbgsym_*; do
  case "$file" in *.orig.tar.gz) continue ;; esac
  cp "$file" "$out/"
done
cp "$out/$name.tar.gz" "$out/zavit_$upstream.orig.tar.gz"

# The Windows program and the web page, where their compilers are.
if command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1 && command -v makensis >/dev/null 2>&1; then
  (cd "$src" && cmake --preset package-win64 >/dev/null && cmake --build --preset package-win64 -j "${JOBS:-2}" --target zavit_windows_package >"$work/windows.log" 2>&1) ||
    { tail -n 40 "$work/windows.log" >&2; exit 1; }
  cp "$src"/build/package-win64/"$name"-windows-x64.zip "$src"/build/package-win64/"$name"-windows-x64-setup.exe "$out/"
  echo "release: the Windows zip and installer"
else
  echo "release: no mingw-w64 or NSIS here: no Windows program (install-deps.sh windows)"
fi
if command -v em-config >/dev/null 2>&1; then
  (cd "$src" && cmake --preset package-web >/dev/null && cmake --build --preset package-web -j "${JOBS:-2}" --target zavit_web_package >"$work/web.log" 2>&1) ||
    { tail -n 40 "$work/web.log" >&2; exit 1; }
  cp "$src"/build/package-web/"$name"-web.zip "$out/"
  echo "release: the web page's zip"
else
  echo "release: no emscripten here: no web page (install-deps.sh web-build)"
fi
# The Raspberry Pi's packages, cross-built in roots of their own.
if [ "$(dpkg --print-architecture)" = amd64 ] && [ "$(id -u)" -eq 0 ] && command -v mmdebstrap >/dev/null 2>&1; then
  for arch in arm64 armhf; do
    "$src/scripts/cross-package.sh" "$arch" package "${JOBS:-2}"
    cp "$src/build/package-$arch"/zavit_*_"$arch".deb "$out/"
  done
else
  echo "release: the arm64 and armhf packages are cross-built on amd64 as root, with mmdebstrap: left out"
fi

index "$out"
echo "release: $(wc -l <"$out/SHA256SUMS") files in ${out#"$top"/}, SHA256SUMS over them"
