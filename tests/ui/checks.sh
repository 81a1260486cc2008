# SPDX-License-Identifier: MIT
# Sourced by the tests of the real window: checks that count their failures,
# each reported with the scenario it belongs to.
#   fail "message"                 reports a failure of $scenario
#   check "what" actual expected   reports ok, or a failure with both values
#   finish                         exits 1 if any check failed
failures=0

fail() {
  echo "FAIL ($scenario): $*" >&2
  failures=$((failures + 1))
}

check() {
  if [ "$2" = "$3" ]; then echo "ok ($scenario): $1"; else fail "$1: got '$2', expected '$3'"; fi
}

finish() {
  [ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
}

# The entry fields silver and the wires orange where the window drew them,
# the last wire at the picture's lower right; `pixel X Y` (the caller's)
# gives the colour at a point of the form's design, scaled as drawn.
check_drawn() {
  check "N field" "$(pixel 95 35)" "srgb(192,192,192)"
  check "D field" "$(pixel 95 60)" "srgb(192,192,192)"
  check "B field" "$(pixel 95 85)" "srgb(192,192,192)"
  check "L field" "$(pixel 95 145)" "srgb(192,192,192)"
  check "a wire at the top" "$(pixel 286 40)" "srgb(255,102,51)"
  check "the last wire at the bottom" "$(pixel 388 219)" "srgb(255,102,51)"
}
