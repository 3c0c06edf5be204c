# The fuzzers steer by edge counters, which the sanitizer build's
# -fsanitize=fuzzer-no-link puts into every object it compiles. Only code a
# fuzz target runs needs them: the libraries the fuzz targets link, and what
# those link in turn. The tests' own code (a fuzz target's entry point among
# it: what steers the fuzzer is the code under it) and the libraries no fuzz
# target reaches (the game's sections) are compiled without them; there they
# were about a fifth of a source's compile, for counters nothing read.

# The targets the fuzz targets link, directly or through others.
function(velmor_fuzz_coverage_reached root out)
  get_property(queue GLOBAL PROPERTY VELMOR_FUZZ_TARGETS)
  set(reached)
  while(queue)
    list(POP_FRONT queue target)
    get_target_property(aliased ${target} ALIASED_TARGET)
    if(aliased)
      set(target ${aliased})
    endif()
    if(target IN_LIST reached)
      continue()
    endif()
    list(APPEND reached ${target})
    velmor_layers_links_of(${root} ${target} links)
    list(APPEND queue ${links})
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

# velmor_fuzz_coverage(<root>): leaves the counters out of every target of
# the tree that no fuzz target reaches. The tests' sources leave them out
# with their other options (cmake/VelmorTestBuild.cmake).
function(velmor_fuzz_coverage root)
  if(NOT VELMOR_FUZZ)
    return()
  endif()
  velmor_fuzz_coverage_reached(${root} reached)
  velmor_layers_targets_below(${root} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY|SHARED_LIBRARY)$" OR target IN_LIST reached)
      continue()
    endif()
    velmor_layers_own(${root} ${target} own)
    if(own)
      target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:C,CXX>:-fno-sanitize=fuzzer-no-link>)
    endif()
  endforeach()
endfunction()
