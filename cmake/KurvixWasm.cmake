# The WebAssembly build (emcmake cmake): the browser module over the core and
# its tests under node; the shared library, the Java parts and the host-only
# tests have no place there. Release unless asked otherwise: the module is
# what a page ships.
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()
# 128-bit SIMD lets the compiler run the per-point loops four lanes wide;
# each lane rounds as the scalar operation would, and wasm has no fused
# multiply-add, so the values are the same to the bit. The saturating
# float-to-int conversions (every browser since 2019-2021) give
# TruncToInt32 in one instruction.
target_compile_options(kurvix_objects PRIVATE -msimd128 -mnontrapping-fptoint)
add_subdirectory(wasm)
include(cmake/KurvixWebPackage.cmake)
if(KURVIX_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests/web)
  add_subdirectory(tests/digest)
endif()
