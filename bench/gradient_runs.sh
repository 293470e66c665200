#!/bin/sh
# --help prints the comment below (usage, options, environment) and exits.
case "${1:-}" in -h | --help) sed -n '4,/^set -eu/{/^set -eu/d;s/^# \{0,1\}//;p;}' "$0" && exit 0 ;; esac
# Speed of the "gradient" job against NWChem 7.0.2 in the same run, and how
# the gradient's cost grows beside the SCF's; 6-31G* with six d throughout.
# Every energy is checked against its reference and every force against
# NWChem's (ok/FAIL; exit status 1 on any FAIL), since a fast wrong number is
# a fault.
#   bench/gradient_runs.sh --table [path/to/Vodivaze]
#     C20H42 (62 atoms, alkane 20) HF and B3LYP "gradient" jobs, whole-job
#     wall time with the SCF and gradient phases, against NWChem's `task scf
#     gradient` (default SCF with cached integrals and `scf; direct`) and
#     `task dft gradient`, each at every process count of NWCHEM_NP, the
#     fastest taken for the ratio (aim <= 0.5); the HF job also with the
#     integral-direct SCF (RAM limit 1e-9 GB) beside the default run, the
#     gradient phases' ratio printed; energies against the references below,
#     HF forces against NWChem's within 2e-5 hartree/bohr, B3LYP forces
#     within 2e-4 of NWChem's at its grid xfine (bench/c20_b3lyp_fine_forces.txt).
#   bench/gradient_runs.sh --scale [path/to/Vodivaze]
#     HF "gradient" jobs of benzene, decane, C20H42, 24 and 48 waters (12 to
#     144 atoms): SCF seconds, gradient seconds and their ratio per molecule,
#     and the least-squares exponents of both in the atoms.  B3LYP=1 adds the
#     same for B3LYP, whose 48 waters have every other layer turned over (the
#     aligned ones have no converged Kohn-Sham state; see geometries.sh).  The printed forces (six decimals) sum to zero within
#     their rounding, 5e-7 hartree/bohr per atom.
# Environment: THREADS (default 8) for Vodivaze; NWCHEM_NP (default "8 4")
# the NWChem process counts tried; PEERS=0 runs no peer; B3LYP=0 leaves out
# the B3LYP row of --table (B3LYP=1 adds B3LYP to --scale).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
case "${1:-}" in
  --table | --scale) mode=${1#--} && shift ;;
  *) echo "usage: $0 --table | --scale [path/to/Vodivaze]" && exit 1 ;;
esac
prog=$(cd "$(dirname "${1:-$here/../build/Vodivaze}")" && pwd)/$(basename "${1:-Vodivaze}")
threads=${THREADS:-8}
nwchem_np=${NWCHEM_NP:-8 4}
peers=${PEERS:-1}
export OMP_NUM_THREADS=$threads
. "$here/../tests/e2e/input_template.sh"
. "$here/geometries.sh"
. "$here/vodivaze_job.sh"
. "$here/peers.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
status=0
b3lyp_xc="xc HFexch 0.20 slater 0.80 becke88 nonlocal 0.72 lyp 0.81 vwn_5 0.19"
params 1e-9 "48 24 48 32" >direct.txt
c20() { alkane 20; }

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
aim() { awk -v r="$1" -v l="$2" 'BEGIN { printf "aim <= %s %s", l, r <= l ? "met" : "not met" }'; }
check() {
  c=$(compare "$2" "$3" "$4" "$5")
  [ -n "$c" ] || c="(no $5 energy: FAIL)"
  printf '   %-22s %s Eh %s\n' "$1" "$2" "$c"
  case $c in *FAIL*) status=1 ;; esac
}

# check_forces <label> <ours> <theirs> <tolerance>
check_forces() {
  compare_lists "$1" "$2" "$3" "$4" || status=1
}
# The net force of a result file, the largest of its three components.
net_force() { forces "$1" | awk '{ for (i = 1; i <= NF; i++) s[(i - 1) % 3] += $i
    m = 0; for (c = 0; c < 3; c++) { a = s[c] < 0 ? -s[c] : s[c]; if (a > m) m = a } printf "%.1e", m }'; }

# peer_row <label> <arguments of nwchem_input...>: NWChem's fastest run at
# each process count of NWCHEM_NP; sets nwall, nwe, nwf (forces).
peer_row() {
  nwall="" nwe="" nwf="" label=$1
  shift
  { [ "$peers" != 0 ] && have_nwchem; } || { echo "   NWChem not run"; return 0; }
  nwchem_input "$@"
  # shellcheck disable=SC2086
  nwchem_best $nwchem_np
  if [ -z "$nwe" ]; then
    echo "   $label failed"
    status=1
    return 0
  fi
  nwf=$(nwchem_forces best.out)
  printf '   %-26s %8.2f s (-np %s)\n' "$label" "$nwall" "$nnp"
}

