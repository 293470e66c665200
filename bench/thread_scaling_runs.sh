#!/bin/sh
# --help prints the comment below (usage, options, environment) and exits.
case "${1:-}" in -h | --help) sed -n '4,/^set -eu/{/^set -eu/d;s/^# \{0,1\}//;p;}' "$0" && exit 0 ;; esac
# Thread scaling of small jobs: whole runs of Vodivaze whose parallel regions
# are short, each at several thread counts, pinned to cores with taskset:
#   water_b3lyp  W_B3 (psi4's b3lyp5/6-31G* minimum) B3LYP/6-31GxC "vibration"
#                with propmask 0 at 1, 4 and 8 threads; Emol -76.371828 Eh
#                (psi4, 150 x 974 grid) within 2e-5;
#   benzene_hf   benzene.xyz HF/6-31GxC energy at 1 and 8 threads, with the
#                free-atom phase timed from the progress lines; Emol
#                -230.702873817 Eh (psi4 1.3.2) within 2e-6.
# Per run: wall and user time, the free-atom phase, the ratio of the wall time
# to the one-thread run of the same program (the peer of each threaded run)
# and Emol against its reference.  With a second program (e.g. a build of an
# earlier commit) every run is made with both, alternately, and the ratio of
# the two wall times is printed too.  The machine's load (uptime) is printed
# with each run: on shared cores the threaded figures depend on it.
#   bench/thread_scaling_runs.sh [path/to/Vodivaze [path/to/other/Vodivaze]]
#   RUNS (default: water_b3lyp benzene_hf); WATER_THREADS (default "1 4 8");
#   BENZENE_THREADS (default "1 8").
set -eu
here=$(cd "$(dirname "$0")" && pwd)
abspath() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
prog=$(abspath "${1:-$here/../build/Vodivaze}")
other=${2:+$(abspath "$2")}
runs=${RUNS:-water_b3lyp benzene_hf}
. "$here/../tests/e2e/input_template.sh"
. "$here/geometries.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
status=0

# Cores of a team of n threads: the last n of the machine's (the first ones
# take most of the system's own work), all of them when n exceeds them.
cores() {
  total=$(nproc)
  if [ "$1" -ge "$total" ]; then echo "0-$((total - 1))"; else echo "$((total - $1))-$((total - 1))"; fi
}

# run <program> <input> <threads>: sets wall, user, atoms (free-atom phase, s)
# and emol; every progress line is time-stamped on arrival.
run() {
  rm -f structure_*
  OMP_NUM_THREADS=$3 /usr/bin/time -f '%e %U' -o time.txt taskset -c "$(cores "$3")" "$1" "$2" 2>&1 |
    while IFS= read -r line; do printf '%s %s\n' "$(date +%s.%N)" "$line"; done >progress.txt
  read -r wall user <time.txt
  atoms=$(awk '/atoms start/ { a = $1 } /matrix elements start/ { b = $1 }
    END { if (a != "" && b != "") printf "%.3f", b - a; else print "-" }' progress.txt)
  emol=$(awk '/^#  Emol =/ { print $7; exit }' structure_*.txt)
}

# scaling <label> <method> <job> <geometry function> <reference Eh> <tolerance> <thread counts>
scaling() {
  label=$1 method=$2 job=$3 geometry=$4 ref=$5 tol=$6 threads=$7
  input=$label.inp
  old_ifs=$IFS
  IFS='
'
  # shellcheck disable=SC2046
  set -- $($geometry)
  IFS=$old_ifs
  mkinput "$input" "$method" 6-31GxC "$job" 0 0 none "" "$label" 0 1 "$@"
  serial=""
  for n in $threads; do
    if [ -n "$other" ]; then
      run "$other" "$input" "$n"
      other_wall=$wall other_emol=$emol
    fi
    run "$prog" "$input" "$n"
    [ -z "$serial" ] && serial=$wall
    printf '%-14s %2d threads %8.2f s wall %8.2f s user  atoms %6s s  x%-5s vs 1 thread  Emol %s Eh %s  load %s\n' \
      "$label" "$n" "$wall" "$user" "$atoms" "$(awk -v a="$wall" -v b="$serial" 'BEGIN { printf "%.2f", a / b }')" \
      "$emol" "$(awk -v e="$emol" -v r="$ref" -v t="$tol" 'BEGIN { d = e - r; if (d < 0) d = -d
        printf "(ref %s: %.1e %s)", r, d, d <= t ? "ok" : "FAIL" }')" "$(cut -d' ' -f1 /proc/loadavg)"
    awk -v e="$emol" -v r="$ref" -v t="$tol" 'BEGIN { d = e - r; exit (d <= t && -d <= t) ? 0 : 1 }' || status=1
    if [ -n "$other" ]; then
      printf '%-14s %2d threads %8.2f s wall with the other program: this / other %.2f, Emol %s\n' "$label" "$n" \
        "$other_wall" "$(awk -v a="$wall" -v b="$other_wall" 'BEGIN { print a / b }')" \
        "$([ "$other_emol" = "$emol" ] && echo "equal" || echo "$other_emol DIFFERS")"
    fi
  done
}

for r in $runs; do
  case $r in
    water_b3lyp) scaling water_b3lyp B3LYP vibration water_wb3 -76.371828 2e-5 "${WATER_THREADS:-1 4 8}" ;;
    benzene_hf) scaling benzene_hf HF energy benzene_ref -230.702873817 2e-6 "${BENZENE_THREADS:-1 8}" ;;
    *) echo "unknown run $r"; status=1 ;;
  esac
done
exit $status
