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
