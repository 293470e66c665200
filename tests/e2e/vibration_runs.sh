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
. "$(dirname "$0")/run_helpers.sh"
enter_scratch

WSTAR_O="O 0 0 0.108572170071"
WSTAR_H1="H 0 0.754066423314 -0.464836085035"
WSTAR_H2="H 0 -0.754066423314 -0.464836085035"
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
ATOM_LINE="# Single atom: no rotation and no vibration (no normal modes, no thermal properties)"
IR="# Infrared(IR)"
RAMAN="# Raman scattering"
DEPOL="# Depolarization ratios"
# W_B3, the B3LYP/6-31G* minimum of water (psi4 1.3.2, b3lyp5).  Reference:
# psi4's analytic gradients differentiated and treated with this program's
# masses, nothing projected; Raman from psi4's polarizabilities.
WB3_O="O 0 0 0.125623885"
WB3_H1="H 0 0.761687288 -0.473361943"
WB3_H2="H 0 -0.761687288 -0.473361943"

# Geometries that are no minimum: the translations and rotations are
# projected out, imaginary modes come first with negative wave numbers.
# fd_wave_number <method> <basis> <h> <atom lines with a displacement>...:
# each argument "El x y z dx dy dz" (angstrom).  The wave number (negative
# when imaginary) of the mode d, scaled so that its largest component is h,
# from central differences of the program's analytic forces at x +- d:
# (omega/c)^2 = -d.(F+ - F-) / (2 d.M.d), masses the program's atomic
# weights.  d must be a normal mode of the projected Hessian (here fixed by
# symmetry).
fd_wave_number() {
  method=$1 basis=$2 h=$3
  shift 3
  printf '%s\n' "$@" | awk -v h="$h" '{ for (i = 5; i <= 7; i++) if ($i * $i > s * s) s = $i; r[NR] = $0 }
    END { if (s < 0) s = -s; for (j = 1; j <= NR; j++) { $0 = r[j]; print $1, $2, $3, $4, h * $5 / s, h * $6 / s, h * $7 / s } }' >moves.txt
  for sign in 1 -1; do
    mkinput_lines fd_$sign.inp "$method" "$basis" gradient 0 0 none "_fd$sign" FD 0 1 \
      "$(awk -v s="$sign" '{ printf "%s %.10f %.10f %.10f\n", $1, $2 + s * $5, $3 + s * $6, $4 + s * $7 }' moves.txt)"
    run fd_$sign.inp
    awk '/^# Gradient of Emol x\(-1\)/ { on = 1; next } on && /-th atom/ { sub(/.*atom *\( */, ""); print $1, $2, $3 } on && /Total/ { exit }' \
      "structure_FD_${method}_${basis}_fd$sign.txt" >forces_$sign.txt
  done
  paste -d ' ' moves.txt forces_1.txt forces_-1.txt |
    awk 'BEGIN { w["H"] = 1.00794; w["C"] = 12.0107; w["N"] = 14.0067; w["O"] = 15.9994; amu = 1822.8885 * 510998.9273 }
      { m = w[$1] * amu; num -= $5 * ($8 - $11) + $6 * ($9 - $12) + $7 * ($10 - $13); den += m * ($5 * $5 + $6 * $6 + $7 * $7) }
      END { l = num / (2 * den); s = l < 0 ? -1 : 1; printf "%.4f\n", s * sqrt(s * l) / 6.283185307179586 * 1e8 }'
}
# The number of values on the row after <title>.
row_count() { awk -v t="$2" 'found { print NF - 1; exit } index($0, t) == 1 { found = 1 }' "$1"; }
# saddle_checks <result file> <modes file> <nimag> <nmodes>: the progress
# line, the imaginary modes first and negative (wave numbers and
# vibrational temperatures), the frames, and the ZPVE over the real modes
# only.
saddle_checks() {
  printf '%s' "$out" | grep -qF "Imaginary modes: $3" || { echo "FAIL: no progress line Imaginary modes: $3"; fail=1; }
  same "wave numbers" "$4" "$(row_count "$1" "$HARM")"
  same "frames" "$4" "$(grep -c 'Normal vibration' "$2")"
  k=1
  while [ $k -le "$4" ]; do
    kind=$(awk -v v="$(row_value "$1" "$HARM" $k)" -v t="$(row_value "$1" "# Vibrational temperature" $k)" \
      'BEGIN { print (v < 0) ? "imaginary" : "real", (t < 0) ? "imaginary" : "real" }')
    same "mode $k" "$([ $k -le "$3" ] && echo imaginary imaginary || echo real real)" "$kind"
    k=$((k + 1))
  done
  zpve=$(awk '/^# Harmonic frequencies/ { getline; for (i = 2; i <= NF; i++) if ($i > 0) s += $i } END { printf "%.7f", s * 0.5 * 6.283185307179586e-8 * 1973.269717 }' "$1")
  near "ZPVE over the real modes" "$(awk '/^#  ZPVE =/ { print $4; exit }' "$1")" "$zpve" 2e-6
}
# planar_ch3 <method> <label> <tolerance>: open-shell planar CH3 (D3h, C-H
# 1.079 angstrom) in STO-3G has six wave numbers, the E' pairs equal within
# <tolerance>.
planar_ch3() {
  method=$1 label=$2 tolerance=$3
  mkinput c.inp "$method" STO-3G vibration 0 0 none "" CH3 0 2 "C 0 0 0" "H 0 1.079 0" "H 0.934441 -0.5395 0" \
    "H -0.934441 -0.5395 0"
  run c.inp
  r=structure_CH3_${method}_STO-3G.txt
  [ "$(row_count $r "$HARM")" -eq 6 ] || { echo "FAIL: CH3 has not six wave numbers"; fail=1; }
  for pair in "2 3" "5 6"; do
    set -- $pair
    near "$label $pair" "$(row_value $r "$HARM" $1)" "$(row_value $r "$HARM" $2)" "$tolerance"
  done
}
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
  params p.txt 1e-6
  run b.inp p.txt
  r=structure_W_B3LYP_6-31GxC.txt
  grep -q '^# Direct SCF' $r || { echo "FAIL: the direct run kept the integrals in core"; fail=1; }
  check_row "B3LYP direct wave number" $r "$HARM" 1712.43/3 3723.90/3 3845.80/3
  check_row "B3LYP direct and stored wave number" $r "$HARM" 1712.3808/0.3 3724.1843/0.3 3846.0326/0.3
  check_row "B3LYP direct Raman off" $r "$RAMAN" 0/0 0/0 0/0
  ;;
