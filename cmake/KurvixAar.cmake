# The Android archive (KURVIX_BUILD_AAR): the library built for armeabi,
# armeabi-v7a and arm64-v8a without the NDK (cmake/toolchains/android-*.cmake),
# each in a build of its own below this one, checked there (android/tests,
# label android_elf) before it is packed, and the classes of the Java
# package compiled for Java 8, packed by android/aar/pack_aar.py into
# kurvix-<version>.aar (the stripped libraries) and
# kurvix-<version>-native-debug-symbols.zip (the unstripped ones), both
# installed beside the jar.
include(ExternalProject)
find_package(Java 1.8 REQUIRED COMPONENTS Development)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(KURVIX_ANDROID_TEST_ROOT "" CACHE PATH
  "Passed to each ABI's build: the target's Debian packages and the host's repro output, for the tests under qemu")
set(KURVIX_AAR_FILE ${PROJECT_BINARY_DIR}/kurvix-${PROJECT_VERSION}.aar CACHE INTERNAL "The AAR, for scripts/android.sh to print")
set(KURVIX_AAR_SYMBOLS_FILE ${PROJECT_BINARY_DIR}/kurvix-${PROJECT_VERSION}-native-debug-symbols.zip
  CACHE INTERNAL "The debug symbols of the AAR's libraries, for scripts/android.sh")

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
    BUILD_BYPRODUCTS ${dir}/libKurvixLib.so ${dir}/stripped/libKurvixLib.so)
  list(APPEND aar_libs --lib ${abi}=${dir}/stripped/libKurvixLib.so:${dir}/libKurvixLib.so:${api})
  list(APPEND aar_lib_files ${abi}=${dir}/stripped/libKurvixLib.so:${dir}/libKurvixLib.so)
endforeach()

# The public headers (kurvix_*.h) are looked for in the library's include
# folders when the archive is packed, so a new one is packed without a
# change here.
set(aar_include_dirs "$<JOIN:$<TARGET_PROPERTY:KurvixLib,INTERFACE_INCLUDE_DIRECTORIES>,:>")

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
  --version ${PROJECT_VERSION} --classes ${aar_classes} --include-dirs ${aar_include_dirs} ${aar_libs})
add_custom_target(kurvix_aar ALL
  COMMAND ${aar_pack} --output ${KURVIX_AAR_FILE} --symbols-output ${KURVIX_AAR_SYMBOLS_FILE}
  DEPENDS ${aar_classes}.stamp
  BYPRODUCTS ${KURVIX_AAR_FILE} ${KURVIX_AAR_SYMBOLS_FILE}
  COMMENT "Packing kurvix-${PROJECT_VERSION}.aar and its debug symbols"
  VERBATIM)
add_dependencies(kurvix_aar kurvix_android_armeabi kurvix_android_armeabi-v7a kurvix_android_arm64-v8a)
install(FILES ${KURVIX_AAR_FILE} ${KURVIX_AAR_SYMBOLS_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/java)

# The archives' check: layout, manifest, class files, keep rules, the
# prefab package against the format's rules, each library the one its
# ABI's build checked and the symbols archive's the same build; the sizes
# the documentation gives, and the lists of docs/android.md; the example
# app compiled against the AAR's classes; a second packing of the same
# inputs must give the same bytes.
enable_testing()
add_test(NAME android_aar_contents
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/android/tests/check_aar.py ${KURVIX_AAR_FILE}
    --symbols ${KURVIX_AAR_SYMBOLS_FILE} --java-sources ${PROJECT_SOURCE_DIR}/java/com/quorin/zelvaro2
    --include-dirs ${aar_include_dirs} ${aar_lib_files})
add_test(NAME android_doc_sizes
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/android/tests/check_doc_sizes.py
    ${KURVIX_AAR_FILE} ${KURVIX_AAR_SYMBOLS_FILE} ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs)
# The install of this build: the host's package with the two archives beside the jar.
set(aar_prefix ${PROJECT_BINARY_DIR}/aar-install)
add_test(NAME android_install
  COMMAND sh -c "rm -rf \"$1\" && \"$2\" --install \"$3\" --prefix \"$1\"" sh ${aar_prefix} ${CMAKE_COMMAND}
    ${PROJECT_BINARY_DIR})
set_tests_properties(android_install PROPERTIES FIXTURES_SETUP android_install)
add_test(NAME android_package_lists_in_guide
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/android/tests/check_package_lists.py
    ${PROJECT_SOURCE_DIR}/docs/android.md --version ${PROJECT_VERSION} --config=${CMAKE_BUILD_TYPE}
    aar=${KURVIX_AAR_FILE} jar=${KURVIX_AAR_FILE}!classes.jar symbols=${KURVIX_AAR_SYMBOLS_FILE}
    install+install-aar=${aar_prefix})
set_tests_properties(android_package_lists_in_guide PROPERTIES FIXTURES_REQUIRED android_install)
add_test(NAME android_example_compiles_against_aar
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/android/tests/check_android_example.py
    --example ${PROJECT_SOURCE_DIR}/examples/android
    --library-manifest ${PROJECT_SOURCE_DIR}/android/aar/AndroidManifest.xml --version ${PROJECT_VERSION}
    --javac ${Java_JAVAC_EXECUTABLE} --out ${PROJECT_BINARY_DIR}/android-example --aar ${KURVIX_AAR_FILE})
add_test(NAME android_aar_repack
  COMMAND ${aar_pack} --output ${PROJECT_BINARY_DIR}/kurvix-repacked.aar
    --symbols-output ${PROJECT_BINARY_DIR}/kurvix-repacked-symbols.zip)
set_tests_properties(android_aar_repack PROPERTIES FIXTURES_SETUP android_aar_repack)
add_test(NAME android_aar_reproducible
  COMMAND ${CMAKE_COMMAND} -E compare_files ${KURVIX_AAR_FILE} ${PROJECT_BINARY_DIR}/kurvix-repacked.aar)
add_test(NAME android_aar_symbols_reproducible
  COMMAND ${CMAKE_COMMAND} -E compare_files ${KURVIX_AAR_SYMBOLS_FILE} ${PROJECT_BINARY_DIR}/kurvix-repacked-symbols.zip)
set_tests_properties(android_aar_reproducible android_aar_symbols_reproducible
  PROPERTIES FIXTURES_REQUIRED android_aar_repack)
