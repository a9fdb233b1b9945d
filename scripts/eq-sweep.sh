#!/usr/bin/env bash
# Every drawn setting is played, the whole sweep: more than 10^6 band
# settings at 14 rates from 8000 to 384000 Hz, every type, each taken by
# kurvix_eq_set; the impulse responses of every 64th and of every setting
# with a reflected section against the drawn curve (0.01 dB). ctest runs a
# sample of it (eq_plays_every_drawn_setting). Prints the counts.
#
#   scripts/eq-sweep.sh [STRIDE [SAMPLE]]     (1 and 64 unless given)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}/eq-sweep
. "$root/scripts/jobs.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKURVIX_WERROR=ON >/dev/null
cmake --build "$build" -j"$jobs" --target kurvix_eq_drawn_is_heard >/dev/null
"$build/tests/eq/kurvix_eq_drawn_is_heard" "${1:-1}" "${2:-64}"