raman_hf)
  # Analytic (stored integrals) and finite-difference (direct) Raman of W*.
  # Reference: psi4's CPHF polarizabilities differentiated at +-0.001 A with
  # this program's masses.
  mkinput w.inp HF 6-31GxC vibration 4 0 none "" W 0 1 "$WSTAR_O" "$WSTAR_H1" "$WSTAR_H2"
  run w.inp
  mkinput d.inp HF 6-31GxC vibration 4 0 none "_d" W 0 1 "$WSTAR_O" "$WSTAR_H1" "$WSTAR_H2"
  params p.txt 1e-6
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
oh_direct)
  # Doublet OH (one hole in the degenerate pi level) with Raman: the
  # integral-direct run (displaced single points, run at one thread and at
  # eight) equals the stored one (coupled-perturbed) within 0.01 cm^-1 and
  # 0.1 %.  Reference: psi4's UHF/6-31G* (Cartesian d) wave number 3839.96.
  mkinput s.inp HF 6-31GxC vibration 4 0 none "" OH 0 2 "O 0 0 0" "H 0 0 0.97"
  run s.inp
  r=structure_OH_HF_6-31GxC.txt
  check_row "OH stored wave number" $r "$HARM" 3839.96/0.1
  for threads in 1 8; do
    mkinput d.inp HF 6-31GxC vibration 4 0 none "_d$threads" OH 0 2 "O 0 0 0" "H 0 0 0.97"
    params p.txt 1e-7
    OMP_NUM_THREADS=$threads
    export OMP_NUM_THREADS
    run d.inp p.txt
    d=structure_OH_HF_6-31GxC_d$threads.txt
    grep -q '^# Direct SCF' $d || { echo "FAIL: the direct run kept the integrals in core"; fail=1; }
    check_row "OH direct wave number, $threads threads" $d "$HARM" "$(row_value $r "$HARM" 1)/0.01"
    for title in "$IR" "$RAMAN" "$DEPOL"; do
      check_row "OH direct ${title#\# }, $threads threads" $d "$title" "$(row_value $r "$title" 1)/0.1%"
    done
  done
  ;;
