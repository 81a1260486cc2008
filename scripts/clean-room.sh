#!/bin/sh
# SPDX-License-Identifier: MIT
# Proves that `make test` passes on a machine that has nothing: builds a
# minimal Debian root of the given release (Debian 12, bookworm, unless
# told otherwise), clones the committed HEAD into it, runs `make test` there
# as root, and then installs the package that it built. The root is always
# taken down afterwards, also on failure or interruption. Needs root,
# mmdebstrap and git.
# Usage: clean-room.sh [suite]     e.g. clean-room.sh trixie
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
suite=${1:-bookworm}
case "$suite" in
  *[!a-z]* | "") echo "clean-room: '$suite' is not the code name of a Debian release" >&2; exit 2 ;;
esac

if [ "$(id -u)" -ne 0 ]; then
  echo "clean-room: run as root (it mounts /proc and /dev into the new root)" >&2
  exit 1
fi

root=$(mktemp -d /tmp/zavit-clean-room.XXXXXX)
lists=$(mktemp -d /tmp/zavit-clean-room-sources.XXXXXX)
mounted=""

take_down() {
  status=$?
  trap - EXIT INT TERM HUP
  for point in $mounted; do
    umount -R "$point" 2>/dev/null || umount -R -l "$point" 2>/dev/null || true
  done
  # Never remove a root that still has something mounted in it.
  if ! grep -q " $root/" /proc/mounts; then
    rm -rf "$root"
  else
    echo "clean-room: $root is still mounted, left in place" >&2
  fi
  rm -rf "$lists"
  exit "$status"
}
trap take_down EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# The new root fetches from wherever this machine's apt does, with this
# machine's release (and its -updates, -security and -backports suites)
# renamed to the one asked for.
host=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
sources=""
n=0
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -s "$file" ] || continue
  n=$((n + 1))
  copy="$lists/$n-$(basename "$file")"
  if [ -n "$host" ] && [ "$host" != "$suite" ]; then
    sed -E "s/\\b$host(-updates|-security|-backports)?\\b/$suite\\1/g" "$file" >"$copy"
  else
    cp "$file" "$copy"
  fi
  sources="$sources $copy"
done
if [ -z "$sources" ]; then
  echo "clean-room: this machine has no apt sources to share" >&2
  exit 1
fi

started=$(date +%s)
echo "clean-room: a minimal $suite root in $root"
# shellcheck disable=SC2086
mmdebstrap --quiet --variant=apt --include=make,ca-certificates "$suite" "$root" $sources

git clone --quiet --no-hardlinks "$top" "$root/src/zavit"
git -C "$root/src/zavit" checkout --quiet --detach "$(git -C "$top" rev-parse HEAD)"

for point in proc dev; do
  mkdir -p "$root/$point"
  mount --rbind "/$point" "$root/$point"
  mount --make-rslave "$root/$point"
  mounted="$root/$point $mounted"
done

echo "clean-room: make test on $(git -C "$top" rev-parse --short HEAD)"
chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  sh -c 'cd /src/zavit && make test &&
    echo "clean-room: installing the package" &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./build/package/zavit_*.deb >/dev/null &&
    zavit --version'

echo "clean-room: $suite passed in $(($(date +%s) - started)) s"
