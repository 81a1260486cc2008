#!/bin/sh
# SPDX-License-Identifier: MIT
# Proves the README's two commands on a machine that has nothing: builds a
# minimal Debian root of the given release (Debian 12, bookworm, unless
# told otherwise) and processor (this machine's, unless told otherwise),
# clones the committed HEAD into it, and there as root:
#   - runs `make run` on an X server of this machine until the window shows,
#     closes it, and prints what it installed (packages, megabytes) and the
#     seconds it took; then again, which must install nothing;
#   - installs the program from that build with `cmake --install`, runs it,
#     and removes it again by the install manifest;
#   - installs debian/control's Build-Depends (apt-get build-dep) and
#     nothing else, runs the suites of ctest -L unit from the checkout, and
#     builds the Debian packages with dpkg-buildpackage, their tests run;
#   - runs `make test`, and then installs the package that it built;
#   - runs the package's autopkgtests (unit, smoke) on it, with the null
#     runner: the room is the testbed.
# The root is always taken down afterwards, also on failure or interruption.
# Needs root, mmdebstrap, git and the clean-room packages of install-deps.sh;
# for another processor qemu-user-static and binfmt-support, with the
# kernel's binfmt_misc mounted, and arch-test.
# Usage: clean-room.sh [suite [architecture]]
#   e.g. clean-room.sh trixie      clean-room.sh bookworm arm64
# The root's /tmp is its own, but its X servers' sockets are seen by the
# whole machine, and a program there may reach another X server of the same
# number: with ZAVIT_DISPLAY_BASE=n, the X servers of make test in the root
# take numbers from n up, away from those that others use here.
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
suite=${1:-bookworm}
case "$suite" in
  *[!a-z]* | "") echo "clean-room: '$suite' is not the code name of a Debian release" >&2; exit 2 ;;
esac
native=$(dpkg --print-architecture)
architecture=${2:-$native}
case "$architecture" in
  *[!a-z0-9]* | "") echo "clean-room: '$architecture' is not a Debian architecture" >&2; exit 2 ;;
esac
if [ "$architecture" != "$native" ]; then
  # A root of another processor runs its programs through qemu-user, which
  # the kernel starts for them once binfmt_misc knows it.
  case "$architecture" in
    arm64) cpu=aarch64 ;;
    amd64) cpu=x86_64 ;;
    armhf | armel) cpu=arm ;;
    ppc64el) cpu=ppc64le ;;
    *) cpu=$architecture ;;
  esac
  if ! grep -qx enabled "/proc/sys/fs/binfmt_misc/qemu-$cpu" 2>/dev/null; then
    echo "clean-room: the kernel runs no $architecture program: install qemu-user-static and" >&2
    echo "clean-room: binfmt-support, and mount binfmt_misc at /proc/sys/fs/binfmt_misc" >&2
    exit 1
  fi
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "clean-room: run as root (it mounts /proc and /dev into the new root)" >&2
  exit 1
fi

root=$(mktemp -d /tmp/zavit-clean-room.XXXXXX)
lists=$(mktemp -d /tmp/zavit-clean-room-sources.XXXXXX)
mounted=""
# The X server that the window of make run opens on.
# shellcheck source=SCRIPTDIR/../tests/ui/xvfb-session.sh
. "$top/tests/ui/xvfb-session.sh"

