#!/bin/sh
# Inputs the program refuses: each run exits 1 with its message, and the
# refusals made before any output leave no file behind.
set -u
prog=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/input_template.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
fail=0

# refuse <clean|written> <message> <input arguments of mkinput without the file...>
refuse() {
  files=$1 want=$2
  shift 2
  rm -f ./*
  mkinput in.inp "$@"
  out=$("$prog" in.inp 2>&1)
  status=$?
  if [ "$status" -ne 1 ] || ! printf '%s' "$out" | grep -qF -- "$want"; then
    echo "FAIL: $want: status $status, output: $out"
    fail=1
  fi
  left=$(ls | grep -v '^in.inp$')
  if [ "$files" = clean ] && [ -n "$left" ]; then
    echo "FAIL: $want: files left behind: $left"
    fail=1
  fi
}

w="$WATER_O"
refuse clean 'Unknown method "HFX"' HFX STO-3G energy 0 0 none "" W 0 1 "$w"
refuse clean 'Unknown method "hf"' hf STO-3G energy 0 0 none "" W 0 1 "$w"
refuse clean 'holds a path separator' HF STO-3G energy 0 0 none "" "a/b" 0 1 "$w"
refuse clean 'holds a path separator' HF STO-3G energy 0 0 none 'x\y' W 0 1 "$w"
refuse clean 'holds ".."' HF STO-3G energy 0 0 none "" ".." 0 1 "$w"
refuse clean 'holds ".."' HF "6-31G..x" energy 0 0 none "" W 0 1 "$w"
refuse clean 'holds a control character' HF STO-3G energy 0 0 none "$(printf 'a\001b')" W 0 1 "$w"
refuse clean 'The molecule name "abcdefghijklmnopqrstu" is longer than its 20 characters.' \
  HF STO-3G energy 0 0 none "" abcdefghijklmnopqrstu 0 1 "$w"
refuse clean 'The file-name suffix "_a_very_long_suffix_x" is longer than its 20 characters.' \
  HF STO-3G energy 0 0 none "_a_very_long_suffix_x" W 0 1 "$w"
refuse clean 'The method "B3LYPB3LYPX" is longer than its 10 characters.' \
  B3LYPB3LYPX STO-3G energy 0 0 none "" W 0 1 "$w"
refuse clean 'No atom is given in the input file.' HF STO-3G energy 0 0 none "" W 0 1
refuse clean 'RPA/TDA calculation is not available for this system' TDA STO-3G energy 0 0 none "" H 0 2 "H 0 0 0"
# Be2+ has its one occupied orbital below -140 eV: no occupied orbital is left
# in the excitation window.
refuse written 'Invalid Ncore which is larger than or equal to Nocc.' TDA STO-3G energy 0 0 none "" Be 2 1 "Be 0 0 0"
# Only ghost atoms: no charge to centre the molecule on.
GHOST="1 2"
refuse clean 'Invalid ghost atoms.' HF STO-3G energy 0 0 none "" W 0 1 "$w" "He 0 0 2"
GHOST="0 0"
refuse clean 'Wrong Job type. Energy' HF STO-3G Energy 0 0 none "" He 0 1 "He 0 0 0"
refuse clean 'Two atoms are closer than 0.01 angstrom: atoms 1 3' HF STO-3G energy 0 0 none "" W 0 1 \
  "$w" "H 0 0.7572 -0.4692" "H 0 0 0.1223"
refuse clean 'The molecule has no electrons' HF STO-3G energy 0 0 none "" H 1 1 "H 0 0 0"

# Parameter values: each refused before any file exists.  param <line> <value>
# replaces one value line of the test parameter file.
param() {
  awk -v line="$1" -v value="$2" 'NR == line { print value; next } { print }' "$here/../data/params.txt" >p.txt
}
# refuse_param <line> <value> <message> [cube mask]
refuse_param() {
  rm -f ./*
  param "$1" "$2"
  mkinput in.inp HF STO-3G energy 0 "${4:-0}" none "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  out=$("$prog" in.inp p.txt 2>&1)
  status=$?
  if [ "$status" -ne 1 ] || ! printf '%s' "$out" | grep -qF -- "$3"; then
    echo "FAIL: $3: status $status, output: $out"
    fail=1
  fi
  left=$(ls | grep -v -e '^in.inp$' -e '^p.txt$')
  [ -z "$left" ] || { echo "FAIL: $3: files left behind: $left"; fail=1; }
}
refuse_param 6 "64, 32, -1, 40" "The iteration limits must not be negative:"
refuse_param 8 "0.5 0.6 0 0.8" 'The damping ratios must lie in (0, 1]:'
refuse_param 8 "0.5 0.6 -0.3 0.8" 'The damping ratios must lie in (0, 1]:'
refuse_param 8 "0.5 1.5 0.7 0.8" 'The damping ratios must lie in (0, 1]:'
refuse_param 10 "1.0D-6 0 1.0E-8 1.0e-9" 'The convergence thresholds must be positive:'
refuse_param 12 "0" 'ovlpcut must be positive: 0'
refuse_param 16 "1.0" 'dependcut must lie between 0 and 1: 1'
refuse_param 16 "0" 'dependcut must lie between 0 and 1: 0'
refuse_param 4 "1" 'npcube must be at least 2 for cube files: 1' 2
refuse_param 4 "2000000" 'Memory allocation failed' 2
# Without cubes npcube is not read: the run ends normally.
rm -f ./*
param 4 1
mkinput in.inp HF STO-3G energy 0 0 none "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
"$prog" in.inp p.txt >/dev/null 2>&1 || { echo "FAIL: npcube 1 without cubes refused"; fail=1; }
out=$("$prog" missing.inp 2>&1)
[ $? -eq 1 ] && printf '%s' "$out" | grep -qF "missing.inp is not found." || { echo "FAIL: missing input: $out"; fail=1; }
exit $fail
