# The layers of the tree and the links each may make. Every library target
# belongs to the layer of the folder it is defined in; at the end of the
# configuration velmor_check_layers() reads each library's LINK_LIBRARIES and
# INTERFACE_LINK_LIBRARIES and fails the configuration on a link that the
# table below does not allow. Include folders obey the same table: a folder
# a library puts on its include path by name (what it gets through its
# links is checked as links) belongs to the component whose list defines
# the nearest libraries around it, and a library may name it only where it
# may link that component. A lower layer that must reach a higher one takes
# a callback or a table of functions instead (docs/layout.md).
#
# Two chains meet in the product, each layer low to high:
#   console OS layer -> live translator -> runtime -> resumable core
#     -> game code -> game sections
#   GPU interface -> GPU backends -> renderer -> UI toolkit
# Libraries of one folder (a component's own parts) may always link each
# other; libraries of two folders in one layer only where the layer says
# PEERS. Test programs (velmor_tests(), wherever they are defined) and the
# libraries they alone use (those defined after velmor_tests_follow(), in a
# folder named tests, or in bench/) may link anything; no other library may
# link them.

# velmor_layer(<name> FOLDERS <folder>... [LINKS <layer>...] [PEERS])
# A folder is relative to the top of the tree ("." the top itself) and
# holds every folder below it that no longer folder of the table names.
macro(velmor_layer name)
  cmake_parse_arguments(velmor_layer_arg "PEERS" "" "FOLDERS;LINKS" ${ARGN})
  set(VELMOR_LAYER_LINKS_${name} ${velmor_layer_arg_LINKS})
  set(VELMOR_LAYER_PEERS_${name} ${velmor_layer_arg_PEERS})
  list(APPEND VELMOR_LAYER_NAMES ${name})
  foreach(folder IN LISTS velmor_layer_arg_FOLDERS)
    list(APPEND VELMOR_LAYER_FOLDERS ${folder})
    set(VELMOR_LAYER_OF_FOLDER_${folder} ${name})
  endforeach()
endmacro()

set(VELMOR_LAYER_NAMES)
set(VELMOR_LAYER_FOLDERS)
# Own code standing in for libraries this machine lacks.
velmor_layer(libraries FOLDERS lib)
velmor_layer(console_os FOLDERS divederirid LINKS libraries)
velmor_layer(translator FOLDERS D64Edorid LINKS console_os libraries)
velmor_layer(runtime FOLDERS libdideve LINKS translator console_os libraries)
velmor_layer(input_mapping FOLDERS input-mapping LINKS runtime console_os libraries)
velmor_layer(resumable_core FOLDERS resumable LINKS runtime console_os)
# What every section's translated functions share, and the call-site tables
# generated from their sources.
velmor_layer(game_code FOLDERS game/code tools/sitegen LINKS resumable_core runtime console_os)
velmor_layer(game_sections FOLDERS game LINKS game_code resumable_core runtime console_os)
velmor_layer(gpu_interface FOLDERS gpu tools/spirv_opnames LINKS libraries PEERS)
velmor_layer(gpu_backends FOLDERS gpu/vulkan gpu/d3d12 gpu/metal LINKS gpu_interface libraries)
velmor_layer(renderer FOLDERS renderer LINKS gpu_backends gpu_interface libraries)
velmor_layer(ui_toolkit FOLDERS dideveui
  LINKS renderer gpu_backends gpu_interface input_mapping runtime console_os libraries)
# The product stacks too, each sub-layer on those below it and on every
# layer below the product; the components of one sub-layer may use each
# other. A lower one reaches a higher one through the *_services() tables
# the shell fills at start-up.
# The top folder defines the program's build identity (cmake/BuildInfo.cmake),
# which every sub-layer may name.
velmor_layer(build_identity FOLDERS .)
set(velmor_below_product build_identity ui_toolkit renderer gpu_backends gpu_interface game_sections game_code
  resumable_core input_mapping runtime translator console_os libraries)
# The platform services.
velmor_layer(product_platform FOLDERS src/platform LINKS ${velmor_below_product})
# What the player's games stand on: teams and the game's files, save states
# and paks, the controller ports, the devices the game is sent to, the
# setup screens' kit and first run, and save sync.
velmor_layer(product_stores FOLDERS src/content src/saves src/input src/devices src/setup src/sync
  LINKS product_platform ${velmor_below_product} PEERS)
