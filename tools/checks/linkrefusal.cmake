# The refusal of a link (vl_refuse_link) over a small tree: it configures
# when nothing brings the refused library, and fails, naming the way it
# came, for every way it can come.
# Run as: cmake -DVL_ROOT=<source root> -DWORK_DIR=<folder> [-DGENERATOR=<g>] -P linkrefusal.cmake
cmake_minimum_required(VERSION 3.25)
if(NOT GENERATOR)
  set(GENERATOR Ninja)
endif()

# case; expected: OK or the way in the message.
set(cases
  "none|OK"
  "private|catalogue -> Gui::Widgets"
  "dependency-private|catalogue -> record -> Gui::VersionlessWidgets -> Gui::Widgets"
  "conditional|catalogue -> record -> Gui::Widgets"
  "file|libfakewidgets.so"
  "later-folder|catalogue -> printing -> Gui::Widgets"
  "later-folder-record|catalogue -> record -> printing -> Gui::Widgets"
  "top-level-last|catalogue -> record -> helper -> Gui::Widgets")
set(failures 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 case)
  list(GET entry 1 expected)
  file(REMOVE_RECURSE ${WORK_DIR}/${case})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -G ${GENERATOR} -S ${CMAKE_CURRENT_LIST_DIR}/linkrefusal -B ${WORK_DIR}/${case}
            -DVL_ROOT=${VL_ROOT} -DCASE=${case}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REGEX REPLACE "[ \t\r\n]+" " " said "${err}")
  if(expected STREQUAL "OK")
    if(NOT result EQUAL 0)
      message(SEND_ERROR "${case}: refused a tree that does not link it:\n${err}")
      math(EXPR failures "${failures} + 1")
    endif()
  elseif(result EQUAL 0)
    message(SEND_ERROR "${case}: configured although the catalogue links Gui::Widgets")
    math(EXPR failures "${failures} + 1")
  elseif(NOT said MATCHES "catalogue links Gui::Widgets \\(.*${expected}\\): the catalogue has no window")
    message(SEND_ERROR "${case}: refused without naming the way (${expected}):\n${err}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()
