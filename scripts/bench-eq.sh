#!/usr/bin/env bash
# The equaliser's speed: time per sample per active section and channel, 1
# to 8 channels, 1, 3, 8 and 10 sections, 256-frame blocks, in one Google
# Benchmark run with a plain transposed direct form II loop in double (and
# the ratio to it) and with JUCE's dsp::IIR::Filter<float> (Debian's
# juce-modules-source, compiled for the benchmark only; without it the
# table leaves that peer out and says so); what a change costs (a drag of
# one band, a change of every band) against the steady time; the decay into
# silence against a loud signal; SciPy's sosfilt on the same workload; the
# browser module against the native figures of the same run (with
# emscripten; --no-web leaves it out); and the emulated instructions per
# sample per section on armeabi-v7a (clang, the NDK's settings) and
# arm64-v8a under qemu (deterministic, where emulated time is not).
#
#   scripts/bench-eq.sh [--no-arm] [--no-web]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
. "$root/scripts/jobs.sh"
arm=1
web=1
for option in "$@"; do
  case $option in
    --no-arm) arm=0 ;;
    --no-web) web=0 ;;
    *) echo "unknown option $option" >&2; exit 2 ;;
  esac
done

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
print("| channels | sections | equaliser | plain TDF-II double | plain / equaliser | JUCE IIR float |")
print("|---|---|---|---|---|---|")
for c in range(1, 9):
    for s in (1, 3, 8, 10):
        k = "%d/%d" % (c, s)
        e, p = v("BM_Equaliser/" + k), v("BM_PlainTdf2Double/" + k)
        ratio = "%.2f" % (p / e) if e and p else "not built"
        print("| %d | %d | %s | %s | %s | %s |" % (c, s, f(e), f(p), ratio, f(v("BM_JuceIirFloat/" + k))))
print()
print("A change, 10 sections, against the steady time (ns per sample, section and channel):")
for c, name in ((1, "mono"), (2, "stereo")):
    steady = v("BM_Equaliser/%d/10" % c)
    drag, every = v("BM_EqualiserDragOneBand/%d/10" % c), v("BM_EqualiserChanging/%d/10" % c)
    print("  %s: steady %s, one band dragged (a new set every second block) %s (%.2f x), every band in every block %s (%.2f x)"
          % (name, f(steady), f(drag), drag / steady, f(every), every / steady))
print("One band on and ten slots off, stereo: %s" % f(v("BM_EqualiserOneOnTenOff")))
with open(sys.argv[1] + ".native", "w") as out:
    out.write("%f %f\n" % (v("BM_Equaliser/1/10"), v("BM_Equaliser/2/10")))
print()
print("== us per 256-frame stereo block, ten quick bells: loud throughout / one loud block then silence (ratio)")
for p in ("BM_DecayEqualiser", "BM_DecayPlainTdf2Double", "BM_DecayJuceIirFloat"):
    loud, quiet = v(p + "/1", "us_per_block"), v(p + "/0", "us_per_block")
    print("%s: %s" % (p, "not built" if loud is None else "%.2f / %.2f (%.2f)" % (loud, quiet, quiet / loud)))
PY

echo
echo "== scipy.signal.sosfilt on the same bells and noise, ns per sample, section and channel (Debian's python3)"
/usr/bin/python3 "$root/bench/eq_scipy_time.py" 5

if [ "$web" -eq 1 ]; then
  echo
  echo "== the browser module (node), against this run's native figures"
  emcmake cmake -S "$root" -B "$build/wasm" >/dev/null
  cmake --build "$build/wasm" -j"$jobs" --target kurvix_wasm >/dev/null
  # shellcheck disable=SC2046
  KURVIX_MODULE_DIR=$build/wasm/web node "$root/bench/eq_web_bench.mjs" $(cat "$rel/eq_bench.json.native")
fi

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
