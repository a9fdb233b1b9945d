# Shared by test-fuzz.sh and fuzz.sh (sourced): the clang build of the fuzz
# targets and one libFuzzer run of a target. Needs root, build and jobs set.
fuzz_targets=(native_calls dsp_routines spectrum_calls)
fuzz_build=$build/fuzz

build_fuzzers() {
  echo "== fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)"
  cmake -S "$root" -B "$fuzz_build" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKURVIX_WERROR=ON -DKURVIX_BUILD_TESTS=OFF -DKURVIX_BUILD_FUZZERS=ON >/dev/null
  local programs=()
  for t in "${fuzz_targets[@]}"; do programs+=("kurvix_fuzz_$t" "kurvix_replay_$t"); done
  cmake --build "$fuzz_build" -j"$jobs" --target "${programs[@]}"
}

# run_fuzzer TARGET LOGDIR LIBFUZZER-OPTIONS...: fuzzes TARGET from its seeds,
# its regressions and the corpus kept in the build, writing the log(s) into
# LOGDIR; returns libFuzzer's status. stderr is closed (-close_fd_mask=2)
# against the log lines of rejected initialisations; libFuzzer's and the
# sanitizers' reports and the checks' messages still reach the log.
run_fuzzer() {
  local target=$1 logs=$2
  shift 2
  local corpus=$fuzz_build/corpus/$target artifacts=$fuzz_build/artifacts/$target
  mkdir -p "$corpus" "$artifacts" "$logs"
  rm -f "$logs"/*.log
  (cd "$logs" && "$fuzz_build/tests/fuzz/kurvix_fuzz_$target" -close_fd_mask=2 -print_final_stats=1 \
    -timeout=10 -max_len=2048 -artifact_prefix="$artifacts/" "$@" \
    "$corpus" "$root/tests/fuzz/seeds/$target" "$root/tests/fuzz/regressions/$target" >run.log 2>&1)
}

# Executions, and the last coverage line, of the run(s) logged in LOGDIR.
report_fuzzer() {
  local target=$1 logs=$2
  local executed
  executed=$(cat "$logs"/*.log | awk '/stat::number_of_executed_units/ {n += $2} END {print n + 0}')
  echo "$target: $executed executions; $(cat "$logs"/*.log | grep -E '^#[0-9]+' | grep -o 'cov: [0-9]* ft: [0-9]*' | sort -t' ' -k2,2n -k4,4n | tail -1)"
  if ls "$fuzz_build/artifacts/$target"/* >/dev/null 2>&1; then
    echo "$target: failing inputs in $fuzz_build/artifacts/$target (replay with kurvix_replay_$target;" \
      "keep the smallest in tests/fuzz/regressions/$target)"
  fi
}
