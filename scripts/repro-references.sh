#!/usr/bin/env bash
# Writes the host's reference outputs of the repro program into OUT_DIR:
# repro-reference-generic.txt and repro-reference-fma.txt, and the host's
# stream digest, stream-digest-reference.txt. KURVIX_HOST_BUILD
# may name a host build (RelWithDebInfo, tests on) whose repro program to
# run; without it one is built in OUT_DIR/cross-hostref.
#
#   scripts/repro-references.sh OUT_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1
. "$root/scripts/jobs.sh"

# The reference output of the repro program, run on the host, with each kind
# of libm: the host's generic variant (the tunable turns the FMA one off),
# and the FMA variant, run under qemu-x86_64 on an emulated CPU that has FMA
# and AVX2 so that it does not depend on the build machine's. armel's libm
# has no fused multiply-add (no FPU to fuse with); arm64's has, like the
# host's FMA/AVX2 variant. The library takes no transcendental function from
# libm (it has its own), so the two must be equal; the cross targets keep
# one reference each, in case a libm call comes back.
hostref=${KURVIX_HOST_BUILD:-}
if [ -z "$hostref" ]; then
  echo "== host build of the repro program"
  hostref=$build/cross-hostref
  cmake -S "$root" -B "$hostref" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKURVIX_WERROR=ON -DKURVIX_BUILD_TESTS=ON \
    -DKURVIX_REPRO_REFERENCE= >/dev/null
  cmake --build "$hostref" -j"$jobs" --target kurvix_repro kurvix_host_stream_digest
fi
mkdir -p "$build"
repro=$hostref/tests/repro/kurvix_repro
GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA "$repro" >"$build/repro-reference-generic.txt" 2>/dev/null
qemu-x86_64 -cpu max "$repro" >"$build/repro-reference-fma.txt" 2>/dev/null
cp "$hostref/digest/stream_digest.txt" "$build/stream-digest-reference.txt"
differing=$(diff "$build/repro-reference-generic.txt" "$build/repro-reference-fma.txt" | grep -c '^<' || true)
echo "== host references: $(wc -l <"$build/repro-reference-generic.txt") lines;" \
  "the two libm variants differ in $differing of them"
[ "$differing" -eq 0 ] || { echo "the library's results depend on the host's libm" >&2; exit 1; }

