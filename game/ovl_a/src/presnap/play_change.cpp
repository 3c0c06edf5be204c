// A human's play change before the snap: a step of the stick up or down
// walks his controller's three play shortcuts, the play found replaces his
// team's and is set up again, a banner shows its number, and a computer
// defence may answer a change of the offence with a counter play.
#include "../control/control_rules.hpp"

#include <ovl_a/pre_play_names.hpp>
#include <ovl_a/script_routine_names.hpp>
#include <ovl_a/presnap_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t no_change_flags = flag_regular_kickoff | flag_onside_kickoff;
constexpr uint32_t ctl_play_change = 0x100000;
constexpr uint32_t stick_up = 0x8;
constexpr uint32_t stick_down = 0x4;
constexpr uint32_t port_mask = 3;
constexpr uint32_t shortcuts = 3;
constexpr uint32_t changed = 0;
constexpr uint32_t unchanged = 1;

constexpr uint32_t banner_id = 0x980;
constexpr uint32_t banner_owner = 0xFADD;
constexpr uint32_t all = 0xFFFFFFFF;
constexpr uint32_t play_change_cue_count = 4;
constexpr uint32_t cue_volume = 0x87;
constexpr uint32_t cue_pan = 0x7F;
constexpr uint32_t cue_control = 0xF;
constexpr uint32_t percent = 100;
// The first player of each team: whose team the other side is.
constexpr uint32_t first_player_of[2] = {7, 0};

// The frame: the player, his side, the team changing, the step and the
// tries left; the play found.
constexpr uint32_t frame_size = 0x38;
constexpr uint32_t frame_record = 0x20;
constexpr uint32_t frame_side = 0x24;
constexpr uint32_t frame_team = 0x28;
constexpr uint32_t frame_stick_step = 0x2C;
constexpr uint32_t frame_tries = 0x30;
constexpr uint32_t frame_play = 0x34;

uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }
uint32_t controller_of(uint8_t* rdram, dideve_context* ctx) {
    return word(rdram, record_of(rdram, ctx) + player::controller);
}
uint32_t& slot_of(uint8_t* rdram, dideve_context* ctx) {
    return team_word(rdram, presnap_play_slot, frame_word(rdram, ctx, frame_team));
}

bool change_allowed(uint8_t* rdram, uint32_t record) {
    return (word(rdram, play_flags) & no_change_flags) == 0 && word(rdram, no_select_slots) == 0 &&
           word(rdram, presnap_ticks) != 0 && human_controlled(rdram, record) &&
           has(rdram, record, player::ctl_flags, ctl_play_change);
}

// +1 for a step up, -1 for a step down, 0 for neither or both.
int32_t stick_step(uint8_t* rdram, dideve_context* ctx, uint32_t controller) {
    const uint32_t pressed = call_with(rdram, ctx, func_80276F08) >> (8 * (controller & port_mask));
    return ((pressed & stick_up) != 0 ? 1 : 0) - ((pressed & stick_down) != 0 ? 1 : 0);
}

// The next shortcut: below the first (the set-up's -1 stepped down too)
// comes the last, past the last the first.
void step_slot(uint8_t* rdram, dideve_context* ctx) {
    const int32_t next = as_signed(slot_of(rdram, ctx)) + as_signed(frame_word(rdram, ctx, frame_stick_step));
    slot_of(rdram, ctx) = static_cast<uint32_t>(next < 0 ? 2 : (next >= static_cast<int32_t>(shortcuts) ? 0 : next));
    frame_word(rdram, ctx, frame_tries) -= 1;
    set_arguments(ctx, controller_of(rdram, ctx), frame_word(rdram, ctx, frame_side), slot_of(rdram, ctx));
}

// A computer's answer to the offence's change, by its chance for the
// defence's skill.
void maybe_answer(uint8_t* rdram, dideve_context* ctx, uint32_t answer) {
    if (answer == 0)
        return;
    const uint32_t other = word(rdram, player_at(first_player_of[frame_word(rdram, ctx, frame_team)]) + player::team);
    if (own_humans(rdram, human_slots, other) != 0)
        return;
    const uint32_t roll = draw(rdram, ctx, percent);
    const uint32_t row = team_word(rdram, team_skill, other_team(word(rdram, offense_team)));
    if (as_signed(roll) >= signed_half(rdram, cpu_answer_chance + 2 * row))
        return;
    team_word(rdram, play_restart_request, other) = 1;
    team_word(rdram, side_play, other) = answer;
}

} // namespace

// a0 the human's player, a1 side (0 the side with the ball); v0 0 when the
// play changed, 1 when not.
extern "C" void ovl_a_func_802FEA94(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FEA94, 0x802FEA94) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        frame_word(rdram, ctx, frame_side) = low(ctx->r5);
        {
            const uint32_t team = word(rdram, offense_team);
            frame_word(rdram, ctx, frame_team) = frame_word(rdram, ctx, frame_side) == 0 ? team : (team == 0 ? 1 : 0);
        }
        if (!change_allowed(rdram, record_of(rdram, ctx))) {
            set_result(ctx, unchanged);
            return close_frame(ctx, frame_size);
        }
        frame_word(rdram, ctx, frame_stick_step) =
            static_cast<uint32_t>(stick_step(rdram, ctx, controller_of(rdram, ctx)));
        if (frame_word(rdram, ctx, frame_stick_step) == 0) {
            set_result(ctx, unchanged);
            return close_frame(ctx, frame_size);
        }
        frame_word(rdram, ctx, frame_tries) = shortcuts;
        frame_word(rdram, ctx, frame_play) = 0;
        while (frame_word(rdram, ctx, frame_play) == 0 && frame_word(rdram, ctx, frame_tries) != 0) {
            step_slot(rdram, ctx);
            QUARN_CALL(shortcut, ovl_a_func_803309DC);
            frame_word(rdram, ctx, frame_play) = low(ctx->r2);
        }
        if (frame_word(rdram, ctx, frame_play) == 0) {
            set_result(ctx, unchanged);
            return close_frame(ctx, frame_size);
        }
        set_arguments(ctx, banner_id, all);
        QUARN_CALL(old_banner_off, func_80275058);
        set_arguments(ctx, banner_owner, all);
        QUARN_CALL(old_texts_off, func_8027A010);
        set_process_arguments(
            rdram, ctx, play_change_banner_name, banner_id, banner_entry,
            {frame_word(rdram, ctx, frame_side), slot_of(rdram, ctx) + 1, controller_of(rdram, ctx), 0});
        QUARN_CALL(banner, func_802740D4);
        word(rdram, play_change_banner) = 0;
        team_word(rdram, play_restart_request, frame_word(rdram, ctx, frame_team)) = 1;
        team_word(rdram, side_play, frame_word(rdram, ctx, frame_team)) = frame_word(rdram, ctx, frame_play);
        if (frame_word(rdram, ctx, frame_side) == 0) {
            {
                const uint32_t cue = word(rdram, play_change_cues + 4 * draw(rdram, ctx, play_change_cue_count));
                set_cue_arguments(rdram, ctx, effects_bank, cue, cue_volume, cue_pan, cue_control);
            }
            QUARN_CALL(cue, func_8027BF6C);
        }
        set_arguments(ctx, controller_of(rdram, ctx), slot_of(rdram, ctx));
        QUARN_CALL(counter_play, ovl_a_func_80330C38);
        maybe_answer(rdram, ctx, low(ctx->r2));
        set_result(ctx, changed);
        close_frame(ctx, frame_size);
    }
}
