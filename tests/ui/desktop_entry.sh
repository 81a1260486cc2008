# SPDX-License-Identifier: MIT
# Sourced by the tests of the real window, with $here their folder: what a
# dock matches the window to its launcher, the desktop entry, by. On Wayland
# the app id, which is the entry's name; on X the class of WM_CLASS, which
# the entry gives as StartupWMClass.
#   app_id, startup_wm_class   the desktop entry's
#   wm_class ID                the class of X window ID, the second string of its WM_CLASS
# shellcheck disable=SC2154 # here: the folder of the test that sources this
desktop_entry="$here/../../ui/qt/org.example.zavit.desktop"
# shellcheck disable=SC2034 # read by the tests that source this
app_id=$(basename "$desktop_entry" .desktop)
# shellcheck disable=SC2034 # read by the tests that source this
startup_wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
wm_class() { xprop -id "$1" WM_CLASS | sed -n 's/^WM_CLASS([A-Z_]*) = "[^"]*", "\(.*\)"$/\1/p'; }
