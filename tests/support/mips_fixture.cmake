# velmor_mips_fixture(<name> SOURCES <.s and .c files> [TEXT_ADDRESS <hex>]
#                     [LINK_OPTIONS <ld options>...] [AS_OPTIONS <as options>...]
#                     [LINK_SCRIPT <ld script>] [DEPENDS <files the sources include>...])
#
# Builds MIPS code for the console's CPU with Debian's cross tools: assembly
# with `as -EB -march=vr4300`, C with the cross gcc (no PIC, no gp-relative
# data, no sibling calls), linked with relocations kept (`ld -q`) so that
# .text starts at TEXT_ADDRESS (default 0x80400000); LINK_OPTIONS can define
# absolute symbols (--defsym) for code outside the fixture; LINK_SCRIPT
# replaces the fixtures' own linker script. Writes into
# ${CMAKE_CURRENT_BINARY_DIR}/mips_fixtures:
#   <name>.elf      the linked file
#   <name>.text     the bytes of .text
#   <name>.objdump  the cross objdump's listing of those bytes at their address
# and adds the target <name>_fixture that builds them.
find_program(VELMOR_MIPS_AS mips-linux-gnu-as REQUIRED)
find_program(VELMOR_MIPS_GCC mips-linux-gnu-gcc REQUIRED)
find_program(VELMOR_MIPS_LD mips-linux-gnu-ld REQUIRED)
find_program(VELMOR_MIPS_OBJCOPY mips-linux-gnu-objcopy REQUIRED)
find_program(VELMOR_MIPS_OBJDUMP mips-linux-gnu-objdump REQUIRED)
set(VELMOR_MIPS_LINK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/mips_fixture.ld)
set(VELMOR_MIPS_LISTING_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/mips_listing.cmake)

# The reference listing of raw instruction words at an address.
function(velmor_objdump_listing input output address)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${VELMOR_MIPS_OBJDUMP} -DINPUT=${input} -DOUTPUT=${output}
            -DADDRESS=${address} -P ${VELMOR_MIPS_LISTING_SCRIPT}
    DEPENDS ${input} ${VELMOR_MIPS_LISTING_SCRIPT}
    COMMENT "Listing ${input} with the MIPS cross objdump"
    VERBATIM)
endfunction()

# velmor_mips_objects(<name> <objects variable> SOURCES <.s and .c files>
#                     [AS_OPTIONS <options>...] [GCC_OPTIONS <options>...]
#                     [DEPENDS <files the sources include>...])
#
# Assembles (`as -EB -march=vr4300`) and compiles (the cross gcc without PIC,
# gp-relative data or sibling calls) each source into
# mips_fixtures/<name>.<stem>.o and sets the variable to the objects.
function(velmor_mips_objects name objects_variable)
  cmake_parse_arguments(ARG "" "" "SOURCES;AS_OPTIONS;GCC_OPTIONS;DEPENDS" ${ARGN})
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/mips_fixtures)
  file(MAKE_DIRECTORY ${dir})
  set(objects)
  foreach(source IN LISTS ARG_SOURCES)
    get_filename_component(stem ${source} NAME_WE)
    get_filename_component(extension ${source} LAST_EXT)
    set(object ${dir}/${name}.${stem}.o)
    if(extension STREQUAL ".c")
      set(compile ${VELMOR_MIPS_GCC} -EB -march=vr4300 ${ARG_GCC_OPTIONS} -mno-abicalls -fno-pic -G0
          -fno-optimize-sibling-calls -O2 -ffreestanding -c ${source} -o ${object})
    else()
      set(compile ${VELMOR_MIPS_AS} -EB -march=vr4300 ${ARG_AS_OPTIONS} -o ${object} ${source})
    endif()
    add_custom_command(OUTPUT ${object} COMMAND ${compile} DEPENDS ${source} ${ARG_DEPENDS} VERBATIM)
    list(APPEND objects ${object})
  endforeach()
  set(${objects_variable} ${objects} PARENT_SCOPE)
endfunction()

function(velmor_mips_fixture name)
  cmake_parse_arguments(ARG "" "TEXT_ADDRESS;LINK_SCRIPT" "SOURCES;LINK_OPTIONS;AS_OPTIONS;DEPENDS" ${ARGN})
  if(NOT ARG_TEXT_ADDRESS)
    set(ARG_TEXT_ADDRESS 0x80400000)
  endif()
  if(NOT ARG_LINK_SCRIPT)
    set(ARG_LINK_SCRIPT ${VELMOR_MIPS_LINK_SCRIPT})
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/mips_fixtures)
  velmor_mips_objects(${name} objects SOURCES ${ARG_SOURCES} AS_OPTIONS ${ARG_AS_OPTIONS} DEPENDS ${ARG_DEPENDS})
  add_custom_command(OUTPUT ${dir}/${name}.elf
    COMMAND ${VELMOR_MIPS_LD} -EB -q -T ${ARG_LINK_SCRIPT}
            --section-start=.text=${ARG_TEXT_ADDRESS} ${ARG_LINK_OPTIONS} -o ${dir}/${name}.elf ${objects}
    DEPENDS ${objects} ${ARG_LINK_SCRIPT}
    VERBATIM)
  add_custom_command(OUTPUT ${dir}/${name}.text
    COMMAND ${VELMOR_MIPS_OBJCOPY} -O binary --only-section=.text ${dir}/${name}.elf ${dir}/${name}.text
    DEPENDS ${dir}/${name}.elf
    VERBATIM)
  velmor_objdump_listing(${dir}/${name}.text ${dir}/${name}.objdump ${ARG_TEXT_ADDRESS})
  add_custom_target(${name}_fixture DEPENDS ${dir}/${name}.elf ${dir}/${name}.text ${dir}/${name}.objdump)
endfunction()

# velmor_mips_reference_program(<name> ABI <o32|n32> SOURCES <.s and .c files>)
#
# A static program for qemu's user-mode MIPS, the reference CPU of the
# translation tests, built from the same sources as fixtures: o32 runs on
# qemu-mips (32-bit registers, float mode FR=0), n32 on qemu-mipsn32 with
# the R4000 CPU (64-bit registers, FR=1). Assembly sees the symbol N32
# defined for n32. Writes ${CMAKE_CURRENT_BINARY_DIR}/mips_fixtures/<name>
# and adds the target <name>_program.
find_program(VELMOR_QEMU_MIPS qemu-mips REQUIRED)
find_program(VELMOR_QEMU_MIPSN32 qemu-mipsn32 REQUIRED)

function(velmor_mips_reference_program name)
  cmake_parse_arguments(ARG "" "ABI" "SOURCES" ${ARGN})
  if(ARG_ABI STREQUAL "n32")
    set(as_abi -mabi=n32 --defsym N32=1)
    set(gcc_abi -mabi=n32)
    set(ld_abi -m elf32btsmipn32)
  else()
    set(as_abi -mabi=32)
    set(gcc_abi -mabi=32)
    set(ld_abi)
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/mips_fixtures)
  velmor_mips_objects(${name} objects SOURCES ${ARG_SOURCES} AS_OPTIONS ${as_abi} GCC_OPTIONS ${gcc_abi})
  add_custom_command(OUTPUT ${dir}/${name}
    COMMAND ${VELMOR_MIPS_LD} -EB ${ld_abi} -static -e __start -o ${dir}/${name} ${objects}
    DEPENDS ${objects}
    VERBATIM)
  add_custom_target(${name}_program DEPENDS ${dir}/${name})
endfunction()
