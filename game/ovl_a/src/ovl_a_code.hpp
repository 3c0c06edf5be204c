// What every translated function of the match overlay uses: the helpers
// every game section shares, the overlay's names, its functions and the
// resident segments' functions it calls.
#pragma once

#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/flow_screens.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/match_end_screens.hpp>

#include <boot/console_libraries.hpp>
#include <boot/functions.hpp>

#include <game_code.hpp>

#include <cstdint>

namespace ovl_a {

using namespace game_code;
using main_segment::set_cue_arguments;
using main_segment::set_process_arguments;

inline int32_t signed_word(uint8_t* rdram, uint32_t address) { return as_signed(word(rdram, address)); }

// The other team.
inline uint32_t other_team(uint32_t team) { return 1 - team; }

// A per-team word: team 1's follows team 0's.
inline uint32_t& team_word(uint8_t* rdram, uint32_t address, uint32_t team) { return word(rdram, address + 4 * team); }

// One draw of rand_mod(n): a number below n, advancing the game's one
// random state.
inline uint32_t draw(uint8_t* rdram, dideve_context* ctx, uint32_t n) { return call_with(rdram, ctx, rand_mod, n); }

// The yard line of x for the team with the ball.
inline int32_t yard_line(uint8_t* rdram, float x) {
    const float from_goal = word(rdram, offense_team) == 0 ? x + half_field : half_field - x;
    return truncate_to_word(from_goal * yards_per_unit);
}

// A per-team statistics counter.
inline uint32_t& team_stat(uint8_t* rdram, uint32_t team, uint32_t field) {
    return word(rdram, team_stats_at(team) + field);
}

} // namespace ovl_a
