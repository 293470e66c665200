#!/bin/sh
# "gradient" and "optimize" runs of the built program on water:
#   gradient_runs.sh <Vodivaze> <case>
# Hartree-Fock reference values from psi4 1.3.2 (RHF/6-31G* with six-function
# d, pk integrals): the gradient at the input geometry and the optimised
# geometry (shared/reference, water.xyz and water_opt.xyz).  Kohn-Sham: the
# gradient of the library call on the same geometry, and an optimisation that
# must go downhill.
set -u
prog=$1
case_name=$2
. "$(dirname "$0")/run_helpers.sh"
enter_scratch

# water_input <job> <steps> [method basis]: runs water, which must end normally.
water_input() {
  method=${3:-HF} basis=${4:-6-31GxC}
  result=structure_W_${method}_${basis}.txt
  STEPS=$2 mkinput in.inp "$method" "$basis" "$1" 0 0 none "" W 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
  run in.inp
}
# forces_of_block: the 3 x 3 forces and the three totals of the gradient
# block, eV/angstrom, one per line of output.
forces_of_block() {
  awk '/^# Gradient of Emol x\(-1\) in \[eV\/A\] and \[a.u.\]/ { on = 1; next } on && n < 4 { print; n++ }' "$result" |
    awk '{ gsub(/[()=]/, " "); print }' | awk '{ print $(NF-5), $(NF-4), $(NF-3) }'
}
# downhill_to <largest final gradient component>: every accepted energy at or
# below the one before, and the last gradient block small.
downhill_to() {
  n=$(grep -c '^# Position of atoms' "$result")
  [ "$n" -ge 2 ] || { echo "FAIL: $n position blocks"; fail=1; }
  [ "$(grep -c '^# Gradient of Emol x(-1) \[eV/A\]' "$result")" -eq "$n" ] || { echo "FAIL: gradient blocks"; fail=1; }
  [ "$(grep -c '^# Emol = ' "$result")" -eq "$n" ] || { echo "FAIL: energy blocks"; fail=1; }
  awk '/^# Emol = / { if (seen && $4 > last) { print "FAIL: energy rose from " last " to " $4; bad = 1 } last = $4; seen = 1 }
       END { exit bad }' "$result" || fail=1
  near "largest final gradient component" "$(largest_force "$result")" 0 "$1"
}

case $case_name in
water_gradient)
  # Forces (minus the gradient), eV/angstrom: psi4 0.79936124, 0.40918676,
  # 0.39968062, printed with six decimals (one unit of the last digit apart).
  water_input gradient 0
  printf '%s' "$out" | grep -qF "Hartree-Fock gradient ok." || { echo "FAIL: no gradient progress line"; fail=1; }
  set -- $(forces_of_block)
  near "O x" "$1" 0 0; near "O y" "$2" 0 0; near "O z" "$3" -0.79936124 1.5e-6
  near "H1 x" "$4" 0 0; near "H1 y" "$5" -0.40918676 1.5e-6; near "H1 z" "$6" 0.39968062 1.5e-6
  near "H2 x" "$7" 0 0; near "H2 y" "$8" 0.40918676 1.5e-6; near "H2 z" "$9" 0.39968062 1.5e-6
  shift 9
  near "Total x" "$1" 0 0; near "Total y" "$2" 0 0; near "Total z" "$3" 0 1e-6
  grep -q "Position of atoms" "$result" && { echo "FAIL: optimisation blocks in a gradient job"; fail=1; }
  ;;
