# Build helpers shared by every folder.
#
# The code is split into areas (platform/kernel, runtime/core, runtime/files, ...).
# Each area is an object library plus a static archive of the same objects, so
# that a test links only the areas it needs; the run-time library libzolmc
# (static and shared) is made of the objects of every area. The areas are
# layers (cmake/layers.txt, lowest first): each archive links the one below
# it, so naming the highest area a target needs links everything under it in
# an order that a single pass of the linker resolves.

# The layer table: ZOLM_LAYER_AREAS in order, ZOLM_LAYER_FOLDERS beside it.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/layers.txt zolm_layer_lines REGEX "^[a-z_]+ +[^ ]+( +public)?$")
set(ZOLM_LAYER_AREAS "")
set(ZOLM_LAYER_FOLDERS "")
foreach(line IN LISTS zolm_layer_lines)
  string(REGEX MATCH "^([a-z_]+) +([^ ]+)" _ "${line}")
  list(APPEND ZOLM_LAYER_AREAS ${CMAKE_MATCH_1})
  list(APPEND ZOLM_LAYER_FOLDERS ${CMAKE_MATCH_2})
endforeach()
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/layers.txt)

# zolm_area(NAME [SOURCES src...] [LIBS lib...]): an area from the given
# sources, or from the *.c/*.cpp files of the current folder (tests/, fuzz/
# and testdata/ are not part of it).
function(zolm_area name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  if(A_SOURCES)
    set(srcs ${A_SOURCES})
  else()
    file(GLOB srcs CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.c ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name}_obj OBJECT ${srcs})
  target_include_directories(${name}_obj PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/runtime)
  target_link_libraries(${name}_obj PUBLIC ${A_LIBS})
  add_library(${name} STATIC $<TARGET_OBJECTS:${name}_obj>)
  target_link_libraries(${name} PUBLIC ${name}_obj)
  list(FIND ZOLM_LAYER_AREAS ${name} layer)
  if(layer LESS 0)
    message(FATAL_ERROR "The area ${name} is not in cmake/layers.txt: add it at its layer.")
  elseif(layer GREATER 0)
    math(EXPR below "${layer} - 1")
    list(GET ZOLM_LAYER_AREAS ${below} below_area)
    target_link_libraries(${name} PUBLIC ${below_area})
  endif()
  set_property(GLOBAL APPEND PROPERTY ZOLM_AREAS ${name})
endfunction()

# zolm_program_defaults(AREA FILE): the defaults of a program's own
# settings and tables. Every line "name: C definition" of FILE becomes an
# object file of its own in AREA, so that each default is an archive member
# of its own: a static link takes it only when the program does not define
# that name, and in a shared link the program's definition takes its place.
function(zolm_program_defaults area file)
  get_filename_component(path ${file} ABSOLUTE)
  get_filename_component(fname ${file} NAME)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  file(READ ${path} text)
  string(REPLACE ";" "@SEMI@" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(srcs "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_]*): *(.*)$")
      continue()
    endif()
    set(name ${CMAKE_MATCH_1})
    string(REPLACE "@SEMI@" ";" def "${CMAKE_MATCH_2}")
    set(out ${CMAKE_CURRENT_BINARY_DIR}/progdefaults/${name}.c)
    file(CONFIGURE OUTPUT ${out}
         CONTENT "/* Generated from ${fname}: the default of ${name}. */\n#include \"zolm.h\"\n${def}\n" @ONLY)
    list(APPEND srcs ${out})
  endforeach()
  target_sources(${area}_obj PRIVATE ${srcs})
endfunction()

# zolm_test(NAME SOURCES src... [AREAS area...] [LIBS lib...]): a GoogleTest
# binary; its tests are registered with CTest one by one. AREAS names the
# highest areas the test needs (zolm_testprogram: a generated program's part
# and the whole run time under it).
function(zolm_test name)
  cmake_parse_arguments(T "" "" "SOURCES;AREAS;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/runtime)
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${T_AREAS} GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE ZOLM_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             ZOLM_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       PROPERTIES TIMEOUT 300)
endfunction()

# zolm_program(NAME SOURCES src... [NO_FILES] [OWN_MAIN] [COMPILE_OPTIONS opt...]):
# a test program written the way the code generator writes one, in
# build/tests: its C sources are compiled with the warnings that generated
# code is allowed, and it links the library's main and the whole run time
# (OWN_MAIN: a program with a main of its own links the run time without
# the library's main). NO_FILES adds the file part that the generator writes
# for a program without files (runtime/testsupport/nofiles.c).
function(zolm_program name)
  cmake_parse_arguments(P "NO_FILES;OWN_MAIN" "" "SOURCES;COMPILE_OPTIONS" ${ARGN})
  set(srcs ${P_SOURCES})
  if(P_NO_FILES)
    list(APPEND srcs ${CMAKE_SOURCE_DIR}/runtime/testsupport/nofiles.c)
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                        LINKER_LANGUAGE CXX)
  foreach(src IN LISTS srcs)
    if(src MATCHES "\\.c$")
      set_source_files_properties(${src} TARGET_DIRECTORY ${name} PROPERTIES COMPILE_OPTIONS
        "${ZOLM_GENERATED_C_OPTIONS};${P_COMPILE_OPTIONS}")
    endif()
  endforeach()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/runtime ${CMAKE_SOURCE_DIR})
  if(P_OWN_MAIN)
    target_link_libraries(${name} PRIVATE zolm_start Threads::Threads)
  else()
    target_link_libraries(${name} PRIVATE zolm_entry Threads::Threads)
  endif()
