# Writes an input file: mkinput <file> <method> <basis> <job> <propmask>
#   <cubemask> <startfile> <suffix> <molname> <charge> <mult> <atom lines...>
# The job's steps are $STEPS (default 0), the ghost range is $GHOST (default
# "0 0").  Text values are written in quotes so that blanks and odd
# characters reach the reader unchanged.
mkinput() {
  file=$1 method=$2 basis=$3 job=$4 propmask=$5 cubemask=$6 start=$7 suffix=$8 mol=$9
  shift 9
  charge=$1 mult=$2
  shift 2
  {
    printf 'Title\n"%s"\nBasis\n"%s"\nJob and steps\n"%s" %s\nProperty mask\n%s\n' "$method" "$basis" "$job" \
      "${STEPS:-0}" "$propmask"
    printf 'Cube mask\n%s\nStart file\n"%s"\nSuffix\n"%s"\nGhost atoms\n%s\n' "$cubemask" "$start" "$suffix" "${GHOST:-0 0}"
    printf 'Molecule name\n"%s"\nCharge\n%s\nMultiplicity\n%s\nAtoms\n' "$mol" "$charge" "$mult"
    for atom in "$@"; do printf '%s\n' "$atom"; done
  } >"$file"
}
# mkinput_lines <the arguments of mkinput up to mult> <atom lines, one a line>
mkinput_lines() {
  lines=${12}
  set -f
  IFS='
'
  # shellcheck disable=SC2086
  mkinput "$1" "$2" "$3" "$4" "$5" "$6" "$7" "$8" "$9" "${10}" "${11}" $lines
  unset IFS
  set +f
}

# The water molecule used by several tests (angstrom).
WATER_O="O 0.0 0.0 0.1173"
WATER_H1="H 0.0 0.7572 -0.4692"
WATER_H2="H 0.0 -0.7572 -0.4692"

# alkane <n>: atom lines of the all-trans n-alkane CnH(2n+2) in the idealised
# geometry of decane.xyz (R(CC) 1.530, R(CH) 1.090 angstrom, tetrahedral
# angles, carbons zigzag in the xy plane).
alkane() {
  awk -v n="$1" 'BEGIN {
    dx = 1.24923977; dy = 0.88334591; hy = 0.62931179; hz = 0.88998127
    for (k = 0; k < n; k++) printf "C %.8f %.8f 0\n", k * dx, (k % 2) * dy
    printf "H %.8f %.8f 0\n", -hz, hy
    for (k = 0; k < n; k++) {
      y = (k % 2) ? dy + hy : -hy
      printf "H %.8f %.8f %.8f\nH %.8f %.8f %.8f\n", k * dx, y, hz, k * dx, y, -hz
    }
    printf "H %.8f %.8f 0\n", (n - 1) * dx + hz, ((n - 1) % 2) ? dy - hy : hy
  }'
}
