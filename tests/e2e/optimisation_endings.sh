#!/bin/sh
# How geometry optimisations of the built program end:
#   optimisation_endings.sh <Vodivaze> <case>
# A converged optimisation ends normally with status 0.  One that ends (at its
# step limit, or stalled by the search's own rule) with a force component
# above 4.5e-4 hartree/bohr (0.023140 eV/A) says so on standard output and in
# the result file, keeps its last geometry, energy and restart file, computes
# no Hessian and ends with status 1.
# H2 RHF/STO-3G bond length 1.346 bohr = 0.7123 A (Szabo and Ostlund).
set -u
prog=$1
case_name=$2
. "$(dirname "$0")/run_helpers.sh"
enter_scratch

# case           job        steps       molecule ending      R(HH) [A]  line-search steps
# A stalled search ends before its step count: its line searches no longer
# lower the energy (here with steps far too long for water), yet the forces
# are large.
CASES='
water_converged  optimize   30          water    normal      -          -
h2_step_limit    optimize   3           h2_far   unconverged -          -
h2_vibration     vibration  3           h2_far   unconverged -          -
water_stalled    optimize   10          water    stalled     -          0.1
h2_huge_count    optimize   2147483647  h2       normal      0.7123     -
h2_large_count   optimize   99999999    h2       normal      0.7123     -
he_huge_count    optimize   2147483647  he       normal      -          -
'
set -- $(printf '%s\n' "$CASES" | awk -v c="$case_name" '$1 == c { print $2, $3, $4, $5, $6, $7 }')
[ $# -eq 6 ] || unknown_case
job=$1 steps=$2 molecule=$3 ending=$4 bond=$5 optstep=$6
TOLERANCE=0.023140

case $molecule in
water) set -- "$WATER_O" "$WATER_H1" "$WATER_H2" ;;
h2) set -- "H 0 0 0" "H 0 0 0.9" ;;
h2_far) set -- "H 0 0 0" "H 0 0 5.0" ;;
he) set -- "He 0 0 0" ;;
esac
natoms=$#
STEPS=$steps mkinput in.inp HF STO-3G "$job" 0 0 none "" M 0 1 "$@"
if [ "$optstep" = - ]; then
  out=$("$prog" in.inp 2>&1)
else  # the test parameter file with the given steps; the far trial points of
  # a stalling search need more molecule cycles than its 30
  edited_params 18 "$optstep $optstep"
  sed -i '6s/.*/64, 32, 300, 40/' p.txt
  out=$("$prog" in.inp p.txt 2>&1)
fi
status=$?
r=structure_M_HF_STO-3G.txt

# The coordinates of the final report, x y z per atom.
final_geometry() {
  awk '/^# Symbol and Cartesian coordinates/ { on = 1; next } on && NF == 4 { print $2, $3, $4; next } on { exit }' "$r"
}
# The coordinates of the last position block, x y z per atom.
last_positions() {
  awk '/^# Position of atoms/ { n = 0; on = 1; next } on && /-th atom/ { gsub(/[()]/, " "); p[++n] = $4 " " $5 " " $6; next }
       { on = 0 } END { for (i = 1; i <= n; i++) print p[i] }' "$r"
}

expect_files "$case_name" "$r" structure_M_HF_STO-3G.bin
grep -q '^#  Emol = ' "$r" || { echo "FAIL: no final energy block"; fail=1; }
[ -n "$(final_geometry)" ] || { echo "FAIL: no final coordinates"; fail=1; }
force=$(largest_force "$r")
case $ending in
normal)
  if [ "$status" -ne 0 ] || ! printf '%s' "$out" | grep -qF -- "----Completed. Normal termination.----"; then
    echo "FAIL: status $status, output: $out"
    exit 1
  fi
  grep -q 'did not converge' "$r" && { echo "FAIL: a converged run says it did not converge"; fail=1; }
  near "largest final force" "$force" 0 $TOLERANCE
  if [ "$bond" != - ]; then
    set -- $(final_geometry)
    near "R(HH)" "$(awk -v a="$3" -v b="$6" 'BEGIN { print b - a }')" "$bond" 1e-3
  fi
  ;;
unconverged | stalled)
  [ "$status" -eq 1 ] || { echo "FAIL: status $status"; fail=1; }
  printf '%s' "$out" | grep -qF -- "Normal termination" && { echo "FAIL: normal termination printed"; fail=1; }
  printf '%s' "$out" | grep -qF -- "----Ended without convergence.----" || { echo "FAIL: no end line"; fail=1; }
  message=$(grep '^# Optimisation did not converge' "$r")
  [ -n "$message" ] || { echo "FAIL: no message in the result file"; exit 1; }
  same "message on standard output and in the result file" "$message" \
    "$(printf '%s\n' "$out" | grep '^# Optimisation did not converge')"
  set -- $message
  taken=$7
  if [ "$ending" = stalled ]; then
    [ "$taken" -lt "$steps" ] || { echo "FAIL: a stalled search took all $taken steps"; fail=1; }
  else
    same "steps of the message" "$steps" "$taken"
  fi
  near "largest force of the message" "${11}" "$force" 1e-5  # the block prints 5 decimals from 1 eV/A up
  same "tolerance of the message" "$TOLERANCE" "${14}"
  awk -v f="$force" -v t=$TOLERANCE 'BEGIN { exit !(f > t) }' || { echo "FAIL: force $force within the tolerance"; fail=1; }
  same "position blocks" "$((taken + 1))" "$(grep -c '^# Position of atoms' "$r")"
  # The final report describes the last point of the optimisation.
  near "final Emol" "$(awk '/^#  Emol = / { print $4 }' "$r")" "$(awk '/^# Emol = / { e = $4 } END { print e }' "$r")" 1e-6
  set -- $(final_geometry) $(last_positions)
  half=$(($# / 2))
  [ "$half" -eq $((3 * natoms)) ] || { echo "FAIL: geometries $*"; fail=1; }
  k=1
  while [ $k -le "$half" ]; do
    eval "a=\${$k} b=\${$((k + half))}"
    near "final coordinate $k" "$a" "$b" 1e-6
    k=$((k + 1))
  done
  grep -q '^# Hesse Matrix' "$r" && { echo "FAIL: a Hessian block"; fail=1; }
  printf '%s' "$out" | grep -qF "Vibration analysis start." && { echo "FAIL: the vibration analysis ran"; fail=1; }
  [ -f structure_M_HF_STO-3G_Spectra.txt ] && { echo "FAIL: a spectrum file"; fail=1; }
  ;;
esac
exit $fail
