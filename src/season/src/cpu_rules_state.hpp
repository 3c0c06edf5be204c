// The match state the CPU rules read in console memory, by the game's names,
// and their option reader.
#pragma once

#include <boot/console_library_names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/contact_names.hpp>
#include <ovl_a/names.hpp>

#include <cstdint>

namespace quarn::cpu_rules {

// The controller bits of the human players.
using main_segment::human_slots;
// The quarter, and the clock: minutes in bits 16-23, seconds in bits 8-15.
using main_segment::period_index;
using ovl_a::game_clock;
// Seven words per team: four quarters and three overtimes.
inline constexpr uint32_t points[2] = {main_segment::period_points, main_segment::period_points + 7 * 4};
// The team with the ball.
using main_segment::offense_team;
// The line of scrimmage, 0-100 from the offence's own goal line, the down
// and the first-down line.
using ovl_a::down;
using ovl_a::first_down_yard;
using ovl_a::play_kind;
using ovl_a::scrimmage_yard;
inline constexpr uint32_t extra_point_try = 4;
// Zero with one controller bit per team, otherwise two.
using boot::rand_state;
using main_segment::four_player_mode;
// The CPU's skill, which the strong-CPU code raises.
using ovl_a::strong_cpu_code;
inline constexpr uint32_t top_skill = 15;

bool option_on(const char* key);

} // namespace quarn::cpu_rules
