#!/bin/sh
# Runs of the built program with the polarizability and counterpoise bits of
# the property mask, and with ghost atoms:
#   response_runs.sh <Vodivaze> <case>
# Reference values from psi4 1.3.2 (shared/reference values of the project),
# 1 hartree = 27.21138504118464 eV.
set -u
prog=$1
case_name=$2
. "$(dirname "$0")/run_helpers.sh"
enter_scratch

# Row k (1..3) of the polarizability tensor, its three values.
polar() { awk -v k="$2" '/^# Polarizability tensor/ { on = 1; next } on && ++i == k { print $2, $3, $4; exit }' "$1"; }
# Element (k,l) of the tensor.
polar_at() { polar "$1" "$2" | awk -v l="$3" '{ print $l }'; }
# Eatoms_cp in hartree: Emol minus the corrected Edif (the second Edif line).
eatoms_cp() { awk '/^#  Emol =/ { e = $(NF-1) } /^#  Edif =/ { d[++n] = $7 } END { printf "%.9f", e - d[2] }' "$1"; }
bsse() { awk '/^#  BSSE =/ { print $7 }' "$1"; }
water() { mkinput "$1" "$2" 6-31GxC energy "$3" 0 none "" "$4" 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"; }
has_block() { grep -qF "$2" "$1"; }
# The water dimer of shared/reference/water_dimer.xyz.
D1="O -1.55100700 -0.11452000 0.0"
D2="H -1.93425900 0.76250300 0.0"
D3="H -0.59967700 0.04071200 0.0"
D4="O 1.35062500 0.11146900 0.0"
D5="H 1.68039800 -0.37374100 -0.75856100"
D6="H 1.68039800 -0.37374100 0.75856100"
dimer() { mkinput "$1" "$2" 6-31GxC energy 0 0 none "" "$3" 0 1 "$D1" "$D2" "$D3" "$D4" "$D5" "$D6"; }

case $case_name in
polar_water)
  # psi4 CPHF, atomic units x 0.1481847115 A^3: 0.410382, 1.018230, 0.734493.
  water w.inp HF 1 W
  run w.inp
  printf '%s' "$out" | grep -qF "Polarizability calculation start." || { echo "FAIL: no progress line"; fail=1; }
  r=structure_W_HF_6-31GxC.txt
  near "alpha xx" "$(polar_at $r 1 1)" 0.410382 3e-5
  near "alpha yy" "$(polar_at $r 2 2)" 1.018230 3e-5
  near "alpha zz" "$(polar_at $r 3 3)" 0.734493 3e-5
  same "off-diagonal" "0.000000 0.000000" "$(polar_at $r 1 2) $(polar_at $r 2 3)"
  has_block $r "# Basis Set Superposition Error" && { echo "FAIL: counterpoise without its bit"; fail=1; }
  # Integral-direct: the finite-field route.
  params direct.txt 1.0e-4
  water d.inp HF 1 D
  run d.inp direct.txt
  has_block structure_D_HF_6-31GxC.txt "# Direct SCF" || { echo "FAIL: the run was not integral-direct"; fail=1; }
  for k in 1 2 3; do near "direct alpha $k$k" "$(polar_at structure_D_HF_6-31GxC.txt $k $k)" "$(polar_at $r $k $k)" 5e-5; done
  # TDA and RPA print the Hartree-Fock tensor; MP2 maps mask 1 to 0.
  for m in TDA RPA; do
    water t.inp $m 1 T
    run t.inp
    same "$m tensor" "$(polar $r 1; polar $r 2; polar $r 3)" \
      "$(x=structure_T_${m}_6-31GxC.txt; polar $x 1; polar $x 2; polar $x 3)"
  done
  water m.inp MP2 1 M
  run m.inp
  has_block structure_M_MP2_6-31GxC.txt "# Polarizability tensor" && { echo "FAIL: MP2 printed a tensor"; fail=1; }
  ;;
cp_water)
  # psi4 UHF of each atom in the molecular basis: O -74.7851100986, H -0.4983383706.
  water w.inp HF 2 W
  run w.inp
  printf '%s' "$out" | grep -qF "Counterpoise calculation start." || { echo "FAIL: no progress line"; fail=1; }
  r=structure_W_HF_6-31GxC.txt
  cp=$(eatoms_cp $r)
  near "Eatoms_cp" "$cp" -75.7817868398 2e-6
  near "BSSE" "$(bsse $r)" -0.0013874 2e-6
  has_block $r "# Polarizability tensor" && { echo "FAIL: tensor without its bit"; fail=1; }
  params direct.txt 1.0e-4
  water d.inp HF 2 D
  run d.inp direct.txt
  near "direct Eatoms_cp" "$(eatoms_cp structure_D_HF_6-31GxC.txt)" "$cp" 1e-8
  # The same atoms as ghost-range runs: O with both H ghosts, one H with O and H ghosts.
  GHOST="2 3" mkinput o.inp HF 6-31GxC energy 0 0 none "" O 0 3 "$WATER_O" "$WATER_H1" "$WATER_H2"
  GHOST="2 3" mkinput h.inp HF 6-31GxC energy 0 0 none "" H 0 2 "$WATER_H1" "$WATER_O" "$WATER_H2"
  run o.inp
  run h.inp
  near "ghost-range sum" "$(awk -v o="$(emol structure_O_HF_6-31GxC.txt)" -v h="$(emol structure_H_HF_6-31GxC.txt)" \
    'BEGIN { printf "%.9f", o + 2 * h }')" "$cp" 1e-8
  # MP2 with mask 3 runs as 2: UMP2 O in the molecular basis, H Hartree-Fock.
  water m.inp MP2 3 M
  run m.inp
  near "MP2 Eatoms_cp" "$(eatoms_cp structure_M_MP2_6-31GxC.txt)" -75.8823813 3e-6
  has_block structure_M_MP2_6-31GxC.txt "# Polarizability tensor" && { echo "FAIL: MP2 printed a tensor"; fail=1; }
  # Mask 4 (Raman) selects nothing on an energy job; a mask above 7 is
  # refused (refusals.sh).
  water n.inp HF 4 N
  run n.inp
  x=structure_N_HF_6-31GxC.txt
  if has_block $x "# Polarizability tensor" || has_block $x "# Basis Set Superposition Error"; then
    echo "FAIL: mask 4 printed a property block"
    fail=1
  fi
  ;;
