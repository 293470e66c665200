#!/bin/sh
# Runs of the built program on small inputs in a temporary directory:
#   energy_runs.sh <Vodivaze> <case>
# Energies are compared with a stated tolerance, block layouts exactly.
set -u
prog=$1
case_name=$2
. "$(dirname "$0")/run_helpers.sh"
enter_scratch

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
metal_atoms)
  # Lone atoms and ions of K..Zn reach their lowest UHF state at the given
  # multiplicity, whichever of their 4s/3d configurations and d components
  # that is; the free atoms of the first rows keep theirs.  Reference: psi4
  # 1.3.2, UHF, five d functions (puream), guesses sad, gwh and core with
  # stability_analysis follow, the lowest kept (Co 6-31G: psi4 and NWChem).
  # K and Ca: psi4 with scf_type pk and the published 6-31G*, whose d shells
  # stay empty in these states as ours do (the K doublet in 6-31Gx stopped
  # in 3d1, 0.11 hartree higher).  Sc 3-21G, Ca 3-21G (spin polarised) and
  # Cu+ STO-3G (its two d holes turned off the real d functions) lie below
  # every configuration's state: only following the orbital Hessian's
  # negative curvature reaches them.  The Cr septet in 3-21G is 3d4 4s1 4p1,
  # 0.022 hartree below 3d5 4s1 (psi4 from swapped orbitals).
  while read -r element charge mult basis reference; do
    mkinput a.inp HF $basis energy 0 0 none "" $element $charge $mult "$element 0 0 0"
    run a.inp
    near "$element charge $charge mult $mult $basis Emol" "$(emol structure_${element}_HF_$basis.txt)" $reference 1e-6
  done <<'ROWS'
Sc 0 2 3-21G -755.99100263
Ti 0 3 3-21G -844.2353176734
Cr 0 7 3-21G -1038.12729313
Mn 0 6 3-21G -1144.2104101097
Fe 0 5 3-21G -1256.2204734736
Ni 0 3 3-21G -1499.3900869909
Zn 0 1 3-21G -1768.9484701320
Cu 1 1 3-21G -1630.5136270838
Cu 1 1 STO-3G -1620.22048683
V 0 4 6-31G -942.7855636609
Mn 0 6 6-31G -1149.7195044042
Co 0 4 6-31G -1381.1956852
Fe 0 5 STO-3G -1249.04140860
Si 0 3 STO-3G -285.4662168327
Na 0 2 3-21G -160.8540646858
C 0 3 6-31G -37.6778370349
O 0 3 6-31G -74.7803098903
Cl 0 2 6-31G -459.4429394162
K 0 2 6-31Gx -599.1190265958
Ca 0 1 6-31Gx -676.7079229227
Ca 0 1 3-21G -673.40628406
Ca 1 2 6-31Gx -676.5194788652
ROWS
  ;;
metal_edif)
  # MnH's energy relative to its free atoms takes the lowest Mn sextet,
  # -1149.7195044042 Eh in 6-31G (psi4 1.3.2 and NWChem), and H,
  # -0.4982329107 Eh: Edif = Emol - both.  The Mn atom in the molecule's
  # basis lies a little below its own, so the BSSE is small and negative.
  mkinput mnh.inp HF 6-31G energy 2 0 none "" MnH 0 7 "Mn 0 0 0" "H 0 0 1.73"
  run mnh.inp
  r=structure_MnH_HF_6-31G.txt
  emol=$(emol $r)
  near "MnH Edif" "$(awk '/^#  Edif =/ { print $4; exit }' $r)" \
    "$(awk -v e="$emol" 'BEGIN { printf "%.9f", (e + 1149.7195044042 + 0.4982329107) * 27.21138504118464 }')" 3e-5
  awk '/^#  BSSE =/ { exit !($4 < 0 && $4 > -0.2) }' $r || { echo "FAIL: MnH $(grep '^#  BSSE =' $r)"; fail=1; }
  grep -qF '#  !!! Transition metal exists at   1-th, Z=25 Mn.' $r || { echo "FAIL: no transition-metal line"; fail=1; }
  # The atom of K..Zn with ghosts (its counterpoise run, or an input of one
  # atom and ghosts) starts from the free atom's state and so ends at least as
  # low: BSSE <= 0 and the lone Cu's Edif <= 0 (they were +4.51, +4.62, +2.97
  # eV and +6.56 eV when these atoms started from an averaged density).  The
  # state is turned with the molecule: a turned molecule ("turned" rows, H on
  # the body diagonal at the previous row's distance) gives the same BSSE.
  # The metal's counterpoise SCF converges within its 48 cycles (the Cu rows
  # at 2 and 3 angstrom stopped there while the d hole turned slowly).
  prev=
  while read -r mol charge mult basis metal hx hy hz turned; do
    mkinput m.inp HF $basis energy 2 0 none "" $mol $charge $mult "$metal 0 0 0" "H $hx $hy $hz"
    run m.inp
    bsse=$(awk '/^#  BSSE =/ { print $4 }' structure_${mol}_HF_$basis.txt)
    awk -v b="$bsse" 'BEGIN { exit !(b != "" && b <= 0) }' || { echo "FAIL: $mol $basis BSSE $bsse"; fail=1; }
    ! grep -q '^# Not converged' structure_${mol}_HF_$basis.txt ||
      { echo "FAIL: $mol $basis $hz: $(grep '^#  Warning' structure_${mol}_HF_$basis.txt)"; fail=1; }
    [ "$turned" = turned ] && near "$mol $basis turned BSSE" "$bsse" "$prev" 1e-6
    prev=$bsse
  done <<'ROWS'
