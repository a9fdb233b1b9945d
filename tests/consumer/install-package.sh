#!/usr/bin/env bash
# Brings the library and the jars of a build up to date and installs the
# build into an empty prefix, as a user's `cmake --install` would.
#
#   install-package.sh BUILD_DIR PREFIX
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BUILD_DIR PREFIX" >&2; exit 2; }
build=$1 prefix=$2

cmake --build "$build" --target KurvixLib kurvix_jar kurvix_java_doc_jars
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix"
[ -f "$prefix/share/doc/KurvixLib/LICENSE" ] || { echo "the licence is not installed" >&2; exit 1; }
