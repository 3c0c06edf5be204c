# Configures the small tree TREE into BUILD with the arguments after "--" and
# builds its check of includes: fails, printing what the failing step wrote,
# when the configuration or the check does. Each run configures afresh: a
# folder an earlier run configured keeps its generator and its planted
# settings in its cache, which would fail or pass this run for them.
set(arguments)
set(taken FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(index RANGE ${last})
  if(taken)
    list(APPEND arguments "${CMAKE_ARGV${index}}")
  elseif(CMAKE_ARGV${index} STREQUAL "--")
    set(taken TRUE)
  endif()
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${TREE} -B ${BUILD} -G Ninja --fresh ${arguments}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The configuration failed:\n${output}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD} --target velmor_layer_includes
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "The check of includes failed:\n${output}")
endif()
