#!/bin/sh
# --help prints the comment below (usage, options, environment) and exits.
case "${1:-}" in -h | --help) sed -n '4,/^set -eu/{/^set -eu/d;s/^# \{0,1\}//;p;}' "$0" && exit 0 ;; esac
# Accuracy rows of the Kohn-Sham grid in molecules with an atom beyond neon:
# B3LYP against psi4 1.3.2 at 200 x 974 points (bench/grid_references.sh),
# each molecule in three orientations: its main axis along z, along the body
# diagonal, and turned by fixed Euler angles (z-y-z: 0.4, 1.1, 2.3 rad).
# Per molecule (6-31G):
#   - `vibration 40` from psi4's minimum: each wave number per orientation,
#     the largest difference between orientations (aim <= 2 cm^-1) and from
#     psi4's (aim <= 5 cm^-1), the job's wall time;
#   - `gradient` at a fixed geometry off the minimum: Emol minus psi4's (uEh;
#     aim within ENERGY_AIM), the largest force component's difference from
#     psi4's forces turned alike (aim <= 2e-5 Eh/bohr), the grid points and
#     the SCF's seconds.
# Then the energies of the speed rows (CH3Cl, SiCl4, GeCl4 B3LYP/6-31G*,
# geometries.sh) in the three orientations against psi4's, with their grid
# points and SCF seconds.  A missed aim or a failed run gives exit status 1.
#   bench/grid_accuracy.sh [path/to/Vodivaze]
#   MOLECULES (default: HCl HBr H2Se PH3 SiH3Cl CH3Cl ClF Cl2 KH CuH ZnH2);
#   SPEED_ROWS (default: CH3Cl SiCl4 GeCl4; empty for none);
#   ORIENTATIONS (default: z diagonal turned);
#   VIBRATIONS=0 skips the vibration jobs, FIXED=0 the gradients at the
#   fixed geometries;
#   ENERGY_AIM in uEh (default 25, the README's bound beyond neon);
#   OMP_NUM_THREADS (default 2) is passed on to the program.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prog=$(cd "$(dirname "${1:-$here/../build/Vodivaze}")" && pwd)/$(basename "${1:-Vodivaze}")
molecules=${MOLECULES-HCl HBr H2Se PH3 SiH3Cl CH3Cl ClF Cl2 KH CuH ZnH2}
speed_rows=${SPEED_ROWS-CH3Cl SiCl4 GeCl4}
orientations=${ORIENTATIONS:-z diagonal turned}
vibrations=${VIBRATIONS:-1}
fixed=${FIXED:-1}
energy_aim=${ENERGY_AIM:-25}
export OMP_NUM_THREADS="${OMP_NUM_THREADS:-2}"
. "$here/../tests/e2e/input_template.sh"
. "$here/geometries.sh"
. "$here/vodivaze_job.sh"
. "$here/grid_references.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

# turn <orientation>: the "symbol x y z" lines of standard input turned; with
# the symbol "-" a line of 3n values (a gradient) is turned triple by triple.
turn() {
  awk -v o="$1" 'function mul(a, b, c,   i, j, k) { for (i = 1; i <= 3; i++) for (j = 1; j <= 3; j++) {
        c[i, j] = 0; for (k = 1; k <= 3; k++) c[i, j] += a[i, k] * b[k, j] } }
    function rz(m, t) { split("", m); m[1, 1] = m[2, 2] = cos(t); m[1, 2] = -sin(t); m[2, 1] = sin(t)
      m[3, 3] = 1; m[1, 3] = m[2, 3] = m[3, 1] = m[3, 2] = 0 }
    function ry(m, t) { split("", m); m[1, 1] = m[3, 3] = cos(t); m[1, 3] = sin(t); m[3, 1] = -sin(t)
      m[2, 2] = 1; m[1, 2] = m[2, 1] = m[2, 3] = m[3, 2] = 0 }
    function point(x, y, z, i) { for (i = 1; i <= 3; i++) p[i] = r[i, 1] * x + r[i, 2] * y + r[i, 3] * z }
    BEGIN { if (o == "z") rz(r, 0)
      # z onto (1,1,1)/sqrt(3): about (-1,1,0)/sqrt(2) by acos(1/sqrt(3)).
      else if (o == "diagonal") { rz(a, -atan2(1, 1)); ry(b, atan2(sqrt(2), 1)); rz(c, atan2(1, 1))
        mul(c, b, t); mul(t, a, r) }
      else if (o == "turned") { rz(a, 0.4); ry(b, 1.1); rz(c, 2.3); mul(a, b, t); mul(t, c, r) }
      else { print "unknown orientation " o > "/dev/stderr"; exit 1 } }
    $1 == "-" { for (k = 2; k <= NF; k += 3) { point($k, $(k + 1), $(k + 2)); printf "%.9f %.9f %.9f ", p[1], p[2], p[3] }
      print ""; next }
    { point($2, $3, $4); printf "%s %.8f %.8f %.8f\n", $1, p[1], p[2], p[3] }'
}
# The reference <name> of molecule <molecule> from grid_references.sh.
ref() { eval "printf '%s\n' \"\${GRID_${1}_$2:-}\""; }
geometry() { printf '%s\n' "$lines"; }
largest() { awk '{ for (i = 1; i <= NF; i++) { a = $i < 0 ? -$i : $i; if (a > m) m = a } } END { printf "%.3g", m }'; }
# aim <value> <limit>: "" within the limit, else " MISSED" (which ends the
# script with status 1).
aim() { awk -v v="$1" -v l="$2" 'BEGIN { v = v < 0 ? -v : v; if (!(v <= l)) printf " MISSED" }'; }
# force_errors <forces> <gradient>: the forces plus the gradient, value by value.
force_errors() { awk -v a="$1" -v b="$2" 'BEGIN { n = split(a, x); split(b, y); for (i = 1; i <= n; i++) printf "%.9f ", x[i] + y[i] }'; }

