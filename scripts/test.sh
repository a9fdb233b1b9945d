#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test suite.
# Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
. "$root/scripts/jobs.sh"

"$root/scripts/install-deps.sh"

echo "== host build and tests"
cmake -S "$root" -B "$build/host" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKURVIX_WERROR=ON -DKURVIX_BUILD_BENCHMARKS=ON
cmake --build "$build/host" -j"$jobs"
ctest --test-dir "$build/host" --output-on-failure -j"$jobs"

echo "== host tests under AddressSanitizer and UndefinedBehaviorSanitizer"
san="-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all -fno-omit-frame-pointer"
cmake -S "$root" -B "$build/sanitize" -DCMAKE_BUILD_TYPE=Debug -DKURVIX_WERROR=ON -DKURVIX_BUILD_JNI=OFF \
  -DCMAKE_CXX_FLAGS="$san" -DCMAKE_EXE_LINKER_FLAGS="$san" -DCMAKE_SHARED_LINKER_FLAGS="$san"
cmake --build "$build/sanitize" -j"$jobs"
ctest --test-dir "$build/sanitize" --output-on-failure -j"$jobs"
"$root/scripts/test-tsan.sh"
KURVIX_HOST_BUILD=$build/host "$root/scripts/test-web.sh"
"$root/scripts/test-fuzz.sh"

echo "== cross targets: 32-bit ARM (GCC soft-float and VFPv4, clang), 64-bit ARM"
KURVIX_HOST_BUILD=$build/host "$root/scripts/test-cross.sh"

echo "== Android: libraries without the NDK, under qemu and on ARM JVMs, and the AAR"
KURVIX_HOST_BUILD=$build/host "$root/scripts/test-android.sh"