CuH 0 1 3-21G Cu 0 0 1.46
CuH 1 2 3-21G Cu 0 0 1.5
CuH 1 2 3-21G Cu 0.86602540378 0.86602540378 0.86602540378 turned
ScH 0 1 3-21G Sc 0 0 1.5
CuH 0 1 6-31G Cu 0 0 2.0
CuH 0 1 3-21G Cu 0 0 3.0
ROWS
  # A lone Cu with a ghost H converges within 48 cycles (at 1.5 and 2
  # angstrom it stopped there, exit 1) to the lowest state found from several
  # turned starts (Emol bound, hartree, with 1e-7 for the rounding of the last
  # digits, which can follow the threads' sums; 13 mEh lower at 1.5 angstrom than
  # with the d hole's axis along the bond).
  while read -r r emol_max; do
    GHOST="2 2" mkinput cu.inp HF 3-21G energy 0 0 none "" Cu 0 2 "Cu 0 0 0" "H 0 0 $r"
    run cu.inp
    awk -v m="$emol_max" '/^#  Edif =/ { ok = $4 <= 0 } /^#  Emol =/ { low = $(NF-1) <= m + 1e-7 } END { exit !(ok && low) }' \
      structure_Cu_HF_3-21G.txt ||
      { echo "FAIL: Cu with a ghost H at $r $(grep -E '^#  (Emol|Edif) =' structure_Cu_HF_3-21G.txt)"; fail=1; }
  done <<'ROWS'
10 -1630.7322408
2.0 -1630.7449594
1.5 -1630.7586660
ROWS
  ;;
counterpoise_p_shells)
  # A counterpoise atom with an open p shell starts from its free state laid
  # on the axes of the other centres' symmetry about it and keeps the lowest
  # of three turns.  From an averaged start the first aufbau picked among
  # orbitals the ghosts leave (nearly) degenerate as the input's axes fell:
  # CH4's C landed on three states (BSSE -0.0558163, -0.0815975 or
  # -0.0905221 eV) by the turn and the atom order, and C2H4's C stopped at
  # its 48 cycles in some turns.  CH4 HF/6-31G: psi4 1.3.2 (UHF, stability
  # following) puts C in the molecule's basis at -37.680216058 Eh, H at
  # -0.498469809, free C at -37.677837035: BSSE -0.0905221 eV.
  while read -r mol basis bsse_ref a1 a2 a3 a4 a5 a6; do
    for order in as_given reversed; do
      atoms=$(printf '%s\n' "$a1" "$a2" "$a3" "$a4" "$a5" "$a6" | sed '/^-$/d' | tr '_' ' ')
      [ "$order" = reversed ] && atoms=$(printf '%s\n' "$atoms" | tac)
      mkinput_lines cp.inp HF $basis energy 2 0 none "" $mol 0 1 "$atoms"
      run cp.inp
      r=structure_${mol}_HF_$basis.txt
      ! grep -q '^# Not converged' $r || { echo "FAIL: $mol $order $(grep '^#  Warning' $r)"; fail=1; }
      near "$mol $basis $order BSSE" "$(awk '/^#  BSSE =/ { print $4 }' $r)" "$bsse_ref" 2e-7
    done
  done <<'ROWS'
CH4 6-31G -0.0905221 C_0_0_0 H_0.6293117934_0.6293117934_0.6293117934 H_-0.6293117934_-0.6293117934_0.6293117934 H_-0.6293117934_0.6293117934_-0.6293117934 H_0.6293117934_-0.6293117934_-0.6293117934 -
CH4 6-31G -0.0905221 C_0.31_-0.22_0.47 H_0.6849657516_0.0143605631_-0.5262809903 H_-0.5195577001_-0.9225239018_0.3900363239 H_1.1082780759_-0.6663888191_1.0629495221 H_-0.0336861274_0.6945521578_0.9532951443 -
C2H4 6-31Gx -0.1316381 C_0_0_0.6695 C_0_0_-0.6695 H_0_0.9289_1.2321 H_0_-0.9289_1.2321 H_0_0.9289_-1.2321 H_0_-0.9289_-1.2321
C2H4 6-31Gx -0.1316381 C_0.0681887764_-0.4690302570_-0.1024871293 C_0.5518112236_0.0290302570_1.0424871293 H_0.7308751982_-0.8347803876_-0.8812345328 H_-1.0008994209_-0.5218146224_-0.2858943457 H_1.6208994209_0.0818146224_1.2258943457 H_-0.1108751982_0.3947803876_1.8212345328
ROWS
  ;;
ks_metal_atoms)
  # Kohn-Sham free and counterpoise atoms whose aufbau cycles swap 3d, 4s and
  # 4p electrons (Cr: two families of densities 43 eV apart; Zn: 140 eV) keep
  # their Hartree-Fock configuration and converge: nothing is listed as
  # stopped, and Edif and the BSSE are those of converged atoms (CrH was
  # Edif -47.19 eV, BSSE -43.74 eV; ZnH's BSSE +158 eV).  Edif and BSSE
  # bounds, eV.  The zinc row is the closed-shell cation: the neutral ZnH
  # molecule's own SCF in STO-3G wanders at a steady energy for 30 to 200
  # cycles, depending on the order of the threads' sums.
  while read -r mol charge mult basis metal r edif_low bsse_low; do
    mkinput m.inp B3LYP $basis energy 2 0 none "" $mol $charge $mult "$metal 0 0 0" "H 0 0 $r"
    run m.inp
    f=structure_${mol}_B3LYP_$basis.txt
    grep -q '^# Not converged' $f && { echo "FAIL: $mol $basis: $(grep '^#  Warning' $f)"; fail=1; }
    awk -v lo="$edif_low" -v blo="$bsse_low" '/^#  Edif =/ && !e { e = 1; ok = $4 > lo && $4 < 0 }
      /^#  BSSE =/ { ok = ok && $4 > blo && $4 <= 0 } END { exit !ok }' $f ||
      { echo "FAIL: $mol $basis $(grep -E '^#  (Edif|BSSE) =' $f | head -2)"; fail=1; }
  done <<'ROWS'
CrH 0 6 3-21G Cr 1.7 -10 -3
ZnHp 1 1 STO-3G Zn 1.5 -30 -6
ROWS
  ;;
