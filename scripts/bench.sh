#!/usr/bin/env bash
# Measures what a setter costs beside the straightforward render of all
# eleven slots, in the same run: a Google Benchmark table (median of 10
# repetitions, spread as the coefficient of variation), callgrind's
# instruction counts (deterministic), and the same operations timed under
# qemu-arm for the soft-float and VFPv4 builds (emulated: only the ratios
# mean anything there, and on a loaded machine they move from run to run).
# --count also counts the emulated ARM instructions of one call at 1000
# points (qemu one instruction per block: minutes, but deterministic).
#
#   scripts/bench.sh [--no-arm | --count]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
. "$root/scripts/jobs.sh"
arm=1
instructions=0
[ "${1:-}" = "--no-arm" ] && arm=0
[ "${1:-}" = "--count" ] && instructions=1

"$root/scripts/install-deps.sh"
if ! command -v valgrind >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y -qq --no-install-recommends valgrind; else
    echo "valgrind is missing" >&2; exit 1; fi
fi

rel=$build/bench-release
cmake -S "$root" -B "$rel" -DCMAKE_BUILD_TYPE=Release -DKURVIX_BUILD_TESTS=OFF -DKURVIX_BUILD_JNI=OFF \
  -DKURVIX_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$rel" -j"$jobs" --target engine_bench setter_cost graph_cost graph_threads_bench >/dev/null