take_down() {
  status=$?
  trap - EXIT INT TERM HUP
  stop_x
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
echo "clean-room: a minimal $suite root for $architecture in $root"
# shellcheck disable=SC2086 # the options, as words
mmdebstrap --quiet --variant=apt --architectures="$architecture" --include=make,ca-certificates \
  "$suite" "$root" $sources

# The root trusts the certificate authorities that this machine adds to
# Debian's own (a network that inspects HTTPS has one of its own): npm
# fetches the web page's test modules over HTTPS.
for certificate in /usr/local/share/ca-certificates/*.crt; do
  [ -f "$certificate" ] || continue
  cp "$certificate" "$root/usr/local/share/ca-certificates/"
done
if ls "$root"/usr/local/share/ca-certificates/*.crt >/dev/null 2>&1; then
  chroot "$root" update-ca-certificates >/dev/null 2>&1
fi

# Displays below the base look taken to the root's X servers: a lock file
# each, held by a process that is always there (the first).
display=0
while [ "$display" -lt "${ZAVIT_DISPLAY_BASE:-0}" ]; do
  printf '%10d\n' 1 >"$root/tmp/.X$display-lock"
  display=$((display + 1))
done

git clone --quiet --no-hardlinks "$top" "$root/src/zavit"
git -C "$root/src/zavit" checkout --quiet --detach "$(git -C "$top" rev-parse HEAD)"

for point in proc dev; do
  mkdir -p "$root/$point"
  mount --rbind "/$point" "$root/$point"
  mount --make-rslave "$root/$point"
  mounted="$root/$point $mounted"
done

# in_root COMMAND: a shell command in the root's source folder, with nothing
# of this shell's environment.
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 sh -c "cd /src/zavit && $1"
}

# The packages installed in the root, and their size in kB as apt counts it.
installed() {
  in_root "dpkg-query -W -f='\${db:Status-Abbrev} \${Installed-Size}\n'" |
    awk '/^ii/ { n++; kb += $2 } END { print n + 0, kb + 0 }'
}

# make_run LOG: make run in the root until its window shows, then the window
# closed as a user closes it; make run must end with success. Prints the
# seconds from the start to the window.
make_run() {
  start=$(date +%s)
  # The display of make run alone: make test starts its own X servers.
  in_root "DISPLAY=$DISPLAY make run" >"$1" 2>&1 &
  make_pid=$!
  until xdotool search --onlyvisible --name '^Zavit$' >/dev/null 2>&1; do
    if ! kill -0 "$make_pid" 2>/dev/null; then
      cat "$1" >&2
      echo "clean-room: make run ended before its window showed" >&2
      return 1
    fi
    sleep 0.2
  done
  seconds=$(($(date +%s) - start))
  wmctrl -c Zavit
  wait "$make_pid" || { cat "$1" >&2; echo "clean-room: make run failed after the window closed" >&2; return 1; }
  echo "$seconds"
}

start_x openbox
commit=$(git -C "$top" rev-parse --short HEAD)
echo "clean-room: make run on $commit, until its window shows"
# shellcheck disable=SC2046 # two numbers each
set -- $(installed)
seconds=$(make_run "$root/make-run.log")
# shellcheck disable=SC2046 # the package names, as words
set -- "$@" $(installed)
echo "clean-room: make run installed $(($3 - $1)) packages," \
  "$((($4 - $2) * 1024 / 1000000)) MB, and showed the window after $seconds s"
seconds=$(make_run "$root/make-run-again.log")
if grep -q '^Installing:' "$root/make-run-again.log"; then
  cat "$root/make-run-again.log" >&2
  echo "clean-room: the second make run installed packages again" >&2
  exit 1
fi
echo "clean-room: make run again installed nothing and showed the window after $seconds s"
stop_x

echo "clean-room: cmake --install of that build, with nothing more installed"
in_root 'cmake --preset program >/dev/null && cmake --build --preset program >/dev/null &&
  cmake --install build/program >/dev/null && zavit --version &&
  xargs -d "\n" rm -f < build/program/install_manifest.txt && ! sh -c "command -v zavit" >/dev/null'

# git and shellcheck are not among them: the project's lint says so and skips.
echo "clean-room: the Build-Depends alone: ctest -L unit from the checkout, and dpkg-buildpackage"
started_step=$(date +%s)
# shellcheck disable=SC2016 # expanded in the root
in_root 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -qq ./ >/dev/null &&
  cmake --preset dev >/dev/null && cmake --build --preset dev -j "$(nproc)" >/dev/null &&
  { ctest --preset dev -L unit -j "$(nproc)" >unit.log 2>&1 || { cat unit.log; exit 1; }; } && tail -n 3 unit.log &&
  JOBS=$(nproc) scripts/debian-package.sh build/package-alone && rm -rf build/package-alone'
echo "clean-room: the Build-Depends alone passed in $(($(date +%s) - started_step)) s"

echo "clean-room: make test on $commit"
in_root 'make test &&
    echo "clean-room: installing the package" &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./build/package/zavit_*.deb >/dev/null &&
    zavit --version'

echo "clean-room: the autopkgtests, null runner"
started_step=$(date +%s)
# shellcheck disable=SC2016 # expanded in the root
in_root 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends autopkgtest >/dev/null &&
  autopkgtest build/package/zavit_*_"$(dpkg --print-architecture)".changes -- null >autopkgtest.log 2>&1 ||
  { tail -n 80 autopkgtest.log; exit 1; }; grep -E "^(unit|smoke) " autopkgtest.log'
echo "clean-room: the autopkgtests passed in $(($(date +%s) - started_step)) s"

echo "clean-room: $suite on $architecture passed in $(($(date +%s) - started)) s"
