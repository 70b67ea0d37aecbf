# What `cmake --install build [--prefix P]` (and DESTDIR) installs, in the
# places of GNUInstallDirs, and the part (install component) of the system
# each file belongs to; `make package` (cmake/ZolmPackage.cmake) makes one
# Debian package of each part:
#
#   runtime  the run-time library a generated program runs with
#            (package libzolmcMAJOR):
#     lib/                  libzolmc.so.MAJOR.MINOR and libzolmc.so.MAJOR
#   dev      what a program is built against (package libzolmc-dev):
#     lib/                  libzolmc.so, libzolmc.a, libzolmc_main.a
#     lib/pkgconfig/        zolmc.pc
#     lib/cmake/Zolm/       the CMake package (find_package(Zolm))
#     include/              zolm.h
#   tools    the workbench, the tools and the small programs (package zolm):
#     bin/                  every program of build/bin but the benchmarks (a
#                           program that lands in build/bin is installed
#                           without further ado; tests go to build/tests)
#     lib/jni/              libZolmJNIServer.so, and share/java/ its jar
#                           zolm-jniserver-VERSION.jar with the link
#                           zolm-jniserver.jar, where a JDK was found
#                           (javabridge/CMakeLists.txt)
#     share/man/man1/       a manual page for every program (resources/man)
#     share/applications/   the workbench's desktop entry, and share/icons/
#                           hicolor/ its icon (resources/desktop)
#     share/doc/zolm/       README.md
#   data     the help pages and pictures, the same on every architecture
#            (package zolm-data):
#     share/zolm/           the run time's pictures, icons and font map
#                           (resources/, without the scripts that drew
#                           them), the help pages and the statement help
#                           library ZOLMHELP (workbench/hilfe)
#     share/zolm/beispiel/  the texts of the sample program ZOLMBSP1
#                           (programs/sample), loaded at the workbench's
#                           first start
# and each part its copyright and changelog.gz (cmake/package) in
# share/doc/PACKAGE/.
#
# The static libraries keep their debugging information unless the
# install strips (`--strip`, the package); nothing built names the folders
# of the build (-ffile-prefix-map, CMakeLists.txt).
# Nothing installed names the prefix: the tools find zolmc.pc from their
# own folder (win::pkgconfig_folder), zolmc.pc and the CMake package name
# the files from their own folders, and the programs that use the shared
# library find it from their own folder ($ORIGIN) unless it lies in a
# folder of the system's own, so the prefix may be moved.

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

