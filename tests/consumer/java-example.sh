#!/usr/bin/env bash
# Compiles one Java example against the installed jar, with every lint
# warning an error, and runs it on the installed jar and library: the
# example checks its own results and exits 0 when they hold.
#
#   java-example.sh JAVAC JAVA JAR LIBRARY_DIR SOURCE BINARY_DIR
set -euo pipefail
[ $# -eq 6 ] || { echo "usage: $0 JAVAC JAVA JAR LIBRARY_DIR SOURCE BINARY_DIR" >&2; exit 2; }
javac=$1 java=$2 jar=$3 libdir=$4 src=$5 bin=$6

unset LD_LIBRARY_PATH

rm -rf "$bin"
mkdir -p "$bin"
"$javac" -Xlint:all -Werror -encoding UTF-8 -cp "$jar" -d "$bin" "$src"
"$java" -Djava.library.path="$libdir" -cp "$jar:$bin" "$(basename "$src" .java)"
