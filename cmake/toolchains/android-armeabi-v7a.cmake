# Android armeabi-v7a without the NDK, with the NDK's code generation for
# that ABI: ARMv7-A, VFPv3-D16, Thumb-2, the soft-float calling convention
# (softfp), minimum API level 16.
#
#   cmake -S . -B build/android/armeabi-v7a \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/android-armeabi-v7a.cmake
set(CMAKE_SYSTEM_PROCESSOR arm)
set(KURVIX_CROSS_TRIPLE arm-linux-gnueabi)
set(KURVIX_CROSS_QEMU qemu-arm)
set(KURVIX_ANDROID_ABI armeabi-v7a)
set(KURVIX_CROSS_FLAGS "-march=armv7-a -mfpu=vfpv3-d16 -mfloat-abi=softfp -mthumb")
include(${CMAKE_CURRENT_LIST_DIR}/android-common.cmake)
