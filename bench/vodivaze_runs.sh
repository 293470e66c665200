#!/bin/sh
# --help prints the comment below (usage, options, environment) and exits.
case "${1:-}" in -h | --help) sed -n '4,/^set -eu/{/^set -eu/d;s/^# \{0,1\}//;p;}' "$0" && exit 0 ;; esac
# Whole-program benchmark: runs Vodivaze in a scratch directory.
#   bench/vodivaze_runs.sh [--peer | --energies | --record] [path/to/Vodivaze]
# Without an option it prints, per run, wall time, SCF cycles of the
# molecule, peak memory and the energy against its reference (psi4 1.3.2 /
# NWChem 7.0.2 values of shared/reference, quoted here):
#   benzene HF/6-31GxC, then MP2, TDA and RPA on top of it;
#   n-decane HF/6-31G, HF/6-31GxC and B3LYP/6-31G, the last once with
#   stored and once with integral-direct integrals;
#   hexane and icosane HF/6-31G, whose energy per CH2 unit is checked
#   against decane's;
#   eight waters HF/6-31GxC stored and integral-direct against the energy
#   recorded in bench/vodivaze_energies.txt;
# then the comparisons of --peer, and psi4's conventional MP2 of benzene
# when psi4 is installed.
# --peer: benzene HF/6-31GxC, decane HF/6-31GxC and benzene B3LYP/6-31GxC,
# each with the time of its phases (start-up, free atoms, integrals, SCF
# cycles, orbitals and output) and, when NWChem is installed (Debian package
# nwchem), the same job there (mpirun -np 8, exact integrals, Cartesian d,
# tight convergence, for B3LYP Becke weights on Euler-Maclaurin shells with
# 194-point Lebedev spheres): both wall times, the ratio and both energies.
# --energies: the jobs of bench/vodivaze_energies.txt against the energies
# recorded there from an earlier build, to 1e-9 Eh, with the SCF cycles of
# each job (every SCF of the log); exit status 1 when one differs.  --record
# prints those lines with this build's energies.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
mode=full
case "${1:-}" in --peer | --energies | --record) mode=${1#--} && shift ;; esac
prog=$(cd "$(dirname "${1:-$here/../build/Vodivaze}")" && pwd)/$(basename "${1:-Vodivaze}")
. "$here/../tests/e2e/input_template.sh"
. "$here/geometries.sh"
. "$here/vodivaze_job.sh"
. "$here/peers.sh"
data=$here/vodivaze_energies.txt
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

water() { printf '%s\n' "$WATER_O" "$WATER_H1" "$WATER_H2"; }
# Planar methyl radical, R(CH) 1.079.
methyl() { printf 'C 0 0 0\nH 0 1.079 0\nH 0.934441 -0.5395 0\nH -0.934441 -0.5395 0\n'; }

# bench <label> <method> <basis> <molname> <geometry function> <reference Eh> <tolerance> [params]
bench() {
  label=$1 ref=$6 tol=$7
  run "$4" "$2" "$3" "$5" 1 "${8:-}"
  last_wall=$wall
  last_emol=$eh
  printf '%-30s %9.2f s %6d cycles %9.1f MB   Emol %s Eh %s\n' "$label" "$wall" "$cycles" "$((kb))e-3" "$eh" \
    "$(compare "$eh" "$ref" "$tol" ref)"
}

# peer <label> <molname> <geometry function> <method> <nwchem task> <basis> <xc line> <reference Eh> <tolerance>
peer() {
  run "$2" "$4" 6-31GxC "$3" 1
  printf '%-28s %8.2f s %8.1f MB %4d cycles   E %s Eh %s\n' "$1" "$wall" "$((kb))e-3" "$cycles" "$eh" \
    "$(compare "$eh" "$8" "$9" ref)"
  phases
  if have_nwchem; then
    nwchem_run "$3" "$5" "$6" "$7"
    printf '%-28s %8.2f s %8.1f MB   Vodivaze / NWChem %.2f   E %s Eh %s\n' "  NWChem $6" "$nwall" "$((nkb))e-3" \
      "$(awk -v a="$wall" -v b="$nwall" 'BEGIN { print a / b }')" "${nwe:-none}" \
      "$([ -n "$nwe" ] && compare "$nwe" "$eh" "$9" Vodivaze || echo "(NWChem failed)")"
  fi
}

peer_runs() {
  uptime
  have_nwchem || echo "NWChem not installed (apt-get install nwchem): no time ratio"
  peer "benzene HF/6-31GxC" bz benzene_ref HF scf 6-31G* "" -230.702873817089 2e-6
  peer "decane HF/6-31GxC" dec decane HF scf 6-31G* "" -391.4970532867 2e-6
  # The grids differ: agreement to about 1e-5 Eh per heavy atom.
  peer "benzene B3LYP/6-31GxC" bz benzene_ref B3LYP dft 6-31G* \
    "xc HFexch 0.20 slater 0.80 becke88 nonlocal 0.72 lyp 0.81 vwn_5 0.19" "" 1e-4
}

# The jobs of the data file; --record prints them with this build's energies,
# --energies compares every one and fails when one differs.
energy_runs() {
  grep -v '^#' "$data" | {
    status=0
    while read -r mol method basis geom mult recorded; do
      run "$mol" "$method" "$basis" "$geom" "$mult"
      if [ "$mode" = record ]; then
        printf '%s %s %s %s %s %s\n' "$mol" "$method" "$basis" "$geom" "$mult" "$ev"
        continue
      fi
      awk -v a="$ev" -v b="$recorded" -v h="$hartree_ev" -v j="$mol $method/$basis" -v w="$wall" -v n="$cycles" 'BEGIN {
        d = (a - b) / h; if (d < 0) d = -d
        printf "%-24s %8.2f s %4d cycles   E %.10f Eh, recorded %.10f: %.1e %s\n", j, w, n, a / h, b / h, d, d <= 1e-9 ? "ok" : "FAIL"
        exit (d > 1e-9) }' || status=1
    done
    exit $status
  }
}

