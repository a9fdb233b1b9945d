#!/usr/bin/env bash
# Builds the Android libraries and the AAR (scripts/android.sh) and runs
# their tests: the ELF properties and imports of each library, the repro
# program's output under qemu equal to the host's, a stack walk through
# each library, the Java tests on Debian's armel and arm64 JVMs under qemu
# against the armeabi and arm64-v8a libraries, the AAR's contents and the
# symbols archive's, and that a second build gives the same bytes of both.
# The target's packages (liblog, zlib, the JVM) are unpacked into the build
# folder, not installed.
# Exits non-zero on any failure.
#
# KURVIX_HOST_BUILD may name a host build (RelWithDebInfo, tests on) whose
# repro program gives the reference; without it one is built.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
testroot=$build/android-test
start=$SECONDS

"$root/scripts/install-deps.sh" --android-tests

for arch in armel arm64; do
  "$root/scripts/fetch-target-debs.sh" "$arch" "$testroot/$arch" android-liblog zlib1g openjdk-17-jre-headless
done
KURVIX_HOST_BUILD=${KURVIX_HOST_BUILD:-} "$root/scripts/repro-references.sh" "$testroot"

echo "== Android libraries and AAR"
aar=$("$root/scripts/android.sh" -DKURVIX_WERROR=ON -DKURVIX_ANDROID_TEST_ROOT="$testroot" | tail -n 1)

# The ABIs side by side; each run is mostly one emulated process. The
# armel JVM runs the Java tests against armeabi only: armeabi-v7a's library
# shares its calling convention, and its arithmetic is compared by the
# repro program, so a second run of about 1.5 minutes would add little.
abis=(armeabi armeabi-v7a arm64-v8a)
declare -A pid skip=([armeabi-v7a]=android_jvm)
for abi in "${abis[@]}"; do
  ctest --test-dir "$build/android/$abi" --output-on-failure -j2 ${skip[$abi]:+-E ${skip[$abi]}} \
    >"$build/android-$abi.log" 2>&1 &
  pid[$abi]=$!
done
# Meanwhile a second build, in another folder, must give the same archive.
KURVIX_BUILD_DIR=$build/android-second "$root/scripts/android.sh" -DKURVIX_WERROR=ON \
  >"$build/android-second.log" 2>&1 &
second=$!

failed=()
for abi in "${abis[@]}"; do
  wait "${pid[$abi]}" || failed+=("$abi")
done
for abi in "${abis[@]}"; do
  echo "== Android $abi: tests"
  cat "$build/android-$abi.log"
done

echo "== Android archive $aar"
ctest --test-dir "$build/android" --output-on-failure || failed+=(aar)
second_aar=$(tail -n 1 "$build/android-second.log")
symbols=${aar%.aar}-native-debug-symbols.zip
if wait $second && cmp "$aar" "$second_aar" && cmp "$symbols" "${second_aar%.aar}-native-debug-symbols.zip"; then
  echo "a second build in $build/android-second gives the same bytes of both archives"
else
  cat "$build/android-second.log"
  failed+=("second build")
fi
echo "== Android: ${#failed[@]} failed${failed:+: ${failed[*]}}, in $((SECONDS - start)) s"
[ ${#failed[@]} -eq 0 ]
