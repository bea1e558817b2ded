# Runs the program that loses glib memory on purpose, with the sanitizer
# options of the suite as the environment gives them (./test --sanitize),
# the suppressions of leaks.supp at least, and fails unless its leak is
# reported: a suppression that hides this leak of ours through glib would
# hide every such leak.
# Run as: cmake -DPROGRAM=<glibleak> -DSUPPRESSIONS=<leaks.supp> -P CheckLeakReported.cmake
if(NOT "$ENV{LSAN_OPTIONS}" MATCHES "suppressions=")
  set(ENV{LSAN_OPTIONS} "suppressions=${SUPPRESSIONS}:$ENV{LSAN_OPTIONS}")
endif()
execute_process(COMMAND "${PROGRAM}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${out}${err}")
set(faults "")
if(result EQUAL 0)
  list(APPEND faults "the program ended without a leak report")
endif()
foreach(expected "LeakSanitizer: detected memory leaks" "Direct leak of 4099 byte" "g_malloc" "glibleak.cpp")
  string(FIND "${report}" "${expected}" at)
  if(at EQUAL -1)
    list(APPEND faults "no \"${expected}\" in the report")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "A leak of ours through glib went unreported:\n  ${text}\n--- output ---\n${report}")
endif()
message(STATUS "The leak through glib was reported")
