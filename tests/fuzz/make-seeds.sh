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
# Operation bytes 240 and above drive a created graph: the first creates it
# (capacity, rate, how: 0 misaligned, 1 one byte short), then 0 init, 1-2
# reads, 3-7 setters (band, field 0 gain 1 frequency 3 state, value).
seed native_calls created_beside_default 1 0 15   9 3 0 1   3 3 1 0x60 0   240 0 3 2 1 2   240 0 1 1 1 1 0 1 \
  240 3 4 3 0 1   240 3 4 0 1 0x60 0   240 3 4 1 1 0x80 0x3e   240 1 0x40 0 5 0x20 0   17 5 0   3 3 1 0x30 0 \
  240 1 0x10 0 11 0x20 0
seed native_calls created_1000_at_384k 7   240 0 6 2 1 2   240 0 5 2 4 2   240 0 1 1 1 1 0 1   240 3 9 3 0 1 \
  240 3 9 0 1 0x60 0   240 1 0xe8 3 10 0xe8 3   1 0 13 6   9 9 0 1   240 1 0xf0 3 0 0xe7 3
seed native_calls created_refusals 1 0 7   240 0 3 2 0 0   240 0 3 2 1 1   240 0 1 2 3 2   240 0 1 1 1 1 1 1 \
  240 0 1 1 1 1 0 1   240 3 1 3 0 1   240 3 11 3 0 1   240 1 3 0 12 1 0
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

# spectrum_calls: FFT size (table index), channels (two bytes, mod 11, less
# one), rate (table index), offset (two bytes, mod 64), sizing, the graph's
# capacity (two bytes) and its initialisation (two floats, two ints, points,
# a float), then calls, each an operation byte (mod 6): 0 push (two bytes of
# frames, an edge byte, a kind byte, samples), 1 draw (two bytes of
# capacity), 2-4 settings, 5 clear.
axis="99 0   0 5 0 4   2 20 0 2 0x20 0x4e   99 0   2 0xe8 0x03"
seed spectrum_calls stereo_1024_push_draw 5 3 0 2 8 0 0 $axis   0 0x00 0x08 1 1 1 0 0   1 0xf4 0x01 \
  3 1 0x40 0x01   4 1 0x10 0   0 0x00 0x10 1 1 0 0 0x30 0x20   1 0x70 0x00   5   1 0xf4 0x01
seed spectrum_calls nan_and_huge_4096 7 9 0 4 5 0 3 $axis   0 0x10 0x27 0 0 0 17 0 13 0 15 0 16   1 0xf4 0x03 \
  2 0 5   0 0x20 0x4e 1 1 0 14   1 0xf4 0x03
seed spectrum_calls refused_sizes 9 3 0 2 0 0 0
seed spectrum_calls one_byte_short 0 2 0 1 3 0 1