unconverged_atoms)
  # Free-atom and counterpoise SCFs stopped at their limit (here one cycle,
  # which never passes the convergence test) are listed after the energies
  # they spoil, each once.
  mkinput w.inp HF STO-3G energy 2 0 none "" Water 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  params p.txt 5.0 1e-4 "1 0 48 0"
  run w.inp p.txt
  r=structure_Water_HF_STO-3G.txt
  same "listings" "$(printf '%s\n' \
    '# Total molecule energy from free atoms (containing BSSE)' \
    '# Not converged: 2 SCFs stopped at the iteration limit; unreliable: the free-atom energies, every Edif and the BSSE' \
    '# Basis Set Superposition Error in the Counterpoise method' \
    '# Total molecule energy from free atoms after the BSSE correction' \
    '# Not converged: 3 SCFs stopped at the iteration limit; unreliable: the BSSE and every Edif after the BSSE correction')" \
    "$(grep -E '^# (Total molecule energy from|Not converged|Basis Set)' $r)"
  grep -q '^#  Warning: hf_scf_part of the free atom O not converged in 1 cycles' $r ||
    { echo "FAIL: free O not named"; fail=1; }
  grep -q '^#  Warning: hf_scf_part of atom 3 in counterpoise not converged in 1 cycles' $r ||
    { echo "FAIL: counterpoise H not named"; fail=1; }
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
  # the result blocks of the start matrices (no energies).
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
  # The start guess has no two-electron energy: no total, binding or
  # Kohn-Sham energy is reported; the other blocks stay.
  for r in structure_He_B3LYP_STO-3G.txt structure_W_HF_STO-3G.txt; do
    grep -E "Eele =|Emol =|Edif =|E_rf =|E_x  =|E_c  =|Total molecule energy|Total electron energy" $r &&
      { echo "FAIL: $r reports an energy"; fail=1; }
    grep -qF "# Electric dipole moment" $r || { echo "FAIL: $r lost its dipole block"; fail=1; }
  done
  # MP2, TDA and RPA skip their step with one line (standard output and result
  # file) and end normally: the start guess gave an O atom a non-finite MP2
  # energy and the excited states an empty window.
  # case: method name charge mult atoms...
  skipped() {
    m=$1 name=$2 charge=$3 mult=$4
    shift 4
    mkinput $name.inp $m STO-3G dryrun 0 0 none "" $name $charge $mult "$@"
    run $name.inp
    line="Dryrun: the $m step is skipped, it needs SCF orbitals."
    same "$m dryrun line" "$line" "$(printf '%s\n' "$out" | grep -F Dryrun)"
    grep -qxF "# $line" structure_${name}_${m}_STO-3G.txt || { echo "FAIL: $m dryrun: no line in the result file"; fail=1; }
    grep -qF "Emp2" structure_${name}_${m}_STO-3G.txt && { echo "FAIL: $m dryrun printed Emp2"; fail=1; }
    [ ! -f structure_${name}_${m}_STO-3G_UV-Visi.txt ] || { echo "FAIL: $m dryrun wrote excited states"; fail=1; }
  }
  skipped MP2 O 0 3 "O 0 0 0"
  skipped TDA T 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  skipped RPA R 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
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
far_apart)
  # Two He atoms 1200 angstrom apart, whose cube box starts at -1137.6 bohr,
  # with iteration limits of four digits: the energy is twice the atom's
  # (neutral spherical atoms do not interact), the header prints the limits
  # in full and every number of a cube header is a word of its own.
  params p.txt 5.0 1e-4 "1000 24 2147483647 32"
  mkinput he2.inp HF STO-3G energy 0 4 none "" He2 0 1 "He -600 0 0" "He 600 0 0"
  run he2.inp p.txt
  near "far He2 Emol" "$(emol structure_He2_HF_STO-3G.txt)" -5.615568 4e-6
  grep -qxF "#  SCF iteration at most:   HF_Atom = 1000,       HF_Mole = 2147483647" structure_He2_HF_STO-3G.txt ||
    { echo "FAIL: header iteration limits"; fail=1; }
  for c in structure_He2_HF_STO-3G_PotEst.cube structure_He2_HF_STO-3G_PotLIo.cube; do
    same "$c header words" "4 4 4 4 5 5 2" "$(awk 'NR >= 3 && NR <= 9 { printf "%s%d", (NR > 3 ? " " : ""), NF }' "$c")"
    same "$c origin" "-1137.6" "$(awk 'NR == 3 { printf "%.1f", $2 }' "$c")"
  done
  ;;
rare_gas_pairs)
  # Atoms that are not bonded, B3LYP/6-31G, against psi4 1.3.2 (b3lyp5,
  # 200 radial x 974 spherical points, no pruning, scf_type pk, five d,
  # e/d_convergence 1e-10; RKS, UKS for the quartet): the electrons on the
  # grid within 1e-5 (their printed digits) and Emol within 5 uEh.  Each
  # atom's cell reaches halfway to the other, where the neighbour's valence
  # lies far out on the atom's grid: on 26- to 86-point spheres there He2 at
  # 3 A held 4.00059 electrons and lay 0.67 mEh low, He-Ne at 3.2 A 2.9 mEh.
  # Columns: atoms, distance (angstrom), axis (z or the body diagonal d),
  # multiplicity, electrons, psi4's energy.
  while read -r a b r axis mult nel e_psi4; do
    case $axis in z) u="0 0 1" ;; d) u="0.5773502691896258 0.5773502691896258 0.5773502691896258" ;; esac
    far=$(printf '%s\n' "$u" | awk -v x="$b" -v r="$r" '{ printf "%s %.10f %.10f %.10f", x, r * $1, r * $2, r * $3 }')
    mkinput pair.inp B3LYP 6-31G energy 0 0 none "" P 0 "$mult" "$a 0 0 0" "$far"
    run pair.inp
    r_file=structure_P_B3LYP_6-31G.txt
    near "$a-$b $r A ($axis) electrons" "$(awk '/Number of electron from density/ { getline; print $NF }' $r_file)" "$nel" 1e-5
    near "$a-$b $r A ($axis) Emol" "$(emol $r_file)" "$e_psi4" 5e-6
  done <<EOF
He He 2.5 z 1 4 -5.7997314243
He He 3.0 d 1 4 -5.7998084183
He He 5.0 z 1 4 -5.7998406917
He He 8.0 d 1 4 -5.7998407036
He He 12.0 z 1 4 -5.7998407261
He Ne 3.2 z 1 12 -131.7558537728
He Ne 8.0 d 1 12 -131.7558606809
Ne Ne 3.1 z 1 20 -257.7119258982
Ar He 3.5 d 1 20 -530.3436007813
Ar He 8.0 z 1 20 -530.3436346898
N He 5.0 z 4 9 -57.4578003727
N He 8.0 d 4 9 -57.4578008077
EOF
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
  near "water B3LYP/6-31GxC Emol" "$(emol $r)" -76.37159526 1e-6
  near "grid electrons" "$(awk '/^#  N =/ { print $NF }' $r)" 10.0 1e-4
  grep -q "^# Kohn-Sham Erf, Ex, Ec energies" $r || { echo "FAIL: no Kohn-Sham energy block"; fail=1; }
  ;;
