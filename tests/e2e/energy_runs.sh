#!/bin/sh
# Runs of the built program on small inputs in a temporary directory:
#   energy_runs.sh <Vodivaze> <case>
# Energies are compared with a stated tolerance, block layouts exactly.
set -u
prog=$1
case_name=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/input_template.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
fail=0

. "$here/run_helpers.sh"

closed_atom_blocks='# In-Core SCF:
# Total electron energy
# Total molecule energy
# Total molecule energy from free atoms (containing BSSE)
# Electric dipole moment
# Electric quadrupole moment Qij  [D.A]
# Partial charge [e] (population analysis)
# Hartree-Fock/Kohn-Sham levels [eV]
# Hartree-Fock/Kohn-Sham orbitals'

case $case_name in
single_atom)
  # He in STO-3G: E = -2.807784 hartree (Szabo and Ostlund, Modern Quantum
  # Chemistry, with the standard exponent 1.69 scaled STO-3G).
  mkinput he.inp HF STO-3G energy 0 0 none "" He 0 1 "He 0 0 0"
  run he.inp
  printf '%s' "$out" | grep -qF "SCF iteration for atoms" && { echo "FAIL: free atoms for one atom"; fail=1; }
  near "He HF/STO-3G Emol" "$(emol structure_He_HF_STO-3G.txt)" -2.807784 2e-6
  same "He blocks" "$closed_atom_blocks" "$(titles structure_He_HF_STO-3G.txt)"
  expect_files he structure_He_HF_STO-3G.log structure_He_HF_STO-3G.bin
  # Li doublet, unrestricted: E = -7.315526 hartree (STO-3G UHF, CCCBDB);
  # an open shell adds the spin blocks after the charges.
  mkinput li.inp HF STO-3G energy 0 0 none "_open" Li 0 2 "Li 0 0 0"
  run li.inp
  near "Li UHF/STO-3G Emol" "$(emol structure_Li_HF_STO-3G_open.txt)" -7.315526 2e-6
  printf '%s' "$out" | grep -qF "Spin analysis ok." || { echo "FAIL: no spin analysis line"; fail=1; }
  same "Li blocks" "$(printf '%s\n' "$closed_atom_blocks" | sed '/^# Hartree-Fock\/Kohn-Sham levels/i\
# Spin contamination\
# Spin-density at nuclei for ESR')" "$(titles structure_Li_HF_STO-3G_open.txt)"
  ;;
restart)
  # A second run started from the first run's restart file converges in
  # fewer cycles to the same energy.
  mkinput li.inp HF STO-3G energy 0 0 none "" Li 0 2 "Li 0 0 0"
  run li.inp
  first=$(emol structure_Li_HF_STO-3G.txt)
  n1=$(cycles structure_Li_HF_STO-3G.log)
  mv structure_Li_HF_STO-3G.bin start.bin
  mkinput li.inp HF STO-3G energy 0 0 start.bin "" Li 0 2 "Li 0 0 0"
  run li.inp
  grep -q "loaded" structure_Li_HF_STO-3G.txt || { echo "FAIL: restart file not reported as loaded"; fail=1; }
  near "restarted Emol" "$(emol structure_Li_HF_STO-3G.txt)" "$first" 1e-8
  n2=$(cycles structure_Li_HF_STO-3G.log)
  [ "$n2" -lt "$n1" ] || { echo "FAIL: restart took $n2 cycles, the first run $n1"; fail=1; }
  # A functional's file has the fourth record (vdx) and restarts as well.
  mkinput h.inp SVWN 6-31G energy 0 0 none "" H 0 2 "H 0 0 0"
  run h.inp
  first=$(emol structure_H_SVWN_6-31G.txt)
  n1=$(cycles structure_H_SVWN_6-31G.log)
  size=$(wc -c <structure_H_SVWN_6-31G.bin)
  [ "$size" -eq $((4 * (16 * 2 * 2 + 8))) ] || { echo "FAIL: functional restart file of $size bytes"; fail=1; }
  mv structure_H_SVWN_6-31G.bin start.bin
  mkinput h.inp SVWN 6-31G energy 0 0 start.bin "" H 0 2 "H 0 0 0"
  run h.inp
  near "restarted SVWN Emol" "$(emol structure_H_SVWN_6-31G.txt)" "$first" 1e-8
  n2=$(cycles structure_H_SVWN_6-31G.log)
  [ "$n2" -lt "$n1" ] || { echo "FAIL: functional restart took $n2 cycles, the first run $n1"; fail=1; }
  ;;
