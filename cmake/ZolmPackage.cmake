# The Debian packages of the installed system: `make package` (or `cpack -G
# DEB` in a build folder) packs what `cmake --install` installs
# (cmake/ZolmInstall.cmake) for the prefix /usr, one package per part, as
# Debian splits a library and its tools:
#
#   libzolmcMAJOR  (runtime)  the shared run-time library, with its shlibs
#                  file and the trigger that runs ldconfig
#   libzolmc-dev   (dev)      zolm.h, the static libraries, libzolmc.so,
#                  zolmc.pc and the CMake package
#   zolm           (tools)    the workbench, the tools, the small programs,
#                  the file server, the Java bridge, the manual pages and
#                  the desktop entry
#   zolm-data      (data)     the help pages, the pictures and the sample's
#                             texts (Architecture: all)
#
# each with /usr/share/doc/PACKAGE/copyright and changelog.gz, into the
# build folder (PACKAGE_VERSION_ARCH.deb); the programs and the shared
# libraries stripped, the static libraries without their debugging
# information. `make package` configures a build folder of its own for the
# prefix /usr (the libraries then lie in the multiarch folder, lib/<triplet>)
# with the distribution's hardening flags (dpkg-buildflags); a build
# folder configured otherwise makes the same packages with its own folders.
#
# Their dependencies:
#   - the packages of the libraries the binaries link (dpkg-shlibdeps on
#     the binaries of the build, cmake/package/shlibdeps.cmake);
#   - the packages of the libraries the system opens itself when it first
#     needs them, which dpkg-shlibdeps cannot see, named as the build
#     machine's dpkg names the package that holds them (the names change
#     between releases): SDL2 (the sdl display and the sound device, with
#     ALSA; without it programs have no windows) and unixODBC's driver
#     manager (files of type O and the ODBC built-ins) dependencies,
#     libcurl (FTP and mail only) a recommendation;
#   - the fonts of the face map (resources/fonts.map);
#   - for the tools, which build generated programs: the library's
#     development files, a C compiler with the C library's development
#     files (libzolmc-dev's) and pkg-config.
# The development files of the libraries that the static run-time library
# needs (zolmc.pc's Libs.private) are no dependency: where they are
# missing, zolm-link and zolm_generated_program link a program with the
# shared library and say so. cups-client (`lp`, printing on CUPS queues)
# is recommended; README.md says what is missing without it.
#
# The maintainer named in the packages is ZOLM_PACKAGE_MAINTAINER, else
# "$DEBFULLNAME <$DEBEMAIL>" of the environment when both are set (the
# Debian tools' convention), else the project's address of
# cmake/package/copyright.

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
zolm_opened_library_package(zolm_crypto_package SONAMES libcrypto.so.3 FALLBACK libssl3)
zolm_opened_library_package(zolm_odbc_package SONAMES libodbc.so.2 FALLBACK libodbc2 libodbc1)
zolm_opened_library_package(zolm_curl_package SONAMES libcurl.so.4 libcurl-gnutls.so.4
                            FALLBACK libcurl4 libcurl3-gnutls)

# The maintainer (see above): the project's address is the copyright's.
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/package/copyright zolm_contact REGEX "^Upstream-Contact: ")
string(REGEX REPLACE "^Upstream-Contact: " "" zolm_contact "${zolm_contact}")
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL} AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  set(zolm_contact "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(ZOLM_PACKAGE_MAINTAINER "${zolm_contact}" CACHE STRING "Maintainer of the Debian packages (Name <address>)")

set(zolm_version ${PROJECT_VERSION})
set(zolm_runtime_package libzolmc${PROJECT_VERSION_MAJOR})
set(zolm_fonts "fonts-liberation | fonts-liberation2, fonts-dejavu-core")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zolm)
set(CPACK_PACKAGE_VENDOR "Zolm")
set(CPACK_PACKAGE_CONTACT "${ZOLM_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime dev tools data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# the libraries the binaries link: found by cmake/package/shlibdeps.cmake
# from the binaries of the build, not by CPack from every file it packs
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)

