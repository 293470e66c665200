#!/bin/sh
# The command line: wrong argument counts print the usage line and exit 1.
set -u
prog=$1
. "$(dirname "$0")/run_helpers.sh"
usage="usage: Durorazo.vov  input_file  (param_file)"
ends_with 1 "$usage"
ends_with 1 "$usage" a b c
long=$(printf 'x%.0s' $(seq 1 121))
ends_with 1 "longer than 120" "$long"
exit $fail
