#!/usr/bin/env bash
# Builds the library and the whole test suite for 32-bit ARM in two
# configurations, plain soft-float (armv5te) and ARMv7-A with VFPv4/NEON in
# the soft-float calling convention, and runs the tests under qemu-arm:
# GoogleTest, the exported-symbol list, the absence of fused multiply-add
# instructions and the comparison of the repro program's output with the
# host's. Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
jobs=$(nproc)
deps=$build/arm-deps

# Android's liblog for armel, unpacked (not installed: the package would
# replace the host's). Its own dependencies, libc, libm, libstdc++ and
# libgcc_s for armel, come with the cross toolchain under
# /usr/arm-linux-gnueabi, where qemu-arm looks for them.
liblog_root=$deps/liblog
if [ ! -e "$liblog_root/usr/lib/arm-linux-gnueabi/android/liblog.so.0" ] ||
  [ ! -e "$liblog_root/usr/include/android/android/log.h" ]; then
  echo "== fetching android-liblog for armel"
  if ! dpkg --print-foreign-architectures | grep -qx armel; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "the armel architecture is not enabled; as root: dpkg --add-architecture armel && apt-get update" >&2
      exit 1
    fi
    dpkg --add-architecture armel
    apt-get update -qq
  fi
  rm -rf "$deps/debs" "$liblog_root"
  mkdir -p "$deps/debs"
  (cd "$deps/debs" && apt-get download -q android-liblog:armel android-liblog-dev:armel)
  for deb in "$deps"/debs/*.deb; do
    dpkg -x "$deb" "$liblog_root"
  done
fi

# The reference output of the repro program, built for the host. The host's
# libm picks versions of atan2, sin, cos, pow and log compiled with fused
# multiply-add when the CPU has FMA and AVX2; their last bits differ from the
# generic build that armel's libm is. The tunable makes the host use the
# generic build, so the comparison sees our arithmetic and not that choice.
echo "== host reference of the repro program"
hostref=$build/arm-hostref
cmake -S "$root" -B "$hostref" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKURVIX_WERROR=ON -DKURVIX_BUILD_TESTS=ON \
  -DKURVIX_REPRO_REFERENCE= >/dev/null
cmake --build "$hostref" -j"$jobs" --target kurvix_repro
reference=$hostref/repro-reference.txt
GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA "$hostref/tests/repro/kurvix_repro" >"$reference" 2>/dev/null
"$hostref/tests/repro/kurvix_repro" >"$hostref/repro-host-libm.txt" 2>/dev/null
if ! cmp -s "$reference" "$hostref/repro-host-libm.txt"; then
  echo "note: with this CPU's libm variants the host output differs in" \
    "$(diff "$reference" "$hostref/repro-host-libm.txt" | grep -c '^<') lines (libm, not compared)"
fi

required_tests=(abi_exported_symbols abi_no_fused_multiply_add repro_matches_reference)

for config in soft vfpv4; do
  case $config in
    soft) toolchain=arm-linux-gnueabi.cmake ;;
    vfpv4) toolchain=arm-linux-gnueabi-vfpv4.cmake ;;
  esac
  dir=$build/arm-$config
  echo "== 32-bit ARM ($config): build"
  cmake -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/$toolchain" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKURVIX_WERROR=ON -DKURVIX_BUILD_TESTS=ON \
    -DKURVIX_LOG_ROOT="$liblog_root" -DKURVIX_REPRO_REFERENCE="$reference"
  cmake --build "$dir" -j"$jobs"

  # A check that is not registered would pass unseen.
  registered=$(ctest --test-dir "$dir" -N)
  for t in "${required_tests[@]}"; do
    grep -q ": $t\$" <<<"$registered" || { echo "test $t is not registered in $dir" >&2; exit 1; }
  done

  echo "== 32-bit ARM ($config): tests under qemu-arm"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
done
