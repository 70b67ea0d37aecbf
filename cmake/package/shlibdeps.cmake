# Run by cpack (CPACK_PROJECT_CONFIG_FILE, written by cmake/ZolmPackage.cmake)
# before it makes the Debian packages: the packages of the shared libraries
# that each package's programs and libraries link, as dpkg-shlibdeps finds
# them, added to that package's Depends.
#
# CPack's own pass (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) asks `file` about every
# one of the packages' thousand files (help pages, pictures) to find them,
# which takes minutes on a busy machine; the build knows its binaries
# (ZOLM_PACKAGE_BINARIES_<PART>, those of the build tree: the installed ones
# are the same, stripped) and the folder of its own shared library
# (ZOLM_PACKAGE_PRIVATE_DIR), whose package libzolmcMAJOR the programs that
# link it then depend on in this very version (ZOLM_PACKAGE_SHLIBS: the
# shlibs line the package of the library carries, with "=").
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(ZOLM_SHLIBDEPS dpkg-shlibdeps)
if(NOT ZOLM_SHLIBDEPS)
  message(FATAL_ERROR "dpkg-shlibdeps (dpkg-dev) is needed to find the packages' dependencies")
endif()
foreach(_zolm_part IN ITEMS RUNTIME TOOLS)
  if(NOT ZOLM_PACKAGE_BINARIES_${_zolm_part})
    continue()
  endif()
  # dpkg-shlibdeps wants to run in a package's source folder
  set(_zolm_dir "${CPACK_PACKAGE_DIRECTORY}/_zolm_shlibdeps")
  file(REMOVE_RECURSE "${_zolm_dir}")
  file(MAKE_DIRECTORY "${_zolm_dir}/debian")
  file(WRITE "${_zolm_dir}/debian/control" "")
  file(WRITE "${_zolm_dir}/debian/shlibs.local" "${ZOLM_PACKAGE_SHLIBS}\n")
  execute_process(COMMAND ${ZOLM_SHLIBDEPS} "-l${ZOLM_PACKAGE_PRIVATE_DIR}" -O ${ZOLM_PACKAGE_BINARIES_${_zolm_part}}
                  WORKING_DIRECTORY "${_zolm_dir}"
                  OUTPUT_VARIABLE _zolm_found ERROR_VARIABLE _zolm_errors RESULT_VARIABLE _zolm_result
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  file(REMOVE_RECURSE "${_zolm_dir}")
  if(NOT _zolm_result EQUAL 0 OR NOT _zolm_found MATCHES "shlibs:Depends=(.+)$")
    message(FATAL_ERROR "dpkg-shlibdeps found no dependencies of the package ${_zolm_part}: ${_zolm_errors}")
  endif()
  set(CPACK_DEBIAN_${_zolm_part}_PACKAGE_DEPENDS "${CPACK_DEBIAN_${_zolm_part}_PACKAGE_DEPENDS}, ${CMAKE_MATCH_1}")
endforeach()
