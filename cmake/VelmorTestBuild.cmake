# How the tests' own code is compiled. Test programs and the libraries only
# tests use are most of a cold build's compiler time, and nothing ships from
# them: they are compiled for the compiler's sake, the libraries they test
# exactly as the program ships.
#   -Og -g1    a test's own code needs no more than this: at -O2 with full
#              debug information a test source took twice as long, and the
#              tests ran no faster (the time they spend is in the libraries
#              and the console threads). Backtraces and line numbers stay.
#              clang (the sanitizer build) compiles it at -O0: its -Og is
#              -O1, whose passes over the instrumented code took a third of
#              a test source's compile, where GCC's -Og costs no more than
#              its -O0.
#   a precompiled header of GoogleTest and the standard headers most tests
#              include, made once for the programs and once for the
#              libraries (whose code is position-independent, the
#              programs' position-independent executables: the two cannot
#              share one) and read by every test source. One per program
#              would take about 110 MB of disk each, 77 of them.
#   folders as definitions, on the sources that read them
#              a test program finds its data (a corpus, a reference
#              picture, a certificate) by a path the build defines, which
#              names the clone's folder: an object that holds it is compiled
#              again in every new clone, whatever the compiler cache holds.
#              Such a definition goes only on the sources that name it (or
#              include, in quotes, a header that does), so that the other
#              sources of the program stay the same in every clone.
# The benchmarks (bench/) measure code at the program's own optimisation and
# keep it, and so do sources of the product or the game that a test program
# compiles itself (a section's functions beside their fakes), which also
# leave out the tests' precompiled header, whose macros no translated source
# should see.

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(VELMOR_TEST_COMPILE_OPTIONS -O0 -g1)
else()
  set(VELMOR_TEST_COMPILE_OPTIONS -Og -g1)
endif()
# At -Og GCC 12's flow analysis sees uninitialised members inside the
# standard library's own std::function and std::regex, and copies past a
# std::string's end in its char_traits, where there are none; the program's
# code is held to both warnings at its own optimisation.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND VELMOR_TEST_COMPILE_OPTIONS -Wno-maybe-uninitialized -Wno-array-bounds)
endif()
# Nothing steers a fuzzer by the tests' own code (cmake/VelmorFuzzCoverage.cmake).
if(VELMOR_FUZZ)
  list(APPEND VELMOR_TEST_COMPILE_OPTIONS -fno-sanitize=fuzzer-no-link)
endif()
set(VELMOR_TEST_PRECOMPILED_HEADERS
  <gtest/gtest.h> <algorithm> <array> <atomic> <bit> <chrono> <cmath> <cstdint> <cstring>
  <filesystem> <fstream> <functional> <map> <memory> <mutex> <optional> <string> <thread> <vector>)
# Under clang the tests' header also carries the JSON library's, which a
# test source that reads no JSON never loads (cmake/VelmorProductHeaders.cmake).
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  list(APPEND VELMOR_TEST_PRECOMPILED_HEADERS <nlohmann/json.hpp>)
endif()

