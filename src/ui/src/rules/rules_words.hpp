// The console words the house rules read and write, by the game's names.
#pragma once

#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/display_names.hpp>
#include <ovl_a/names.hpp>
#include <ovl_a/screen_names.hpp>

#include <cstdint>

namespace quarn::rules::words {

using main_segment::game_mode;
inline constexpr uint32_t season_mode = 2;
// The versus screen's code flags of the grass field, the turf field and the
// clear sky (scene A 0, A 1 and C 0).
using main_segment::a_one_flag;
using main_segment::a_zero_flag;
using main_segment::c_zero_flag;
// The home team is side B.
using main_segment::team_b;
// The home team's abbreviation as shown, for a team outside the table.
inline constexpr uint32_t home_team_text = main_segment::match_team_names + main_segment::team_record_size;
inline constexpr uint32_t team_count = 60;
using main_segment::game_phase;
inline constexpr uint32_t phase_match = 2;
using ovl_a::no_first_downs_code;
// The next snap's kind.
using ovl_a::play_kind;
inline constexpr uint32_t snap_scrimmage = 0;
inline constexpr uint32_t snap_try = 4;
// 1 and 15 after a kickoff that ended in a touchback.
using ovl_a::down;
using ovl_a::end_reason;
using ovl_a::previous_play_kind;
// The ball's spot and the first-down line.
using ovl_a::first_down_distance_tens;
using ovl_a::first_down_yard;
using ovl_a::scrimmage_yard;
using ovl_a::try_pop_up_letters;

// A code or look is switched on by this value and never written to switch
// it off.
inline constexpr uint32_t code_on = 15;

} // namespace quarn::rules::words
