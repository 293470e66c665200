#!/bin/sh
# Runs of the built program with the MP2, TDA and RPA methods:
#   property_runs.sh <Vodivaze> <case>
# Reference energies from psi4 1.3.2 (shared/reference values of the project),
# 1 hartree = 27.21138504118464 eV.
set -u
prog=$1
case_name=$2
. "$(dirname "$0")/run_helpers.sh"
enter_scratch

# Emp2 in hartree from the result file.
emp2() { awk '/^#  Emp2 =/ { print $(NF-1) }' "$1"; }
# Field <n> of the <k>-th singlet row of an excited-state file.
singlet() { awk -v k="$2" -v f="$3" '/^# Spin Singlet/ { on = 1; next } on && /^#  *[-0-9N]/ && !/Ene/ { if (++i == k) print $(f + 1) }
  /^# Spin Triplet/ { on = 0 }' "$1"; }
# The k-th triplet energy of the compact form.
triplet() { awk -v k="$2" '/^# Spin Triplet/ { on = 1; next } on && /^#  *[-0-9N]/ { for (j = 2; j <= NF; j++) t[++n] = $j }
  /^#$/ && on { on = 0 } END { print t[k] }' "$1"; }
# The k-th triplet energy of the full form (up to 40 excitations).
full_triplet() { awk -v k="$2" '/^# Spin Triplet/ { on = 1; next } on && /^#  *[-0-9]/ && ++i == k { print $2 }' "$1"; }
water() { mkinput "$1" "$2" 6-31GxC energy 0 0 none "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"; }

case $case_name in
water_mp2)
  # MP2/6-31G* (six d), all electrons: psi4 -0.188521601 (total -76.199026589);
  # free atoms: O by UMP2 of the triplet in its own basis, H its HF energy.
  water w.inp MP2
  run w.inp
  r=structure_W_MP2_6-31GxC.txt
  near "water Emp2" "$(emp2 $r)" -0.188521601 1e-6
  near "water MP2 Emol" "$(emol $r)" -76.199026589 2e-6
  near "free O atom" "$(awk '/-th, O  :.*eV/ { print $(NF-1) }' $r)" -74.8819964 2e-6
  near "free H atom" "$(awk '/-th, H  :.*eV/ { print $(NF-1) }' $r)" -0.4982329 1e-6
  printf '%s' "$out" | grep -qF "Moller-Plesset 2nd order start." || { echo "FAIL: no MP2 progress line"; fail=1; }
  same "MP2 blocks" '# In-Core SCF:
# Non-linear Molecule, Symmetry Number = 2
# Molecular weight
# Rotational constants [1/cm]
# Moller-Plesset 2nd order correlation energy
# Total electron energy
# Total molecule energy
# Total molecule energy from free atoms (containing BSSE)
# CAUTION                                                        #
# Electric dipole moment
# Electric quadrupole moment Qij  [D.A]
# Partial charge [e] (population analysis)
# Hartree-Fock/Kohn-Sham levels [eV]
# Hartree-Fock/Kohn-Sham orbitals' "$(titles $r)"
  # A dryrun runs no SCF cycle and skips MP2, which needs SCF orbitals.
  mkinput d.inp MP2 STO-3G dryrun 0 0 none "" D 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  run d.inp
  [ "$(cycles structure_D_MP2_STO-3G.log)" -eq 0 ] || { echo "FAIL: MP2 dryrun ran SCF cycles"; fail=1; }
  [ -z "$(emp2 structure_D_MP2_STO-3G.txt)" ] || { echo "FAIL: MP2 dryrun printed an MP2 energy"; fail=1; }
  printf '%s' "$out" | grep -qF "Dryrun: the MP2 step is skipped" || { echo "FAIL: no MP2 skip line"; fail=1; }
  ;;
o2_mp2)
  # Triplet O2, UMP2/6-31G* (six d): psi4 -0.337727063 (UHF -149.614801665).
  mkinput o2.inp MP2 6-31GxC energy 0 0 none "" O2 0 3 "O 0 0 0.6037" "O 0 0 -0.6037"
  run o2.inp
  near "O2 Emp2" "$(emp2 structure_O2_MP2_6-31GxC.txt)" -0.337727063 1e-6
  near "O2 UMP2 Emol" "$(emol structure_O2_MP2_6-31GxC.txt)" $(awk 'BEGIN { printf "%.9f", -149.614801665 - 0.337727063 }') 2e-6
  ;;