water_optimize)
  # 30 steps: psi4's optimum E = -76.010746508460 hartree = -2068.357690 eV,
  # R(OH) 0.94731895 angstrom, HOH 105.499728 degrees.
  water_input optimize 30
  downhill_to 5e-3
  [ "$n" -le 31 ] || { echo "FAIL: $n position blocks"; fail=1; }
  emol=$(awk '/^# Emol = / { e = $4 } END { print e }' "$result")
  near "final Emol" "$emol" -2068.357690 1e-5
  geometry=$(awk '/^# Symbol and Cartesian coordinates/ { on = 1; next } on && n < 3 { print $2, $3, $4; n++ }' "$result")
  set -- $(printf '%s\n' "$geometry" | awk '
    { x[NR] = $1; y[NR] = $2; z[NR] = $3 }
    END {
      for (h = 2; h <= 3; h++) { dx[h] = x[h] - x[1]; dy[h] = y[h] - y[1]; dz[h] = z[h] - z[1]; r[h] = sqrt(dx[h]^2 + dy[h]^2 + dz[h]^2) }
      c = (dx[2] * dx[3] + dy[2] * dy[3] + dz[2] * dz[3]) / (r[2] * r[3])
      printf "%.8f %.8f %.6f\n", r[2], r[3], atan2(sqrt(1 - c * c), c) * 45 / atan2(1, 1)
    }')
  near "R(OH1)" "$1" 0.94731895 5e-4; near "R(OH2)" "$2" 0.94731895 5e-4; near "HOH" "$3" 105.499728 0.05
  ;;
water_ks_gradient)
  # Forces (minus the gradient), eV/angstrom, of grademol_ks_sub on the
  # converged B3LYP/6-31G density at this geometry (the C-entry test of
  # tests/gradient/ks_gradient_test.cpp), printed with six decimals.
  water_input gradient 0 B3LYP 6-31G
  printf '%s' "$out" | grep -qF "Kohn-Sham gradient ok." || { echo "FAIL: no gradient progress line"; fail=1; }
  set -- $(forces_of_block)
  near "O x" "$1" 0 0; near "O y" "$2" 0 0; near "O z" "$3" 0.6542890 2e-6
  near "H1 x" "$4" 0 0; near "H1 y" "$5" 1.0970582 2e-6; near "H1 z" "$6" -0.3271444 2e-6
  near "H2 x" "$7" 0 0; near "H2 y" "$8" -1.0970582 2e-6; near "H2 z" "$9" -0.3271444 2e-6
  shift 9
  near "Total x" "$1" 0 0; near "Total y" "$2" 0 0; near "Total z" "$3" 0 0
  ;;
water_ks_optimize)
  water_input optimize 10 BLYP 6-31G
  downhill_to 2e-2
  ;;
hydride_ks_orientation)
  # B3LYP hydrides, the bond along z and along the body diagonal: the energy
  # must not depend on the turn, and the force on H along the bond
  # (hartree/bohr, from H to X) must match psi4 1.3.2 (b3lyp5, puream true,
  # scf_type pk, 200 radial x 974 spherical points, e/d_convergence
  # 1e-10/1e-9). HF sits at psi4's minimum there (force below 2e-6) and is
  # vibrated: its wave number must lie within 5 cm^-1 of psi4's 3737.12 in
  # either turn and the two within 2 cm^-1 of each other. HI (psi4's minimum,
  # wave number 2116.31) is held by its force constant along the bond, from
  # the forces 0.01 angstrom either side: the two turns within 0.3% (1.6 cm^-1
  # of wave number); its energy moves by 1.6e-5 hartree with the turn.
  # Columns: element, basis, R/angstrom, psi4 force, energy tolerance
  # (hartree), check.
  # hydride_run <R>: runs the hydride $x at bond length R turned along $u;
  # sets e (hartree) and f, the force on H along the bond (hartree/bohr).
  hydride_run() {
    atom=$(printf '%s\n' "$u" | awk -v x="$x" -v r="$1" '{ printf "%s %.10f %.10f %.10f", x, r * $1, r * $2, r * $3 }')
    mkinput in.inp B3LYP "$basis" "$run_job" 0 0 none "" "$x$turn" 0 1 "H 0 0 0" "$atom"
    run in.inp
    result=structure_$x${turn}_B3LYP_$basis.txt
    e=$(awk '/^#  Emol =/ { print $(NF-1); exit }' "$result")  # before the vibration's own
    f=$(awk -v u="$u" '/^# Gradient of Emol x\(-1\) in \[eV\/A\] and \[a.u.\]/ { on = 1; next }
          on && /1-th atom/ { split(u, c, " "); gsub(/[()=]/, " "); print c[1] * $(NF-2) + c[2] * $(NF-1) + c[3] * $NF; exit }' "$result")
  }
  while read -r x basis bond f_psi4 e_tol check; do
    run_job=$check
    [ "$check" = curvature ] && run_job=gradient
    for turn in z d; do
      case $turn in z) u="0 0 1" ;; d) u="0.5773502691896258 0.5773502691896258 0.5773502691896258" ;; esac
      hydride_run "$bond"
      near "$x$turn force on H" "$f" "$f_psi4" 2e-4
      [ "$turn" = z ] && e_z=$e || near "$x energy along the diagonal" "$e" "$e_z" "$e_tol"
      case $check in
      vibration)
        nu=$(awk '/^# Harmonic frequencies \(wave/ { getline; print $2; exit }' "$result")
        near "$x$turn wave number" "$nu" 3737.12 5
        [ "$turn" = z ] && nu_z=$nu || near "$x wave number along the diagonal" "$nu" "$nu_z" 2
        ;;
      curvature)
        hydride_run "$(awk -v r="$bond" 'BEGIN { print r + 0.01 }')"
        f_out=$f
        hydride_run "$(awk -v r="$bond" 'BEGIN { print r - 0.01 }')"
        k=$(awk -v a="$f_out" -v b="$f" 'BEGIN { printf "%.8f", (a - b) / 0.02 }')
        [ "$turn" = z ] && k_z=$k || near "$x force constant along the diagonal" "$k" "$k_z" "$(awk -v k="$k_z" 'BEGIN { print 0.003 * k }')"
        ;;
      esac
    done
  done <<EOF
