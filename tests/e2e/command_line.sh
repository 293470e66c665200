#!/bin/sh
# The command line: wrong argument counts print the usage line and exit 1.
set -u
prog=$1
fail=0
expect() {  # expect <status> <text> <args...>
  want_status=$1 want_text=$2
  shift 2
  out=$("$prog" "$@" 2>&1)
  status=$?
  if [ "$status" -ne "$want_status" ] || ! printf '%s' "$out" | grep -qF -- "$want_text"; then
    echo "FAIL: Vodivaze $*: status $status, output: $out"
    fail=1
  fi
}
usage="usage: Durorazo.vov  input_file  (param_file)"
expect 1 "$usage"
expect 1 "$usage" a b c
long=$(printf 'x%.0s' $(seq 1 121))
expect 1 "longer than 120" "$long"
exit $fail
