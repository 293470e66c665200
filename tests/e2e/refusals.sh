#!/bin/sh
# Inputs the program refuses: each run exits 1 with its message, and the
# refusals made before any output leave no file behind.
set -u
prog=$1
. "$(dirname "$0")/run_helpers.sh"
enter_scratch

# refuse <clean|written> <message> <input arguments of mkinput without the file...>
refuse() {
  files=$1 want=$2
  shift 2
  rm -f ./*
  mkinput in.inp "$@"
  ends_with 1 "$want" in.inp
  left=$(ls | grep -v '^in.inp$')
  if [ "$files" = clean ] && [ -n "$left" ]; then
    echo "FAIL: $want: files left behind: $left"
    fail=1
  fi
  # A refusal before any file is its one message line and nothing else.
  if [ "$files" = clean ] && [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ]; then
    printf 'FAIL: %s: not one line:\n%s\n' "$want" "$out"
    fail=1
  fi
  # A failure found after the result file exists ends that file with its
  # message, so the file cannot be taken for a result.
  if [ "$files" = written ] && ! tail -n 1 structure_*.txt 2>/dev/null | grep -qF -- "# $want"; then
    echo "FAIL: $want: not the last line of the result file"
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
longer="(a character beyond ASCII takes 2 to 4 bytes)."
refuse clean "The molecule name \"abcdefghijklmnopqrstu\" is 21 bytes long, more than its field's 20 $longer" \
  HF STO-3G energy 0 0 none "" abcdefghijklmnopqrstu 0 1 "$w"
refuse clean "The file-name suffix \"_a_very_long_suffix_x\" is 21 bytes long, more than its field's 20 $longer" \
  HF STO-3G energy 0 0 none "_a_very_long_suffix_x" W 0 1 "$w"
refuse clean "The method \"B3LYPB3LYPX\" is 11 bytes long, more than its field's 10 $longer" \
  B3LYPB3LYPX STO-3G energy 0 0 none "" W 0 1 "$w"
# Eight characters of three bytes each: 24 bytes, which the field counts.
water8=$(printf '\346\260\264%.0s' 1 2 3 4 5 6 7 8)
refuse clean "The molecule name \"$water8\" is 24 bytes long, more than its field's 20 $longer" \
  HF STO-3G energy 0 0 none "" "$water8" 0 1 "$w"
# A name cut by a slash outside its quotes ("'H2O'/ice" read as "H2O", so
# that two such runs wrote the same files) is refused as "H2O/ice" is.
for line in "'H2O'/ice" '"H2O"/ice ! first run' 'H2O/ice'; do
  rm -f ./*
  mkinput in.inp HF STO-3G energy 0 0 none "" M 0 1 "$w" "$WATER_H1" "$WATER_H2"
  awk -v name="$line" 'NR == 18 { print name; next } { print }' in.inp >named.inp && mv named.inp in.inp
  ends_with 1 'The molecule name "H2O/ice" holds a path separator, which a file name may not contain.' in.inp
  [ "$(ls)" = in.inp ] || { echo "FAIL: $line: files left behind"; fail=1; }
done
# Masks outside 0 to 7 selected nothing and the run ended with status 0.
for value in 9 15 8 -1 2147483647; do
  refuse clean "Unreadable input in line 8 of in.inp: the property mask $value is none of 0 to 7 (1 polarizability," \
    HF STO-3G energy "$value" 0 none "" W 0 1 "$w" "$WATER_H1" "$WATER_H2"
  refuse clean "Unreadable input in line 10 of in.inp: the cube mask $value is none of 0 to 7 (1 orbitals," \
    HF STO-3G energy 0 "$value" none "" W 0 1 "$w" "$WATER_H1" "$WATER_H2"
done
# An input or parameter file named like one of the run's own files was
# overwritten by it: refused before any file, the file left as it was.
rm -f ./*
mkinput structure_W_HF_STO-3Gtest.txt HF STO-3G energy 0 0 none "test" W 0 1 "$w" "$WATER_H1" "$WATER_H2"
cp structure_W_HF_STO-3Gtest.txt in.inp
ends_with 1 "The input file ./structure_W_HF_STO-3Gtest.txt would be overwritten by this run, which writes structure_W_HF_STO-3Gtest.txt:" \
  ./structure_W_HF_STO-3Gtest.txt
cmp -s in.inp structure_W_HF_STO-3Gtest.txt || { echo "FAIL: the input named as the result file changed"; fail=1; }
edited_params 2 5.0
mv p.txt structure_W_HF_STO-3Gtest.log
cp structure_W_HF_STO-3Gtest.log p.txt
ends_with 1 "The parameter file structure_W_HF_STO-3Gtest.log would be overwritten by this run" \
  in.inp structure_W_HF_STO-3Gtest.log
cmp -s p.txt structure_W_HF_STO-3Gtest.log || { echo "FAIL: the parameter file named as the log changed"; fail=1; }
[ "$(ls | sort | tr '\n' ' ')" = "in.inp p.txt structure_W_HF_STO-3Gtest.log structure_W_HF_STO-3Gtest.txt " ] ||
  { echo "FAIL: inputs named as outputs: files written: $(ls)"; fail=1; }
# The optimisation step file of more than 20 atoms is one of the run's own
# files too (an input of its name was overwritten).
rm -f ./*
step_file=structure_P_HF_STO-3G.opt
STEPS=2
mkinput $step_file HF STO-3G optimize 0 0 none "" P 0 1
STEPS=0
alkane 7 >>$step_file
cp $step_file in.inp
ends_with 1 "The input file $step_file would be overwritten by this run, which writes $step_file:" $step_file
cmp -s in.inp $step_file || { echo "FAIL: the input named as the step file changed"; fail=1; }
# An input read from a pipe is read once: its names are checked on that read
# ("H2O/ice" ran as H2O, a 24-byte name was cut to 20, a control byte went
# into the file names).  piped <message> <molecule name line> [suffix line]
piped() {
  rm -f ./*
  mkinput in.inp HF STO-3G energy 0 0 none "" M 0 1 "$w" "$WATER_H1" "$WATER_H2"
  awk -v name="$2" -v suffix="${3:-\"\"}" 'NR == 18 { print name; next } NR == 14 { print suffix; next } { print }' \
    in.inp >piped.inp
  rm in.inp
  out=$(cat piped.inp | "$prog" /dev/stdin 2>&1)
  status=$?
  if [ "$status" -ne 1 ] || ! printf '%s' "$out" | grep -qF -- "$1"; then
    echo "FAIL: piped input $2: status $status, expected 1 with \"$1\"; output: $out"
    fail=1
  fi
  [ "$(ls)" = piped.inp ] || { echo "FAIL: piped input $2: files left behind: $(ls)"; fail=1; }
}
while IFS='|' read -r want name suffix; do
  piped "$want" "$name" "$suffix"
done <<EOF2
The molecule name "H2O/ice" holds a path separator, which a file name may not contain.|H2O/ice|
The molecule name "$water8" is 24 bytes long, more than its field's 20 $longer|$water8|
The file-name suffix "a$(printf '\001')b" holds a control character, which a file name may not contain.|M|'a$(printf '\001')b'
EOF2
rm -f ./*
mkinput in.inp HF STO-3G energy 0 0 none "" W 0 1 "$w" "$WATER_H1" "$WATER_H2"
out=$(cat in.inp | "$prog" /dev/stdin 2>&1) && [ -f structure_W_HF_STO-3G.txt ] ||
  { echo "FAIL: water read from a pipe: $out"; fail=1; }
near "water read from a pipe" "$(emol structure_W_HF_STO-3G.txt)" -74.963023139 1e-6
# A file name with a trailing blank lost it in its blank-padded field, and
# the run read the file of the name without it.
rm -f ./*
mkinput w.inp HF STO-3G energy 0 0 none "" W 0 1 "$w" "$WATER_H1" "$WATER_H2"
cp w.inp "w.inp "
edited_params 2 5.0
blank_ended="File name ends in a blank, which its blank-padded field drops:"
ends_with 1 "$blank_ended \"w.inp \"" "w.inp "
ends_with 1 "$blank_ended \"p.txt \"" w.inp "p.txt "
[ "$(ls | sort | tr '\n' '|')" = "p.txt|w.inp|w.inp |" ] ||
  { echo "FAIL: blank-ended names: files written: $(ls)"; fail=1; }
refuse clean 'No atom is given in the input file.' HF STO-3G energy 0 0 none "" W 0 1
# Names, elements and electron counts that do not fit, each refused with
# its one line: message|method|basis|charge|multiplicity|atoms (";" between).
while IFS='|' read -r want method basis charge mult atoms; do
  old_ifs=$IFS
  IFS=';'
  set -f
  # shellcheck disable=SC2086
  set -- $atoms
  IFS=$old_ifs
  set +f
  refuse clean "$want" "$method" "$basis" energy 0 0 none "" M "$charge" "$mult" "$@"
done <<EOF2
Wrong BasName in ZatomNSHL. BasName={6-31(+)(+)G(x)(x),6-21G,3-21G,STO-3G}|HF|6-311G|0|1|$WATER_O;$WATER_H1;$WATER_H2
Wrong BasName in ZatomNSHL. BasName=|HF|6-31G*|0|1|$WATER_O;$WATER_H1;$WATER_H2
Wrong BasName in ZatomNSHL. BasName=|HF|sto-3g|0|1|$WATER_O;$WATER_H1;$WATER_H2
Wrong BasName in ZatomNSHL. BasName=|HF|STO-3GC|0|1|$WATER_O;$WATER_H1;$WATER_H2
Zatom exceed limit in ZatmNSHL_631tG. 19|HF|6-31+G|0|2|K 0 0 0
Zatom exceed limit in ZatmNSHL_621G. 19|HF|6-21G|0|2|K 0 0 0
Zatom exceed limit in ZatmNSHL_631GxC. 37|HF|6-31GxC|0|2|Rb 0 0 0
symbol exceed the limit in Smb2Chg. Cs|HF|STO-3G|0|2|Cs 0 0 0
symbol exceed the limit in Smb2Chg. o|HF|STO-3G|0|1|o 0 0 0;H 0 0 1
Invalid combination in Nelectron. 10 0 2|HF|STO-3G|0|2|$WATER_O;$WATER_H1;$WATER_H2
Invalid combination in Nelectron. 10 1 1|HF|STO-3G|1|1|$WATER_O;$WATER_H1;$WATER_H2
Invalid multiplicity: too high for the number of electrons. Zsum, charge, mult = 1 0 4|HF|STO-3G|0|4|H 0 0 0
Invalid multiplicity: it must be 1 or more. mult= 0|HF|STO-3G|0|0|H 0 0 0
RPA/TDA calculation is not available for this system|RPA|STO-3G|0|3|O 0 0 0.6037;O 0 0 -0.6037
EOF2
# One atom more than the 699 that the arrays hold.
IFS='
'
# shellcheck disable=SC2046
set -- $(awk 'BEGIN { for (i = 0; i < 700; i++) printf "He %d 0 0\n", 3 * i }')
IFS=$old_ifs
refuse clean 'Too many atoms in in.inp: at most 699 are allowed.' HF STO-3G dryrun 0 0 none "" M 0 1 "$@"
# An atom line cut short is refused naming its line: in the middle of the
# list, and as the last line (a missing z, a symbol or a word alone), where it
# was dropped; blank lines after the last atom are no atom.
refuse clean 'Unreadable input in line 26 of in.inp: "H" is not a real number' HF STO-3G energy 0 0 none "" W 0 1 \
  "$w" "O 0.0 0.0" "$WATER_H1" "$WATER_H2"
cut="the file ends within an atom line, which needs a symbol and x, y and z."
for last in "O 0.0 0.0" "He" "end"; do
  refuse clean "Unreadable input in line 27 of in.inp: $cut" \
    HF STO-3G energy 0 0 none "" W 0 1 "$w" "$WATER_H1" "$WATER_H2" "$last"
done
# Atom and charge lines that lost values: an empty value was read as 0 and
# values left over were dropped (water with an H at z = 0, CH4 computed as
# CH2, decimal commas), and coordinates far beyond any molecule ended in NaN
# after the result file was written.
atom_needs="; the atom line needs a symbol and x, y and z."
refuse clean "Unreadable input in line 26 of in.inp: an empty value$atom_needs" HF STO-3G energy 0 0 none "" W 0 1 \
  "$w" "$WATER_H1" "H 0.0 -0.7572 ,,"
refuse clean "Unreadable input in line 26 of in.inp: \"/\" ends the line before its last value$atom_needs" \
  HF STO-3G energy 0 0 none "" W 0 1 "$w" "$WATER_H1" "H 0.0 -0.7572 /"
left_over="is left over after the last value$atom_needs"
refuse clean "Unreadable input in line 25 of in.inp: \"H -0.629 -0.629 0.629\" $left_over" \
  HF STO-3G energy 0 0 none "" M 0 1 "C 0 0 0" "H 0.629 0.629 0.629 H -0.629 -0.629 0.629" \
  "H -0.629 0.629 -0.629 H 0.629 -0.629 -0.629"
refuse clean "Unreadable input in line 25 of in.inp: \"7572000 -0,4692000\" $left_over" \
  HF STO-3G energy 0 0 none "" W 0 1 "$w" "H 0,0000000 0,7572000 -0,4692000" "$WATER_H2"
refuse clean 'Unreadable input in line 26 of in.inp: the coordinate 1E+200 lies beyond the limit of 100000 angstrom.' \
  HF STO-3G energy 0 0 none "" W 0 1 "$w" "$WATER_H1" "H 0.0 -0.7572 1e200"
refuse clean 'Unreadable input in line 20 of in.inp: an empty value; the charge line needs one integer.' \
  HF STO-3G energy 0 0 none "" W , 1 "$w" "$WATER_H1" "$WATER_H2"
# A job line without its step count: the read went on to the next line.
rm -f ./*
mkinput in.inp HF STO-3G energy 0 0 none "" W 0 1 "$w" "$WATER_H1" "$WATER_H2"
sed -i '6s/.*/energy/' in.inp
job_needs="the job line (line 6) needs a job name and the number of optimisation steps."
ends_with 1 "Unreadable input in line 7 of in.inp: \"Property\" is not an integer; $job_needs" in.inp
[ "$(ls)" = in.inp ] || { echo "FAIL: job line without steps: files left behind"; fail=1; }
# A "!" comment, tabs, a trailing comma or slash and repeat counts stay
# accepted: the same water.
rm -f ./*
mkinput in.inp HF STO-3G energy 0 0 none "" W "0 ! neutral" 1 "$w ! oxygen" "$(printf 'H\t0.0\t0.7572\t-0.4692 /')" \
  "H 0.0, -0.7572, -0.4692,"
run in.inp
near "water with comments, tabs and a slash" "$(emol structure_W_HF_STO-3G.txt)" -74.963023139 1e-6
rm -f ./*
mkinput in.inp HF STO-3G energy 0 0 none "" W 0 1 "O 2*0.0 0.1173" "$WATER_H1" "$WATER_H2"
run in.inp
near "water with a repeat count" "$(emol structure_W_HF_STO-3G.txt)" -74.963023139 1e-6
rm -f ./*
mkinput in.inp HF STO-3G energy 0 0 none "" W 0 1 "$w" "$WATER_H1" "$WATER_H2"
printf '\n  \n\n' >>in.inp
run in.inp
near "water with blank lines after its atoms" "$(emol structure_W_HF_STO-3G.txt)" -74.963023139 1e-6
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
# A ghost on top of an atom: its basis duplicates the atom's (the energy was NaN).
GHOST="4 4"
for method in HF B3LYP; do
  refuse clean 'Two atoms are closer than 0.01 angstrom: atoms 2 4' $method STO-3G energy 0 0 none "" W 0 1 \
    "$WATER_O" "$WATER_H1" "$WATER_H2" "$WATER_H1"
done
GHOST="0 0"
# A ghost atom closer than 0.6 angstrom to an atom: the functional's grid gave
# the ghost's cell part of the nucleus' core density (B3LYP water with a ghost
# H 0.1 angstrom from O was 0.14 Eh above the ghost-free energy, a vibration
# beside a ghost O gave 35362 cm^-1).  Counterpoise runs make each atom a ghost.
# too_close <method> <job> <property mask> <ghost range> <message end> <atom lines after water's...>
too_close() {
  method=$1 job=$2 mask=$3 GHOST=$4 end=$5
  shift 5
  refuse clean "too close for the integration grid of $method: $end" $method 6-31GxC $job $mask 0 none "" W 0 1 \
    "$WATER_O" "$WATER_H1" "$WATER_H2" "$@"
}
too_close B3LYP energy 0 "4 4" "atoms 1 and 4 are 0.1000 angstrom apart." "H 0 0 0.2173"
too_close SVWN energy 0 "4 4" "atoms 1 and 4 are 0.5990 angstrom apart." "H 0 0 0.7163"
too_close B3LYP vibration 0 "4 4" "atoms 1 and 4 are 0.0110 angstrom apart." "O 0 0 0.1283"
too_close BLYP energy 0 "3 3" "atoms 3 and 4 are 0.3000 angstrom apart." "H 0 -0.7572 -0.7692"
too_close B3LYP energy 2 "0 0" "atoms 1 and 4 are 0.5000 angstrom apart." "H 0 0 0.6173" "H 0 0 1.6173"
# The rule holds at every geometry the grid is built for, not only the
# input's, and the run stops there keeping what it has written.  SVWN/3-21G
# water pulls a ghost H from 0.65 to 0.46 angstrom off its O (this ended with
# status 0); a displaced point of the Hessian moves O 0.001 angstrom into a
# ghost 0.6005 angstrom away.
# drifts_in <basis> <job> <steps> <message end> <ghost line>
drifts_in() {
  STEPS=$3 GHOST="4 4"
  refuse written \
    "A ghost atom and an atom are closer than 0.6 angstrom, too close for the integration grid of SVWN: atoms 1 and 4 are $4" \
    SVWN "$1" "$2" 0 0 none "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2" "$5"
}
drifts_in 3-21G optimize 20 0.5 "H 0 0 0.7673"
grep -q 'after exploration 1-th' structure_W_SVWN_3-21G.txt ||
  { echo "FAIL: the drifting ghost's first step is lost"; fail=1; }
drifts_in STO-3G vibration 0 "0.5995 angstrom apart." "H 0 0 0.7178"
STEPS=0 GHOST="0 0"
# Restart files of another basis or method, refused before any file.
keep=$(mktemp -d)
trap 'rm -rf "$dir" "$keep"' EXIT
mkinput a.inp HF STO-3G energy 0 0 none "" A 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
"$prog" a.inp >/dev/null 2>&1
mv structure_A_HF_STO-3G.bin "$keep/a.bin"
for case in "HF 6-31G 3 3" "B3LYP STO-3G 3 4"; do
  set -- $case
  refuse clean "does not match the basis set or the method: $keep/a.bin records $3 expected $4" $1 $2 energy 0 0 \
    "$keep/a.bin" "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
done
# Start files that cannot be read (empty, cut short, 1 to 4 bytes over, a
# folder) or that hold a value no run writes (NaN, infinity, 1e300 as
# little-endian doubles written over one value): refused before any file,
# naming the file.  1 to 3 bytes over were loaded.
size=$(wc -c <"$keep/a.bin")
: >"$keep/empty.bin"
head -c $((size - 20)) "$keep/a.bin" >"$keep/cut.bin"
for n in 1 2 3 4; do
  { cat "$keep/a.bin"; head -c $n /dev/zero; } >"$keep/over$n.bin"
done
mkdir "$keep/folder.bin"
for name in empty cut over1 over2 over3 over4 folder; do
  refuse clean "Cannot read the start file $keep/$name.bin" HF STO-3G energy 0 0 "$keep/$name.bin" "" W 0 1 \
    "$WATER_O" "$WATER_H1" "$WATER_H2"
done
# No regular file: /dev/zero was scanned without end while memory grew.
refuse clean "Cannot read the start file /dev/zero" HF STO-3G energy 0 0 /dev/zero "" W 0 1 \
  "$WATER_O" "$WATER_H1" "$WATER_H2"
# A start file that is also one of the run's outputs under another name (a
# hard link) was destroyed by the run before it was read; the run's own
# restart file, written only after the read, stays a start.
for ending in .log .txt _RhoTot.cube _Orb001.cube; do
  rm -f ./*
  cp "$keep/a.bin" s.bin
  ln s.bin "structure_W_HF_STO-3G$ending"
  mkinput in.inp HF STO-3G energy 0 0 s.bin "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  ends_with 1 "The start file s.bin would be overwritten by this run, which writes structure_W_HF_STO-3G$ending:" in.inp
  cmp -s s.bin "$keep/a.bin" || { echo "FAIL: the start file linked as $ending changed"; fail=1; }
  [ "$(ls | sort | tr '\n' ' ')" = "in.inp s.bin structure_W_HF_STO-3G$ending " ] ||
    { echo "FAIL: start file linked as $ending: files written: $(ls)"; fail=1; }
done
rm -f ./*
cp "$keep/a.bin" s.bin
ln s.bin structure_W_HF_STO-3G.bin
mkinput in.inp HF STO-3G energy 0 0 s.bin "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
run in.inp
grep -qF 'loaded from [ s.bin ]' structure_W_HF_STO-3G.txt ||
  { echo "FAIL: the run's own restart file as start file not loaded"; fail=1; }
record=$((size / 3))
for value in "nan 28 \000\000\000\000\000\000\370\177 1_element_4_is_nan" \
  "inf $((record + 4)) \000\000\000\000\000\000\360\377 2_element_1_is_-inf" \
  "huge $((2 * record + 12)) \234\165\000\210\074\344\067\176 3_element_2_is_1e+300"; do
  set -- $value
  cp "$keep/a.bin" "$keep/$1.bin"
  printf "$3" | dd of="$keep/$1.bin" bs=1 seek=$2 conv=notrunc 2>/dev/null
  refuse clean "The start file is corrupt: $keep/$1.bin record $(printf '%s' "$4" | tr _ ' ')" HF STO-3G energy 0 0 \
    "$keep/$1.bin" "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
done

# Parameter values (p.txt of edited_params): each refused before any file
# exists.
# refuse_param <line> <value> <message> [cube mask [method [job [atom lines...]]]]
refuse_param() {
  rm -f ./*
  edited_params "$1" "$2"
  want=$3 cubes=${4:-0} method=${5:-HF} job=${6:-energy}
  shift 3 && shift $(($# < 3 ? $# : 3))
  [ $# -gt 0 ] || set -- "$WATER_O" "$WATER_H1" "$WATER_H2"
  mkinput in.inp $method STO-3G $job 0 $cubes none "" W 0 1 "$@"
  ends_with 1 "$want" in.inp p.txt
  left=$(ls | grep -v -e '^in.inp$' -e '^p.txt$')
  [ -z "$left" ] || { echo "FAIL: $want: files left behind: $left"; fail=1; }
}
refuse_param 6 "64, 32, -1, 40" "The iteration limits must not be negative:"
refuse_param 8 "0.5 0.6 0 0.8" 'The damping ratios must lie in [0.01, 1]:'
refuse_param 8 "0.5 0.6 -0.3 0.8" 'The damping ratios must lie in [0.01, 1]:'
refuse_param 8 "0.5 1.5 0.7 0.8" 'The damping ratios must lie in [0.01, 1]:'
refuse_param 10 "1.0D-6 0 1.0E-8 1.0e-9" 'The convergence thresholds must be positive:'
refuse_param 12 "0" 'ovlpcut must be at least 20: 0'
refuse_param 16 "1.0" 'dependcut must lie between 0 and 1: 1'
refuse_param 16 "0" 'dependcut must lie between 0 and 1: 0'
refuse_param 4 "1" 'npcube must be at least 2 for cube files: 1' 2
refuse_param 4 "2000000" 'Memory allocation failed' 2
# Values that gave wrong results with status 0 (or a crash): the method's
# own SCF without cycles, screening that drops what matters, damping so
# small that the convergence test passes at once, steps that never move; and
# a dependcut that leaves fewer functions than occupied orbitals.
while IFS='|' read -r line value method job want; do
  refuse_param "$line" "$value" "$want" 0 "$method" "$job"
done <<'EOF2'
6|48 24 0 32|HF|energy|The iteration limit HF_Mole must be at least 1 for HF (0 only in a dryrun): 0
6|0 24 48 32|HF|energy|The iteration limit HF_Atom must be at least 1 for HF (0 only in a dryrun): 0
6|48 24 0 0|MP2|energy|The iteration limit HF_Mole must be at least 1 for MP2 (0 only in a dryrun): 0
6|48 24 0 0|TDA|vibration|The iteration limit HF_Mole must be at least 1 for TDA (0 only in a dryrun): 0
6|48 24 48 0|B3LYP|energy|The iteration limit KS_Mole must be at least 1 for B3LYP (0 only in a dryrun): 0
6|48 0 48 32|BLYP|optimize|The iteration limit KS_Atom must be at least 1 for BLYP (0 only in a dryrun): 0
8|0.5 0.5 1e-6 0.4|HF|energy|The damping ratios must lie in [0.01, 1]: 0.5 0.5 1E-06 0.4
8|0.5 0.5 0.5 0.0099|B3LYP|energy|The damping ratios must lie in [0.01, 1]: 0.5 0.5 0.5 0.0099
12|2|HF|energy|ovlpcut must be at least 20: 2
12|19.9|HF|energy|ovlpcut must be at least 20: 19.9
14|1|HF|energy|drctcut must lie in (0, 1e-9]: 1
14|1.1e-9|HF|energy|drctcut must lie in (0, 1e-9]: 1.1E-09
14|0|HF|energy|drctcut must lie in (0, 1e-9]: 0
14|-1e-12|HF|energy|drctcut must lie in (0, 1e-9]: -1E-12
16|0.999|HF|energy|Basis set is not large enough. 4 5
18|0 0.2|HF|optimize|The line-search steps must be positive: 0 0.2
18|0.1 -0.2|B3LYP|optimize|The line-search steps must be positive: 0.1 -0.2
2|0|HF|energy|The RAM limit must be positive: 0
2|-1|HF|energy|The RAM limit must be positive: -1
2|1e-9|MP2|energy|Insufficient RAM size for the MP2 calculation
EOF2
# He2 0.02 angstrom apart: the two 1s functions are one at dependcut 1e-3,
# too few for the two electrons of each spin; refused before any file.
refuse_param 16 "1e-3" 'Basis set is not large enough. 1 2' 0 HF energy "He 0 0 0" "He 0 0 0.02"

# Values at the edges of the accepted ranges, a functional whose Hartree-Fock
# start is skipped, and a limit of 2^31 - 1 (which crashed): all end normally
# with the energy of the default settings.  accept <line> <value> <method> <job> <reference Eh>
accept() {
  rm -f ./*
  edited_params "$1" "$2"
  mkinput in.inp "$3" STO-3G "$4" 0 0 none "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  run in.inp p.txt
  [ "$4" = dryrun ] || near "$3 with line $1 = $2" "$(emol structure_W_$3_STO-3G.txt)" "$5" 1e-6
}
# RHF/STO-3G: psi4 -74.963023139; B3LYP from a run with the built-in defaults.
rm -f ./*
mkinput in.inp B3LYP STO-3G energy 0 0 none "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
run in.inp
hf=-74.963023139 b3=$(emol structure_W_B3LYP_STO-3G.txt)
# KS_Atom limits only a free atom's first run: the result file says so, and
# a limit of 1 or 2000 gives the same atom energies.
edif() { grep -F 'Edif' "$1"; }
b3_edif=$(edif structure_W_B3LYP_STO-3G.txt)
rule="#   (KS_Atom limits the first Kohn-Sham run of each free or counterpoise atom, to at most 500 cycles;"
grep -qxF -- "$rule" structure_W_B3LYP_STO-3G.txt || { echo "FAIL: no KS_Atom rule in the result file"; fail=1; }
for limit in 1 2000; do
  rm -f structure_*
  edited_params 6 "48 $limit 48 32"
  run in.inp p.txt
  same "Edif with KS_Atom $limit" "$b3_edif" "$(edif structure_W_B3LYP_STO-3G.txt)"
done
while IFS='|' read -r line value method job reference; do
  accept "$line" "$value" "$method" "$job" "$reference"
done <<EOF2
6|48 24 0 0|HF|dryrun|
6|48 24 0 32|B3LYP|energy|$b3
6|48 24 16 2147483647|B3LYP|energy|$b3
6|48 24 2147483647 0|HF|energy|$hf
8|0.5 0.5 0.01 1|HF|energy|$hf
8|0.5 0.5 0.5 0.01|B3LYP|energy|$b3
12|20|HF|energy|$hf
12|1e20|HF|energy|$hf
14|1e-9|HF|energy|$hf
16|1e-3|HF|energy|$hf
16|1e-10|HF|energy|$hf
2|1e-9|HF|energy|$hf
2|1e-9|B3LYP|energy|$b3
EOF2

# MP2 has no gradient: the jobs that need one run as "energy" and say so on
# standard output and in the result file.
for job in gradient optimize vibration; do
  rm -f ./*
  mkinput in.inp MP2 STO-3G $job 0 0 none "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  run in.inp
  printf '%s' "$out" | grep -qxF "MP2 has no gradient: the job runs as energy." || { echo "FAIL: MP2 $job: no notice"; fail=1; }
  grep -qxF "#  MP2 has no gradient: the job runs as energy." structure_W_MP2_STO-3G.txt ||
    { echo "FAIL: MP2 $job: no notice in the result file"; fail=1; }
done
# Without cubes npcube is not read: the run ends normally.
rm -f ./*
edited_params 4 1
mkinput in.inp HF STO-3G energy 0 0 none "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
"$prog" in.inp p.txt >/dev/null 2>&1 || { echo "FAIL: npcube 1 without cubes refused"; fail=1; }
ends_with 1 "missing.inp is not found." missing.inp
# The example water with its comment line before the atoms left empty: the
# first atom line became that comment and H2 ran under the name Water.
rm -f ./*
sed '23s/.*//' "$here/../../examples/water.inp" >in.inp
ends_with 1 'Unreadable input in line 24 of in.inp: the comment line before the atoms reads as an atom line ("O   0.0000000   0.0000000   0.1173000")' in.inp
[ -z "$(ls | grep -v '^in.inp$')" ] || { echo "FAIL: an empty comment line left files behind"; fail=1; }
exit $fail
