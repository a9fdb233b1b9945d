# Shared part of the Linux cross toolchain files: Debian's cross toolchain
# for KURVIX_CROSS_TRIPLE, with its runtime libraries under /usr/<triple>,
# and programs run under the user-mode emulator KURVIX_CROSS_QEMU. A target's
# file sets those two, CMAKE_SYSTEM_PROCESSOR and, if it needs them, its own
# compilers and KURVIX_CROSS_FLAGS, then includes this one.
#
# KURVIX_LOG_ROOT, when set, names a folder into which Debian's
# android-liblog packages for the target were unpacked (dpkg -x); it joins
# the search roots so that liblog for the target is found instead of the
# host's.
set(CMAKE_SYSTEM_NAME Linux)

set(KURVIX_CROSS_RUNTIME_ROOT /usr/${KURVIX_CROSS_TRIPLE})

if(NOT CMAKE_CXX_COMPILER)
  set(CMAKE_C_COMPILER ${KURVIX_CROSS_TRIPLE}-gcc)
  set(CMAKE_CXX_COMPILER ${KURVIX_CROSS_TRIPLE}-g++)
endif()

# Libraries, headers and packages come from the target's roots only, so no
# host library (GTest, the JVM, liblog) is picked up by mistake; programs
# (the compiler's binutils, java, qemu) come from the host.
set(CMAKE_FIND_ROOT_PATH ${KURVIX_CROSS_RUNTIME_ROOT})
# A PATH cache entry: a relative -DKURVIX_LOG_ROOT=... becomes absolute,
# resolved against the folder cmake was started from.
set(KURVIX_LOG_ROOT "" CACHE PATH "Where the target's android-liblog packages were unpacked")
if(KURVIX_LOG_ROOT)
  list(APPEND CMAKE_FIND_ROOT_PATH ${KURVIX_LOG_ROOT})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The target's loader and libc, libm, libstdc++ and libgcc_s live under the
# cross toolchain's root; qemu looks there first.
set(CMAKE_CROSSCOMPILING_EMULATOR ${KURVIX_CROSS_QEMU} -L ${KURVIX_CROSS_RUNTIME_ROOT})

# jni.h and jni_md.h of the build machine's JDK serve the target: on Linux
# jint is int, jlong a 64-bit integer (long where long is 64 bits, long long
# elsewhere) and references are pointers, on every target as on the host.
# No JVM is linked, so nothing else of the JDK is needed.
set(KURVIX_HOST_JDK /usr/lib/jvm/java-17-openjdk-amd64 CACHE PATH "JDK whose jni.h serves the cross build")
set(JNI_INCLUDE_DIRS ${KURVIX_HOST_JDK}/include ${KURVIX_HOST_JDK}/include/linux CACHE STRING "")

if(KURVIX_CROSS_FLAGS)
  set(CMAKE_C_FLAGS_INIT "${KURVIX_CROSS_FLAGS}")
  set(CMAKE_CXX_FLAGS_INIT "${KURVIX_CROSS_FLAGS}")
endif()
