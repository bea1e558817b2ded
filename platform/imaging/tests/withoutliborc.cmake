# Compiles the kit's vector-code file as a build for a libvips without
# liborc does (VL_VIPS_LIBORC=0, no liborc include folder) and fails when it
# needs liborc's headers or names any liborc function.
# Run as: cmake -DCXX=<compiler> -DNM=<nm> -DROOT=<source root> -DOUT=<object> -P withoutliborc.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(
  COMMAND ${CXX} -std=c++20 -Wall -Wextra -Werror -DVL_VIPS_LIBORC=0 -I${ROOT}
          -c ${ROOT}/platform/imaging/vectorcode.cpp -o ${OUT}
  RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "vectorcode.cpp does not compile without liborc:\n${err}")
endif()
execute_process(COMMAND ${NM} ${OUT} RESULT_VARIABLE result OUTPUT_VARIABLE symbols ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm could not read ${OUT}:\n${err}")
endif()
string(REGEX MATCHALL "[^\n]*orc_[^\n]*" named "${symbols}")
if(named)
  list(JOIN named "\n  " text)
  message(FATAL_ERROR "built without liborc, vectorcode.cpp still names liborc:\n  ${text}")
endif()
if(NOT symbols MATCHES "vectorCodeNeedsGuard")
  message(FATAL_ERROR "built without liborc, vectorcode.cpp defines no vectorCodeNeedsGuard:\n${symbols}")
endif()
message(STATUS "vectorcode.cpp builds without liborc and names none of it")
