// The slot-panel process: each frame it spends and refills the turbo of
// every human's slot and draws it as the width of the slot's bar, blinks a
// join hint in a slot no human plays, steps a slot's state sprite while its
// team's status flag is up, and keeps every panel hidden while a kick meter
// is up.
#include "slot_hud.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;
using namespace ovl_a::slot_hud;

namespace {

constexpr uint32_t join_hint_image = 0x0A0006BB;
constexpr uint32_t join_hint_other_image = 0x0A0006BC;
constexpr float hint_y = 26.0f;
constexpr float hint_depth = 10.0f;
constexpr uint32_t made_class = 0x520A;
constexpr uint32_t panel_class = 0x708;
constexpr uint32_t first_hint_phase = 2;
constexpr int32_t hint_ticks = 35;

constexpr uint32_t turbo_button = 0x40;
constexpr float turbo_spent_a_tick = 0.35f;
constexpr float turbo_regained_a_tick = 0.35f;
constexpr float defence_turbo_bonus_a_tick = 0.15f;
constexpr float full_turbo = 100.0f;
constexpr float bar_scale = 0.01f;
// The draw record's right edge of the image's crop: the bar's width.
constexpr uint32_t draw_crop_right = 0x22;
constexpr uint32_t state_ticks = 2;

// The frame: the stack argument of the sprite call, the slot, the hint's
// phase and timer, and the hint image the slot is to get (0 none).
constexpr uint32_t frame_size = outgoing_area + 0x10;
constexpr uint32_t frame_slot = outgoing_area;
constexpr uint32_t frame_hint_phase = outgoing_area + 0x04;
constexpr uint32_t frame_hint_timer = outgoing_area + 0x08;
constexpr uint32_t frame_hint_image = outgoing_area + 0x0C;

uint32_t current_slot(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_slot); }

uint32_t& panel(uint8_t* rdram, dideve_context* ctx, uint32_t field) {
    return panel_word(rdram, current_slot(rdram, ctx), field);
}

bool meter_up(uint8_t* rdram) { return word(rdram, field_goal_meter_up) != 0 || word(rdram, punt_meter_up) != 0; }

bool hud_enabled(uint8_t* rdram) { return word(rdram, slot_hud_enabled) != 0; }

void show_or_hide(uint8_t* rdram, dideve_context* ctx, bool show, uint32_t sprite) {
    set_shown_if_made(rdram, ctx, show ? func_802788A0 : func_802787A8, sprite);
}

// Turbo drains while the turbo button is held and refills otherwise, faster
// for the side without the ball. Only a slot with a player, in a live play,
// whose team's status flag is down and whose turbo is not stopped spends
// or regains any.
void update_turbo(uint8_t* rdram, dideve_context* ctx, uint32_t slot) {
    const int32_t player_index = as_signed(word(rdram, controlled_player + 4 * slot));
    if (player_index < 0 || word(rdram, play_state) != phase_live ||
        team_word(rdram, team_hot, team_of_slot(rdram, slot)) != 0 ||
        (word(rdram, turbo_stopped_slots) & (1u << slot)) != 0)
        return;
    const uint32_t held = call_with(rdram, ctx, func_80276ED8) >> (8 * (slot & 3));
    const float ticks = static_cast<float>(as_signed(word(rdram, frame_step)));
    float value = read_float(rdram, slot_panels + slot_panel_size * slot + slot_panel::turbo);
    if ((held & turbo_button) != 0) {
        value -= turbo_spent_a_tick * ticks;
        if (value < 0.0f)
            value = 0.0f;
    } else {
        value += turbo_regained_a_tick * ticks;
        if (value > full_turbo)
            value = full_turbo;
        const uint32_t team = word(rdram, player_at(static_cast<uint32_t>(player_index)) + player::team);
        if (team != word(rdram, offense_team)) {
            value += defence_turbo_bonus_a_tick * ticks;
            if (value > full_turbo)
                value = full_turbo;
        }
    }
    write_float(rdram, slot_panels + slot_panel_size * slot + slot_panel::turbo, value);
}

