#!/bin/sh
# --help prints the comment below (usage, options, environment) and exits.
case "${1:-}" in -h | --help) sed -n '4,/^set -eu/{/^set -eu/d;s/^# \{0,1\}//;p;}' "$0" && exit 0 ;; esac
# The cost of the configuration search of lone K..Zn atoms: one-atom energy
# jobs (METHOD, HF or a functional) of every element from K to Zn at every
# multiplicity whose configurations the search runs (charge 0; alpha beyond
# the argon core holds at most six electrons, 4s and 3d; higher ones run no
# configuration), in each basis of BASES, with the built-in limits and with
# the limits MAXITER_LARGE in the parameter file, which must not change the
# cost of the search (a Kohn-Sham atom's last, reported run takes the
# molecule limit: one that misses runs that long).  One line per run: CPU
# seconds (user, /usr/bin/time %U), wall seconds, Emol, and the CPU seconds
# with the large limits; then the slowest runs.  CPU seconds at one thread
# are the measure that a loaded machine spoils least.
#   bench/atom_search_runs.sh [path/to/Vodivaze]
#   METHOD (default HF); BASES (default "STO-3G 3-21G 6-31G 6-31Gx");
#   ELEMENTS (default "K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn"); MAXITER_LARGE
#   (default 5000: the molecule limit for HF, every limit for a functional);
#   LARGE (default 1: also time the large limit; 0 skips it); OMP_NUM_THREADS
#   (default 1; the search itself runs on one thread).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
abspath() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
prog=$(abspath "${1:-$here/../build/Vodivaze}")
bases=${BASES:-STO-3G 3-21G 6-31G 6-31Gx}
elements=${ELEMENTS:-K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn}
large=${MAXITER_LARGE:-5000}
method=${METHOD:-HF}
export OMP_NUM_THREADS=${OMP_NUM_THREADS:-1}
. "$here/../tests/e2e/input_template.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
if [ "$method" = HF ]; then limits="48 0 $large 0"; else limits="$large $large $large $large"; fi
printf '# RAM\n5.0\n# cube\n41\n# maxiter\n%s\n# ratio\n0.5 0.5 0.5 0.4\n# thresh\n1e-9 1e-9 1e-9 1e-9\n' \
  "$limits" >large.txt
printf '# ovlpcut\n35.0\n# drctcut\n1e-12\n# dependcut\n1e-4\n# optstep\n1e-3 1e-3\n' >>large.txt

# timed <input> [param file]: sets t (CPU seconds), w (wall seconds) and e
# (Emol, hartree, or the run's last line when it ended otherwise).
timed() {
  rm -f structure_*
  /usr/bin/time -f '%U %e' -o time.txt "$prog" "$@" >out.txt 2>&1 || true
  read -r t w <<EOF
$(tail -n 1 time.txt)
EOF
  e=$(awk '/^#  Emol =/ { print $(NF-1) }' structure_*.txt 2>/dev/null | tail -n 1)
  [ -n "$e" ] || e="($(tail -n 1 out.txt | cut -c1-60))"
}

# atomic_number <symbol> (K..Zn)
atomic_number() {
  z=19
  for s in K Ca Sc Ti V Cr Mn Fe Co Ni Cu Zn; do
    [ "$s" = "$1" ] && return
    z=$((z + 1))
  done
  echo "not an element of K..Zn: $1" >&2
  exit 1
}

echo "# $method, $OMP_NUM_THREADS thread(s), $(lscpu | sed -n 's/^Model name: *//p')"
printf '%-3s %-4s %-8s %8s %8s %18s %8s\n' atom mult basis cpu_s wall_s Emol large
for element in $elements; do
  atomic_number "$element"
  for basis in $bases; do
    mult=$((z % 2 + 1))
    while :; do
      nalpha=$(((z + mult - 1) / 2)) nbeta=$(((z - mult + 1) / 2))
      [ $((nalpha - 9)) -le 6 ] && [ "$nbeta" -ge 0 ] || break
      mkinput a.inp "$method" "$basis" energy 0 0 none "" "$element" 0 "$mult" "$element 0 0 0"
      timed a.inp
      t1=$t w1=$w e1=$e
      tl=-
      if [ "${LARGE:-1}" = 1 ]; then
        timed a.inp large.txt
        tl=$t
      fi
      printf '%-3s %-4s %-8s %8s %8s %18s %8s\n' "$element" "$mult" "$basis" "$t1" "$w1" "$e1" "$tl" | tee -a all.txt
      mult=$((mult + 2))
    done
  done
done
echo "# slowest:"
sort -k4 -g -r all.txt | head -n 5
