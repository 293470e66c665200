# Peer programs of the whole-program benchmarks (sourced): NWChem 7.0.2 and
# psi4 1.3.2 (Debian packages nwchem and psi4) run in the current directory on
# the geometry functions of geometries.sh, 6-31G* with Cartesian d.

have_nwchem() { command -v nwchem >/dev/null 2>&1 && command -v mpirun >/dev/null 2>&1; }
have_psi4() { command -v psi4 >/dev/null 2>&1; }

# nwchem_input <geometry function> <scf|dft> <basis> <xc line or ""> [task] [direct]:
# job.nw with exact integrals, tight convergence and the basis as this program
# has it, for DFT Becke weights on Euler-Maclaurin shells with 194-point
# Lebedev spheres, or NWChem's default grid where nwchem_grid=default (with
# Cl on those spheres its `frequencies` give nonsense: CH3Cl's C-Cl stretch
# 1024 cm^-1, C-H stretches over 4000); the task (default
# energy; tasks joined by "+" run one after the other, as
# "optimize+frequencies") of the method, with "direct" an integral-direct SCF.
nwchem_input() {
  {
    printf 'start job\nmemory total 2000 mb\ngeometry units angstrom noautoz nocenter noautosym\n symmetry c1\n'
    $1
    # Na-Ar in 6-31G*: this program's d exponent 0.8 (docs/basis-sets.md).
    printf 'end\nbasis cartesian\n'
    $1 | awk -v b="$3" '!s[$1]++ { if (b == "6-31G*" && $1 ~ /^(Na|Mg|Al|Si|P|S|Cl|Ar)$/)
        printf " %s library 6-31G\n %s D\n  0.8 1.0\n", $1, $1; else printf " %s library %s\n", $1, b }'
    printf 'end\n'
    if [ "$2" = scf ]; then
      printf 'scf\n singlet\n rhf\n thresh 1e-8\n tol2e 1e-12\n'
      [ -n "${6:-}" ] && printf ' direct\n'
      printf 'end\n'
    else
      printf 'dft\n %s\n' "$4"
      [ "${nwchem_grid:-}" = default ] ||
        printf ' grid euler becke lebedev%s\n' "$($1 | awk '!s[$1]++ { printf " %s 50 8", $1 }')"
      [ -n "${6:-}" ] && printf ' direct\n'
      printf ' convergence energy 1e-9\n tolerances tight\nend\n'
    fi
    for task in $(echo "${5:-energy}" | tr + ' '); do printf 'task %s %s\n' "$2" "$task"; done
  } >job.nw
}

# nwchem_time <processes>: runs job.nw into job.out; sets nwall, nkb and nwe
# (the last total energy, empty when NWChem failed).
nwchem_time() {
  root=""
  [ "$(id -u)" -eq 0 ] && root="--allow-run-as-root"
  # Idle ranks yield so that a loaded machine does not starve the busy ones.
  /usr/bin/time -f '%e %M' -o nwtime.txt mpirun $root --oversubscribe --bind-to none \
    --mca mpi_yield_when_idle 1 -np "$1" nwchem job.nw >job.out 2>&1 || true
  nwall=$(awk 'END { print $(NF-1) }' nwtime.txt) nkb=$(awk 'END { print $NF }' nwtime.txt)
  nwe=$(awk '/Total (SCF|DFT) energy/ { e = $NF } END { print e }' job.out)
}

# nwchem_run <geometry function> <scf|dft> <basis> <xc line or "">: the energy
# at 8 processes; sets nwall, nkb, nwe.
nwchem_run() {
  nwchem_input "$1" "$2" "$3" "$4"
  nwchem_time 8
  rm -f job.*
}

# nwchem_best <processes...>: runs job.nw at each count (NWChem's ranks
# busy-wait, so fewer can be faster on a shared machine) and keeps the fastest
# successful run: nwall, nkb, nwe, nnp (empty when none succeeded), its output
# in best.out.
nwchem_best() {
  best="" nnp=""
  rm -f best.out
  for np in "$@"; do
    nwchem_time "$np"
    [ -n "$nwe" ] || continue
    if [ -z "$best" ] || awk -v a="$nwall" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best=$nwall best_kb=$nkb best_e=$nwe nnp=$np
      mv job.out best.out
    fi
  done
  nwall=$best nkb=${best_kb:-} nwe=${best_e:-}
  rm -f job.*
}

