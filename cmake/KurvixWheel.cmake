# The Python wheel, kurvix-<version>-py3-none-<platform>.whl: the module in
# python/kurvix/ and this build's libKurvixLib.so inside it, stripped.
# scripts/python-wheel.sh builds it; target kurvix_wheel.
#
# The wheel's library is the C interface alone: the Java native methods
# would tie it to Android's logging library, which Python has no use for.
if(KURVIX_BUILD_JNI OR CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR "KURVIX_BUILD_WHEEL builds for this machine with -DKURVIX_BUILD_JNI=OFF")
endif()

# Debian's python3 with its setuptools, wheel and pip: the build is offline.
set(KURVIX_WHEEL_PYTHON /usr/bin/python3 CACHE FILEPATH "A python3 with setuptools, wheel and pip")
execute_process(
  COMMAND ${KURVIX_WHEEL_PYTHON} -c "import sysconfig; print(sysconfig.get_platform().replace('-', '_').replace('.', '_'))"
  OUTPUT_VARIABLE kurvix_wheel_platform OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

# In the cache, where scripts/python-wheel.sh reads it.
set(KURVIX_WHEEL_FILE ${PROJECT_BINARY_DIR}/kurvix-${PROJECT_VERSION}-py3-none-${kurvix_wheel_platform}.whl
  CACHE INTERNAL "The wheel this build packs")
set(stage ${PROJECT_BINARY_DIR}/python-wheel)
configure_file(${PROJECT_SOURCE_DIR}/python/_version.py.in ${PROJECT_BINARY_DIR}/python-version/_version.py @ONLY)
file(GLOB kurvix_wheel_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/python/kurvix/*.py)

# Entries dated 1980-01-01, the earliest a zip holds: the same sources give
# the same wheel.
add_custom_command(OUTPUT ${KURVIX_WHEEL_FILE}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}/kurvix
  COMMAND ${CMAKE_COMMAND} -E copy ${kurvix_wheel_sources} ${PROJECT_BINARY_DIR}/python-version/_version.py
    ${stage}/kurvix/
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/python/setup.py ${PROJECT_SOURCE_DIR}/LICENSE ${stage}/
  COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${stage}/kurvix/libKurvixLib.so $<TARGET_FILE:KurvixLib>
  COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=315532800 PYTHONDONTWRITEBYTECODE=1
    ${KURVIX_WHEEL_PYTHON} -m pip wheel --quiet --no-index --no-build-isolation --no-deps
    --wheel-dir ${PROJECT_BINARY_DIR} ${stage}
  DEPENDS KurvixLib ${kurvix_wheel_sources} ${PROJECT_SOURCE_DIR}/python/setup.py
    ${PROJECT_BINARY_DIR}/python-version/_version.py ${PROJECT_SOURCE_DIR}/LICENSE
  COMMENT "Packing ${KURVIX_WHEEL_FILE}"
  VERBATIM)
add_custom_target(kurvix_wheel ALL DEPENDS ${KURVIX_WHEEL_FILE})
