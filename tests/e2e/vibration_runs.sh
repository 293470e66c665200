#!/bin/sh
# Runs of the built program with the job "vibration":
#   vibration_runs.sh <Vodivaze> <case>
# Reference: psi4 1.3.2's analytic RHF/6-31G* Hessian of water at its own
# minimum W*, treated as this program does (atomic weights H 1.00794,
# O 15.9994, nothing projected): 1826.438, 4070.214, 4188.439 cm^-1 and IR
# 107.255, 18.206, 58.101 km/mol (shared/reference values of the project).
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

WSTAR_O="O 0 0 0.108572170071"
WSTAR_H1="H 0 0.754066423314 -0.464836085035"
WSTAR_H2="H 0 -0.754066423314 -0.464836085035"
# A parameter file with the default settings and the RAM limit <ramlimit>.
param() {
  printf '# RAM\n%s\n# cube\n41\n# maxiter\n32 24 16 32\n# ratio\n0.5 0.5 0.5 0.4\n# thresh\n1e-9 1e-9 1e-9 1e-9\n' "$2" >"$1"
  printf '# ovlpcut\n35.0\n# drctcut\n1e-12\n# dependcut\n1e-4\n# optstep\n1e-3 1e-3\n' >>"$1"
}
# Value <k> of the row after the line starting with <title> in <file>.
row_value() { awk -v t="$2" -v k="$3" 'found { print $(k + 1); exit } index($0, t) == 1 { found = 1 }' "$1"; }
# The three harmonic wave numbers and IR intensities of a result file.
check_water() {  # check_water <label> <result file> <wave-number tolerance>
  i=1
  for nu in 1826.438 4070.214 4188.439; do
    near "$1 wave number $i" "$(row_value "$2" "# Harmonic frequencies" $i)" $nu "$3"
    i=$((i + 1))
  done
  i=1
  for ir in 107.255 18.206 58.101; do
    near "$1 IR $i" "$(row_value "$2" "# Infrared(IR)" $i)" $ir "$(awk -v r=$ir 'BEGIN { print r * 0.001 }')"
    i=$((i + 1))
  done
}
VIB_TITLES='# Hesse Matrix [eV/A^2]
# Eigenvalues NOT corresponding to vibration [1/cm^2] (should be small)
# Harmonic frequencies (wave-number of electromagnetic wave) [1/cm]
# Scaled frequencies with an anharmonic correction factor  0.8985
# Infrared(IR) absorption intensities [km/mol]
# Raman scattering activities [A^4/amu] (If Raman was off, zeros are listed).
# Depolarization ratios for plane light (If Raman was off, zeros are listed).
# Zero-point vibration energy w/ Harmonic frequencies
# Zero-point vibration energy
# Total molecule energy after the ZPVE correction
# Total molecule energy from free atoms after the ZPVE correction
# Vibrational temperature [K] (up to first eight)
# Thermal properties at the room temperature 298.15 [K] and the standard air pressure 101.325 [kPa]'
# Every block title of a result file.
all_titles() { grep '^# [A-Z]' "$1"; }
# The block titles from the Hessian to the thermal properties.
vib_titles() { all_titles "$1" | awk '/^# Hesse/ { on = 1 } on { print } /^# Thermal properties/ { exit }'; }

