#!/usr/bin/env bash
# Builds and runs the consumer program with the flags pkg-config gives for
# an installed prefix, linking with --as-needed as many distributions do.
#
#   pkgconfig-consumer.sh PKG_CONFIG PKGCONFIG_DIR CXX BINARY_DIR
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 PKG_CONFIG PKGCONFIG_DIR CXX BINARY_DIR" >&2; exit 2; }
pkg_config=$1 pc_dir=$2 cxx=$3 bin=$4
src=$(cd "$(dirname "$0")" && pwd)/dsp_consumer.cpp

unset LD_LIBRARY_PATH
# Only the prefix under test is searched.
export PKG_CONFIG_LIBDIR=$pc_dir
unset PKG_CONFIG_PATH

"$pkg_config" --print-errors --exists 'kurvix = 1.0.0'
cflags=$("$pkg_config" --cflags kurvix)
libs=$("$pkg_config" --libs kurvix)
libdir=$("$pkg_config" --variable=libdir kurvix)

rm -rf "$bin"
mkdir -p "$bin"
# shellcheck disable=SC2086 # the flags are words to split
"$cxx" -std=c++17 -Wall -Wextra -Werror $cflags "$src" -o "$bin/dsp_consumer" \
  -Wl,--as-needed $libs -Wl,-rpath,"$libdir"
"$bin/dsp_consumer"
