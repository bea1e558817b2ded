# Runs the program that loses memory on purpose, once for each kind of leak
# of ours, with the sanitizer options of the suite as the environment gives
# them (./test --sanitize), the suppressions of leaks.supp at least, and
# fails unless every leak is reported: a suppression that hides one of these
# hides every such leak.  A lost list or object is reported only when glib's
# slices are plain allocations (G_SLICE=always-malloc, as ./test sets it).
# Run as: cmake -DPROGRAM=<lostmemory> -DSUPPRESSIONS=<leaks.supp> -P CheckLeakReported.cmake
if(NOT "$ENV{LSAN_OPTIONS}" MATCHES "suppressions=")
  set(ENV{LSAN_OPTIONS} "suppressions=${SUPPRESSIONS}:$ENV{LSAN_OPTIONS}")
endif()

# Each kind with what its report must show: the allocation that was lost
# and, where the stack is short enough, the function of ours that lost it.
set(kinds glib list object svg)
set(glib_expected "Direct leak of 4099 byte" "g_malloc" "loseGlibMemory" "lostmemory.cpp")
set(list_expected "Direct leak of" "g_list_prepend" "loseList")
set(object_expected "Direct leak of" "g_type_create_instance")
set(svg_expected "Direct leak of" "emf2svg" "loseSvg")

set(faults "")
set(reports "")
foreach(kind IN LISTS kinds)
  execute_process(COMMAND "${PROGRAM}" ${kind} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(report "${out}${err}")
  string(APPEND reports "--- ${kind} ---\n${report}")
  if(result EQUAL 0)
    list(APPEND faults "${kind}: the program ended without a leak report")
  endif()
  foreach(expected "LeakSanitizer: detected memory leaks" ${${kind}_expected})
    string(FIND "${report}" "${expected}" at)
    if(at EQUAL -1)
      list(APPEND faults "${kind}: no \"${expected}\" in the report")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "A leak of ours went unreported (LSAN_OPTIONS=$ENV{LSAN_OPTIONS}, "
                      "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}, G_SLICE=$ENV{G_SLICE}):\n  ${text}\n${reports}")
endif()
message(STATUS "Every kind of leak of ours was reported: ${kinds}")