# nwchem_iterations <output>: the SCF iterations of the first SCF (rows of the
# iteration table of "scf", "d=" lines of "dft").
nwchem_iterations() {
  awk '/^ +iter +energy +gnorm/ { t = 1; next } t && /^ +[0-9]+ +-[0-9]/ { n++; next }
       t && /Final|Total/ { exit } /^ d= / { n++ } /Total DFT energy/ { exit } END { print n + 0 }' "$1"
}

# nwchem_frequencies <output>: the wave numbers of the last frequency
# analysis before projection (as Vodivaze gives them), ascending, the six
# lowest dropped, one line.
nwchem_frequencies() {
  awk '/\(Frequencies expressed in cm-1\)/ { n = 0 } /^ Frequency / { for (i = 2; i <= NF; i++) v[++n] = $i }
       END { for (i = 1; i <= n; i++) print v[i] }' "$1" | sort -g | awk 'NR > 6 { printf "%s%s", s, $1; s = " " } END { print "" }'
}

# NWChem's last gradient block as forces (minus the gradient), hartree/bohr.
nwchem_forces() { awk '/ENERGY GRADIENTS/ { s = ""; g = 1; skip = 3; next }
    g && skip > 0 { skip--; next } g && NF == 8 { s = s sprintf("%.6f %.6f %.6f ", -$6, -$7, -$8); next }
    g { g = 0 } END { print s }' "$1"; }

# psi4_frequency <method> <geometry function> <threads>: psi4's frequency()
# of the same input (pk integrals, 1e-10 convergence; HF without symmetry,
# functionals over psi4's point group), its Hessian treated as Vodivaze does
# (atomic weights, eV/A^2, eigenvalues ascending, the six lowest dropped,
# nothing projected); sets pwall, pkb, psi4_e (the energy, Eh) and psi4_nu
# (empty when psi4 failed).
psi4_frequency() {
  rm -f psi4_nu.txt psi4_e.txt
  {
    printf 'memory 8 GB\nmolecule {\n0 1\n'
    $2 | awk '{ print $1, $2, $3, $4 }'
    [ "$1" = scf ] && printf 'symmetry c1\n'
    printf 'units angstrom\nno_reorient\nno_com\n}\n'
    printf 'set basis 6-31G*\nset puream false\nset scf_type pk\nset d_convergence 1e-10\nset e_convergence 1e-10\n'
    printf "e, wfn = frequency('%s', return_wfn=True)\n" "$1"
    cat <<'EOF'
import numpy as np
mass = {'C': 12.0107, 'H': 1.00794, 'O': 15.9994}
mol = wfn.molecule()
m = np.repeat([mass[mol.symbol(i).capitalize()] for i in range(mol.natom())], 3) * 1822.8885 * 510998.9273
h = np.asarray(wfn.hessian()) * psi4.constants.hartree2ev / psi4.constants.bohr2angstroms ** 2
lam = np.linalg.eigvalsh(h / np.sqrt(np.outer(m, m)))[6:]
nu = np.sign(lam) * np.sqrt(np.abs(lam)) * 1.0e8 / (2 * np.pi)
open('psi4_nu.txt', 'w').write(' '.join('%.3f' % x for x in nu) + '\n')
open('psi4_e.txt', 'w').write('%.10f\n' % e)
EOF
  } >p.dat
  psi4_nu=""
  if /usr/bin/time -f '%e %M' -o psi4time.txt psi4 -n "$3" p.dat p.out >/dev/null 2>&1 && [ -s psi4_nu.txt ]; then
    read -r pwall pkb <psi4time.txt
    psi4_nu=$(cat psi4_nu.txt) psi4_e=$(cat psi4_e.txt)
  fi
}
