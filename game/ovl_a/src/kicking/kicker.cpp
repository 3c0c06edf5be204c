// The kicking player's tick (a0 his record; v0 0): on a place-kick play he
// kicks once the holder has the ball down; on a kickoff he waits out the
// countdown, walks up and launches the ball, deep or, on an onside kick,
// short and at random; otherwise he is turned and steered.
#include "../control/control_rules.hpp"

#include <ovl_a/ai_names.hpp>
#include <ovl_a/control_names.hpp>
#include <ovl_a/result_names.hpp>
#include <ovl_a/kick_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// The frame: the outgoing words of the cues, the kicker's record and what
// this tick does.
constexpr uint32_t frame_record = outgoing_area;
constexpr uint32_t frame_plan = outgoing_area + 0x4;
constexpr uint32_t frame_size = outgoing_area + 0x8;

enum Plan : uint32_t { plan_steer, plan_wait, plan_leave, plan_place_kick, plan_kickoff };

constexpr uint32_t place_kick_play = 0x4;
constexpr uint32_t flag_kicked = flag_kick_play_b;
constexpr uint32_t done_mode = 7;
constexpr uint32_t turn_rate_per_tick = 0x40;
constexpr uint32_t anim_special = 0x2;
constexpr float kick_reach = 8.0f;

// The holder of a place kick: slot 3 of the side with the ball.
constexpr uint32_t holder_slot = 3;
constexpr uint32_t ball_placed_moves[] = {0x109, 0x92};

constexpr uint32_t cue_volume = 0xF0;
constexpr uint32_t cue_pan = 0x7F;
constexpr uint32_t place_kick_cue = 0x71;
constexpr uint32_t place_kick_control = 0xE28A;
constexpr uint32_t kickoff_cue = 0xD7;
constexpr uint32_t kickoff_control = 0xE28A;
constexpr uint32_t onside_cue = 0xB4;
constexpr uint32_t onside_control = 0xE286;

constexpr float tenth = 0.1f;
constexpr float deep_kick_x = 2.83f;
constexpr float deep_kick_y = 7.0f;
constexpr float flight_scale = 25.0f;
constexpr uint32_t kickoff_descent = static_cast<uint32_t>(-45);
constexpr uint32_t kickoff_cleared = 0x3002;

uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }

bool place_kick_pending(uint8_t* rdram) {
    return (play_record_flags(rdram, word(rdram, offense_team)) & place_kick_play) != 0 &&
           (word(rdram, play_flags) & flag_kicked) == 0;
}

bool near_ball(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, ovl_a_func_802FC810, record_of(rdram, ctx), ball);
    return ctx->f0.fl < kick_reach;
}

uint32_t place_kick_holder(uint8_t* rdram) { return player_at(first_of_team(word(rdram, offense_team)) + holder_slot); }

// With nobody holding the ball there is no holder's move to look at: the
// ball is not down.
bool ball_placed(uint8_t* rdram) {
    if (!ball_held(rdram))
        return false;
    const uint32_t move = field(rdram, holder_record(rdram), player::anim_move);
    return move == ball_placed_moves[0] || move == ball_placed_moves[1];
}

void leave(uint8_t* rdram, dideve_context* ctx) { field(rdram, record_of(rdram, ctx), player::mode) = done_mode; }

// The onside kick's speeds, drawn in the order x, y, z; then its cue.
void set_onside_kick(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t x_draw = draw(rdram, ctx, 9);
    const uint32_t y_draw = draw(rdram, ctx, 5);
    const uint32_t z_draw = draw(rdram, ctx, 21);
    const float x = static_cast<float>(25 + as_signed(x_draw)) * tenth;
    write_float(rdram, ball + ball_field::vel_x, forward(rdram, x));
    write_float(rdram, ball + ball_field::vel_y, tenth * static_cast<float>(y_draw) + 1.2f);
    write_float(rdram, ball + ball_field::vel_z, tenth * static_cast<float>(as_signed(z_draw) - 10));
    set_cue_arguments(rdram, ctx, third_bank, onside_cue, cue_volume, cue_pan, onside_control);
}

void set_deep_kick(uint8_t* rdram, dideve_context* ctx) {
    write_float(rdram, ball + ball_field::vel_x, forward(rdram, deep_kick_x));
    write_float(rdram, ball + ball_field::vel_z, 0.0f);
    write_float(rdram, ball + ball_field::vel_y, deep_kick_y);
    set_cue_arguments(rdram, ctx, commentary_bank, kickoff_cue, cue_volume, cue_pan, kickoff_control);
}

