# Dear ImGui from the distribution's static library, for the renderer's
# developer inspector. Its Vulkan backend was compiled against the Vulkan
# prototypes, while this program reaches Vulkan through volk, whose function
# pointers carry the very same names: linked as it is, the backend's calls
# would land on volk's pointer variables instead of the functions they hold.
# The build step below renames those calls in a copy of the backend's object
# and generates one small jump through volk's pointer for each of them.
# The archive's SDL2 backend is taken unchanged.
find_package(SDL2 REQUIRED)
# The Windows build's Dear ImGui is compiled from Debian's sources with its
# Vulkan backend taking its functions from the loader the renderer hands it
# (scripts/windows-libraries): nothing to rename.
if(WIN32)
  add_library(lantern_imgui INTERFACE)
  target_include_directories(lantern_imgui SYSTEM INTERFACE ${VELMOR_WINDOWS_LIBRARIES}/include/imgui
    ${VELMOR_WINDOWS_LIBRARIES}/include/imgui/backends)
  target_link_libraries(lantern_imgui INTERFACE ${VELMOR_WINDOWS_LIBRARIES}/lib/libimgui.a gpu_volk SDL2::SDL2
    ${VELMOR_WINDOWS_LIBRARIES}/lib/libstb.a)
  return()
endif()
find_library(IMGUI_ARCHIVE NAMES libimgui.a REQUIRED)
find_library(STB_LIBRARY stb REQUIRED)

set(imgui_dir ${CMAKE_BINARY_DIR}/imgui)
set(imgui_archive ${imgui_dir}/liblantern_imgui.a)
set(imgui_calls ${imgui_dir}/imgui_vulkan_calls.cpp)
add_custom_command(
  OUTPUT ${imgui_archive} ${imgui_calls}
  COMMAND ${CMAKE_COMMAND} -DARCHIVE=${IMGUI_ARCHIVE} -DOUTPUT_DIR=${imgui_dir} -DAR=${CMAKE_AR} -DNM=${CMAKE_NM}
          -DOBJCOPY=${CMAKE_OBJCOPY} -P ${CMAKE_CURRENT_LIST_DIR}/imgui_vulkan_calls.cmake
  DEPENDS ${IMGUI_ARCHIVE} ${CMAKE_CURRENT_LIST_DIR}/imgui_vulkan_calls.cmake
  COMMENT "Renaming the Vulkan calls of Dear ImGui's Vulkan backend")

add_library(lantern_imgui_calls STATIC ${imgui_calls})
target_link_libraries(lantern_imgui_calls PRIVATE gpu_volk)
add_library(lantern_imgui_archive STATIC IMPORTED GLOBAL)
set_target_properties(lantern_imgui_archive PROPERTIES IMPORTED_LOCATION ${imgui_archive})
add_custom_target(lantern_imgui_renamed DEPENDS ${imgui_archive} ${imgui_calls})
add_dependencies(lantern_imgui_archive lantern_imgui_renamed)

add_library(lantern_imgui INTERFACE)
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
target_include_directories(lantern_imgui SYSTEM INTERFACE ${IMGUI_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR}/backends)
target_link_libraries(lantern_imgui INTERFACE lantern_imgui_archive lantern_imgui_calls gpu_volk SDL2::SDL2
  ${STB_LIBRARY})
