#!/usr/bin/env bash
# Configures, builds and runs the consumer project against an installed
# prefix, asking find_package for VERSION. With --refused the request must
# be turned down for its version, and nothing is built.
#
#   cmake-consumer.sh [--refused] PREFIX BINARY_DIR CXX VERSION
set -euo pipefail
refused=0
if [ "${1:-}" = --refused ]; then
  refused=1
  shift
fi
[ $# -eq 4 ] || { echo "usage: $0 [--refused] PREFIX BINARY_DIR CXX VERSION" >&2; exit 2; }
prefix=$1 bin=$2 cxx=$3 version=$4
src=$(cd "$(dirname "$0")/cmake-project" && pwd)

# The run must not lean on the loader's search path.
unset LD_LIBRARY_PATH

# Only the prefix under test may provide the package.
rm -rf "$bin"
configure=(cmake -S "$src" -B "$bin" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$prefix"
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF
  -DKURVIX_REQUEST="$version")

if [ $refused -eq 1 ]; then
  if out=$("${configure[@]}" 2>&1); then
    echo "$out"
    echo "a request for version $version was accepted" >&2
    exit 1
  fi
  # Refused because of the version, with the installed one named, not for
  # want of a package. CMake wraps its message: compare it on one line.
  flat=$(tr -s '[:space:]' ' ' <<<"$out")
  if ! grep -q "compatible with requested version \"$version\"" <<<"$flat" ||
    ! grep -q "KurvixConfig.cmake, version: 1\.0\.0" <<<"$flat"; then
    echo "$out"
    echo "the request for $version failed, but not on its version" >&2
    exit 1
  fi
  echo "version $version refused; the installed package is 1.0.0"
  exit 0
fi

"${configure[@]}"
cmake --build "$bin"
"$bin/dsp_consumer"
