#!/usr/bin/env bash
# Fails when the library imports a transcendental function of C's maths
# library (in any precision): their results differ from libm to libm, while
# the library's own give the same bits everywhere. Exact functions (floor,
# round, sqrt, fmod, ldexp, ...) are not named here.
#
#   check-no-transcendental.sh READELF LIBRARY
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 READELF LIBRARY" >&2; exit 2; }
readelf=$1 lib=$2

names="acos acosh asin asinh atan atan2 atanh cbrt cos cosh erf erfc exp exp10 exp2 expm1 hypot lgamma log log10
  log1p log2 pow sin sincos sinh tan tanh tgamma"
imported=$("$readelf" --dyn-syms -W "$lib" | awk '$7 == "UND" && $8 != "" { sub(/@.*/, "", $8); print $8 }')
found=$(for n in $names; do for v in "$n" "${n}f" "${n}l"; do grep -qx "$v" <<<"$imported" && echo "$v"; done; done || true)
if [ -n "$found" ]; then
  echo "transcendental imports: $(echo $found)"
  exit 1
fi
echo "no transcendental import among $(wc -l <<<"$imported") imports"
