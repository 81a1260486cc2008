#!/bin/sh
# SPDX-License-Identifier: MIT
# The page's tests in WebKit: WebKitGTK's MiniBrowser, driven through its
# WebDriver, on an X server of its own.
# Usage: webkit_test.sh SITE-FOLDER
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=SCRIPTDIR/../ui/xvfb-session.sh
. "$here/../ui/xvfb-session.sh"
trap stop_x EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
xvfb_screen=1280x1024x24 start_x bare
node "$here/page_test.mjs" webkit "$1"
