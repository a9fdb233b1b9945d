# Android armeabi without the NDK: ARMv5TE, no FPU, the soft-float calling
# convention (doubles in core-register pairs), minimum API level 16. Built
# with Debian's arm-linux-gnueabi GCC and linked against stubs of Android's
# system libraries (android/CMakeLists.txt).
#
#   cmake -S . -B build/android/armeabi \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/android-armeabi.cmake
set(CMAKE_SYSTEM_PROCESSOR arm)
set(KURVIX_CROSS_TRIPLE arm-linux-gnueabi)
set(KURVIX_CROSS_QEMU qemu-arm)
set(KURVIX_ANDROID_ABI armeabi)
set(KURVIX_CROSS_FLAGS "-march=armv5te -mfloat-abi=soft")
include(${CMAKE_CURRENT_LIST_DIR}/android-common.cmake)
