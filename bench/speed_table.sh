#!/bin/sh
# --help prints the comment below (usage, options, environment) and exits.
case "${1:-}" in -h | --help) sed -n '4,/^set -eu/{/^set -eu/d;s/^# \{0,1\}//;p;}' "$0" && exit 0 ;; esac
# Speed of the integral-direct SCF and of the "vibration" job against the
# peers (NWChem 7.0.2, psi4 1.3.2), measured in the same run; every energy and
# wave number is checked (ok/FAIL; exit status 1 on any FAIL), since a fast
# wrong number is a fault.  6-31G* with six d throughout.
#   bench/speed_table.sh --table [path/to/Vodivaze]
#     one row per job, Vodivaze's wall time, the peer's, the ratio and its aim:
#     benzene and decane HF integral-direct (RAM limit 1e-9 GB) against the
#       stored run (aim <= 3) and NWChem's `scf; direct` (aim <= 1), with the
#       SCF cycles beside NWChem's iterations; direct energy against the
#       stored one to 1e-9 Eh, the stored one against psi4's reference;
#     24 waters (72 atoms, 456 functions) and, with CLUSTER48=1, 48 waters
#       (144 atoms, 912 functions) HF at the default RAM limit of 5 GB,
#       where the SCF is integral-direct and keeps what quartets fit in
#       memory, against NWChem's default SCF (integrals cached on disk) and
#       its `scf; direct`, each at every process count of NWCHEM_NP, every
#       time printed and the fastest taken for the ratio (aim <= 0.5);
#       energy against bench/water_cluster_energies.txt;
#     benzene B3LYP energy and 24 waters B3LYP (every other layer turned
#       over) at the default RAM limit
#       against NWChem's `task dft` (default and `direct`), the fastest for
#       the ratio (aim <= 0.5); energies against bench/vodivaze_energies.txt
#       and bench/water_cluster_energies.txt, and NWChem's within 1e-4 Eh per
#       molecule of water or benzene (the grids differ);
#     "vibration" benzene HF against NWChem's `task scf frequencies` (aim
#       <= 0.5), wave numbers against psi4's of vibration_references.sh
#       within 0.1 cm^-1 and NWChem's within 3 cm^-1 (its isotopic masses,
#       and in every vibration row its grid);
#     "vibration" water B3LYP (W_B3, psi4's B3LYP minimum) against NWChem's
#       `task dft frequencies` and psi4's frequency('b3lyp5'), the ratio
#       against the faster (aim <= 0.5), wave numbers against psi4's and
#       NWChem's within 3 cm^-1 (the grids differ);
#     beyond neon, NWChem on its default grid: CH3Cl, SiCl4 and GeCl4 B3LYP
#       energies against NWChem's `task dft` (default and `direct`, the
#       fastest for the ratio, aim <= 0.5), "vibration 0" of CH3Cl against
#       `task dft frequencies` (aim <= 0.5), and "vibration 40" of phosphine
#       B3LYP/6-31G from P-H 1.50 A, HPH 96 degrees, its axis on the body
#       diagonal, with the seconds per trial-point SCF and per gradient (the
#       latter from a "gradient" job at the start), beside NWChem's `task dft
#       optimize` + `task dft frequencies`; energies against NWChem's within
#       1e-5 Eh, wave numbers within 3 cm^-1.
#   bench/speed_table.sh --pair [path/to/Vodivaze]
#     two-thread rows of small molecules beside atoms beyond neon, pinned to
#     the cores PAIR_CORES (default 0,1): the program at OMP_NUM_THREADS=2
#     and NWChem at -np 2 (`task dft`, default and `direct`) take turns,
#     three runs each, the fastest of each kept (aim <= 0.5 against NWChem's
#     faster kind): the CH3Br B3LYP/6-31G* energy and the (CH3)2S
#     B3LYP/6-31G* gradient, with the phases of the program's fastest run
#     (free atoms, integrals, SCF, gradient).  Every run's energy is checked
#     against NWChem's at grid xfine in the same basis (within 1e-5 Eh), the
#     program's three against each other (1e-10 Eh), NWChem's timed ones
#     (its default grid) against the program's (1e-5 Eh), and the
#     gradient's forces against NWChem's at grid xfine (within 1e-4
#     hartree/bohr).  --table ends with these rows.
#   bench/speed_table.sh --scale [path/to/Vodivaze]
#     the cost of one direct SCF cycle (RAM limit 1e-9 GB: every quartet
#     computed) of 8, 16, 32 (and with CLUSTER48=1 48) waters against one
#     cycle of the stored run (SCF phase over its cycles; run where its
#     integrals fit in STORED_GB): atoms, functions, cycles, seconds per
#     cycle of both, their ratio, and the least-squares exponent of the
#     direct time per cycle in the atoms; energies against
#     bench/water_cluster_energies.txt (8 waters: against the stored run).
# The whole table and scaling with 48 waters (well over an hour):
#   CLUSTER48=1 bench/speed_table.sh --table && CLUSTER48=1 bench/speed_table.sh --scale
# Environment: THREADS (default 8) for Vodivaze and psi4; NWCHEM_NP (default
# "8 4") the NWChem process counts tried (its ranks busy-wait); NWCHEM48_NP
# (default NWCHEM_NP) and NWCHEM48_KINDS (default "default direct") the
# NWChem runs of the 48-water row (its default SCF writes about 27 GB of
# integrals to disk and takes a quarter of an hour); PEERS=0 runs no peer;
# CLUSTER48=1 adds the 48-water rows; KS_ONLY=1 runs only the Kohn-Sham rows
# of --table (benzene and 24 waters B3LYP, water B3LYP vibration, the rows beyond
# neon); BEYOND_NEON_ONLY=1 only the rows beyond neon; STORED_GB (default 12) the largest
# stored-integral run of --scale.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
case "${1:-}" in
  --table | --scale | --pair) mode=${1#--} && shift ;;
  *) echo "usage: $0 --table | --scale | --pair [path/to/Vodivaze]" && exit 1 ;;
