# u3_library(<name> [DEPS <lib>...] [LIBS <external>...])
# One static library per subsystem folder, made from every .cpp in it. Classes join the class
# registry through their library's registration function, not from static initialisers, so the
# libraries link as plain archives.
function(u3_library name)
  cmake_parse_arguments(A "" "" "DEPS;LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  set_property(GLOBAL PROPERTY U3_DEPS_${name} "${A_DEPS}")
endfunction()

# Collects a library and everything below it, each once, lowest last.
function(_u3_collect out)
  set(result "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue lib)
    list(REMOVE_ITEM result ${lib})
    list(APPEND result ${lib})
    get_property(deps GLOBAL PROPERTY U3_DEPS_${lib})
    list(APPEND queue ${deps})
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# u3_link(<target> <lib>...): links the libraries and all they stand on.
function(u3_link target)
  _u3_collect(all ${ARGN})
  target_link_libraries(${target} PRIVATE ${all})
endfunction()

# u3_tests(<label> <lib>...): one GoogleTest program of every .cpp in this tests folder,
# registered with CTest under the subsystem's label (the hub's tests carry the label engine).
function(u3_tests label)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(exe tests_${folder})
  # TestEnvironment.cpp goes into every test program (not through the support library, whose
  # unreferenced objects the linker would drop) so that it runs before any window opens.
  add_executable(${exe} ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  u3_link(${exe} ${ARGN})
  target_link_libraries(${exe} PRIVATE u3_testsupport GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${exe} PRIVATE U3_SOURCE_DIR="${CMAKE_SOURCE_DIR}" U3_GAME_DIR="${U3_GAME_DIR}")
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${label} RESOURCE_GROUPS "displays:1")
endfunction()