# The modes and screens over them: the seasons, the crews, the product UI
# and the presentation extras.
velmor_layer(product_modes FOLDERS src/season src/crew src/ui src/presentation
  LINKS product_stores product_platform ${velmor_below_product} PEERS)
# The ROM export, which writes the product UI's house rules onto a
# cartridge and adds its tab to the settings.
velmor_layer(product_export FOLDERS src/setup/export
  LINKS product_modes product_stores product_platform ${velmor_below_product})
# The application shell, which fills every service table.
velmor_layer(product_shell FOLDERS src/main src
  LINKS product_export product_modes product_stores product_platform ${velmor_below_product})
velmor_layer(tests FOLDERS tests bench)

# The game's sections link downward only: the main segment links the boot
# segment, which loads it and calls its functions by console address; the
# overlays and stadiums link both resident segments, whose engine services
# they call. A section links no overlay: the main segment calls the
# overlays' routines by their declarations, whose code the program links
# beside it (seeing a header is no link). Each pair is <library>:<library
# it links>.
set(VELMOR_KNOWN_LINKS
  game_main:game_boot
  game_ovl_a:game_main game_ovl_a:game_boot
  game_ovl_b:game_main game_ovl_b:game_boot
  game_ovl_c:game_main game_ovl_c:game_boot
  game_stadiums:game_main game_stadiums:game_boot)
# The include folders of components a library may name though it may not
# link them, each <library>:<folder>: the main segment sees the overlays'
# function declarations (the game-code check allows it their functions.hpp
# alone), and the header-only names of the game's words, which the product
# reads and no section links (its links above are the only ones allowed),
# hold every section's names headers.
set(VELMOR_KNOWN_INCLUDES
  game_main:game/ovl_a game_main:game/ovl_b game_main:game/ovl_c game_main:game/stadiums
  game_names:game/main game_names:game/ovl_a game_names:game/ovl_b game_names:game/ovl_c game_names:game/stadiums)

# velmor_layers_note_tests_follow(): what the current folder defines from
# here on serves its tests alone (velmor_tests_follow() calls it).
macro(velmor_layers_note_tests_follow)
  get_property(velmor_layers_program_targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  set_property(DIRECTORY PROPERTY VELMOR_PROGRAM_TARGETS ${velmor_layers_program_targets})
  set_property(DIRECTORY PROPERTY VELMOR_TESTS_FOLLOW TRUE)
endmacro()

function(velmor_layers_targets_below directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    velmor_layers_targets_below(${subdirectory} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The folder of the table that holds `directory`, or nothing.
function(velmor_layers_folder_of root directory out)
  file(RELATIVE_PATH relative ${root} ${directory})
  if(relative STREQUAL "")
    set(relative .)
  endif()
  set(best)
  foreach(folder IN LISTS VELMOR_LAYER_FOLDERS)
    string(LENGTH "${folder}" length)
    string(LENGTH "${best}" best_length)
    if((relative STREQUAL folder OR relative MATCHES "^${folder}/") AND length GREATER best_length)
      set(best ${folder})
    endif()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# The layer of a target: "tests" for what only tests use, nothing for a
# target outside every folder of the table.
function(velmor_layers_layer_of root target out)
  get_target_property(directory ${target} SOURCE_DIR)
  get_property(follows DIRECTORY ${directory} PROPERTY VELMOR_TESTS_FOLLOW)
  get_property(program_targets DIRECTORY ${directory} PROPERTY VELMOR_PROGRAM_TARGETS)
  get_target_property(test_program ${target} VELMOR_TEST_PROGRAM)
  file(RELATIVE_PATH relative ${root} ${directory})
  if(test_program OR (follows AND NOT target IN_LIST program_targets) OR relative MATCHES "(^|/)tests(/|$)")
    set(${out} tests PARENT_SCOPE)
    return()
  endif()
  velmor_layers_folder_of(${root} ${directory} folder)
  if(folder)
    set(${out} ${VELMOR_LAYER_OF_FOLDER_${folder}} PARENT_SCOPE)
  else()
    set(${out} "" PARENT_SCOPE)
  endif()
endfunction()

# Whether a target is the tree's own: outside packages are imported, or
# built from sources outside the tree (GoogleTest in the Windows build).
function(velmor_layers_own root target out)
  get_target_property(imported ${target} IMPORTED)
  get_target_property(directory ${target} SOURCE_DIR)
  file(RELATIVE_PATH relative ${root} ${directory})
  if(imported OR relative MATCHES "^\\.\\./")
    set(${out} FALSE PARENT_SCOPE)
  else()
    set(${out} TRUE PARENT_SCOPE)
  endif()
endfunction()

# The tree's own targets that `target` names in its link lists, outside
# packages (plain library names and files among them) dropped.
function(velmor_layers_links_of root target out)
  get_target_property(type ${target} TYPE)
  set(items)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} LINK_LIBRARIES)
    if(own)
      list(APPEND items ${own})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND items ${interface})
  endif()
  # Every name the lists hold, generator expressions taken apart: a target
  # named anywhere in one, under a condition or a wrapper, counts as linked.
  string(REGEX REPLACE "\\$<[A-Za-z0-9_]+:" ";" items "${items}")
  string(REPLACE ">:" ";" items "${items}")
  string(REGEX REPLACE "[$<>,]" ";" items "${items}")
  set(links)
  foreach(item IN LISTS items)
    if(NOT TARGET "${item}")
      continue()
    endif()
    velmor_layers_own(${root} ${item} own)
    if(own)
      list(APPEND links ${item})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES links)
  set(${out} ${links} PARENT_SCOPE)
