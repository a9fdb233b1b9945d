#!/usr/bin/env bash
# Builds the Python wheel, out/kurvix-<version>-py3-none-<platform>.whl: the
# module kurvix and libKurvixLib.so (the C interface, without the Java
# native methods) inside it, with Debian's setuptools and wheel, offline.
# Prints the wheel's path last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}/python-wheel
out=${KURVIX_OUT_DIR:-$root/out}
. "$root/scripts/jobs.sh"

"$root/scripts/install-deps.sh" build-essential cmake python3 python3-numpy python3-setuptools python3-wheel \
  python3-pip python3-venv
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKURVIX_WERROR=ON -DKURVIX_BUILD_TESTS=OFF \
  -DKURVIX_BUILD_JNI=OFF -DKURVIX_BUILD_JAR=OFF -DKURVIX_BUILD_WHEEL=ON >/dev/null
cmake --build "$build" --target kurvix_wheel -j"$jobs" >/dev/null
wheel=$(sed -n 's/^KURVIX_WHEEL_FILE:INTERNAL=//p' "$build/CMakeCache.txt")
mkdir -p "$out"
cp "$wheel" "$out/"
echo "$out/$(basename "$wheel")"
