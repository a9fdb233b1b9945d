#!/usr/bin/env bash
# Builds the library and draws an equaliser curve with it, as the app would:
# out/curve.png, out/curve.svg and a one-line summary.
#
#   scripts/demo.sh [shelf=HZ:DB] [hp=HZ] [bell1=HZ:DB:Q] [bell2=HZ:DB:Q]
#                   [range=MINDB:MAXDB] [points=N] [out=DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KURVIX_DEMO_BUILD_DIR:-$root/build/demo}

# Only what the demo uses: a compiler, CMake, a JDK and Android's log library.
"$root/scripts/install-deps.sh" build-essential cmake openjdk-17-jdk-headless android-liblog-dev

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DKURVIX_BUILD_JNI=ON -DKURVIX_BUILD_TESTS=OFF >/dev/null
. "$root/scripts/jobs.sh"
cmake --build "$build" --target KurvixLib -j"$jobs" >/dev/null

classes="$build/demo-classes"
rm -rf "$classes"
javac -encoding UTF-8 -d "$classes" "$root"/java/com/quorin/zelvaro2/*.java "$root/tools/demo/CurveDemo.java"

# Relative output paths are taken from the project root.
cd "$root"
java -Djava.awt.headless=true -Djava.library.path="$build" -cp "$classes" CurveDemo "$@"