oh_direct_threads)
  # Doublet OH, UHF/6-31G* (five d) optimised from 0.97 angstrom, Raman, the
  # built-in iteration limits of the Hartree-Fock family (48 0 48 0).  A
  # field perpendicular to the axis turns the pi hole, so field SCFs from the
  # converged state crept along that rotation and stopped at their limit (48
  # warnings, a Raman activity of 61.25 at one thread, 64.74 at four).  The direct run (at 1, 2, 4 and 8
  # threads) has no SCF that stops short and equals the stored one
  # (coupled-perturbed) within 0.02 %.
  STEPS=20 mkinput s.inp HF 6-31Gx vibration 4 0 none "" OH 0 2 "O 0 0 0" "H 0 0 0.97"
  run s.inp
  r=structure_OH_HF_6-31Gx.txt
  for threads in 1 2 4 8; do
    STEPS=20 mkinput d.inp HF 6-31Gx vibration 4 0 none "_d$threads" OH 0 2 "O 0 0 0" "H 0 0 0.97"
    params p.txt 1e-7 1e-4 "48 0 48 0"
    OMP_NUM_THREADS=$threads
    export OMP_NUM_THREADS
    run d.inp p.txt
    d=structure_OH_HF_6-31Gx_d$threads.txt
    grep -q '^# Direct SCF' $d || { echo "FAIL: the direct run kept the integrals in core"; fail=1; }
    printf '%s' "$out" | grep -q 'not converged' && { echo "FAIL: $threads threads: an SCF stopped short"; fail=1; }
    grep -q '^# Not converged' $d && { echo "FAIL: $threads threads: the result file reports SCFs stopped short"; fail=1; }
    check_row "OH direct wave number, $threads threads" $d "$HARM" "$(row_value $r "$HARM" 1)/0.01"
    for title in "$IR" "$RAMAN"; do
      check_row "OH direct ${title#\# }, $threads threads" $d "$title" "$(row_value $r "$title" 1)/0.02%"
    done
    check_row "OH direct depolarisation, $threads threads" $d "$DEPOL" "$(row_value $r "$DEPOL" 1)/2e-4"
  done
  ;;
ch_direct_threads)
  # Doublet CH, UHF/3-21G optimised, Raman, the Hartree-Fock family's built-in
  # iteration limits.  The state is a saddle point (no stability analysis):
  # its field equations are indefinite, and a solve that stopped at the first
  # negative curvature sent every polarizability to field SCFs that slide
  # toward the lower state (47-48 warnings; depolarisations 0.44-0.49 by
  # route, thread count and run, where the state's own is 0.4817).  Stored
  # and direct runs at 1 and 4 threads give the response of that state, with
  # no SCF that stops short.
  for variant in s1 s4 d1 d4; do
    threads=${variant#?}
    STEPS=20 mkinput c.inp HF 3-21G vibration 4 0 none "_$variant" CH 0 2 "C 0 0 0" "H 0 0 1.12"
    params p.txt 1e-7 1e-4 "48 0 48 0"
    OMP_NUM_THREADS=$threads
    export OMP_NUM_THREADS
    case $variant in s*) run c.inp ;; *) run c.inp p.txt ;; esac
    f=structure_CH_HF_3-21G_$variant.txt
    printf '%s' "$out" | grep -q 'not converged' && { echo "FAIL: $variant: an SCF stopped short"; fail=1; }
    grep -q '^# Not converged' $f && { echo "FAIL: $variant: the result file reports SCFs stopped short"; fail=1; }
    [ $variant = s1 ] && { r=$f; continue; }
    case $variant in d*) grep -q '^# Direct SCF' $f || { echo "FAIL: $variant kept the integrals in core"; fail=1; } ;; esac
    check_row "CH $variant wave number" $f "$HARM" "$(row_value $r "$HARM" 1)/0.01"
    check_row "CH $variant Raman activity" $f "$RAMAN" "$(row_value $r "$RAMAN" 1)/0.2%"
    check_row "CH $variant depolarisation" $f "$DEPOL" "$(row_value $r "$DEPOL" 1)/2e-3"
  done
  ;;
open_shell_threads)
  # Open-shell Kohn-Sham wave numbers in every run and at every thread
  # count, within 1e-4 cm^-1, with no SCF stopped short: the S2 triplet
  # (2.00 angstrom on the body diagonal), which has no degenerate level at
  # the Fermi level, and O2+ (2Pi_g, 1.12 angstrom on the diagonal).  O2+'s
  # hole once sat where the input's basis functions put it, at an angle to
  # the grid's spheres, so the grid turned it slowly in every SCF and the
  # displaced runs stopped where the threads' rounding left them (2037.1696
  # to 2037.1726 at two threads).
  for row in "O2p O 1.12 1 2 1e-4" "S2 S 2.00 0 3 1e-4"; do
    set -- $row
    mol=$1 el=$2 len=$3 charge=$4 mult=$5 within=$6
    second="$el $(awk -v l="$len" 'BEGIN { c = l / sqrt(3); printf "%.10f %.10f %.10f", c, c, c }')"
    first=
    for t in 1 1 1 2 2 2; do
      mkinput v.inp B3LYP 6-31G vibration 0 0 none "" "$mol" "$charge" "$mult" "$el 0 0 0" "$second"
      OMP_NUM_THREADS=$t run v.inp
      r=structure_${mol}_B3LYP_6-31G.txt
      grep -q '^# Not converged' $r && { echo "FAIL: $mol at $t threads: SCFs stopped short"; fail=1; }
      nu=$(row_value $r "$HARM" 1)
      [ -z "$first" ] && first=$nu
      near "$mol at $t threads: wave number" "$nu" "$first" "$within"
    done
  done
  ;;
