#!/bin/sh
# SPDX-License-Identifier: MIT
# Proves that `make test` passes on a machine that has nothing: builds a
# minimal Debian 12 root, clones the committed HEAD into it and runs
# `make test` there as root. The root is always taken down afterwards, also
# on failure or interruption. Needs root, mmdebstrap and git.
# Usage: clean-room.sh
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
suite=bookworm

if [ "$(id -u)" -ne 0 ]; then
  echo "clean-room: run as root (it mounts /proc and /dev into the new root)" >&2
  exit 1
fi

# The new root fetches from wherever this machine's apt does.
sources=""
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  [ -s "$file" ] && sources="$sources $file"
done
if [ -z "$sources" ]; then
  echo "clean-room: this machine has no apt sources to share" >&2
  exit 1
fi

root=$(mktemp -d /tmp/zavit-clean-room.XXXXXX)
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
  exit "$status"
}
trap take_down EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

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
  sh -c 'cd /src/zavit && make test'

echo "clean-room: passed in $(($(date +%s) - started)) s"
