# What `cmake --install` puts under the prefix: the library, its header, a
# CMake package (config, version and exported targets), a pkg-config file
# and the licence.
# Everything is relocatable: the package and the .pc file find the prefix
# from where they were installed, so `cmake --install --prefix DIR` works.
include(CMakePackageConfigHelpers)

set(KURVIX_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Kurvix)
set(KURVIX_PKGCONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS KurvixLib EXPORT KurvixTargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES dsp/kurvix_dsp.h capi/kurvix_version.h capi/kurvix_graph.h eq/kurvix_eq.h spectrum/kurvix_spectrum.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(EXPORT KurvixTargets NAMESPACE Kurvix:: DESTINATION ${KURVIX_CMAKE_DIR})

if(NOT KURVIX_BUILD_JAR) # named, never checked
  set(KURVIX_JAR_INSTALL_FILE ${CMAKE_INSTALL_DATADIR}/java/kurvix.jar)
  set(KURVIX_JAVADOC_INSTALL_FILE ${CMAKE_INSTALL_DATADIR}/java/kurvix-javadoc.jar)
  set(KURVIX_SOURCES_INSTALL_FILE ${CMAKE_INSTALL_DATADIR}/java/kurvix-sources.jar)
endif()
configure_package_config_file(cmake/package/KurvixConfig.cmake.in
  ${PROJECT_BINARY_DIR}/KurvixConfig.cmake
  INSTALL_DESTINATION ${KURVIX_CMAKE_DIR}
  PATH_VARS KURVIX_JAR_INSTALL_FILE KURVIX_JAVADOC_INSTALL_FILE KURVIX_SOURCES_INSTALL_FILE)
# A 2.x library would change the interface: only 1.x requests are served.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/KurvixConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KurvixConfig.cmake ${PROJECT_BINARY_DIR}/KurvixConfigVersion.cmake
  DESTINATION ${KURVIX_CMAKE_DIR})

# pkg-config: the prefix is the .pc file's folder climbed back up.
file(RELATIVE_PATH KURVIX_PC_TO_PREFIX /prefix/${KURVIX_PKGCONFIG_DIR} /prefix)
string(REGEX REPLACE "/$" "" KURVIX_PC_TO_PREFIX ${KURVIX_PC_TO_PREFIX})
set(KURVIX_PC_LINK_DIRS)
if(KURVIX_LOG_LINK_DIR)
  set(KURVIX_PC_LINK_DIRS " -Wl,-rpath-link,${KURVIX_LOG_LINK_DIR}")
endif()
configure_file(cmake/package/kurvix.pc.in ${PROJECT_BINARY_DIR}/kurvix.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kurvix.pc DESTINATION ${KURVIX_PKGCONFIG_DIR})
