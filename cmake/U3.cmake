# This folder, for the scripts and sources the functions below use.
set(U3_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

# U3_UNITY_BUILD compiles the files of each library and test program eight at a time as one
# (u3_library, u3_tests). Off, every source file is compiled on its own, so that one that uses a
# header it does not include fails instead of borrowing it from a file before it in its batch;
# scripts/sanitize.sh builds so.
option(U3_UNITY_BUILD "Compile the files of each library and test program in batches of eight" ON)

# The place of a library (u3_<folder>) in the library order U3_LIBRARIES.
function(_u3_rank out lib)
  string(REGEX REPLACE "^u3_" "" folder ${lib})
  list(FIND U3_LIBRARIES ${folder} rank)
  if(rank EQUAL -1)
    message(FATAL_ERROR "${lib} is not in the library order (U3_LIBRARIES: ${U3_LIBRARIES}).")
  endif()
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# u3_library(<name> [DEPS <lib>...] [LIBS <external>...])
# One static library per subsystem folder, made from every .cpp in it. Classes join the class
# registry through their library's registration function, not from static initialisers, so the
# libraries link as plain archives.
function(u3_library name)
  cmake_parse_arguments(A "" "" "DEPS;LIBS" ${ARGN})
  # A lower library never calls a higher one: it names only libraries before it in the order.
  _u3_rank(rank ${name})
  foreach(dep ${A_DEPS})
    _u3_rank(depRank ${dep})
    if(NOT depRank LESS rank)
      message(FATAL_ERROR "${name} names ${dep} as a dependency, but ${dep} does not come before it "
        "in the library order (U3_LIBRARIES: ${U3_LIBRARIES}). A lower library never calls a higher "
        "one; give the lower one a hook that the higher one fills in.")
    endif()
  endforeach()
  # Sub-folders group a big library's classes by concern; they belong to the same library.
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  # A program/ folder holds a program's own entry, not library code.
  list(FILTER srcs EXCLUDE REGEX "/program/")
  add_library(${name} STATIC ${srcs})
  # A source file's own code is small beside the headers it includes: eight files compiled as
  # one pay for those headers once. So names in a file's anonymous namespace must differ from
  # those of the other files of its library (the CTest build.FileLocalNames checks it).
  # U3_UNITY_BUILD off compiles each file alone (above).
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${U3_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  set_property(GLOBAL PROPERTY U3_DEPS_${name} "${A_DEPS}")

  # The layer check, built with everything else: an empty program linked with this library
  # whole, the libraries it names and their external libraries, and nothing more. A call into
  # a library above it, or into anything it does not name, is an undefined reference here.
  # Before the link, every include of the library's sources and headers is checked the same
  # way: a header of a library it does not stand on (which may need nothing at link time) fails
  # the build too.
  _u3_collect(below ${name})
  list(TRANSFORM below REPLACE "^u3_" "")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.inc)
  set(stamp ${CMAKE_BINARY_DIR}/layercheck/${name}.includes)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLIBRARY_DIR=${CMAKE_CURRENT_SOURCE_DIR} "-DALLOWED=${below}"
      "-DLIBRARIES=${U3_LIBRARIES}" -DSTAMP=${stamp} -P ${U3_CMAKE_DIR}/LayerIncludeCheck.cmake
    DEPENDS ${srcs} ${headers} ${U3_CMAKE_DIR}/LayerIncludeCheck.cmake
    COMMENT "Checking the includes of ${name}" VERBATIM)
  add_executable(${name}_layercheck ${U3_CMAKE_DIR}/LayerCheck.cpp ${stamp})
  target_link_libraries(${name}_layercheck PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
  set_target_properties(${name}_layercheck PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layercheck)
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

# Test code (the tests, their support libraries and the sanitized test programs) is compiled for
# a short compile rather than for fast code: unoptimised, with line tables only. It costs most of
# the build (a test file's headers and GoogleTest's templates weigh far more than its code) and
# little of the run, which is spent in the libraries it tests; those keep the build type's
# optimisation. The headers that nearly every test file includes (GoogleTest and the standard
# library's) are precompiled once, with the support library u3_testsupport, and every other test
# target reuses them; a target whose flags differ (a sanitized one) precompiles its own
# (PRECOMPILE). A test file still includes what it uses: the precompiled set only comes first.
# A debug build keeps its full debug information in the tests too.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(U3_TEST_COMPILE_OPTIONS "")
else()
  set(U3_TEST_COMPILE_OPTIONS -O0 -g1)
endif()
set(U3_TEST_PRECOMPILED_HEADERS <gtest/gtest.h> <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring>
  <functional> <map> <memory> <set> <string> <utility> <vector>)

# u3_test_code(<target> [PRECOMPILE]): compiles the target's sources as test code, above.
function(u3_test_code target)
  cmake_parse_arguments(A "PRECOMPILE" "" "" ${ARGN})
  target_compile_options(${target} PRIVATE ${U3_TEST_COMPILE_OPTIONS})
  if(A_PRECOMPILE)
    target_precompile_headers(${target} PRIVATE ${U3_TEST_PRECOMPILED_HEADERS})
  else()
    target_precompile_headers(${target} REUSE_FROM u3_testsupport)
  endif()
  if(CCACHE_PROGRAM)
    set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=${U3_CCACHE_SLOPPINESS}
      ${CCACHE_PROGRAM})
  endif()
