#!/usr/bin/env bash
# Checks that the installed jar holds Java 8 class files (major version
# 52), compiles the JVM consumer for Java 8 against it and runs it on the
# installed jar and library.
#
#   java-consumer.sh JAVAC JAVA JAR LIBRARY_DIR BINARY_DIR
set -euo pipefail
[ $# -eq 5 ] || { echo "usage: $0 JAVAC JAVA JAR LIBRARY_DIR BINARY_DIR" >&2; exit 2; }
javac=$1 java=$2 jar=$3 libdir=$4 bin=$5
src=$(cd "$(dirname "$0")" && pwd)/JarConsumer.java

unset LD_LIBRARY_PATH

# javap comes with the same JDK as javac.
javap=$(dirname "$(readlink -f "$javac")")/javap
class=com.quorin.zelvaro2.ZelvaroKurvix
major=$("$javap" -v -cp "$jar" "$class" | sed -n 's/^ *major version: //p')
if [ "$major" != 52 ]; then
  echo "$class in $jar has class file version ${major:-?}, not 52 (Java 8)" >&2
  exit 1
fi
echo "$class in $jar: class file version 52 (Java 8)"

rm -rf "$bin"
mkdir -p "$bin"
"$javac" --release 8 -Xlint:all,-options -Werror -encoding UTF-8 -cp "$jar" -d "$bin" "$src"
"$java" -Djava.library.path="$libdir" -cp "$jar:$bin" JarConsumer
