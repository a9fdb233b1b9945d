#!/usr/bin/env bash
# The browser module: built with emscripten (warnings as errors, and once
# without tests), its tests under node against the host build's fixed call
# sequence, then the module and the studio page in headless chromium.
# Needs a host build with the native methods (KURVIX_HOST_BUILD, default
# build/host), whose build wrote web/host_sequence.json and the stream
# digest, digest/stream_digest.txt, which the module's build must reproduce.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
host=${KURVIX_HOST_BUILD:-$build/host}
jobs=$(nproc)

sequence=$host/web/host_sequence.json
digest=$host/digest/stream_digest.txt
native_calls=$host/tests/web/kurvix_native_calls
for f in "$sequence" "$digest" "$native_calls" "$host/kurvix.jar"; do
  [ -f "$f" ] || { echo "missing $f: build the host first (scripts/test.sh does)" >&2; exit 1; }
done

echo "== browser module: emscripten build, tests under node"
emcmake cmake -S "$root" -B "$build/wasm" -DKURVIX_WERROR=ON -DKURVIX_BUILD_TESTS=ON -DKURVIX_HOST_SEQUENCE="$sequence" \
  -DKURVIX_STREAM_DIGEST_REFERENCE="$digest" >/dev/null
cmake --build "$build/wasm" -j"$jobs"
ctest --test-dir "$build/wasm" --output-on-failure -V
emcmake cmake -S "$root" -B "$build/wasm-notests" -DKURVIX_WERROR=ON -DKURVIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$build/wasm-notests" -j"$jobs" >/dev/null

echo "== browser module and studio in headless chromium; the binding's TypeScript declarations"
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error && npx tsc -p tsconfig.json)
KURVIX_MODULE_DIR=$build/wasm/web KURVIX_HOST_BUILD=$host node --test "$root/tests/web/browser.test.mjs" "$root/tests/web/studio.test.mjs" \
  "$root/tests/web/equalizer.test.mjs" "$root/tests/web/audio.test.mjs"