# check_row <label> <file> <title> <reference/tolerance>...: the k-th value of
# the row after <title> matches the k-th reference; a tolerance ending in %
# is relative.
check_row() {
  label=$1 file=$2 title=$3
  shift 3
  k=1
  for pair in "$@"; do
    ref=${pair%%/*} tol=${pair#*/}
    case $tol in
    *%) tol=$(awk -v r="$ref" -v p="${tol%\%}" 'BEGIN { if (r < 0) r = -r; print r * p / 100 }') ;;
    esac
    near "$label $k" "$(row_value "$file" "$title" $k)" "$ref" "$tol"
    k=$((k + 1))
  done
}
# The Raman curve of a spectrum file peaks (local maxima above 0.05
# A^4/amu/cm^-1) once at each wave number of the result file, within 1 cm^-1.
check_raman_peaks() {  # check_raman_peaks <spectrum file> <result file>
  peaks=$(awk '!/^#/ { k[++n] = $1; v[n] = $3 } END { for (i = 2; i < n; i++) if (v[i] > 0.05 && v[i] >= v[i-1] && v[i] > v[i+1]) printf "%d ", k[i] }' "$1")
  result=$2
  set -- $peaks
  [ $# -eq 3 ] || { echo "FAIL: Raman peaks: $peaks"; fail=1; return; }
  for k in 1 2 3; do
    near "Raman peak $k" "$1" "$(row_value "$result" "# Harmonic frequencies" $k)" 1
    shift
  done
}
HARM="# Harmonic frequencies"
IR="# Infrared(IR)"
RAMAN="# Raman scattering"
DEPOL="# Depolarization ratios"
# W_B3, the B3LYP/6-31G* minimum of water (psi4 1.3.2, b3lyp5).  Reference:
# psi4's analytic gradients differentiated and treated with this program's
# masses, nothing projected; Raman from psi4's polarizabilities.
WB3_O="O 0 0 0.125623885"
WB3_H1="H 0 0.761687288 -0.473361943"
WB3_H2="H 0 -0.761687288 -0.473361943"

case $case_name in
b3lyp)
  mkinput b.inp B3LYP 6-31GxC vibration 4 0 none "" W 0 1 "$WB3_O" "$WB3_H1" "$WB3_H2"
  run b.inp
  r=structure_W_B3LYP_6-31GxC.txt
  check_row "B3LYP wave number" $r "$HARM" 1712.43/3 3723.90/3 3845.80/3
  check_row "B3LYP IR" $r "$IR" 75.60/3% 1.632/0.1 19.11/3%
  check_row "B3LYP Raman" $r "$RAMAN" 7.992/3% 78.975/3% 39.151/3%
  check_row "B3LYP depolarisation" $r "$DEPOL" 0.548/0.01 0.182/0.01 0.750/0.01
  check_raman_peaks structure_W_B3LYP_6-31GxC_Spectra.txt $r
  ;;
b3lyp_direct)
  # Integral-direct builds (a tiny RAM limit), no Raman: the wave numbers of
  # the stored run (case b3lyp) within 0.3 cm^-1.
  mkinput b.inp B3LYP 6-31GxC vibration 0 0 none "" W 0 1 "$WB3_O" "$WB3_H1" "$WB3_H2"
  param p.txt 1e-6
  run b.inp p.txt
  r=structure_W_B3LYP_6-31GxC.txt
  grep -q '^# Direct SCF' $r || { echo "FAIL: the direct run kept the integrals in core"; fail=1; }
  check_row "B3LYP direct wave number" $r "$HARM" 1712.43/3 3723.90/3 3845.80/3
  check_row "B3LYP direct and stored wave number" $r "$HARM" 1710.3476/0.3 3724.8607/0.3 3846.0666/0.3
  check_row "B3LYP direct Raman off" $r "$RAMAN" 0/0 0/0 0/0
  ;;
raman_hf)
  # Analytic (stored integrals) and finite-difference (direct) Raman of W*.
  # Reference: psi4's CPHF polarizabilities differentiated at +-0.001 A with
  # this program's masses.
  mkinput w.inp HF 6-31GxC vibration 4 0 none "" W 0 1 "$WSTAR_O" "$WSTAR_H1" "$WSTAR_H2"
  run w.inp
  mkinput d.inp HF 6-31GxC vibration 4 0 none "_d" W 0 1 "$WSTAR_O" "$WSTAR_H1" "$WSTAR_H2"
  param p.txt 1e-6
  run d.inp p.txt
  r=structure_W_HF_6-31GxC.txt
  d=structure_W_HF_6-31GxC_d.txt
  grep -q '^# Direct SCF' $d || { echo "FAIL: the direct run kept the integrals in core"; fail=1; }
  for f in $r $d; do
    check_row "$f Raman" $f "$RAMAN" 5.7229/0.5% 75.527/0.5% 39.080/0.5%
    check_row "$f depolarisation" $f "$DEPOL" 0.5300/1e-3 0.1830/1e-3 0.7500/1e-3
  done
  check_row "stored and direct Raman" $d "$RAMAN" "$(row_value $r "$RAMAN" 1)/0.5%" \
    "$(row_value $r "$RAMAN" 2)/0.5%" "$(row_value $r "$RAMAN" 3)/0.5%"
  check_raman_peaks structure_W_HF_6-31GxC_Spectra.txt $r
  ;;
