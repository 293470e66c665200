# Vodivaze jobs of the whole-program benchmarks (sourced after
# tests/e2e/input_template.sh): runs $prog in the current directory and reads
# its log and result files.
hartree_ev=27.2113850412

# The default parameters with another RAM limit (GB) and, optionally, other
# iteration limits: params <ramlimit> ["<HF atom> <KS atom> <HF molecule> <KS molecule>"].
params() {
  printf '# RAM\n%s\n# cube\n41\n# maxiter\n%s\n# ratio\n0.5 0.5 0.5 0.4\n' "$1" "${2:-32 24 16 32}"
  printf '# thresh\n1e-9 1e-9 1e-9 1e-9\n# ovlpcut\n35.0\n# drctcut\n1e-12\n# dependcut\n1e-4\n'
  printf '# optstep\n1e-3 1e-3\n'
}

# Each progress line of standard input with the time it arrived.
stamp() { while IFS= read -r line; do printf '%s %s\n' "$(date +%s.%N)" "$line"; done; }

# run <molname> <method> <basis> <geometry function> <multiplicity> [params] [job]
# The job (default energy) of the input; sets wall, kb, cycles (every SCF of
# the log), ev (the last SCF energy of the log, eV), eh, log, result and the
# phase times of stamps.txt.  A run that does not end normally prints its
# progress lines and returns 1.
run() {
  mol=$1 method=$2 basis=$3 mult=$5 par=${6:-} job=${7:-energy}
  old_ifs=$IFS
  IFS='
'
  # shellcheck disable=SC2046
  set -- $($4)
  IFS=$old_ifs
  mkinput "$mol.inp" "$method" "$basis" "$job" 0 0 none "" "$mol" 0 "$mult" "$@"
  date +%s.%N >start.txt
  # shellcheck disable=SC2086
  /usr/bin/time -f '%e %M' -o time.txt "$prog" "$mol.inp" $par | stamp >stamps.txt
  if ! grep -q 'Normal termination' stamps.txt; then
    echo "Vodivaze $method/$basis of $mol failed:" && cut -d' ' -f2- stamps.txt && return 1
  fi
  read -r wall kb <time.txt
  log=structure_${mol}_${method}_${basis}.log
  result=structure_${mol}_${method}_${basis}.txt
  cycles=$(grep -c '^ *[0-9]' "$log")
  ev=$(awk '/^ *[0-9]/ { e = $4 } END { print e }' "$log")
  eh=$(awk -v e="$ev" -v h="$hartree_ev" 'BEGIN { printf "%.10f", e / h }')
}

# The phases of the last run from its progress lines.
phases() {
  awk -v t0="$(cat start.txt)" -v n="$cycles" '
    { t[++k] = $1; m[k] = $0 }
    /for atoms start/ { a = $1 } /matrix elements start/ { i = $1 }
    /molecule start/ { s = $1 } /molecule ok/ { e = $1 } /Normal termination/ { z = $1 }
    END { if (!a) a = i
      printf "    phases: start-up %.2f s, free atoms %.2f s, integrals %.2f s, SCF %.2f s (%d cycles, %.1f ms each), orbitals and output %.2f s\n",
        a - t0, i - a, s - i, e - s, n, 1000 * (e - s) / n, z - e }' stamps.txt
}

# The seconds of the molecule's SCF of the last run, from its progress lines.
scf_seconds() { awk '/molecule start/ { s = $1 } /molecule ok/ { e = $1 } END { printf "%.2f", e - s }' stamps.txt; }
# The seconds of the gradient phase of the last run: from the SCF's end to
# the gradient's progress line.
gradient_seconds() { awk '/molecule ok/ { s = $1 } /gradient ok/ { e = $1 } END { printf "%.2f", e - s }' stamps.txt; }

# compare <value> <other> <tolerance> <name of other>: "(name other: |difference| ok|FAIL)".
compare() {
  awk -v e="$1" -v r="$2" -v t="$3" -v w="$4" 'BEGIN { d = e - r; if (d < 0) d = -d
    if (r != "") printf "(%s %s: %.1e %s)", w, r, d, d <= t ? "ok" : "FAIL" }'
}

# compare_lists <label> <ours> <reference> <tolerance> [%]: the largest
# deviation (relative in % with a fifth argument "%"), with the values where
# it lies; fails beyond the tolerance.
compare_lists() {
  awk -v l="$1" -v a="$2" -v b="$3" -v t="$4" -v rel="${5:-}" 'BEGIN { n = split(a, x); m = split(b, y); w = 0
    if (n != m || n == 0) { printf "   %s: %d values, reference %d: FAIL\n", l, n, m; exit 1 }
    for (i = 1; i <= n; i++) { d = x[i] - y[i]; if (d < 0) d = -d
      if (rel == "%") d = y[i] == 0 ? d : 100 * d / (y[i] < 0 ? -y[i] : y[i])
      if (d >= w) { w = d; k = i } }
    if (n <= 3) printf "   %s: %s, reference %s, largest deviation %.4g%s %s\n", l, a, b, w, rel, w <= t ? "ok" : "FAIL"
    else printf "   %s: %d values, largest deviation %.4g%s (value %d: %s, reference %s) %s\n", l, n, w, rel, k, x[k],
      y[k], w <= t ? "ok" : "FAIL"
    exit w <= t ? 0 : 1 }'
}

# The numbers of the row after the block title <title> of a result file (up
# to 12 values a row after "#", the block ended by a line "#"), one line.
block() {
  awk -v t="$2" 'found && /^#$/ { exit } found { sub(/^#/, ""); s = s $0 } index($0, t) == 1 { found = 1 }
       END { $0 = s; $1 = $1; print }' "$1"
}
emol() { awk '/^#  Emol =/ { print $7; exit }' "$1"; }
# The forces of the result file in hartree/bohr (the a.u. triple of each
# atom's line), one line of 3 natom values.
forces() { awk '/^# Gradient of Emol x\(-1\)/ { g = 1; next } g && /-th atom/ { n = split($0, f, /[()]/); printf "%s ", f[4] } g && /Total/ { exit }' "$1"; }
# The grid points of a functional's result file (the count beside its
# electron count from the density integration; the last one of an optimisation).
grid_points() { awk '/^# Number of electron from density integration w\/ grid points/ { n = $NF } END { print n }' "$1"; }
