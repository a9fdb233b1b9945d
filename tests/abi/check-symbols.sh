#!/usr/bin/env bash
# Compares the dynamic symbols a shared library defines with a committed list
# of exact names, and prints a diff of the difference.
#
#   check-symbols.sh [--without-jni] NM LIBRARY EXPECTED_LIST
#
# --without-jni drops the Java native methods from the list, for builds
# without the Java bridge. Lines of the list starting with '#' are comments.
set -euo pipefail

without_jni=0
if [ "${1:-}" = --without-jni ]; then
  without_jni=1
  shift
fi
[ $# -eq 3 ] || { echo "usage: $0 [--without-jni] NM LIBRARY EXPECTED_LIST" >&2; exit 2; }
nm=$1 lib=$2 list=$3

# Markers the linker defines in every shared object (section bounds and the
# init/fini entry points); they come from no source of ours and are not part
# of the interface.
linker_markers='^(_init|_fini|_edata|_end|__bss_start|__bss_start__|__bss_end__|_bss_end__|__end__)$'

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

grep -v '^#' "$list" | sed '/^[[:space:]]*$/d' >"$tmp/expected.unsorted"
if [ $without_jni -eq 1 ]; then
  grep -v '^Java_' "$tmp/expected.unsorted" >"$tmp/expected.filtered" || true
  mv "$tmp/expected.filtered" "$tmp/expected.unsorted"
fi
LC_ALL=C sort -u "$tmp/expected.unsorted" >"$tmp/expected"

# Defined symbols of the dynamic table; upper-case types are global, and
# weak ones (W, V) are exported as well.
"$nm" -D --defined-only --format=posix "$lib" >"$tmp/nm"
awk '$2 ~ /^[A-Z]$/ { print $1 }' "$tmp/nm" | sed 's/@.*//' | grep -Ev "$linker_markers" |
  LC_ALL=C sort -u >"$tmp/exported" || true

if diff -u --label "expected ($list)" --label "exported by $lib" "$tmp/expected" "$tmp/exported" >"$tmp/diff"; then
  echo "$(wc -l <"$tmp/exported") exported symbols, as listed in $list"
  exit 0
fi
echo "exported symbols differ from the list ('-' missing from the library, '+' exported but not listed):"
tail -n +3 "$tmp/diff" | grep '^[-+]' | while IFS= read -r line; do
  printf '%s    %s\n' "$line" "$(printf '%s' "${line:1}" | c++filt)"
done
exit 1
