#!/usr/bin/env bash
# Builds the fuzz targets with clang, replays their seeds and regression
# inputs under the sanitizers, and fuzzes each for a bounded number of
# executions. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
. "$root/scripts/jobs.sh"
runs=${KURVIX_FUZZ_RUNS:-100000}
. "$root/scripts/fuzz-common.sh"

build_fuzzers
ctest --test-dir "$fuzz_build" --output-on-failure -R '^fuzz_replay_'

status=0
for t in "${fuzz_targets[@]}"; do
  echo "== fuzzing $t for $runs executions"
  logs=$fuzz_build/logs/bounded/$t
  run_fuzzer "$t" "$logs" -runs="$runs" -seed=1 || { status=1; tail -40 "$logs/run.log"; }
  report_fuzzer "$t" "$logs"
done
exit $status