ks_ch3)
  # Open-shell Kohn-Sham: planar CH3 with SVWN, the E' pairs degenerate up to
  # the integration grid, which lacks the threefold axis (about 0.9 cm^-1
  # apart here; turning the molecule about that axis moves the bands by
  # as much).
  mkinput c.inp SVWN STO-3G vibration 0 0 none "" CH3 0 2 "C 0 0 0" "H 0 1.079 0" "H 0.934441 -0.5395 0" \
    "H -0.934441 -0.5395 0"
  run c.inp
  r=structure_CH3_SVWN_STO-3G.txt
  [ "$(awk 'found { print NF - 1; exit } /^# Harmonic frequencies/ { found = 1 }' $r)" -eq 6 ] ||
    { echo "FAIL: CH3 has not six wave numbers"; fail=1; }
  for pair in "2 3" "5 6"; do
    set -- $pair
    near "SVWN CH3 degenerate pair $pair" "$(row_value $r "$HARM" $1)" "$(row_value $r "$HARM" $2)" 1
  done
  ;;
water)
  mkinput w.inp HF 6-31GxC vibration 0 0 none "" W 0 1 "$WSTAR_O" "$WSTAR_H1" "$WSTAR_H2"
  run w.inp
  r=structure_W_HF_6-31GxC.txt
  for line in "Vibration analysis start." "Vibration analysis ok." "Imaginary modes: 0"; do
    printf '%s' "$out" | grep -qF "$line" || { echo "FAIL: no progress line $line"; fail=1; }
  done
  check_water stored $r 0.1
  same "vibration blocks in order" "$VIB_TITLES" "$(vib_titles $r)"
  # The blocks sit between the populations and the orbital levels.
  same "neighbours" "# Partial charge [e] (population analysis)
# Hesse Matrix [eV/A^2]" "$(all_titles $r | grep -B1 '^# Hesse')"
  same "after the thermal block" "# Hartree-Fock/Kohn-Sham levels [eV]" \
    "$(all_titles $r | grep -A1 '^# Thermal properties' | tail -n 1)"
  s=structure_W_HF_6-31GxC_Spectra.txt
  expect_files spectra $s structure_W_HF_6-31GxC_Vibrate.xyz
  [ "$(grep -vc '^#' $s)" -eq 4501 ] || { echo "FAIL: spectra rows: $(grep -vc '^#' $s)"; fail=1; }
  # The IR curve peaks (local maxima above 1 km/mol/cm^-1) at the three bands.
  peaks=$(awk '!/^#/ { k[++n] = $1; v[n] = $2 } END { for (i = 2; i < n; i++) if (v[i] > 1 && v[i] >= v[i-1] && v[i] > v[i+1]) printf "%d ", k[i] }' $s)
  same "IR peaks" "1826 4070 4188 " "$peaks"
  [ "$(grep -c 'Normal vibration' structure_W_HF_6-31GxC_Vibrate.xyz)" -eq 3 ] || { echo "FAIL: not three frames"; fail=1; }
  # The same Hessian with integral-direct builds (a tiny RAM limit), started
  # from the stored run's restart file: the load caution comes first.
  cp structure_W_HF_6-31GxC.bin start.bin
  mkinput d.inp HF 6-31GxC vibration 0 0 start.bin "_d" W 0 1 "$WSTAR_O" "$WSTAR_H1" "$WSTAR_H2"
  param p.txt 1e-6
  run d.inp p.txt
  d=structure_W_HF_6-31GxC_d.txt
  grep -q '^# Direct SCF' $d || { echo "FAIL: the direct run kept the integrals in core"; fail=1; }
  check_water direct $d 0.5
  for i in 1 2 3; do
    near "stored and direct wave number $i" "$(row_value $d "# Harmonic frequencies" $i)" \
      "$(row_value $r "# Harmonic frequencies" $i)" 0.5
  done
  same "load caution before the Hessian" "# CAUTION                                                        #