# libzolmcMAJOR: the shared library. Its shlibs file names it for the
# packages built against it; its triggers file runs ldconfig at its
# install and removal (the library lies in a folder of the dynamic
# linker's cache).
set(zolm_shlibs "libzolmc ${PROJECT_VERSION_MAJOR} ${zolm_runtime_package} (>= ${zolm_version})")
file(WRITE ${CMAKE_BINARY_DIR}/install/deb/runtime/shlibs "${zolm_shlibs}\n")
file(WRITE ${CMAKE_BINARY_DIR}/install/deb/runtime/triggers "activate-noawait ldconfig\n")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME ${zolm_runtime_package})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA
    "${CMAKE_BINARY_DIR}/install/deb/runtime/shlibs;${CMAKE_BINARY_DIR}/install/deb/runtime/triggers")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "${zolm_sdl_package}, ${zolm_odbc_package}, ${zolm_crypto_package}, ${zolm_fonts}")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "${zolm_curl_package}, cups-client")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "run-time library of programs generated by Zolm
The programs that the Zolm workbench generates from file and program
descriptions, masks and macros are C programs that run with this library:
windows and masks, indexed data files, dBASE files, files on the Zolm
database server and tables of databases, printing, charts, FTP and mail.
.
This package holds the shared library.")

# libzolmc-dev: what a program is built against.
set(CPACK_DEBIAN_DEV_PACKAGE_NAME libzolmc-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "${zolm_runtime_package} (= ${zolm_version}), libc6-dev | libc-dev")
set(CPACK_DEBIAN_DEV_DESCRIPTION "development files of the Zolm run-time library
The header zolm.h, the static library libzolmc.a, the library's main for
programs of the Windows form (libzolmc_main.a), zolmc.pc for pkg-config
and the CMake package Zolm (find_package(Zolm)), with which the programs
that the Zolm workbench generates are built.")

# zolm: the workbench and the tools.
set(CPACK_DEBIAN_TOOLS_PACKAGE_NAME zolm)
set(CPACK_DEBIAN_TOOLS_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_TOOLS_PACKAGE_DEPENDS
    "libzolmc-dev (= ${zolm_version}), zolm-data (= ${zolm_version}), ${zolm_sdl_package}, ${zolm_odbc_package}, ${zolm_crypto_package}, ${zolm_fonts}, gcc | c-compiler, pkgconf | pkg-config")
set(CPACK_DEBIAN_TOOLS_PACKAGE_RECOMMENDS "${zolm_curl_package}, cups-client")
set(CPACK_DEBIAN_TOOLS_DESCRIPTION "application generator for programs with masks, files and reports
The workbench zolmgen describes files, masks, reports, dialogs and programs
with their macros in a BASIC-like language and generates C or Java
programs from them; its user interface is German.
.
The package holds the workbench, the tools that load, generate and build
programs (zolm-load, zolm-dump, zolm-generate, zolm-batch, zolm-cl,
zolm-link, zolm-rc), the file check zolmtree-check, the database server
zolm-server, the test aid zolmtest, the small sample programs and the
Java bridge of generated Java programs.")

# zolm-data: the same on every architecture.
set(CPACK_DEBIAN_DATA_PACKAGE_NAME zolm-data)
set(CPACK_DEBIAN_DATA_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION "help pages and pictures of the Zolm workbench
The help pages and handbooks of the Zolm workbench, the statement help
library of its macro editor, the pictures and icons of the run time and
of the sample programs, and the texts of the sample program ZOLMBSP1,
which the workbench loads at its first start. The texts are German.")

set(zolm_binaries_runtime "$<TARGET_FILE:zolmc_shared>")
set(zolm_binaries_tools "")
foreach(t IN LISTS zolm_programs ITEMS ZolmJNIServer)
  if(TARGET ${t})
    list(APPEND zolm_binaries_tools "$<TARGET_FILE:${t}>")
  endif()
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/install/CPackProjectConfig.cmake CONTENT
"set(ZOLM_PACKAGE_BINARIES_RUNTIME \"${zolm_binaries_runtime}\")
set(ZOLM_PACKAGE_BINARIES_TOOLS \"${zolm_binaries_tools}\")
set(ZOLM_PACKAGE_PRIVATE_DIR \"${CMAKE_BINARY_DIR}/lib\")
set(ZOLM_PACKAGE_SHLIBS \"libzolmc ${PROJECT_VERSION_MAJOR} ${zolm_runtime_package} (= ${zolm_version})\")
include(\"${CMAKE_SOURCE_DIR}/cmake/package/shlibdeps.cmake\")
")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/install/CPackProjectConfig.cmake)
include(CPack)
