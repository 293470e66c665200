#!/bin/sh
# --help prints the comment below (usage, options, environment) and exits.
case "${1:-}" in -h | --help) sed -n '4,/^set -eu/{/^set -eu/d;s/^# \{0,1\}//;p;}' "$0" && exit 0 ;; esac
# Whole-program benchmark of the "vibration" job: runs Vodivaze in a scratch
# directory and prints per run the wall time, the peak memory, Emol and the
# wave numbers (and, with the Raman bit, the Raman activities and
# depolarisation ratios), each against its reference with the difference:
#   water_hf       W* (psi4 1.3.2's RHF/6-31G* minimum) in HF/6-31GxC: psi4's
#                  analytic Hessian treated as this program does (atomic
#                  weights H 1.00794, O 15.9994, nothing projected) 1826.438,
#                  4070.214, 4188.439 cm^-1 within 0.1; Emol -76.010746508 Eh;
#   benzene_hf     benzene.xyz in HF/6-31GxC: psi4 1.3.2's analytic Hessian
#                  treated likewise (C 12.0107), within 0.1 cm^-1;
#   water_raman    W* as water_hf with propmask 4: Raman activities from
#                  psi4's CPHF polarizabilities differentiated at +-0.001 A
#                  with this program's masses 5.7229, 75.527, 39.080 A^4/amu
#                  within 0.5 %, depolarisation 0.5300, 0.1830, 0.7500 within
#                  1e-3 (NWChem 7.0.2, isotopic masses, differences along the
#                  modes: 5.7237, 75.538, 39.086);
#   water_b3lyp    W_B3 (psi4's b3lyp5/6-31G* minimum) in B3LYP/6-31GxC with
#                  propmask 4: psi4's differences of analytic gradients with
#                  this program's masses, unprojected, 1712.43, 3723.90,
#                  3845.80 cm^-1 within 3 (the grids differ), IR 75.60, 1.632,
#                  19.11 km/mol within 3 % (the 1.632 within 0.1), Raman 7.992,
#                  78.975, 39.151 within 3 %, depolarisation 0.548, 0.182, 0.750
#                  within 0.01; Emol -76.371828 Eh (psi4, 150 x 974 grid)
#                  within 2e-5;
#   benzene_b3lyp  benzene.xyz in B3LYP/6-31GxC: psi4 1.3.2's frequency
#                  ('b3lyp5') on its default grid treated as above, recorded
#                  below, within 3 cm^-1; Emol within 1e-4 Eh.
# Peers, measured in the same run when installed (each skipped cleanly when
# absent): psi4's frequency('scf') for the HF runs and frequency('b3lyp5')
# for the B3LYP runs on the same input with as many threads (time ratio;
# its wave numbers against this program's), NWChem's `task dft raman` with
# `xc HFexch 1.0` for water_raman (mpirun with as many processes; time
# ratio; its Raman activities against this program's within 0.5 %).
#   bench/vibration_runs.sh [path/to/Vodivaze]
#   THREADS (default 8: keep it at the free cores, since OpenMP teams larger
#   than those slow down by orders of magnitude on a loaded machine);
#   RUNS (default: all five, in the order above);
#   PEERS=0 runs no peer; PSI4_BENZENE=0 skips psi4 on benzene (its B3LYP
#   frequency('b3lyp5') alone takes about 16 min at 8 threads).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prog=$(cd "$(dirname "${1:-$here/../build/Vodivaze}")" && pwd)/$(basename "${1:-Vodivaze}")
threads=${THREADS:-8}
runs=${RUNS:-water_hf benzene_hf water_raman water_b3lyp benzene_b3lyp}
peers=${PEERS:-1}
psi4_benzene=${PSI4_BENZENE:-1}
export OMP_NUM_THREADS=$threads
. "$here/../tests/e2e/input_template.sh"
. "$here/geometries.sh"
. "$here/vodivaze_job.sh"
. "$here/peers.sh"
. "$here/vibration_references.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
status=0

