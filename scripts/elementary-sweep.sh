#!/usr/bin/env bash
# The long check of the library's elementary functions against MPFR: COUNT
# random arguments (10^8 by default) of each function over the domain its
# call sites reach, with a share beyond it, in JOBS processes, each result
# against the correctly rounded double; and as many angles for the phasor
# pairs' double-angle short cut, each against two SinCos calls. Not part of scripts/test.sh: the
# suite runs 2 * 10^5 per function and the hard cases (elementary_mpfr_sample).
# Exits 1 on any wrong rounding.
#
#   scripts/elementary-sweep.sh [COUNT] [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
count=${1:-100000000}
jobs=${2:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}

dir=$build/elementary-sweep
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DKURVIX_BUILD_JNI=OFF >/dev/null
cmake --build "$dir" -j"$jobs" --target elementary_check >/dev/null
check=$dir/tests/elementary/elementary_check

# every piece one process, with a seed of its own
pieces=$(for f in sin cos tan atan2 log log10 pow sincos2x; do
  piece=$(((count + jobs - 1) / jobs))
  seed=1000
  for ((first = 0; first < count; first += piece)); do
    echo "$f $((count - first < piece ? count - first : piece)) $((seed++))"
  done
done)

echo "== $count arguments per function in $jobs processes"
xargs -P "$jobs" -L 1 "$check" sweep <<<"$pieces" | awk '
  # "NAME COUNT arguments, WRONG wrong (SUB subnormal ...), fast path P%, ..." or "WRONG ..." lines
  $1 == "WRONG" { print; next }
  {
    n[$1] += $2; wrong[$1] += $4; sub_[$1] += substr($6, 2); if ($11 == "fast") { fast[$1] += $2 * $13 / 100; hasFast[$1] = 1 }
    if (!($1 in seen)) { seen[$1] = 1; order[++k] = $1 }
  }
  END {
    printf "%-8s %12s %7s %18s %12s\n", "", "arguments", "wrong", "subnormal, 1 ulp", "fast path"
    for (i = 1; i <= k; i++) {
      f = order[i]; bad += wrong[f]
      printf "%-8s %12d %7d %18d %12s\n", f, n[f], wrong[f], sub_[f], f in hasFast ? sprintf("%.4f%%", 100 * fast[f] / n[f]) : "-"
    }
    exit bad > 0
  }'