F 6-31G 0.949486 0 1e-5 vibration
Cl 6-31G 1.30 -0.0114725 5e-6 gradient
Br 6-31G 1.50 0.0186150 5e-6 gradient
I 3-21G 1.663467 0 3e-5 curvature
EOF
  ;;
linear_ks_orientation)
  # B3LYP/6-31G linear molecules of H..Ne, optimised and vibrated with the
  # axis along z and along the body diagonal: the lowest wave number within
  # 5 cm^-1 of psi4 1.3.2 (b3lyp5, 200 radial x 974 spherical points, finite
  # differences of analytic gradients; LiF's 973.33 rescaled from psi4's
  # isotope masses to this program's average ones by the square root of the
  # reduced masses' ratio) and the two turns within 2 cm^-1 of each other.
  # Each neighbour's core lies on the outer shells of an atom's grid; in LiOH
  # O's core lies 1.8 bohr out on hydrogen's grid and the lowest mode is the
  # bend.
  # Columns: atom at the origin, atom at +R1, R1/angstrom, atom at -R2 ("-":
  # none), R2 (near psi4's minimum), psi4 wave number (BeF2, LiOH: the bend).
  # at <symbol> <R>: the atom line of symbol at R along the axis $u.
  at() { printf '%s\n' "$u" | awk -v x="$1" -v r="$2" '{ printf "%s %.10f %.10f %.10f", x, r * $1, r * $2, r * $3 }'; }
  while read -r a b r1 c r2 nu_psi4; do
    name=$a$b${c#-}
    for turn in z d; do
      case $turn in z) u="0 0 1" ;; d) u="0.5773502691896258 0.5773502691896258 0.5773502691896258" ;; esac
      set -- "$a 0 0 0" "$(at "$b" "$r1")"
      [ "$c" = - ] || set -- "$@" "$(at "$c" "-$r2")"
      STEPS=40 mkinput in.inp B3LYP 6-31G vibration 0 0 none "" "$name$turn" 0 1 "$@"
      run in.inp
      nu=$(awk '/^# Harmonic frequencies \(wave/ { getline; print $2; exit }' "structure_$name${turn}_B3LYP_6-31G.txt")
      near "$name$turn wave number" "$nu" "$nu_psi4" 5
      [ "$turn" = z ] && nu_z=$nu || near "$name wave number along the diagonal" "$nu" "$nu_z" 2
    done
  done <<EOF
