#!/bin/sh
# Whole-program benchmark of the "vibration" job: runs Vodivaze in a scratch
# directory for water W* (psi4 1.3.2's RHF/6-31G* minimum) and benzene
# (benzene.xyz) in HF/6-31GxC, 0 steps, and prints per run the wall time,
# the peak memory and the wave numbers against their references:
#   water:   psi4's analytic Hessian treated as this program does (atomic
#            weights H 1.00794, O 15.9994, nothing projected):
#            1826.438, 4070.214, 4188.439 cm^-1 within 0.1;
#   benzene: psi4 1.3.2's analytic RHF/6-31G* (Cartesian d) Hessian at
#            benzene.xyz treated likewise (C 12.0107), recorded below,
#            within 0.1 cm^-1.
# When psi4 is installed, its frequency('scf') of the same input runs in the
# same run with as many threads (the ratio of the wall times is printed) and
# its Hessian, treated as above, is compared with this program's wave
# numbers.
#   bench/vibration_runs.sh [path/to/Vodivaze]      THREADS (default 8)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prog=$(cd "$(dirname "${1:-$here/../build/Vodivaze}")" && pwd)/$(basename "${1:-Vodivaze}")
threads=${THREADS:-8}
export OMP_NUM_THREADS=$threads
. "$here/../tests/e2e/input_template.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
status=0

water_wstar() {
  printf 'O 0 0 0.108572170071\nH 0 0.754066423314 -0.464836085035\nH 0 -0.754066423314 -0.464836085035\n'
}
# Benzene at the geometry of benzene.xyz: R(CC) 1.3915, R(CH) 1.0800.
benzene_ref() {
  awk 'BEGIN { for (k = 0; k < 6; k++) { a = k * 3.14159265358979 / 3
         printf "C %.8f %.8f 0.0\n", 1.3915 * cos(a), 1.3915 * sin(a)
         printf "H %.8f %.8f 0.0\n", 2.4715 * cos(a), 2.4715 * sin(a) } }'
}
WATER_REF="1826.438 4070.214 4188.439"
# psi4 1.3.2's Hessian of benzene treated as above (cm^-1, ascending; 252 s
# for its frequency('scf') at 8 threads on a loaded machine).
BENZENE_REF="464.977 464.977 666.318 666.318 780.794 790.053 978.185 978.185 1068.775 1093.927
1112.060 1112.060 1136.904 1136.904 1147.015 1170.854 1294.204 1294.204 1349.148 1512.281
1647.214 1647.214 1779.470 1779.470 3307.405 3318.361 3318.361 3336.746 3336.746 3348.561"

# The harmonic wave numbers of a result file (rows "#" + up to 12 values
# after the title, ended by a line "#"), one line.
wave_numbers() {
  awk 'found && /^#$/ { exit } found { sub(/^#/, ""); s = s $0 } /^# Harmonic frequencies/ { found = 1 }
       END { $0 = s; $1 = $1; print }' "$1"
}
# compare <label> <ours> <reference> <tolerance>: the largest deviation.
compare() {
  awk -v l="$1" -v a="$2" -v b="$3" -v t="$4" 'BEGIN { n = split(a, x); m = split(b, y); w = 0
    if (n != m || n == 0) { printf "%s: %d wave numbers, reference %d: FAIL\n", l, n, m; exit 1 }
    for (i = 1; i <= n; i++) { d = x[i] - y[i]; if (d < 0) d = -d; if (d > w) { w = d; k = i } }
    printf "%s: %d wave numbers, largest deviation %.3f cm^-1 (mode %d) %s\n", l, n, w, k, w <= t ? "ok" : "FAIL"
    exit w <= t ? 0 : 1 }'
}

vib() {  # vib <label> <molname> <geometry function> <reference wave numbers>
  label=$1 mol=$2 ref=$4
  old_ifs=$IFS
  IFS='
'
  # shellcheck disable=SC2046
  set -- $($3)
  IFS=$old_ifs
  mkinput "$mol.inp" HF 6-31GxC vibration 0 0 none "" "$mol" 0 1 "$@"
  /usr/bin/time -f '%e %M' -o time.txt "$prog" "$mol.inp" >"$mol.out" 2>&1 || { echo "$label: run failed"; status=1; }
  read -r wall kb <time.txt
  last_wall=$wall
  last_nu=$(wave_numbers "structure_${mol}_HF_6-31GxC.txt")
  printf '%-28s %9.2f s %9.1f MB   %s\n' "$label" "$wall" "$((kb))e-3" "$last_nu"
  compare "$label against the reference" "$last_nu" "$ref" 0.1 || status=1
}

# psi4 <label> <geometry function> <our wall time> <our wave numbers>
psi4_run() {
  {
    printf 'memory 8 GB\nmolecule {\n0 1\n'
    $2 | awk '{ print $1, $2, $3, $4 }'
    printf 'units angstrom\nsymmetry c1\nno_reorient\nno_com\n}\n'
    printf 'set basis 6-31G*\nset puream false\nset scf_type pk\nset d_convergence 1e-10\nset e_convergence 1e-10\n'
    # The Hessian treated as this program does: atomic weights, eV/A^2,
    # eigenvalues ascending, the six lowest dropped.
    cat <<'EOF'
e, wfn = frequency('scf', return_wfn=True)
import numpy as np
mass = {'C': 12.0107, 'H': 1.00794, 'O': 15.9994}
mol = wfn.molecule()
m = np.repeat([mass[mol.symbol(i).capitalize()] for i in range(mol.natom())], 3) * 1822.8885 * 510998.9273
h = np.asarray(wfn.hessian()) * psi4.constants.hartree2ev / psi4.constants.bohr2angstroms ** 2
lam = np.linalg.eigvalsh(h / np.sqrt(np.outer(m, m)))[6:]
nu = np.sign(lam) * np.sqrt(np.abs(lam)) * 1.0e8 / (2 * np.pi)
open('psi4_nu.txt', 'w').write(' '.join('%.3f' % x for x in nu) + '\n')
EOF
  } >p.dat
  if /usr/bin/time -f '%e %M' -o psi4time.txt psi4 -n "$threads" p.dat p.out >/dev/null 2>&1 && [ -s psi4_nu.txt ]; then
    read -r pwall pkb <psi4time.txt
    printf '%-28s %9.2f s %9.1f MB   Vodivaze / psi4 %.2f\n' "psi4 $1" "$pwall" "$((pkb))e-3" \
      "$(awk -v a="$3" -v b="$pwall" 'BEGIN { print a / b }')"
    compare "$1 against psi4's Hessian of this run" "$4" "$(cat psi4_nu.txt)" 0.1 || status=1
  else
    echo "psi4 $1: did not run (see its output): no time ratio"
  fi
  rm -f psi4_nu.txt
}

printf '%-28s %11s %12s   %s\n' "run (threads $threads)" "wall time" "peak memory" "wave numbers [cm^-1]"
vib "water W* HF/6-31GxC" W water_wstar "$WATER_REF"
w_wall=$last_wall w_nu=$last_nu
vib "benzene HF/6-31GxC" bz benzene_ref "$BENZENE_REF"
b_wall=$last_wall b_nu=$last_nu
if command -v psi4 >/dev/null 2>&1; then
  psi4_run "water W* frequency('scf')" water_wstar "$w_wall" "$w_nu"
  psi4_run "benzene frequency('scf')" benzene_ref "$b_wall" "$b_nu"
else
  echo "psi4 not installed (apt-get install psi4): no time ratio"
fi
exit $status