endfunction()

# u3_optimised_test_code(<source>...): test code that computes much itself (a reference the
# code under test is measured against, a search over every level) keeps the build type's
# optimisation, and with it its own headers.
function(u3_optimised_test_code)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" type)
  separate_arguments(flags UNIX_COMMAND "${CMAKE_CXX_FLAGS_${type}}")
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${flags}"
    SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# u3_benchmark_test(<target> <argument>...): the CTest bench.<target> runs the benchmark program
# from its build folder with the arguments (a minimal repetition), without a display, so that a
# benchmark that no longer runs on its own fails the suite. Its figures are not checked: they say
# little after so few repetitions on a shared machine.
function(u3_benchmark_test target)
  add_test(NAME bench.${target} COMMAND ${target} ${ARGN})
  set_tests_properties(bench.${target} PROPERTIES LABELS bench ENVIRONMENT_MODIFICATION "DISPLAY=unset:")
endfunction()

# u3_without_display_test(<program> <label> [SHARDS <n>] [LEAVING <suite>...]): the CTest
# <program>.WithoutADisplay runs the whole test program with DISPLAY unset, as on a machine without
# an X server: its window tests skip ("needs an X server") and the rest run. It fails on a failed
# test, on a crash and on an escape sequence in the output (a text-mode video driver drawing on the
# terminal). A large program runs as shards side by side (GoogleTest's own sharding: every test in
# exactly one), named <program>.WithoutADisplay.<i>of<n>. The suites LEAVING names are left out of
# that run: long headless tables that never open a window run the same with a display or without,
# and the suite already runs them once.
function(u3_without_display_test exe label)
  cmake_parse_arguments(A "" "SHARDS" "LEAVING" ${ARGN})
  if(NOT A_SHARDS)
    set(A_SHARDS 1)
  elseif(U3_SANITIZE)
    # Sanitized, a program runs several times as long: a program large enough to be sharded
    # takes four times the shards, which keeps each well inside the suite's time limit per test
    # (the game's two took 380 and 450 of its 600 s on a busy machine).
    math(EXPR A_SHARDS "${A_SHARDS} * 4")
  endif()
  string(ASCII 27 escape)
  math(EXPR last "${A_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(name ${exe}.WithoutADisplay)
    set(environment "DISPLAY=unset:")
    if(A_LEAVING)
      list(TRANSFORM A_LEAVING APPEND ".*" OUTPUT_VARIABLE left)
      list(JOIN left ":" left)
      list(APPEND environment "GTEST_FILTER=set:-${left}")
    endif()
    if(A_SHARDS GREATER 1)
      math(EXPR number "${shard} + 1")
      string(APPEND name ".${number}of${A_SHARDS}")
      list(APPEND environment "GTEST_TOTAL_SHARDS=set:${A_SHARDS}" "GTEST_SHARD_INDEX=set:${shard}")
    endif()
    add_test(NAME ${name} COMMAND ${exe})
    set_tests_properties(${name} PROPERTIES LABELS ${label} ENVIRONMENT_MODIFICATION "${environment}"
      FAIL_REGULAR_EXPRESSION "\\[  FAILED  \\];${escape}")
  endforeach()
endfunction()

# u3_tests(<label> <lib>... [WITHOUT_DISPLAY_SHARDS <n>] [WITHOUT_DISPLAY_LEAVING <suite>...]):
# one GoogleTest program of every .cpp in this tests folder, registered with CTest under the
# subsystem's label (the hub's tests carry the label engine), each test on its own with a display,
# and the whole program once more without one (u3_without_display_test, in so many shards,
# leaving out the suites named).
function(u3_tests label)
  cmake_parse_arguments(A "" "WITHOUT_DISPLAY_SHARDS" "WITHOUT_DISPLAY_LEAVING" ${ARGN})
  # Sub-folders mirror the library's; benchmark folders build their own programs.
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX "/benchmark/")
  if(NOT srcs)
    return()
  endif()
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(exe tests_${folder})
  add_executable(${exe} ${srcs})
  u3_test_code(${exe})
  # A test file's own code is small beside the headers it includes: eight files compiled as one
  # pay for those headers once (a clean build of the tests takes about half the time). So the
  # names in a test file's anonymous namespace must differ from those of the other files of its
  # folder.
  set_target_properties(${exe} PROPERTIES UNITY_BUILD ${U3_UNITY_BUILD} UNITY_BUILD_BATCH_SIZE 8)
  # A test fixture in an anonymous namespace is the base of its tests' classes; the compiler
  # warns of that only because the unity source includes the file rather than being it.
  target_compile_options(${exe} PRIVATE -Wno-subobject-linkage)
  # The support library first: its members call into the libraries under test, which the plain
  # archives after it then provide.
  target_link_libraries(${exe} PRIVATE u3_testsupport)
  u3_link(${exe} ${A_UNPARSED_ARGUMENTS})
  target_link_libraries(${exe} PRIVATE GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${exe} PRIVATE U3_SOURCE_DIR="${CMAKE_SOURCE_DIR}" U3_GAME_DIR="${U3_GAME_DIR}")
  # Listing the tests of a large sanitized program on a busy machine takes far longer than
  # CTest's default of 5 s; a listing cut off by that stops the whole run before any test.
  gtest_discover_tests(${exe} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
    PROPERTIES LABELS ${label} RESOURCE_GROUPS "displays:1")
  u3_without_display_test(${exe} ${label} SHARDS ${A_WITHOUT_DISPLAY_SHARDS} LEAVING ${A_WITHOUT_DISPLAY_LEAVING})
