# Run by cpack (CPACK_PROJECT_CONFIG_FILE, written by cmake/ZolmPackage.cmake)
# before it makes the Debian package: the packages of the shared libraries
# that the package's programs and libraries link, as dpkg-shlibdeps finds
# them, added to its Depends.
#
# CPack's own pass (CPACK_DEBIAN_PACKAGE_SHLIBDEPS) asks `file` about every
# one of the package's thousand files (help pages, pictures) to find them,
# which takes minutes on a busy machine; the build knows its binaries
# (ZOLM_PACKAGE_BINARIES, those of the build tree: the installed ones are
# the same, stripped, with no run path) and the folder of its own shared
# library (ZOLM_PACKAGE_PRIVATE_DIR), which the package itself holds.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
find_program(ZOLM_SHLIBDEPS dpkg-shlibdeps)
if(NOT ZOLM_SHLIBDEPS)
  message(FATAL_ERROR "dpkg-shlibdeps (dpkg-dev) is needed to find the package's dependencies")
endif()
# dpkg-shlibdeps wants to run in a package's source folder
set(_zolm_dir "${CPACK_PACKAGE_DIRECTORY}/_zolm_shlibdeps")
file(REMOVE_RECURSE "${_zolm_dir}")
file(MAKE_DIRECTORY "${_zolm_dir}/debian")
file(WRITE "${_zolm_dir}/debian/control" "")
execute_process(COMMAND ${ZOLM_SHLIBDEPS} "-l${ZOLM_PACKAGE_PRIVATE_DIR}" --ignore-missing-info -O ${ZOLM_PACKAGE_BINARIES}
                WORKING_DIRECTORY "${_zolm_dir}"
                OUTPUT_VARIABLE _zolm_found ERROR_VARIABLE _zolm_errors RESULT_VARIABLE _zolm_result
                OUTPUT_STRIP_TRAILING_WHITESPACE)
file(REMOVE_RECURSE "${_zolm_dir}")
if(NOT _zolm_result EQUAL 0 OR NOT _zolm_found MATCHES "shlibs:Depends=(.+)$")
  message(FATAL_ERROR "dpkg-shlibdeps found no dependencies of the package: ${_zolm_errors}")
endif()
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CPACK_DEBIAN_PACKAGE_DEPENDS}, ${CMAKE_MATCH_1}")