esac
prog=$(cd "$(dirname "${1:-$here/../build/Vodivaze}")" && pwd)/$(basename "${1:-Vodivaze}")
threads=${THREADS:-8}
nwchem_np=${NWCHEM_NP:-8 4}
peers=${PEERS:-1}
cluster48=${CLUSTER48:-0}
export OMP_NUM_THREADS=$threads
. "$here/../tests/e2e/input_template.sh"
. "$here/geometries.sh"
. "$here/vodivaze_job.sh"
. "$here/peers.sh"
. "$here/vibration_references.sh"
clusters=$here/water_cluster_energies.txt
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
status=0
b3lyp_xc="xc HFexch 0.20 slater 0.80 becke88 nonlocal 0.72 lyp 0.81 vwn_5 0.19"
# The iteration limits of a Hartree-Fock job for the direct runs.
params 1e-9 "48 24 48 32" >direct.txt
params 5 "48 24 48 32" >default.txt

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
# aim <ratio> <limit>: "aim <= limit met|not met".
aim() { awk -v r="$1" -v l="$2" 'BEGIN { printf "aim <= %s %s", l, r <= l ? "met" : "not met" }'; }
# check <label> <value> <other> <tolerance> <name of other>: one line; a FAIL
# sets the exit status.
check() {
  c=$(compare "$2" "$3" "$4" "$5")
  [ -n "$c" ] || c="(no $5 energy: FAIL)"
  printf '   %-22s %s Eh %s\n' "$1" "$2" "$c"
  case $c in *FAIL*) status=1 ;; esac
}
check_lists() { compare_lists "$@" || status=1; }
peer_on() { [ "$peers" != 0 ] && "$@"; }
# recorded <waters> <field>: the recorded energy (field 2, Eh) or its
# tolerance (field 3) from the data file.
recorded() { awk -v n="$1" -v f="$2" '$1 == n { print $f }' "$clusters"; }

# nwchem_row <label> <process counts> <arguments of nwchem_input...>: NWChem's
# fastest run; prints its line.  Sets nwall and nwe (empty without it).
nwchem_row() {
  nwall="" nwe="" label=$1 counts=$2
  shift 2
  peer_on have_nwchem || { echo "   NWChem not run"; return 0; }
  nwchem_input "$@"
  # shellcheck disable=SC2086
  nwchem_best $counts
  if [ -z "$nwe" ]; then
    echo "   NWChem failed: no ratio"
    status=1
    return 0
  fi
  printf '   %-22s %8.2f s (-np %s, %d iterations)\n' "$label" "$nwall" "$nnp" "$(nwchem_iterations best.out)"
}