endfunction()

# The folders below `root` that define libraries of the tree, each a
# component's list.
function(velmor_layers_component_dirs root targets out)
  set(dirs)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    velmor_layers_own(${root} ${target} own)
    if(type MATCHES "_LIBRARY$" AND own)
      get_target_property(directory ${target} SOURCE_DIR)
      list(APPEND dirs ${directory})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES dirs)
  set(${out} ${dirs} PARENT_SCOPE)
endfunction()

# The component list folder nearest around `path` (a folder of the source
# tree, or one of the build tree taken at the same place in the source
# tree), or nothing for a folder outside both.
function(velmor_layers_component_of root build path dirs out)
  if(path MATCHES "^${build}(/|$)")
    string(REGEX REPLACE "^${build}" "${root}" path "${path}")
  endif()
  set(best)
  foreach(dir IN LISTS dirs)
    string(LENGTH "${dir}" length)
    string(LENGTH "${best}" best_length)
    if((path STREQUAL dir OR path MATCHES "^${dir}/") AND length GREATER best_length)
      set(best ${dir})
    endif()
  endforeach()
  set(${out} ${best} PARENT_SCOPE)
endfunction()

# The include folders `target` names itself, as <folder> or, for a folder
# list taken from another library, target:<library>.
function(velmor_layers_includes_of target out)
  get_target_property(type ${target} TYPE)
  set(items)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(own ${target} INCLUDE_DIRECTORIES)
    if(own)
      list(APPEND items ${own})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_INCLUDE_DIRECTORIES)
  if(interface)
    list(APPEND items ${interface})
  endif()
  set(includes)
  foreach(item IN LISTS items)
    if(item MATCHES "^\\$<TARGET_PROPERTY:([^,>]+),[A-Z_]*INCLUDE_DIRECTORIES>$")
      list(APPEND includes target:${CMAKE_MATCH_1})
    elseif(item MATCHES "^\\$<BUILD_INTERFACE:(.*)>$")
      list(APPEND includes ${CMAKE_MATCH_1})
    elseif(NOT item MATCHES "^\\$<")
      list(APPEND includes ${item})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES includes)
  set(${out} ${includes} PARENT_SCOPE)
endfunction()