// The first half of a slot's frame, up to the hint: what the panel shows,
// the turbo of a human's slot and the join hint the slot is to get (into
// the frame; 0 none). Whether the old hint goes.
bool prepare_slot(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t slot = current_slot(rdram, ctx);
    frame_word(rdram, ctx, frame_hint_image) = 0;
    if (human_in(rdram, slot)) {
        update_turbo(rdram, ctx, slot);
        return true;
    }
    hide_if_made(rdram, ctx, panel(rdram, ctx, slot_panel::state));
    hide_if_made(rdram, ctx, panel(rdram, ctx, slot_panel::bar));
    show_or_hide(rdram, ctx, hud_enabled(rdram) && !meter_up(rdram), panel(rdram, ctx, slot_panel::frame));
    if (meter_up(rdram)) {
        hide_if_made(rdram, ctx, panel(rdram, ctx, slot_panel::state));
        return true;
    }
    if (panel(rdram, ctx, slot_panel::hint_stopped) != 0 || frame_word(rdram, ctx, frame_hint_timer) != 0)
        return false;
    frame_word(rdram, ctx, frame_hint_image) =
        (frame_word(rdram, ctx, frame_hint_phase) & 1) != 0 ? join_hint_other_image : join_hint_image;
    return true;
}

void set_hint_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t slot = current_slot(rdram, ctx);
    const float x = static_cast<float>(as_signed(word(rdram, slot_row_x + 4 * slot)));
    main_segment::set_sprite_arguments(rdram, ctx, frame_word(rdram, ctx, frame_hint_image), x, hint_y, hint_depth,
                                       made_class);
}

// The new hint; while the display is off it stays hidden, and so does the
// state sprite. A sprite that could not be made is not classed.
void keep_hint(uint8_t* rdram, dideve_context* ctx, uint32_t hint) {
    panel(rdram, ctx, slot_panel::hint) = hint;
    if (hint != 0)
        word(rdram, hint + main_segment::sprite::tag) = panel_class;
    if (hud_enabled(rdram))
        return;
    hide_if_made(rdram, ctx, hint);
    hide_if_made(rdram, ctx, panel(rdram, ctx, slot_panel::state));
}

// Steps the state sprite's countdown; when it runs out the sprite is to show
// its next image, and the arguments of that change are set.
bool state_image_due(uint8_t* rdram, dideve_context* ctx) {
    uint32_t& countdown = panel(rdram, ctx, slot_panel::state_countdown);
    countdown -= 1;
    if (as_signed(countdown) > 0)
        return false;
    countdown = state_ticks;
    uint32_t& frame = panel(rdram, ctx, slot_panel::state_frame);
    frame = frame + 1 == slot_state_frames ? 0 : frame + 1;
    const uint32_t state = panel(rdram, ctx, slot_panel::state);
    if (state == 0)
        return false;
    set_arguments(ctx, state, word(rdram, slot_state_images + 4 * frame), made_class);
    return true;
}

// The rest of a human's slot: the panel shown or hidden, the bar redrawn
// when the turbo changed, and the state sprite stepped while the team of
// the slot's player has its flag up.
bool finish_human_slot(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t slot = current_slot(rdram, ctx);
    const uint32_t state = panel(rdram, ctx, slot_panel::state);
    const uint32_t bar = panel(rdram, ctx, slot_panel::bar);
    if (meter_up(rdram)) {
        hide_if_made(rdram, ctx, state);
        hide_if_made(rdram, ctx, panel(rdram, ctx, slot_panel::frame));
        hide_if_made(rdram, ctx, bar);
    } else if (hud_enabled(rdram)) {
        if (team_word(rdram, team_hot, team_of_slot(rdram, slot)) != 0)
            set_shown_if_made(rdram, ctx, func_802788A0, state);
        set_shown_if_made(rdram, ctx, func_802788A0, panel(rdram, ctx, slot_panel::frame));
        set_shown_if_made(rdram, ctx, func_802788A0, bar);
    }
    const float value = read_float(rdram, slot_panels + slot_panel_size * slot + slot_panel::turbo);
    if (value != read_float(rdram, slot_panels + slot_panel_size * slot + slot_panel::turbo_drawn)) {
        write_float(rdram, slot_panels + slot_panel_size * slot + slot_panel::turbo_drawn, value);
        if (bar != 0) {
            const float width = read_float(rdram, slot_panels + slot_panel_size * slot + slot_panel::bar_width);
            const uint32_t draw = word(rdram, bar + main_segment::sprite::extension_address);
            half(rdram, draw + draw_crop_right) = static_cast<uint16_t>(truncate_to_word(width * value * bar_scale));
        }
    }
    if (player_team_flag_up(rdram, slot))
        return state_image_due(rdram, ctx);
    hide_if_made(rdram, ctx, state);
    return false;
}

