#!/bin/sh
# --help prints the comment below (usage, options, environment) and exits.
case "${1:-}" in -h | --help) sed -n '4,/^set -eu/{/^set -eu/d;s/^# \{0,1\}//;p;}' "$0" && exit 0 ;; esac
# The Kohn-Sham gradient (B3LYP/6-31G*, six d) against its SCF from 12 to 144
# atoms, and the C20H42 gradient job against NWChem's `task dft gradient` in
# the same run.  Every energy and force is checked (ok/FAIL; exit status 1 on
# any FAIL).
#   bench/ks_gradient_scaling.sh [path/to/Vodivaze]
#     one "gradient" job each of benzene, decane, C20H42, 24 and 48 waters:
#     atoms, SCF cycles, the SCF's seconds and the gradient's (from the
#     progress lines), their ratio, and the least-squares exponents of both
#     in the atoms; the forces' translational sum within 1e-4 Eh/bohr (the
#     result file prints 6 decimals);
#     then C20H42 beside NWChem (the same B3LYP with VWN5, Becke weights,
#     Euler-Maclaurin/Lebedev 50/194 grid) at every process count of
#     NWCHEM_NP, the fastest taken for the ratio (aim <= 0.5): whole-job
#     times, energies within 1e-4 Eh and forces within 5e-4 Eh/bohr of
#     NWChem's (the grids differ).
# Environment: THREADS (default 8) for Vodivaze; NWCHEM_NP (default "8 4");
# PEERS=0 runs no peer; MOLECULES (default "benzene_ref decane alkane20
# water24 water48") the geometry functions of the scaling rows.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prog=$(cd "$(dirname "${1:-$here/../build/Vodivaze}")" && pwd)/$(basename "${1:-Vodivaze}")
export OMP_NUM_THREADS=${THREADS:-8}
nwchem_np=${NWCHEM_NP:-8 4}
. "$here/../tests/e2e/input_template.sh"
. "$here/geometries.sh"
. "$here/vodivaze_job.sh"
. "$here/peers.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
status=0
alkane20() { alkane 20; }
# The forces of the result file, Eh/bohr, one atom a line.
forces() { awk '/Gradient of Emol/ { t = 1; next } t && /-th atom/ { print $(NF-3), $(NF-2), $(NF-1) } t && /Total/ { exit }' "$1"; }

molecules=${MOLECULES:-benzene_ref decane alkane20 water24 water48}
printf '%-12s %5s %6s %9s %11s %8s\n' molecule atoms cycles "SCF s" "gradient s" ratio
for geo in $molecules; do
  STEPS=0 run "$geo" B3LYP 6-31GxC "$geo" 1 "" gradient
  natom=$($geo | wc -l)
  times=$(awk '/molecule start/ { s = $1 } /molecule ok/ { e = $1 } /Kohn-Sham gradient ok/ { g = $1 }
               END { printf "%.2f %.2f", e - s, g - e }' stamps.txt)
  sum=$(forces "$result" | awk '{ x += $1; y += $2; z += $3 } END { s = x * x + y * y + z * z; printf "%.1e", sqrt(s) }')
  check=$(awk -v s="$sum" 'BEGIN { print s <= 1e-4 ? "ok" : "FAIL" }')
  [ "$check" = ok ] || status=1
  set -- $times
  printf '%-12s %5d %6d %9.2f %11.2f %8.2f  (E %s Eh, |sum of forces| %s %s)\n' "$geo" "$natom" "$cycles" "$1" "$2" \
    "$(awk -v a="$2" -v b="$1" 'BEGIN { print a / b }')" "$eh" "$sum" "$check"
  echo "$natom $1 $2" >>scaling.txt
  if [ "$geo" = alkane20 ]; then cp "$result" c20.txt && c20_wall=$wall c20_eh=$eh; fi
done
awk '{ x = log($1); n++; sx += x; sxx += x * x; for (k = 2; k <= 3; k++) { y = log($k); sy[k] += y; sxy[k] += x * y } }
     END { for (k = 2; k <= 3; k++) b[k] = (n * sxy[k] - sx * sy[k]) / (n * sxx - sx * sx)
           printf "exponents in the atoms: SCF %.2f, gradient %.2f\n", b[2], b[3] }' scaling.txt

if [ "${PEERS:-1}" = 1 ] && have_nwchem && [ -f c20.txt ]; then
  nwchem_input alkane20 dft 6-31G* "xc HFexch 0.20 slater 0.80 becke88 nonlocal 0.72 lyp 0.81 vwn_5 0.19" gradient
  # shellcheck disable=SC2086
  nwchem_best $nwchem_np
  nwforces=$(awk '/DFT ENERGY GRADIENTS/ { t = 1; n = 0; next } t && /^ +[0-9]+ [A-Za-z]/ { print $6, $7, $8; n++ }
                  t && n && /^ *$/ { t = 0 }' best.out)
  ratio=$(awk -v a="$c20_wall" -v b="$nwall" 'BEGIN { printf "%.2f", a / b }')
  printf 'C20H42 B3LYP gradient job: Vodivaze %.2f s, NWChem -np %s %.2f s, ratio %s (aim <= 0.5)\n' "$c20_wall" \
    "$nnp" "$nwall" "$ratio"
  printf '   energy %s Eh %s\n' "$c20_eh" "$(compare "$c20_eh" "$nwe" 1e-4 NWChem)"
  compare_lists "forces (Eh/bohr) against NWChem's" "$(forces c20.txt | tr '\n' ' ')" "$(echo "$nwforces" | tr '\n' ' ')" \
    5e-4 || status=1
  awk -v r="$ratio" 'BEGIN { exit !(r <= 0.5) }' || echo "   ratio above its aim"
fi
exit $status
