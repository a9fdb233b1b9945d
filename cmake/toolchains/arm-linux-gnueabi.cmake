# 32-bit ARM Linux with Debian's arm-linux-gnueabi cross compiler: EABI,
# soft-float calling convention, 4-byte pointers and `long`, the binary
# interface the library ships with. Programs built here run under qemu-arm
# with the cross toolchain's runtime libraries as their root.
#
#   cmake -S . -B build/arm-soft \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabi.cmake \
#     -DKURVIX_LOG_ROOT=<folder where android-liblog:armel was unpacked>
#
# The compiler's own default (armv5te, no FPU) is the plain soft-float
# build. A variant file may set KURVIX_CROSS_FLAGS before including this one.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(KURVIX_CROSS_TRIPLE arm-linux-gnueabi)
set(KURVIX_CROSS_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