case $mode in
  peer) peer_runs && exit 0 ;;
  energies | record) energy_runs && exit 0 || exit 1 ;;
esac

printf '%-30s %11s %13s %12s\n' "run" "wall time" "SCF cycles" "peak memory"
# Benzene 6-31G* (six d): HF, then MP2, TDA and RPA on top of it.
for method in HF MP2 TDA RPA; do
  bench "benzene $method/6-31GxC" $method 6-31GxC bzref benzene_ref \
    "$([ $method = HF ] && echo -230.702873817 || echo)" 2e-6
  [ $method = HF ] && hf_wall=$last_wall
  [ $method = MP2 ] && mp2_wall=$last_wall
done
bench "decane HF/6-31G" HF 6-31G dec decane -391.3354464854 2e-6
e10=$last_emol
# Longer and shorter chains: the energy per CH2 unit, (E20 - E10) / 10,
# equals (E10 - E6) / 4 to 1e-4 Eh when both converge to their ground states.
hexane() { alkane 6; }
icosane() { alkane 20; }
bench "hexane HF/6-31G" HF 6-31G c6 hexane "" 0
e6=$last_emol
bench "icosane HF/6-31G (62 atoms)" HF 6-31G c20 icosane "" 0
awk -v a="$last_emol" -v b="$e10" -v c="$e6" 'BEGIN { u = (a - b) / 10; v = (b - c) / 4; d = u - v; if (d < 0) d = -d
  printf "CH2 unit %.8f Eh from C20-C10, %.8f from C10-C6: %.1e %s\n", u, v, d, d <= 1e-4 ? "ok" : "FAIL" }'
bench "decane HF/6-31GxC" HF 6-31GxC dec decane -391.4970532867 2e-6
# B3LYP (VWN5 form): the reference grid (99 x 590) is finer than this program's.
bench "decane B3LYP/6-31G stored" B3LYP 6-31G dec decane -393.9351094770 3e-4
stored=$last_emol
params 0.05 >direct.txt
bench "decane B3LYP/6-31G direct" B3LYP 6-31G dec decane "$stored" 1e-6 direct.txt
# Eight waters, HF/6-31G* (152 functions), stored and integral-direct with
# the iteration limits of a Hartree-Fock job (48), to the recorded energy; the
# damped iteration alone took 34 cycles here.
ew8=$(awk -v h="$hartree_ev" '$1 == "w8" { printf "%.10f", $6 / h }' "$data")
bench "8 waters HF/6-31GxC stored" HF 6-31GxC w8 water_cluster "$ew8" 1e-9
params 1e-9 "48 24 48 32" >direct.txt
bench "8 waters HF/6-31GxC direct" HF 6-31GxC w8 water_cluster "$ew8" 1e-9 direct.txt
peer_runs

# psi4 1.3.2, 8 threads, conventional all-electron MP2 of the same input:
# 15.6 s, 0.62 GB and -0.784026978 Eh measured on the reference machine.
emp2=$(awk '/^#  Emp2 =/ { print $(NF-1) }' structure_bzref_MP2_6-31GxC.txt)
awk -v e="$emp2" 'BEGIN { d = e + 0.784026978; if (d < 0) d = -d
  printf "benzene Emp2 %s Eh, psi4 -0.784026978: deviation %.1e %s\n", e, d, d <= 3e-6 ? "ok" : "FAIL" }'
awk -v m="$mp2_wall" -v h="$hf_wall" 'BEGIN { printf "MP2 run %.2f s = %.2f x the HF run\n", m, m / h }'
if command -v psi4 >/dev/null 2>&1; then
  {
    printf 'memory 8 GB\nmolecule {\n0 1\n'
    benzene_ref
    printf 'units angstrom\nsymmetry c1\nno_reorient\nno_com\n}\n'
    printf 'set basis 6-31G*\nset puream false\nset scf_type pk\nset mp2_type conv\nset freeze_core false\n'
    printf "energy('mp2')\n"
  } >bz.dat
  /usr/bin/time -f '%e %M' -o psi4time.txt psi4 -n 8 bz.dat bz.out >/dev/null 2>&1
  read -r pwall pkb <psi4time.txt
  printf '%-26s %9.2f s %19.1f MB   MP2 run / psi4 %.2f\n' "psi4 MP2/6-31G*" "$pwall" "$((pkb))e-3" \
    "$(awk -v a="$mp2_wall" -v b="$pwall" 'BEGIN { print a / b }')"
else
  echo "psi4 not installed: no time ratio"
fi
