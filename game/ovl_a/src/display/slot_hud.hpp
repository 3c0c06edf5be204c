// What the controller slots' display code shares: the words of a slot's
// panel and markers, the team a slot plays for, and the sprites a panel may
// lack.
#pragma once

#include "../ovl_a_code.hpp"

#include <ovl_a/display_names.hpp>

#include <cstdint>

namespace ovl_a::slot_hud {

inline constexpr uint32_t slots = 4;
inline constexpr uint32_t slots_of_two_humans = 2;
inline constexpr uint32_t first_slot_of_second_team = 2;

inline uint32_t& panel_word(uint8_t* rdram, uint32_t slot, uint32_t field) {
    return word(rdram, slot_panels + slot_panel_size * slot + field);
}

inline uint32_t& marker_word(uint8_t* rdram, uint32_t slot, uint32_t field) {
    return word(rdram, slot_markers + slot_marker_size * slot + field);
}

// The slots in play: all four in four-player mode, else the first two.
inline uint32_t slots_in_play(uint8_t* rdram) {
    return word(rdram, four_player_mode) != 0 ? slots : slots_of_two_humans;
}

inline bool human_in(uint8_t* rdram, uint32_t slot) { return (word(rdram, human_slots) & (1u << slot)) != 0; }

// With four players the first two slots play for team 0; otherwise only the
// first slot does.
inline uint32_t team_of_slot(uint8_t* rdram, uint32_t slot) {
    if (word(rdram, four_player_mode) != 0)
        return slot < first_slot_of_second_team ? 0 : 1;
    return slot == 0 ? 0 : 1;
}

// A sprite the set-up could not make is 0 and stays alone.
inline void set_shown_if_made(uint8_t* rdram, dideve_context* ctx, dideve_func_t* change, uint32_t sprite) {
    if (sprite != 0)
        call_with(rdram, ctx, change, sprite);
}

inline void hide_if_made(uint8_t* rdram, dideve_context* ctx, uint32_t sprite) {
    set_shown_if_made(rdram, ctx, func_802787A8, sprite);
}

// Whether the team of the slot's player has its status flag up. A slot
// without a player (index -1) has no team to look at: its flag counts as
// down, so its state sprite hides.
inline bool player_team_flag_up(uint8_t* rdram, uint32_t slot) {
    const int32_t index = as_signed(word(rdram, controlled_player + 4 * slot));
    if (index < 0)
        return false;
    const uint32_t team = word(rdram, player_at(static_cast<uint32_t>(index)) + player::team);
    return team_word(rdram, team_hot, team) != 0;
}

// Only the first slot's panel stays up outside the two phases that show
// every slot.
inline void hide_panel_outside_open_phases(uint8_t* rdram, dideve_context* ctx, uint32_t slot) {
    const uint32_t phase = word(rdram, game_phase);
    if (slot == 0 || phase == 0 || phase == mode_playing)
        return;
    for (uint32_t field : {slot_panel::hint, slot_panel::frame, slot_panel::state, slot_panel::bar})
        hide_if_made(rdram, ctx, panel_word(rdram, slot, field));
}

} // namespace ovl_a::slot_hud
