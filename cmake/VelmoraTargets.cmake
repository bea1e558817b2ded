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

# way: the chain by which the given libraries reach item ("a -> b -> item"),
# empty when they do not.  With all ON it follows every link: a target's
# own LINK_LIBRARIES too (PRIVATE ones), every name inside a generator
# expression ($<LINK_ONLY:x>, a link for one configuration only), aliases,
# and the item's library file named by path or -l.  With all OFF it follows
# what a compile of a user sees: the plain names of INTERFACE_LINK_LIBRARIES.
function(_vl_link_way way item all)
  set(stem "")
  if(all)
    _vl_library_stem(stem ${item})
  endif()
  set(queue ${ARGN})
  set(seen)
  while(queue)
    list(POP_FRONT queue dep)
    if(dep IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${dep})
    if(dep STREQUAL item OR (stem AND dep MATCHES "(^-l|/lib)${stem}(\\.|$)"))
      set(chain ${dep})
      while(DEFINED _vl_from_${dep})
        set(dep ${_vl_from_${dep}})
        set(chain "${dep} -> ${chain}")
      endwhile()
      set(${way} "${chain}" PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${dep})
      continue()
    endif()
    set(properties INTERFACE_LINK_LIBRARIES)
    if(all)
      list(APPEND properties ALIASED_TARGET LINK_LIBRARIES INTERFACE_LINK_LIBRARIES_DIRECT)
    endif()
    set(links)
    foreach(property IN LISTS properties)
      get_target_property(values ${dep} ${property})
      if(values)
        list(APPEND links ${values})
      endif()
    endforeach()
    foreach(link IN LISTS links)
      set(names ${link})
      if(all)
        string(REGEX MATCHALL "[^$<>:;,@()]+(::[^$<>:;,@()]+)*" names "${link}")
      endif()
      foreach(name IN LISTS names)
        if(NOT name IN_LIST seen AND NOT DEFINED _vl_from_${name})
          set(_vl_from_${name} ${dep})
          list(APPEND queue ${name})
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${way} "" PARENT_SCOPE)
endfunction()

# The file name stem of an imported library ("Qt6Widgets" for Qt6::Widgets),
# empty when it has none.
function(_vl_library_stem result item)
  set(stem "")
  if(TARGET ${item})
    foreach(property IMPORTED_LOCATION IMPORTED_LOCATION_NONE IMPORTED_LOCATION_RELEASE
                     IMPORTED_LOCATION_RELWITHDEBINFO IMPORTED_LOCATION_DEBUG)
      get_target_property(location ${item} ${property})
      if(location)
        get_filename_component(file ${location} NAME)
        if(file MATCHES "^lib([^.]+)\\.(so|a)")
          set(stem ${CMAKE_MATCH_1})
          break()
        endif()
      endif()
    endforeach()
  endif()
  set(${result} "${stem}" PARENT_SCOPE)
endfunction()

# result: whether item is in the link closure of the given libraries, as
# their users' compiles see it.
function(vl_links_to result item)
  _vl_link_way(way ${item} OFF ${ARGN})
  if(way)
    set(${result} ON PARENT_SCOPE)
  else()
    set(${result} OFF PARENT_SCOPE)
  endif()
endfunction()

# vl_refuse_link(TARGET ITEM REASON): configuring fails when ITEM reaches the
# link of TARGET.  Checked when the whole tree is configured, so a link added
# later, in another folder, counts too; and over every kind of link: PRIVATE
# ones (a static library passes them on as $<LINK_ONLY:...>), those of its
# dependencies, conditional ones, and the library's file named by path or -l.
function(vl_refuse_link target item reason)
  cmake_language(EVAL CODE "
    cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]]
      CALL _vl_check_refused_link [[${target}]] [[${item}]] [==[${reason}]==])")
endfunction()

function(_vl_check_refused_link target item reason)
  _vl_link_way(way ${item} ON ${target})
  if(way)
    message(FATAL_ERROR "${target} links ${item} (${way}): ${reason}")
  endif()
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
  # The sanitizers run the album's window tests several times slower.
  set(timeout 900)
  if(SANITIZE)
    set(timeout 1800)
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VL_RESOURCES=${PROJECT_SOURCE_DIR}/resources"
    TIMEOUT ${timeout})
endfunction()
