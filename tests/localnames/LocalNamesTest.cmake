# Runs the file-local names check on the small targets of this folder (targets.txt) and expects
# it to fail with exactly the repeats in expected.txt: every kind of file-local name that
# First.cpp repeats in Second.cpp, and none of the names there that are not file-local or that
# repeat only in another target. Run as:
#   cmake -DTOOL=<u3_localnames> -DFOLDER=<this folder> -P LocalNamesTest.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var TOOL FOLDER)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
execute_process(COMMAND ${TOOL} ${FOLDER}/targets.txt ${FOLDER}
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(READ ${FOLDER}/expected.txt expected)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "The check ended with ${result}, not 1 (repeats found):\n${out}${err}")
endif()
if(NOT out STREQUAL expected)
  message(FATAL_ERROR "The check reported:\n${out}\ninstead of:\n${expected}")
endif()
