#!/bin/sh
# Runs the two-site example on examples/h2.inp: both textbook energies of H2
# at 1.4 bohr (Szabo and Ostlund: -1.1167 and -1.1373 hartree) are printed,
# and the result file holds the model's blocks.
set -eu
exe=$1
src=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
"$exe" "$src/examples/h2.inp" h2_model.txt >out.txt
cat out.txt
grep -q '^E_hf = .* eV =   -1.1167143 Eh$' out.txt
grep -q '^E_ci = .* eV =   -1.1372759 Eh$' out.txt
grep -q '^# LCAO-MO energy \[eV\]$' h2_model.txt
grep -q '^# The CI correration energy$' h2_model.txt
grep -q '^#           The CI Matrix \[eV\]              The CI Matrix \[a.u.\]$' h2_model.txt
test "$(grep -c '^#    [12] [12] [12] [12]  ' h2_model.txt)" -eq 16
echo "example: energies and blocks as expected"
