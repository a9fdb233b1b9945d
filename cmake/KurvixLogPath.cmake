# Debian keeps liblog in a folder of its own (.../android/), outside the
# loader's and the linker's default paths. The installed library records
# that folder as its run path, so it loads without LD_LIBRARY_PATH, and its
# consumers' linkers are told where to resolve the library's own dependency
# (a cross linker does not read the run path; -rpath-link serves both).
#
# Sets KURVIX_LOG_LINK_DIR, the folder on this machine, when it is not a
# default one.
get_filename_component(KURVIX_LOG_LINK_DIR ${KURVIX_LOG_LIBRARY} DIRECTORY)
if(KURVIX_LOG_LINK_DIR IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
  unset(KURVIX_LOG_LINK_DIR)
  return()
endif()

# A cross build finds liblog where the target's package was unpacked; on
# the target the package puts it at the same path below the root.
set(log_runtime_dir ${KURVIX_LOG_LINK_DIR})
if(KURVIX_LOG_ROOT)
  file(RELATIVE_PATH below_root ${KURVIX_LOG_ROOT} ${KURVIX_LOG_LINK_DIR})
  if(NOT below_root MATCHES "^\\.\\./")
    set(log_runtime_dir /${below_root})
  endif()
endif()

set_property(TARGET KurvixLib APPEND PROPERTY INSTALL_RPATH ${log_runtime_dir})
target_link_options(KurvixLib INTERFACE LINKER:-rpath-link,${KURVIX_LOG_LINK_DIR})
