// The path screens' data in crafted console RAM: the stick's angles over
// the planted sine table, the point actions' flags, the label search's
// spiral, the help boxes', captions' and instructions' texts and the point
// action menu's pictures; and the input of a scripted run, buttons and
// stick codes by tick.
#pragma once

#include "main_console.hpp"

#include <cstdint>
#include <functional>
#include <map>

namespace path_test {

inline constexpr uint32_t port = 0;
// Stick direction codes and the step each gives on the grid.
inline constexpr uint32_t centred = 24;
inline constexpr uint32_t stick_down = 0;      // y + 1
inline constexpr uint32_t stick_down_left = 3; // x - 1 and y + 1
inline constexpr uint32_t stick_left = 6;      // x - 1
inline constexpr uint32_t stick_up = 12;       // y - 1
inline constexpr uint32_t stick_right = 18;    // x + 1

inline constexpr uint32_t up = 0x01;
inline constexpr uint32_t down = 0x02;
inline constexpr uint32_t select_button = 0x10;
inline constexpr uint32_t back_button = 0x20;

// The flags of point actions 0-8: action 0 a bit no counter counts, 7 (the
// delete) none.
inline constexpr uint16_t action_flags[] = {0x0004, 0x0001, 0x0002, 0x0008, 0x0010, 0x0020, 0x0040, 0x0000, 0x0080};

// The first point's kinds, by the start screen's mode (1 both axes, 0
// across only); line 1 of each goes on to the route-end picker. The panel
// has pictures for the points of kinds 0, 3, 9 and 10 (their lowest bit),
// none for kind 1.
inline constexpr uint16_t both_axes_kinds[] = {0x0001, 0x0202, 0x0400};
inline constexpr uint16_t across_kinds[] = {0x0008, 0x0600, 0x0001};
inline constexpr const char* start_help_line = "PLACE THE PLAYER";
inline constexpr const char* kind_help_line = "FIRST MOVE";

// The point action menu's row icons, normal and greyed, and its digits.
uint32_t row_icon(uint32_t entry);
uint32_t greyed_icon(uint32_t entry);
uint32_t digit_picture(uint32_t uses_left);

void plant_path_data(main_test::MainConsole& console);

// The raw buttons of a resumed run's passes: the stick of the user port
// held toward `code` from pass `from` to pass `to`, centred otherwise.
std::function<void(uint8_t* rdram, uint32_t pass)> stick_held(uint32_t code, uint32_t from, uint32_t to);

// The input the next pass reads after scripted tick `tick`: the buttons
// pressed and the stick code held then (centred otherwise).
void script_input(uint8_t* rdram, const std::map<uint32_t, uint32_t>& presses,
                  const std::map<uint32_t, uint32_t>& sticks, uint32_t tick);

// The texts of the first and second help box of the path editor, of the
// start-point screen and of the point action menu.
inline constexpr const char* first_help_line = "DRAW THE PATH";
inline constexpr const char* second_help_line = "POINT BY POINT";
inline constexpr const char* action_help_line = "PICK AN ACTION";

} // namespace path_test