endfunction()

# u3_rebuild_sources(<target> LIBRARIES <lib>... [MATCHING <regex>] [OPTIONS <option>...]):
# builds the sources of the libraries once more into the target with extra compile options (the
# sanitized test programs). The sources are each library's own list, so that a file added to a
# library cannot be missed; MATCHING keeps only the paths that match. Each source keeps what its
# library gives it (the library's compile options and the definitions its folder sets on the
# file). In the target these objects come first, so the libraries' own copies stay unused.
function(u3_rebuild_sources target)
  cmake_parse_arguments(A "" "MATCHING" "LIBRARIES;OPTIONS" ${ARGN})
  foreach(lib ${A_LIBRARIES})
    get_target_property(srcs ${lib} SOURCES)
    get_target_property(dir ${lib} SOURCE_DIR)
    get_target_property(libOptions ${lib} COMPILE_OPTIONS)
    if(NOT libOptions)
      set(libOptions)
    endif()
    if(A_MATCHING)
      list(FILTER srcs INCLUDE REGEX "${A_MATCHING}")
    endif()
    set(options ${libOptions} ${A_OPTIONS})
    foreach(src ${srcs})
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS "${options}" SKIP_PRECOMPILE_HEADERS ON)
      # In its library the file stays an object of its own: batched with others, the library's
      # batch would come in for those others and clash with this copy.
      set_source_files_properties(${src} DIRECTORY ${dir} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      get_source_file_property(defs ${src} DIRECTORY ${dir} COMPILE_DEFINITIONS)
      if(defs)
        set_source_files_properties(${src} PROPERTIES COMPILE_DEFINITIONS "${defs}")
      endif()
    endforeach()
    target_sources(${target} PRIVATE ${srcs})
  endforeach()
endfunction()

# Every target defined in a folder and its sub-folders.
function(_u3_targets_in out dir)
  get_property(result DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    _u3_targets_in(more ${sub})
    list(APPEND result ${more})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# u3_local_names_test(): the CTest build.FileLocalNames (tools/localnames). A library's or test
# program's files are compiled eight at a time as one, so a name that one source file defines for
# itself (in its anonymous namespace, static, a constant, a type) must not repeat in another source
# file of its target, whichever batches they fall into. The check reads the sources of every
# target that compiles any (the libraries, test programs and sanitized programs, with the sources
# their libraries give them, and the tools too, which are not batched, so that any target can be
# without a rename) from a list the build writes, and names both files of every repeat.
# Called once, after every target is defined (tests/CMakeLists.txt defers it to the end of the
# top folder).
function(u3_local_names_test)
  _u3_targets_in(targets ${CMAKE_SOURCE_DIR})
  set(lines "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      string(APPEND lines "${target}\t$<TARGET_PROPERTY:${target},SOURCE_DIR>\t$<TARGET_PROPERTY:${target},SOURCES>\n")
    endif()
  endforeach()
  set(list ${CMAKE_BINARY_DIR}/localnames/targets.txt)
  file(GENERATE OUTPUT ${list} CONTENT "${lines}")
  add_test(NAME build.FileLocalNames COMMAND u3_localnames ${list} ${CMAKE_SOURCE_DIR})
  set_tests_properties(build.FileLocalNames PROPERTIES LABELS build)
endfunction()