endfunction()

# The warnings that the C the code generator writes may give (old-style
# definitions, implicit int, unused labels and variables); unwind tables, so
# that the run time can leave a running menu macro through its frames.
set(ZOLM_GENERATED_C_OPTIONS -fexceptions -Wno-implicit-int -Wno-old-style-definition -Wno-return-type
    -Wno-unused-label -Wno-unused-variable -Wno-unused-but-set-variable -Wno-unused-function)

# libzolmc, static and shared, from the objects of every area of the
# platform and the run time (the workbench's areas are not part of it).
function(zolm_finish_libraries)
  get_property(areas GLOBAL PROPERTY ZOLM_AREAS)
  set(objs "")
  set(deps "")
  foreach(a ${areas})
    list(FIND ZOLM_LAYER_AREAS ${a} i)
    list(GET ZOLM_LAYER_FOLDERS ${i} folder)
    if(NOT folder MATCHES "^(platform|runtime)/")
      continue()
    endif()
    list(APPEND objs $<TARGET_OBJECTS:${a}_obj>)
    get_target_property(l ${a}_obj LINK_LIBRARIES)
    if(l)
      list(APPEND deps ${l})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES deps)
  add_library(zolmc_static STATIC ${objs})
  set_target_properties(zolmc_static PROPERTIES OUTPUT_NAME zolmc)
  target_link_libraries(zolmc_static PUBLIC ${deps})
  target_include_directories(zolmc_static PUBLIC ${CMAKE_SOURCE_DIR}/runtime)
  add_library(zolmc_shared SHARED ${objs})
  set_target_properties(zolmc_shared PROPERTIES OUTPUT_NAME zolmc)
  target_link_libraries(zolmc_shared PUBLIC ${deps})
  target_include_directories(zolmc_shared PUBLIC ${CMAKE_SOURCE_DIR}/runtime)
  zolm_layer_checks()
endfunction()

# zolm_fuzz(NAME SOURCES src... AREAS area... [LIBS lib...]): a libFuzzer
# target (clang, -DZOLM_FUZZ=ON), built by the target `fuzzers`. Without
# ZOLM_FUZZ nothing is built.
function(zolm_fuzz name)
  if(NOT ZOLM_FUZZ)
    return()
  endif()
  cmake_parse_arguments(F "" "" "SOURCES;AREAS;LIBS" ${ARGN})
  add_executable(${name} ${F_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/runtime)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${F_LIBS} ${F_AREAS})
  add_dependencies(fuzzers ${name})
endfunction()

# The checks that keep the layers apart and the C interface whole, as tests:
#   LayerDirections.Includes  every include line goes to the same or a lower
#                             layer (cmake/layers.txt)
#   LayerDirections.Symbols   every symbol an area uses comes from the same or
#                             a lower layer; no weak symbols
#   ZolmHeader.StaticLink / SharedLink  a C program that takes the address of
#                             every routine runtime/zolm.h declares links and
#                             runs against libzolmc.a and libzolmc.so
#   ZolmHeader.Routines       each of those routines is defined once in
#                             libzolmc.a, and the static program holds it
function(zolm_layer_checks)
  add_executable(layercheck ${CMAKE_SOURCE_DIR}/cmake/check/layercheck.cpp)
  set_target_properties(layercheck PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME LayerDirections.Includes
           COMMAND layercheck includes ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/cmake/layers.txt)
  add_test(NAME LayerDirections.Symbols
           COMMAND layercheck symbols ${CMAKE_SOURCE_DIR}/cmake/layers.txt ${CMAKE_BINARY_DIR}/lib)

  set(program ${CMAKE_BINARY_DIR}/tests/zolmh_program.c)
  add_custom_command(OUTPUT ${program}
    COMMAND layercheck zolmh-program ${CMAKE_SOURCE_DIR}/runtime/zolm.h ${program}
    DEPENDS layercheck ${CMAKE_SOURCE_DIR}/runtime/zolm.h
    COMMENT "Writing the program that takes every routine of zolm.h")
  foreach(kind static shared)
    add_executable(zolmh_${kind} ${program})
    set_target_properties(zolmh_${kind} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
                          LINKER_LANGUAGE CXX)
    target_compile_options(zolmh_${kind} PRIVATE -Werror=implicit-function-declaration)
    target_link_libraries(zolmh_${kind} PRIVATE zolmc_${kind})
  endforeach()
  add_test(NAME ZolmHeader.StaticLink COMMAND zolmh_static)
  add_test(NAME ZolmHeader.SharedLink COMMAND zolmh_shared)
  add_test(NAME ZolmHeader.Routines
           COMMAND layercheck routines ${CMAKE_SOURCE_DIR}/runtime/zolm.h $<TARGET_FILE:zolmc_static>
                   $<TARGET_FILE:zolmh_static>)
endfunction()
