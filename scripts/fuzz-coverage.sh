#!/usr/bin/env bash
# Line coverage of dsp/, engine/ and jni/ reached by the fuzz inputs: the
# seeds, the regressions and the corpus that scripts/fuzz.sh kept in the
# build, replayed by a clang build with coverage instrumentation.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
. "$root/scripts/jobs.sh"
. "$root/scripts/fuzz-common.sh"
cov=$build/fuzz-coverage
flags="-fprofile-instr-generate -fcoverage-mapping"

cmake -S "$root" -B "$cov" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug -DKURVIX_BUILD_TESTS=ON \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" >/dev/null
programs=()
for t in "${fuzz_targets[@]}"; do programs+=("kurvix_replay_$t"); done
cmake --build "$cov" -j"$jobs" --target "${programs[@]}" >/dev/null

rm -f "$cov"/*.profraw
objects=()
for t in "${fuzz_targets[@]}"; do
  inputs=("$root/tests/fuzz/seeds/$t" "$root/tests/fuzz/regressions/$t")
  [ -d "$fuzz_build/corpus/$t" ] && inputs+=("$fuzz_build/corpus/$t")
  LLVM_PROFILE_FILE="$cov/$t.profraw" "$cov/tests/fuzz/kurvix_replay_$t" "${inputs[@]}" 2>/dev/null | tail -1
  objects+=(-object "$cov/tests/fuzz/kurvix_replay_$t")
done
llvm-profdata-14 merge -o "$cov/fuzz.profdata" "$cov"/*.profraw
llvm-cov-14 report "${objects[@]:1}" -instr-profile="$cov/fuzz.profdata" "$root/dsp" "$root/engine" "$root/jni"