# direct_row <label> <molname> <geometry function> <reference Eh>: the
# direct run (RAM limit 1e-9 GB) against the stored one and NWChem's
# `scf; direct`.
direct_row() {
  echo "$1"
  run "$2" HF 6-31GxC "$3" 1
  swall=$wall seh=$eh
  run "$2" HF 6-31GxC "$3" 1 direct.txt
  printf '   %-22s %8.2f s (%d SCF cycles)\n' "Vodivaze direct" "$wall" "$cycles"
  printf '   %-22s %8.2f s   direct / stored %s, %s\n' "Vodivaze stored" "$swall" "$(ratio "$wall" "$swall")" \
    "$(aim "$(ratio "$wall" "$swall")" 3)"
  check "E direct" "$eh" "$seh" 1e-9 stored
  check "E stored" "$seh" "$4" 2e-6 ref
  nwchem_row "NWChem scf direct" "$nwchem_np" "$3" scf 6-31G* "" energy direct
  [ -n "$nwall" ] && printf '   Vodivaze / NWChem %s, %s\n' "$(ratio "$wall" "$nwall")" "$(aim "$(ratio "$wall" "$nwall")" 1)"
  [ -n "$nwe" ] && check "E NWChem" "$nwe" "$eh" 2e-6 Vodivaze
  return 0
}

# cluster_row <waters> <geometry function> <NWChem process counts> <NWChem
# kinds> [method]: the cluster (HF, or the method given) at the default RAM
# limit against each NWChem run, the fastest for the ratio (nwchem_best keeps
# its own "best").  B3LYP energies are checked against the record and against
# NWChem's within 1e-4 Eh per water (the grids differ).
cluster_row() {
  method=${5:-HF}
  echo "$1 waters $method ($((3 * $1)) atoms, $((19 * $1)) functions), default RAM limit"
  run "w$1" "$method" 6-31GxC "$2" 1 default.txt
  cwall=$wall ceh=$eh
  printf '   %-22s %8.2f s (%d SCF cycles, peak %.2f GB)\n' "Vodivaze" "$cwall" "$cycles" "$(awk -v k="$kb" 'BEGIN { print k / 1e6 }')"
  key=$1 peer_tolerance=1e-5 module=scf xc=""
  if [ "$method" = B3LYP ]; then
    key=B3LYP$1 module=dft xc=$b3lyp_xc
    peer_tolerance=$(awk -v n="$1" 'BEGIN { print 1e-4 * n }')
  fi
  check "E" "$ceh" "$(recorded "$key" 2)" "$(recorded "$key" 3)" recorded
  fastest_peer="" fastest_run=""
  for kind in $4; do
    for np in $3; do
      direct=""
      [ "$kind" = direct ] && direct=direct
      nwchem_row "NWChem $module $kind -np $np" "$np" "$2" "$module" 6-31G* "$xc" energy $direct
      [ -n "$nwall" ] || continue
      # The peer's screened integrals over many atoms: agreement to 1e-5 Eh.
      check "E NWChem" "$nwe" "$ceh" "$peer_tolerance" Vodivaze
      if [ -z "$fastest_peer" ] || awk -v a="$nwall" -v b="$fastest_peer" 'BEGIN { exit !(a < b) }'; then
        fastest_peer=$nwall fastest_run="$module $kind -np $np"
      fi
    done
  done
  [ -n "$fastest_peer" ] && printf '   Vodivaze / NWChem (fastest: %s, %.2f s) %s, %s\n' "$fastest_run" "$fastest_peer" \
    "$(ratio "$cwall" "$fastest_peer")" "$(aim "$(ratio "$cwall" "$fastest_peer")" 0.5)"
  return 0
}

