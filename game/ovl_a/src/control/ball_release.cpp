// The ball leaves a player's hands, called from his action script (a0 his
// record): the throw, the snap, a pitch, a toss, a drop, a fumble's pop-up,
// the punt and the place kick. Each sets who threw it to whom and how, and
// hands the flight to its flight routine.
#include "control_rules.hpp"

#include <ovl_a/result_names.hpp>
#include <ovl_a/control_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

// The frame: the outgoing words of a process start and the player's
// record.
constexpr uint32_t frame_record = outgoing_area;
constexpr uint32_t frame_size = outgoing_area + 0x8;

constexpr uint32_t first_receiver_slot = 3;
constexpr uint32_t receiver_mode = 7;
constexpr uint32_t kicker_done_mode = 9;
constexpr uint32_t quarterback_slot = 3;
constexpr uint32_t draw_pass_thrown = 0x80000;
constexpr uint32_t draw_throwing_side = 0x1;
constexpr uint32_t hand_bone = 4;
constexpr uint32_t other_hand_bone = 7;

// ball_flags bits.
constexpr uint32_t ball_thrown = 0x2;
constexpr uint32_t ball_hot_throw = 0xA;
constexpr uint32_t ball_loose = 0x800;
constexpr uint32_t ball_dropped = 0x400;
constexpr uint32_t throw_cleared = 0x3000;
constexpr uint32_t flight_cleared = 0x303C;
constexpr uint32_t kick_cleared = 0x303E;
constexpr uint32_t toss_cleared = 0x30BC;
constexpr uint32_t pop_up_cleared = 0x383C;

// play_flags bits.
constexpr uint32_t flag_pass_thrown = 0x80;
constexpr uint32_t flag_punted = 0x100;
constexpr uint32_t flag_place_kicked = 0x200;

constexpr uint32_t flight_word = 60;
constexpr uint32_t drop_word = 45;
constexpr float drop_height = 3.0f;
constexpr float pop_step = 0.15f;
constexpr uint32_t pop_steps = 3;
constexpr float pop_lift = 0.43f;

uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }

// The receiver of a throw: with the pass button's wish, the last human's
// receiver of slots 3-6 in his route; otherwise (or with none) the last
// receiver in his route.
uint32_t throw_target(uint8_t* rdram, uint32_t passer) {
    const uint32_t first = first_of_team(team_of(rdram, passer)) + first_receiver_slot;
    const uint32_t last = first_of_team(team_of(rdram, passer)) + players_per_team;
    uint32_t target = field(rdram, passer, player::target_index);
    const auto receiver = [&](uint32_t index) {
        return field(rdram, player_at(index), player::mode) == receiver_mode && player_at(index) != passer;
    };
    if (human_controlled(rdram, passer) && word(rdram, pass_button_flag) != 0) {
        for (uint32_t index = first; index < last; ++index) {
            if (receiver(index) && human_controlled(rdram, player_at(index)))
                target = index;
        }
    }
    if (target == no_player) {
        for (uint32_t index = first; index < last; ++index) {
            if (receiver(index))
                target = index;
        }
    }
    return target;
}

// Who lets go of the ball, at which x.
void release(uint8_t* rdram, uint32_t record) {
    word(rdram, ball_carrier) = no_player;
    word(rdram, ball_thrower) = index_of(rdram, record);
    write_float(rdram, release_x, real(rdram, record, player::pos_x));
}

void copy_bone(uint8_t* rdram, uint32_t record, uint32_t bone) {
    for (uint32_t axis : {ball_field::pos_x, ball_field::pos_y, ball_field::pos_z})
        word(rdram, ball + axis) = word(rdram, bone_at(record, bone) + axis);
}

// The ball let fall from the player's hand, keeping its speed across the
// field.
void let_fall(uint8_t* rdram, uint32_t record) {
    write_float(rdram, ball + ball_field::vel_y, 0.0f);
    write_float(rdram, ball + ball_field::vel_x, 0.0f);
    copy_bone(rdram, record, hand_bone);
    write_float(rdram, ball + ball_field::pos_y, drop_height);
}

