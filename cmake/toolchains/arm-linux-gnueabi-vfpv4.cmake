# 32-bit ARM Linux for ARMv7-A with the VFPv4/NEON unit, still with the
# soft-float calling convention (softfp), so the binary interface is that of
# arm-linux-gnueabi.cmake and the same runtime libraries serve it.
#
# This FPU has fused multiply-add instructions (vfma and friends), which
# GCC forms by default; the library's arithmetic rounds every product on its
# own, so the absence of fused operations is checked on this build's code.
set(KURVIX_CROSS_FLAGS "-march=armv7-a -mfpu=neon-vfpv4 -mfloat-abi=softfp")
include(${CMAKE_CURRENT_LIST_DIR}/arm-linux-gnueabi.cmake)
