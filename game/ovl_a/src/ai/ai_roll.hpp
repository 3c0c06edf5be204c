// What the AI records' set-up shares: a player's side and slot, the play
// record its side runs, and the rolls against the per-skill tables.
#pragma once

#include "../ovl_a_code.hpp"

#include <ovl_a/ai_names.hpp>

namespace ovl_a {

inline uint32_t side_of(uint32_t index) { return index / players_per_team; }
inline uint32_t slot_of(uint32_t index) { return index % players_per_team; }
inline uint32_t side_play_record(uint8_t* rdram, uint32_t side) { return word(rdram, side_play + 4 * side); }
inline uint32_t side_without_ball(uint8_t* rdram) { return word(rdram, offense_team) == 0 ? 1 : 0; }

// The entry of a per-skill table for the side's computer skill.
inline int32_t skill_entry(uint8_t* rdram, uint32_t table, uint32_t side) {
    return signed_word(rdram, table + 4 * word(rdram, team_skill + 4 * side));
}

// One draw below 100 against the side's chance in the table.
inline bool roll(uint8_t* rdram, dideve_context* ctx, uint32_t table, uint32_t side) {
    const int32_t drawn = as_signed(draw(rdram, ctx, 100));
    return drawn < skill_entry(rdram, table, side);
}

} // namespace ovl_a
