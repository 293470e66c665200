#!/bin/sh
# Whole-program benchmark: runs Vodivaze in a scratch directory and prints,
# per run, wall time, SCF cycles of the molecule, peak memory and the energy
# against its reference (psi4 1.3.2 / NWChem 7.0.2 values of
# shared/reference, quoted here):
#   benzene (benzene.xyz) HF/6-31GxC, then MP2, TDA and RPA on top of it;
#   n-decane (decane.xyz) HF/6-31G, HF/6-31GxC and B3LYP/6-31G, the last
#   once with stored and once with integral-direct integrals;
#   hexane and icosane HF/6-31G, whose energy per CH2 unit is checked
#   against decane's.
# When NWChem is installed (Debian package nwchem), decane HF/6-31G* and
# B3LYP/6-31G run there too (mpirun -np 8, tight integral screening) for the
# ratio of the wall times; when psi4 is installed, its conventional MP2 of
# benzene likewise.
#   bench/vodivaze_runs.sh [path/to/Vodivaze]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prog=$(cd "$(dirname "${1:-$here/../build/Vodivaze}")" && pwd)/$(basename "${1:-Vodivaze}")
. "$here/../tests/e2e/input_template.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

# Benzene at the geometry of benzene.xyz: R(CC) 1.3915, R(CH) 1.0800.
benzene_ref() {
  awk 'BEGIN { for (k = 0; k < 6; k++) { a = k * 3.14159265358979 / 3
         printf "C %.8f %.8f 0.0\n", 1.3915 * cos(a), 1.3915 * sin(a)
         printf "H %.8f %.8f 0.0\n", 2.4715 * cos(a), 2.4715 * sin(a) } }'
}
# n-decane at the geometry of decane.xyz.
decane() { alkane 10; }

# The default parameters with another RAM limit (GB): params <ramlimit>.
params() {
  printf '# RAM\n%s\n# cube\n41\n# maxiter\n32 24 16 32\n# ratio\n0.5 0.5 0.5 0.4\n' "$1"
  printf '# thresh\n1e-9 1e-9 1e-9 1e-9\n# ovlpcut\n35.0\n# drctcut\n1e-12\n# dependcut\n1e-4\n'
  printf '# optstep\n1e-3 1e-3\n'
}

bench() {  # bench <label> <method> <basis> <molname> <geometry function> <reference Eh> <tolerance> [params]
  label=$1 method=$2 basis=$3 mol=$4 ref=$6 tol=$7 par=${8:-}
  old_ifs=$IFS
  IFS='
'
  # shellcheck disable=SC2046
  set -- $($5)
  IFS=$old_ifs
  mkinput "$mol.inp" "$method" "$basis" energy 0 0 none "" "$mol" 0 1 "$@"
  /usr/bin/time -f '%e %M' -o time.txt "$prog" "$mol.inp" $par >/dev/null
  read -r wall kb <time.txt
  last_wall=$wall
  cycles=$(grep -c '^ *[0-9]' "structure_${mol}_${method}_${basis}.log")
  emol=$(awk '/^#  Emol =/ { print $(NF-1) }' "structure_${mol}_${method}_${basis}.txt")
  last_emol=$emol
  printf '%-30s %9.2f s %6d cycles %9.1f MB   Emol %s Eh %s\n' "$label" "$wall" "$cycles" "$((kb))e-3" "$emol" \
    "$(awk -v e="$emol" -v r="$ref" -v t="$tol" 'BEGIN { d = e - r; if (d < 0) d = -d
      if (r == "") print ""; else printf "(ref %s: %.1e %s)", r, d, d <= t ? "ok" : "FAIL" }')"
}

# nwchem <label> <scf|dft> <basis line> <xc line or ""> <reference Eh> <tolerance> <our wall time>
nwchem_run() {
  label=$1 task=$2 basis=$3 xc=$4 ref=$5 tol=$6 ours=$7
  {
    printf 'start dec\nmemory total 2000 mb\ngeometry units angstrom noautoz nocenter noautosym\n symmetry c1\n'
    decane
    printf 'end\nbasis cartesian\n * library %s\nend\n' "$basis"
    if [ "$task" = scf ]; then
      printf 'scf\n singlet\n rhf\n thresh 1e-8\n tol2e 1e-12\nend\n'
    else
      printf 'dft\n %s\n grid xfine\n convergence energy 1e-9\n tolerances tight\nend\n' "$xc"
    fi
    printf 'task %s energy\n' "$task"
  } >dec.nw
  root=""
  [ "$(id -u)" -eq 0 ] && root="--allow-run-as-root"
  /usr/bin/time -f '%e %M' -o nwtime.txt mpirun $root -np 8 nwchem dec.nw >dec.out 2>&1 || true
  read -r nwall nkb <nwtime.txt
  e=$(awk '/Total (SCF|DFT) energy/ { print $NF }' dec.out | tail -n 1)
  printf '%-30s %9.2f s %16s %9.1f MB   E    %s Eh (ref %s)   Vodivaze / NWChem %.2f\n' "$label" "$nwall" "" \
    "$((nkb))e-3" "${e:-none}" "$ref" "$(awk -v a="$ours" -v b="$nwall" 'BEGIN { print a / b }')"
}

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
hf_dec_wall=$last_wall
# B3LYP (VWN5 form): the reference grid (99 x 590) is finer than this program's.
bench "decane B3LYP/6-31G stored" B3LYP 6-31G dec decane -393.9351094770 3e-4
ks_dec_wall=$last_wall
stored=$last_emol
params 0.05 >direct.txt
bench "decane B3LYP/6-31G direct" B3LYP 6-31G dec decane "$stored" 1e-6 direct.txt
if command -v nwchem >/dev/null 2>&1 && command -v mpirun >/dev/null 2>&1; then
  nwchem_run "NWChem decane HF/6-31G*" scf 6-31G* "" -391.4970532867 2e-6 "$hf_dec_wall"
  nwchem_run "NWChem decane B3LYP/6-31G" dft 6-31G \
    "xc HFexch 0.20 slater 0.80 becke88 nonlocal 0.72 lyp 0.81 vwn_5 0.19" -393.9351094770 3e-4 "$ks_dec_wall"
else
  echo "NWChem not installed (apt-get install nwchem): no time ratio"
fi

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
