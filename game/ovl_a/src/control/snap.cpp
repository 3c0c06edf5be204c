// The snap, run for the quarterback before the ball is snapped: the snap
// timer counts down, and when it runs out, or the snap button is pressed
// late in it once both stamps are a second old, the centre snaps the ball,
// the quarterback becomes the passer and the receivers wide of the ball on
// one side are marked.
#include "control_rules.hpp"

#include <ovl_a/control_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// The frame: the outgoing words of the process starts and cues, then the
// quarterback's record.
constexpr uint32_t frame_size = outgoing_area + 0x8;
constexpr uint32_t frame_record = outgoing_area;

constexpr uint32_t anim_special = 0x2;
constexpr uint32_t event_snap = 0x30;
constexpr uint32_t flag_snap_pending = 0x8000;
constexpr uint32_t draw_far_side = 0x200;
constexpr int32_t late_timer = 239;
constexpr int32_t stamp_age = 60;
constexpr uint32_t first_pass_wait = 30;
constexpr uint32_t passer_mode = 5;
constexpr uint32_t centre_slot = 1;
constexpr uint32_t first_receiver_slot = 4;
constexpr float wide_of_ball = 2.0f;
constexpr uint32_t blitz_cue_chance = 5;
constexpr uint32_t percent = 100;

constexpr uint32_t snap_button_id = 0x590;
constexpr uint32_t play_sounds_id = 0xF99;
constexpr uint32_t presnap_cue_id = 0x580;
constexpr uint32_t exact_id = 0xFFFFFFFF;

// The snap's thud and the crowd's shout at a blitz.
constexpr uint32_t snap_cue = 0x21;
constexpr uint32_t snap_volume = 0x87;
constexpr uint32_t snap_control = 20;
constexpr uint32_t blitz_cue = 0x62;
constexpr uint32_t blitz_volume = 0xFF;
constexpr uint32_t blitz_control = 2;
constexpr uint32_t centre_pan = 0x7F;

uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }

// Counts the snap timer down; whether the ball is snapped this tick.
bool snap_due(uint8_t* rdram, uint32_t record) {
    count_down(rdram, kickoff_wait_ticks);
    if (signed_word(rdram, kickoff_wait_ticks) < 1)
        return true;
    const int32_t now = signed_word(rdram, frame_counter);
    return has(rdram, record, player::event_flags, event_snap) &&
           signed_word(rdram, kickoff_wait_ticks) <= late_timer && now - signed_word(rdram, snap_stamp_a) > stamp_age &&
           now - signed_word(rdram, snap_stamp_b) > stamp_age;
}

// Receivers standing wide of the ball on the far side.
void mark_far_receivers(uint8_t* rdram) {
    const uint32_t team = word(rdram, offense_team);
    const float ball_z = read_float(rdram, ball_spot_z);
    for (uint32_t slot = first_receiver_slot; slot < players_per_team; ++slot) {
        const uint32_t receiver = player_at(first_of_team(team) + slot);
        const float z = real(rdram, receiver, player::pos_z);
        if (team == 0 ? z < ball_z - wide_of_ball : z > ball_z + wide_of_ball)
            field(rdram, receiver, player::draw_flags) |= draw_far_side;
    }
}

} // namespace

extern "C" void ovl_a_func_802F1240(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F1240, 0x802F1240) {
        set_result(ctx, 0);
        if (has(rdram, low(ctx->r4), player::anim_flags, anim_special))
            return;
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        set_arguments(ctx, record_of(rdram, ctx), 0);
        QUARN_CALL(play_change, ovl_a_func_802FEA94);
        if (low(ctx->r2) == 0 || !snap_due(rdram, record_of(rdram, ctx))) {
            close_frame(ctx, frame_size);
            set_result(ctx, 0);
            return;
        }
        set_process_arguments(rdram, ctx, snap_button_process, snap_button_id, snap_button_entry,
                              {field(rdram, record_of(rdram, ctx), player::controller), 0, 0, 0});
        QUARN_CALL(snap_button, func_802740D4);
        if (word(rdram, kickoff_wait_ticks) == 0)
            word(rdram, pass_cooldown) = first_pass_wait;
        set_cue_arguments(rdram, ctx, effects_bank, snap_cue, snap_volume, centre_pan, snap_control);
        QUARN_CALL(snap_cue, func_8027BF6C);
        if ((play_record_flags(rdram, other_team(word(rdram, offense_team))) & play_record::kick_play) != 0 &&
            draw(rdram, ctx, percent) < blitz_cue_chance) {
            set_cue_arguments(rdram, ctx, effects_bank, blitz_cue, blitz_volume, centre_pan, blitz_control);
            QUARN_CALL(blitz_cue, func_8027BF6C);
        }
        set_arguments(ctx, presnap_cue_id, exact_id);
        QUARN_CALL(presnap_cue_kill, func_80275058);
        if (word(rdram, play_kind) != kind_try) {
            word(rdram, clock_word_b9cc) = 1;
            word(rdram, catch_reset_count) = 0;
        }
        word(rdram, snap_flight_word) = 0;
        word(rdram, play_flags) |= flag_snap_pending;
        set_arguments(ctx, player_at(first_of_team(word(rdram, offense_team)) + centre_slot), centre_snap_script);
        QUARN_CALL(centre_snaps, func_8027CB0C);
        field(rdram, record_of(rdram, ctx), player::mode) = passer_mode;
        set_process_arguments(rdram, ctx, play_sounds_process, play_sounds_id, play_sounds_entry,
                              {index_of(rdram, record_of(rdram, ctx)), 0, 0, 0});
        QUARN_CALL(play_sounds, func_802740D4);
        word(rdram, player_event_frame) = word(rdram, frame_counter);
        mark_far_receivers(rdram);
        close_frame(ctx, frame_size);
        set_result(ctx, 0);
    }
}
