#!/usr/bin/env bash
# Fails when a binary contains a fused multiply-add instruction: the library
# rounds every product and every sum on its own, so none may be formed.
#
#   check-no-fma.sh OBJDUMP BINARY...
#
# Knows the mnemonics of 32-bit ARM (VFPv4 and NEON: vfma, vfms, vfnma,
# vfnms; vmla and vmls round the product and are not fused), of AArch64
# (fmadd, fmsub, fnmadd, fnmsub, vector fmla and fmls, and SVE's fmad, fmsb,
# fnmad, fnmsb, fnmla, fnmls) and of x86-64 (FMA3/FMA4: vfmadd...,
# vfmsub..., vfnmadd..., vfnmsub..., vfmaddsub..., vfmsubadd...).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 OBJDUMP BINARY..." >&2; exit 2; }
objdump=$1
shift

arm32='^(vfma|vfms|vfnma|vfnms)(\.|$)'
aarch64='^(fmadd|fmsub|fnmadd|fnmsub|fmla|fmls|fmad|fmsb|fnmad|fnmsb|fnmla|fnmls)(\.|$)'
x86='^vfn?m(add|sub)'
fused="$arm32|$aarch64|$x86"

status=0 total=0
for bin in "$@"; do
  # Print each fused instruction with the function it sits in; the last
  # line counts the instructions read, so that an objdump that cannot read
  # the target's code is not taken for clean code.
  if ! disassembly=$("$objdump" -d --no-show-raw-insn "$bin"); then
    echo "$objdump cannot disassemble $bin" >&2
    exit 2
  fi
  report=$(awk -v fused="$fused" '
    /^[0-9a-f]+ <.*>:$/ { fn = $2; sub(/:$/, "", fn); next }
    {
      n = split($0, field, "\t")
      if (n >= 2) {
        op = field[2]; sub(/ .*/, "", op)
        if (op != "") insns++
        if (op ~ fused) print fn ": " $0
      }
    }
    END { print insns + 0 }' <<<"$disassembly")
  insns=$(tail -n 1 <<<"$report")
  found=$(sed '$d' <<<"$report")
  total=$((total + insns))
  if [ -n "$found" ]; then
    echo "fused multiply-add instructions in $bin:"
    echo "$found"
    status=1
  else
    echo "no fused multiply-add instruction in $bin ($insns instructions)"
  fi
done
if [ $total -eq 0 ]; then
  echo "no instruction disassembled: $objdump cannot read the code" >&2
  exit 2
fi
exit $status
