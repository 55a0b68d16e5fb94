# Sourced by the shell tests: a scratch folder removed at exit, and a tally of failed checks.
#     source "$(dirname -- "$0")/checks.sh"
#     fail "what went wrong"      # counts and goes on
#     end_checks "what passed"    # exits 1 when anything failed
# shellcheck shell=bash

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

end_checks() {
    [ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
    echo "$1"
}
