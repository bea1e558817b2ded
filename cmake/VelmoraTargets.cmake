# vl_add_library(NAME SOURCES ... DEPENDS ...): one library target per folder,
# its headers reached from the source root ("platform/core/numbers.h").
function(vl_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# vl_add_tests(NAME SOURCES ... DEPENDS ...): one GoogleTest binary per folder,
# run by CTest headless, with the shared test main (QApplication, fonts).
function(vl_add_tests name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # The code under test is built as the programs build it; the tests' own
  # code compiles in a fraction of the time at -O1 and runs as fast.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  target_link_libraries(${name} PRIVATE vl_testmain GTest::gtest GTest::gmock ${ARG_DEPENDS})
  target_compile_definitions(${name} PRIVATE VL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VL_RESOURCES=${PROJECT_SOURCE_DIR}/resources"
    TIMEOUT 900)
endfunction()