water_tda | water_rpa)
  # psi4 full diagonalisations in the window without the O 1s orbital
  # (energies eV; f in the file's e A^2 eV = dimensionless f x 7.619964).
  if [ "$case_name" = water_tda ]; then
    m=TDA s1=9.592845 f1=0.130300 s3=12.384905 f3=0.910275 t1=8.625905 t2=10.724276
  else
    m=RPA s1=9.523199 f1=0.138824 s3=12.302232 f3=0.853109 t1=8.488629 t2=10.417740
  fi
  water w.inp $m
  run w.inp
  printf '%s' "$out" | grep -qF "Electronic excited states by $m start." || { echo "FAIL: no $m progress line"; fail=1; }
  printf '%s' "$out" | grep -qF "Warning" && { echo "FAIL: $m warned on a stable reference"; fail=1; }
  x=structure_W_${m}_6-31GxC_UV-Visi.txt
  same "$m header" "#  Number of used orbitals: Ncore = 1, Nocc = 5, Nvir = 14" "$(sed -n 2p $x)"
  near "$m S1" "$(singlet $x 1 1)" $s1 1e-4
  near "$m S1 f" "$(singlet $x 1 6)" $f1 2e-4
  near "$m S3" "$(singlet $x 3 1)" $s3 1e-4
  near "$m S3 f" "$(singlet $x 3 6)" $f3 2e-4
  # Ndim 56 > 40: compact triplet lines with two decimals.
  grep -qF "# Spin Triplet excited states Ene [eV] up to 150 [eV]" $x || { echo "FAIL: compact triplets"; fail=1; }
  near "$m T1" "$(triplet $x 1)" $t1 0.005
  near "$m T2" "$(triplet $x 2)" $t2 0.005
  same "$m spectrum rows" 1581 "$(grep -vc '^#' $x)"
  same "$m spectrum ends" "     10.000    123.984|    800.000      1.550" \
    "$(grep -v '^#' $x | sed -n '1p;$p' | cut -c1-22 | paste -sd'|')"
  ;;
atoms)
  # Closed-shell atoms, whose roots come in exactly degenerate sets.
  # Reference: the TDA and RPA matrices from psi4 1.3.2 orbitals and MO
  # integrals in the program's window (1s left out, every virtual orbital),
  # diagonalised by numpy.  Columns: method, basis, element, name, charge;
  # S1 (threefold); the first of the threefold bright set and its energy; T1;
  # T2 (fivefold; 0 for a compact triplet table, read to 0.005 eV).
  while read -r m basis element name charge s1 k bright t1 t2; do
    mkinput a.inp $m $basis energy 0 0 none "" $name $charge 1 "$element 0 0 0"
    run a.inp
    x=structure_${name}_${m}_${basis}_UV-Visi.txt
    # Two units of the printed digit: the reference SCF ends on its orbital
    # gradient, so no run stops at a density error that would shift every
    # root, and the symmetric solvers keep a degenerate set's roots equal.
    for j in 0 1 2; do
      near "$name $m S$((1 + j))" "$(singlet $x $((1 + j)) 1)" $s1 2e-8
      near "$name $m S$((k + j))" "$(singlet $x $((k + j)) 1)" $bright 2e-8
    done
    # Any orthonormal basis of a set shares its oscillator strength equally.
    f=$(singlet $x $k 6)
    awk -v f="$f" 'BEGIN { exit !(f > 0.1) }' || { echo "FAIL: $name $m bright set f = $f"; fail=1; }
    # Equal to the printed digits, less a rounding of the set's last bits.
    for j in 1 2; do near "$name $m f of bright state $((k + j))" "$(singlet $x $((k + j)) 6)" "$f" 1e-7; done
    if [ "$t2" = 0 ]; then
      near "$name $m T1" "$(triplet $x 1)" $t1 0.005
    else
      near "$name $m T1" "$(full_triplet $x 1)" $t1 2e-8
      for j in 2 3 4 5 6; do near "$name $m T$j" "$(full_triplet $x $j)" $t2 2e-8; done
    fi
  done <<'ROWS'
