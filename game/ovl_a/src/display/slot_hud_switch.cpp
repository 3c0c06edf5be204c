// Switching the controller slots' display on and off, and which slots play
// for the side with the ball.
#include "../game_code.hpp"

#include <ovl_a/display_names.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t all_slots = 4;
constexpr uint32_t two_slots = 2;
constexpr uint32_t first_slot_of_second_team = 2;

uint32_t panel_word(uint8_t* rdram, uint32_t slot, uint32_t field) {
    return word(rdram, slot_panels + slot_panel_size * slot + field);
}

uint32_t marker_word(uint8_t* rdram, uint32_t slot, uint32_t field) {
    return word(rdram, slot_markers + slot_marker_size * slot + field);
}

// A panel sprite the set-up never made is 0 and stays alone.
void set_shown_if_made(uint8_t* rdram, dideve_context* ctx, dideve_func_t* change, uint32_t sprite) {
    if (sprite != 0)
        call_with(rdram, ctx, change, sprite);
}

// The state sprite marks a team whose status flag is up. A slot without a
// player (index -1) has no team to look at, so its state sprite hides.
bool team_flag_up(uint8_t* rdram, uint32_t slot) {
    const int32_t index = signed_word(rdram, controlled_player + 4 * slot);
    if (index < 0)
        return false;
    const uint32_t team = word(rdram, player_at(static_cast<uint32_t>(index)) + player::team);
    return team_word(rdram, team_hot, team) != 0;
}

void switch_slot(uint8_t* rdram, dideve_context* ctx, uint32_t slot, bool show) {
    dideve_func_t* const change = show ? func_802788A0 : func_802787A8;
    const uint32_t bar = panel_word(rdram, slot, slot_panel::bar);
    if (!show || as_signed(marker_word(rdram, slot, slot_marker::visibility)) >= 1) {
        call_with(rdram, ctx, change, marker_word(rdram, slot, slot_marker::arrow));
        call_with(rdram, ctx, change, marker_word(rdram, slot, slot_marker::pointer));
    }
    if (!show || (word(rdram, human_mask) & (1u << slot)) != 0)
        set_shown_if_made(rdram, ctx, change, bar);
    const uint32_t state = panel_word(rdram, slot, slot_panel::state);
    call_with(rdram, ctx, show && team_flag_up(rdram, slot) ? func_802788A0 : func_802787A8, state);
    set_shown_if_made(rdram, ctx, change, panel_word(rdram, slot, slot_panel::frame));
    set_shown_if_made(rdram, ctx, change, panel_word(rdram, slot, slot_panel::hint));
    // Only the first slot's panel stays up outside the two phases that
    // show every slot.
    const uint32_t phase = word(rdram, match_mode);
    if (slot != 0 && phase != 0 && phase != mode_playing)
        for (uint32_t field : {slot_panel::hint, slot_panel::frame, slot_panel::state, slot_panel::bar})
            set_shown_if_made(rdram, ctx, func_802787A8, panel_word(rdram, slot, field));
}

} // namespace

// Shows (a0 non-zero) or hides the whole slot display: markers come back only
// where they were last seen, bars only for humans' slots.
extern "C" void ovl_a_func_8030925C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t show = low(ctx->r4);
    const uint32_t slots = word(rdram, four_player_layout) != 0 ? all_slots : two_slots;
    for (uint32_t slot = 0; slot < slots; ++slot)
        switch_slot(rdram, ctx, slot, show != 0);
    word(rdram, slot_hud_enabled) = show;
}

// Whether a controller slot plays for the side with the ball. With four
// players the first two slots are side 0 and the registers keep what the
// comparison left: a0 whether the slot is on side 0, a1 the side with the
// ball, v1 the opposite of a0.
extern "C" void ovl_a_func_803091FC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t slot = low(ctx->r4);
    const uint32_t offence = word(rdram, possession);
    if (word(rdram, four_player_layout) == 0) {
        set_result(ctx, slot == offence ? 1 : 0);
        return;
    }
    const uint32_t first_team = slot < first_slot_of_second_team ? 1 : 0;
    ctx->r4 = first_team;
    ctx->r5 = sign_extend(offence);
    ctx->r3 = 1 - first_team;
    set_result(ctx, (first_team == 0) == (offence != 0) ? 1 : 0);
}