F F 1.40 - - 997.79
Li F 1.57 - - 977.16
Be F 1.40 F 1.40 307.41
O H 0.955 Li 1.58 434.01
EOF
  ;;
torsion_ks_orientation)
  # The CH3 torsion of CH3SH (B3LYP/6-31G, `vibration 0` at the program's own
  # minimum, C-S along z), a soft mode that swings each hydrogen's grid past
  # the sulphur core in its cell's tail: in three turns of the molecule (along
  # z, onto the body diagonal, and turned by Euler angles z-y-z 2.1, 1.9, 0.5
  # rad) the three wave numbers within 2 cm^-1 of each other and their mean
  # within 3 cm^-1 of psi4 1.3.2's 218.59 (b3lyp5, 150 x 590 points, at
  # psi4's own minimum).
  nus=""
  while read -r turn axes; do
    turned "$axes" >atoms.txt <<GEOMETRY
C 0.00000000 0.00000000 -0.94958132
S 0.00000000 0.00000000 0.94958132
H 1.37072550 0.00000000 1.11568574
H -1.05069937 0.00000000 -1.24156248
H 0.48718020 0.89859619 -1.32954135
H 0.48718020 -0.89859619 -1.32954135
GEOMETRY
    STEPS=0 mkinput_lines in.inp B3LYP 6-31G vibration 0 0 none "" "CH3SH$turn" 0 1 "$(cat atoms.txt)"
    run in.inp
    nus="$nus $(awk '/^# Harmonic frequencies \(wave/ { getline; print $2; exit }' "structure_CH3SH${turn}_B3LYP_6-31G.txt")"
  done <<EOF
$TURNS
EOF
  # shellcheck disable=SC2086
  set -- $nus
  near "CH3SH torsion on the diagonal" "${2:-}" "${1:-}" 2
  near "CH3SH torsion turned" "${3:-}" "${1:-}" 2
  near "CH3SH torsion turned against the diagonal" "${3:-}" "${2:-}" 2
  near "CH3SH torsion, mean of the turns" "$(awk -v a="${1:-}" -v b="${2:-}" -v c="${3:-}" 'BEGIN { print (a + b + c) / 3 }')" 218.59 3
  ;;
