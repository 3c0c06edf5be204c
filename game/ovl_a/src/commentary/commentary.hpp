// What the commentary during a play shares: its frame, the side's speech
// bank and players' name calls, and the short processes it starts.
#pragma once

#include "../announcer/voices.hpp"

#include <ovl_a/commentary_names.hpp>

namespace ovl_a::commentary {

// Room for a call's or a process's stack arguments and one kept word.
inline constexpr uint32_t frame_size = outgoing_area + 0x08;
inline constexpr uint32_t frame_kept = outgoing_area;

inline uint32_t& kept(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_kept); }

inline constexpr uint32_t any_id = 0xFFFFFFFF;
inline constexpr uint32_t runner_commentary_id = 0xCCC;

inline uint32_t offense_speech_bank(uint8_t* rdram) {
    return team_word(rdram, team_speech_bank, word(rdram, offense_team));
}

// A player's name call on the side with the ball; the remainder truncates
// as the console's division does.
inline uint32_t player_call(uint8_t* rdram, int32_t player) {
    const int32_t entry = player % static_cast<int32_t>(players_per_team);
    return word(rdram, player_call_table + player_call_side_size * word(rdram, offense_team) +
                           static_cast<uint32_t>(entry * static_cast<int32_t>(player_call_entry_size)) +
                           player_call_cue);
}

// A process of the commentary: id, entry and its first argument word.
inline void set_commentary_process(uint8_t* rdram, dideve_context* ctx, uint32_t name, uint32_t id, uint32_t entry,
                                   uint32_t first = 0, uint32_t second = 0) {
    set_process_arguments(rdram, ctx, name, id, entry, {first, second, 0, 0});
}

} // namespace ovl_a::commentary
