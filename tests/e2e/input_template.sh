# Writes an input file: mkinput <file> <method> <basis> <job> <propmask>
#   <cubemask> <startfile> <suffix> <molname> <charge> <mult> <atom lines...>
# The ghost range is $GHOST (default "0 0").  Text values are written in
# quotes so that blanks and odd characters reach
# the reader unchanged.
mkinput() {
  file=$1 method=$2 basis=$3 job=$4 propmask=$5 cubemask=$6 start=$7 suffix=$8 mol=$9
  shift 9
  charge=$1 mult=$2
  shift 2
  {
    printf 'Title\n"%s"\nBasis\n"%s"\nJob and steps\n"%s" 0\nProperty mask\n%s\n' "$method" "$basis" "$job" "$propmask"
    printf 'Cube mask\n%s\nStart file\n"%s"\nSuffix\n"%s"\nGhost atoms\n%s\n' "$cubemask" "$start" "$suffix" "${GHOST:-0 0}"
    printf 'Molecule name\n"%s"\nCharge\n%s\nMultiplicity\n%s\nAtoms\n' "$mol" "$charge" "$mult"
    for atom in "$@"; do printf '%s\n' "$atom"; done
  } >"$file"
}

# The water molecule used by several tests (angstrom).
WATER_O="O 0.0 0.0 0.1173"
WATER_H1="H 0.0 0.7572 -0.4692"
WATER_H2="H 0.0 -0.7572 -0.4692"