// A kick's release: the ball leaves for the kick's flight with no target.
void kick(uint8_t* rdram, uint32_t record, uint32_t flag, uint32_t mode) {
    release(rdram, record);
    word(rdram, play_flags) |= flag;
    word(rdram, release_word_d14) = flight_word;
    word(rdram, ball_mode) = mode;
    word(rdram, ball_flags) &= ~kick_cleared;
    word(rdram, ball_target) = no_player;
}

bool team_has_human(uint8_t* rdram, uint32_t team) {
    return (own_humans(rdram, human_slots, team) & word(rdram, option_word_94)) != 0;
}

} // namespace

extern "C" void ovl_a_func_802F95D8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F95D8, 0x802F95D8) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        field(rdram, record_of(rdram, ctx), player::draw_flags) &= ~draw_pass_thrown;
        word(rdram, ball_carrier) = no_player;
        field(rdram, record_of(rdram, ctx), player::target_index) = throw_target(rdram, record_of(rdram, ctx));
        word(rdram, ball_mode) = ball_pass;
        word(rdram, ball_target) = field(rdram, record_of(rdram, ctx), player::target_index);
        word(rdram, ball_flags) =
            (word(rdram, ball_flags) & ~throw_cleared) |
            (team_word(rdram, team_hot, team_of(rdram, record_of(rdram, ctx))) == 1 ? ball_hot_throw : ball_thrown);
        word(rdram, ball_thrower) = index_of(rdram, record_of(rdram, ctx));
        // Without a receiver the pass has nobody to fly to: the flight would
        // aim at the record before the first player. The ball falls from
        // his hand instead, a pass that reaches nobody.
        if (word(rdram, ball_target) == no_player) {
            let_fall(rdram, record_of(rdram, ctx));
            write_float(rdram, ball + ball_field::vel_z, 0.0f);
        } else {
            set_arguments(ctx, record_of(rdram, ctx), player_at(word(rdram, ball_target)));
            QUARN_CALL(pass_flight, ovl_a_func_803282A8);
        }
        word(rdram, play_flags) |= flag_pass_thrown;
        field(rdram, record_of(rdram, ctx), player::mode) = receiver_mode;
        if (word(rdram, ball_target) != no_player &&
            yard_line(rdram, read_float(rdram, ball + ball_field::land_x)) >= signed_word(rdram, scrimmage_yard))
            team_stat(rdram, word(rdram, offense_team), stats::forward_passes) += 1;
        QUARN_CALL(throw_cues, ovl_a_func_80305150);
        close_frame(ctx, frame_size);
    }
}

extern "C" void ovl_a_func_802F9CA8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F9CA8, 0x802F9CA8) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        release(rdram, record_of(rdram, ctx));
        word(rdram, play_state) = phase_live;
        word(rdram, ball_target) = first_of_team(team_of(rdram, record_of(rdram, ctx))) + quarterback_slot;
        word(rdram, ball_mode) = ball_snap_or_pitch;
        word(rdram, ball_flags) |= ball_thrown;
        set_arguments(ctx, record_of(rdram, ctx), player_at(word(rdram, ball_target)));
        QUARN_CALL(snap_flight, ovl_a_func_8032931C);
        word(rdram, ball_flags) &= ~flight_cleared;
        close_frame(ctx, frame_size);
    }
}

