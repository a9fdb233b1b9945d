# Shared part of the Android toolchain files that need no NDK: Debian's GCC
# cross toolchain compiles for the ABI, and android/CMakeLists.txt links
# the library with -nostdlib against stubs that carry the sonames of
# Android's system libraries (libc.so, libm.so, liblog.so) and against
# libgcc statically, so nothing of glibc or of the GNU runtime is needed on
# the phone. A real NDK build uses the NDK's own toolchain file instead
# (ANDROID is then set and none of this applies).
#
# The library uses neither exceptions nor run-time type information, and
# its one lock has a static initialiser, so it needs no C++ runtime at all.
string(APPEND KURVIX_CROSS_FLAGS " -fno-exceptions -fno-rtti -fno-threadsafe-statics")
# The NDK's defaults that do not depend on its C library headers: unwind
# tables on every ABI (on 32-bit ARM -fno-exceptions drops them, and a crash
# reporter could not walk past our frames) and the stack protector, whose
# canary and failure call come from Android's libc.so (android/imports).
# _FORTIFY_SOURCE only where its checked functions exist at the minimum API
# (arm64-v8a; see android/imports/libc.so.txt).
string(APPEND KURVIX_CROSS_FLAGS " -funwind-tables -fstack-protector-strong")
# Debug information for the symbols archive beside the AAR (the AAR's
# libraries are stripped); the folders are mapped away so that the build id,
# a hash of the unstripped file, is the same in every build folder.
get_filename_component(kurvix_source_root ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
string(APPEND KURVIX_CROSS_FLAGS " -g -ffile-prefix-map=${kurvix_source_root}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.")

# The library alone: the GoogleTest suite needs glibc's C++ runtime and runs
# in the Linux cross builds. The checks of the Android library are in
# android/tests.
set(KURVIX_BUILD_TESTS OFF CACHE BOOL "Build the GoogleTest suite")
set(KURVIX_BUILD_JAR OFF CACHE BOOL "Build and install a jar of the Java class (needs a JDK)")

include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