ks_basis_storage)
  # A functional's basis values on the grid are stored only where they fit in
  # the RAM limit beside the stored integrals, on every path that stores
  # them: the molecule, counterpoise, free atoms and polarizability (which
  # once kept them on the whole grid whatever the limit); the displaced
  # points of a vibration job with Raman evaluate theirs.  Evaluated pass by
  # pass they give the same numbers: at 1e-4 GB the integrals in STO-3G fit,
  # the basis values do not.
  mkinput w.inp B3LYP STO-3G energy 3 0 none "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  mkinput f.inp B3LYP STO-3G vibration 4 0 none "" FH 0 1 "F 0 0 0" "H 0 0 0.92"
  results="structure_W_B3LYP_STO-3G.txt structure_FH_B3LYP_STO-3G.txt"
  for ram in 5 1e-4; do
    params p.txt $ram
    run w.inp p.txt
    run f.inp p.txt
    # Left out: the limit, and what rounding turns freely (the residues of
    # the rotations and translations, the orbitals of degenerate levels).
    # shellcheck disable=SC2086
    awk '/^# [A-Z]/ { skip = /^# Eigenvalues NOT|^# Hartree-Fock\/Kohn-Sham orbitals/ }
         !skip && !/Limit of RAM/' $results >results_$ram.txt
  done
  for r in $results; do
    grep -qF "# In-Core SCF:" $r || { echo "FAIL: the integrals of $r are not stored at 1e-4 GB"; fail=1; }
    grep -qF "Limit of RAM =  0.0001 [GB]" $r || { echo "FAIL: the RAM limit not as given: $(grep 'Limit of RAM' $r)"; fail=1; }
  done
  grep -qF "# Polarizability tensor" results_1e-4.txt || { echo "FAIL: no polarizability"; fail=1; }
  grep -qF "# Raman scattering" results_1e-4.txt || { echo "FAIL: no Raman activities"; fail=1; }
  same "result lines" "$(wc -l <results_5.txt)" "$(wc -l <results_1e-4.txt)"
  # Every other number of the result files (energies, polarizabilities,
  # Hessian, wave numbers, intensities, thermal sums) to 1e-7 relative.
  paste -d '|' results_5.txt results_1e-4.txt | awk -F '|' '{ n = split($1, a, " "); split($2, b, " ")
      for (i = 1; i <= n; i++) { d = a[i] - b[i]; m = a[i] < 0 ? -a[i] : a[i]
        if (a[i] != b[i] && (d > 1e-7 * (1 + m) || d < -1e-7 * (1 + m))) bad = bad "\n" $0 } }
    END { if (bad != "") print "FAIL: stored and evaluated basis values differ:" bad; exit bad != "" }' || fail=1
  ;;
ghost_grid_line)
  # Ghost atoms on the axis of water 0.6 angstrom from O, the nearest that a
  # functional's grid accepts, against psi4 1.3.2 (B3LYP5, 6-31G* with six d,
  # 150 radial x 974 angular points), within the 1e-4 Eh of the grid; the
  # ghost-free molecule is 6e-6 Eh off.  Hartree-Fock needs no grid: a ghost H
  # 0.2 angstrom from O is accepted and agrees to 1e-6 Eh.
  while read -r method ghost z reference tolerance; do
    GHOST="4 4" mkinput g.inp $method 6-31GxC energy 0 0 none "_$ghost$z" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2" \
      "$ghost 0 0 $z"
    run g.inp
    near "$method water with a ghost $ghost at z = $z" "$(emol structure_W_${method}_6-31GxC_$ghost$z.txt)" \
      "$reference" "$tolerance"
  done <<'CASES'
B3LYP H 0.7173 -76.3734148 1e-4
B3LYP O 0.7173 -76.3763971 1e-4
HF H 0.3173 -76.0118043 1e-6
CASES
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
ks_pi_radicals)
  # The SH radical (2Pi), whose hole turns freely within the degenerate Pi
  # pair: the density test alone kept it cycling to the limit (32 cycles,
  # exit 1) at one thread.  It converges at every team size, along z and on
  # the body diagonal, to psi4 1.3.2's state (UKS b3lyp5, 6-31G, scf_type pk,
  # 200 x 974 points, C2v or c1 alike): -398.6570285871 Eh; the grids
  # differ, hence 1e-5 Eh.
  for axis in z d; do
    case $axis in z) h="H 0 0 1.36" ;; d) h="H 0.7851963661 0.7851963661 0.7851963661" ;; esac
    for t in 1 4 8; do
      mkinput p.inp B3LYP 6-31G energy 0 0 none "" "SH$axis" 0 2 "S 0 0 0" "$h"
      OMP_NUM_THREADS=$t run p.inp
      near "SH along $axis at $t threads" "$(emol "structure_SH${axis}_B3LYP_6-31G.txt")" -398.6570285871 1e-5
      # One hole at every team size: the same pi component occupied (the
      # hole sat in the other one at 8 threads, the quadrupole's xx and yy
      # swapped).
      q=$(grep -A3 '^# Electric quadrupole' "structure_SH${axis}_B3LYP_6-31G.txt")
      [ "$t" -eq 1 ] && q1=$q
      same "SH along $axis at $t threads: quadrupole" "$q1" "$q"
    done
  done
  ;;
