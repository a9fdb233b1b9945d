#!/usr/bin/env bash
# Runs a command (a JVM under -Xcheck:jni) and fails when it fails or when
# its output carries a warning or fatal error from the JNI checks, which the
# JVM reports without changing its exit status.
set -uo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 command [argument...]" >&2
  exit 2
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT

"$@" >"$log" 2>&1
status=$?
cat "$log"

if grep -E -q 'WARNING|FATAL ERROR' "$log"; then
  echo "run-checked: the JVM reported JNI problems:" >&2
  grep -E 'WARNING|FATAL ERROR' "$log" >&2
  exit 1
fi
exit "$status"
