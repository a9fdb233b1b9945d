#!/usr/bin/env bash
# Fetches and unpacks Android's liblog for one cross target, as the cross
# test does, and prints the folder to pass as KURVIX_LOG_ROOT.
#
#   scripts/fetch-liblog.sh TARGET    # arm-soft, arm-vfpv4, arm-clang or aarch64
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_BUILD_DIR:-$root/build}
. "$root/scripts/cross-targets.sh"
[ $# -eq 1 ] || { echo "usage: $0 TARGET (one of ${all_targets[*]})" >&2; exit 2; }
toolchain_of "$1" >/dev/null
arch=$(debian_arch_of "$1")
fetch_liblog "$arch" "$build/liblog-$arch" >&2
echo "$build/liblog-$arch"