// The ball in the air with where it will come down.
void send_kickoff(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = record_of(rdram, ctx);
    word(rdram, release_word_d14) = kickoff_descent;
    word(rdram, ball_mode) = ball_kickoff;
    word(rdram, play_flags) |= flag_kicked;
    word(rdram, ball_flags) &= ~kickoff_cleared;
    word(rdram, ball_ticks) = 0;
    word(rdram, ball_thrower) = index_of(rdram, record);
    const float air = read_float(rdram, ball + ball_field::vel_y) * flight_scale;
    write_float(rdram, ball + ball_field::land_x,
                read_float(rdram, ball + ball_field::pos_x) + read_float(rdram, ball + ball_field::vel_x) * air);
    write_float(rdram, ball + ball_field::land_z,
                read_float(rdram, ball + ball_field::pos_z) + read_float(rdram, ball + ball_field::vel_z) * air);
    field(rdram, record, player::mode) = done_mode;
}

// A place kick waits for the set-up and goes once the holder has the ball
// down beside the kicker; a kickoff waits out its countdown and goes when
// the kicker reaches the ball.
Plan tick_plan(uint8_t* rdram, dideve_context* ctx) {
    if (place_kick_pending(rdram)) {
        if (word(rdram, play_state) == phase_set_up)
            return plan_wait;
        if (!ball_held(rdram) && word(rdram, ball_mode) != ball_snap_or_pitch)
            return plan_leave;
        if (near_ball(rdram, ctx))
            return ball_placed(rdram) ? plan_place_kick : plan_leave;
    }
    if (word(rdram, play_kind) != kind_kickoff)
        return plan_steer;
    if (word(rdram, play_state) == phase_set_up) {
        count_down(rdram, kickoff_wait_ticks);
        if (word(rdram, kickoff_wait_ticks) == 0) {
            word(rdram, play_state) = phase_onside;
            return plan_wait;
        }
    } else if (word(rdram, play_state) == phase_onside && near_ball(rdram, ctx)) {
        return plan_kickoff;
    }
    return plan_steer;
}

} // namespace

extern "C" void ovl_a_func_802F4884(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F4884, 0x802F4884) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        frame_word(rdram, ctx, frame_plan) = tick_plan(rdram, ctx);
        if (frame_word(rdram, ctx, frame_plan) == plan_place_kick) {
            set_arguments(ctx, record_of(rdram, ctx), kick_script);
            QUARN_CALL(place_kick, func_8027CB0C);
            set_arguments(ctx, place_kick_holder(rdram), holder_release_script);
            QUARN_CALL(holder_release, func_8027CB0C);
            set_cue_arguments(rdram, ctx, commentary_bank, place_kick_cue, cue_volume, cue_pan, place_kick_control);
            QUARN_CALL(place_kick_cue, func_8027BF6C);
            set_arguments(ctx, record_of(rdram, ctx));
            QUARN_CALL(place_kick_release, ovl_a_func_802F9FD4);
            leave(rdram, ctx);
        }
        if (frame_word(rdram, ctx, frame_plan) == plan_leave)
            leave(rdram, ctx);
        if (frame_word(rdram, ctx, frame_plan) == plan_kickoff) {
            set_arguments(ctx, record_of(rdram, ctx), kick_script);
            QUARN_CALL(kickoff, func_8027CB0C);
            word(rdram, catch_yard) = no_player;
            word(rdram, play_state) = phase_live;
            if ((word(rdram, play_flags) & flag_onside_kickoff) != 0)
                set_onside_kick(rdram, ctx);
            else
                set_deep_kick(rdram, ctx);
            QUARN_CALL(kickoff_cue, func_8027BF6C);
            send_kickoff(rdram, ctx);
        }
        if (frame_word(rdram, ctx, frame_plan) == plan_steer || frame_word(rdram, ctx, frame_plan) == plan_kickoff) {
            field(rdram, record_of(rdram, ctx), player::turn_rate) = turn_rate_per_tick;
            call_with(rdram, ctx, ovl_a_func_802FADE0, record_of(rdram, ctx));
            if (!has(rdram, record_of(rdram, ctx), player::anim_flags, anim_special)) {
                set_arguments(ctx, record_of(rdram, ctx));
                QUARN_CALL(steer, ovl_a_func_802F67C0);
            }
        }
        close_frame(ctx, frame_size);
        set_result(ctx, 0);
    }
}
