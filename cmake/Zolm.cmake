# Build helpers shared by every folder.
#
# The code is split into areas (platform/kernel, runtime/core, runtime/files, ...).
# Each area is an object library plus a static archive of the same objects, so
# that a test links only the areas it needs; the run-time library libzolmc
# (static and shared) is made of the objects of every area.

# zolm_area(NAME [LIBS lib...]): an area from the *.c/*.cpp files of the
# current folder (tests/, fuzz/ and testdata/ are not part of it).
function(zolm_area name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.c ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name}_obj OBJECT ${srcs})
  target_include_directories(${name}_obj PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/runtime)
  target_link_libraries(${name}_obj PUBLIC ${A_LIBS})
  add_library(${name} STATIC $<TARGET_OBJECTS:${name}_obj>)
  target_link_libraries(${name} PUBLIC ${name}_obj)
  set_property(GLOBAL APPEND PROPERTY ZOLM_AREAS ${name})
endfunction()

# zolm_test(NAME SOURCES src... [AREAS area...] [LIBS lib...]): a GoogleTest
# binary; its tests are registered with CTest one by one.
function(zolm_test name)
  cmake_parse_arguments(T "" "" "SOURCES;AREAS;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/runtime)
  set(areas ${T_AREAS})
  list(JOIN areas "," area_list)
  target_link_libraries(${name} PRIVATE ${T_LIBS} "$<LINK_GROUP:RESCAN,${area_list}>"
                        GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE ZOLM_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             ZOLM_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                       PROPERTIES TIMEOUT 300)
endfunction()

# libzolmc, static and shared, from the objects of every area.
function(zolm_finish_libraries)
  get_property(areas GLOBAL PROPERTY ZOLM_AREAS)
  set(objs "")
  set(deps "")
  foreach(a ${areas})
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
  set(areas ${F_AREAS})
  list(JOIN areas "," area_list)
  target_link_libraries(${name} PRIVATE ${F_LIBS} "$<LINK_GROUP:RESCAN,${area_list}>")
  add_dependencies(fuzzers ${name})
endfunction()
