# The Debian package of the installed system: `make package` (or `cpack -G
# DEB` in the build folder) packs what `cmake --install` installs
# (cmake/ZolmInstall.cmake) for the prefix /usr into the build folder
# (zolm_VERSION_ARCH.deb): the programs and the shared libraries stripped,
# the static libraries without their debugging information, with
# /usr/share/doc/zolm/copyright and changelog.gz.
#
# Its dependencies:
#   - the packages of the libraries the binaries link (dpkg-shlibdeps on
#     the binaries of the build, cmake/package/shlibdeps.cmake);
#   - the packages of the libraries the system opens itself when it first
#     needs them, which dpkg-shlibdeps cannot see: SDL2 (the sdl display
#     and the sound device; without it the workbench has no windows) and
#     libcurl (FTP and mail), named as the build machine's dpkg names the
#     package that holds them (the names change between releases);
#   - the fonts of the face map (resources/fonts.map);
#   - a C compiler with the C library's development files and pkg-config,
#     which zolm-cl and zolm-link call to build a generated program.
# The development files of the libraries that the static run-time library
# needs (zolmc.pc's Libs.private) are no dependency: where they are
# missing, zolm-link and zolm_generated_program link a program with the
# shared library and say so. cups-client (`lp`, printing on CUPS queues)
# is recommended; README.md says what is missing without it.

# zolm_opened_library_package(OUT SONAMES soname... FALLBACK name...): the
# packages that hold the SONAMES on this machine as dpkg knows them, as
# alternatives ("a | b"), else the FALLBACK names.
function(zolm_opened_library_package out)
  cmake_parse_arguments(L "" "" "SONAMES;FALLBACK" ${ARGN})
  set(found "")
  find_program(ZOLM_DPKG_QUERY dpkg-query)
  foreach(soname IN LISTS L_SONAMES)
    if(NOT ZOLM_DPKG_QUERY)
      break()
    endif()
    execute_process(COMMAND ${ZOLM_DPKG_QUERY} -S "*/${soname}" OUTPUT_VARIABLE owners ERROR_QUIET
                    RESULT_VARIABLE rc)
    if(rc EQUAL 0 AND owners MATCHES "^([a-z0-9][a-z0-9.+-]*)[:,]")
      list(APPEND found ${CMAKE_MATCH_1})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  if(NOT found)
    set(found ${L_FALLBACK})
  endif()
  list(JOIN found " | " text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# the names win::load_library and the sdl display open
zolm_opened_library_package(zolm_sdl_package SONAMES libSDL2-2.0.so.0 FALLBACK libsdl2-2.0-0)
zolm_opened_library_package(zolm_curl_package SONAMES libcurl.so.4 libcurl-gnutls.so.4
                            FALLBACK libcurl4 libcurl3-gnutls)
# the sound output quiets ALSA's own reports through it
zolm_opened_library_package(zolm_alsa_package SONAMES libasound.so.2 FALLBACK libasound2)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zolm)
set(CPACK_PACKAGE_VENDOR "Zolm")
set(CPACK_PACKAGE_CONTACT "Zolm maintainers <zolm@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "application generator and run-time library for programs with masks, indexed files and reports")
set(CPACK_PACKAGE_DESCRIPTION "The workbench zolmgen, the tools that load, generate and build programs
(zolm-load, zolm-generate, zolm-batch, zolm-cl, zolm-link, zolm-rc), the file
server zolm-server, the run-time library libzolmc (static and shared) with
zolm.h, zolmc.pc and the CMake package Zolm, and the Java bridge.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# the libraries the binaries link: found by cmake/package/shlibdeps.cmake
# from the binaries of the build, not by CPack from every file it packs
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(zolm_package_binaries "")
foreach(t IN LISTS zolm_programs ITEMS zolmc_shared ZolmJNIServer)
  if(TARGET ${t})
    list(APPEND zolm_package_binaries "$<TARGET_FILE:${t}>")
  endif()
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/install/CPackProjectConfig.cmake CONTENT
"set(ZOLM_PACKAGE_BINARIES \"${zolm_package_binaries}\")
set(ZOLM_PACKAGE_PRIVATE_DIR \"${CMAKE_BINARY_DIR}/lib\")
include(\"${CMAKE_SOURCE_DIR}/cmake/package/shlibdeps.cmake\")
")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/install/CPackProjectConfig.cmake)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "${zolm_sdl_package}, ${zolm_curl_package}, ${zolm_alsa_package}, fonts-liberation | fonts-liberation2, fonts-dejavu-core, gcc | c-compiler, libc6-dev | libc-dev, pkgconf | pkg-config")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cups-client")
include(CPack)
