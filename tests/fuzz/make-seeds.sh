#!/usr/bin/env bash
# Writes the seed inputs of the fuzz targets into seeds/<target>/. The bytes
# follow the decoders of the check functions (fuzz_reader.h and each target's
# argument decoders); rerun after changing a decoder.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

seed() { # target name bytes...
  local dir=$here/seeds/$1 name=$2
  shift 2
  mkdir -p "$dir"
  printf "$(printf '\\x%02x' "$@")" >"$dir/$name"
}
zeros() { for ((i = 0; i < $1; i++)); do printf '0 '; done; }

# native_calls: a start byte (0 GraphInit, 1-6 GraphInitEx, 7 none), then
# calls, each an operation byte (mod 20) and its arguments.
#   9 state: band, 0, 0/1   3 gain: band, 1, int16 / 16   17 array read
seed native_calls graph_init 0
seed native_calls bell_on_16_points 1 0 15   9 3 0 1   3 3 1 0x60 0   17 5 0
seed native_calls bell_on_1000_points 1 13 6   9 3 0 1   3 3 1 0x60 0   5 3 1 0x40 0x1f   17 5 0
seed native_calls before_init 7   9 3 0 1   3 3 1 0x60 0   12 3   15 0 0   17 5 0
seed native_calls rejected_grid 1 0 3   1 1 1 1 1 15 0 17 0   1 1 1 1 1 0 5 5 35   17 5 0
seed native_calls shelf_q_and_type 1 0 7   9 0 0 1   7 1 0 7 2   13 0 1 1   7 0 1 0x30 0   17 5 2 0
seed native_calls bands_outside 1 0 7   3 240 0 11 1 0x60 0   9 250 1 0 5   12 240 0 12   17 5 5 0 17
seed native_calls band_eleven 1 0 7   9 240 0 10 0 1   3 240 0 10 1 0x60 0   5 240 0 10 1 0x60 0   17 5 0

# dsp_routines: calls, each an operation byte (mod 28) and its arguments;
# zero bytes decode to zeros, 44100 Hz and the first table entries.
all=()
for op in $(seq 0 27); do all+=("$op" $(zeros 24)); done
seed dsp_routines every_routine "${all[@]}"
seed dsp_routines bell_and_shelf 18 1 0x40 0x1f 1 0x60 0 1 0x10 0   14 1 0x40 0x1f 1 0x60 0 0
seed dsp_routines cascade_unsigned 24 5 0 3 0 1 0x40 1 0x10 0 1 0 0 2 0x80 0 0 0 0 0 0x40 0 0 0 0 0 0 0 0 0
seed dsp_routines cascade_signed 25 13 4 2 0 0 1 0x40 1 0x10 0 1 0 0 2 0x80 0 0 0 0 0 0x40 0 0 0 0 0 0 0 0 0
seed dsp_routines normalise_and_shifts 9 1 0 0x50 1 0 0x50 0 0   10 5 3 $(zeros 16)