# energy_row <label> <molname> <geometry function> <reference Eh or ""> [NWChem
# tolerance]: a B3LYP energy at the default settings against NWChem's dft
# (default and direct), the fastest for the ratio (aim <= 0.5); energy
# against the reference (when given) and NWChem's within the tolerance
# (default 1e-4 Eh: the grids differ).
energy_row() {
  echo "$1"
  run "$2" B3LYP 6-31GxC "$3" 1
  kwall=$wall
  printf '   %-22s %8.2f s (%d SCF cycles)\n' "Vodivaze" "$kwall" "$cycles"
  [ -z "$4" ] || check "E" "$eh" "$4" 1e-9 recorded
  fastest_peer=""
  for direct in "" direct; do
    nwchem_row "NWChem dft ${direct:-default}" "$nwchem_np" "$3" dft 6-31G* "$b3lyp_xc" energy $direct
    [ -n "$nwall" ] || continue
    check "E NWChem" "$nwe" "$eh" "${5:-1e-4}" Vodivaze
    if [ -z "$fastest_peer" ] || awk -v a="$nwall" -v b="$fastest_peer" 'BEGIN { exit !(a < b) }'; then
      fastest_peer=$nwall
    fi
  done
  [ -n "$fastest_peer" ] && printf '   Vodivaze / NWChem (fastest %.2f s) %s, %s\n' "$fastest_peer" \
    "$(ratio "$kwall" "$fastest_peer")" "$(aim "$(ratio "$kwall" "$fastest_peer")" 0.5)"
  return 0
}

# vibration_row <label> <molname> <method> <geometry function>: Vodivaze's
# "vibration" job; sets vwall and nu.
vibration_row() {
  echo "$1"
  run "$2" "$3" 6-31GxC "$4" 1 "" vibration
  vwall=$wall nu=$(block "$result" "# Harmonic frequencies") vemol=$(emol "$result")
  printf '   %-22s %8.2f s (%d SCF cycles in all)\n' "Vodivaze" "$vwall" "$cycles"
}

# The NWChem part of a vibration row: <scf|dft> <geometry function> <xc line>
# <energy tolerance>; its wave numbers within 3 cm^-1 of ours (its isotopic
# masses move them by about 1e-4 relative, its grid by more).
nwchem_frequency_row() {
  nwchem_row "NWChem $1 frequencies" "$nwchem_np" "$2" "$1" 6-31G* "$3" frequencies
  [ -n "$nwe" ] || return 0
  check "E NWChem" "$nwe" "$vemol" "$4" Vodivaze
  check_lists "NWChem's wave numbers [cm^-1]" "$nu" "$(nwchem_frequencies best.out)" 3
}

table() {
  uptime
  printf 'Vodivaze %s, %s threads; NWChem at -np %s, the fastest kept\n' "$prog" "$threads" "$nwchem_np"
  if [ "${BEYOND_NEON_ONLY:-0}" = 0 ]; then
    [ "${KS_ONLY:-0}" != 0 ] || hf_rows
    ks_rows
  fi
  beyond_neon_rows
  sh "$here/speed_table.sh" --pair "$prog" || status=1
}

hf_rows() {
  direct_row "benzene HF direct" bz benzene_ref -230.702873817
  direct_row "decane HF direct" dec decane -391.4970532867
  cluster_row 24 water24 "$nwchem_np" "default direct"
  if [ "$cluster48" != 0 ]; then
    cluster_row 48 water48 "${NWCHEM48_NP:-$nwchem_np}" "${NWCHEM48_KINDS:-default direct}"
  fi

  vibration_row "vibration benzene HF" bz HF benzene_ref
  check "Emol" "$vemol" -230.702873817 2e-6 ref
  check_lists "wave numbers against psi4's [cm^-1]" "$nu" "$BENZENE_REF" 0.1
  nwchem_frequency_row scf benzene_ref "" 2e-6
  [ -n "$nwall" ] && printf '   Vodivaze / NWChem %s, %s\n' "$(ratio "$vwall" "$nwall")" "$(aim "$(ratio "$vwall" "$nwall")" 0.5)"
  return 0
}