polar_b3lyp)
  # psi4 B3LYP5 finite field at the same +-0.05 V/A: 0.421037, 1.066820, 0.781442.
  water w.inp B3LYP 3 W
  run w.inp
  r=structure_W_B3LYP_6-31GxC.txt
  near "B3LYP alpha xx" "$(polar_at $r 1 1)" 0.421037 5e-4
  near "B3LYP alpha yy" "$(polar_at $r 2 2)" 1.066820 5e-4
  near "B3LYP alpha zz" "$(polar_at $r 3 3)" 0.781442 5e-4
  b=$(bsse $r)
  awk -v b="$b" 'BEGIN { exit !(b < 0) }' || { echo "FAIL: B3LYP BSSE $b not negative"; fail=1; }
  params direct.txt 1.0e-4
  water d.inp B3LYP 1 D
  run d.inp direct.txt
  for k in 1 2 3; do near "B3LYP direct $k$k" "$(polar_at structure_D_B3LYP_6-31GxC.txt $k $k)" "$(polar_at $r $k $k)" 1e-5; done
  # NH3 turned and moved keeps its tensor's trace to the printed digits: the
  # fields lie along the grid's frame, which turns with the molecule.  Along
  # the input axes the finite differences' error, the field step squared
  # times the third derivative along the field, followed the turn (traces
  # 3.367645 and 3.367653).
  for turn in as_given turned; do
    if [ $turn = as_given ]; then
      atoms="N 0 0 0|H 0.9375295737 0 -0.3810279498|H -0.4687647868 0.8119244276 -0.3810279498|H -0.4687647868 -0.8119244276 -0.3810279498"
    else
      atoms="N 0.31 -0.22 0.47|H 0.4709200821 0.7775365023 0.4137003219|H 1.1928173780 -0.6429520530 0.7266886012|H -0.3208763634 -0.3693977955 1.2470581142"
    fi
    mkinput_lines $turn.inp B3LYP 6-31G energy 1 0 none "" $turn 0 1 "$(printf '%s' "$atoms" | tr '|' '\n')"
    run $turn.inp direct.txt
  done
  trace() { awk '/^# Polarizability tensor/ { on = 1; next } on && ++i <= 3 { t += $(i + 1) } END { printf "%.6f", t }' "$1"; }
  near "NH3 turned trace" "$(trace structure_turned_B3LYP_6-31G.txt)" "$(trace structure_as_given_B3LYP_6-31G.txt)" 1.5e-6
  ;;
ghost_dimer)
  # Each monomer in the dimer basis and the dimer itself: the counterpoise-
  # corrected interaction energy -0.007542441224 hartree.
  dimer ab.inp HF AB
  GHOST="4 6" dimer a.inp HF A
  GHOST="1 3" dimer b.inp HF B
  for f in ab a b; do run $f.inp; done
  ea=$(emol structure_A_HF_6-31GxC.txt) eb=$(emol structure_B_HF_6-31GxC.txt)
  near "A in the dimer basis" "$ea" -76.010720146 2e-6
  near "B in the dimer basis" "$eb" -76.011566379 2e-6
  near "dimer" "$(emol structure_AB_HF_6-31GxC.txt)" -152.029828967 2e-6
  near "CP interaction" "$(awk -v d="$(emol structure_AB_HF_6-31GxC.txt)" -v a="$ea" -v b="$eb" \
    'BEGIN { printf "%.9f", d - a - b }')" -0.007542441 1e-6
  same "ghost atoms listed" 3 "$(grep -c '\[A\]     0 ' structure_A_HF_6-31GxC.txt)"
  # A ghost off the water's axis leaves the symmetry number of the real atoms.
  GHOST="4 4" mkinput g.inp HF STO-3G energy 0 0 none "" G 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2" "O 0 1.5 2.0"
  run g.inp
  grep -qF "Symmetry Number = 2" structure_G_HF_STO-3G.txt || { echo "FAIL: the ghost changed the symmetry number"; fail=1; }
  # A functional on the ghost monomer's grid points: ten electrons.
  GHOST="4 6" dimer k.inp B3LYP K
  run k.inp
  near "grid electrons" "$(awk '/^# Number of electron from density integration/ { getline; print $NF }' \
    structure_K_B3LYP_6-31GxC.txt)" 10 1e-4
  ;;
*) unknown_case ;;
esac
exit $fail