# Whether `path` (a target's source, absolute) is the tests' own code: it
# lies in a tests or fuzz folder, the shared test support's among them.
function(velmor_test_build_is_test_source root path out)
  file(RELATIVE_PATH relative ${root} ${path})
  if(relative MATCHES "(^|/)(tests|fuzz)/" AND path MATCHES "\\.(cpp|cc|cxx)$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Whether `file`, or a header it includes in quotes (found beside it or in
# one of `folders`), names `macro`; the answers are kept for the whole run.
function(velmor_test_build_names file macro folders out)
  get_property(known GLOBAL PROPERTY "velmor_names_${macro}_${file}" SET)
  if(known)
    get_property(answer GLOBAL PROPERTY "velmor_names_${macro}_${file}")
    set(${out} ${answer} PARENT_SCOPE)
    return()
  endif()
  # A header that includes itself, or two that include each other, ends here.
  set_property(GLOBAL PROPERTY "velmor_names_${macro}_${file}" FALSE)
  set(answer FALSE)
  if(NOT EXISTS ${file})
    set(${out} FALSE PARENT_SCOPE)
    return()
  endif()
  file(READ ${file} text)
  if(text MATCHES "(^|[^A-Za-z0-9_])${macro}([^A-Za-z0-9_]|$)")
    set(answer TRUE)
  else()
    get_filename_component(beside ${file} DIRECTORY)
    string(REGEX MATCHALL "#[ \t]*include[ \t]*\"[^\"]+\"" includes "${text}")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE ".*\"([^\"]+)\"" "\\1" name "${include}")
      foreach(folder IN ITEMS ${beside} ${folders})
        if(EXISTS ${folder}/${name} AND NOT IS_DIRECTORY ${folder}/${name})
          get_filename_component(header ${folder}/${name} REALPATH)
          velmor_test_build_names(${header} ${macro} "${folders}" named)
          if(named)
            set(answer TRUE)
          endif()
          break()
        endif()
      endforeach()
      if(answer)
        break()
      endif()
    endforeach()
  endif()
  set_property(GLOBAL PROPERTY "velmor_names_${macro}_${file}" ${answer})
  set(${out} ${answer} PARENT_SCOPE)
endfunction()

# Moves the target's definitions whose values name the source or the build
# folder onto the sources that read them.
function(velmor_test_build_place_paths target)
  set(sources ${ARGN})
  get_target_property(definitions ${target} COMPILE_DEFINITIONS)
  if(NOT definitions)
    return()
  endif()
  get_target_property(folders ${target} INCLUDE_DIRECTORIES)
  if(NOT folders)
    set(folders)
  endif()
  list(FILTER folders EXCLUDE REGEX "\\$<")
  set(kept)
  foreach(definition IN LISTS definitions)
    string(FIND "${definition}" "${CMAKE_SOURCE_DIR}" in_source)
    string(FIND "${definition}" "${CMAKE_BINARY_DIR}" in_build)
    if((in_source EQUAL -1 AND in_build EQUAL -1) OR NOT definition MATCHES "^([A-Za-z_][A-Za-z0-9_]*)=")
      list(APPEND kept "${definition}")
      continue()
    endif()
    set(macro ${CMAKE_MATCH_1})
    # A source that another target compiles as well would carry the
    # definition there too: the definition stays where it was.
    set(readers)
    set(shared FALSE)
    foreach(source IN LISTS sources)
      velmor_test_build_names(${source} ${macro} "${folders}" named)
      if(named)
        list(APPEND readers ${source})
        get_property(users GLOBAL PROPERTY "velmor_users_${source}")
        if(users GREATER 1)
          set(shared TRUE)
        endif()
      endif()
    endforeach()
    if(shared)
      list(APPEND kept "${definition}")
      continue()
    endif()
    foreach(source IN LISTS readers)
      set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_DEFINITIONS "${definition}")
    endforeach()
  endforeach()
  set_property(TARGET ${target} PROPERTY COMPILE_DEFINITIONS "${kept}")
endfunction()

