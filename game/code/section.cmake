# A game section beside the boot and main segments: its translated functions
# and function list (src) and its public headers (include).
function(velmor_game_section target)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  velmor_library(${target} SOURCES ${sources} PUBLIC_INCLUDE ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${target} PUBLIC game_code game_main game_boot resumable_core)
endfunction()
