# The Debian package of the installed system: `make package` (or `cpack -G
# DEB` in the build folder) packs what `cmake --install` installs
# (cmake/ZolmInstall.cmake), stripped, for the prefix /usr, into
# the build folder (zolm_VERSION_ARCH.deb). Its dependencies are those of the Debian
# packages the binaries link (dpkg-shlibdeps), a C compiler and pkg-config,
# which zolm-cl and zolm-link call to build a generated program. A program
# linked with the static library also needs the development links of the
# libraries that zolmc.pc's Libs.private name.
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
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "gcc | c-compiler, pkgconf | pkg-config")
include(CPack)
