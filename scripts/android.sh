#!/usr/bin/env bash
# Builds the Android libraries for armeabi, armeabi-v7a and arm64-v8a with
# Debian's cross compilers (no NDK), checks each one's ELF properties and
# imports, and packs them, stripped, with the Java classes into
# kurvix-<version>.aar, whose path is the last line printed, and unstripped
# into kurvix-<version>-native-debug-symbols.zip beside it. Installs only
# the Debian packages that build and its checks use.
#
#   scripts/android.sh [CMAKE_ARGUMENT...]
#
# The arguments go to the configuration of build/android (KURVIX_BUILD_DIR
# moves build/); the ABIs' builds are in build/android/<abi>.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}/android

"$root/scripts/install-deps.sh" --android >&2
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKURVIX_BUILD_TESTS=OFF -DKURVIX_BUILD_AAR=ON "$@" >&2
. "$root/scripts/jobs.sh"
cmake --build "$build" -j"$jobs" >&2
sed -n "s/^KURVIX_AAR_FILE:INTERNAL=//p" "$build/CMakeCache.txt"
