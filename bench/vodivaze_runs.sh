#!/bin/sh
# Whole-program benchmark: runs Vodivaze on benzene (HF and B3LYP in
# 6-31Gx) and on decane C10H22 (32 atoms, HF/6-31G) in a scratch directory
# and prints wall time, SCF cycles of the molecule and peak memory; then
# benzene at the reference geometry in 6-31GxC with HF, MP2, TDA and RPA, and,
# when psi4 is installed, psi4's conventional MP2 of the same input for the
# ratio of the times.
#   bench/vodivaze_runs.sh [path/to/Vodivaze]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prog=$(cd "$(dirname "${1:-$here/../build/Vodivaze}")" && pwd)/$(basename "${1:-Vodivaze}")
. "$here/../tests/e2e/input_template.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"

# Benzene, D6h: C-C 1.39, C-H 1.09 angstrom.
benzene() {
  awk 'BEGIN { for (k = 0; k < 6; k++) { a = k * 3.14159265358979 / 3
         printf "C %.6f %.6f 0.0\n", 1.39 * cos(a), 1.39 * sin(a)
         printf "H %.6f %.6f 0.0\n", 2.48 * cos(a), 2.48 * sin(a) } }'
}
# Benzene at the geometry of the reference values: R(CC) 1.3915, R(CH) 1.0800.
benzene_ref() {
  awk 'BEGIN { for (k = 0; k < 6; k++) { a = k * 3.14159265358979 / 3
         printf "C %.8f %.8f 0.0\n", 1.3915 * cos(a), 1.3915 * sin(a)
         printf "H %.8f %.8f 0.0\n", 2.4715 * cos(a), 2.4715 * sin(a) } }'
}
# Decane, all-trans zig-zag: C-C 1.53, C-H 1.09 angstrom, tetrahedral angles.
decane() {
  awk 'BEGIN { dx = 1.2495; dz = 0.8830; hy = 0.8897; hz = 0.6300
         for (i = 0; i < 10; i++) { s = (i % 2) ? 1 : -1; x = i * dx; z = s * dz / 2
           printf "C %.6f 0.0 %.6f\n", x, z
           printf "H %.6f %.6f %.6f\n", x, hy, z + s * hz
           printf "H %.6f %.6f %.6f\n", x, -hy, z + s * hz }
         printf "H %.6f 0.0 %.6f\n", -1.0277, -dz / 2 + 0.5866
         printf "H %.6f 0.0 %.6f\n", 9 * dx + 1.0277, dz / 2 - 0.5866 }'
}

bench() {  # bench <label> <method> <basis> <molname> <geometry function>
  label=$1 method=$2 basis=$3 mol=$4
  old_ifs=$IFS
  IFS='
'
  # shellcheck disable=SC2046
  set -- $($5)
  IFS=$old_ifs
  mkinput "$mol.inp" "$method" "$basis" energy 0 0 none "" "$mol" 0 1 "$@"
  /usr/bin/time -f '%e %M' -o time.txt "$prog" "$mol.inp" >/dev/null
  read -r wall kb <time.txt
  last_wall=$wall
  cycles=$(grep -c '^ *[0-9]' "structure_${mol}_${method}_${basis}.log")
  emol=$(awk '/^#  Emol =/ { print $(NF-1) }' "structure_${mol}_${method}_${basis}.txt")
  printf '%-26s %9.2f s %6d cycles %9.1f MB   Emol %s hartree\n' "$label" "$wall" "$cycles" "$((kb))e-3" "$emol"
}

printf '%-26s %11s %13s %12s\n' "run" "wall time" "SCF cycles" "peak memory"
bench "benzene HF/6-31Gx" HF 6-31Gx benzene benzene
bench "benzene B3LYP/6-31Gx" B3LYP 6-31Gx benzene benzene
bench "decane HF/6-31G (32 atoms)" HF 6-31G decane decane

# Benzene 6-31G* (six d): HF, then MP2, TDA and RPA on top of it.
for method in HF MP2 TDA RPA; do
  bench "benzene $method/6-31GxC" $method 6-31GxC bzref benzene_ref
  [ $method = HF ] && hf_wall=$last_wall
  [ $method = MP2 ] && mp2_wall=$last_wall
done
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
