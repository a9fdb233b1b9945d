#!/usr/bin/env bash
# The browser package: builds the WebAssembly module (emscripten, without
# tests), installs it with `cmake --install` and packs the installed folder
# with `npm pack` into out/kurvix-<version>.tgz; prints the tarball's path.
#
#   KURVIX_BUILD_DIR  the build folder (build/ unless given); the module is
#                     built in its wasm-notests/ and installed in web-package/
#   KURVIX_OUT_DIR    where the tarball goes (out/ unless given)
#   KURVIX_WERROR     ON to treat compiler warnings as errors (OFF unless given)
#   CMAKE_BUILD_PARALLEL_LEVEL  build jobs (the processor count unless given)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
out=${KURVIX_OUT_DIR:-$root/out}
. "$root/scripts/jobs.sh"

emcmake cmake -S "$root" -B "$build/wasm-notests" -DKURVIX_BUILD_TESTS=OFF -DKURVIX_WERROR="${KURVIX_WERROR:-OFF}" >/dev/null
cmake --build "$build/wasm-notests" -j"$jobs" >/dev/null
rm -rf "$build/web-package"
cmake --install "$build/wasm-notests" --prefix "$build/web-package" >/dev/null
mkdir -p "$out"
tarball=$(cd "$out" && npm pack "$build/web-package/share/kurvix/web" --offline --silent)
echo "$out/$tarball"
