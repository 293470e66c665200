# Set-up and helpers of the end-to-end scripts, sourced by each script beside
# this file (so $0 names that script) after it has set prog, the built
# program:
#   . "$(dirname "$0")/run_helpers.sh"
# It sets "here" (the folder of the scripts), reads the input template and
# sets fail=0; enter_scratch then makes a scratch folder and enters it.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/input_template.sh"
fail=0

# A temporary folder ($dir), removed on exit, as the working folder.
enter_scratch() {
  dir=$(mktemp -d)
  trap 'rm -rf "$dir"' EXIT
  cd "$dir" || exit 1
}
unknown_case() {
  echo "unknown case $case_name"
  exit 1
}
run() {  # run <input> [param file]: must end normally with the final line
  out=$("$prog" "$@" 2>&1)
  status=$?
  if [ "$status" -ne 0 ] || ! printf '%s' "$out" | grep -qF -- "----Completed. Normal termination.----"; then
    echo "FAIL: $1: status $status, output: $out"
    exit 1
  fi
}
ends_with() {  # ends_with <status> <text> <arguments...>: the run's status and a text of its output
  want_status=$1 want_text=$2
  shift 2
  out=$("$prog" "$@" 2>&1)
  status=$?
  if [ "$status" -ne "$want_status" ] || ! printf '%s' "$out" | grep -qF -- "$want_text"; then
    echo "FAIL: Vodivaze $*: status $status, expected $want_status with \"$want_text\"; output: $out"
    fail=1
  fi
}
# params <file> <ramlimit> [dependcut [maxiter line]]: a parameter file with
# the default settings otherwise.
params() {
  printf '# RAM\n%s\n# cube\n41\n# maxiter\n%s\n# ratio\n0.5 0.5 0.5 0.4\n# thresh\n1e-9 1e-9 1e-9 1e-9\n' \
    "$2" "${4:-32 24 16 32}" >"$1"
  printf '# ovlpcut\n35.0\n# drctcut\n1e-12\n# dependcut\n%s\n# optstep\n1e-3 1e-3\n' "${3:-1e-4}" >>"$1"
}
# edited_params <line> <value>: p.txt, the test parameter file with one value
# line replaced and the sound pair cutoff 35 (its own ovlpcut, 1.0e-10, read
# back by the reader's tests, drops every shell pair between atoms).
edited_params() {
  awk -v line="$1" -v value="$2" 'NR == line { print value; next } NR == 12 { print 35; next } { print }' \
    "$here/../data/params.txt" >p.txt
}
# Emol in hartree from the result file: the last one (after the zero-point
# correction of a vibration), and the first.
emol() { awk '/^#  Emol =/ { print $(NF-1) }' "$1" | tail -n 1; }
first_emol() { awk '/^#  Emol =/ { print $(NF-1); exit }' "$1"; }
# SCF cycles in a log file.
cycles() { grep -c '^ *[0-9]' "$1"; }
# The largest force component of the last gradient block, eV/angstrom.
largest_force() {
  awk '/^# Gradient of Emol x\(-1\) in \[eV\/A\]/ { on = 1; m = 0; next }
       on && /-th atom/ { gsub(/[()=]/, " "); for (i = NF - 5; i <= NF - 3; i++) { v = $i < 0 ? -$i : $i; if (v > m) m = v } }
       on && /Total/ { on = 0 } END { print m + 0 }' "$1"
}
# Three turns of a molecule, "name and the images of the x, y and z axes":
# as given, onto the body diagonal, and by Euler angles z-y-z 2.1, 1.9, 0.5 rad.
TURNS='z 1 0 0 0 1 0 0 0 1
d 0.78867513 -0.21132487 -0.57735027 -0.21132487 0.78867513 -0.57735027 0.57735027 0.57735027 0.57735027
t -0.27061307 -0.48694008 -0.83045646 -0.83578524 -0.30925249 0.45368043 -0.47773591 0.81685510 -0.32328957'
# turned <axis images (9 numbers)> <atom lines on standard input>: the atom
# lines turned, one a line.
turned() {
  awk -v r="$*" 'BEGIN { split(r, m, " ") } {
    printf "%s %.10f %.10f %.10f\n", $1, $2 * m[1] + $3 * m[4] + $4 * m[7], $2 * m[2] + $3 * m[5] + $4 * m[8],
      $2 * m[3] + $3 * m[6] + $4 * m[9] }'
}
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