pi_tie)
  # SH UHF/6-31G with its bond in the xy plane at 45 degrees: the Pi level
  # weighs 1 on pz and 1/2 on px and py, and which component the start
  # occupied was left to rounding (the quadrupole's zz -15.891981 in most
  # runs at two threads, -12.938858 in the others).  Every run and thread
  # count, and the bond turned 1e-6 rad either way about z (which leaves Qzz
  # as it is), give one state.
  for turn in 0 1e-6 -1e-6; do
    atoms=$(awk -v t="$turn" 'BEGIN { r = 0.68; a = atan2(1, 1) + t
      printf "S %.12f %.12f 0\nH %.12f %.12f 0", -r * cos(a), -r * sin(a), r * cos(a), r * sin(a) }')
    for t in 1 2 2 2 4; do
      mkinput_lines p.inp HF 6-31G energy 0 0 none "" SH 0 2 "$atoms"
      OMP_NUM_THREADS=$t run p.inp
      r=structure_SH_HF_6-31G.txt
      q=$(awk '/^# Electric quadrupole/ { getline; getline; getline; print $NF }' $r)
      e=$(emol $r)
      [ -z "${q1:-}" ] && q1=$q e1=$e
      near "SH turned by $turn at $t threads: Qzz" "$q" "$q1" 2e-6
      near "SH turned by $turn at $t threads: Emol" "$e" "$e1" 2e-8
    done
  done
  ;;
stubborn_scfs)
  # SCFs that plain DIIS, taking over after two damped cycles far from the
  # solution, did not converge (status 1): UHF HCN+ at the program's own
  # minimum wandered about a point that is no solution (48 cycles, also 500),
  # GaH's Ga 3d and 4p pairs swapped occupations cycle by cycle (32 cycles).
  # Both now converge in every turn and at 1 and 3 threads.  HCN+ against the
  # damped iteration alone (336 cycles, its own path to the same state,
  # <S^2> 0.891); GaH against psi4 1.3.2 (b3lyp5, 200 x 974, scf_type pk,
  # its default guess and settings otherwise).
  while read -r turn axes; do
    for t in 1 3; do
      [ "$turn" != t ] && [ "$t" = 3 ] && continue
      turned "$axes" >atoms.txt <<GEOMETRY
H 0 0 -1.610447
C 0 0 -0.531784
N 0 0 0.685879
GEOMETRY
      mkinput_lines hcn.inp HF 6-31G energy 0 0 none "" HCNp 1 2 "$(cat atoms.txt)"
      OMP_NUM_THREADS=$t run hcn.inp
      near "UHF HCN+ ($turn, $t threads) Emol" "$(emol structure_HCNp_HF_6-31G.txt)" -92.37971949 1e-8
    done
    turned "$axes" >atoms.txt <<GEOMETRY
Ga 0 0 0
H 0 0 1.66
GEOMETRY
    mkinput_lines gah.inp B3LYP STO-3G energy 0 0 none "" GaH 0 1 "$(cat atoms.txt)"
    run gah.inp
    near "GaH B3LYP/STO-3G ($turn) Emol" "$(emol structure_GaH_B3LYP_STO-3G.txt)" -1902.55303417 1e-6
  done <<EOF
$TURNS
EOF
  ;;
ks_lone_atoms)
  # One-atom Kohn-Sham molecules of transition metals whose aufbau cycles
  # wander at a steady energy (density change 1e-4 to 1e-3): they stopped
  # after 32 cycles (exit 1) while the same free atom converged.  They now
  # run as the free atom does and keep its Hartree-Fock state's occupations,
  # from that state averaged over the half turns about the axes: the Co
  # quartet, whose searched state holds its d hole off the axes, crept for
  # more than 500 cycles.  Against psi4 1.3.2 (UKS b3lyp5, 6-31G*, puream,
  # scf_type pk, 200 x 974 points): Cu doublet -1640.0546644655 Eh, Co
  # quartet -1382.43852952 Eh with <S^2> 3.7525; psi4 does not converge the
  # V quartet in 300 cycles, so V is held to one energy at every team size.
  for t in 1 2 4; do
    mkinput cu.inp B3LYP 6-31Gx energy 0 0 none "" Cu 0 2 "Cu 0 0 0"
    OMP_NUM_THREADS=$t run cu.inp
    near "Cu atom at $t threads" "$(emol structure_Cu_B3LYP_6-31Gx.txt)" -1640.0546644655 2e-6
    mkinput co.inp B3LYP 6-31Gx energy 0 0 none "" Co 0 4 "Co 0 0 0"
    OMP_NUM_THREADS=$t run co.inp
    near "Co quartet at $t threads" "$(emol structure_Co_B3LYP_6-31Gx.txt)" -1382.43852952 2e-6
    near "Co quartet <S^2> at $t threads" "$(awk '/<S\^2> =/ { print $4 }' structure_Co_B3LYP_6-31Gx.txt)" 3.7525 2e-4
    [ "$t" -eq 2 ] && continue
    mkinput v.inp B3LYP 6-31Gx energy 0 0 none "" V 0 4 "V 0 0 0"
    OMP_NUM_THREADS=$t run v.inp
    v=$(emol structure_V_B3LYP_6-31Gx.txt)
    [ "$t" -eq 1 ] && v1=$v
    near "V atom at $t threads" "$v" "$v1" 1e-8
  done
  # The molecule's own limit bounds the reporting run of a one-atom molecule
  # (it ran 500 cycles whatever the limit): 3 cycles stop the Co quartet there.
  params p.txt 5.0 1e-4 "32 24 16 3"
  ends_with 1 "ks_scf_mole stopped after 3 cycles" co.inp p.txt
  ;;
scf_table)
  # Small molecules that a core-Hamiltonian start leads to higher solutions,
  # against psi4 1.3.2 (exact integrals, same geometry and basis); no warning.
  # case: name method basis charge mult reference atoms...
  check() {
    name=$1 basis=$2 charge=$3 mult=$4 ref=$5
    shift 5
    mkinput "$name.inp" HF "$basis" energy 0 0 none "" "$name" "$charge" "$mult" "$@"
    run "$name.inp"
    printf '%s' "$out" | grep -q "Warning" && { echo "FAIL: $name warned: $out"; fail=1; }
    near "$name Emol" "$(emol "structure_${name}_HF_$basis.txt")" "$ref" 2e-6
  }
  check BH 6-31G 0 1 -25.1089744 "B 0 0 0" "H 0 0 1.2325"
  check CH2 6-31G 0 1 -38.8497262 "C 0 0 0" "H 0 0.86 0.6" "H 0 -0.86 0.6"
  check W2 6-31G 2 1 -74.5434832 "$WATER_O" "$WATER_H1" "$WATER_H2"
  check O2 STO-3G 0 3 -147.6339421 "O 0 0 0.6037" "O 0 0 -0.6037"
  # N2 gives one energy at every team size (eV column: 1e-7 eV).
  for t in 1 2 4 8; do
    OMP_NUM_THREADS=$t check N2 STO-3G 0 1 -107.4959750 "N 0 0 0" "N 0 0 1.098"
    ev=$(awk '/^#  Emol =/ { print $4 }' structure_N2_HF_STO-3G.txt)
    [ "$t" -eq 1 ] && ev1=$ev
    near "N2 Emol (eV) at $t threads" "$ev" "$ev1" 1.5e-7
  done
  ;;