linear_radicals_ks_turns)
  # B3LYP/6-31G `vibration 0` of two linear radicals at fixed geometries
  # (C2H, 2Sigma+, the program's own minimum; N3, 2Pi_g, N-N 1.2033826
  # angstrom) in the three turns: every wave number within 2 cm^-1 of psi4
  # 1.3.2 (UKS b3lyp5, 200 x 974 points, the same geometry, average masses)
  # and of the same mode in the other turns, and the molecule's energy (the
  # first Emol, before the zero-point correction) the same in every turn to
  # its printed digits.  The grid's spheres lie in the molecule's own frame,
  # so the bend of C2H no longer moves by 15 cm^-1 between turns; N3's pi
  # hole lies along an axis of that frame (it lay where the input's basis
  # functions put it, at an angle to the spheres that moved with the turn,
  # and its energy 0.15 uEh apart); N3's stretches need a first-row grid of
  # 75 shells (on 50 they were 2 and 5 cm^-1 low).
  # Columns: name, multiplicity, energy bound between turns (Eh), the psi4
  # wave numbers checked (of the highest modes), atom lines along z.
  while IFS='|' read -r name mult e_turns nu_psi4 atoms; do
    first=""
    while read -r turn axes; do
      printf '%s\n' "$atoms" | tr ';' '\n' | turned "$axes" >atoms.txt
      STEPS=0 mkinput_lines in.inp B3LYP 6-31G vibration 0 0 none "" "$name$turn" 0 "$mult" "$(cat atoms.txt)"
      run in.inp
      result="structure_$name${turn}_B3LYP_6-31G.txt"
      nus=$(awk '/^# Harmonic frequencies \(wave/ { getline; $1 = ""; print; exit }' "$result")
      # shellcheck disable=SC2086
      set -- $nus
      shift $(($# - $(echo "$nu_psi4" | wc -w)))
      for psi4 in $nu_psi4; do
        near "$name$turn wave number" "$1" "$psi4" 2
        shift
      done
      if [ -z "$first" ]; then
        first=$nus e_first=$(first_emol "$result")
      else
        # shellcheck disable=SC2086
        set -- $nus
        for nu_first in $first; do
          near "$name$turn wave number against the first turn" "$1" "$nu_first" 2
          shift
        done
        near "$name$turn Emol against the first turn" "$(first_emol "$result")" "$e_first" "$e_turns"
      fi
    done <<EOF
$TURNS
EOF
  done <<EOF
C2H|2|1e-8|448.53 448.53 2079.01 3495.80|H 0 0 -1.5453679789;C 0 0 -0.4797065469;C 0 0 0.7372678767
N3|2|1e-8|1290.92 1601.61|N 0 0 -1.2033826;N 0 0 0;N 0 0 1.2033826
EOF
  ;;
threefold_tops_turns)
  # Threefold tops (B3LYP/6-31G): the grid's frame once put the threefold
  # axis along the spheres' diagonal, and which way round and how far turned
  # about it was left to the eigensolver's sign and the atom order (NH3 and
  # its half turn about x, 0.19 uEh apart; CH3Cl up and down, 0.11 uEh;
  # ethane's modes 1.7 cm^-1 apart with its atoms reversed).  Each molecule
  # as written, turned half a turn about x, on the diagonal and turned, and
  # with its atoms reversed: `Emol` the same to its printed digits; ethane's
  # wave numbers (`vibration 0` at psi4's minimum, as written and reversed)
  # within 0.05 cm^-1, and its torsion within 2 cm^-1 of psi4 1.3.2's 304.26
  # (b3lyp5, 200 x 974 points; on the spheres' diagonal, where the methyls'
  # threefold turn met the spheres' own, it was 311.6).
  # Columns: name, job, psi4's lowest wave number or -, atom lines (";"
  # between).
  half_x="h 1 0 0 0 -1 0 0 0 -1"
  while IFS='|' read -r name job nu_psi4 atoms; do
    first="" nus_first=""
    if [ "$job" = vibration ]; then turns=$(printf '%s\n' "$TURNS" | head -n 1); else turns=$(printf '%s\n%s' "$TURNS" "$half_x"); fi
    while read -r turn axes; do
      for order in w r; do
        printf '%s\n' "$atoms" | tr ';' '\n' | turned "$axes" >atoms.txt
        if [ "$order" = r ]; then
          awk '{ line[NR] = $0 } END { for (i = NR; i >= 1; i--) print line[i] }' atoms.txt >reversed.txt
          mv reversed.txt atoms.txt
        fi
        STEPS=0 mkinput_lines in.inp B3LYP 6-31G "$job" 0 0 none "" "$name$turn$order" 0 1 "$(cat atoms.txt)"
        run in.inp
        result="structure_$name$turn${order}_B3LYP_6-31G.txt"
        e=$(first_emol "$result")
        [ -n "$first" ] || first=$e
        near "$name$turn$order Emol against the first" "$e" "$first" 1e-9
        [ "$job" = vibration ] || continue
        nus=$(awk '/^# Harmonic frequencies \(wave/ { getline; $1 = ""; print; exit }' "$result")
        [ -n "$nus_first" ] || nus_first=$nus
        # shellcheck disable=SC2086
        set -- $nus
        [ "$nu_psi4" = - ] || near "$name$turn$order lowest wave number against psi4" "${1:-}" "$nu_psi4" 2
        for nu in $nus_first; do
          near "$name$turn$order wave number against the first" "${1:-}" "$nu" 0.05
          shift
        done
      done
    done <<EOF
$turns
EOF
  done <<EOF
NH3|energy|-|N 0 0 0;H 0.9375295737 0 -0.3810279498;H -0.4687647868 0.8119244276 -0.3810279498;H -0.4687647868 -0.8119244276 -0.3810279498
CH3Cl|energy|-|C 0 0 0;Cl 0 0 1.776;H 1.0311 0 -0.3448;H -0.5156 0.8930 -0.3448;H -0.5156 -0.8930 -0.3448
C2H6|vibration|304.26|C 0 0 0.767832;C 0 0 -0.767832;H 1.021992 0 1.166054;H -0.510996 0.885071 1.166054;H -0.510996 -0.885071 1.166054;H -1.021992 0 -1.166054;H 0.510996 -0.885071 -1.166054;H 0.510996 0.885071 -1.166054
EOF
  ;;
optimised_frame)
  # An optimisation's last energy is a single point's at its last geometry:
  # each geometry lays the grid in its own frame, so the search cannot turn
  # the molecule against a grid fixed at the start (CH3CH2F ended 2.7 uEh
  # below an `energy` job at its own final geometry).  HOF from a distorted
  # start (B3LYP/6-31G, 12 steps): the last `Emol` of the search within 1e-7
  # Eh of an `energy` run at its last printed geometry.
  STEPS=12 mkinput in.inp B3LYP 6-31G optimize 0 0 none "" HOF 0 1 "O 0 0 0" "H 1.02 0.1 0" "F -0.35 1.38 0.05"
  run in.inp
  result=structure_HOF_B3LYP_6-31G.txt
  awk '/^# Position of atoms \[A\]/ { n = 0 } /-th atom/ && n < 3 && !grad { gsub(/[()]/, " "); a[++n] = $4 " " $5 " " $6 }
       /^# Position of atoms/ { grad = 0 } /^# Gradient/ { grad = 1 }
       END { split("O H F", s, " "); for (i = 1; i <= 3; i++) print s[i], a[i] }' "$result" >last.txt
  e_search=$(awk '/^# Emol = .*\[eV\]/ { e = $4 } END { printf "%.9f", e / 27.211385041184638 }' "$result")
  STEPS=0 mkinput_lines in.inp B3LYP 6-31G energy 0 0 none "" HOFsp 0 1 "$(cat last.txt)"
  run in.inp
  near "HOF search's last Emol against an energy run there" "$e_search" "$(first_emol structure_HOFsp_B3LYP_6-31G.txt)" 1e-7
  ;;
