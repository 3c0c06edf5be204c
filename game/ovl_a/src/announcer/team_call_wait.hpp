// How long the announcer waits after he has said a team's name: the
// length of the name's call from a per-team table of the overlay's data,
// stretched a little, and three ticks more.
#pragma once

#include "../ovl_a_code.hpp"

#include <ovl_a/commentary_names.hpp>

#include <bit>

namespace ovl_a {

// The team name's cue in each side's speech bank: the plain name, and the
// name as a winner.
inline constexpr uint32_t team_name_cue = 0;
inline constexpr uint32_t winning_team_name_cue = 1;

inline uint32_t team_call_wait(uint8_t* rdram, uint32_t lengths, uint32_t side) {
    constexpr float stretch = std::bit_cast<float>(0x3F85E354u);
    constexpr int32_t pause = 3;
    const uint32_t team = team_word(rdram, team_id, side);
    return static_cast<uint32_t>(truncate_to_word(read_float(rdram, lengths + 4 * team) * stretch) + pause);
}

} // namespace ovl_a