hoco_torsion)
  # trans-HOCO (2A', B3LYP/6-31G) at psi4 1.3.2's minimum: the torsion
  # swings the hydroxyl hydrogen about the C-O bond, the O core across the
  # hydrogen's spheres, and on 302-point spheres there its wave number lay
  # at 540.05 cm^-1.  psi4 (UKS b3lyp5, 200 x 974 points): 536.92.
  mkinput v.inp B3LYP 6-31G vibration 0 0 none "" HOCO 0 2 "C -0.316749545825 0.279387783444 -0.000000001263" \
    "O -0.350436674680 -1.094802331481 -0.000000000716" "O 0.668108483775 0.975210188183 0.000000001560" \
    "H -1.270199561112 -1.428608373539 0.000000001638"
  OMP_NUM_THREADS=2 run v.inp
  check_row "HOCO torsion" structure_HOCO_B3LYP_6-31G.txt "$HARM" 536.92/2
  ;;
nco_direct_diagonal)
  # The integral-direct UHF Hessian of NCO (2Pi, 6-31G) on the body
  # diagonal: its displaced SCFs, whose holes turn towards each bend, held
  # to their density test stopped at the limit of 48 cycles and the result
  # file called the Hessian unreliable.  They now converge, and the wave
  # numbers agree with psi4 1.3.2's analytic UHF Hessian at the same
  # geometry and atomic weights (443.54, 487.45, 1176.08, 1777.16 cm^-1).
  params p.txt 1e-9 1e-4 "4*"
  mkinput v.inp HF 6-31G vibration 0 0 none "" NCO 0 2 "N -0.7300355255 -0.7300355255 -0.7300355255" \
    "C -0.0366560652 -0.0366560652 -0.0366560652" "O 0.6662731338 0.6662731338 0.6662731338"
  OMP_NUM_THREADS=2 run v.inp p.txt
  r=structure_NCO_HF_6-31G.txt
  grep -q '^# Direct SCF' $r || { echo "FAIL: NCO kept the integrals in core"; fail=1; }
  printf '%s' "$out" | grep -q 'not converged' && { echo "FAIL: NCO: an SCF stopped short"; fail=1; }
  grep -q '^# Not converged' $r && { echo "FAIL: NCO: the result file reports SCFs stopped short"; fail=1; }
  check_row "NCO wave numbers" $r "$HARM" 443.54/0.05 487.45/0.05 1176.08/0.05 1777.16/0.05
  ;;
pi_bend_turns)
  # HCN+ (2Pi), B3LYP/6-31G `vibration 0` at psi4 1.3.2's minimum, in four
  # turns of the input: along z, on the body diagonal and two general Euler
  # turns.  The displaced runs moved the atoms along the input axes, at an
  # angle to the pi hole, which each run turned by an amount that depended on
  # where its SCF stopped: the soft bend came out -180.11 to -181.98 cm^-1
  # and the rotations' residual reached -817 1/cm^2.  Along the axes of the
  # grid's frame the hole stays in or across each bend's plane, and every
  # turn gives one Hessian.  psi4 (UKS b3lyp5, 200 x 974 points, the same
  # geometry and atomic weights) gives the bend -180.83 cm^-1, this program
  # on a converged grid (150 shells of 974 points) -180.98.
  first=
  while read -r turn axes; do
    printf 'H 0 0 -1.6576826356\nC 0 0 -0.5636149534\nN 0 0 0.6712975890\n' | turned "$axes" >atoms.txt
    mkinput_lines v.inp B3LYP 6-31G vibration 0 0 none "" "HCNp$turn" 1 2 "$(cat atoms.txt)"
    OMP_NUM_THREADS=2 run v.inp
    r=structure_HCNp${turn}_B3LYP_6-31G.txt
    printf '%s' "$out" | grep -q 'not converged' && { echo "FAIL: turn $turn: an SCF stopped short"; fail=1; }
    nus=$(awk '/^# Harmonic frequencies \(wave/ { getline; $1 = ""; print; exit }' $r)
    near "turn $turn: bend against psi4" "$(row_value $r "$HARM" 1)" -180.83 0.5
    if [ -z "$first" ]; then
      first=$nus e_first=$(first_emol $r)
      continue
    fi
    # shellcheck disable=SC2086
    set -- $nus
    for nu in $first; do
      near "turn $turn: wave number against the first turn" "$1" "$nu" 0.01
      shift
    done
    same "turn $turn: Emol" "$e_first" "$(first_emol $r)"
  done <<EOF
