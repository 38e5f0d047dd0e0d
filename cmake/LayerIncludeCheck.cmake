# The include half of a library's layer check (see u3_library in U3.cmake). A header that a
# library includes from a library above it, or from one it does not name, may need nothing at
# link time (a header-only class, an inline function), so the link of the layer check cannot
# see it; this script does. Run as:
#   cmake -DLIBRARY_DIR=<src/folder> -DALLOWED=<folder;...> -DLIBRARIES=<folder;...>
#         -DSTAMP=<file> -P LayerIncludeCheck.cmake
# LIBRARIES are all the library folders, ALLOWED the library's own and those it stands on. Every
# include of "<folder>/..." (or "../<folder>/...") of a library folder outside ALLOWED in a source
# or header of LIBRARY_DIR is named, and the script fails; otherwise it touches STAMP.
cmake_minimum_required(VERSION 3.25)
get_filename_component(LIBRARY_DIR "${LIBRARY_DIR}" ABSOLUTE)
if(NOT IS_DIRECTORY "${LIBRARY_DIR}")
  message(FATAL_ERROR "LIBRARY_DIR '${LIBRARY_DIR}' is not a folder")
endif()
get_filename_component(library "${LIBRARY_DIR}" NAME)
file(GLOB_RECURSE sources RELATIVE "${LIBRARY_DIR}" "${LIBRARY_DIR}/*.h" "${LIBRARY_DIR}/*.cpp" "${LIBRARY_DIR}/*.c"
  "${LIBRARY_DIR}/*.inc")
set(violations "")
foreach(source ${sources})
  file(STRINGS "${LIBRARY_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"(\\.\\./)*[a-z]+/")
  foreach(line ${includes})
    string(REGEX MATCH "\"(\\.\\./)*([a-z]+)/" _ "${line}")
    set(target "${CMAKE_MATCH_2}")
    if(target IN_LIST LIBRARIES AND NOT target IN_LIST ALLOWED)
      string(STRIP "${line}" line)
      list(APPEND violations "${library}/${source}: ${line}")
    endif()
  endforeach()
endforeach()
if(violations)
  list(JOIN violations "\n  " text)
  list(JOIN ALLOWED ", " allowed)
  message(FATAL_ERROR "Includes of a library that ${library} does not stand on (it may include ${allowed}):\n"
    "  ${text}")
endif()
if(STAMP)
  file(TOUCH "${STAMP}")
endif()
