#!/bin/sh
# Compares the dynamic symbols of libruzevod.so with the procedures that the
# headers declare with RUZEVOD_API (written "RUZEVOD_API <type> <name>(" on one
# line; exported tables "RUZEVOD_API extern <type> <name>[") : both sets must be
# equal.
set -eu
lib=$1
src=$2
declared=$(mktemp)
exported=$(mktemp)
trap 'rm -f "$declared" "$exported"' EXIT
find "$src" -path "$src/build*" -prune -o -path "$src/tests" -prune -o -name '*.h' ! -name export.h -print |
  xargs grep -h 'RUZEVOD_API' | grep -v '#define' |
  sed -n -e 's/.*RUZEVOD_API extern[^([]*[ *]\([A-Za-z_][A-Za-z0-9_]*\) *\[.*/\1/p' \
    -e 's/.*RUZEVOD_API[^(]*[ *]\([A-Za-z_][A-Za-z0-9_]*\) *(.*/\1/p' | sort -u >"$declared"
nm -D --defined-only "$lib" | awk '$2 ~ /^[TWDBRV]$/ {print $3}' |
  grep -v -E '^(_init|_fini|_edata|_end|__bss_start)$' | sort -u >"$exported"
if ! diff "$declared" "$exported"; then
  echo "exported symbols differ from the declared procedures (< declared only, > exported only)"
  exit 1
fi
echo "$(wc -l <"$declared") procedures exported"