# The Kohn-Sham rows.  The 24 waters have every other layer turned over: in
# the aligned cluster NWChem's dft stops at its 30 iterations 0.35 Eh above
# the converged energy (see geometries.sh for the field of aligned waters).
ks_rows() {
  energy_row "benzene B3LYP" bz benzene_ref "$(awk -v h="$hartree_ev" '$1 == "bz" && $2 == "B3LYP" { printf "%.10f", $6 / h }' \
    "$here/vodivaze_energies.txt")"
  cluster_row 24 water24_turned "$nwchem_np" "default direct" B3LYP

  # At psi4's B3LYP minimum: at water_opt.xyz (the HF minimum) the gradient
  # couples the rotations into the unprojected wave numbers, and the peers,
  # within 0.3 cm^-1 of each other, differ there by up to 6 cm^-1 from
  # Vodivaze, whose Hessian equals the differences of its analytic gradients
  # (NWChem's has translational eigenvalues near -85 cm^-1 there).
  vibration_row "vibration water B3LYP (W_B3)" W B3LYP water_wb3
  check "Emol" "$vemol" -76.371828 2e-5 psi4
  check_lists "wave numbers against psi4's recorded [cm^-1]" "$nu" "$WB3_REF" 3
  nwchem_frequency_row dft water_wb3 "$b3lyp_xc" 1e-4
  fastest=$nwall fastest_name=NWChem
  if peer_on have_psi4; then
    psi4_frequency b3lyp5 water_wb3 "$threads"
    if [ -n "$psi4_nu" ]; then
      printf "   %-22s %8.2f s (%s threads)\n" "psi4 frequency('b3lyp5')" "$pwall" "$threads"
      check "Emol against psi4's" "$vemol" "$psi4_e" 2e-5 psi4
      check_lists "wave numbers against psi4's [cm^-1]" "$nu" "$psi4_nu" 3
      if [ -z "$fastest" ] || awk -v a="$pwall" -v b="$fastest" 'BEGIN { exit !(a < b) }'; then
        fastest=$pwall fastest_name=psi4
      fi
    else
      echo "   psi4 failed: wave numbers unchecked"
      status=1
    fi
  fi
  [ -n "$fastest" ] && printf '   Vodivaze / %s (the faster peer) %s, %s\n' "$fastest_name" \
    "$(ratio "$vwall" "$fastest")" "$(aim "$(ratio "$vwall" "$fastest")" 0.5)"
  return 0
}

# Kohn-Sham rows of molecules with atoms beyond neon, NWChem on its default
# grid (on the 194-point spheres of the rows above its CH3Cl frequencies are
# nonsense); its energies within 1e-5 Eh (both programs with this program's
# basis: CH3Cl 1.1e-6, SiCl4 2.5e-6, GeCl4 1.5e-6 Eh).
beyond_neon_rows() {
  nwchem_grid=default
  energy_row "CH3Cl B3LYP" ch3cl ch3cl "" 1e-5
  energy_row "SiCl4 B3LYP" sicl4 sicl4 "" 1e-5
  energy_row "GeCl4 B3LYP" gecl4 gecl4 "" 1e-5

  vibration_row "vibration 0 CH3Cl B3LYP" ch3cl B3LYP ch3cl
  nwchem_frequency_row dft ch3cl "$b3lyp_xc" 1e-5
  [ -n "$nwall" ] && printf '   Vodivaze / NWChem %s, %s\n' "$(ratio "$vwall" "$nwall")" "$(aim "$(ratio "$vwall" "$nwall")" 0.5)"

  # Phosphine from a rough start, turned: every trial point of every line
  # search is an SCF.  The gradient's own time from a "gradient" job at the
  # start; the trial points' SCFs share the rest of the optimisation.
  echo "vibration 40 PH3 B3LYP/6-31G (P-H 1.50 A, HPH 96 degrees, turned)"
  run ph3g B3LYP 6-31G phosphine_turned 1 "" gradient
  gwall=$(awk '/molecule ok/ { s = $1 } /gradient ok/ { e = $1 } END { printf "%.3f", e - s }' stamps.txt)
  printf '   %-22s %8.2f s (SCF %.2f s, %d cycles; gradient %.3f s)\n' "Vodivaze gradient job" "$wall" "$(scf_seconds)" \
    "$cycles" "$gwall"
  STEPS=40
  run ph3 B3LYP 6-31G phosphine_turned 1 "" vibration
  STEPS=0
  vwall=$wall nu=$(block "$result" "# Harmonic frequencies") vemol=$(emol "$result")
  # The optimisation runs from the first SCF's end to the vibration analysis;
  # its trial points are the SCFs of the log (a run of cycles of one step
  # and trial point, the log's first two columns) less the first and the
  # Hessian's displaced points (one gradient each).
  scfs=$(awk '/^ *[0-9]/ && $1 " " $2 != last { n++ } /^ *[0-9]/ { last = $1 " " $2 } END { print n }' "$log")
  awk -v g="$gwall" -v c="$cycles" -v scfs="$scfs" -v total="$vwall" '
    /molecule ok/ && !s { s = $1 } /gradient ok/ { if (v) h++; else n++ } /Vibration analysis start/ { v = $1 }
    /Vibration analysis ok/ { w = $1 }
    END { t = scfs - 1 - h
      printf "   %-22s %8.2f s (%d SCF cycles in all; optimisation %.2f s: %d trial points, %d gradients; Hessian %.2f s)\n",
        "Vodivaze", total, c, v - s, t, n, w - v
      printf "   per trial-point SCF %.3f s, per gradient %.3f s (the optimisation less its gradients over its trial points)\n",
        (v - s - n * g) / t, g }' stamps.txt
  nwchem_row "NWChem optimize + freq" "$nwchem_np" phosphine_turned dft 6-31G "$b3lyp_xc" optimize+frequencies
  if [ -n "$nwe" ]; then
    check "Emol against NWChem" "$vemol" "$nwe" 1e-5 NWChem
    check_lists "NWChem's wave numbers [cm^-1]" "$nu" "$(nwchem_frequencies best.out)" 3
    printf '   Vodivaze / NWChem %s\n' "$(ratio "$vwall" "$nwall")"
  fi
  nwchem_grid=""
  return 0
}