extern "C" void ovl_a_func_802F9BD8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F9BD8, 0x802F9BD8) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        release(rdram, record_of(rdram, ctx));
        word(rdram, ball_mode) = ball_snap_or_pitch;
        word(rdram, release_word_d14) = flight_word;
        word(rdram, ball_flags) &= ~ball_thrown;
        word(rdram, ball_target) = field(rdram, record_of(rdram, ctx), player::target_index);
        // A pitch with nobody to take it falls from his hand: the flight
        // would aim at the record before the first player.
        if (word(rdram, ball_target) == no_player) {
            let_fall(rdram, record_of(rdram, ctx));
        } else {
            set_arguments(ctx, record_of(rdram, ctx), player_at(word(rdram, ball_target)));
            QUARN_CALL(pitch_flight, ovl_a_func_80328DA8);
        }
        word(rdram, ball_flags) &= ~flight_cleared;
        field(rdram, record_of(rdram, ctx), player::mode) = receiver_mode;
        close_frame(ctx, frame_size);
    }
}

// a1 = 0: the flight gives the ball a backward toss; otherwise it keeps the
// velocity it has.
extern "C" void ovl_a_func_802F9D68(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F9D68, 0x802F9D68) {
        word(rdram, ball_carrier) = no_player;
        if (low(ctx->r5) == 0)
            word(rdram, ball_flags) |= ball_thrown;
        word(rdram, ball_thrower) = index_of(rdram, low(ctx->r4));
        word(rdram, ball_flags) &= ~toss_cleared;
        QUARN_CALL(toss_flight, ovl_a_func_8032A3B8);
    }
}

extern "C" void ovl_a_func_802F9DC8(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    word(rdram, ball_flags) = (word(rdram, ball_flags) & ~toss_cleared) | ball_dropped;
    word(rdram, drop_word_d0c) = drop_word;
    word(rdram, drop_word_b78) = 0;
    word(rdram, ball_carrier) = no_player;
    let_fall(rdram, record);
}

// One pop-up a loose ball: the ball leaves the hand it was carried in.
extern "C" void ovl_a_func_802F9A9C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    if ((word(rdram, ball_flags) & ball_loose) != 0)
        return;
    copy_bone(rdram, record, has(rdram, record, player::draw_flags, draw_throwing_side) ? other_hand_bone : hand_bone);
    const uint32_t step_x = draw(rdram, ctx, pop_steps);
    const uint32_t step_z = draw(rdram, ctx, pop_steps);
    write_float(rdram, ball + ball_field::vel_x, pop_step * static_cast<float>(step_x));
    write_float(rdram, ball + ball_field::vel_z, pop_step * static_cast<float>(step_z));
    write_float(rdram, ball + ball_field::vel_y, pop_lift);
    word(rdram, ball_ticks) = 0;
    word(rdram, ball_target) = no_player;
    word(rdram, ball_mode) = ball_pop_up;
    word(rdram, ball_flags) = (word(rdram, ball_flags) & ~pop_up_cleared) | ball_loose;
    field(rdram, record, player::mode) = receiver_mode;
}

extern "C" void ovl_a_func_802F9E54(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F9E54, 0x802F9E54) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        word(rdram, catch_yard) = no_player;
        kick(rdram, record_of(rdram, ctx), flag_punted, ball_punt);
        set_arguments(ctx, record_of(rdram, ctx));
        QUARN_CALL(punt_flight, ovl_a_func_803297B4);
        if (team_has_human(rdram, team_of(rdram, record_of(rdram, ctx)))) {
            set_process_arguments(rdram, ctx, air_time_process, 0, air_time_entry, {0, 0, 0, 0});
            QUARN_CALL(air_time, func_802740D4);
        }
        field(rdram, record_of(rdram, ctx), player::mode) = kicker_done_mode;
        close_frame(ctx, frame_size);
    }
}

extern "C" void ovl_a_func_802F9FD4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F9FD4, 0x802F9FD4) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        kick(rdram, record_of(rdram, ctx), flag_place_kicked, ball_place_kick);
        set_arguments(ctx, record_of(rdram, ctx));
        QUARN_CALL(place_kick_flight, ovl_a_func_80329C38);
        field(rdram, record_of(rdram, ctx), player::mode) = kicker_done_mode;
        close_frame(ctx, frame_size);
    }
}
