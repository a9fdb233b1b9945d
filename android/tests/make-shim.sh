#!/usr/bin/env bash
# Makes a folder that gives Android's sonames to this machine's libraries,
# so that the Android library runs under qemu-user: libc.so, libm.so and
# libdl.so are empty shared objects whose own NEEDED is the cross
# toolchain's glibc library; liblog.so is the test build of Android's
# liblog (backtrace_log.cpp), which walks the stack at each entry and hands
# it on to Debian's build of Android's liblog (copied in beside it as
# liblog.so.0). Further libraries given (what a JVM needs beyond the cross
# toolchain's runtime) are copied in. Nothing is installed; the folder goes
# first on the emulated program's library path (the cross toolchain's own
# libc.so and libm.so are linker scripts, which the loader cannot take).
#
#   make-shim.sh CC RUNTIME_LIB_DIR LIBLOG TEST_LIBLOG OUT [LIBRARY...]
set -euo pipefail
[ $# -ge 5 ] || { echo "usage: $0 CC RUNTIME_LIB_DIR LIBLOG TEST_LIBLOG OUT [LIBRARY...]" >&2; exit 2; }
cc=$1 runtime=$2 liblog=$3 test_liblog=$4 out=$5
shift 5

rm -rf "$out"
mkdir -p "$out"
cp -L "$liblog" "$out/liblog.so.0"
cp -L "$test_liblog" "$out/liblog.so"
for library in "$@"; do
  cp -L "$library" "$out/"
done

shim() {
  "$cc" -shared -nostdlib -Wl,--no-as-needed -Wl,-soname,"$1" -o "$out/$1" "$2"
}
shim libc.so "$runtime/libc.so.6"
shim libm.so "$runtime/libm.so.6"
shim libdl.so "$runtime/libdl.so.2"
echo "shim folder $out: $(cd "$out" && ls | tr '\n' ' ')"
