# Compiles GLSL 450 shaders at build time into SPIR-V arrays linked into a
# target. Each shader is known by its stem: StemBlobSPIRV (uint32_t words) and
# StemBlobSPIRV_size (bytes), with empty DXIL and Metal blobs (null, size 0)
# so code that picks a blob by shader format builds everywhere. A header
# <velmor_shaders/Stem.hpp> declares them.
#
#   velmor_add_shader(<target> STEM <name> SOURCE <file> [DEFINES A=1 ...] [STRIP_DEBUG])
#   velmor_add_shaders(<target> SOURCES <file>...)   stem = file name
#
# The stage follows the extension (.vert .frag .comp .geom .rgen .rmiss
# .rchit .rahit .rint .rcall); the entry point is renamed to VSMain, PSMain,
# CSMain or GSMain as the renderer expects, "main" for ray-tracing stages.
# Files a shader includes (#include with GL_GOOGLE_include_directive, found
# beside the shader) are tracked through a dependency file. STRIP_DEBUG
# leaves out the source and name records, which the SPIR-V specialiser does
# not read.

find_program(VELMOR_GLSLANG glslangValidator REQUIRED)

set(VELMOR_SHADER_TEMPLATE_DIR ${CMAKE_CURRENT_LIST_DIR})

function(velmor_add_shader target)
  cmake_parse_arguments(ARG "STRIP_DEBUG" "STEM;SOURCE" "DEFINES" ${ARGN})
  get_filename_component(source ${ARG_SOURCE} ABSOLUTE)
  get_filename_component(extension ${source} LAST_EXT)
  set(entry main)
  if(extension STREQUAL ".vert")
    set(entry VSMain)
  elseif(extension STREQUAL ".frag")
    set(entry PSMain)
  elseif(extension STREQUAL ".comp")
    set(entry CSMain)
  elseif(extension STREQUAL ".geom")
    set(entry GSMain)
  endif()

  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/velmor_shaders)
  set(words ${out_dir}/${ARG_STEM}.spv.inc)
  set(depfile ${out_dir}/${ARG_STEM}.spv.d)
  set(header ${out_dir}/include/velmor_shaders/${ARG_STEM}.hpp)
  set(unit ${out_dir}/${ARG_STEM}.cpp)
  set(define_args)
  foreach(define IN LISTS ARG_DEFINES)
    list(APPEND define_args -D${define})
  endforeach()
  set(entry_args)
  if(NOT entry STREQUAL "main")
    set(entry_args -e ${entry} --source-entrypoint main)
  endif()
  set(debug_args)
  if(ARG_STRIP_DEBUG)
    set(debug_args -g0)
  endif()

  add_custom_command(
    OUTPUT ${words}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
    COMMAND ${VELMOR_GLSLANG} -V --quiet --target-env vulkan1.2 ${entry_args} ${debug_args} ${define_args}
            --depfile ${depfile} -x -o ${words} ${source}
    DEPENDS ${source}
    DEPFILE ${depfile}
    COMMENT "Compiling shader ${ARG_STEM}"
    VERBATIM)

  set(STEM ${ARG_STEM})
  configure_file(${VELMOR_SHADER_TEMPLATE_DIR}/shader_blob.hpp.in ${header} @ONLY)
  configure_file(${VELMOR_SHADER_TEMPLATE_DIR}/shader_blob.cpp.in ${unit} @ONLY)
  set_source_files_properties(${unit} PROPERTIES OBJECT_DEPENDS ${words})
  target_sources(${target} PRIVATE ${unit})
  target_include_directories(${target} PUBLIC ${out_dir}/include PRIVATE ${out_dir})
endfunction()

function(velmor_add_shaders target)
  cmake_parse_arguments(ARG "" "" "SOURCES" ${ARGN})
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(stem ${source} NAME_WE)
    velmor_add_shader(${target} STEM ${stem} SOURCE ${source})
  endforeach()
endfunction()
