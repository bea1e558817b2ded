# Headers nearly every file of a folder includes, compiled once per target
# when VELMORA_PCH is on.  Off by default and in CI (./test never turns it
# on): a precompiled header names the absolute paths of its worktree, so
# with it a compiler cache shared between checkouts of the tree stops
# hitting.
set(VL_PCH_HEADERS
  <QByteArray> <QDir> <QFile> <QFileInfo> <QList> <QMap> <QObject>
  <QString> <QStringList> <functional> <memory> <optional> <vector>)
set(VL_PCH_GUI_HEADERS <QColor> <QImage> <QPainter>)
set(VL_PCH_WIDGETS_HEADERS <QApplication> <QDialog> <QLabel> <QPushButton> <QWidget>)
set(VL_PCH_TEST_HEADERS <gtest/gtest.h>)

# result: whether item is in the link closure of the given libraries.
function(vl_links_to result item)
  set(queue ${ARGN})
  set(seen)
  set(found OFF)
  while(queue)
    list(POP_FRONT queue dep)
    if(dep IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${dep})
    if(dep STREQUAL item)
      set(found ON)
      break()
    endif()
    if(TARGET ${dep})
      get_target_property(libs ${dep} INTERFACE_LINK_LIBRARIES)
      if(libs)
        list(APPEND queue ${libs})
      endif()
    endif()
  endwhile()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# The precompiled headers of a target linking the given libraries.
function(vl_precompile_headers name)
  if(NOT VELMORA_PCH)
    return()
  endif()
  set(headers ${VL_PCH_HEADERS})
  vl_links_to(gui Qt6::Gui ${ARGN})
  if(gui)
    list(APPEND headers ${VL_PCH_GUI_HEADERS})
  endif()
  vl_links_to(widgets Qt6::Widgets ${ARGN})
  if(widgets)
    list(APPEND headers ${VL_PCH_WIDGETS_HEADERS})
  endif()
  vl_links_to(gtest GTest::gtest ${ARGN})
  if(gtest)
    list(APPEND headers ${VL_PCH_TEST_HEADERS})
  endif()
  # The targets hold C++ sources only.
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# vl_add_library(NAME SOURCES ... DEPENDS ...): one library target per folder,
# its headers reached from the source root ("platform/core/numbers.h").
function(vl_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  vl_precompile_headers(${name} ${ARG_DEPENDS})
endfunction()

# vl_add_tests(NAME [NO_WIDGETS] SOURCES ... DEPENDS ...): one GoogleTest binary
# per folder, run by CTest headless, with the shared test main (QApplication,
# fonts).  NO_WIDGETS: under a QGuiApplication instead, where making any
# QWidget aborts the run, for what must work with no window.
function(vl_add_tests name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "NO_WIDGETS" "" "SOURCES;DEPENDS" ${ARGN})
  set(main vl_testmain)
  if(ARG_NO_WIDGETS)
    set(main vl_headlessmain)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # The code under test is built as the programs build it; the tests' own
  # code compiles in a fraction of the time at -O1 and runs as fast.
  target_compile_options(${name} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
  # GoogleTest's assertions expand to an if/else whose guard against a
  # dangling else g++ 12 does not see, so "if (c) EXPECT_EQ(...)" warns.
  target_compile_options(${name} PRIVATE -Wno-dangling-else)
  target_link_libraries(${name} PRIVATE ${main} GTest::gtest ${ARG_DEPENDS})
  vl_precompile_headers(${name} ${main} ${ARG_DEPENDS})
  target_compile_definitions(${name} PRIVATE VL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VL_RESOURCES=${PROJECT_SOURCE_DIR}/resources"
    TIMEOUT 900)
endfunction()