# The system's own generated programs (the sample, the test aid, the tool
# palette and the other small programs) use the run-time library the
# system installs, as a distribution ships a library and its programs, and
# not a copy of it each: they link the shared library. Its folder is found
# from the program's (a run path relative to $ORIGIN) unless the library
# lies in a folder the dynamic linker searches anyway. The two with a main
# of their own answer --help and --version with the kernel's helpers, which
# the shared library does not export: they take them from its archive.
get_property(zolm_generated GLOBAL PROPERTY ZOLM_GENERATED_PROGRAMS)
get_property(zolm_own_main GLOBAL PROPERTY ZOLM_TOOL_PROGRAMS)
file(RELATIVE_PATH zolm_bin_to_lib ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
set(zolm_program_rpath "$ORIGIN/${zolm_bin_to_lib}")
if(CMAKE_INSTALL_FULL_LIBDIR IN_LIST CMAKE_C_IMPLICIT_LINK_DIRECTORIES)
  set(zolm_program_rpath "")
endif()
foreach(p IN LISTS zolm_programs)
  if(NOT p IN_LIST zolm_generated)
    continue()
  endif()
  get_target_property(libs ${p} LINK_LIBRARIES)
  list(TRANSFORM libs REPLACE "^Zolm::zolmc_static$" "Zolm::zolmc")
  if(p IN_LIST zolm_own_main)
    list(APPEND libs $<TARGET_FILE:zplat_kernel>)
    add_dependencies(${p} zplat_kernel)
  endif()
  set_target_properties(${p} PROPERTIES LINK_LIBRARIES "${libs}" INSTALL_RPATH "${zolm_program_rpath}")
endforeach()

install(TARGETS ${zolm_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT tools)

install(TARGETS zolmc_shared
        LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev)
install(TARGETS zolmc_static zolmc_main ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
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
  endif()" COMPONENT dev)
install(FILES ${CMAKE_SOURCE_DIR}/runtime/zolm.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT dev)
install(FILES ${CMAKE_BINARY_DIR}/install/zolmc.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT dev)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/resources/ DESTINATION ${CMAKE_INSTALL_DATADIR}/zolm COMPONENT data
        PATTERN tools EXCLUDE PATTERN man EXCLUDE PATTERN desktop EXCLUDE)
# The texts of the sample program ZOLMBSP1, which the workbench's first
# start loads into its new working directory "Beispiel" with zolm-load (as
# `make run` loads them from programs/sample), and which a user loads
# with zolm-load as README.md shows.
install(FILES ${CMAKE_SOURCE_DIR}/programs/sample/artikel.txt ${CMAKE_SOURCE_DIR}/programs/sample/zolmbsp1.txt
              ${CMAKE_SOURCE_DIR}/programs/sample/macros.txt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zolm/beispiel COMPONENT data)

# zolm_gzip(SOURCE OUT): OUT (in build/install) compressed from SOURCE as
# Debian packages carry such files: at the highest level, without the name
# and time of the source in its header, so that a build gives the same
# bytes every time. Made when CMake configures (SOURCE is a dependency of
# the configuration).
find_program(ZOLM_GZIP gzip REQUIRED)
function(zolm_gzip source out)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  get_filename_component(dir ${out} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${ZOLM_GZIP} -9 -n -c ${source} OUTPUT_FILE ${out} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${source} cannot be compressed into ${out}")
  endif()
endfunction()

# README.md with the tools; the copyright and the changelog with every part.
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT tools)
zolm_gzip(${CMAKE_SOURCE_DIR}/cmake/package/changelog ${CMAKE_BINARY_DIR}/install/changelog.gz)
set(zolm_package_of_runtime libzolmc${PROJECT_VERSION_MAJOR})
set(zolm_package_of_dev libzolmc-dev)
set(zolm_package_of_tools zolm)
set(zolm_package_of_data zolm-data)
foreach(part runtime dev tools data)
  install(FILES ${CMAKE_SOURCE_DIR}/cmake/package/copyright ${CMAKE_BINARY_DIR}/install/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${zolm_package_of_${part}} COMPONENT ${part})
endforeach()

# A manual page for every program that is installed, and only for those.
file(GLOB zolm_man_pages ${CMAKE_SOURCE_DIR}/resources/man/*.1)
set(zolm_man_names "")
foreach(page IN LISTS zolm_man_pages)
  get_filename_component(name ${page} NAME_WE)
  list(APPEND zolm_man_names ${name})
  zolm_gzip(${page} ${CMAKE_BINARY_DIR}/install/man/${name}.1.gz)
  install(FILES ${CMAKE_BINARY_DIR}/install/man/${name}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT tools)
endforeach()
foreach(p IN LISTS zolm_programs)
  get_target_property(name ${p} OUTPUT_NAME)
  if(NOT name)
    set(name ${p})
  endif()
  if(NOT name IN_LIST zolm_man_names)
    message(FATAL_ERROR "The program ${name} has no manual page: write resources/man/${name}.1")
  endif()
endforeach()

# The workbench on the desktop: its entry among the applications and its
# icon in the theme every desktop looks in.
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/zolmgen.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT tools)
install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/zolmgen.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT tools)
foreach(size 32 48)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/zolmgen-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zolmgen.png
          COMPONENT tools)
endforeach()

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
        DESTINATION ${zolm_cmakedir} COMPONENT dev)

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
  add_test(NAME Install.FirstStartLoadsTheSample COMMAND sh ${script} first-start ${args})
  add_test(NAME Install.PackageFirstStartLoadsTheSample COMMAND sh ${script} first-start ${args} package)
  add_test(NAME Install.Cleanup COMMAND ${CMAKE_COMMAND} -E rm -rf ${work})
  set(cases Install.Layout Install.ToolOptions Install.BatchStatic Install.BatchShared Install.CMakePackage
            Install.CMakeWithoutDevFiles Install.MissingFiles Install.DebianPackage Install.PackageBuildStatic
            Install.PackageBuildShared Install.PackageBuildWithoutDevFiles Install.UnwritablePrefix
            Install.FirstStartLoadsTheSample Install.PackageFirstStartLoadsTheSample)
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
                       Install.PackageFirstStartLoadsTheSample PROPERTIES FIXTURES_REQUIRED "zolm_installed;zolm_package")
endif()
