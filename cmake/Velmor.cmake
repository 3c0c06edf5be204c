# Helpers that give every component the same warnings, test, fuzz and
# benchmark set-up. A component joins each check with one call here; the
# build configurations (docs/checks.md) decide which of its programs are built
# and run:
#   default             the program, every test and every fuzz corpus replay
#   VELMOR_SANITIZE=ON  SANITIZE tests and corpus replays under AddressSanitizer
#                       and UndefinedBehaviorSanitizer
#   + VELMOR_FUZZ=ON    (clang) the fuzz targets built with libFuzzer in place
#                       of the replays, each run for VELMOR_FUZZ_SECONDS from
#                       its corpus
#   VELMOR_TSAN=ON      TSAN tests under ThreadSanitizer
#   Release             the benchmarks, each also run once briefly (label bench)
#   Windows             (cmake/VelmorWindows.cmake) the program and the Windows
#                       test programs only
# The target velmor_test_programs builds what the configuration runs.

set(VELMOR_WARNINGS -Wall -Wextra -Wpedantic)
if(VELMOR_WERROR)
  list(APPEND VELMOR_WARNINGS -Werror -Wno-error=deprecated-declarations)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # Clang's -Wall also reports unused constants, and its -Wpedantic the
  # types declared in anonymous unions, which GCC's do not for C++; both
  # compilers hold the code to the same set.
  list(APPEND VELMOR_WARNINGS -Wno-unused-const-variable -Wno-nested-anon-types)
endif()

set(VELMOR_FUZZ_SECONDS 30 CACHE STRING "How long each fuzz target runs when built with libFuzzer")
get_filename_component(VELMOR_OWN_DISPLAY ${CMAKE_CURRENT_LIST_DIR}/../tests/support/own-display ABSOLUTE)

include(${CMAKE_CURRENT_LIST_DIR}/BuildInfo.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/VelmorLayers.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/VelmorTestBuild.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/VelmorProductHeaders.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/VelmorFuzzCoverage.cmake)

# velmor_library(<target> [STATIC|INTERFACE] SOURCES ... [PUBLIC_INCLUDE dir...])
function(velmor_library target)
  cmake_parse_arguments(ARG "INTERFACE" "" "SOURCES;PUBLIC_INCLUDE" ${ARGN})
  if(ARG_INTERFACE)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${ARG_PUBLIC_INCLUDE})
    return()
  endif()
  add_library(${target} STATIC ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${VELMOR_WARNINGS})
  if(ARG_PUBLIC_INCLUDE)
    target_include_directories(${target} PUBLIC ${ARG_PUBLIC_INCLUDE})
  endif()
endfunction()

# velmor_tests_follow()
# Ends a component's list in the build of the program alone (the Windows
# build): what follows it builds the component's Linux tests, and the
# libraries it defines serve the tests alone (cmake/VelmorLayers.cmake).
macro(velmor_tests_follow)
  velmor_layers_note_tests_follow()
  if(VELMOR_PROGRAM_ONLY)
    return()
  endif()
endmacro()

