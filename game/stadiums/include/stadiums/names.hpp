// The stadium overlays' words: where each of them is loaded, and the scene words
// of the main segment they read.
#pragma once

#include <cstdint>

#include "main_segment/names.hpp"

namespace stadiums {

// Where every stadium overlay is loaded.
inline constexpr uint32_t section_ram = 0x80377D20;
// The 16 vertices of the stadium boards' model, which its display list loads
// from one place.
inline constexpr uint32_t board_model_vertices = 0x8037EB60;
// The model's display-list commands that set its texture image and that load
// its vertices.
inline constexpr uint32_t board_model_texture_command = 0x80378BD0;
inline constexpr uint32_t board_model_vertex_command = 0x80378C08;

// Words other sections name.
using main_segment::stadium_id;
using main_segment::weather_kind;

} // namespace stadiums