check() { compare_lists "$@" || status=1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# vib <label> <molname> <method> <propmask> <geometry function> <suffix>:
# sets wall, nu, result (the result file) of the run.
vib() {
  label=$1 mol=$2 method=$3 mask=$4 geometry=$5 suffix=$6
  old_ifs=$IFS
  IFS='
'
  # shellcheck disable=SC2046
  set -- $($geometry)
  IFS=$old_ifs
  mkinput "$mol$suffix.inp" "$method" 6-31GxC vibration "$mask" 0 none "$suffix" "$mol" 0 1 "$@"
  /usr/bin/time -f '%e %M' -o time.txt "$prog" "$mol$suffix.inp" >"$mol$suffix.out" 2>&1 ||
    { echo "$label: run failed"; status=1; }
  read -r wall kb <time.txt
  result="structure_${mol}_${method}_6-31GxC$suffix.txt"
  nu=$(block "$result" "# Harmonic frequencies")
  printf '%-30s %9.2f s %9.1f MB   Emol %s Eh\n' "$label" "$wall" "$((kb))e-3" "$(emol "$result")"
}

# psi4_run <label> <method> <geometry function> <our wall time> <our wave numbers>
psi4_run() {
  psi4_frequency "$2" "$3" "$threads"
  if [ -n "$psi4_nu" ]; then
    printf '%-30s %9.2f s %9.1f MB   Vodivaze / psi4 %s\n' "psi4 $1" "$pwall" "$((pkb))e-3" "$(ratio "$4" "$pwall")"
    tolerance=0.1
    [ "$2" = scf ] || tolerance=3
    check "wave numbers against psi4's of this run [cm^-1]" "$5" "$psi4_nu" $tolerance
  else
    echo "psi4 $1: did not run (see its output): no time ratio"
  fi
}

# The Raman activities of NWChem's output, one line: its lines
# "rminfo(k)=( wave number, activity, ...)" of the vibrational modes.
nwchem_raman() {
  awk -F'[(),=]+' '/^rminfo\(/ { printf "%s%s", sep, $4 + 0; sep = " " } END { print "" }' "$1"
}
# nwchem_raman_run <label> <geometry function> <our wall time> <our Raman activities>
nwchem_raman_run() {
  {
    printf 'start job\nscratch_dir %s\npermanent_dir %s\n' "$dir" "$dir"
    printf 'geometry units angstrom noautoz nocenter noautosym\n'
    $2 | awk '{ print "  " $1, $2, $3, $4 }'
    printf 'end\nbasis cartesian\n  * library 6-31G*\nend\n'
    printf 'dft\n  xc HFexch 1.0\n  convergence energy 1e-10\nend\nproperty\n  response 1 0.0\nend\ntask dft raman\n'
  } >job.nw
  nwchem_time "$threads"
  if [ -n "$nwe" ]; then
    printf '%-30s %9.2f s %9.1f MB   Vodivaze / NWChem %s\n' "NWChem $1" "$nwall" "$((nkb))e-3" "$(ratio "$3" "$nwall")"
    check "Raman activities against NWChem's of this run [%]" "$4" "$(nwchem_raman job.out)" 0.5 %
  else
    echo "NWChem $1: did not run (see its output): no time ratio"
  fi
}
have() { [ "$peers" != 0 ] && command -v "$1" >/dev/null 2>&1; }

printf '%-30s %11s %12s\n' "run (threads $threads)" "wall time" "peak memory"
for run in $runs; do
  case $run in
  water_hf)
    vib "water W* HF/6-31GxC" W HF 0 water_wstar ""
    check "Emol [Eh]" "$(emol "$result")" -76.010746508 2e-6
    check "wave numbers [cm^-1]" "$nu" "$WATER_REF" 0.1
    if have psi4; then psi4_run "water W* frequency('scf')" scf water_wstar "$wall" "$nu"; fi
    ;;
  benzene_hf)
    vib "benzene HF/6-31GxC" bz HF 0 benzene_ref ""
    check "Emol [Eh]" "$(emol "$result")" -230.702873817 2e-6
    check "wave numbers [cm^-1]" "$nu" "$BENZENE_REF" 0.1
    if have psi4 && [ "$psi4_benzene" != 0 ]; then psi4_run "benzene frequency('scf')" scf benzene_ref "$wall" "$nu"; fi
    ;;
  water_raman)
    vib "water W* HF Raman" W HF 4 water_wstar _R
    raman=$(block "$result" "# Raman scattering")
    check "Emol [Eh]" "$(emol "$result")" -76.010746508 2e-6
    check "wave numbers [cm^-1]" "$nu" "$WATER_REF" 0.1
    check "Raman activities [%]" "$raman" "5.7229 75.527 39.080" 0.5 %
    check "depolarisation ratios" "$(block "$result" "# Depolarization ratios")" "0.5300 0.1830 0.7500" 1e-3
    if have nwchem && have mpirun; then nwchem_raman_run "water W* task dft raman" water_wstar "$wall" "$raman"; fi
    ;;
  water_b3lyp)
    vib "water W_B3 B3LYP Raman" W B3LYP 4 water_wb3 ""
    check "Emol [Eh]" "$(emol "$result")" -76.371828 2e-5
    check "wave numbers [cm^-1]" "$nu" "$WB3_REF" 3
    ir=$(block "$result" "# Infrared(IR)")
    check "IR intensities [%]" "$(echo "$ir" | awk '{ print $1, $3 }')" "75.60 19.11" 3 %
    check "IR intensity 2 [km/mol]" "$(echo "$ir" | awk '{ print $2 }')" 1.632 0.1
    check "Raman activities [%]" "$(block "$result" "# Raman scattering")" "7.992 78.975 39.151" 3 %
    check "depolarisation ratios" "$(block "$result" "# Depolarization ratios")" "0.548 0.182 0.750" 0.01
    if have psi4; then psi4_run "water W_B3 frequency('b3lyp5')" b3lyp5 water_wb3 "$wall" "$nu"; fi
    ;;
  benzene_b3lyp)
    vib "benzene B3LYP/6-31GxC" bz B3LYP 0 benzene_ref ""
    check "Emol [Eh]" "$(emol "$result")" "$BENZENE_B3_E" 1e-4
    check "wave numbers [cm^-1]" "$nu" "$BENZENE_B3_REF" 3
    if have psi4 && [ "$psi4_benzene" != 0 ]; then
      psi4_run "benzene frequency('b3lyp5')" b3lyp5 benzene_ref "$wall" "$nu"
    fi
    ;;
  *)
    echo "unknown run $run"
    status=1
    ;;
  esac
done
exit $status
