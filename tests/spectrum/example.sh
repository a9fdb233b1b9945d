#!/usr/bin/env bash
# Builds one of the analyser's examples against the installed package, as a
# user would, and runs it: the example checks its own results and exits 0
# when they hold. A C example as strict C99 with warnings as errors, through
# pkg-config; a Java example with every lint warning an error, on the
# installed jar and library. No LD_LIBRARY_PATH either way.
#
#   example.sh c PKG_CONFIG PKGCONFIG_DIR CC SOURCE BINARY_DIR
#   example.sh java JAVAC JAVA JAR LIBRARY_DIR SOURCE BINARY_DIR
set -euo pipefail
unset LD_LIBRARY_PATH
case ${1:-} in
  c)
    [ $# -eq 6 ] || { echo "usage: $0 c PKG_CONFIG PKGCONFIG_DIR CC SOURCE BINARY_DIR" >&2; exit 2; }
    pkg_config=$2 pc_dir=$3 cc=$4 src=$5 bin=$6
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
    ;;
  java)
    [ $# -eq 7 ] || { echo "usage: $0 java JAVAC JAVA JAR LIBRARY_DIR SOURCE BINARY_DIR" >&2; exit 2; }
    javac=$2 java=$3 jar=$4 libdir=$5 src=$6 bin=$7
    rm -rf "$bin"
    mkdir -p "$bin"
    "$javac" -Xlint:all -Werror -encoding UTF-8 -cp "$jar" -d "$bin" "$src"
    "$java" -Djava.library.path="$libdir" -cp "$jar:$bin" "$(basename "$src" .java)"
    ;;
  *)
    echo "usage: $0 c|java ..." >&2
    exit 2
    ;;
esac
