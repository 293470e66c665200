# Helpers of the end-to-end scripts, sourced after "cd" into the scratch
# directory with $prog set and fail=0.
run() {  # run <input> [param file]: must end normally with the final line
  out=$("$prog" "$@" 2>&1)
  status=$?
  if [ "$status" -ne 0 ] || ! printf '%s' "$out" | grep -qF -- "----Completed. Normal termination.----"; then
    echo "FAIL: $1: status $status, output: $out"
    exit 1
  fi
}
# Emol in hartree from the result file.
emol() { awk '/^#  Emol =/ { print $(NF-1) }' "$1" | tail -n 1; }
# SCF cycles in a log file.
cycles() { grep -c '^ *[0-9]' "$1"; }
near() {  # near <label> <value> <reference> <tolerance>
  if ! awk -v v="$2" -v r="$3" -v t="$4" 'BEGIN { d = v - r; if (d < 0) d = -d; exit !(d <= t) }'; then
    echo "FAIL: $1 = $2, expected $3 within $4"
    fail=1
  fi
}
# The block titles of a result file after its header (from "# In-Core" on).
titles() { awk '/^# In-Core|^# Out-of-Core/ { on = 1 } on && /^# [A-Z]/ { print }' "$1"; }
same() {  # same <label> <expected> <actual>
  if [ "$2" != "$3" ]; then
    printf 'FAIL: %s\n--- expected\n%s\n--- got\n%s\n' "$1" "$2" "$3"
    fail=1
  fi
}
expect_files() {  # expect_files <label> <file>...
  label=$1
  shift
  for f in "$@"; do [ -f "$f" ] || { echo "FAIL: $label: no file $f"; fail=1; }; done
}
