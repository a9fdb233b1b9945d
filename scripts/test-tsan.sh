#!/usr/bin/env bash
# Builds the concurrency programs under ThreadSanitizer and runs them: the
# native methods called from seven threads at once must draw no race report
# and no read outside the curves the calls can leave; the equaliser's
# control and audio threads must draw no race report and run whole sets; the
# analyser's audio and UI threads no race report and whole blocks.
# Exits non-zero on any of these.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
dir=$build/tsan

echo "== native methods from several threads under ThreadSanitizer"
tsan="-fsanitize=thread -fno-omit-frame-pointer"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKURVIX_WERROR=ON \
  -DCMAKE_CXX_FLAGS="$tsan" -DCMAKE_EXE_LINKER_FLAGS="$tsan" -DCMAKE_SHARED_LINKER_FLAGS="$tsan" >/dev/null
. "$root/scripts/jobs.sh"
cmake --build "$dir" -j"$jobs" --target kurvix_concurrency kurvix_graphs_apart kurvix_eq_handoff

# The first report ends the run with status 66. The log entries of the
# rejected grids are expected and left out of the output.
TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}" "$dir/tests/concurrency/kurvix_concurrency" 2>&1 |
  { grep -v '^libzelvaro ' || true; }

echo "== four created graphs and the default graph from five threads under ThreadSanitizer"
TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}" "$dir/tests/concurrency/kurvix_graphs_apart" 2>&1 |
  { grep -v '^libzelvaro ' || true; }

echo "== the equaliser's set handoff under ThreadSanitizer"
TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}" "$dir/tests/eq/kurvix_eq_handoff" 2000

echo "== the analyser's block handoff under ThreadSanitizer"
cmake --build "$dir" --target kurvix_spectrum_threads
TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}" "$dir/tests/spectrum/kurvix_spectrum_threads" 500
