# What `cmake --install build [--prefix P]` (and DESTDIR) installs, in the
# places of GNUInstallDirs:
#
#   bin/                   every program of build/bin but the benchmarks:
#                          the tools, the workbench, the small programs (a
#                          program that lands in build/bin is installed
#                          without further ado; tests go to build/tests)
#   lib/                   libzolmc.a, libzolmc.so.MAJOR.MINOR with its links,
#                          libzolmc_main.a; libZolmJNIServer.so and
#                          ZolmJNIServer.jar where a JDK was found
#                          (javabridge/CMakeLists.txt)
#   lib/pkgconfig/         zolmc.pc
#   lib/cmake/Zolm/        the CMake package (find_package(Zolm))
#   include/               zolm.h
#   share/zolm/            the run time's pictures, icons and font map
#                          (resources/, without the scripts that drew them)
#   share/doc/zolm/        README.md
#
# Nothing installed names the prefix: the tools find zolmc.pc from their
# own folder (win::pkgconfig_folder), zolmc.pc and the CMake package name
# the files from their own folders, and no program has a run path, so the
# prefix may be moved. `make package` (cmake/ZolmPackage.cmake) makes a
# Debian package of the same files.

# The programs of build/bin in the folder DIR and below it, benchmarks
# (bench/) and programs left out of the build's default (EXCLUDE_FROM_ALL)
# excepted.
function(zolm_installed_programs dir out)
  set(found "")
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(kind ${t} TYPE)
    get_target_property(where ${t} RUNTIME_OUTPUT_DIRECTORY)
    get_target_property(excluded ${t} EXCLUDE_FROM_ALL)
    get_target_property(source ${t} SOURCE_DIR)
    if(kind STREQUAL "EXECUTABLE" AND where STREQUAL "${CMAKE_BINARY_DIR}/bin" AND NOT excluded
       AND NOT source MATCHES "^${CMAKE_SOURCE_DIR}/bench(/|$)")
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    zolm_installed_programs(${sub} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

zolm_installed_programs(${CMAKE_SOURCE_DIR} zolm_programs)
install(TARGETS ${zolm_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(TARGETS zolmc_static zolmc_shared zolmc_main
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${CMAKE_SOURCE_DIR}/runtime/zolm.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${CMAKE_BINARY_DIR}/install/zolmc.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zolm
        PATTERN tools EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The CMake package: ZolmConfig.cmake names the prefix from its own folder.
include(CMakePackageConfigHelpers)
set(zolm_cmakedir ${CMAKE_INSTALL_LIBDIR}/cmake/Zolm)
file(RELATIVE_PATH ZOLM_CONFIG_TO_PREFIX ${CMAKE_INSTALL_PREFIX}/${zolm_cmakedir} ${CMAKE_INSTALL_PREFIX})
get_property(zolm_private_libs GLOBAL PROPERTY ZOLM_PRIVATE_LIBS)
list(REMOVE_ITEM zolm_private_libs -lpthread) # Threads::Threads
list(JOIN zolm_private_libs ";" ZOLM_PRIVATE_LIBS)
list(JOIN zolm_private_libs " " ZOLM_PRIVATE_LIBS_TEXT)
configure_file(${CMAKE_SOURCE_DIR}/cmake/ZolmConfig.cmake.in ${CMAKE_BINARY_DIR}/install/ZolmConfig.cmake @ONLY)
write_basic_package_version_file(${CMAKE_BINARY_DIR}/install/ZolmConfigVersion.cmake
                                 VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/install/ZolmConfig.cmake ${CMAKE_BINARY_DIR}/install/ZolmConfigVersion.cmake
              ${CMAKE_SOURCE_DIR}/cmake/ZolmProgram.cmake
        DESTINATION ${zolm_cmakedir})

# The tests of the installation (cmake/tests/install.sh): one install per
# test run into a temporary prefix, which every case uses (the fixture
# zolm_installed), relocated (DESTDIR), with the tools' debugging
# information stripped as a package has it.
if(BUILD_TESTING)
  set(work ${CMAKE_BINARY_DIR}/install-tests)
  set(script ${CMAKE_SOURCE_DIR}/cmake/tests/install.sh)
  set(sample ${CMAKE_SOURCE_DIR}/programs/sample)
  get_property(generated GLOBAL PROPERTY ZOLM_GENERATED_PROGRAMS)
  set(tools ${zolm_programs})
  list(REMOVE_ITEM tools ${generated})
  list(JOIN zolm_programs " " programs_text)
  list(JOIN tools " " tools_text)
  add_test(NAME Install.Setup COMMAND sh ${script} setup ${work} ${CMAKE_BINARY_DIR} ${sample})
  add_test(NAME Install.Layout COMMAND sh ${script} layout ${work} ${CMAKE_BINARY_DIR} ${sample}
                                       ${PROJECT_VERSION} ${programs_text} ${tools_text})
  add_test(NAME Install.BatchStatic COMMAND sh ${script} batch ${work} ${CMAKE_BINARY_DIR} ${sample} static)
  add_test(NAME Install.BatchShared COMMAND sh ${script} batch ${work} ${CMAKE_BINARY_DIR} ${sample} shared)
  add_test(NAME Install.CMakePackage COMMAND sh ${script} cmake ${work} ${CMAKE_BINARY_DIR} ${sample})
  add_test(NAME Install.MissingFiles COMMAND sh ${script} missing ${work} ${CMAKE_BINARY_DIR} ${sample})
  add_test(NAME Install.DebianPackage COMMAND sh ${script} package ${work} ${CMAKE_BINARY_DIR} ${sample})
  add_test(NAME Install.UnwritablePrefix COMMAND sh ${script} unwritable ${work} ${CMAKE_BINARY_DIR} ${sample})
  add_test(NAME Install.Cleanup COMMAND ${CMAKE_COMMAND} -E rm -rf ${work})
  set_tests_properties(Install.Setup PROPERTIES FIXTURES_SETUP zolm_installed)
  set_tests_properties(Install.Cleanup PROPERTIES FIXTURES_CLEANUP zolm_installed)
  set_tests_properties(Install.Layout Install.BatchStatic Install.BatchShared Install.CMakePackage
                       Install.MissingFiles Install.DebianPackage Install.UnwritablePrefix
                       PROPERTIES FIXTURES_REQUIRED zolm_installed TIMEOUT 600)
endif()
