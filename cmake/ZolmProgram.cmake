# zolm_generated_program: a program that the code generator writes, built
# by CMake. The same file serves the build of this system (cmake/Zolm.cmake
# includes it) and a project outside it that uses an installed system
# (find_package(Zolm) includes it): the tools and libraries are named by
# the targets Zolm::zolm-load, Zolm::zolm-generate, Zolm::zolm-rc,
# Zolm::zolmc (the shared run-time library with the library's main) and
# Zolm::zolmc_static, which are the build's own targets there and imported
# ones here.
#
# zolm_generated_program(NAME PROGRAM prog TEXTS text... [ARGS arg...]
#                        [PICTURES folder] [SHARED])
#
# The descriptions and macros kept as text (TEXTS) are loaded with zolm-load
# into a folder of the build (NAME.generiert), zolm-generate writes the
# program's source and header there (a Windows target unless ARGS names
# another; ARGS are further switches of zolm-generate), and the executable
# NAME is compiled from them at -Wall and linked with the static run-time
# library, or with the shared one when SHARED is given or when the static
# one cannot be linked here (Zolm_STATIC_MISSING of an installed system,
# said when configuring). With PICTURES the
# program carries the pictures its resource script names (button bitmaps,
# icons, cursors) as resources: zolm-rc compiles the script in that
# folder, where it finds them.
function(zolm_generated_program name)
  cmake_parse_arguments(P "SHARED" "PROGRAM;PICTURES" "TEXTS;ARGS" ${ARGN})
  if(NOT P_PROGRAM OR NOT P_TEXTS)
    message(FATAL_ERROR "zolm_generated_program(${name}): PROGRAM and TEXTS are needed")
  endif()
  # (an installed system: the build of the system itself makes the tools)
  foreach(tool zolm-load zolm-generate zolm-rc)
    if(NOT ZOLM_LAYER_AREAS AND NOT TARGET Zolm::${tool})
      message(FATAL_ERROR "zolm_generated_program(${name}) needs the tool ${tool}, which is not installed "
                          "beside the library (the package zolm holds the tools)")
    endif()
  endforeach()
  string(TOLOWER ${P_PROGRAM} base)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}.generiert)
  set(texts "")
  foreach(t IN LISTS P_TEXTS)
    get_filename_component(t ${t} ABSOLUTE)
    list(APPEND texts ${t})
  endforeach()
  add_custom_command(OUTPUT ${dir}/${base}.c ${dir}/${base}.h
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND $<TARGET_FILE:Zolm::zolm-load> --dir ${dir} ${texts}
    COMMAND ${CMAKE_COMMAND} -E chdir ${dir} $<TARGET_FILE:Zolm::zolm-generate> --quiet --target win32 ${P_ARGS}
            ${P_PROGRAM}
    DEPENDS Zolm::zolm-load Zolm::zolm-generate ${texts}
    COMMENT "Generating the program ${P_PROGRAM}"
    VERBATIM)
  set(objects "")
  if(P_PICTURES)
    get_filename_component(pictures ${P_PICTURES} ABSOLUTE)
    file(GLOB picture_files ${pictures}/*)
    add_custom_command(OUTPUT ${dir}/${base}_res.o
      COMMAND ${CMAKE_COMMAND} -E chdir ${pictures} $<TARGET_FILE:Zolm::zolm-rc> -fo${dir}/${base}_res.o
              ${dir}/${base}.rc
      DEPENDS Zolm::zolm-rc ${dir}/${base}.c ${picture_files}
      COMMENT "Compiling the resources of ${P_PROGRAM}"
      VERBATIM)
    set(objects ${dir}/${base}_res.o)
  endif()
  add_executable(${name} ${dir}/${base}.c ${objects})
  # (the build of the system asks its other programs, the tools, for --version)
  set_property(GLOBAL APPEND PROPERTY ZOLM_GENERATED_PROGRAMS ${name})
  target_compile_options(${name} PRIVATE -Wall)
  if(TARGET zolm-generate)
    # in the build of the system itself, what the generator writes compiles
    # without a warning: any is an error (another compiler outside may warn)
    target_compile_options(${name} PRIVATE -Werror)
  endif()
  target_include_directories(${name} PRIVATE ${dir})
  if(P_SHARED)
    target_link_libraries(${name} PRIVATE Zolm::zolmc)
  elseif(Zolm_STATIC_MISSING)
    # an installed system without the development files the static
    # library needs (ZolmConfig.cmake found them missing)
    list(JOIN Zolm_STATIC_MISSING " " missing)
    message(STATUS "${name} is linked with the shared run-time library libzolmc.so: the development files of "
                   "${missing}, which the static one needs, are not installed")
    target_link_libraries(${name} PRIVATE Zolm::zolmc)
  else()
    target_link_libraries(${name} PRIVATE Zolm::zolmc_static)
  endif()
endfunction()
