#!/usr/bin/env bash
# The host's stream digest with each of its C library's code variants: glibc
# picks FMA/AVX2 code on a CPU that has them, generic code with the tunable
# below, and under qemu-x86_64 -cpu max (when installed) the FMA code on an
# emulated CPU, whatever the build machine has. The library calls none of its
# transcendental functions, so every run prints the same lines.
# --no-emulator leaves the qemu run out (a sanitized program's shadow memory
# does not fit under qemu-user).
#
#   same-with-every-libm-variant.sh [--no-emulator] REFERENCE PROGRAM
set -euo pipefail
emulator=1
[ "${1:-}" = --no-emulator ] && { emulator=0; shift; }
[ $# -eq 2 ] || { echo "usage: $0 [--no-emulator] REFERENCE PROGRAM" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
compare=$here/../repro/compare-output.sh
reference=$1 program=$2

"$compare" "$reference" "$program"
GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA "$compare" "$reference" "$program"
if [ "$emulator" -eq 1 ] && command -v qemu-x86_64 >/dev/null; then
  "$compare" "$reference" qemu-x86_64 -cpu max "$program"
fi