# The two-thread rows' references: NWChem 7.0.2 at grid xfine, `task dft
# energy` and `task dft gradient` with the program's basis (nwchem_input).
CH3BR_FINE_EH=-2613.622870778
DMS_FINE_EH=-477.883085081
DMS_FINE_FORCES="0.000000 -0.000000 0.018988 -0.001134 0.000000 -0.005398 0.001134 0.000000 -0.005398 0.000116 0.000000 0.001723 0.003236 0.002058 -0.002909 0.003236 -0.002058 -0.002909 -0.000116 0.000000 0.001723 -0.003236 0.002058 -0.002909 -0.003236 -0.002058 -0.002909"

# pair_row <label> <molname> <geometry function> <energy|gradient> <NWChem
# energy tolerance> <fine Eh> [fine forces]: three turns of the program and
# NWChem's two kinds on the pinned cores, each checked; the fastest of each
# kind kept.
pair_row() {
  echo "$1"
  mol=$2 geometry=$3 job=$4 peer_tolerance=$5 fine=$6 fine_forces=${7:-}
  vbest="" first_eh="" best_default="" best_direct=""
  for turn in 1 2 3; do
    run "$mol" B3LYP 6-31GxC "$geometry" 1 "" "$job"
    check "E run $turn" "$eh" "$fine" 1e-5 "NWChem xfine"
    [ -z "$first_eh" ] && first_eh=$eh || check "E run $turn" "$eh" "$first_eh" 1e-10 "run 1"
    [ -n "$fine_forces" ] && check_lists "forces run $turn against NWChem xfine [hartree/bohr]" "$(forces "$result")" \
      "$fine_forces" 1e-4
    if [ -z "$vbest" ] || awk -v a="$wall" -v b="$vbest" 'BEGIN { exit !(a < b) }'; then
      vbest=$wall vcycles=$cycles vphases=$(phases) vgradient=$(gradient_seconds)
    fi
    for kind in default direct; do
      direct=""
      [ "$kind" = direct ] && direct=direct
      peer_on have_nwchem || continue
      nwchem_input "$geometry" dft 6-31G* "$b3lyp_xc" "$job" $direct
      nwchem_best 2
      if [ -z "$nwe" ]; then
        echo "   NWChem $kind failed" && status=1 && continue
      fi
      check "E NWChem $kind" "$nwe" "$eh" "$peer_tolerance" Vodivaze
      eval "best=\$best_$kind"
      if [ -z "$best" ] || awk -v a="$nwall" -v b="$best" 'BEGIN { exit !(a < b) }'; then eval "best_$kind=\$nwall"; fi
    done
  done
  printf '   %-22s %8.2f s (%d SCF cycles)\n' "Vodivaze" "$vbest" "$vcycles"
  echo "$vphases"
  [ "$job" = gradient ] && printf '    gradient %.2f s\n' "$vgradient"
  peer_on have_nwchem || return 0
  printf '   %-22s %8.2f s, direct %.2f s\n' "NWChem dft -np 2" "$best_default" "$best_direct"
  fastest=$(awk -v a="$best_default" -v b="$best_direct" 'BEGIN { print a < b ? a : b }')
  printf '   Vodivaze / NWChem %s, %s\n' "$(ratio "$vbest" "$fastest")" "$(aim "$(ratio "$vbest" "$fastest")" 0.5)"
}