dryrun)
  # No SCF cycle, no cube file even with a cube mask, the restart file and
  # the result blocks of the start matrices.
  mkinput he.inp B3LYP STO-3G dryrun 0 7 none "" He 0 1 "He 0 0 0"
  run he.inp
  [ "$(cycles structure_He_B3LYP_STO-3G.log)" -eq 0 ] || { echo "FAIL: dryrun ran SCF cycles"; fail=1; }
  [ -z "$(ls | grep cube)" ] || { echo "FAIL: dryrun wrote cube files"; fail=1; }
  expect_files dryrun structure_He_B3LYP_STO-3G.bin structure_He_B3LYP_STO-3G.txt
  # The grid electron numbers are printed as zero.
  grep -A1 "Number of electron from density" structure_He_B3LYP_STO-3G.txt |
    grep -qF "N =   0.00000 +   0.00000 =   0.00000" ||
    { echo "FAIL: grid electron count"; fail=1; }
  # A molecule's dryrun still runs the free atoms; the masks are cleared
  # (a property mask is no refusal here) and the header keeps the input's
  # iteration limits.
  mkinput w.inp HF STO-3G dryrun 1 7 none "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  run w.inp
  printf '%s' "$out" | grep -qF "SCF iteration for atoms start." || { echo "FAIL: no free atoms in a dryrun"; fail=1; }
  [ "$(cycles structure_W_HF_STO-3G.log)" -eq 0 ] || { echo "FAIL: water dryrun ran SCF cycles"; fail=1; }
  grep -qF "HF_Mole =  48" structure_W_HF_STO-3G.txt || { echo "FAIL: header iteration limits"; fail=1; }
  [ -z "$(ls | grep cube)" ] || { echo "FAIL: water dryrun wrote cube files"; fail=1; }
  ;;
cubes)
  # cubemask 7 on an open-shell atom: nalpha + 2 orbital cubes, four density
  # cubes, potential and ionization; names from filebase with a blank in the
  # suffix.
  mkinput li.inp HF STO-3G energy 0 7 none " x" Li 0 2 "Li 0 0 0"
  run li.inp
  b="structure_Li_HF_STO-3G x"
  expect_files cubes "$b.txt" "$b.log" "$b.bin" "${b}_Orb001.cube" "${b}_Orb002.cube" "${b}_Orb003.cube" \
    "${b}_Orb004.cube" "${b}_RhoTot.cube" "${b}_RhoSpn.cube" "${b}_RhoAlp.cube" "${b}_RhoBet.cube" \
    "${b}_PotEst.cube" "${b}_PotLIo.cube"
  same "orbital cube head" " MO = 3
 Wave function [1/Bohr^3/2]" "$(head -n 2 "${b}_Orb003.cube")"
  same "potential cube head" " MO = 0
 Electrostatic Potential [V]" "$(head -n 2 "${b}_PotEst.cube")"
  # The total density summed over the voxels counts the electrons roughly
  # (the default grid is coarse for the 1s shell).
  total=$(awk 'NR == 3 { m = -$1 } NR == 4 { h = $2 } NR > 6 + m { for (i = 1; i <= NF; i++) s += $i }
               END { printf "%.6f", s * h * h * h }' "${b}_RhoTot.cube")
  near "electrons in the density cube" "$total" 3.0 0.5
  ;;
water_hf)
  # Water in STO-3G at the geometry of the Crawford group's SCF programming
  # project (#3): E = -74.942079928 hartree.  The free hydrogen atom in
  # STO-3G has E = -0.466582 hartree.
  mkinput w.inp HF STO-3G energy 0 0 none "" W 0 1 "O 0.0 0.0 -0.07579" "H 0.0 0.86681 0.60144" \
    "H 0.0 -0.86681 0.60144"
  run w.inp
  r=structure_W_HF_STO-3G.txt
  near "water HF/STO-3G Emol" "$(emol $r)" -74.942079928 1e-6
  near "free H atom" "$(awk '/-th, H  :.*eV/ { print $(NF-1) }' $r)" -0.466582 1e-6
  same "water blocks" '# In-Core SCF:
