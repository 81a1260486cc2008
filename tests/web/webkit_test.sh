#!/bin/sh
# SPDX-License-Identifier: MIT
# A test of the page in WebKit: WebKitGTK's MiniBrowser, driven through its
# WebDriver, on an X server of its own.
# Usage: webkit_test.sh page_test.mjs|hosting_test.mjs FOLDER
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../ui/xvfb-session.sh
. "$here/../ui/xvfb-session.sh"
trap stop_x EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
xvfb_screen=1280x1024x24 start_x bare
node "$here/$1" webkit "$2"
