# Android arm64-v8a without the NDK: ARMv8-A, minimum API level 21 (the
# first with 64-bit ARM). Every LOAD segment is aligned to 16 KB, so the
# library also loads where pages are 16 KB.
#
#   cmake -S . -B build/android/arm64-v8a \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/android-arm64-v8a.cmake
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(KURVIX_CROSS_TRIPLE aarch64-linux-gnu)
set(KURVIX_CROSS_QEMU qemu-aarch64)
set(KURVIX_ANDROID_ABI arm64-v8a)
# _FORTIFY_SOURCE=2: the checked functions it calls (__memcpy_chk and the
# rest) are in Android's libc.so from API 21, this ABI's minimum; the
# 32-bit ABIs' minimum, 16, predates them.
set(KURVIX_CROSS_FLAGS "-march=armv8-a -D_FORTIFY_SOURCE=2")
include(${CMAKE_CURRENT_LIST_DIR}/android-common.cmake)