$TURNS
e -0.62937505 0.14388175 0.76366556 0.37318028 -0.80602172 0.45941862 0.68163299 0.57413154 0.45359612
EOF
  ;;
pi_radicals)
  # 2Pi radicals, B3LYP/6-31G `vibration 0`, along z and on the body
  # diagonal, at 1 and 2 threads, against psi4 1.3.2's stretch (UKS b3lyp5,
  # scf_type pk, 200 x 974 points, the same geometry and atomic weights).
  # Their displaced SCFs ran on at the gradient floor of the turning hole
  # until DIIS threw the hole elsewhere: all of them stopped at 32 cycles,
  # and ClO's stretch came out 16 to 60 cm^-1 off.  Now they converge at the
  # built-in limits, and both thread counts give one state and one result.
  # case: molecule, bond length (angstrom), psi4's stretch (cm^-1)
  for row in "ClO 1.60 1088.99" "PO 1.50 1336.98" "SH 1.36 2660.15"; do
    set -- $row
    mol=$1 len=$2 ref=$3
    a=$(printf '%s' "$mol" | sed 's/^\([A-Z][a-z]*\).*/\1/') b=$(printf '%s' "$mol" | sed 's/^[A-Z][a-z]*//')
    for axis in z d; do
      case $axis in
      z) second="$b 0 0 $len" ;;
      d) second="$b $(awk -v l="$len" 'BEGIN { c = l / sqrt(3); printf "%.10f %.10f %.10f", c, c, c }')" ;;
      esac
      for t in 1 2; do
        mkinput v.inp B3LYP 6-31G vibration 0 0 none "_$axis$t" "$mol" 0 2 "$a 0 0 0" "$second"
        OMP_NUM_THREADS=$t run v.inp
        r=structure_${mol}_B3LYP_6-31G_$axis$t.txt
        label="$mol along $axis at $t threads"
        printf '%s' "$out" | grep -q 'not converged' && { echo "FAIL: $label: an SCF stopped short"; fail=1; }
        grep -q '^# Not converged' $r && { echo "FAIL: $label: the result file reports SCFs stopped short"; fail=1; }
        near "$label: stretch" "$(row_value $r "$HARM" 1)" $ref 2
      done
      same "$mol along $axis: Emol and stretch at 1 and 2 threads" \
        "$(grep -A1 -e '^# Total molecule energy after' -e "^$HARM" structure_${mol}_B3LYP_6-31G_${axis}1.txt)" \
        "$(grep -A1 -e '^# Total molecule energy after' -e "^$HARM" structure_${mol}_B3LYP_6-31G_${axis}2.txt)"
    done
  done
  ;;
unconverged_report)
  # SCFs that stop at their iteration limit (here the Kohn-Sham molecule
  # limit 3, the molecule itself started from its converged restart file)
  # print their warnings and are named in the result file after the blocks
  # they spoil: the field SCFs of the polarizability, and the displaced and
  # field SCFs of a Hessian with Raman.
  mkinput a.inp SVWN STO-3G energy 0 0 none "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  run a.inp
  cp structure_W_SVWN_STO-3G.bin start.bin
  params p.txt 5 1e-4 "32 24 16 3"
  for job in "energy 1 _p" "vibration 4 _v"; do
    set -- $job
    mkinput b.inp SVWN STO-3G "$1" "$2" 0 start.bin "$3" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
    run b.inp p.txt
    r=structure_W_SVWN_STO-3G$3.txt
    warnings=$(printf '%s\n' "$out" | grep -c 'not converged')
    [ "$warnings" -gt 0 ] || { echo "FAIL: $1: no SCF stopped short"; fail=1; }
    same "$1: lines in the result file" "$warnings" "$(grep -c '^#  Warning: .* not converged' $r)"
    case $1 in
    energy) spoiled="the polarizability tensor above" after="# Polarizability tensor" ;;
    *) spoiled="the Hesse matrix and the wave numbers, intensities and thermal properties from it"
      after="# Zero-point vibration energy" ;;
    esac
    same "$1: report" "# Not converged: $warnings SCFs stopped at the iteration limit; unreliable: $spoiled" \
      "$(grep '^# Not converged' $r)"
    same "$1: report after its blocks" "$after" "$(all_titles $r | grep -B1 '^# Not converged' | head -n 1 | cut -c1-${#after})"
  done
  ;;
