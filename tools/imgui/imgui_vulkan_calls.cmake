# Build step (cmake -P): copies the members of Dear ImGui's archive that the
# inspector uses into an archive of its own, with every Vulkan function the
# Vulkan backend calls renamed from vkName to lantern_imgui_vkName, and
# writes the source that defines each renamed function as a jump through
# volk's pointer of that name.
# Inputs: ARCHIVE, OUTPUT_DIR, AR, NM, OBJCOPY.
set(members imgui.o imgui_draw.o imgui_widgets.o imgui_tables.o imgui_impl_sdl.o imgui_impl_vulkan.o)
set(work ${OUTPUT_DIR}/members)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work})

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${work} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed: ${error}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

run(${AR} x ${ARCHIVE} ${members})
run(${NM} --undefined-only --format=just-symbols imgui_impl_vulkan.o)
string(REPLACE "\n" ";" undefined "${output}")
set(renames "")
set(calls "// Generated from Dear ImGui's Vulkan backend: each function jumps through\n")
string(APPEND calls "// volk's pointer of the Vulkan function the backend called by that name.\n")
foreach(symbol IN LISTS undefined)
  if(NOT symbol MATCHES "^vk[A-Za-z0-9]+$")
    continue()
  endif()
  string(APPEND renames "${symbol} lantern_imgui_${symbol}\n")
  string(APPEND calls "asm(\".text\\n.globl lantern_imgui_${symbol}\\n.type lantern_imgui_${symbol}, @function\\n"
                      "lantern_imgui_${symbol}:\\n    movq ${symbol}@GOTPCREL(%rip), %r11\\n    jmp *(%r11)\\n"
                      ".size lantern_imgui_${symbol}, . - lantern_imgui_${symbol}\\n\");\n")
endforeach()
if(renames STREQUAL "")
  message(FATAL_ERROR "the Vulkan backend of ${ARCHIVE} calls no Vulkan function by name")
endif()
file(WRITE ${work}/renames.txt "${renames}")
run(${OBJCOPY} --redefine-syms=renames.txt imgui_impl_vulkan.o)
file(REMOVE ${OUTPUT_DIR}/liblantern_imgui.a)
run(${AR} rcs ${OUTPUT_DIR}/liblantern_imgui.a ${members})
file(WRITE ${OUTPUT_DIR}/imgui_vulkan_calls.cpp "${calls}")