TDA 6-31G Ne Ne 0 50.38223219 9 57.73050330 44.61705998 48.50051384
RPA 3-21G Ne NeR 0 71.46109653 10 102.09168065 64.43870239 69.06525260
TDA 6-31++Gxx F Fm -1 11.03427172 1 11.03427172 10.06928161 0
ROWS
  ;;
degenerate_window)
  # CH4 TDA/6-31++G**: 5 occupied orbitals, and orbitals 34-36 are a t2 set,
  # so 30 virtual orbitals would end inside it.  The window stops before the
  # set (28 virtual orbitals, ending with the t2 set 31-33), and the lowest
  # singlet T2 state comes out threefold with one oscillator strength.
  a=0.6293117934
  mkinput c.inp TDA 6-31++Gxx energy 0 0 none "" CH4 0 1 "C 0 0 0" "H $a $a $a" "H -$a -$a $a" "H -$a $a -$a" \
    "H $a -$a -$a"
  run c.inp
  x=structure_CH4_TDA_6-31++Gxx_UV-Visi.txt
  same "CH4 header" "#  Number of used orbitals: Ncore = 1, Nocc = 5, Nvir = 28" "$(sed -n 2p $x)"
  for k in 2 3; do
    near "CH4 T2 energy $k" "$(singlet $x $k 1)" "$(singlet $x 1 1)" 1e-6
    near "CH4 T2 strength $k" "$(singlet $x $k 6)" "$(singlet $x 1 6)" 1e-6
  done
  ;;
excited_order)
  # N2 stretched to 1.6 A has TDA triplet roots of both signs, negative ones
  # larger in size than positive ones: the records list them by energy, in
  # the full table (STO-3G, 15 excitations) and in the compact list beyond 40
  # excitations (3-21G, 55) alike.  The lowest six: CIS in the same window
  # (Ncore 2) on psi4 1.3.2's RHF.
  while read -r basis form lowest; do
    mkinput n.inp TDA $basis energy 0 0 none "" N2 0 1 "N 0 0 -0.8" "N 0 0 0.8"
    run n.inp
    x=structure_N2_TDA_${basis}_UV-Visi.txt
    if [ "$form" = full ]; then
      got=$(k=1; while [ $k -le 15 ]; do full_triplet $x $k; k=$((k + 1)); done)
      tol=2e-6
    else
      got=$(k=1; while [ $k -le 55 ]; do triplet $x $k; k=$((k + 1)); done)
      tol=0.005
    fi
    printf '%s\n' "$got" | sort -g -c || { echo "FAIL: $basis triplets not ascending:" $got; fail=1; }
    k=0
    for e in $(printf '%s' "$lowest" | tr ',' ' '); do
      k=$((k + 1))
      near "$basis T$k" "$(printf '%s\n' "$got" | sed -n ${k}p)" $e $tol
    done
  done <<'ROWS'
STO-3G full -2.698745,-1.437461,-1.437461,-0.278604,1.298205,1.298205
3-21G compact -1.733026,-0.613781,-0.613781,0.393670,1.451273,1.451273
ROWS
  ;;
