// A player's body and size: the entry of his team's body table a selector
// picks, the team look it asks for, and the size options that shrink or
// widen a team's players.
#pragma once

#include "../ovl_a_code.hpp"

#include <ovl_a/control_names.hpp>
#include <ovl_a/player_names.hpp>

namespace ovl_a {

inline constexpr uint32_t body_entries = 16;
inline constexpr uint32_t body_entry_size = 60;
inline constexpr uint32_t body_look_word = 8;
inline constexpr uint32_t team_look_size = 80;
inline constexpr uint32_t second_look = 40;
inline constexpr uint32_t team_record_size = 100;
inline constexpr uint32_t model_scale = 0x30;

// Selectors are not negative: the remainder picks one of the sixteen.
inline uint32_t body_selection(uint32_t selector) {
    return static_cast<uint32_t>(as_signed(selector) % as_signed(body_entries));
}

inline uint32_t body_entry_for(uint8_t* rdram, uint32_t team, uint32_t selection) {
    return word(rdram, main_segment::match_teams + team_record_size * team) + body_entry_size * selection;
}

// The team's look, or its second look for a body that does not ask for the
// first.
inline uint32_t team_look_for(uint8_t* rdram, uint32_t team, uint32_t body) {
    return team_looks + team_look_size * team + (word(rdram, body + body_look_word) != 1 ? second_look : 0);
}

// A per-port option word read for a team: its port's bit, or either of its
// two ports' bits in the four-player layout.
inline bool team_option(uint8_t* rdram, uint32_t option, uint32_t team) {
    const uint32_t value = word(rdram, option);
    if (word(rdram, four_player_mode) == 0)
        return ((value >> team) & 1) != 0;
    return ((value >> (2 * team)) & 3) != 0;
}

// A base scale under the team's size options: small wins over wide.
inline float sized_scale(uint8_t* rdram, uint32_t team, float scale) {
    constexpr float small_scale = 0.8f;
    constexpr float wide_scale = 1.2f;
    if (team_option(rdram, small_scale_option, team))
        return scale * small_scale;
    if (team_option(rdram, wide_catch, team))
        return scale * wide_scale;
    return scale;
}

} // namespace ovl_a
