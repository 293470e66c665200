#!/bin/sh
# The processor check of the program and of the library (and its host) runs
# first and on any x86-64 processor:
#  - it is the first initialiser of each binary;
#  - it and every resolver of the functions built in several versions (which
#    run earlier, while the binary is loaded) use baseline instructions only:
#    no VEX or EVEX encoding (AVX, AVX-512, BMI), no wide registers;
#  - under valgrind (no AVX-512) and qemu's plain x86-64 processor, where
#    installed, the program and a host either run or print the check's
#    message and end with status 1, never with a signal.
set -u
prog=$1
lib=$2
host=$3
level=$4
fail=0
say_fail() {
  echo "FAIL: $*"
  fail=1
}
check_symbol=_ZN12_GLOBAL__N_126require_build_instructionsEv

for bin in "$prog" "$lib"; do
  # The first .init_array entry, a little-endian address, names the check.
  first=$(objdump -s -j .init_array "$bin" | awk 'NR > 4 && NF > 2 { print $2 $3; exit }' |
    sed 's/\(..\)\(..\)\(..\)\(..\)\(..\)\(..\)\(..\)\(..\)/\8\7\6\5\4\3\2\1/' | sed 's/^0*//')
  name=$(nm "$bin" | awk -v a="$first" '{ addr = $1; sub(/^0*/, "", addr) } addr == a { print $3; exit }')
  [ "$name" = "$check_symbol" ] || say_fail "$bin: the first initialiser is '$name', not the processor check"

  code=$(objdump -d -C --no-show-raw-insn "$bin" |
    awk '/^[0-9a-f]+ <.*(\[clone \.resolver\]|require_build_instructions\(\))>:$/ { f = 1; print; next } /^$/ { f = 0 } f')
  echo "$code" | grep -q 'require_build_instructions' || say_fail "$bin: no processor check found"
  wide=$(echo "$code" | grep -E '%[yz]mm|%k[0-7]|	(v[a-z]|andn|bextr|blsi|blsmsk|blsr|bzhi|mulx|pdep|pext|rorx|sarx|shlx|shrx|lzcnt|tzcnt|popcnt|movbe)')
  [ -z "$wide" ] || say_fail "$bin: code run before or by the processor check uses instructions beyond x86-64:
$wide"
done

# $1 the label, then the command, run without arguments: it prints its usage
# (status 1 or 2) or stops with the message and status 1; "$need_message"
# asks for the message.
emulated() {
  label=$1
  shift
  out=$(OMP_WAIT_POLICY=PASSIVE "$@" 2>&1)
  status=$?
  if echo "$out" | grep -q 'needs instructions this processor lacks'; then
    [ "$status" -eq 1 ] || say_fail "$label: message, but status $status"
  elif [ "$need_message" = yes ] || [ "$status" -gt 2 ]; then
    say_fail "$label: status $status without the message:
$out"
  fi
  echo "$label: status $status"
}
if command -v valgrind >/dev/null; then
  need_message=no
  emulated "valgrind program" valgrind -q "$prog"
  emulated "valgrind host" valgrind -q "$host"
fi
if command -v qemu-x86_64 >/dev/null; then
  # qemu64 has the baseline only: every level but portable needs more.
  need_message=yes
  [ "$level" = portable ] && need_message=no
  emulated "qemu64 program" qemu-x86_64 -cpu qemu64 "$prog"
  emulated "qemu64 host" qemu-x86_64 -cpu qemu64 "$host"
fi
exit $fail