decane)
  # n-decane (decane.xyz) against psi4 1.3.2: HF in 6-31G, B3LYP in 6-31G on
  # a finer grid (99 x 590) than this program's; the damped iteration alone
  # oscillated on both (bench/vodivaze_runs.sh adds 6-31G* and the
  # integral-direct B3LYP run).  The generated chain is decane.xyz to 1e-8
  # angstrom.
  atoms=$(alkane 10)
  mkinput_lines hf.inp HF 6-31G energy 0 0 none "" D 0 1 "$atoms"
  mkinput_lines ks.inp B3LYP 6-31G energy 0 0 none "" D 0 1 "$atoms"
  for f in hf ks; do
    run $f.inp
    printf '%s' "$out" | grep -q "Warning" && { echo "FAIL: decane $f warned"; fail=1; }
  done
  near "decane HF/6-31G" "$(emol structure_D_HF_6-31G.txt)" -391.3354465 2e-6
  near "decane B3LYP/6-31G" "$(emol structure_D_B3LYP_6-31G.txt)" -393.9351095 3e-4
  ;;
direct_coarse_cut)
  # An integral-direct run at the coarsest screening threshold: the
  # contributions screened out of its incremental builds moved the energy by
  # more than the convergence threshold from cycle to cycle, so it ran to its
  # cycle limit.  It now builds the potential anew once the density has
  # converged, and ends at the stored energy.
  atoms=$(alkane 10)
  mkinput_lines d.inp HF 6-31GxC energy 0 0 none "" D 0 1 "$atoms"
  run d.inp
  stored=$(emol structure_D_HF_6-31GxC.txt)
  params direct.txt 1.0e-9 1e-4 "48 24 48 32"
  sed -i 's/^1e-12$/1e-9/' direct.txt
  run d.inp direct.txt
  printf '%s' "$out" | grep -q "Warning" && { echo "FAIL: the direct run warned"; fail=1; }
  n=$(cycles structure_D_HF_6-31GxC.log)
  [ "$n" -lt 24 ] || { echo "FAIL: the direct run took $n cycles"; fail=1; }
  near "direct Emol at drctcut 1e-9" "$(emol structure_D_HF_6-31GxC.txt)" "$stored" 2e-8
  ;;
energy_rounding)
  # Two waters with an energy threshold of 1e-13 eV, below the rounding of
  # an energy of 4000 eV: after the density had converged the energy moved by
  # a few 1e-12 eV from cycle to cycle, so both the stored and the direct run
  # went on to their cycle limit.  The energy test now also passes a change
  # within the energy's own rounding bound: each run ends within two cycles
  # of the density test, at the energy of the default threshold.
  set -- "$WATER_O" "$WATER_H1" "$WATER_H2" "O 0.0 0.0 3.1173" "H 0.0 0.7572 2.5308" "H 0.0 -0.7572 2.5308"
  mkinput w.inp HF 6-31GxC energy 0 0 none "" W 0 1 "$@"
  run w.inp
  reference=$(emol structure_W_HF_6-31GxC.txt)
  for ram in 5 1.0e-9; do
    params p.txt $ram 1e-4 "48 24 40 32"
    sed -i 's/^1e-9 1e-9 1e-9 1e-9$/1e-13 1e-13 1e-13 1e-13/' p.txt
    run w.inp p.txt
    n=$(cycles structure_W_HF_6-31GxC.log)
    density=$(awk '/^ *[0-9]/ && $NF + 0 < 1e-8 { print $3; exit }' structure_W_HF_6-31GxC.log)
    [ -n "$density" ] && [ "$n" -le $((density + 2)) ] ||
      { echo "FAIL: RAM $ram: $n cycles, the density test passed at cycle ${density:-none}"; fail=1; }
    near "Emol at threshold 1e-13, RAM $ram" "$(emol structure_W_HF_6-31GxC.txt)" "$reference" 1e-8
  done
  ;;
alkane)
  # All-trans C20H42 converges in STO-3G; its energy per CH2 unit,
  # (E20 - E10) / 10, equals that of the shorter chains, (E10 - E6) / 4
  # (bench/vodivaze_runs.sh runs the same in 6-31G).
  for n in 6 10 20; do
    mkinput_lines c$n.inp HF STO-3G energy 0 0 none "" C$n 0 1 "$(alkane $n)"
    run c$n.inp
    printf '%s' "$out" | grep -q "Warning" && { echo "FAIL: C$n warned"; fail=1; }
  done
  e6=$(emol structure_C6_HF_STO-3G.txt)
  e10=$(emol structure_C10_HF_STO-3G.txt)
  e20=$(emol structure_C20_HF_STO-3G.txt)
  near "CH2 unit in STO-3G" "$(awk -v a="$e20" -v b="$e10" 'BEGIN { printf "%.9f", (a - b) / 10 }')" \
    "$(awk -v a="$e10" -v b="$e6" 'BEGIN { printf "%.9f", (a - b) / 4 }')" 1e-4
  ;;
