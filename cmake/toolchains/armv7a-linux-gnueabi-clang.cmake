# 32-bit ARM Linux for ARMv7-A built with clang, as the Android NDK builds
# armeabi-v7a: VFPv3-D16 with the soft-float calling convention (softfp),
# Thumb-2 code. The binary interface is that of arm-linux-gnueabi.cmake;
# clang uses the GNU cross toolchain's headers, runtime libraries and
# linker, so the same runtime serves it under qemu-arm.
#
#   cmake -S . -B build/arm-clang \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/armv7a-linux-gnueabi-clang.cmake \
#     -DKURVIX_LOG_ROOT=<folder where android-liblog:armel was unpacked>
#
# clang contracts a*b + c within an expression by default (-ffp-contract=on,
# not GCC's fast). VFPv3-D16 has no fused instructions (its vmla rounds the
# product), so the library's -ffp-contract=off is checked on its sources
# built by this clang for VFPv4 as well.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(KURVIX_CROSS_TRIPLE arm-linux-gnueabi)
set(KURVIX_CROSS_QEMU qemu-arm)

set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET armv7a-linux-gnueabi)
set(CMAKE_CXX_COMPILER_TARGET armv7a-linux-gnueabi)
# The GCC installation under /usr (lib/gcc-cross) supplies libstdc++ and
# libgcc; the sysroot keeps the host's /usr/include out of the search.
set(CMAKE_C_COMPILER_EXTERNAL_TOOLCHAIN /usr)
set(CMAKE_CXX_COMPILER_EXTERNAL_TOOLCHAIN /usr)
set(CMAKE_SYSROOT /usr/${KURVIX_CROSS_TRIPLE})
# The multiarch folder of the target's Debian packages (liblog's); clang's
# link line names none, so CMake cannot infer it as it does for the GCC build.
set(CMAKE_LIBRARY_ARCHITECTURE ${KURVIX_CROSS_TRIPLE})
set(KURVIX_CROSS_FLAGS "-mfloat-abi=softfp -mfpu=vfpv3-d16 -mthumb")

# The cross linker runs with / as its root, as the cross GCC drives it:
# Debian's cross libc.so scripts name their libraries by absolute path
# (/usr/arm-linux-gnueabi/lib/libc.so.6), which it would look for again
# below a sysroot.
set(kurvix_link_flags "--ld-path=/usr/bin/${KURVIX_CROSS_TRIPLE}-ld -Wl,--sysroot=/")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${kurvix_link_flags}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${kurvix_link_flags}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${kurvix_link_flags}")

# The target's binutils read its symbols and disassemble its code.
set(CMAKE_NM /usr/bin/${KURVIX_CROSS_TRIPLE}-nm)
set(CMAKE_OBJDUMP /usr/bin/${KURVIX_CROSS_TRIPLE}-objdump)

include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
