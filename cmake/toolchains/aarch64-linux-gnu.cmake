# 64-bit ARM Linux (arm64-v8a) with Debian's aarch64-linux-gnu cross
# compiler: AAPCS64, 8-byte pointers and `long`, doubles in floating-point
# registers. Programs built here run under qemu-aarch64.
#
#   cmake -S . -B build/aarch64 \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
#     -DKURVIX_LOG_ROOT=<folder where android-liblog:arm64 was unpacked>
#
# Every AArch64 core has fused multiply-add (fmadd, vector fmla) and the
# compiler forms it by default; the library's -ffp-contract=off is checked
# here on the target's own instruction set.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KURVIX_CROSS_TRIPLE aarch64-linux-gnu)
set(KURVIX_CROSS_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
