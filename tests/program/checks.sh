# Part of Tarnwick, under the MIT licence (see LICENSE).
# The checks the program tests share, sourced by them: `check NAME
# CONDITION...` counts a condition that holds and names one that fails;
# `check_summary` prints the counts and fails when any check did.
failures=0
passed=0

check() {  # check NAME CONDITION...
  local name="$1"
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAILED: $name"
    failures=$((failures + 1))
  fi
}

check_summary() {
  echo "$passed passed, $failures failed"
  [ "$failures" -eq 0 ]
}
