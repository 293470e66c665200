#!/bin/sh
# Whole-program benchmark: runs Vodivaze on benzene (HF and B3LYP in
# 6-31Gx) and on decane C10H22 (32 atoms, HF/6-31G) in a scratch directory
# and prints wall time, SCF cycles of the molecule and peak memory.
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
  cycles=$(grep -c '^ *[0-9]' "structure_${mol}_${method}_${basis}.log")
  emol=$(awk '/^#  Emol =/ { print $(NF-1) }' "structure_${mol}_${method}_${basis}.txt")
  printf '%-26s %9.2f s %6d cycles %9.1f MB   Emol %s hartree\n' "$label" "$wall" "$cycles" "$((kb))e-3" "$emol"
}

printf '%-26s %11s %13s %12s\n' "run" "wall time" "SCF cycles" "peak memory"
bench "benzene HF/6-31Gx" HF 6-31Gx benzene benzene
bench "benzene B3LYP/6-31Gx" B3LYP 6-31Gx benzene benzene
bench "decane HF/6-31G (32 atoms)" HF 6-31G decane decane
