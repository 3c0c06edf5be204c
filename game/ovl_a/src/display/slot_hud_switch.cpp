// Switching the controller slots' display on and off, and which slots play
// for the side with the ball.
#include "slot_hud.hpp"

using namespace ovl_a;
using namespace ovl_a::slot_hud;

namespace {

void switch_slot(uint8_t* rdram, dideve_context* ctx, uint32_t slot, bool show) {
    dideve_func_t* const change = show ? func_802788A0 : func_802787A8;
    const uint32_t bar = panel_word(rdram, slot, slot_panel::bar);
    if (!show || as_signed(marker_word(rdram, slot, slot_marker::visibility)) >= 1) {
        set_shown_if_made(rdram, ctx, change, marker_word(rdram, slot, slot_marker::arrow));
        set_shown_if_made(rdram, ctx, change, marker_word(rdram, slot, slot_marker::pointer));
    }
    if (!show || human_in(rdram, slot))
        set_shown_if_made(rdram, ctx, change, bar);
    const uint32_t state = panel_word(rdram, slot, slot_panel::state);
    set_shown_if_made(rdram, ctx, show && player_team_flag_up(rdram, slot) ? func_802788A0 : func_802787A8, state);
    set_shown_if_made(rdram, ctx, change, panel_word(rdram, slot, slot_panel::frame));
    set_shown_if_made(rdram, ctx, change, panel_word(rdram, slot, slot_panel::hint));
    hide_panel_outside_open_phases(rdram, ctx, slot);
}

} // namespace

// Shows (a0 non-zero) or hides the whole slot display: markers come back only
// where they were last seen, bars only for humans' slots.
extern "C" void ovl_a_func_8030925C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t show = low(ctx->r4);
    const uint32_t in_play = slots_in_play(rdram);
    for (uint32_t slot = 0; slot < in_play; ++slot)
        switch_slot(rdram, ctx, slot, show != 0);
    word(rdram, slot_hud_enabled) = show;
}

// Whether a controller slot plays for the side with the ball. With four
// players the first two slots are side 0 and the registers keep what the
// comparison left: a0 whether the slot is on side 0, a1 the side with the
// ball, v1 the opposite of a0.
extern "C" void ovl_a_func_803091FC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t slot = low(ctx->r4);
    const uint32_t offence = word(rdram, offense_team);
    if (word(rdram, four_player_mode) == 0) {
        set_result(ctx, slot == offence ? 1 : 0);
        return;
    }
    const uint32_t first_team = slot < first_slot_of_second_team ? 1 : 0;
    ctx->r4 = first_team;
    ctx->r5 = sign_extend(offence);
    ctx->r3 = 1 - first_team;
    set_result(ctx, (first_team == 0) == (offence != 0) ? 1 : 0);
}
