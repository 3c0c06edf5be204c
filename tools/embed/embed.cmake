# Builds a file's bytes into a target as a constant array:
#
#   velmor_embed_file(<target> SOURCE <file> NAMESPACE <ns> SYMBOL <name>)
#
# defines `const unsigned char <ns>::<name>[]` and `const size_t
# <ns>::<name>_size`, regenerated whenever the file changes.

set(VELMOR_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_file.cmake)

function(velmor_embed_file target)
  cmake_parse_arguments(ARG "" "SOURCE;NAMESPACE;SYMBOL" "" ${ARGN})
  get_filename_component(source ${ARG_SOURCE} ABSOLUTE)
  set(unit ${CMAKE_CURRENT_BINARY_DIR}/velmor_embed/${ARG_SYMBOL}.cpp)
  add_custom_command(
    OUTPUT ${unit}
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${source} -DOUTPUT=${unit} -DNAMESPACE=${ARG_NAMESPACE}
            -DSYMBOL=${ARG_SYMBOL} -P ${VELMOR_EMBED_SCRIPT}
    DEPENDS ${source} ${VELMOR_EMBED_SCRIPT}
    COMMENT "Embedding ${ARG_SYMBOL}"
    VERBATIM)
  target_sources(${target} PRIVATE ${unit})
endfunction()
