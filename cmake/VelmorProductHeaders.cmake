# The standard headers the program's own libraries read most, precompiled.
# Reading them is about a third of what compiling one of the libraries'
# sources costs. The header is made once for all the libraries whose options
# the compiler takes it with, not once per library: one is 76 MB, and one
# per library was most of a build folder's disk. A library of a few sources
# keeps reading the headers itself. The game's sections read it too: their
# sources are small, and the standard headers their runtime headers bring
# (<memory> brings <ostream> in C++20) were half of what one costs. The
# tests' programs and libraries are left out, as they have theirs
# (cmake/VelmorTestBuild.cmake).
# What the compilers refuse a shared header for, each reading it with
# -Winvalid-pch (a warning, and so an error where warnings are):
#   a definition the header was made with and the source lacks: the header
#              is made with none, a library's own definitions (none of
#              which the standard headers read) come after it;
#   -pthread   which defines _REENTRANT, and in clang is an option of the
#              language: every library that reads the header is compiled
#              with it, as most already were through the libraries they
#              link;
#   the fuzzers' edge counters, which clang records in the header: the
#              sanitizer build with fuzzing makes one header for the
#              libraries a fuzz target reaches and one for the others
#              (cmake/VelmorFuzzCoverage.cmake);
#   the JSON library, below.
# GCC 12 reads the standard headers out of a precompiled header as if they
# were the program's own: its flow analysis then reports, inside
# std::string's own copies (operator+ on a temporary, above all), the
# out-of-bounds and overflowing accesses it otherwise keeps to itself as a
# system header's, where there are none. Those warnings are off where the
# header is read.
set(VELMOR_PRODUCT_PRECOMPILED_HEADERS
  <algorithm> <array> <atomic> <chrono> <cstdint> <cstring> <filesystem> <functional> <map> <memory>
  <mutex> <optional> <span> <string> <string_view> <unordered_map> <utility> <vector>)
set(VELMOR_PRODUCT_PRECOMPILED_MINIMUM 8)
# The JSON library's header is the heaviest one the program's sources read.
# Clang takes out of a precompiled header only the declarations a source
# names, so the libraries that link the JSON library get it in theirs: a
# source that reads JSON is spared parsing it, one that does not costs the
# same. GCC loads the whole header into every source, and there the sources
# that read no JSON lose more than those that do save.
set(VELMOR_PRODUCT_JSON_HEADER <nlohmann/json.hpp>)

# How many C++ sources of `target` are its own code (no test or fuzz source).
function(velmor_product_headers_count root target out)
  get_target_property(directory ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  set(count 0)
  foreach(source IN LISTS sources)
    if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(cpp|cc|cxx)$")
      continue()
    endif()
    get_filename_component(path ${source} ABSOLUTE BASE_DIR ${directory})
    velmor_test_build_is_test_source(${root} ${path} is_test)
    if(NOT is_test)
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  set(${out} ${count} PARENT_SCOPE)
endfunction()

# The headers as `target_precompile_headers` takes them, for C++ sources.
function(velmor_product_headers_for_cxx out)
  list(TRANSFORM ARGN PREPEND "$<$<COMPILE_LANGUAGE:CXX>:" OUTPUT_VARIABLE headers)
  list(TRANSFORM headers APPEND ">")
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# The options both a library that reads the header and the header's maker
# are compiled with.
function(velmor_product_headers_options target)
  if(NOT WIN32)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-pthread>)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE
      "$<$<COMPILE_LANGUAGE:CXX>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread;-Wno-restrict>")
  endif()
endfunction()

# The target that makes the header for libraries that link the JSON library
# (`json`) and carry the fuzzers' counters (`counted`), made on first use;
# its name in `out`.
function(velmor_product_headers_maker json counted out)
  set(name velmor_product_headers)
  set(headers ${VELMOR_PRODUCT_PRECOMPILED_HEADERS})
  if(json)
    string(APPEND name _with_json)
    list(APPEND headers ${VELMOR_PRODUCT_JSON_HEADER})
  endif()
  if(NOT counted)
    string(APPEND name _without_fuzz_counters)
  endif()
  set(${out} ${name} PARENT_SCOPE)
  if(TARGET ${name})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The libraries' precompiled header is made with this file's options.\n")
  add_library(${name} OBJECT ${source})
  if(NOT counted)
    target_compile_options(${name} PRIVATE -fno-sanitize=fuzzer-no-link)
  endif()
  target_compile_options(${name} PRIVATE ${VELMOR_WARNINGS})
  velmor_product_headers_options(${name})
  velmor_product_headers_for_cxx(cxx_headers ${headers})
  target_precompile_headers(${name} PRIVATE ${cxx_headers})
endfunction()

# velmor_product_headers(<root>): gives every library and program of the
# tree below the tests, of at least the minimum of sources, the header
# above. Runs after velmor_fuzz_coverage, whose choice of the libraries
# without counters it follows.
function(velmor_product_headers root)
  set(reached)
  if(VELMOR_FUZZ)
    velmor_fuzz_coverage_reached(${root} reached)
  endif()
  velmor_layers_targets_below(${root} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY)$")
      continue()
    endif()
    velmor_layers_own(${root} ${target} own)
    velmor_layers_layer_of(${root} ${target} layer)
    if(NOT own OR layer MATCHES "^(tests)?$")
      continue()
    endif()
    velmor_product_headers_count(${root} ${target} count)
    if(count LESS VELMOR_PRODUCT_PRECOMPILED_MINIMUM)
      continue()
    endif()
    set(json FALSE)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND links AND "nlohmann_json::nlohmann_json" IN_LIST links)
      set(json TRUE)
    endif()
    set(counted TRUE)
    if(VELMOR_FUZZ AND NOT target IN_LIST reached)
      set(counted FALSE)
    endif()
    velmor_product_headers_maker(${json} ${counted} maker)
    target_precompile_headers(${target} REUSE_FROM ${maker})
    velmor_product_headers_options(${target})
  endforeach()
endfunction()
