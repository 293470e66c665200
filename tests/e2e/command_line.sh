#!/bin/sh
# The command line: wrong argument counts print the usage line and exit 1.
set -u
prog=$1
. "$(dirname "$0")/run_helpers.sh"
usage="usage: Durorazo.vov  input_file  (param_file)"
ends_with 1 "$usage"
ends_with 1 "$usage" a b c
long=$(printf 'x%.0s' $(seq 1 121))
ends_with 1 "longer than 120" "$long"

# The sample parameter file holds the built-in settings: a run with it writes
# the same settings, SCF cycles and energies as one without it, for the
# Hartree-Fock family (own iteration limits) and for a functional.  The
# orbital table is left out of the comparison, since the signs of orbitals
# are arbitrary.
enter_scratch
examples="$here/../../examples"
cp "$examples/water.inp" .
mkinput b3.inp B3LYP STO-3G energy 0 0 none "" B3 0 1 "$WATER_O" "$WATER_H1" "$WATER_H2"
before_orbitals() { awk '/^# Hartree-Fock\/Kohn-Sham orbitals/ { exit } { print }' "$1"; }
for case in "water.inp structure_Water_HF_6-31Gtest" "b3.inp structure_B3_B3LYP_STO-3G"; do
  set -- $case
  mkdir plain sample
  cd plain && run "../$1" && cd ..
  cd sample && run "../$1" "$examples/params.txt" && cd ..
  same "$1 with examples/params.txt" "$(before_orbitals plain/$2.txt)" "$(before_orbitals sample/$2.txt)"
  same "$1 log with examples/params.txt" "$(cat plain/$2.log)" "$(cat sample/$2.log)"
  rm -rf plain sample
done
exit $fail
