#!/usr/bin/env bash
# Builds one C example with a C compiler and the flags pkg-config gives for
# the installed prefix, as strict C99 with warnings as errors, and runs it:
# the example checks its own results and exits 0 when they hold.
#
#   c-example.sh PKG_CONFIG PKGCONFIG_DIR CC SOURCE BINARY_DIR
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: $0 PKG_CONFIG PKGCONFIG_DIR CC SOURCE BINARY_DIR" >&2; exit 2; }
pkg_config=$1 pc_dir=$2 cc=$3 src=$4 bin=$5

unset LD_LIBRARY_PATH
export PKG_CONFIG_LIBDIR=$pc_dir
unset PKG_CONFIG_PATH

cflags=$("$pkg_config" --cflags kurvix)
libs=$("$pkg_config" --libs kurvix)
libdir=$("$pkg_config" --variable=libdir kurvix)

rm -rf "$bin"
mkdir -p "$bin"
program=$bin/$(basename "$src" .c)
# shellcheck disable=SC2086 # the flags are words to split
"$cc" -std=c99 -Wall -Wextra -pedantic -Werror $cflags "$src" -o "$program" $libs -lm -Wl,-rpath,"$libdir"
"$program"
