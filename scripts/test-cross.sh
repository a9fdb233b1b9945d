#!/usr/bin/env bash
# Builds the library and the whole test suite for the cross targets and runs
# the tests under qemu: GoogleTest, the exported-symbol list, the absence of
# fused multiply-add instructions (with its control) and the comparison of
# the repro program's output and of the stream digest with the host's.
# Exits non-zero on any failure.
#
#   scripts/test-cross.sh [TARGET...]
#
# Targets (all of them by default):
#   arm-soft    32-bit ARM, armv5te soft-float, GCC
#   arm-vfpv4   32-bit ARM, ARMv7-A VFPv4/NEON (softfp), GCC
#   arm-clang   32-bit ARM, ARMv7-A VFPv3-D16 Thumb-2 (softfp), clang
#   aarch64     64-bit ARM (arm64-v8a), GCC
#
# The targets build and run side by side, each with its share of the cores;
# their logs are printed one after the other once all have finished.
# KURVIX_HOST_BUILD may name a host build (RelWithDebInfo, tests on) whose
# repro program gives the reference; without it one is built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
. "$root/scripts/cross-targets.sh"
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

for t in "${targets[@]}"; do toolchain_of "$t" >/dev/null; done

# The host's outputs of the repro program, one for each kind of libm.
KURVIX_HOST_BUILD=${KURVIX_HOST_BUILD:-} "$root/scripts/repro-references.sh" "$build"

# The reference for the target's libm.
reference_of() {
  case $1 in
    arm-*) echo "$build/repro-reference-generic.txt" ;;
    aarch64) echo "$build/repro-reference-fma.txt" ;;
  esac
}

# Checks that must be registered on a target, or they would pass unseen. The
# library's sources built for a unit with fused multiply-add are checked
# where the target's own unit lacks one.
required_tests_of() {
  local common="abi_exported_symbols abi_no_allocation abi_no_fused_multiply_add
    abi_fma_check_finds_contracted_control repro_matches_reference stream_digest_matches_host"
  case $1 in
    arm-soft | arm-clang) echo "$common abi_no_fused_multiply_add_with_fma_unit" ;;
    *) echo "$common" ;;
  esac
}

run_target() {
  local target=$1 jobs=$2 dir=$build/$1 arch
  arch=$(debian_arch_of "$target")
  echo "== $target: build"
  cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$(toolchain_of "$target")" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKURVIX_WERROR=ON -DKURVIX_BUILD_TESTS=ON \
    -DKURVIX_LOG_ROOT="$build/liblog-$arch" -DKURVIX_REPRO_REFERENCE="$(reference_of "$target")" \
    -DKURVIX_STREAM_DIGEST_REFERENCE="$build/stream-digest-reference.txt"
  cmake --build "$dir" -j"$jobs"

  local registered t
  registered=$(ctest --test-dir "$dir" -N)
  for t in $(required_tests_of "$target"); do
    grep -q ": $t\$" <<<"$registered" || { echo "test $t is not registered in $dir" >&2; return 1; }
  done

  echo "== $target: tests under qemu"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

for arch in $(for t in "${targets[@]}"; do debian_arch_of "$t"; done | sort -u); do
  fetch_liblog "$arch" "$build/liblog-$arch"
done

# Side by side, each target with its share of the cores (at least one).
. "$root/scripts/jobs.sh"
cores=$jobs
share=$(((cores + ${#targets[@]} - 1) / ${#targets[@]}))
declare -A pid
for t in "${targets[@]}"; do
  echo "== $t: started with $share jobs, log in $build/$t.log"
  run_target "$t" "$share" >"$build/$t.log" 2>&1 &
  pid[$t]=$!
done

failed=()
for t in "${targets[@]}"; do
  wait "${pid[$t]}" || failed+=("$t")
done
for t in "${targets[@]}"; do
  cat "$build/$t.log"
done

echo "== cross targets: ${#targets[@]} run, ${#failed[@]} failed${failed:+: ${failed[*]}}"
[ ${#failed[@]} -eq 0 ]
