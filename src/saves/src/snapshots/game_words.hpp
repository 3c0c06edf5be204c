// The game's words in console RAM that the save states read, named by the
// game's names headers.
#pragma once

#include <boot/names.hpp>
#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/names.hpp>
#include <ovl_b/season_names.hpp>
#include <ovl_b/selection_names.hpp>

#include <cstdint>

namespace quarn::game {

// The process list: the head word, and the words of a process record.
using main_segment::process_list;
namespace process {
inline constexpr uint32_t next = 0x00;
inline constexpr uint32_t argument = 0x10; // of its thread's entry function
inline constexpr uint32_t entry = 0x24;    // the entry function's console address
} // namespace process

// The process sleep parks a process by stopping its own thread at this row.
inline constexpr uint32_t park_site = 1698;
// The Season screen's week driver, which a native hook drives through the
// call-site stack.
using ovl_b::week_driver_routine;

// The game phase says whether the menus or a match run.
using main_segment::game_phase;
inline constexpr uint32_t mode_menus = 1;
inline constexpr uint32_t mode_game = 2;
// The camera word holds team select's camera routine while team select is up.
using boot::camera_function;
using ovl_b::select_camera_routine;

// Bit 0 of the offence word: the side with the ball.
using main_segment::offense_team;
// The controller ports of side 0's two players, then side 1's, a word each;
// over 3 means no port.
using main_segment::slot_ports;

// The scoreboard, as the descriptions read it: each side's name a team
// record apart, its points by period, and the play's clock, down and yards.
using main_segment::match_team_names;
using main_segment::period_index;
using main_segment::period_points;
using main_segment::team_record_size;
using ovl_a::down;
using ovl_a::first_down_yard;
using ovl_a::game_clock;
using ovl_a::play_kind;
using ovl_a::score_team_stride;
using ovl_a::scrimmage_yard;

} // namespace quarn::game