# Whether a library of layer `layer` may use one of `used_layer`: its own
# layer's table entry, or a layer of peers.
function(velmor_layers_allowed layer used_layer out)
  if(used_layer IN_LIST VELMOR_LAYER_LINKS_${layer} OR (used_layer STREQUAL layer AND VELMOR_LAYER_PEERS_${layer}))
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Appends to `faults_var` a line for each include folder of `target` (of
# `layer`, defined in `directory`) that reaches a component it may not link.
function(velmor_layers_check_includes root build target layer directory dirs faults_var)
  set(faults ${${faults_var}})
  velmor_layers_includes_of(${target} includes)
  foreach(include IN LISTS includes)
    if(include MATCHES "^target:(.*)$")
      set(used ${CMAKE_MATCH_1})
      if(NOT TARGET ${used})
        continue()
      endif()
      velmor_layers_own(${root} ${used} own)
      if(NOT own)
        continue()
      endif()
      get_target_property(used_directory ${used} SOURCE_DIR)
      set(shown "the include folders of ${used}")
    else()
      velmor_layers_component_of(${root} ${build} "${include}" "${dirs}" used_directory)
      if(NOT used_directory)
        continue()
      endif()
      file(RELATIVE_PATH shown ${root} ${include})
      if(include MATCHES "^${build}(/|$)")
        file(RELATIVE_PATH shown ${build} ${include})
      endif()
    endif()
    file(RELATIVE_PATH used_folder ${root} ${used_directory})
    if(used_folder STREQUAL "")
      set(used_folder .)
    endif()
    if(used_directory STREQUAL directory AND NOT shown MATCHES "(^|/)tests(/|$)")
      continue()
    endif()
    if(shown MATCHES "(^|/)tests(/|$)")
      set(used_layer tests)
    else()
      velmor_layers_folder_of(${root} ${used_directory} used_table_folder)
      set(used_layer ${VELMOR_LAYER_OF_FOLDER_${used_table_folder}})
    endif()
    velmor_layers_allowed(${layer} "${used_layer}" allowed)
    if(allowed OR "${target}:${used_folder}" IN_LIST VELMOR_KNOWN_INCLUDES)
      continue()
    endif()
    list(APPEND faults "${target} (${layer}) includes ${shown} (${used_layer})")
  endforeach()
  set(${faults_var} ${faults} PARENT_SCOPE)
endfunction()

# The table as the build's check of includes (layer_includes.py) reads it,
# written to `table_file` where it differs, and the generated sources of the
# libraries and programs that tests do not alone use, which the check reads
# once they are made, into `generated_var`. A program built from any of the
# tests' own sources (those in tests or fuzz folders: a fuzz target, a
# test's stand-in for an outside program, the program with a test's ROM
# hash), and a library built from them alone, serves the tests alone.
function(velmor_layers_write_table root targets component_dirs table_file generated_var)
  set(table "root\t${root}\nbuild\t${CMAKE_BINARY_DIR}\n")
  foreach(layer IN LISTS VELMOR_LAYER_NAMES)
    set(peers 0)
    if(VELMOR_LAYER_PEERS_${layer})
      set(peers 1)
    endif()
    list(JOIN VELMOR_LAYER_LINKS_${layer} "\t" links)
    string(APPEND table "layer\t${layer}\t${peers}\t${links}\n")
  endforeach()
  foreach(folder IN LISTS VELMOR_LAYER_FOLDERS)
    string(APPEND table "folder\t${folder}\t${VELMOR_LAYER_OF_FOLDER_${folder}}\n")
  endforeach()
  foreach(dir IN LISTS component_dirs)
    file(RELATIVE_PATH relative ${root} ${dir})
    string(APPEND table "component\t${relative}\n")
  endforeach()
  set(generated)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    velmor_layers_own(${root} ${target} own)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" OR NOT own)
      continue()
    endif()
    velmor_layers_layer_of(${root} ${target} layer)
    get_target_property(directory ${target} SOURCE_DIR)
    get_target_property(binary_directory ${target} BINARY_DIR)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources EXCLUDE REGEX "^\\$<")
    set(made)
    set(test_sources)
    foreach(source IN LISTS sources)
      get_source_file_property(generated_source ${source} TARGET_DIRECTORY ${target} GENERATED)
      if(generated_source)
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${binary_directory})
        list(APPEND made ${source})
      else()
        get_filename_component(source ${source} ABSOLUTE BASE_DIR ${directory})
      endif()
      file(RELATIVE_PATH source ${root} ${source})
      if(source MATCHES "(^|/)(tests|fuzz)/")
        list(APPEND test_sources ${source})
      endif()
    endforeach()
    list(LENGTH sources source_count)
    list(LENGTH test_sources test_source_count)
    if(test_sources AND (type STREQUAL "EXECUTABLE" OR test_source_count EQUAL source_count))
      set(layer tests)
    endif()
    file(RELATIVE_PATH relative ${root} ${directory})
    string(APPEND table "target\t${target}\t${layer}\t${relative}\n")
    if(NOT layer STREQUAL "tests")
      list(APPEND generated ${made})
    endif()
  endforeach()
  # A library includes what it may link, and the folders listed by name.
  foreach(known IN LISTS VELMOR_KNOWN_LINKS VELMOR_KNOWN_INCLUDES)
    string(REPLACE ":" ";" known "${known}")
    list(GET known 0 target)
    list(GET known 1 used)
    if(NOT TARGET ${target})
      continue()
    endif()
    get_target_property(directory ${target} SOURCE_DIR)
    file(RELATIVE_PATH relative ${root} ${directory})
    if(TARGET ${used})
      get_target_property(used ${used} SOURCE_DIR)
      file(RELATIVE_PATH used ${root} ${used})
    endif()
    string(APPEND table "known\t${relative}\t${used}\n")
  endforeach()
  file(WRITE ${table_file}.new "${table}")
  file(COPY_FILE ${table_file}.new ${table_file} ONLY_IF_DIFFERENT)
  list(REMOVE_DUPLICATES generated)
  set(${generated_var} ${generated} PARENT_SCOPE)