ks_ch3)
  # Open-shell Kohn-Sham: planar CH3 with SVWN, the E' pairs degenerate up to
  # the integration grid, which lacks the threefold axis (about 0.9 cm^-1
  # apart here; turning the molecule about that axis moves the bands by
  # as much).
  planar_ch3 SVWN "SVWN CH3 degenerate pair" 1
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
  # Turned and moved, the same wave numbers to the printed digits: the
  # nuclear coupled-perturbed solve stops far enough inside its tolerance
  # (where it stopped at a summed squared change of 1e-12, they moved by up
  # to 3e-4 cm^-1 with the turn; one unit of the last digit is rounding).
  mkinput t.inp HF 6-31GxC vibration 0 0 none "" T 0 1 "O 0.2571556113 -0.3147535082 0.4658576107" \
    "H -0.0417033213 0.5231846644 0.1403485399" "H 1.1141945762 -0.1518377095 0.8351215449"
  run t.inp
  for i in 1 2 3; do
    near "turned wave number $i" "$(row_value structure_T_HF_6-31GxC.txt "# Harmonic frequencies" $i)" \
      "$(row_value $r "# Harmonic frequencies" $i)" 1.5e-4
  done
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
  params p.txt 1e-6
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
  # Open-shell planar CH3: the E' pairs degenerate, six frames.
  planar_ch3 HF "CH3 degenerate pair" 0.01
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
  same "one wave number" "1" "$(row_count structure_G_HF_STO-3G.txt "$HARM")"
  ;;
saddle_nh3)
  # Planar NH3 (D3h, N-H 1.01 angstrom), HF/STO-3G: the umbrella mode is
  # imaginary.  psi4 1.3.2 (isotopic masses, projected): 1051.6i cm^-1;
  # within 5 cm^-1 for the other masses.  The umbrella's displacement is
  # fixed by symmetry (A2'': N and the three H along z, centre of mass
  # kept): N 3 m(H), each H -m(N).
  mkinput n.inp HF STO-3G vibration 0 0 none "" NH3 0 1 "N 0 0 0" "H 1.01 0 0" "H -0.505 0.8747 0" \
    "H -0.505 -0.8747 0"
  run n.inp
  r=structure_NH3_HF_STO-3G.txt
  saddle_checks $r structure_NH3_HF_STO-3G_Vibrate.xyz 1 6
  umbrella=$(row_value $r "$HARM" 1)
  near "umbrella against psi4" "$umbrella" -1051.6 5
  fd=$(fd_wave_number HF STO-3G 0.003 "N 0 0 0 0 0 3.02382" "H 1.01 0 0 0 0 -14.0067" \
    "H -0.505 0.8747 0 0 0 -14.0067" "H -0.505 -0.8747 0 0 0 -14.0067")
  near "umbrella against differences of the gradient" "$umbrella" "$fd" 0.5
  ;;
saddle_co2)
  # Linear CO2 at C-O 1.16 angstrom, B3LYP/STO-3G: both bends imaginary.
  # psi4 1.3.2: 281.8i cm^-1 (twice), here within 5 cm^-1 (grids, masses).
  # A bend along y is fixed by symmetry (Pi_u, centre of mass kept):
  # C 2 m(O), each O -m(C).
  mkinput c.inp B3LYP STO-3G vibration 0 0 none "" CO2 0 1 "C 0 0 0" "O 0 0 1.16" "O 0 0 -1.16"
  run c.inp
  r=structure_CO2_B3LYP_STO-3G.txt
  saddle_checks $r structure_CO2_B3LYP_STO-3G_Vibrate.xyz 2 4
  same "linear" "1" "$(grep -c '^# Linear Molecule' $r)"
  near "bends against psi4" "$(row_value $r "$HARM" 1)" -281.8 5
  near "bends degenerate" "$(row_value $r "$HARM" 2)" "$(row_value $r "$HARM" 1)" 0.1
  fd=$(fd_wave_number B3LYP STO-3G 0.003 "C 0 0 0 0 31.9988 0" "O 0 0 1.16 0 -12.0107 0" "O 0 0 -1.16 0 -12.0107 0")
  near "bend against differences of the gradient" "$(row_value $r "$HARM" 1)" "$fd" 1
  ;;
