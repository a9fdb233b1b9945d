#!/usr/bin/env bash
# Fails when a binary contains a fused multiply-add instruction: the library
# rounds every product and every sum on its own, so none may be formed.
#
#   check-no-fma.sh OBJDUMP BINARY
#
# Knows the mnemonics of 32-bit ARM (VFPv4 and NEON: vfma, vfms, vfnma,
# vfnms) and of x86-64 (FMA3/FMA4: vfmadd..., vfmsub..., vfnmadd...,
# vfnmsub..., vfmaddsub..., vfmsubadd...).
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 OBJDUMP BINARY" >&2; exit 2; }
objdump=$1 bin=$2

fused='^(vfma|vfms|vfnma|vfnms)(\.|$)|^vfn?m(add|sub)'

# Print each fused instruction with the function it sits in.
found=$("$objdump" -d --no-show-raw-insn "$bin" | awk -v fused="$fused" '
  /^[0-9a-f]+ <.*>:$/ { fn = $2; sub(/:$/, "", fn); next }
  {
    n = split($0, field, "\t")
    if (n >= 2) {
      op = field[2]; sub(/ .*/, "", op)
      if (op ~ fused) print fn ": " $0
    }
  }')
if [ -n "$found" ]; then
  echo "fused multiply-add instructions in $bin:"
  echo "$found"
  exit 1
fi
echo "no fused multiply-add instruction in $bin"
