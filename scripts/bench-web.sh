#!/usr/bin/env bash
# The browser module's speed: a setter in headless chromium against the
# native library in the same run, and the studio's time from a pointer event
# to the redrawn frame at 1000 points (bench/web_bench.mjs).
#
#   scripts/bench-web.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
. "$root/scripts/jobs.sh"

"$root/scripts/install-deps.sh"
rel=$build/bench-release
cmake -S "$root" -B "$rel" -DCMAKE_BUILD_TYPE=Release -DKURVIX_BUILD_TESTS=OFF -DKURVIX_BUILD_JNI=OFF \
  -DKURVIX_BUILD_BENCHMARKS=ON >/dev/null
cmake --build "$rel" -j"$jobs" --target setter_cost >/dev/null
emcmake cmake -S "$root" -B "$build/wasm" >/dev/null
cmake --build "$build/wasm" -j"$jobs" --target kurvix_wasm >/dev/null
[ -d "$root/tests/web/node_modules" ] || (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error)

KURVIX_SETTER_COST=$rel/bench/setter_cost KURVIX_MODULE_DIR=$build/wasm/web node "$root/bench/web_bench.mjs"