bent_co2)
  # CO2 bent to about 164 degrees with stretched bonds (C-O 1.414 angstrom,
  # C2 axis y), HF/STO-3G: one imaginary mode, the B2 antisymmetric stretch
  # (the plain diagonalisation listed a rotation at 809.6 cm^-1 instead of
  # it).  The B2 mode is fixed by
  # symmetry as the mass-weighted motion of C_z, O1_z + O2_z, O1_y - O2_y
  # orthogonal to the z translation and the rotation about x, so it takes
  # both projections to match the differences of the gradient along it.
  y=0.2 z=1.4
  mkinput b.inp HF STO-3G vibration 0 0 none "" BCO2 0 1 "C 0 0 0" "O 0 $y $z" "O 0 $y -$z"
  run b.inp
  r=structure_BCO2_HF_STO-3G.txt
  saddle_checks $r structure_BCO2_HF_STO-3G_Vibrate.xyz 1 3
  d=$(awk -v y=$y -v z=$z 'BEGIN { mc = 12.0107; mo = 15.9994; yc = 2 * mo * y / (mc + 2 * mo)
    # Translation t and rotation r in the basis C_z, (O1z + O2z)/sqrt2,
    # (O1y - O2y)/sqrt2 (mass-weighted); the mode is t x r.
    t1 = sqrt(mc); t2 = sqrt(2 * mo); t3 = 0
    r1 = -sqrt(mc) * yc; r2 = sqrt(2 * mo) * (y - yc); r3 = -sqrt(2 * mo) * z
    b1 = t2 * r3 - t3 * r2; b2 = t3 * r1 - t1 * r3; b3 = t1 * r2 - t2 * r1
    # Cartesian: C z, O1 y, O1 z = O2 z, O2 y.
    printf "%.10f %.10f %.10f %.10f", b1 / sqrt(mc), b3 / sqrt(2 * mo), b2 / sqrt(2 * mo), -b3 / sqrt(2 * mo) }')
  set -- $d
  fd=$(fd_wave_number HF STO-3G 0.003 "C 0 0 0 0 0 $1" "O 0 $y $z 0 $2 $3" "O 0 $y -$z 0 $4 $3")
  near "B2 mode against differences of the gradient" "$(row_value $r "$HARM" 1)" "$fd" 0.5
  ;;
single_atom)
  # One atom: no Hessian and no vibration blocks or files.
  mkinput a.inp HF STO-3G vibration 0 0 none "" A 0 1 "Ne 0 0 0"
  run a.inp
  ! grep -q '^# Hesse\|^# Harmonic' structure_A_HF_STO-3G.txt || { echo "FAIL: one atom wrote vibration blocks"; fail=1; }
  [ ! -e structure_A_HF_STO-3G_Spectra.txt ] || { echo "FAIL: one atom wrote a spectrum"; fail=1; }
  same "the line for an atom" "$ATOM_LINE" "$(grep '^# Single atom' structure_A_HF_STO-3G.txt)"
  ;;
ghost_atom)
  # One real atom beside ghosts is an atom in every job: no rotational
  # constants, no vibration or thermal blocks, no infinite values, and in a
  # vibration job the same line as for a lone atom.
  for job in vibration energy; do
    for method in HF MP2; do
      [ $job = vibration ] && [ $method = MP2 ] && continue
      GHOST="2 3" mkinput $job$method.inp $method STO-3G $job 0 0 none "_$job" G 0 1 "Ne 0 0 0" "He 0 0 2.0" \
        "He 0 1.5 0"
      run $job$method.inp
      r=structure_G_${method}_STO-3G_$job.txt
      ! grep -q 'Infinity\|NaN' $r || { echo "FAIL: $job $method: $(grep 'Infinity\|NaN' $r)"; fail=1; }
      ! grep -q '^# Rotational constants\|^# Hesse\|^# Harmonic\|^# Thermal\|Molecule, Symmetry' $r ||
        { echo "FAIL: $job $method: rotation or vibration blocks for one real atom"; fail=1; }
    done
  done
  same "the line for an atom" "$ATOM_LINE" "$(grep '^# Single atom' structure_G_HF_STO-3G_vibration.txt)"
  same "no line outside vibration jobs" "" "$(grep '^# Single atom' structure_G_HF_STO-3G_energy.txt)"
  [ ! -e structure_G_HF_STO-3G_vibration_Spectra.txt ] || { echo "FAIL: one real atom wrote a spectrum"; fail=1; }
  printf '%s' "$out" | grep -q "Vibration analysis" && { echo "FAIL: vibration progress for one real atom"; fail=1; }
  ;;
