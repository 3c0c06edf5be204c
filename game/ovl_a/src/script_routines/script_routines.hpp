// What the routines that action scripts call by address share: the player
// record in a0, a yes-or-no answer in v0, the angle arithmetic of 10-bit
// facings and the turn toward another player.
#pragma once

#include "../control/control_rules.hpp"

#include <ovl_a/script_routine_names.hpp>

namespace ovl_a {

// The player in a0. Every call a routine makes replaces a0-a3, so the
// routines read their arguments before the first one.
inline uint32_t script_player(dideve_context* ctx) { return low(ctx->r4); }

// (v + 1024) % 1024 as the routines compute it: the remainder keeps the
// dividend's sign, so inputs from -1024 to 2047 give 0 to 1023.
inline uint32_t wrapped_angle(uint32_t value) {
    return static_cast<uint32_t>(as_signed(value + full_turn) % static_cast<int32_t>(full_turn));
}

// How far player i faces away from player j: 0 to 512.
inline uint32_t angle_gap(uint8_t* rdram, dideve_context* ctx, uint32_t i, uint32_t j) {
    return call_with(rdram, ctx, ovl_a_func_8032665C, i, j);
}

// Player i turns toward player j.
inline void aim_at(uint8_t* rdram, uint32_t record, uint32_t j) {
    field(rdram, record, player::facing_target) = bearing(rdram, index_of(rdram, record), j);
}

// A routine's answer for the script's condition bit.
inline void answer(dideve_context* ctx, bool yes) { set_result(ctx, yes ? 1 : 0); }

} // namespace ovl_a

namespace ovl_a {

// The arguments of a script start (func_8027CB0C) on a player: entry
// `rand_mod`(count) of a table of scripts.
inline void set_random_script(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t table, uint32_t count) {
    const uint32_t entry = draw(rdram, ctx, count);
    set_arguments(ctx, record, word(rdram, table + 4 * entry));
}

} // namespace ovl_a
