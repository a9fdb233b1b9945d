#!/usr/bin/env bash
# The equaliser's speed: time per sample per active section, mono and
# stereo, 1 to 10 sections, 256-frame blocks, in one Google Benchmark run
# with a plain transposed direct form II loop in double and with JUCE's
# dsp::IIR::Filter<float> (Debian's juce-modules-source, compiled for the
# benchmark only; without it the table leaves that peer out and says so);
# the decay into silence against a loud signal; and the emulated
# instructions per sample per section on armeabi-v7a (clang, the NDK's
# settings) and arm64-v8a under qemu (deterministic, where emulated time is
# not).
#
#   scripts/bench-eq.sh [--no-arm]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
jobs=$(nproc)
arm=1
[ "${1:-}" = "--no-arm" ] && arm=0

"$root/scripts/install-deps.sh"
"$root/scripts/install-deps.sh" juce-modules-source || echo "juce-modules-source is missing: the JUCE peer is left out"

rel=$build/bench-eq
cmake -S "$root" -B "$rel" -DCMAKE_BUILD_TYPE=Release -DKURVIX_BUILD_TESTS=OFF -DKURVIX_BUILD_JNI=OFF \
  -DKURVIX_BUILD_BENCHMARKS=ON -DKURVIX_BENCH_JUCE=ON >/dev/null
cmake --build "$rel" -j"$jobs" --target eq_bench >/dev/null

echo "== ns per sample per section and channel (host, Release, 256-frame blocks; median of 5 runs)"
"$rel/bench/eq_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv \
  2>/dev/null | awk -F, '
  # header: name,iterations,real_time,cpu_time,time_unit,...,counters
  NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i; next }
  {
    gsub(/"/, "", $1)
    if ($1 !~ /_median$/) next
    name = $1; sub(/_median$/, "", name)
    split(name, part, "/")
    if ("ns_per_sample_section" in column && $column["ns_per_sample_section"] != "")
      value[name] = $column["ns_per_sample_section"]
    if ("us_per_block" in column && $column["us_per_block"] != "")
      block[name] = $column["us_per_block"]
  }
  END {
    juce = ("BM_JuceIirFloat/1/1" in value)
    printf "| channels | sections | equaliser | plain TDF-II double | JUCE IIR float |\n"
    printf "|---|---|---|---|---|\n"
    for (c = 1; c <= 2; c++) for (s = 1; s <= 10; s++) {
      k = c "/" s
      printf "| %d | %d | %.2f | %.2f | %s |\n", c, s, value["BM_Equaliser/" k], value["BM_PlainTdf2Double/" k], \
        juce ? sprintf("%.2f", value["BM_JuceIirFloat/" k]) : "not built"
    }
    printf "\nA change in progress (both cascades), 10 sections: mono %.2f, stereo %.2f; one band on and ten slots off, stereo: %.2f\n", \
      value["BM_EqualiserChanging/1/10"], value["BM_EqualiserChanging/2/10"], value["BM_EqualiserOneOnTenOff"]
    printf "\n== us per 256-frame stereo block, ten quick bells: loud throughout / one loud block then silence (ratio)\n"
    n = split("BM_DecayEqualiser BM_DecayPlainTdf2Double BM_DecayJuceIirFloat", peers, " ")
    for (i = 1; i <= n; i++) {
      p = peers[i]
      if (!((p "/1") in block)) { printf "%s: not built\n", p; continue }
      printf "%s: %.2f / %.2f (%.2f)\n", p, block[p "/1"], block[p "/0"], block[p "/0"] / block[p "/1"]
    }
  }'

[ "$arm" -eq 1 ] || exit 0
echo
echo "== emulated instructions per sample per section (qemu, Release, 2 blocks of 256 frames against none)"
emulated() { # QEMU ROOT PROGRAM ARGS...
  local qemu=$1 runtime=$2 program=$3
  shift 3
  "$qemu" -L "$runtime" -singlestep -d nochain,exec -D /dev/fd/3 "$program" "$@" 3>&1 >/dev/null | grep -c '^Trace'
}
. "$root/scripts/cross-targets.sh"
printf "| target | loop | channels | sections | per sample and section | per channel |\n|---|---|---|---|---|---|\n"
for target in arm-clang aarch64; do
  dir=$build/bench-eq-$target
  cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$(toolchain_of "$target")" \
    -DCMAKE_BUILD_TYPE=Release -DKURVIX_BUILD_TESTS=OFF -DKURVIX_BUILD_JNI=OFF -DKURVIX_BUILD_BENCHMARKS=ON >/dev/null
  cmake --build "$dir" -j"$jobs" --target eq_cost >/dev/null
  if [ "$target" = aarch64 ]; then qemu=qemu-aarch64; else qemu=qemu-arm; fi
  runtime=/usr/$(triple_of "$(debian_arch_of "$target")")
  for loop in eq plain; do
    for channels in 1 2; do
      for sections in 1 10; do
        none=$(emulated "$qemu" "$runtime" "$dir/bench/eq_cost" "$loop" "$channels" "$sections" 0)
        two=$(emulated "$qemu" "$runtime" "$dir/bench/eq_cost" "$loop" "$channels" "$sections" 2)
        awk -v t="$target" -v l="$loop" -v c="$channels" -v s="$sections" -v a="$none" -v b="$two" 'BEGIN {
          per = (b - a) / (2 * 256 * s); printf "| %s | %s | %d | %d | %.1f | %.1f |\n", t, l, c, s, per, per / c }'
      done
    done
  done
done
