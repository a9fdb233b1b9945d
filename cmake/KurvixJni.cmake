# The Java native methods and the Android log they write to.
#
# With the Android NDK, jni.h comes with the sysroot and `log` is the NDK's
# library. Elsewhere jni.h comes from the JDK (FindJNI) and liblog from the
# host's build of Android's logging library (Debian: android-liblog-dev).
file(GLOB KURVIX_JNI_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/jni/*.cpp)
target_sources(KurvixLib PRIVATE ${KURVIX_JNI_SOURCES})
target_include_directories(KurvixLib PRIVATE ${PROJECT_SOURCE_DIR}/engine)

# The rejection log names the source file: give each file its path relative
# to the project root, so the text is the same on every machine.
foreach(source IN LISTS KURVIX_JNI_SOURCES)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
  set_property(SOURCE ${source} APPEND PROPERTY
    COMPILE_DEFINITIONS KURVIX_JNI_SOURCE_PATH="${relative}")
endforeach()

# A PATH cache entry: a relative -DKURVIX_LOG_ROOT=... from the command line
# becomes absolute, resolved against the folder cmake was started from.
set(KURVIX_LOG_ROOT "" CACHE PATH "Where the target's android-liblog packages were unpacked (cross builds)")

if(ANDROID)
  find_library(KURVIX_LOG_LIBRARY log REQUIRED)
elseif(KURVIX_ANDROID_ABI)
  # Android without the NDK (cmake/toolchains/android-*.cmake): the header
  # of Debian's android-liblog-dev, and a stub of Android's liblog.so made
  # from its import list (android/).
  find_path(KURVIX_LOG_INCLUDE_DIR android/log.h PATHS /usr/include/android NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  target_include_directories(KurvixLib PRIVATE ${JNI_INCLUDE_DIRS} ${KURVIX_LOG_INCLUDE_DIR})
  set(KURVIX_LOG_LIBRARY $<TARGET_FILE:kurvix_android_stub_log>)
else()
  # A cross build names the JDK headers it uses (JNI_INCLUDE_DIRS); a host
  # build finds them. Without JAVA_HOME, use the JDK of the javac on the PATH
  # (the one the JVM tests compile with): FindJNI alone looks only in fixed
  # places.
  if(NOT JNI_INCLUDE_DIRS)
    if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
      find_program(KURVIX_JAVAC javac)
      if(KURVIX_JAVAC)
        file(REAL_PATH ${KURVIX_JAVAC} javac_path)
        get_filename_component(javac_bin ${javac_path} DIRECTORY)
        get_filename_component(JAVA_HOME ${javac_bin} DIRECTORY)
      endif()
    endif()
    find_package(JNI REQUIRED COMPONENTS JVM)
  endif()
  find_path(KURVIX_LOG_INCLUDE_DIR android/log.h
    PATHS /usr/include/android ${KURVIX_LOG_ROOT}/usr/include/android REQUIRED)
  find_library(KURVIX_LOG_LIBRARY log
    PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE}/android ${KURVIX_LOG_ROOT}
    REQUIRED)
  target_include_directories(KurvixLib PRIVATE ${JNI_INCLUDE_DIRS} ${KURVIX_LOG_INCLUDE_DIR})
  include(${CMAKE_CURRENT_LIST_DIR}/KurvixLogPath.cmake)
endif()
target_link_libraries(KurvixLib PRIVATE ${KURVIX_LOG_LIBRARY})

# The same native methods over the static engine, for test programs that call
# them directly and then look at the engine's state.
add_library(kurvix_bridge STATIC EXCLUDE_FROM_ALL ${KURVIX_JNI_SOURCES})
target_include_directories(kurvix_bridge PUBLIC ${JNI_INCLUDE_DIRS} PRIVATE ${KURVIX_LOG_INCLUDE_DIR})
target_link_libraries(kurvix_bridge PUBLIC kurvix_core ${KURVIX_LOG_LIBRARY})