restart_counts)
  # A forced failure (3 cycles) ends with its message, which names the limit
  # to raise, and status 1, after writing the restart file, from which a
  # rerun converges.
  params three.txt 5.0 1e-4 "32 24 3 32"
  mkinput w.inp HF 6-31G energy 0 0 none "f" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  ends_with 1 "SCF not converged: hf_scf_mole stopped after 3 cycles" w.inp three.txt
  ends_with 1 "restart file: restart from it or raise its limit HF_Mole." w.inp three.txt
  grep -q "Emol" structure_W_HF_6-31Gf.txt && { echo "FAIL: the failed SCF reported an energy"; fail=1; }
  mkinput w.inp HF 6-31G energy 0 0 structure_W_HF_6-31Gf.bin "r" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  run w.inp
  near "rerun after failure" "$(emol structure_W_HF_6-31Gr.txt)" -75.983974473 2e-6
  # Files of another charge or multiplicity are no continuation: the run
  # starts from the free atoms as without a file and says so; the cation's
  # file gives the neutral energy, the singlet's the triplet's.
  mkinput c.inp HF 6-31G energy 0 0 none "c" W 1 2 "$WATER_O" "$WATER_H1" "$WATER_H2"
  run c.inp
  mkinput n.inp HF 6-31G energy 0 0 structure_W_HF_6-31Gc.bin "n" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  run n.inp
  counts="does not fit the input's electrons: at this geometry its density has 5 alpha and 4 beta occupation numbers above one half, the input 5 and 5 electrons: starting from the free atoms."
  same "other counts line" "Start file structure_W_HF_6-31Gc.bin $counts" \
    "$(printf '%s\n' "$out" | grep -F "Start file")"
  grep -qF "#  Start file [ structure_W_HF_6-31Gc.bin ] does not fit the input's electrons at this geometry: started from the free atoms" \
    structure_W_HF_6-31Gn.txt || { echo "FAIL: no other-counts line in the result file"; fail=1; }
  grep -qF "Start Rho etc are loaded" structure_W_HF_6-31Gn.txt && { echo "FAIL: an unused start file reported as loaded"; fail=1; }
  # The same water with its atoms in another order: the file holds water's
  # electrons, but not at this geometry; the line says what was measured.
  mkinput o.inp HF 6-31G energy 0 0 structure_W_HF_6-31Gr.bin "o" W 0 1 "$WATER_H1" "$WATER_H2" "$WATER_O"
  run o.inp
  same "reordered atoms line" \
    "Start file structure_W_HF_6-31Gr.bin does not fit the input's electrons: at this geometry its density has 3 alpha and 3 beta occupation numbers above one half, the input 5 and 5 electrons: starting from the free atoms." \
    "$(printf '%s\n' "$out" | grep -F "Start file")"
  near "neutral from the cation's file" "$(emol structure_W_HF_6-31Gn.txt)" -75.983974473 2e-6
  # In STO-3G the anion's file continued led the cation to a higher solution
  # (-74.5719 hartree); psi4 1.3.2 gives the fresh run's -74.6558987.
  # The start file "none" is no file and gets no line.
  for ion in "a -1" "k 1"; do
    set -- $ion
    mkinput $1.inp HF STO-3G energy 0 0 none "$1" W $2 2 "$WATER_O" "$WATER_H1" "$WATER_H2"
    run $1.inp
    printf '%s' "$out" | grep -qF "Start file" && { echo "FAIL: a start file of none reported"; fail=1; }
  done
  mkinput ka.inp HF STO-3G energy 0 0 structure_W_HF_STO-3Ga.bin "ka" W 1 2 "$WATER_O" "$WATER_H1" "$WATER_H2"
  run ka.inp
  printf '%s' "$out" | grep -qF "does not fit the input's electrons" || { echo "FAIL: no other-counts line"; fail=1; }
  near "cation from the anion's file" "$(emol structure_W_HF_STO-3Gka.txt)" "$(emol structure_W_HF_STO-3Gk.txt)" 1e-8
  near "fresh cation" "$(emol structure_W_HF_STO-3Gk.txt)" -74.6558987 2e-6
  # A start file that does not exist: one line, the run goes on from the
  # free atoms (a single atom from the core Hamiltonian).
  mkinput ms.inp HF STO-3G energy 0 0 absent.bin "ms" W 1 2 "$WATER_O" "$WATER_H1" "$WATER_H2"
  run ms.inp
  same "missing start file" "Start file absent.bin not found: starting from the free atoms." \
    "$(printf '%s\n' "$out" | grep -F "Start file")"
  near "cation without its start file" "$(emol structure_W_HF_STO-3Gms.txt)" "$(emol structure_W_HF_STO-3Gk.txt)" 1e-8
  # A path with a / outside quotes: the / ends the line's values, so the
  # name reads as the text before it (here an existing directory), quoted or
  # not.  The run says what it read and that it uses no start file.  A path
  # that begins with a slash leaves the line without its text and is refused.
  mkdir runs
  mkinput sl.inp HF STO-3G energy 0 0 none "sl" W 1 2 "$WATER_O" "$WATER_H1" "$WATER_H2"
  for path in "runs/x.bin" "'runs'/x.bin"; do
    sed -i "12s|.*|$path|" sl.inp
    run sl.inp
    note="Start file runs/x.bin read as \"runs\" (a / outside quotes ends the values of an input line: write the"
    note="$note whole path in quotes): no start file is used; starting from the free atoms."
    same "start file $path" "$note" "$(printf '%s\n' "$out" | grep -F "Start file")"
    grep -qxF "#  $note" structure_W_HF_STO-3Gsl.txt ||
      { echo "FAIL: no line on the cut path $path in the result file"; fail=1; }
    near "cation after the cut path $path" "$(emol structure_W_HF_STO-3Gsl.txt)" "$(emol structure_W_HF_STO-3Gk.txt)" 1e-8
  done
  sed -i "12s|.*|/runs/x.bin|" sl.inp
  ends_with 1 'Unreadable input in line 12 of sl.inp: "/" ends the line before its last value; the start-file line needs a file name or none.' sl.inp
  mkinput he.inp HF STO-3G energy 0 0 absent.bin "" He 0 1 "He 0 0 0"
  run he.inp
  printf '%s' "$out" | grep -qxF "Start file absent.bin not found: starting from the core Hamiltonian." ||
    { echo "FAIL: missing start file of an atom: $out"; fail=1; }
  mkinput t.inp HF 6-31G energy 0 0 none "t" W 0 3 "$WATER_O" "$WATER_H1" "$WATER_H2"
  run t.inp
  mkinput t2.inp HF 6-31G energy 0 0 structure_W_HF_6-31Gn.bin "t2" W 0 3 "$WATER_O" "$WATER_H1" "$WATER_H2"
  run t2.inp
  near "triplet from the singlet's file" "$(emol structure_W_HF_6-31Gt2.txt)" "$(emol structure_W_HF_6-31Gt.txt)" 2e-6
  # A file of the same counts written at another geometry continues the run,
  # rescaled: the neutral's file with O moved by 1e-4 angstrom converges to
  # the fresh energy in fewer cycles.  A 6-31G file given to 3-21G or 6-21G
  # (the same number of functions) is a start as well, and the run ends at
  # the fresh energy of that basis (the start file "none" is no file).
  moved="O 0.0 0.0 0.1174"
  mkinput mf.inp HF 6-31G energy 0 0 none "mf" W 0 1 "$moved" "$WATER_H1" "$WATER_H2"
  run mf.inp
  mkinput m.inp HF 6-31G energy 0 0 structure_W_HF_6-31Gn.bin "m" W 0 1 "$moved" "$WATER_H1" "$WATER_H2"
  run m.inp
  printf '%s' "$out" | grep -qF "Start file" && { echo "FAIL: the moved geometry's start file not used: $out"; fail=1; }
  grep -qF "loaded from [ structure_W_HF_6-31Gn.bin ]" structure_W_HF_6-31Gm.txt ||
    { echo "FAIL: the moved geometry's start file not reported as loaded"; fail=1; }
  near "moved geometry from the file" "$(emol structure_W_HF_6-31Gm.txt)" "$(emol structure_W_HF_6-31Gmf.txt)" 1e-8
  [ "$(cycles structure_W_HF_6-31Gm.log)" -lt "$(cycles structure_W_HF_6-31Gmf.log)" ] ||
    { echo "FAIL: the moved geometry's restart took as many cycles as a fresh run"; fail=1; }
  for other in 3-21G 6-21G; do
    for start in "none of" "structure_W_HF_6-31Gn.bin o"; do
      set -- $start
      mkinput o.inp HF $other energy 0 0 $1 "$2" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
      run o.inp
    done
    printf '%s' "$out" | grep -qF "Start file" && { echo "FAIL: the 6-31G file not used in $other: $out"; fail=1; }
    near "$other from the 6-31G file" "$(emol structure_W_HF_${other}o.txt)" \
      "$(emol structure_W_HF_${other}of.txt)" 1e-8
  done
  # A zero-filled density holds no electrons: other counts, a fresh start.
  rec=$(( $(wc -c <structure_W_HF_6-31Gn.bin) / 3 - 8 ))
  marker=$(printf '\\%03o\\%03o\\%03o\\%03o' $((rec % 256)) $((rec / 256 % 256)) $((rec / 65536 % 256)) 0)
  for r in 1 2 3; do printf "$marker"; head -c $rec /dev/zero; printf "$marker"; done >zero.bin
  mkinput z.inp HF 6-31G energy 0 0 zero.bin "z" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  run z.inp
  same "zero density" \
    "Start file zero.bin does not fit the input's electrons: at this geometry its density has 0 alpha and 0 beta occupation numbers above one half, the input 5 and 5 electrons: starting from the free atoms." \
    "$(printf '%s\n' "$out" | grep -F "Start file")"
  near "neutral from a zero density" "$(emol structure_W_HF_6-31Gz.txt)" -75.983974473 2e-6
  ;;