echo "== wall time (host, Release; median of 10 runs, spread = stddev / mean)"
"$rel/bench/engine_bench" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null | awk -F, '
  # rows: "BM_Operation/<op>/<points>_<aggregate>",iterations,real_time,cpu_time,unit,...
  NR > 1 {
    gsub(/"/, "", $1); split($1, part, "/"); op = part[2]
    split(part[3], tail, "_"); n = tail[1]; agg = tail[2]
    if (agg == "median") median[op, n] = $3
    if (agg == "mean") mean[op, n] = $3
    if (agg == "stddev") sd[op, n] = $3
    if (!(op in seen)) { seen[op] = 1; ops[++nops] = op }
    if (!(n in seenn)) { seenn[n] = 1; ns[++nns] = n }
  }
  END {
    printf "| %-15s | %6s | %12s | %7s | %16s |\n", "operation", "points", "median (us)", "spread", "straightforward /"
    printf "|-----------------|--------|--------------|---------|------------------|\n"
    for (i = 1; i <= nops; i++) for (j = 1; j <= nns; j++) {
      op = ops[i]; n = ns[j]
      printf "| %-15s | %6d | %12.2f | %6.1f%% | %16.2f |\n", op, n, median[op, n] / 1000, \
        100 * sd[op, n] / mean[op, n], median["straightforward", n] / median[op, n]
    }
  }'

echo
echo "== instructions per call (callgrind, host, Release)"
printf "| %-15s | %6s | %14s | %16s |\n" operation points instructions "straightforward /"
printf "|-----------------|--------|----------------|------------------|\n"
for n in 100 1000; do
  iterations=$((n == 100 ? 200 : 40))
  declare -A count=() name=()
  for op in 0 1 2 3 4; do
    # the program prints its operation's name; callgrind reports on stderr
    name[$op]=$(valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect='*MeasuredLoop*' \
      --log-file="$rel/callgrind.log" "$rel/bench/setter_cost" run "$op" "$n" "$iterations")
    total=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$rel/callgrind.log")
    count[$op]=$((total / iterations))
  done
  for op in 0 1 2 3 4; do
    printf "| %-15s | %6d | %14d | %16s |\n" "${name[$op]}" "$n" "${count[$op]}" \
      "$(awk -v a="${count[4]}" -v b="${count[$op]}" 'BEGIN { printf "%.2f", a / b }')"
  done
done

echo
echo "== instructions per band value (callgrind, host, Release; the values of a real curve, loop included)"
cmake --build "$rel" -j"$jobs" --target band_decibels_cost >/dev/null
for run in fast libm libm-generic; do
  tunables=
  [ "$run" = libm-generic ] && tunables=glibc.cpu.hwcaps=-AVX2,-FMA
  # it prints "VALUES values x REPEATS, ..."
  calls=$(GLIBC_TUNABLES=$tunables valgrind --tool=callgrind --callgrind-out-file=/dev/null \
    --toggle-collect='*Measured*' --log-file="$rel/callgrind.log" "$rel/bench/band_decibels_cost" "${run%-generic}" 2 |
    awk '{ print $1 * $4 }')
  total=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$rel/callgrind.log")
  echo "$run: $(awk -v t="$total" -v n="$calls" 'BEGIN { printf "%.1f", t / n }') per value"
done

echo
echo "== graphs as values: a setter's instructions on each graph (callgrind, host, Release)"
graphs=([0]="default, engine" [1]="default, C" [2]="created 1000 pt" [3]="created, fitting" [4]="created, 48 kHz")
printf "| %-16s | %-11s | %6s | %12s | %10s |\n" graph setter points instructions "/ default"
printf "|------------------|-------------|--------|--------------|------------|\n"
for n in 100 1000; do
  iterations=$((n == 100 ? 200 : 40))
  for op in 0 1; do
    base=
    for which in 0 1 2 3 4; do
      valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect='*MeasuredLoop*' \
        --log-file="$rel/callgrind.log" "$rel/bench/graph_cost" setter "$which" "$op" "$n" "$iterations" >/dev/null
      per=$(($(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$rel/callgrind.log") / iterations))
      base=${base:-$per}
      printf "| %-16s | %-11s | %6d | %12d | %10s |\n" "${graphs[$which]}" "$([ "$op" = 0 ] && echo "middle bell" || echo "edge band")" \
        "$n" "$per" "$(awk -v a="$per" -v b="$base" 'BEGIN { printf "%.4f", a / b }')"
    done
  done
done
for n in 1 100 1000; do
  for what in format create; do
    valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect='*MeasuredLoop*' \
      --log-file="$rel/callgrind.log" "$rel/bench/graph_cost" "$what" "$n" 20 >/dev/null
    echo "kurvix_graph_create$([ "$what" = create ] && echo " + kurvix_graph_init"), $n points:" \
      "$(($(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$rel/callgrind.log") / 20)) instructions"
  done
done

echo
echo "== graphs as values: setters on one graph per thread (median of 5; load average $(cut -d' ' -f1 /proc/loadavg))"
"$rel/bench/graph_threads_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null | awk -F, '
  # rows: "BM_SetterOwnGraph/1000/min_time:0.500/real_time/threads:<n>_median",...,items_per_second,...
  NR == 1 { for (i = 1; i <= NF; i++) if ($i == "items_per_second") col = i }
  NR > 1 && $1 ~ /_median/ {
    match($1, /threads:[0-9]+/); n = substr($1, RSTART + 8, RLENGTH - 8)
    rate[n] = $col; if (n > max) max = n
  }
  END {
    printf "| %7s | %14s | %13s |\n", "threads", "setters per s", "/ one thread"
    printf "|---------|----------------|---------------|\n"
    for (n = 1; n <= max; n++) printf "| %7d | %14.0f | %13.2f |\n", n, rate[n], rate[n] / rate[1]
  }'

[ "$arm" -eq 1 ] || exit 0
. "$root/scripts/cross-targets.sh"
runtime=/usr/$(triple_of armel) # the cross toolchain's loader and libraries, where qemu-arm finds them
for target in arm-soft arm-vfpv4; do
  dir=$build/bench-$target
  cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$(toolchain_of "$target")" \
    -DCMAKE_BUILD_TYPE=Release -DKURVIX_BUILD_TESTS=OFF -DKURVIX_BUILD_JNI=OFF -DKURVIX_BUILD_BENCHMARKS=ON >/dev/null
  cmake --build "$dir" -j"$jobs" --target setter_cost >/dev/null
  for n in 100 1000; do
    echo
    echo "== $target under qemu-arm, $n points (emulated: compare the ratios)"
    qemu-arm -L "$runtime" "$dir/bench/setter_cost" time "$n" $((n == 100 ? 200 : 20))
  done
done

[ "$instructions" -eq 1 ] || exit 0
names=([0]="middle bell" [1]="edge band" [4]="straightforward") # setter_cost's operations
# instructions of `setter_cost run OP 1000 ITERATIONS`, start-up included
emulated() {
  qemu-arm -L "$runtime" -singlestep -d nochain,exec -D /dev/fd/3 "$1/bench/setter_cost" run "$2" 1000 "$3" \
    3>&1 >/dev/null | grep -c '^Trace'
}
for target in arm-soft arm-vfpv4; do
  dir=$build/bench-$target
  echo
  echo "== $target: emulated instructions per call, 1000 points"
  start=$(emulated "$dir" 0 0) # the set-up alone
  declare -A per=()
  for op in 0 1 4; do per[$op]=$((($(emulated "$dir" "$op" 2) - start) / 2)); done
  for op in 0 1 4; do
    printf "%-16s %12d %8s\n" "${names[$op]}" "${per[$op]}" \
      "$(awk -v a="${per[4]}" -v b="${per[$op]}" 'BEGIN { printf "%.2f", a / b }')"
  done
done
