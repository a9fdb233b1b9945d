#!/usr/bin/env bash
# Serves the studio on 127.0.0.1 and prints its address: the WebAssembly
# engine in a page where the curve is shaped by hand. Builds the module
# first when it is missing or out of date (emscripten's emcmake and emcc).
#
#   scripts/studio.sh [PORT]     default 8016 (a busy port is named and the
#                                next one tried); Ctrl-C stops it
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}/wasm
port=${1:-8016}

for tool in emcmake node; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: scripts/install-deps.sh installs it" >&2; exit 1; }
done
if [ ! -f "$build/CMakeCache.txt" ]; then
  emcmake cmake -S "$root" -B "$build" >/dev/null
fi
. "$root/scripts/jobs.sh"
cmake --build "$build" -j"$jobs" >/dev/null
exec node "$root/web/serve.mjs" "$port" "$build/web"
