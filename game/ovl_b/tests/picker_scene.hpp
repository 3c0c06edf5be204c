// A team picker's scene planted in crafted RAM: 31 teams with their list
// names ("T00" to "T30"), ratings, data blocks and logos, the list's places
// and formats, the fonts it prints with, the figures' first animations (a
// halt); and what the picker shows, read back from console RAM.
#pragma once

#include "main_console.hpp"

#include <cstdint>
#include <string>

namespace selection_test {

void plant_picker_scene(main_test::MainConsole& console);
// What team select needs beyond its pickers: its screen file (a file of the
// game's file system, with a heap to load it into) and its texts' formats.
void plant_team_select_scene(main_test::MainConsole& console);

// The name in a side's middle row, "" while there is none.
std::string middle_name(uint8_t* rdram, uint32_t side);

} // namespace selection_test