wide_fields)
  # Values too wide for their columns widen them (with a blank before the
  # digits) instead of printing asterisks: coordinates of +-1e5 angstrom
  # (two He atoms 2e5 angstrom apart, centred at the origin) in the header,
  # optimisation and final coordinate blocks.  A barely bent CO2 (O 1e-4
  # angstrom off the axis, a 0.005 degree bend) is linear: one rotational
  # constant, that of the linear molecule, and no huge one of a "rotation"
  # about the axis.
  STEPS=1 mkinput f.inp HF STO-3G optimize 0 0 none "" FAR 0 1 "He -100000 0 0" "He 100000 0 0"
  run f.inp
  r=structure_FAR_HF_STO-3G.txt
  ! grep -q '\*\*\*' $r || { echo "FAIL: asterisks: $(grep '\*\*\*' $r | head -n 3)"; fail=1; }
  near "header position" "$(awk '/^#   \( *-?[0-9]/ { print $3; exit }' $r)" -100000 1e-9
  near "optimisation position" "$(awk '/^#   1-th atom  \(/ { print $5; exit }' $r)" -100000 1e-2
  same "final coordinates" "He -100000 0 0 He 100000 0 0" \
    "$(awk '/^# Symbol and Cartesian/ { for (i = 0; i < 2; i++) { getline; printf "%s%s %.0f %.0f %.0f", i ? " " : "", $1, $2, $3, $4 } exit }' $r)"
  mkinput b.inp HF STO-3G energy 0 0 none "" BENT 0 1 "C 0 0 0" "O 0 0.0001 1.16" "O 0 0.0001 -1.16"
  run b.inp
  r=structure_BENT_HF_STO-3G.txt
  same "barely bent CO2" "# Linear Molecule, Symmetry Number = 2" "$(grep 'Molecule, Symmetry' $r)"
  same "one rotational constant" 1 "$(row_count $r "# Rotational constants")"
  # B = hbar c / (4 pi I), I = 2 m(O) 1.16^2 (the bend changes it by 1e-8).
  b=$(awk 'BEGIN { i = 2 * 15.9994 * 1822.8885 * 510998.9273 * 1.16 ^ 2; printf "%.7f", 1973.269717 / (12.566370614359172 * i) * 1e8 }')
  near "rotational constant" "$(row_value $r "# Rotational constants" 1)" "$b" 1e-6
  ;;
near_linear)
  # HCN (HF/6-31G*, the program's own linear minimum) with H moved off the
  # axis by 1e-4 angstrom (a 0.005 degree bend: linear by its moments) and
  # by 1e-2 (0.5 degree: its rotation about the axis has the bend's
  # curvature, so it stays a mode): linear, both bends and the stretches of
  # the linear molecule, the same entropy.  Reference: the linear run and
  # psi4 at its own linear minimum (bends 889.17, stretches 2438.30 and
  # 3679.81 cm^-1).
  for off in 0 1e-4 1e-2; do
    mkinput h$off.inp HF 6-31GxC vibration 0 0 none "_$off" HCN 0 1 "C 0 0 -0.4906195718" \
      "H $off 0 -1.5496315066" "N 0 0 0.6419069911"
    run h$off.inp
  done
  r=structure_HCN_HF_6-31GxC_0.txt
  check_row "linear HCN against psi4" $r "$HARM" 889.17/0.5 889.17/0.5 2438.30/1 3679.81/1
  entropy() { awk '/^#  Entropy per mol/ { getline; print $(NF); exit }' "$1"; }
  for off in 1e-4 1e-2; do
    b=structure_HCN_HF_6-31GxC_$off.txt
    tolerance=$([ $off = 1e-4 ] && echo 0.01 || echo 1)
    same "$off: linear" "# Linear Molecule, Symmetry Number = 1" "$(grep 'Molecule, Symmetry' $b)"
    same "$off: four wave numbers" 4 "$(row_count $b "$HARM")"
    check_row "$off: wave number" $b "$HARM" "$(row_value $r "$HARM" 1)/$tolerance" \
      "$(row_value $r "$HARM" 2)/$tolerance" "$(row_value $r "$HARM" 3)/$tolerance" "$(row_value $r "$HARM" 4)/$tolerance"
    near "$off: total entropy" "$(entropy $b)" "$(entropy $r)" 0.01
  done
  # Planar CH3 where the program's B3LYP/6-31G* optimisation ends (C a few
  # 1e-6 angstrom off the centre): D3h, symmetry number 6.
  mkinput c.inp HF STO-3G energy 0 0 none "" CH3 0 2 "C -0.0000000008 0.0000013854 0.0000025718" \
    "H 0.0000000012 1.0830967738 0.0000202537" "H 0.9379874044 -0.5415525435 -0.0000178425" \
    "H -0.9379874011 -0.5415525430 -0.0000178422"
  run c.inp
  same "optimised CH3" "# Non-linear Molecule, Symmetry Number = 6" "$(grep 'Molecule, Symmetry' structure_CH3_HF_STO-3G.txt)"
  ;;
*) unknown_case ;;
esac
exit $fail
