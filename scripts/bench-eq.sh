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
. "$root/scripts/jobs.sh"
arm=1
[ "${1:-}" = "--no-arm" ] && arm=0

"$root/scripts/install-deps.sh"
"$root/scripts/install-deps.sh" juce-modules-source || echo "juce-modules-source is missing: the JUCE peer is left out"

rel=$build/bench-eq
cmake -S "$root" -B "$rel" -DCMAKE_BUILD_TYPE=Release -DKURVIX_BUILD_TESTS=OFF -DKURVIX_BUILD_JNI=OFF \
  -DKURVIX_BUILD_BENCHMARKS=ON -DKURVIX_BENCH_JUCE=ON >/dev/null
cmake --build "$rel" -j"$jobs" --target eq_bench >/dev/null

echo "== ns per sample per section and channel (host, Release, 256-frame blocks; median of 5 runs)"
"$rel/bench/eq_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json \
  2>/dev/null >"$rel/eq_bench.json"
python3 - "$rel/eq_bench.json" <<'PY'
import json, sys
rows = json.load(open(sys.argv[1]))["benchmarks"]
median = {r["run_name"]: r for r in rows if r.get("aggregate_name") == "median"}
def v(name, counter="ns_per_sample_section"):
    return median[name][counter] if name in median else None
def f(x):
    return "not built" if x is None else "%.2f" % x
print("| channels | sections | equaliser | plain TDF-II double | JUCE IIR float |")
print("|---|---|---|---|---|")
for c in (1, 2):
    for s in range(1, 11):
        k = "%d/%d" % (c, s)
        print("| %d | %d | %s | %s | %s |" % (c, s, f(v("BM_Equaliser/" + k)), f(v("BM_PlainTdf2Double/" + k)),
                                             f(v("BM_JuceIirFloat/" + k))))
print()
print("A change in progress (both cascades), 10 sections: mono %s, stereo %s; one band on and ten slots off, stereo: %s"
      % (f(v("BM_EqualiserChanging/1/10")), f(v("BM_EqualiserChanging/2/10")), f(v("BM_EqualiserOneOnTenOff"))))
print()
print("== us per 256-frame stereo block, ten quick bells: loud throughout / one loud block then silence (ratio)")
for p in ("BM_DecayEqualiser", "BM_DecayPlainTdf2Double", "BM_DecayJuceIirFloat"):
    loud, quiet = v(p + "/1", "us_per_block"), v(p + "/0", "us_per_block")
    print("%s: %s" % (p, "not built" if loud is None else "%.2f / %.2f (%.2f)" % (loud, quiet, quiet / loud)))
PY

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