# single <reference> <basis> <job> <orientation> <geometry lines> <reference gradient or "">:
# adds to the rows: Emol minus psi4's (uEh), the largest force difference,
# the grid points and the SCF seconds.
single() {
  lines=$(printf '%s\n' "$5" | turn "$4")
  if ! STEPS=0 run "$1" B3LYP "$2" geometry 1 "" "$3"; then energies="$energies / failed"; return 0; fi
  de=$(awk -v e="$(emol "$result")" -v r="$(ref "$1" E)" 'BEGIN { printf "%.1f", 1e6 * (e - r) }')
  energies="$energies / $de$(aim "$de" "$energy_aim")"
  points="$points / $(grid_points "$result")" scf="$scf / $(scf_seconds)"
  if [ -n "$6" ]; then
    df=$(force_errors "$(forces "$result")" "$(printf -- '- %s\n' "$6" | turn "$4")" | largest)
    dforce="$dforce / $df$(aim "$df" 2e-5)"
  fi
}

# vibrations <molecule>: the table of wave numbers per orientation.
vibrations() {
  if [ -z "$(ref "$1" NU)" ]; then echo "$1: no psi4 wave numbers in grid_references.sh" >>summary.txt && return 0; fi
  nus="" walls=""
  for o in $orientations; do
    lines=$(ref "$1" START | turn "$o")
    if STEPS=40 run "$1" B3LYP 6-31G geometry 1 "" vibration; then
      nus="$nus$(block "$result" "# Harmonic frequencies")
" walls="$walls $wall"
    else
      nus="$nus
" walls="$walls failed"
    fi
  done
  printf '%s' "$nus" | awk -v ref="$(ref "$1" NU)" -v mol="$1" '{ n[NR] = NF; for (i = 1; i <= NF; i++) v[NR, i] = $i }
    END { m = split(ref, r)
      for (i = 1; i <= m; i++) { lo = 1e9; hi = -1e9; dev = 0; lost = 0; printf "%-8s %2d", mol, i
        for (k = 1; k <= NR; k++) { x = v[k, i]; printf " %10s", x == "" ? "-" : sprintf("%.2f", x)
          if (x == "") { lost = 1; continue }
          if (x < lo) lo = x; if (x > hi) hi = x; d = x - r[i]; if (d < 0) d = -d; if (d > dev) dev = d }
        if (lost) printf " %10.2f %8s %8s\n", r[i], "lost", "lost"
        else printf " %10.2f %8.2f %8.2f\n", r[i], hi - lo, dev } }' >table.txt
  cat table.txt
  spread=$(awk '{ print $(NF - 1) == "lost" ? 1e9 : $(NF - 1) }' table.txt | largest)
  dev=$(awk '{ print $NF == "lost" ? 1e9 : $NF }' table.txt | largest)
  echo "$1 vibration 40: largest spread $spread cm^-1$(aim "$spread" 2), largest difference from psi4 $dev cm^-1$(aim "$dev" 5); wall times$walls s" >>summary.txt
}

single_rows() {
  basis=$1 job=$2
  shift 2
  for m in "$@"; do
    key=$m
    [ "$job" = gradient ] || key=${m}_STAR
    if [ -z "$(ref "$key" E)" ]; then echo "$m: no psi4 energy in grid_references.sh" && continue; fi
    energies="" dforce="" points="" scf=""
    for o in $orientations; do
      if [ "$job" = gradient ]; then single "$m" "$basis" gradient "$o" "$(ref "$m" FIX)" "$(ref "$m" GRAD)"
      else single "$key" "$basis" energy "$o" "$($(ref "$key" GEOMETRY))" ""; fi
    done
    printf '%-8s %-24s %-28s %-26s %s\n' "$m" "${energies# / }" "${dforce# / }" "${points# / }" "${scf# / }"
  done
}
main() {
  echo "B3LYP/6-31G against psi4 1.3.2 at 200 x 974 points; orientations: $orientations; OMP_NUM_THREADS=$OMP_NUM_THREADS"
  : >summary.txt
  if [ "$vibrations" != 0 ] && [ -n "$molecules" ]; then
    echo
    printf '%-8s %2s' molecule mode
    for o in $orientations; do printf ' %10s' "$o"; done
    printf ' %10s %8s %8s\n' psi4 spread "vs psi4"
    for m in $molecules; do vibrations "$m"; done
    echo
    cat summary.txt
  fi

  if [ "$fixed" != 0 ] && [ -n "$molecules" ]; then
    echo
    echo "gradient at the fixed geometry, 6-31G (per orientation)"
    printf '%-8s %-24s %-28s %-26s %s\n' molecule "Emol - psi4 [uEh]" "max |dF| [Eh/bohr]" "grid points" "SCF [s]"
    # shellcheck disable=SC2086
    single_rows 6-31G gradient $molecules
  fi
  if [ -n "$speed_rows" ]; then
    echo
    echo "energy, 6-31G* (per orientation)"
    printf '%-8s %-24s %-28s %-26s %s\n' molecule "Emol - psi4 [uEh]" "" "grid points" "SCF [s]"
    # shellcheck disable=SC2086
    single_rows 6-31Gx energy $speed_rows
  fi
}
main | tee report.txt
if grep -q 'MISSED\|failed' report.txt; then echo "an aim was missed (MISSED) or a run failed" && exit 1; fi
