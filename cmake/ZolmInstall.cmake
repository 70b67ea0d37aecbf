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
#   share/doc/zolm/        README.md, copyright, changelog.gz
#                          (cmake/package)
#
# The static libraries keep their debugging information unless the
# install strips (`--strip`, the package); nothing built names the folders
# of the build (-ffile-prefix-map, CMakeLists.txt).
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
# A stripped install (`cmake --install --strip`, the package) takes the
# debugging information out of the static libraries too, which CMake
# strips only of programs and shared libraries: it is most of their size.
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
  set(zolm_archive_dir "${CMAKE_INSTALL_LIBDIR}")
else()
  set(zolm_archive_dir "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}")
endif()
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(zolm_archive libzolmc.a libzolmc_main.a)
      set(zolm_archive \"\$ENV{DESTDIR}${zolm_archive_dir}/\${zolm_archive}\")
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-debug \"\${zolm_archive}\" RESULT_VARIABLE zolm_stripped)
      if(NOT zolm_stripped EQUAL 0)
        message(FATAL_ERROR \"\${zolm_archive} cannot be stripped of its debugging information\")
      endif()
    endforeach()
  endif()")
install(FILES ${CMAKE_SOURCE_DIR}/runtime/zolm.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${CMAKE_BINARY_DIR}/install/zolmc.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zolm
        PATTERN tools EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/cmake/package/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# the changelog compressed, as a Debian package carries it
set(zolm_changelog ${CMAKE_SOURCE_DIR}/cmake/package/changelog)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zolm_changelog})
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install)
file(ARCHIVE_CREATE OUTPUT ${CMAKE_BINARY_DIR}/install/changelog.gz PATHS ${zolm_changelog}
     FORMAT raw COMPRESSION GZip)
install(FILES ${CMAKE_BINARY_DIR}/install/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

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
# information stripped as a package has it; the Debian package made and
# unpacked once (the fixture zolm_package), for the builds from it. Not in
# the sanitizer build: a system installed from it needs the sanitizers'
# run time in every program that links it, which a user's build has not.
if(BUILD_TESTING AND NOT ZOLM_SANITIZE)
  set(work ${CMAKE_BINARY_DIR}/install-tests)
  set(script ${CMAKE_SOURCE_DIR}/cmake/tests/install.sh)
  set(sample ${CMAKE_SOURCE_DIR}/programs/sample)
  # the tools a user runs by name: every program but the generated ones,
  # and the generated ones that answer --help and --version themselves
  get_property(generated GLOBAL PROPERTY ZOLM_GENERATED_PROGRAMS)
  get_property(tool_programs GLOBAL PROPERTY ZOLM_TOOL_PROGRAMS)
  set(tools ${zolm_programs})
  list(REMOVE_ITEM tools ${generated})
  list(APPEND tools ${tool_programs})
  list(JOIN zolm_programs " " programs_text)
  list(JOIN tools " " tools_text)
  set(args ${work} ${CMAKE_BINARY_DIR} ${sample})
  add_test(NAME Install.Setup COMMAND sh ${script} setup ${args})
  add_test(NAME Install.Layout COMMAND sh ${script} layout ${args} ${PROJECT_VERSION} ${programs_text}
                                       ${CMAKE_SOURCE_DIR})
  add_test(NAME Install.ToolOptions COMMAND sh ${script} options ${args} ${PROJECT_VERSION} ${tools_text})
  add_test(NAME Install.BatchStatic COMMAND sh ${script} batch ${args} static)
  add_test(NAME Install.BatchShared COMMAND sh ${script} batch ${args} shared)
  add_test(NAME Install.CMakePackage COMMAND sh ${script} cmake ${args})
  add_test(NAME Install.CMakeWithoutDevFiles COMMAND sh ${script} cmake-without-dev ${args})
  add_test(NAME Install.MissingFiles COMMAND sh ${script} missing ${args})
  add_test(NAME Install.DebianPackage COMMAND sh ${script} package ${args} ${CMAKE_SOURCE_DIR})
  add_test(NAME Install.PackageBuildStatic COMMAND sh ${script} package-build ${args} static)
  add_test(NAME Install.PackageBuildShared COMMAND sh ${script} package-build ${args} shared)
  add_test(NAME Install.PackageBuildWithoutDevFiles COMMAND sh ${script} package-build ${args} without-dev)
  add_test(NAME Install.UnwritablePrefix COMMAND sh ${script} unwritable ${args})
  add_test(NAME Install.Cleanup COMMAND ${CMAKE_COMMAND} -E rm -rf ${work})
  set(cases Install.Layout Install.ToolOptions Install.BatchStatic Install.BatchShared Install.CMakePackage
            Install.CMakeWithoutDevFiles Install.MissingFiles Install.DebianPackage Install.PackageBuildStatic
            Install.PackageBuildShared Install.PackageBuildWithoutDevFiles Install.UnwritablePrefix)
  if(TARGET ZolmJNIServer)
    add_test(NAME Install.JNIExports COMMAND sh ${script} jni ${args}
                                             ${CMAKE_SOURCE_DIR}/javabridge/java/ZolmJNIServer.java)
    list(APPEND cases Install.JNIExports)
  endif()
  set_tests_properties(Install.Setup PROPERTIES FIXTURES_SETUP zolm_installed)
  set_tests_properties(Install.Cleanup PROPERTIES FIXTURES_CLEANUP zolm_installed)
  set_tests_properties(${cases} PROPERTIES FIXTURES_REQUIRED zolm_installed TIMEOUT 600)
  set_tests_properties(Install.DebianPackage PROPERTIES FIXTURES_SETUP zolm_package)
  set_tests_properties(Install.PackageBuildStatic Install.PackageBuildShared Install.PackageBuildWithoutDevFiles
                       PROPERTIES FIXTURES_REQUIRED "zolm_installed;zolm_package")
endif()