function(velmor_test_build_apply root target)
  get_target_property(directory ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  if(NOT sources)
    return()
  endif()
  set(test_sources)
  set(other_sources)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${directory})
    velmor_test_build_is_test_source(${root} ${path} is_test)
    if(is_test)
      list(APPEND test_sources ${path})
    else()
      list(APPEND other_sources ${path})
    endif()
  endforeach()
  # The options go on each test source (after the target's own on its command
  # line), once, even where two targets of a folder share the source.
  list(GET VELMOR_TEST_COMPILE_OPTIONS 0 level)
  foreach(source IN LISTS test_sources)
    get_property(options SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY COMPILE_OPTIONS)
    if(NOT level IN_LIST options)
      set_property(SOURCE ${source} TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS
        ${VELMOR_TEST_COMPILE_OPTIONS})
    endif()
  endforeach()
  if(NOT test_sources)
    return()
  endif()
  velmor_test_build_place_paths(${target} ${test_sources} ${other_sources})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_precompile_headers(${target} REUSE_FROM velmor_test_headers_for_programs)
  else()
    target_precompile_headers(${target} REUSE_FROM velmor_test_headers_for_libraries)
  endif()
  if(other_sources)
    set_source_files_properties(${other_sources} TARGET_DIRECTORY ${target} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# The two targets that make the precompiled headers, with the options of
# the test sources that read them.
function(velmor_test_build_headers)
  # The header is made with GoogleTest's own options, which a test source
  # that links no GoogleTest (a fuzz corpus's replay, a fixture library)
  # would otherwise lack, and the compiler would refuse the header there.
  # So it is with -pthread, which the libraries found through pkg-config
  # ask for and which defines a macro of its own.
  get_target_property(gtest_options GTest::gtest INTERFACE_COMPILE_OPTIONS)
  if(gtest_options)
    list(APPEND VELMOR_TEST_COMPILE_OPTIONS ${gtest_options})
  endif()
  if(NOT WIN32)
    list(APPEND VELMOR_TEST_COMPILE_OPTIONS -pthread)
  endif()
  set(VELMOR_TEST_COMPILE_OPTIONS ${VELMOR_TEST_COMPILE_OPTIONS} PARENT_SCOPE)
  set(source ${CMAKE_BINARY_DIR}/velmor_test_headers.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The tests' precompiled header is made with this file's options.\n")
  list(TRANSFORM VELMOR_TEST_PRECOMPILED_HEADERS PREPEND "$<$<COMPILE_LANGUAGE:CXX>:" OUTPUT_VARIABLE headers)
  list(TRANSFORM headers APPEND ">")
  add_executable(velmor_test_headers_for_programs ${source})
  target_link_libraries(velmor_test_headers_for_programs PRIVATE GTest::gtest GTest::gtest_main Threads::Threads)
  add_library(velmor_test_headers_for_libraries OBJECT ${source})
  target_link_libraries(velmor_test_headers_for_libraries PRIVATE GTest::gtest)
  foreach(owner velmor_test_headers_for_programs velmor_test_headers_for_libraries)
    target_compile_options(${owner} PRIVATE ${VELMOR_WARNINGS} ${VELMOR_TEST_COMPILE_OPTIONS})
    target_precompile_headers(${owner} PRIVATE ${headers})
  endforeach()
endfunction()

# velmor_test_build(<root>): applies the above to every test program and
# test library of the tree (the layer table's "tests" layer, bench/ left
# out).
function(velmor_test_build root)
  if(VELMOR_PROGRAM_ONLY AND NOT TARGET GTest::gtest)
    return()
  endif()
  velmor_test_build_headers()
  velmor_layers_targets_below(${root} targets)
  # How many targets compile each source.
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(directory ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
      if(NOT source MATCHES "^\\$<")
        get_filename_component(path ${source} ABSOLUTE BASE_DIR ${directory})
        get_property(users GLOBAL PROPERTY "velmor_users_${path}")
        math(EXPR users "0${users} + 1")
        set_property(GLOBAL PROPERTY "velmor_users_${path}" ${users})
      endif()
    endforeach()
  endforeach()
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY)$"
       OR target MATCHES "^velmor_test_headers_for_")
      continue()
    endif()
    velmor_layers_own(${root} ${target} own)
    velmor_layers_layer_of(${root} ${target} layer)
    get_target_property(directory ${target} SOURCE_DIR)
    file(RELATIVE_PATH relative ${root} ${directory})
    if(NOT own OR NOT layer STREQUAL "tests" OR relative MATCHES "^bench(/|$)")
      continue()
    endif()
    velmor_test_build_apply(${root} ${target})
  endforeach()
endfunction()
