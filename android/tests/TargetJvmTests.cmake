# The Java tests on the target's own JVM (Debian's OpenJDK for the target,
# unpacked, not installed) under qemu, against the Android library: the
# target's JNI calling convention (on soft-float ARM, doubles and longs in
# core-register pairs) exercised by a real JVM. Included from
# android/tests/CMakeLists.txt with target_java, emulator and shim set.
find_package(Java 17 REQUIRED COMPONENTS Development)
find_file(KURVIX_JUNIT_CONSOLE_JAR junit-platform-console-standalone.jar
  PATHS /usr/share/java NO_CMAKE_FIND_ROOT_PATH REQUIRED)

# The test classes, by name: a 32-bit JVM under qemu cannot list folders,
# so JUnit cannot scan for them. On armel's JVM, an interpreter, the seven
# threads of ConcurrentCallsTest would take a minute more under qemu (about
# 17 seconds on arm64's); it runs on the host JVM and under ThreadSanitizer.
set(skipped_tests)
if(debian_arch STREQUAL "armel")
  set(skipped_tests ConcurrentCallsTest)
endif()
set(KURVIX_ANDROID_JVM_SKIPPED_TESTS "${skipped_tests}" CACHE STRING "Java test classes not run on the target's JVM")
file(GLOB java_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/java/com/quorin/zelvaro2/*.java)
file(GLOB_RECURSE java_test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/java/src/*.java)
set(select_classes)
foreach(source IN LISTS java_test_sources)
  get_filename_component(class ${source} NAME_WE)
  if(class MATCHES "Test$" AND NOT class IN_LIST KURVIX_ANDROID_JVM_SKIPPED_TESTS)
    list(APPEND select_classes --select-class=com.quorin.zelvaro2.${class})
  endif()
endforeach()

# From a jar, for the same reason.
set(classes ${CMAKE_CURRENT_BINARY_DIR}/jvm-classes)
set(tests_jar ${CMAKE_CURRENT_BINARY_DIR}/kurvix-jvm-tests.jar)
add_custom_command(OUTPUT ${tests_jar}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${classes}
  COMMAND ${Java_JAVAC_EXECUTABLE} -Xlint:all -Werror -encoding UTF-8 -cp ${KURVIX_JUNIT_CONSOLE_JAR}
    -d ${classes} ${java_sources} ${java_test_sources}
  COMMAND ${Java_JAR_EXECUTABLE} --create --file ${tests_jar} -C ${classes} .
  DEPENDS ${java_sources} ${java_test_sources}
  COMMENT "Jar of the Java tests for the target's JVM"
  VERBATIM)
add_custom_target(kurvix_android_jvm_tests ALL DEPENDS ${tests_jar})

# The JVM starts children (the log tests' probes) through qemu as well: the
# host cannot execute an ARM program, and the fork launcher execs the
# command itself rather than the JVM's ARM helper program.
list(JOIN emulator " " emulator_words)
add_test(NAME android_jvm_native_methods
  COMMAND ${PROJECT_SOURCE_DIR}/tests/java/run-checked.sh
    ${emulator} ${target_java} -Xcheck:jni -Djava.awt.headless=true
    -Djdk.lang.Process.launchMechanism=FORK
    "-Dkurvix.childJava=${emulator_words} ${target_java}"
    -Djava.library.path=${KURVIX_ANDROID_SHIPPED_DIR}
    -cp ${KURVIX_JUNIT_CONSOLE_JAR}:${tests_jar}
    org.junit.platform.console.ConsoleLauncher
    --disable-banner --disable-ansi-colors --details=tree --fail-if-no-tests ${select_classes})
set_tests_properties(android_jvm_native_methods PROPERTIES FIXTURES_REQUIRED android_shim TIMEOUT 900)
