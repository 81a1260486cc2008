#!/bin/sh
# SPDX-License-Identifier: MIT
# Starts Zavit on the desktop that this shell belongs to.
set -eu
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "zavit: no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  exit 1
fi
exec "$1"