search_threads)
  # Phosphine HF/6-31G from a rough start turned onto the body diagonal:
  # every SCF, gradient and Hessian sums its work in fixed shares in a fixed
  # order, so `optimize 40` (stored integrals, and integral-direct with a
  # RAM limit that holds none) and an integral-direct `vibration` give the
  # same log and result file at any thread count and in every run.  Before,
  # the search's trial points were 20 to 40, its last digits different, from
  # run to run at three or eight threads, and the direct Hessian's degenerate
  # modes came out turned by the threads' rounding.
  params direct.txt 1.0e-9
  phosphine="$(printf '%s\n' "P 0 0 0" "H 0.46548791 -1.35483772 -0.44467490" \
    "H -0.44467490 0.46548791 -1.35483772" "H -1.35483772 -0.44467490 0.46548791")"
  for run_kind in "optimize 40 stored" "optimize 40 direct" "vibration 0 direct"; do
    set -- $run_kind
    STEPS=$2 mkinput_lines p.inp HF 6-31G "$1" 0 0 none "" PH3 0 1 "$phosphine"
    [ "$3" = direct ] && set -- "$@" direct.txt || set -- "$@" ""
    for t in 1 3 8 3; do
      OMP_NUM_THREADS=$t run p.inp $4
      if [ "$t" = 1 ]; then
        cp structure_PH3_HF_6-31G.log first.log
        cp structure_PH3_HF_6-31G.txt first.txt
      elif ! cmp -s first.log structure_PH3_HF_6-31G.log || ! cmp -s first.txt structure_PH3_HF_6-31G.txt; then
        echo "FAIL: $run_kind at $t threads differs from the run at 1 thread"
        fail=1
      fi
    done
  done
  ;;
*) unknown_case ;;
esac
exit $fail