// The rest of a slot no human plays: its state sprite steps while the flag
// of the team of its half of the slots is up and the panels are shown.
bool finish_open_slot(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t slot = current_slot(rdram, ctx);
    const uint32_t team = slot < first_slot_of_second_team ? 0 : 1;
    if (team_word(rdram, team_hot, team) == 0 || !hud_enabled(rdram) || meter_up(rdram))
        return false;
    set_shown_if_made(rdram, ctx, func_802788A0, panel(rdram, ctx, slot_panel::state));
    return state_image_due(rdram, ctx);
}

// The hint blinks: its phase steps every 36 frames, from 2 down to 0 and
// round again, and a kick meter holds it at the start of a phase.
void step_hint(uint8_t* rdram, dideve_context* ctx) {
    if (meter_up(rdram)) {
        frame_word(rdram, ctx, frame_hint_phase) = 0;
        frame_word(rdram, ctx, frame_hint_timer) = 0;
        return;
    }
    frame_word(rdram, ctx, frame_hint_timer) -= 1;
    if (as_signed(frame_word(rdram, ctx, frame_hint_timer)) >= 0)
        return;
    frame_word(rdram, ctx, frame_hint_timer) = static_cast<uint32_t>(hint_ticks);
    frame_word(rdram, ctx, frame_hint_phase) -= 1;
    if (as_signed(frame_word(rdram, ctx, frame_hint_phase)) < 0)
        frame_word(rdram, ctx, frame_hint_phase) = first_hint_phase;
}

} // namespace

// The slot-panel process (id 0xF80): no arguments; it runs until it is
// killed.
extern "C" void ovl_a_func_80308B8C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80308B8C, 0x80308B8C) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_hint_phase) = first_hint_phase;
        frame_word(rdram, ctx, frame_hint_timer) = 0;
        for (;;) {
            for (frame_word(rdram, ctx, frame_slot) = 0; frame_word(rdram, ctx, frame_slot) < slots;
                 frame_word(rdram, ctx, frame_slot) += 1) {
                if (prepare_slot(rdram, ctx)) {
                    if (panel(rdram, ctx, slot_panel::hint) != 0) {
                        set_arguments(ctx, panel(rdram, ctx, slot_panel::hint));
                        QUARN_CALL(drop_hint, func_80277DE0);
                    }
                    panel(rdram, ctx, slot_panel::hint) = 0;
                }
                if (frame_word(rdram, ctx, frame_hint_image) != 0) {
                    set_hint_arguments(rdram, ctx);
                    QUARN_CALL(make_hint, func_8027785C);
                    keep_hint(rdram, ctx, low(ctx->r2));
                }
                if (human_in(rdram, current_slot(rdram, ctx)) ? finish_human_slot(rdram, ctx)
                                                              : finish_open_slot(rdram, ctx)) {
                    QUARN_CALL(state_image, func_8024D6B0);
                }
                hide_panel_outside_open_phases(rdram, ctx, current_slot(rdram, ctx));
            }
            step_hint(rdram, ctx);
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
    }
}