# velmor_tests(<target> SOURCES ... LIBRARIES ... [LABELS ...] [SANITIZE] [TSAN] [OWN_DISPLAY]
#              [OWN_SCREEN WxH] [SHARDS n] [TIMEOUT s])
# The program runs whole, every test in one process, shuffled
# (<target>.shuffled, its seed printed): a new order each run, so that state
# one test leaves behind for another shows up. A process per test would
# cost more than the tests themselves: tests that need a process of their
# own get it as a death test or a program of their own.
# LABELS: "gpu" for tests that need a Vulkan device or a window (run with the
# validation layer and under Xvfb). SANITIZE: also run in the sanitizer
# build. TSAN: also run under ThreadSanitizer (components with threads of
# their own). OWN_DISPLAY: each run on an X display of its own
# (tests/support/own-display), for programs whose keys go through the X
# server's test extension to the window with the keyboard's focus, which a
# window another program maps takes. OWN_SCREEN: the same, the display's
# screen that size (1280x1024 otherwise), for windows as large as a
# player's screen. SHARDS: the program's tests split among n processes
# (<target>.shuffled.<i>, GoogleTest's sharding), for a program that would
# otherwise be the last one a suite on few cores waits for. TIMEOUT: each run's limit in seconds (3600), a hang detector of last
# resort behind the tests' own waits, which give up once nothing has moved
# for five minutes: far beyond the longest program on a loaded two-core
# machine under the sanitizers, so that only a program that never ends
# reaches it.
# The target's property VELMOR_TEST_RUNS names its CTest cases.
function(velmor_tests target)
  cmake_parse_arguments(ARG "SANITIZE;TSAN;OWN_DISPLAY" "OWN_SCREEN;SHARDS;TIMEOUT" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  if(VELMOR_PROGRAM_ONLY)
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  # A test program is in the tests' layer wherever its folder defines it
  # (cmake/VelmorLayers.cmake), and compiled as tests are.
  set_property(TARGET ${target} PROPERTY VELMOR_TEST_PROGRAM TRUE)
  target_compile_options(${target} PRIVATE ${VELMOR_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  # A configuration that does not run the program still defines it, so that
  # the component's further settings for it apply, but never builds it.
  if((VELMOR_SANITIZE AND NOT ARG_SANITIZE) OR (VELMOR_TSAN AND NOT ARG_TSAN))
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    return()
  endif()
  add_dependencies(velmor_test_programs ${target})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 3600)
  endif()
  set(labels ${ARG_LABELS})
  if(ARG_SANITIZE)
    list(APPEND labels sanitize)
  endif()
  if(ARG_TSAN)
    list(APPEND labels tsan)
  endif()

  set(program ${target})
  if(ARG_OWN_SCREEN AND NOT WIN32)
    set(program ${VELMOR_OWN_DISPLAY} --screen ${ARG_OWN_SCREEN} $<TARGET_FILE:${target}>)
  elseif(ARG_OWN_DISPLAY AND NOT WIN32)
    set(program ${VELMOR_OWN_DISPLAY} $<TARGET_FILE:${target}>)
  endif()
  set(command ${program} --gtest_shuffle --gtest_random_seed=0)
  if(ARG_SHARDS GREATER 1)
    set(runs)
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
      add_test(NAME ${target}.shuffled.${shard} COMMAND ${command})
      set_tests_properties(${target}.shuffled.${shard} PROPERTIES
        ENVIRONMENT "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
      list(APPEND runs ${target}.shuffled.${shard})
    endforeach()
  else()
    set(runs ${target}.shuffled)
    add_test(NAME ${target}.shuffled COMMAND ${command})
  endif()
  set_tests_properties(${runs} PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${labels}")
  set_property(TARGET ${target} PROPERTY VELMOR_TEST_RUNS ${runs})
endfunction()

# Test support that several test programs share, compiled once: each
# program takes its objects among its sources as `$<TARGET_OBJECTS:name>`.
#   velmor_test_objects(name SOURCES ... LIBRARIES ... [INCLUDES ...])
function(velmor_test_objects name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;INCLUDES" ${ARGN})
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${VELMOR_WARNINGS})
  target_include_directories(${name} PRIVATE ${ARG_INCLUDES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES})
endfunction()

# The CTest cases of a test program, none where this configuration does not
# run it.
function(velmor_test_runs out target)
  set(runs)
  if(TARGET ${target})
    get_property(runs TARGET ${target} PROPERTY VELMOR_TEST_RUNS)
  endif()
  set(${out} ${runs} PARENT_SCOPE)
endfunction()

# Test programs that run for minutes start before the others, so that a
# suite on few cores does not wait for one of them at its end: ctest runs
# the costliest first when it has no times of an earlier run.
function(velmor_tests_start_first)
  foreach(target ${ARGN})
    velmor_test_runs(runs ${target})
    foreach(run ${runs})
      set_property(TEST ${run} PROPERTY COST 1000)
    endforeach()
  endforeach()
endfunction()

# velmor_tests_take_turns(<resource> <target>...): the runs of these test
# programs never run at the same time as another run that takes the same
# resource (fixed ports), whichever component it belongs to.
# The fixed ports are the exception where the machine allows it: each
# program that takes them runs in a network namespace of its own (see
# tests/support/network/own_network.cpp), so their runs take turns only where
# the user that configures the suite, who runs it, may not make one.
if(NOT WIN32)
  execute_process(COMMAND unshare --net true RESULT_VARIABLE own_network_refused OUTPUT_QUIET ERROR_QUIET)
endif()

function(velmor_tests_take_turns resource)
  foreach(target ${ARGN})
    if(resource STREQUAL "ports_8780_8789" AND TARGET ${target} AND NOT WIN32)
      target_link_libraries(${target} PRIVATE velmor_own_network)
      if(own_network_refused EQUAL 0)
        continue()
      endif()
    endif()
    velmor_test_runs(runs ${target})
    foreach(run ${runs})
      set_property(TEST ${run} APPEND PROPERTY RESOURCE_LOCK ${resource})
    endforeach()
  endforeach()
endfunction()

# velmor_fuzz_target(<name> SOURCES <file>... LIBRARIES ... [INCLUDES dir...] CORPUS <dir>
#                    [OPTIONS flag...])
# The first of SOURCES defines LLVMFuzzerTestOneInput; the others are what
# it needs beside its libraries. VELMOR_FUZZ builds it with
# libFuzzer and runs it for VELMOR_FUZZ_SECONDS from the corpus, every corpus
# file first (new inputs go to the build folder, a crashing input to
# fuzz-artifacts/<name>/ there; it then joins <dir> as a regression case),
# with the libFuzzer flags of OPTIONS after the common ones.
# Every other configuration but ThreadSanitizer replays each corpus file once
# (<name>.corpus).
function(velmor_fuzz_target name)
  cmake_parse_arguments(ARG "" "CORPUS" "SOURCES;LIBRARIES;INCLUDES;OPTIONS" ${ARGN})
  get_filename_component(corpus ${ARG_CORPUS} ABSOLUTE)
  if(VELMOR_TSAN OR VELMOR_PROGRAM_ONLY)
    return()
  endif()
  if(VELMOR_FUZZ)
    set(program ${name})
    add_executable(${program} ${ARG_SOURCES})
    target_link_options(${program} PRIVATE -fsanitize=fuzzer)
    set_property(GLOBAL APPEND PROPERTY VELMOR_FUZZ_TARGETS ${program})
  else()
    set(program ${name}_corpus)
    add_executable(${program} ${ARG_SOURCES} $<TARGET_OBJECTS:velmor_fuzz_replay_main>)
  endif()
  target_compile_options(${program} PRIVATE ${VELMOR_WARNINGS})
  target_link_libraries(${program} PRIVATE ${ARG_LIBRARIES})
  target_include_directories(${program} PRIVATE ${ARG_INCLUDES})
  add_dependencies(velmor_test_programs ${program})
  if(VELMOR_FUZZ)
    set(found ${CMAKE_BINARY_DIR}/fuzz-found/${name})
    set(artifacts ${CMAKE_BINARY_DIR}/fuzz-artifacts/${name}/)
    file(MAKE_DIRECTORY ${found} ${artifacts})
    # The largest output a format allows (a short patch may declare a
    # quarter-gigabyte image) takes seconds under the sanitizers on a busy
    # machine; an input that takes five minutes, a hundred times that on a
    # loaded two-core machine, is a hang. The test's own limit only catches
    # a target that hangs outside its inputs.
    add_test(NAME fuzz.${name}
      COMMAND ${program} -max_total_time=${VELMOR_FUZZ_SECONDS} -timeout=300 -rss_limit_mb=4096
        -print_final_stats=1 ${ARG_OPTIONS} -artifact_prefix=${artifacts} ${found} ${corpus})
    set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT 3600)
  else()
    # A hang detector only: a replay takes seconds.
    add_test(NAME ${name}.corpus COMMAND ${program} ${corpus})
    set_tests_properties(${name}.corpus PROPERTIES LABELS "corpus;sanitize" TIMEOUT 3600)
  endif()
endfunction()

# velmor_benchmark(<target> SOURCES ... LIBRARIES ...)
# Each benchmark also runs once briefly as a test (label bench), so that the
# benchmark tree cannot break unseen; scripts/bench prints its figures.
function(velmor_benchmark target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT VELMOR_BENCHMARKS OR VELMOR_SANITIZE OR VELMOR_TSAN)
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${VELMOR_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} benchmark::benchmark Threads::Threads)
  set_property(GLOBAL APPEND PROPERTY VELMOR_BENCHMARK_TARGETS ${target})
  add_test(NAME bench.${target} COMMAND ${target} --benchmark_min_time=0.01)
  set_tests_properties(bench.${target} PROPERTIES LABELS bench TIMEOUT 3600)
endfunction()