# The above SCF parameters were used in the Hessian calculation. #
# Hesse Matrix [eV/A^2]" "$(all_titles $d | grep -A2 '^# CAUTION')"
  ;;
ch3)
  # Open-shell planar CH3 (D3h, C-H 1.079 angstrom): six vibrational modes,
  # the E' pairs degenerate, six frames.
  mkinput c.inp HF STO-3G vibration 0 0 none "" CH3 0 2 "C 0 0 0" "H 0 1.079 0" "H 0.934441 -0.5395 0" \
    "H -0.934441 -0.5395 0"
  run c.inp
  r=structure_CH3_HF_STO-3G.txt
  [ "$(awk 'found { print NF - 1; exit } /^# Harmonic frequencies/ { found = 1 }' $r)" -eq 6 ] ||
    { echo "FAIL: CH3 has not six wave numbers"; fail=1; }
  for pair in "2 3" "5 6"; do
    set -- $pair
    near "CH3 degenerate pair $pair" "$(row_value $r "# Harmonic frequencies" $1)" \
      "$(row_value $r "# Harmonic frequencies" $2)" 0.01
  done
  [ "$(grep -c 'Normal vibration' structure_CH3_HF_STO-3G_Vibrate.xyz)" -eq 6 ] || { echo "FAIL: not six frames"; fail=1; }
  ;;
ghost)
  # H2 beside a ghost He: one stretch; the normal-mode frames list the two
  # real atoms with their displacements (the modes hold no ghost rows).
  GHOST="3 3" mkinput g.inp HF STO-3G vibration 0 0 none "" G 0 1 "H 0 0 0" "H 0 0 0.74" "He 0 2.5 0"
  run g.inp
  x=structure_G_HF_STO-3G_Vibrate.xyz
  expect_files frames $x
  same "frame header" "2" "$(head -n 1 $x | tr -d ' ')"
  same "frame atoms" "H
H" "$(sed -n '3,4p' $x | awk '{ print $1 }')"
  # The stretch moves the two hydrogens oppositely along z (the ghost's
  # functions bend the symmetry only slightly).
  same "stretch" "opposite" "$(sed -n '3,4p' $x | awk '{ z[NR] = $7 } END { s = z[1] + z[2]; print (z[1] * z[2] < 0 && s * s < 1e-6) ? "opposite" : "wrong" }')"
  # One wave number: the modes of the ghost's coordinates are not listed.
  same "one wave number" "1" "$(awk 'found { print NF - 1; exit } /^# Harmonic frequencies/ { found = 1 }' structure_G_HF_STO-3G.txt)"
  ;;
single_atom)
  # One atom: no Hessian and no vibration blocks or files.
  mkinput a.inp HF STO-3G vibration 0 0 none "" A 0 1 "Ne 0 0 0"
  run a.inp
  ! grep -q '^# Hesse\|^# Harmonic' structure_A_HF_STO-3G.txt || { echo "FAIL: one atom wrote vibration blocks"; fail=1; }
  [ ! -e structure_A_HF_STO-3G_Spectra.txt ] || { echo "FAIL: one atom wrote a spectrum"; fail=1; }
  ;;
*)
  echo "unknown case $case_name"
  exit 2
  ;;
esac
exit $fail