# Non-linear Molecule, Symmetry Number = 2
# Molecular weight
# Rotational constants [1/cm]
# Total electron energy
# Total molecule energy
# Total molecule energy from free atoms (containing BSSE)
# Electric dipole moment
# Electric quadrupole moment Qij  [D.A]
# Partial charge [e] (population analysis)
# Hartree-Fock/Kohn-Sham levels [eV]
# Hartree-Fock/Kohn-Sham orbitals' "$(titles $r)"
  # The binding energy is Emol minus the free-atom sum O + 2 H.
  edif=$(awk '/^#  Edif =/ { print $7 }' $r)
  near "water binding energy" "$edif" "$(awk '/-th, O  :.*eV/ { o = $(NF-1) } /-th, H  :.*eV/ { h = $(NF-1) }
    /^#  Emol =/ { e = $(NF-1) } END { printf "%.9f", e - o - 2 * h }' $r)" 3e-8
  ;;
water_b3lyp)
  # Regression value of this program (B3LYP with VWN5 correlation, six d
  # functions); the grid integrates the density to the 10 electrons.
  mkinput w.inp B3LYP 6-31GxC energy 0 0 none "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  run w.inp
  r=structure_W_B3LYP_6-31GxC.txt
  near "water B3LYP/6-31GxC Emol" "$(emol $r)" -76.37158894 1e-6
  near "grid electrons" "$(awk '/^#  N =/ { print $NF }' $r)" 10.0 1e-4
  grep -q "^# Kohn-Sham Erf, Ex, Ec energies" $r || { echo "FAIL: no Kohn-Sham energy block"; fail=1; }
  ;;
o2_uhf)
  # Triplet O2, unrestricted: regression value of this program; <S^2> near
  # the exact 2, equal spin densities on the two nuclei by symmetry.
  mkinput o2.inp HF 6-31Gx energy 0 0 none "" O2 0 3 "O 0 0 0.6037" "O 0 0 -0.6037"
  run o2.inp
  r=structure_O2_HF_6-31Gx.txt
  near "O2 UHF/6-31Gx Emol" "$(emol $r)" -149.61233248 1e-6
  near "<S^2>" "$(awk '/<S\^2> =/ { print $4 }' $r)" 2.03 0.01
  spins=$(awk '/-th, O  :/ && /A\^-3/ { print $4 }' $r)
  near "spin density symmetry" "$(echo "$spins" | head -n 1)" "$(echo "$spins" | tail -n 1)" 1e-7
  grep -q "^# Linear Molecule, Symmetry Number = 2" $r || { echo "FAIL: O2 is linear with sigma 2"; fail=1; }
  ;;
example)
  # The example of the README runs as it stands.
  cp "$here/../../examples/water.inp" .
  run water.inp
  expect_files example structure_Water_HF_6-31Gtest.txt structure_Water_HF_6-31Gtest.log \
    structure_Water_HF_6-31Gtest.bin
  # Started again from its own restart file it converges at once.
  first=$(emol structure_Water_HF_6-31Gtest.txt)
  n1=$(cycles structure_Water_HF_6-31Gtest.log)
  mv structure_Water_HF_6-31Gtest.bin start.bin
  sed 's/^none$/start.bin/' water.inp >again.inp
  run again.inp
  near "restarted water Emol" "$(emol structure_Water_HF_6-31Gtest.txt)" "$first" 1e-8
  n2=$(cycles structure_Water_HF_6-31Gtest.log)
  [ "$n2" -lt "$n1" ] || { echo "FAIL: water restart took $n2 cycles, the first run $n1"; fail=1; }
  ;;
*)
  echo "unknown case $case_name"
  exit 1
  ;;
esac
exit $fail
