#!/usr/bin/env bash
# Runs a program and compares its output with a reference, line for line.
#
#   compare-output.sh REFERENCE COMMAND [ARGS...]
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 REFERENCE COMMAND [ARGS...]" >&2; exit 2; }
reference=$1
shift

actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
"$@" >"$actual"

if cmp -s "$reference" "$actual"; then
  echo "$(wc -l <"$actual") lines equal to $reference"
  exit 0
fi
differing=$(diff "$reference" "$actual" | grep -c '^[<>]' || true)
echo "output differs from $reference ($differing lines; '-' reference, '+' this build), first differences:"
diff -u --label reference --label "this build" "$reference" "$actual" | tail -n +3 | head -n 60
exit 1
