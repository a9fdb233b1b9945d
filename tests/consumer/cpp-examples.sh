#!/usr/bin/env bash
# Configures the C++ examples' own CMake project against the installed
# prefix (find_package), builds it as C++17 with warnings as errors and runs
# every program it builds, one per source file: each checks its own results.
#
#   cpp-examples.sh PREFIX EXAMPLES_DIR CXX BINARY_DIR
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 PREFIX EXAMPLES_DIR CXX BINARY_DIR" >&2; exit 2; }
prefix=$1 src=$2 cxx=$3 bin=$4

unset LD_LIBRARY_PATH

rm -rf "$bin"
cmake -S "$src" -B "$bin" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror" \
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
cmake --build "$bin" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
for source in "$src"/*.cpp; do
  name=$(basename "$source" .cpp)
  echo "== $name"
  "$bin/$name"
done
