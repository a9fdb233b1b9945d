#!/usr/bin/env bash
# Runs a check that must fail, and passes only when it fails and names each
# given property on a "FAIL <property>:" line.
#
#   expect-failures.sh PROPERTY... -- COMMAND [ARGS...]
set -uo pipefail
properties=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  properties+=("$1")
  shift
done
[ $# -ge 2 ] || { echo "usage: $0 PROPERTY... -- COMMAND [ARGS...]" >&2; exit 2; }
shift

output=$("$@" 2>&1)
status=$?
echo "$output"
[ $status -ne 0 ] || { echo "the check passed a library that breaks: ${properties[*]}"; exit 1; }
missing=0
for p in "${properties[@]}"; do
  grep -qF "FAIL $p:" <<<"$output" || { echo "the check did not name: $p"; missing=1; }
done
exit $missing
