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
refuse clean 'The job "gradient" is not available yet' HF STO-3G gradient 0 0 none "" W 0 1 "$w"
# Be2+ has its one occupied orbital below -140 eV: no occupied orbital is left
# in the excitation window.
refuse written 'Invalid Ncore which is larger than or equal to Nocc.' TDA STO-3G energy 0 0 none "" Be 2 1 "Be 0 0 0"
refuse clean 'asks for what is not available yet: polarizability counterpoise.' \
  HF STO-3G energy 3 0 none "" W 0 1 "$w"
GHOST="2 2"
refuse clean 'Ghost atoms are not supported' HF STO-3G energy 0 0 none "" W 0 1 "$w" "He 0 0 2"
GHOST="0 0"
# An unknown job is found after the header blocks, as the job dispatch runs
# after them; a single atom reaches it without a free-atom step.
refuse written 'Wrong Job type. Energy' HF STO-3G Energy 0 0 none "" He 0 1 "He 0 0 0"
if [ -z "$(ls | grep 'structure_He_HF_STO-3G.txt')" ]; then
  echo "FAIL: the unknown job comes after the header blocks"
  fail=1
fi
out=$("$prog" missing.inp 2>&1)
[ $? -eq 1 ] && printf '%s' "$out" | grep -qF "missing.inp is not found." || { echo "FAIL: missing input: $out"; fail=1; }
exit $fail