start_scan)
  # A scan that starts each point from the previous point's file: the file's
  # density, rescaled to the input's electrons with the new overlap, continues
  # the run however far the atoms moved, and each point ends at the energy of
  # a fresh run.  The file's trace with the new overlap lies 0.02 to 0.16 from
  # whole numbers here (0.20 for the water), which was refused as a file of
  # another basis.  O2 triplet UHF and B3LYP in STO-3G, water with both H
  # moved by 0.5 angstrom in 6-31G.
  # scan_point <method> <basis> <start file> <suffix> <molecule> <mult> <atom lines...>
  # (mkinput sets method, basis, start, mol and mult: the names here differ.)
  scan_point() {
    how=$1 set=$2 from=$3 sfx=$4 name=$5 spin=$6
    shift 6
    mkinput f.inp $how $set energy 0 0 none "f$sfx" $name 0 $spin "$@"
    run f.inp
    mkinput s.inp $how $set energy 0 0 "$from" "$sfx" $name 0 $spin "$@"
    run s.inp
    printf '%s' "$out" | grep -qF "Start file" && { echo "FAIL: $name $sfx: the start file not used: $out"; fail=1; }
    result=structure_${name}_${how}_${set}$sfx.txt
    [ "$from" = none ] || grep -qF "loaded from [ $from ]" "$result" ||
      { echo "FAIL: $name $sfx: the start file not reported as loaded"; fail=1; }
    near "$name $how $sfx from the previous point" "$(emol "$result")" \
      "$(emol structure_${name}_${how}_${set}f$sfx.txt)" 1e-7
  }
  for scf in HF B3LYP; do
    previous=none
    for r in 1.21 1.31 1.41 1.71; do
      scan_point $scf STO-3G $previous "s$r" O2 3 "O 0 0 0" "O 0 0 $r"
      previous=structure_O2_${scf}_STO-3Gs$r.bin
      [ $scf = B3LYP ] && [ $r = 1.31 ] && break
    done
  done
  scan_point HF 6-31G none w0 W 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  scan_point HF 6-31G structure_W_HF_6-31Gw0.bin w5 W 1 "$WATER_O" "H 0.0 1.2572 -0.4692" "H 0.0 -1.2572 -0.4692"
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
two_runs)
  # Two runs of one molecule, method, basis and suffix in one folder wrote
  # one result file together.  While the first holds the names the second
  # is refused before it writes anything; the first ends whole.
  mkinput w.inp B3LYP 6-31Gx vibration 0 0 none "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  OMP_NUM_THREADS=1 "$prog" w.inp >first.out 2>&1 &
  first=$!
  tries=0
  until [ -s structure_W_B3LYP_6-31Gx.txt ] || [ $tries -ge 300 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  ends_with 1 "Another run is writing structure_W_B3LYP_6-31Gx.txt: two runs in one folder need another molecule name, method, basis or suffix." w.inp
  wait $first || { echo "FAIL: the first run ended with status $?: $(cat first.out)"; fail=1; }
  [ "$(grep -c "Number of atoms" structure_W_B3LYP_6-31Gx.txt)" -eq 1 ] || { echo "FAIL: two headers in one file"; fail=1; }
  # Once the first has ended the names are free again.
  mkinput d.inp B3LYP 6-31Gx dryrun 0 0 none "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  run d.inp
  ;;
*) unknown_case ;;
esac
exit $fail
