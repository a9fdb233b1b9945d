#!/usr/bin/env bash
# Fuzzes for as long as asked: scripts/fuzz.sh [seconds] [target], both
# targets at once by default (native_calls, dsp_routines), 60 seconds.
# KURVIX_FUZZ_JOBS=N runs N processes per target. Prints the executions done
# and the coverage reached per target; new corpus entries stay in the build
# (build/fuzz/corpus/<target>), failing inputs in build/fuzz/artifacts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
. "$root/scripts/jobs.sh"
seconds=${1:-60}
workers=${KURVIX_FUZZ_JOBS:-1}
. "$root/scripts/fuzz-common.sh"
[ $# -ge 2 ] && fuzz_targets=("$2")

"$root/scripts/install-deps.sh"
build_fuzzers

pids=()
for t in "${fuzz_targets[@]}"; do
  echo "== fuzzing $t for $seconds s with $workers process(es)"
  run_fuzzer "$t" "$fuzz_build/logs/timed/$t" -max_total_time="$seconds" -jobs="$workers" -workers="$workers" &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
for t in "${fuzz_targets[@]}"; do report_fuzzer "$t" "$fuzz_build/logs/timed/$t"; done
exit $status
