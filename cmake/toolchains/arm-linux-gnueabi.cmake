# 32-bit ARM Linux with Debian's arm-linux-gnueabi cross compiler: EABI,
# soft-float calling convention, 4-byte pointers and `long`, the binary
# interface the library ships with. Programs built here run under qemu-arm
# with the cross toolchain's runtime libraries as their root.
#
#   cmake -S . -B build/arm-soft \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabi.cmake
#
# KURVIX_LOG_ROOT, when set, names a folder into which Debian's armel
# android-liblog packages were unpacked (dpkg -x); it joins the search roots
# so that liblog for the target is found instead of the host's.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(KURVIX_ARM_TRIPLE arm-linux-gnueabi)
set(KURVIX_ARM_RUNTIME_ROOT /usr/${KURVIX_ARM_TRIPLE})

set(CMAKE_C_COMPILER ${KURVIX_ARM_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${KURVIX_ARM_TRIPLE}-g++)

# Libraries, headers and packages come from the target's roots only, so no
# host library (GTest, the JVM, liblog) is picked up by mistake; programs
# (the compiler's binutils, java, qemu) come from the host.
set(CMAKE_FIND_ROOT_PATH ${KURVIX_ARM_RUNTIME_ROOT})
if(KURVIX_LOG_ROOT)
  list(APPEND CMAKE_FIND_ROOT_PATH ${KURVIX_LOG_ROOT})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The target's loader and libc, libm, libstdc++ and libgcc_s live under the
# cross toolchain's root; qemu looks there first.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L ${KURVIX_ARM_RUNTIME_ROOT})

# jni.h and jni_md.h of the build machine's JDK serve the target: on 32-bit
# Linux jint is int, jlong a 64-bit integer and references are pointers, as
# on the host. No JVM is linked, so nothing else of the JDK is needed.
set(KURVIX_HOST_JDK /usr/lib/jvm/java-17-openjdk-amd64 CACHE PATH "JDK whose jni.h serves the cross build")
set(JNI_INCLUDE_DIRS ${KURVIX_HOST_JDK}/include ${KURVIX_HOST_JDK}/include/linux CACHE STRING "")

# The compiler's own default (armv5te, no FPU) is the plain soft-float build.
# A variant toolchain file may set KURVIX_ARM_FLAGS before including this one.
if(KURVIX_ARM_FLAGS)
  set(CMAKE_C_FLAGS_INIT "${KURVIX_ARM_FLAGS}")
  set(CMAKE_CXX_FLAGS_INIT "${KURVIX_ARM_FLAGS}")
endif()
