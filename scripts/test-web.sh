#!/usr/bin/env bash
# The browser module: built with emscripten (warnings as errors, and once
# without tests, packed as npm's tarball), its tests under node against the
# host build's fixed call sequence, then the module, the studio page and the
# installed package with its examples in headless chromium.
# Needs a host build with the native methods (KURVIX_HOST_BUILD, default
# build/host), whose build wrote web/host_sequence.json and the stream
# digest, digest/stream_digest.txt, which the module's build must reproduce.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
host=${KURVIX_HOST_BUILD:-$build/host}
. "$root/scripts/jobs.sh"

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
echo "== the npm package (scripts/web-package.sh)"
package=$(CMAKE_BUILD_PARALLEL_LEVEL=$jobs KURVIX_BUILD_DIR=$build KURVIX_OUT_DIR=$build/out KURVIX_WERROR=ON "$root/scripts/web-package.sh")

echo "== browser module and studio in headless chromium; the binding's TypeScript declarations"
(cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error && npx tsc -p tsconfig.json)
KURVIX_MODULE_DIR=$build/wasm/web KURVIX_HOST_BUILD=$host node --test "$root/tests/web/browser.test.mjs" "$root/tests/web/studio.test.mjs" \
  "$root/tests/web/equalizer.test.mjs" "$root/tests/web/audio.test.mjs" "$root/tests/web/spectrum.test.mjs" \
  "$root/tests/web/studio_a11y.test.mjs"
KURVIX_PACKAGE=$package KURVIX_WEB_INSTALL=$build/web-package/share/kurvix/web KURVIX_HOST_BUILD=$host \
  node --test "$root/tests/web/package.test.mjs"