excited_edges)
  # References that are not a minimum of the Hartree-Fock energy toward a
  # triplet (an unrestricted state lies lower) have imaginary RPA triplet
  # roots (E^2 < 0): H2 stretched to 4.0 A in 6-31G (one root, solved by the
  # general eigensolver), Be in 6-31G* (a threefold root, on which the
  # general solver fails and the symmetric form takes over) and formaldehyde
  # in 6-31G.  Their singlets are sound: the excited-state file holds them and
  # the spectrum, and in place of the triplet rows the message; then the run
  # stops with status 1 and the message, which ends the result file.  No file
  # holds a NaN.  Formaldehyde's singlets: RPA by dense diagonalisation on
  # psi4 1.3.2's RHF in the same window (Ncore 2, 14 virtual orbitals).
  while IFS='|' read -r name basis roots singlets atoms; do
    mkinput_lines u.inp RPA $basis energy 0 0 none "" $name 0 1 "$(printf '%s' "$atoms" | tr ';' '\n')"
    message="Eigensolver failed in RPA_Excite_Triplet: A+B is not positive definite (an unstable reference toward $roots"
    ends_with 1 "$message" u.inp
    printf '%s' "$out" | grep -qF -- "Normal termination" && { echo "FAIL: $name ended normally"; fail=1; }
    r=structure_${name}_RPA_$basis.txt x=structure_${name}_RPA_${basis}_UV-Visi.txt
    tail -n 1 $r | grep -qF "# $message" || { echo "FAIL: $name result file does not end with the message"; fail=1; }
    grep -qF "# Hartree-Fock/Kohn-Sham orbitals" $r || { echo "FAIL: $name result file lost its orbitals"; fail=1; }
    expect_files "$name singlets" $x
    awk -v e="$(singlet $x 1 1)" 'BEGIN { exit !(e > 0) }' || { echo "FAIL: $name no first singlet"; fail=1; }
    k=0
    for e in $singlets; do
      k=$((k + 1))
      near "$name S$k" "$(singlet $x $k 1)" $e 2e-5
    done
    same "$name triplet section" "# Spin Triplet excited states up to 150 [eV]
#$(printf '%s' "$out" | grep -F "$message")" "$(sed -n '/^# Spin Triplet/,/^#$/p' $x | sed '/^#$/d')"
    grep -qF "# Ultraviolet Visible Absorption Spectrum" $x || { echo "FAIL: $name no spectrum"; fail=1; }
    ! grep -iwl nan structure_${name}_*.txt structure_${name}_*.log || { echo "FAIL: $name wrote a NaN"; fail=1; }
  done <<'ROWS'
H2|6-31G|1 triplet excitation, E^2 = -||H 0 0 0;H 0 0 4.0
Be|6-31Gx|3 triplet excitations, lowest E^2 = -||Be 0 0 0
H2CO|6-31G|1 triplet excitation, E^2 = -0.7832|4.162638 9.247762 9.761242|C 0 0 0;O 0 0 1.203;H 0 0.9362 -0.5794;H 0 -0.9362 -0.5794
ROWS
  # He in STO-3G has no virtual orbital: an empty excitation window is a
  # failure, found after the result file is complete; its message ends it.
  mkinput he.inp TDA STO-3G energy 0 0 none "" He 0 1 "He 0 0 0"
  message="The excitation window of TDA is empty: the basis set leaves no virtual orbital."
  ends_with 1 "$message" he.inp
  r=structure_He_TDA_STO-3G.txt
  same "He last line" "# $message" "$(tail -n 1 $r)"
  for block in "# Total molecule energy" "# Hartree-Fock/Kohn-Sham levels [eV]" "# Hartree-Fock/Kohn-Sham orbitals"; do
    grep -qF "$block" $r || { echo "FAIL: He result file without \"$block\""; fail=1; }
  done
  [ ! -f structure_He_TDA_STO-3G_UV-Visi.txt ] || { echo "FAIL: He wrote an excited-state file"; fail=1; }
  # Too little RAM for the excited states: the notice block, no file, normal end.
  water w.inp TDA
  params ram.txt 2.0e-4 1.0e-4
  run w.inp ram.txt
  # The notice names the method run, in the result file and on standard output.
  grep -qF "# *** Insufficient RAM size for the TDA calculation ****" structure_W_TDA_6-31GxC.txt ||
    { echo "FAIL: no insufficient-RAM block"; fail=1; }
  printf '%s' "$out" | grep -qxF "*** Insufficient RAM size for the TDA calculation ****" ||
    { echo "FAIL: no insufficient-RAM line on standard output"; fail=1; }
  [ ! -f structure_W_TDA_6-31GxC_UV-Visi.txt ] || { echo "FAIL: excited-state file without the memory"; fail=1; }
  # A linearly dependent basis (north 18 of 19): the placeholder orbital stays
  # out of the virtual window.
  params dep.txt 5.0 0.05
  run w.inp dep.txt
  same "dependent basis header" "#  Number of used orbitals: Ncore = 1, Nocc = 5, Nvir = 13" \
    "$(sed -n 2p structure_W_TDA_6-31GxC_UV-Visi.txt)"
  ;;
*) unknown_case ;;
esac
exit $fail
