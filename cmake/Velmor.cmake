# Helpers that give every component the same warnings, test and benchmark
# set-up.

include(GoogleTest)

set(VELMOR_WARNINGS -Wall -Wextra -Wpedantic -Werror -Wno-error=deprecated-declarations)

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

# velmor_tests(<target> SOURCES ... LIBRARIES ... [LABELS ...] [SANITIZE])
# LABELS: "gpu" for tests that need a Vulkan device or a window (run with the
# validation layer and under Xvfb). SANITIZE: also run in the sanitizer build.
function(velmor_tests target)
  cmake_parse_arguments(ARG "SANITIZE" "TIMEOUT" "SOURCES;LIBRARIES;LABELS" ${ARGN})
  if(VELMOR_SANITIZE AND NOT ARG_SANITIZE)
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${VELMOR_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(labels ${ARG_LABELS})
  if(ARG_SANITIZE)
    list(APPEND labels sanitize)
    add_dependencies(velmor_sanitize_tests ${target})
  endif()
  set(properties TIMEOUT ${ARG_TIMEOUT})
  if(labels)
    list(APPEND properties LABELS "${labels}")
  endif()
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties})
endfunction()

# velmor_benchmark(<target> SOURCES ... LIBRARIES ...)
function(velmor_benchmark target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT VELMOR_BENCHMARKS OR VELMOR_SANITIZE)
    return()
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${VELMOR_WARNINGS})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} benchmark::benchmark Threads::Threads)
  set_property(GLOBAL APPEND PROPERTY VELMOR_BENCHMARK_TARGETS ${target})
endfunction()