endfunction()

# velmor_check_includes(<root> <targets> <component dirs>): every build
# follows each compiled source's includes to the files they reach and fails
# on one the table refuses, however its path is written
# (cmake/layer_includes.py). A configuration that builds only its test
# programs runs it too.
function(velmor_check_includes root targets component_dirs)
  if(NOT CMAKE_EXPORT_COMPILE_COMMANDS)
    message(FATAL_ERROR "The check of includes reads the compile database: set CMAKE_EXPORT_COMPILE_COMMANDS")
  endif()
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(work ${CMAKE_BINARY_DIR}/layer_includes)
  velmor_layers_write_table(${root} "${targets}" "${component_dirs}" ${work}/table.tsv generated)
  # CMake writes the compile database anew at every configuration: the check
  # runs again only when it changed.
  add_custom_command(OUTPUT ${work}/compile_commands.json
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_BINARY_DIR}/compile_commands.json
      ${work}/compile_commands.json
    DEPENDS ${CMAKE_BINARY_DIR}/compile_commands.json
    VERBATIM)
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/layer_includes.py)
  add_custom_command(OUTPUT ${work}/checked.stamp
    COMMAND ${Python3_EXECUTABLE} ${script} --table ${work}/table.tsv --database ${work}/compile_commands.json
      --stamp ${work}/checked.stamp --depfile ${work}/checked.d
    DEPENDS ${script} ${work}/table.tsv ${work}/compile_commands.json ${generated}
    DEPFILE ${work}/checked.d
    COMMENT "Checking the includes against the layers"
    VERBATIM)
  add_custom_target(velmor_layer_includes ALL DEPENDS ${work}/checked.stamp)
  if(TARGET velmor_test_programs)
    add_dependencies(velmor_test_programs velmor_layer_includes)
  endif()
endfunction()

# velmor_check_layers(<root>): fails the configuration on every library
# that has no layer, or links or includes a component its own layer may not
# link, and has the build check the includes each source reaches
# (velmor_check_includes()). <root> is the top of the tree the table's
# folders are relative to.
function(velmor_check_layers root)
  velmor_layers_targets_below(${root} targets)
  velmor_layers_component_dirs(${root} "${targets}" component_dirs)
  velmor_check_includes(${root} "${targets}" "${component_dirs}")
  set(faults)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    velmor_layers_own(${root} ${target} own)
    if(NOT type MATCHES "_LIBRARY$" OR NOT own)
      continue()
    endif()
    velmor_layers_layer_of(${root} ${target} layer)
    get_target_property(directory ${target} SOURCE_DIR)
    if(NOT layer)
      file(RELATIVE_PATH relative ${root} ${directory})
      list(APPEND faults "${target} (in ${relative}) belongs to no layer")
      continue()
    endif()
    if(layer STREQUAL "tests")
      continue()
    endif()
    velmor_layers_check_includes(${root} ${CMAKE_BINARY_DIR} ${target} ${layer} ${directory} "${component_dirs}" faults)
    velmor_layers_links_of(${root} ${target} links)
    foreach(link IN LISTS links)
      get_target_property(link_directory ${link} SOURCE_DIR)
      velmor_layers_layer_of(${root} ${link} link_layer)
      if(link_directory STREQUAL directory AND NOT link_layer STREQUAL "tests")
        continue()
      endif()
      velmor_layers_allowed(${layer} "${link_layer}" allowed)
      if(allowed OR "${target}:${link}" IN_LIST VELMOR_KNOWN_LINKS)
        continue()
      endif()
      list(APPEND faults "${target} (${layer}) links ${link} (${link_layer})")
    endforeach()
  endforeach()
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Links and include folders against the layers (cmake/VelmorLayers.cmake):\n  ${text}\n"
      "A layer links and includes only the layers below it; a lower one reaches up through a callback or a table "
      "of functions.")
  endif()
endfunction()
