# The standard headers the program's own libraries read most, precompiled
# once per library. Reading them is about a third of what compiling one of
# the libraries' sources costs; each library makes its header with its own
# options (position-independent or not, threads, definitions), so that the
# compiler takes it in every one of its sources. A library of a few sources
# would spend more making the header than its sources save, and keeps
# reading the headers itself. The game's sections read it too: their
# sources are small, and the standard headers their runtime headers bring
# (<memory> brings <ostream> in C++20) were half of what one costs. The
# tests' programs and libraries are left out, as they have theirs
# (cmake/VelmorTestBuild.cmake).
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

# velmor_product_headers(<root>): gives every library and program of the
# tree below the tests, of at least the minimum of sources, the header
# above.
function(velmor_product_headers root)
  velmor_product_headers_for_cxx(headers ${VELMOR_PRODUCT_PRECOMPILED_HEADERS})
  set(json_headers ${headers})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    velmor_product_headers_for_cxx(json_headers ${VELMOR_PRODUCT_PRECOMPILED_HEADERS} ${VELMOR_PRODUCT_JSON_HEADER})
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
    if(count GREATER_EQUAL VELMOR_PRODUCT_PRECOMPILED_MINIMUM)
      get_target_property(links ${target} LINK_LIBRARIES)
      if(links AND "nlohmann_json::nlohmann_json" IN_LIST links)
        target_precompile_headers(${target} PRIVATE ${json_headers})
      else()
        target_precompile_headers(${target} PRIVATE ${headers})
      endif()
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE
          "$<$<COMPILE_LANGUAGE:CXX>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread;-Wno-restrict>")
      endif()
    endif()
  endforeach()
endfunction()
