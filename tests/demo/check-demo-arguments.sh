#!/usr/bin/env bash
# Runs the demo with each argument of the table below, every run with a time
# limit, and checks its exit status and that its output says what the table
# says it must (a grep pattern, matched against stdout and stderr together).
#
#   check-demo-arguments.sh JAVA CLASSES LIBRARY_DIR WORK_DIR
set -uo pipefail
[ $# -eq 4 ] || { echo "usage: $0 JAVA CLASSES LIBRARY_DIR WORK_DIR" >&2; exit 2; }
java=$1 classes=$2 libdir=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
touch "$work/a-file"

usage='^usage: CurveDemo \[shelf=HZ:DB\]'
# argument | exit status | pattern the output must match
cases=(
  "range=-1e30:1e30|2|range may be at most 2000 dB wide"
  "range=100:101|2|must fit the 16-bit y"
  "range=0:1e-30|2|must fit the 16-bit y"
  "range=18:-18|2|MINDB must lie below MAXDB"
  "range=6:6|2|MINDB must lie below MAXDB"
  "range=-1e39:18|2|'-1e39' is not a finite number"
  "range=NaN:18|2|'NaN' is not a finite number"
  "range=5|2|2 values separated by ':' expected"
  "shelf=100:NaN|2|'NaN' is not a finite number"
  "shelf=Infinity:3|2|'Infinity' is not a finite number"
  "bell1=1k:3:1|2|not a number"
  "bell2=1000:3|2|3 values separated by ':' expected"
  "hp=30:5|2|1 value expected"
  "points=0|2|points must be 1 to 1000"
  "points=1001|2|points must be 1 to 1000"
  "points=-5|2|points must be 1 to 1000"
  "points=many|2|not a number"
  "volume=11|2|unknown key volume"
  "loud|2|not key=value"
  "out=/proc/nope|1|^cannot write /proc/nope/curve.png and /proc/nope/curve.svg: /proc/nope: cannot be created there$"
  "out=$work/a-file|1|a-file: not a folder$"
  "hp=-100|0|^warning: hp=-100: frequency -100 Hz lies outside 0 < Hz <= 22045.59"
  "bell1=1000:3000:1|0|^warning: bell1=1000:3000:1: gain 3000 dB lies outside -50 to \+50 dB"
  "bell2=1000:3:0|0|^warning: bell2=1000:3:0: Q 0 is not above 0"
  "shelf=30000:3|0|^warning: shelf=30000:3: frequency 30000 Hz lies outside"
  "points=1|0|min [-+0-9.]* dB at 20 Hz, [-+0-9.]* dB at 20 Hz \(the point nearest 1 kHz\)"
  "range=-1000:1000|0|^curve of 500 points"
)

failed=0
for entry in "${cases[@]}"; do
  IFS='|' read -r arg status pattern <<<"$entry"
  extra=("out=$work/out") # the pictures of accepted runs go here
  [[ $arg == out=* ]] && extra=()
  log="$work/log"
  timeout 60 "$java" -Djava.awt.headless=true -Djava.library.path="$libdir" -cp "$classes" CurveDemo \
    "$arg" "${extra[@]}" >"$log" 2>&1
  got=$?
  problem=
  if [ "$got" -eq 124 ]; then
    problem="did not end within 60 s"
  elif [ "$got" -ne "$status" ]; then
    problem="exit status $got, not $status"
  elif ! grep -E -q -- "$pattern" "$log"; then
    problem="output does not match: $pattern"
  elif [ "$status" -eq 2 ] && ! grep -E -q -- "$usage" "$log"; then
    problem="no usage line"
  elif [ "$status" -ne 0 ] && [ "$(wc -l <"$log")" -ne $((status == 2 ? 2 : 1)) ]; then
    problem="more than the message (and the usage line)"
  elif grep -q 'Exception\|^\s*at ' "$log"; then
    problem="a stack trace"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $arg: $problem"
    sed 's/^/    /' "$log"
    failed=1
  else
    echo "ok   $arg -> $got: $(head -n 1 "$log")"
  fi
done
exit "$failed"
