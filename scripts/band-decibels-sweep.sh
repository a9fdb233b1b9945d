#!/usr/bin/env bash
# The long check of the band value's fast path: TOTAL values (a billion by
# default) from every input set, each against NarrowToFloat(10 * Log10(m))
# of the library's own Log10, bit for bit, in JOBS processes, then every edge
# value at every exponent. Not part of scripts/test.sh: the suite runs the
# same sets a thousand times smaller. Exits 1 on any difference.
#
#   scripts/band-decibels-sweep.sh [--generic | --target TARGET] [TOTAL] [JOBS]
#
# --generic: the host's generic log10 (glibc's FMA variant turned off).
# --target:  a cross target of scripts/test-cross.sh, run under qemu.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
. "$root/scripts/cross-targets.sh"

target=host
runner=()
case ${1:-} in
  --generic) export GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA; shift ;;
  --target) target=$2; shift 2 ;;
esac
total=${1:-1000000000}
. "$root/scripts/jobs.sh"
jobs=${2:-$jobs}

dir=$build/sweep-$target
if [ "$target" = host ]; then
  cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DKURVIX_BUILD_TESTS=OFF -DKURVIX_BUILD_JNI=OFF \
    -DKURVIX_BUILD_BENCHMARKS=ON >/dev/null
else
  cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$(toolchain_of "$target")" \
    -DCMAKE_BUILD_TYPE=Release -DKURVIX_BUILD_TESTS=OFF -DKURVIX_BUILD_JNI=OFF -DKURVIX_BUILD_BENCHMARKS=ON >/dev/null
  arch=$(debian_arch_of "$target")
  qemu=qemu-arm
  [ "$arch" = arm64 ] && qemu=qemu-aarch64
  runner=("$qemu" -L "/usr/$(triple_of "$arch")")
fi
cmake --build "$dir" -j"$jobs" --target band_decibels_sweep >/dev/null
sweep=("${runner[@]}" "$dir/bench/band_decibels_sweep")

# Each set's share of the total, per mille; every piece is one process.
shares="log-uniform:600 near-one:100 one-ulps:2 midpoints:100 guard-edges:50 bit-patterns:148"
pieces=$(for s in $shares; do
  set_name=${s%:*} count=$((total / 1000 * ${s#*:}))
  piece=$(((count + jobs - 1) / jobs))
  for ((first = 0; first < count; first += piece)); do
    echo "$set_name $first $((count - first < piece ? count - first : piece))"
  done
done)

echo "== $total values in $jobs processes on $target${GLIBC_TUNABLES:+ ($GLIBC_TUNABLES)}"
{
  xargs -P "$jobs" -L 1 "${sweep[@]}" <<<"$pieces"
  "${sweep[@]}" edges
} | awk '
  { values[$1] += $3; diff[$1] += $4; fall[$1] += $5; if ($4 > 0 && !($1 in first)) first[$1] = $6
    if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
  END {
    printf "%-13s %12s %11s %11s %10s\n", "set", "values", "differences", "fallbacks", "rate"
    for (i = 1; i <= n; i++) {
      s = order[i]; all += values[s]; bad += diff[s]
      printf "%-13s %12d %11d %11d %10.2e%s\n", s, values[s], diff[s], fall[s], fall[s] / values[s],
        s in first ? "  first at m = " first[s] : ""
    }
    printf "%-13s %12d %11d\n", "all", all, bad
    exit bad > 0
  }'