# The two-thread rows on the cores PAIR_CORES, this shell pinned there so
# that every program it starts stays on them.
pair() {
  cores=${PAIR_CORES:-0,1}
  taskset -pc "$cores" $$ >/dev/null
  export OMP_NUM_THREADS=2
  nwchem_grid=default
  uptime
  printf 'Vodivaze %s, 2 threads; NWChem at -np 2; both on cores %s, best of three\n' "$prog" "$cores"
  pair_row "CH3Br B3LYP/6-31G* energy" ch3br ch3br energy 1e-5 "$CH3BR_FINE_EH"
  pair_row "(CH3)2S B3LYP/6-31G* gradient" dms dimethyl_sulphide gradient 1e-5 "$DMS_FINE_EH" "$DMS_FINE_FORCES"
}

scale() {
  uptime
  printf '%8s %6s %9s %7s %10s %10s %8s %8s   energy\n' waters atoms functions cycles "s/cycle" "stored" "ratio" "wall s"
  sizes="8 16 32"
  [ "$cluster48" != 0 ] && sizes="$sizes 48"
  : >fit.txt
  for n in $sizes; do
    geometry=water$n
    [ "$n" = 8 ] && geometry=water_cluster
    run "w$n" HF 6-31GxC "$geometry" 1 direct.txt
    functions=$(awk '/number of basis =/ { sub(",", "", $6); print $6; exit }' "$result")
    per_cycle=$(awk -v s="$(scf_seconds)" -v n="$cycles" 'BEGIN { printf "%.3f", s / n }')
    echo "$((3 * n)) $per_cycle" >>fit.txt
    dwall=$wall dcycles=$cycles deh=$eh
    # The stored run where its integrals (4 NofPair^2 bytes) fit.
    need=$(awk -v f="$functions" 'BEGIN { p = f * (f + 1) / 2; printf "%.2f", 4 * p * p / 1e9 }')
    if awk -v a="$need" -v b="${STORED_GB:-12}" 'BEGIN { exit !(a <= b) }'; then
      params "$(awk -v a="$need" 'BEGIN { print a + 1 }')" "48 24 48 32" >stored.txt
      run "w$n" HF 6-31GxC "$geometry" 1 stored.txt
      stored=$(awk -v s="$(scf_seconds)" -v n="$cycles" 'BEGIN { printf "%.3f", s / n }')
      against=$(ratio "$per_cycle" "$stored")
    else
      stored="(${need} GB)" against="-"
    fi
    if [ "$n" = 8 ]; then
      reference=$eh tolerance=1e-9 name=stored
    else
      reference=$(recorded "$n" 2) tolerance=$(recorded "$n" 3) name=recorded
    fi
    c=$(compare "$deh" "$reference" "$tolerance" $name)
    [ -n "$c" ] || c="(no recorded energy: FAIL)"
    printf '%8d %6d %9d %7d %10.3f %10s %8s %8.2f   %s Eh %s\n' "$n" "$((3 * n))" "$functions" "$dcycles" "$per_cycle" \
      "$stored" "$against" "$dwall" "$deh" "$c"
    case $c in *FAIL*) status=1 ;; esac
  done
  echo "stored: seconds per cycle of the stored run, or in parentheses the GB its integrals need beyond STORED_GB"
  awk '{ x = log($1); y = log($2); n++; sx += x; sy += y; sxx += x * x; sxy += x * y }
    END { b = (n * sxy - sx * sy) / (n * sxx - sx * sx)
      printf "direct time per cycle ~ atoms^%.2f (least squares over %d clusters)\n", b, n }' fit.txt
}

case $mode in table) table ;; scale) scale ;; pair) pair ;; esac
exit $status