# gradient_row <label> <method> <reference Eh> <force tolerance> <NWChem kinds...>
gradient_row() {
  label=$1 method=$2 reference=$3 tolerance=$4
  shift 4
  echo "$label"
  run c20 "$method" 6-31GxC c20 1 "" gradient
  vwall=$wall veh=$eh vf=$(forces "$result") vgrad=$(gradient_seconds)
  printf '   %-26s %8.2f s (SCF %.2f s, %d cycles; gradient %.2f s; peak %.2f GB)\n' "Vodivaze" "$vwall" \
    "$(scf_seconds)" "$cycles" "$vgrad" "$(awk -v k="$kb" 'BEGIN { print k / 1e6 }')"
  if [ -n "$reference" ]; then check "E" "$veh" "$reference" 2e-6 ref; else printf '   %-22s %s Eh (no reference given)\n' E "$veh"; fi
  [ "$method" = B3LYP ] && check_forces "forces against NWChem's grid xfine [hartree/bohr]" "$vf" \
    "$(grep -v '^#' "$here/c20_b3lyp_fine_forces.txt" | tr '\n' ' ')" "$tolerance"
  printf '   net force %s hartree/bohr\n' "$(net_force "$result")"
  if [ "$method" = HF ]; then
    run c20 HF 6-31GxC c20 1 direct.txt gradient
    printf '   %-26s %8.2f s (gradient %.2f s, direct / stored %s)\n' "Vodivaze direct SCF" "$wall" \
      "$(gradient_seconds)" "$(ratio "$(gradient_seconds)" "$vgrad")"
    check "E direct" "$eh" "$veh" 1e-9 stored
    check_forces "forces direct against stored [hartree/bohr]" "$(forces "$result")" "$vf" 2e-6
  fi
  fastest=""
  for kind in "$@"; do
    case $kind in
      scf) peer_row "NWChem scf gradient" c20 scf 6-31G* "" gradient ;;
      direct) peer_row "NWChem scf direct gradient" c20 scf 6-31G* "" gradient direct ;;
      dft) peer_row "NWChem dft gradient" c20 dft 6-31G* "$b3lyp_xc" gradient ;;
    esac
    [ -n "$nwall" ] || continue
    # HF: the same energy and forces. B3LYP: the peer's timed grid is as
    # coarse as ours, so the forces are checked against its fine grid below.
    if [ "$method" = HF ]; then
      check "E NWChem" "$nwe" "$veh" 2e-6 Vodivaze
      check_forces "forces against NWChem's [hartree/bohr]" "$vf" "$nwf" "$tolerance"
    fi
    if [ -z "$fastest" ] || awk -v a="$nwall" -v b="$fastest" 'BEGIN { exit !(a < b) }'; then fastest=$nwall; fi
  done
  [ -n "$fastest" ] && printf '   Vodivaze / NWChem (fastest %.2f s) %s, %s\n' "$fastest" "$(ratio "$vwall" "$fastest")" \
    "$(aim "$(ratio "$vwall" "$fastest")" 0.5)"
  return 0
}

table() {
  uptime
  printf 'Vodivaze %s, %s threads; NWChem at -np %s, the fastest kept\n' "$prog" "$threads" "$nwchem_np"
  # Reference: this program's energy, NWChem's -781.832771239 within 1e-8.
  gradient_row "C20H42 HF gradient" HF -781.83277125 2e-5 scf direct
  # B3LYP: the energy against Vodivaze's own record (the peer's VWN5 differs).
  [ "${B3LYP:-1}" != 0 ] && gradient_row "C20H42 B3LYP gradient" B3LYP "${C20_B3LYP_EH:-}" 2e-4 dft
  return 0
}

scale() {
  uptime
  printf '%-10s %6s %8s %10s %10s %8s %12s\n' molecule atoms method "SCF s" "gradient s" ratio "net force"
  for method in HF ${B3LYP:+B3LYP}; do
    [ "$method" = B3LYP ] && [ "${B3LYP:-0}" = 0 ] && continue
    : >fit.txt
    # B3LYP: 48 waters with every other layer turned over (see geometries.sh).
    big=water48
    [ "$method" = B3LYP ] && big=water48_turned
    for m in benzene_ref:12 decane:32 c20:62 water24:72 $big:144; do
      geometry=${m%:*} atoms=${m#*:}
      run s "$method" 6-31GxC "$geometry" 1 "" gradient
      s=$(scf_seconds) g=$(gradient_seconds) net=$(net_force "$result")
      echo "$atoms $s $g" >>fit.txt
      printf '%-10s %6d %8s %10.2f %10.2f %8s %12s\n' "$geometry" "$atoms" "$method" "$s" "$g" "$(ratio "$g" "$s")" "$net"
      awk -v n="$net" -v a="$atoms" 'BEGIN { exit !(n + 0 > 5e-7 * a) }' &&
        { echo "   net force above the printed forces' rounding: FAIL"; status=1; }
    done
    awk -v m="$method" '{ x = log($1); n++; sx += x; sxx += x * x; for (k = 2; k <= 3; k++) { y[k] = log($k); sy[k] += y[k]; sxy[k] += x * y[k] } }
      END { for (k = 2; k <= 3; k++) b[k] = (n * sxy[k] - sx * sy[k]) / (n * sxx - sx * sx)
        printf "%s: SCF ~ atoms^%.2f, gradient ~ atoms^%.2f (least squares over %d molecules)\n", m, b[2], b[3], n }' fit.txt
  done
}

case $mode in table) table ;; scale) scale ;; esac
exit $status
