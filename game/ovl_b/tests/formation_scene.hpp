// The formation tables of both sides planted in crafted RAM, with where the
// rules put each figure, and the choice screens' header and question texts.
#pragma once

#include "main_console.hpp"

#include <cstdint>

namespace play_editor_test {

// Figure k of a formation: its lateral and depth in field units, and where
// the rules put it: x = trunc(0.141044 lateral +- 0.55) + 20; v =
// trunc(0.141044 depth +- 0.5), y = 10 - v on defense and v + 10 on offense
// (a coordinate of 0 takes the minus).
struct Place {
    float lateral, depth;
};
struct Figure {
    Place place;
    uint8_t x, defense_y, offense_y;
};
inline const Figure formation_figures[] = {
    {{0.0f, 0.0f}, 20, 10, 10},   {{3.6f, 3.6f}, 21, 9, 11},     {{-3.6f, -3.6f}, 19, 11, 9},
    {{50.0f, 20.0f}, 27, 7, 13},  {{-70.0f, -35.0f}, 10, 15, 5}, {{3.5f, 3.5f}, 21, 10, 10},
    {{-3.5f, -3.4f}, 19, 10, 10},
};
// The low bytes count; roles 2 and 4 lead.
inline const uint32_t formation_roles[] = {0x12345602, 4, 0, 2, 1, 0xFF04, 3};

// Every formation of both sides: figure 0 moved f cells right in formation
// f, so the figure tells which was written; figure 5 the lead; codes from
// the code table's fourth on, figure 6's missing from it. The header lines
// read "PICK A" and "FORMATION"; both questions "REPLACE?". The user's port
// is `port`.
void plant_formations(main_test::MainConsole& console, uint32_t port);

} // namespace play_editor_test
