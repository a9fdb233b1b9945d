# The Android archive (KURVIX_BUILD_AAR): the library built for armeabi,
# armeabi-v7a and arm64-v8a without the NDK (cmake/toolchains/android-*.cmake),
# each in a build of its own below this one, checked there (android/tests,
# label android_elf) before it is packed, and the classes of the Java
# package compiled for Java 8, packed by android/aar/pack_aar.py into
# kurvix-<version>.aar, which is installed beside the jar.
include(ExternalProject)
find_package(Java 1.8 REQUIRED COMPONENTS Development)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(KURVIX_ANDROID_TEST_ROOT "" CACHE PATH
  "Passed to each ABI's build: the target's Debian packages and the host's repro output, for the tests under qemu")
set(KURVIX_AAR_FILE ${PROJECT_BINARY_DIR}/kurvix-${PROJECT_VERSION}.aar CACHE INTERNAL "The AAR, for scripts/android.sh to print")

set(aar_libs)
set(aar_lib_files)
foreach(abi_api armeabi:16 armeabi-v7a:16 arm64-v8a:21)
  string(REPLACE ":" ";" abi_api ${abi_api})
  list(GET abi_api 0 abi)
  list(GET abi_api 1 api)
  set(dir ${PROJECT_BINARY_DIR}/${abi})
  ExternalProject_Add(kurvix_android_${abi}
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${dir}
    CMAKE_CACHE_ARGS
      -DCMAKE_TOOLCHAIN_FILE:FILEPATH=${PROJECT_SOURCE_DIR}/cmake/toolchains/android-${abi}.cmake
      -DCMAKE_BUILD_TYPE:STRING=Release
      -DKURVIX_WERROR:BOOL=${KURVIX_WERROR}
      -DKURVIX_ANDROID_TEST_ROOT:PATH=${KURVIX_ANDROID_TEST_ROOT}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    TEST_BEFORE_INSTALL ON
    TEST_COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${dir} -L android_elf --no-tests=error --output-on-failure
    BUILD_BYPRODUCTS ${dir}/libKurvixLib.so)
  list(APPEND aar_libs --lib ${abi}=${dir}/libKurvixLib.so:${api})
  list(APPEND aar_lib_files ${abi}=${dir}/libKurvixLib.so)
endforeach()

# classes.jar: every class of the Java package, as Java 8 class files.
file(GLOB aar_java_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/java/com/quorin/zelvaro2/*.java)
set(aar_classes ${PROJECT_BINARY_DIR}/aar-classes)
add_custom_command(OUTPUT ${aar_classes}.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${aar_classes}
  COMMAND ${Java_JAVAC_EXECUTABLE} --release 8 -encoding UTF-8 -Xlint:all,-options -Werror
    -d ${aar_classes} ${aar_java_sources}
  COMMAND ${CMAKE_COMMAND} -E touch ${aar_classes}.stamp
  DEPENDS ${aar_java_sources}
  COMMENT "Java 8 classes of the Android archive"
  VERBATIM)

set(aar_pack ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/android/aar/pack_aar.py
  --version ${PROJECT_VERSION} --classes ${aar_classes} --header ${PROJECT_SOURCE_DIR}/dsp/kurvix_dsp.h ${aar_libs})
add_custom_target(kurvix_aar ALL
  COMMAND ${aar_pack} --output ${KURVIX_AAR_FILE}
  DEPENDS ${aar_classes}.stamp
  BYPRODUCTS ${KURVIX_AAR_FILE}
  COMMENT "Packing kurvix-${PROJECT_VERSION}.aar"
  VERBATIM)
add_dependencies(kurvix_aar kurvix_android_armeabi kurvix_android_armeabi-v7a kurvix_android_arm64-v8a)
install(FILES ${KURVIX_AAR_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/java)

# The archive's check: layout, manifest, class files, keep rules, and each
# library the one its ABI's build checked; a second packing of the same
# inputs must give the same bytes.
enable_testing()
add_test(NAME android_aar_contents
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/android/tests/check_aar.py ${KURVIX_AAR_FILE}
    --java-sources ${PROJECT_SOURCE_DIR}/java/com/quorin/zelvaro2 --header ${PROJECT_SOURCE_DIR}/dsp/kurvix_dsp.h
    ${aar_lib_files})
add_test(NAME android_aar_repack COMMAND ${aar_pack} --output ${PROJECT_BINARY_DIR}/kurvix-repacked.aar)
set_tests_properties(android_aar_repack PROPERTIES FIXTURES_SETUP android_aar_repack)
add_test(NAME android_aar_reproducible
  COMMAND ${CMAKE_COMMAND} -E compare_files ${KURVIX_AAR_FILE} ${PROJECT_BINARY_DIR}/kurvix-repacked.aar)
set_tests_properties(android_aar_reproducible PROPERTIES FIXTURES_REQUIRED android_aar_repack)
