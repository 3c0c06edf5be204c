// The quarterback after the snap, reached through the mode routines: he
// takes the snap when the ball reaches his hands, is steered, scrambles and
// bursts on request, and throws: to the receiver the computer chose, or for
// a human to the one the stick or a pass button picks, with the throwing
// move for how far and where the receiver is.
#include "pitch.hpp"
#include "side_line.hpp"

#include <ovl_a/match_hooks.hpp>
#include <ovl_a/control_names.hpp>

#include <resumable/resumable.hpp>

#include <algorithm>
#include <array>

using namespace ovl_a;

namespace {

// The frame: the outgoing words of the cues and process starts, the
// quarterback's record, his heading from the stick, what is left of the
// throw, and the point a pitch aims at.
constexpr uint32_t frame_record = outgoing_area;
constexpr uint32_t frame_heading = outgoing_area + 0x4;
constexpr uint32_t frame_throw = outgoing_area + 0x8;
constexpr uint32_t frame_lead_point = outgoing_area + 0xC; // x, y, z
constexpr uint32_t frame_size = outgoing_area + 0x18;

// What is left of the throw once the target is known.
enum Throw : uint32_t {
    throw_none,
    throw_animation,  // the move for the target, then the pass kind
    throw_upper_body, // the move chosen: the second channel's
    throw_body,       // the move chosen: the body's
    throw_kind,       // the pass kind only
};

constexpr uint32_t flag_snap_pending = 0x8000;
constexpr uint32_t flag_forced_end = flag_holder_event;
constexpr uint32_t flag_out_of_bounds_early = 0x2000;
// The offence's play record: the snap's variants and the plays that keep
// the quarterback from being steered.
constexpr uint32_t record_snap_kneel = 0x2;
constexpr uint32_t record_snap_hand_off = 0x4;
constexpr uint32_t record_snap_last_runs = 0x10;
constexpr uint32_t record_no_steering = record_snap_kneel | record_snap_hand_off;

constexpr uint32_t anim_special = 0x2;
constexpr uint32_t pose_busy = 0x2;
constexpr uint32_t event_scramble = 0x80;
constexpr uint32_t event_burst = 0x10;
constexpr uint32_t event_pass = 0x20;
constexpr uint32_t ctl_alternative = 0x40;
constexpr uint32_t draw_throwing_side = 0x1;
constexpr uint32_t draw_turbo = 0x8;
constexpr uint32_t draw_pass_thrown = 0x80000;
constexpr uint32_t ball_flag_forward = 0x4;
constexpr uint32_t no_route = 0xFFFFFFFF;

constexpr uint32_t loose_mode = 7;
constexpr uint32_t last_slot = 6;
constexpr float snap_reach = 8.0f;
constexpr float hands_height = 12.0f;
constexpr float turbo_needed = 2.0f;

// The quick-release moves that throw at once on the pass button.
constexpr uint32_t quick_moves[] = {0x37, 0x45, 0xC9};

constexpr float pitch_yards = 7.0f;
constexpr float long_yards = 15.0f;
constexpr float longest_yards = 35.0f;
constexpr uint32_t short_turn_limit = 0x141;
constexpr uint32_t turn_share = 4;

constexpr uint32_t short_throw_scripts[2] = {0x8026A915, 0x8026A95E};
constexpr uint32_t medium_throw_scripts[2] = {0x8026A9B1, 0x8026A9E5};
constexpr uint32_t long_throw_scripts[2] = {0x8026AA23, 0x8026AA5C};

constexpr uint32_t pass_window_id = 0x591;
constexpr uint32_t play_sounds_id = 0xF99;
constexpr uint32_t exact_id = 0xFFFFFFFF;
constexpr uint32_t pulse_ticks = 0x40;

// The cues: the ball in the hands, the whistle of a forced end, the crowd
// at the side line.
constexpr uint32_t catch_cue = 0x7F;
constexpr uint32_t catch_volume = 0xFF;
constexpr uint32_t kneel_volume = 0xE1;
constexpr uint32_t catch_control = 4;
constexpr uint32_t end_cue = 0x88;
constexpr uint32_t end_volume = 0xB4;
constexpr uint32_t end_control = 6;
constexpr uint32_t centre_pan = 0x7F;

uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }
uint32_t index_here(uint8_t* rdram, dideve_context* ctx) { return index_of(rdram, record_of(rdram, ctx)); }
uint32_t target_of(uint8_t* rdram, dideve_context* ctx) {
    return field(rdram, record_of(rdram, ctx), player::target_index);
}
uint32_t offence_flags(uint8_t* rdram) { return play_record_flags(rdram, word(rdram, offense_team)); }

// Whether the snapped ball has reached the quarterback's hands: near him
// on the ground and from his feet up to just above his head.
bool ball_in_hands(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    call_with(rdram, ctx, ovl_a_func_802FC810, record, ball);
    const float y = real(rdram, record, player::pos_y);
    const float ball_y = read_float(rdram, ball + ball_field::pos_y);
    return ctx->f0.fl < snap_reach && ball_y >= y && ball_y < y + real(rdram, record, player::draw_lift) + hands_height;
}

bool stick_settled(uint8_t* rdram, uint32_t record) {
    return field(rdram, record, player::stick_zone) == zone_centred &&
           field(rdram, record, player::stick_zone_prev) == zone_centred;
}

bool pass_asked(uint8_t* rdram, uint32_t record) {
    return has(rdram, record, player::event_flags, event_pass) || word(rdram, forced_pass) != no_player;
}

bool may_throw(uint8_t* rdram, uint32_t record) {
    return word(rdram, pass_cooldown) == 0 && is_holder(rdram, record) &&
           !has(rdram, record, player::pose_flags, pose_busy);
}

bool quick_release(uint8_t* rdram, uint32_t record) {
    const uint32_t move = field(rdram, record, player::anim_move);
    return std::find(std::begin(quick_moves), std::end(quick_moves), move) != std::end(quick_moves);
}

uint32_t throwing_side(uint8_t* rdram, uint32_t record) {
    return has(rdram, record, player::draw_flags, draw_throwing_side) ? 1 : 0;
}

int32_t player_yard(uint8_t* rdram, uint32_t index) {
    return yard_line(rdram, real(rdram, player_at(index), player::pos_x));
}

bool target_behind(uint8_t* rdram, uint32_t passer, uint32_t target) {
    return player_yard(rdram, target) < player_yard(rdram, passer);
}

// The upper body's throw toward the receiver, in the second channel forked
// for it; the script's arguments set.
void aim_upper_body(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t target) {
    field(rdram, record, player::facing2_target) = bearing(rdram, index_of(rdram, record), target);
    set_arguments(ctx, record, short_throw_scripts[throwing_side(rdram, record)]);
}

// The throwing move for a receiver neither near nor behind: a short throw
// over a small turn by the upper body, otherwise the body turns and throws
// by the distance, its script's arguments set.
Throw aim_throw(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t target) {
    const uint32_t passer = index_of(rdram, record);
    const float yards = yards_between(rdram, passer, target);
    const uint32_t turn = call_with(rdram, ctx, ovl_a_func_8032665C, passer, target);
    if (yards < long_yards && !target_behind(rdram, passer, target) && turn < short_turn_limit) {
        field(rdram, record, player::turn_rate2) = turn / turn_share;
        return throw_upper_body;
    }
    field(rdram, record, player::facing_target) = bearing(rdram, passer, target);
    field(rdram, record, player::turn_rate) = turn / turn_share;
    const uint32_t* scripts = yards < longest_yards ? medium_throw_scripts : long_throw_scripts;
    set_arguments(ctx, record, scripts[throwing_side(rdram, record)]);
    return throw_body;
}

// The point seventy ticks ahead of the receiver of a pitch, on the ground.
void place_lead_point(uint8_t* rdram, dideve_context* ctx, uint32_t target) {
    const uint32_t point = low(ctx->r29) + frame_lead_point;
    write_float(rdram, point + player::pos_x, lead_point(rdram, player_at(target), player::pos_x));
    write_float(rdram, point + player::pos_y, 0.0f);
    write_float(rdram, point + player::pos_z, lead_point(rdram, player_at(target), player::pos_z));
    set_arguments(ctx, record_of(rdram, ctx), point);
}

// A pass thrown forward of the line, or by a passer in turbo, flies hard.
// Without a receiver there is no line to be behind.
void set_pass_kind(uint8_t* rdram, uint32_t record) {
    const uint32_t target = field(rdram, record, player::target_index);
    const bool hard = has(rdram, record, player::draw_flags, draw_turbo) ||
                      (target != no_player && player_yard(rdram, target) < signed_word(rdram, scrimmage_yard));
    word(rdram, ball_flags) = (word(rdram, ball_flags) & ~ball_flag_forward) | (hard ? ball_flag_forward : 0);
}

void finish(dideve_context* ctx) {
    close_frame(ctx, frame_size);
    set_result(ctx, 0);
}

} // namespace

extern "C" void ovl_a_func_802F1574(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F1574, 0x802F1574) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        frame_word(rdram, ctx, frame_throw) = throw_none;

        // Taking the snap.
        if ((word(rdram, play_flags) & flag_snap_pending) != 0 && !(ball_held(rdram) && offence_flags(rdram) == 0)) {
            if (!ball_in_hands(rdram, ctx, record_of(rdram, ctx))) {
                finish(ctx);
                return;
            }
            set_cue_arguments(rdram, ctx, effects_bank, catch_cue, catch_volume, centre_pan, catch_control);
            QUARN_CALL(snap_cue, func_8027BF6C);
            word(rdram, play_flags) &= ~flag_snap_pending;
            word(rdram, ball_carrier) = index_here(rdram, ctx);
            if ((offence_flags(rdram) & record_snap_kneel) != 0) {
                set_cue_arguments(rdram, ctx, effects_bank, catch_cue, kneel_volume, centre_pan, catch_control);
                QUARN_CALL(kneel_cue, func_8027BF6C);
                set_arguments(ctx, record_of(rdram, ctx), kneel_script);
                QUARN_CALL(kneel, func_8027CB0C);
                field(rdram, record_of(rdram, ctx), player::mode) = loose_mode;
                finish(ctx);
                return;
            }
            if ((offence_flags(rdram) & record_snap_hand_off) != 0) {
                set_arguments(ctx, record_of(rdram, ctx), hand_off_script);
                QUARN_CALL(hand_off, func_8027CB0C);
                finish(ctx);
                return;
            }
            if ((offence_flags(rdram) & record_snap_last_runs) != 0)
                field(rdram, player_at(first_of_team(team_of(rdram, record_of(rdram, ctx))) + last_slot),
                      player::mode) = loose_mode;
            if (stick_settled(rdram, record_of(rdram, ctx))) {
                field(rdram, record_of(rdram, ctx), player::anim_flags) |= anim_special;
                set_arguments(ctx, record_of(rdram, ctx));
                QUARN_CALL(settle, ovl_a_func_802F7D18);
            }
        }

        // The play ended for him by force.
        if ((word(rdram, play_flags) & flag_forced_end) != 0 && word(rdram, play_state) == phase_live) {
            if (!has(rdram, record_of(rdram, ctx), player::anim_flags, anim_special)) {
                set_arguments(ctx, record_of(rdram, ctx),
                              is_holder(rdram, record_of(rdram, ctx)) ? held_end_script : end_script);
                QUARN_CALL(end_script, func_8027CB0C);
            }
            field(rdram, record_of(rdram, ctx), player::mode) = loose_mode;
            set_cue_arguments(rdram, ctx, effects_bank, end_cue, end_volume, centre_pan, end_control);
            QUARN_CALL(end_cue, func_8027BF6C);
            set_process_arguments(rdram, ctx, blink_process, blink_id, blink_entry,
                                  {index_here(rdram, ctx), blink_count, blink_period, 0});
            QUARN_CALL(end_blink, func_802740D4);
            word(rdram, scrimmage_mark_pulse) = pulse_ticks;
            if (ball_held(rdram)) {
                QUARN_CALL(end_call, ovl_a_func_80304748);
            }
            set_arguments(ctx, play_sounds_id, exact_id);
            QUARN_CALL(end_sounds_kill, func_80275058);
            finish(ctx);
            return;
        }

        call_with(rdram, ctx, ovl_a_func_802FADE0, record_of(rdram, ctx));
        frame_word(rdram, ctx, frame_heading) =
            camera_heading(rdram, field(rdram, record_of(rdram, ctx), player::stick_zone), true);

        // The holder out of bounds ends the play where he stands. Nobody
        // holding the ball cannot be out.
        if (word(rdram, play_state) == phase_live && ball_held(rdram) &&
            call_with(rdram, ctx, ovl_a_func_802FA884, holder_record(rdram)) == 0) {
            set_side_line_cue(rdram, ctx);
            QUARN_CALL(side_line_cue, func_8027BF6C);
            end_out_of_bounds(rdram, ctx, holder_record(rdram),
                              (word(rdram, play_flags) & flag_out_of_bounds_early) != 0);
            finish(ctx);
            return;
        }

        if (!has(rdram, record_of(rdram, ctx), player::anim_flags, anim_special) &&
            (offence_flags(rdram) & record_no_steering) == 0) {
            set_arguments(ctx, record_of(rdram, ctx));
            QUARN_CALL(steer, ovl_a_func_802F7D18);
            if ((field(rdram, record_of(rdram, ctx), player::b54) == no_route ||
                 has(rdram, record_of(rdram, ctx), player::event_flags, event_scramble)) &&
                !has(rdram, record_of(rdram, ctx), player::pose_flags, pose_busy)) {
                team_word(rdram, team_count_a, team_of(rdram, record_of(rdram, ctx))) += 1;
                set_arguments(ctx, record_of(rdram, ctx), scramble_script);
                QUARN_CALL(scramble, func_8027CB0C);
                QUARN_CALL(scramble_call, ovl_a_func_803042F8);
            }
            if (has(rdram, record_of(rdram, ctx), player::event_flags, event_burst) &&
                !has(rdram, record_of(rdram, ctx), player::pose_flags, pose_busy) &&
                word(rdram, play_state) != phase_over) {
                field(rdram, record_of(rdram, ctx), player::facing) = frame_word(rdram, ctx, frame_heading);
                field(rdram, record_of(rdram, ctx), player::facing_target) = frame_word(rdram, ctx, frame_heading);
                if (has(rdram, record_of(rdram, ctx), player::ctl_flags, ctl_alternative) &&
                    read_float(rdram, turbo_meter_at(team_of(rdram, record_of(rdram, ctx)))) > turbo_needed) {
                    team_word(rdram, team_count_b, team_of(rdram, record_of(rdram, ctx))) += 1;
                    set_arguments(ctx, record_of(rdram, ctx), turbo_burst_script);
                } else {
                    set_arguments(ctx, record_of(rdram, ctx), burst_script);
                }
                QUARN_CALL(burst, func_8027CB0C);
            }
            if (word(rdram, pass_cooldown) != 0)
                count_down(rdram, pass_cooldown);

            // The pass.
            if (pass_asked(rdram, record_of(rdram, ctx)) && may_throw(rdram, record_of(rdram, ctx))) {
                if (!human_controlled(rdram, record_of(rdram, ctx))) {
                    field(rdram, record_of(rdram, ctx), player::target_index) =
                        field(rdram, record_of(rdram, ctx), player::cpu_pass_target);
                } else {
                    set_arguments(ctx, record_of(rdram, ctx));
                    QUARN_CALL(choose, ovl_a_func_802FBED0);
                    field(rdram, record_of(rdram, ctx), player::target_index) =
                        static_cast<uint32_t>(quarn_pass_target(rdram, record_of(rdram, ctx), as_signed(low(ctx->r2))));
                    // Without a receiver there is nobody to blink: the blink
                    // would mark the word before the first player.
                    if (target_of(rdram, ctx) != no_player) {
                        set_process_arguments(rdram, ctx, blink_process, blink_id, blink_entry,
                                              {target_of(rdram, ctx), blink_count, blink_period, 0});
                        QUARN_CALL(receiver_blink, func_802740D4);
                    }
                }
                field(rdram, record_of(rdram, ctx), player::draw_flags) |= draw_pass_thrown;
                set_process_arguments(rdram, ctx, pass_window_process, pass_window_id, pass_window_entry,
                                      {index_here(rdram, ctx), 0, 0, 0});
                QUARN_CALL(pass_window, func_802740D4);
                set_arguments(ctx, play_sounds_id, exact_id);
                QUARN_CALL(pass_sounds_kill, func_80275058);
                if (target_of(rdram, ctx) != no_player)
                    frame_word(rdram, ctx, frame_throw) = throw_animation;
            }
        } else if (pass_asked(rdram, record_of(rdram, ctx)) && may_throw(rdram, record_of(rdram, ctx))) {
            // A quick release throws at once, from the move he is in.
            frame_word(rdram, ctx, frame_throw) = throw_kind;
            if (quick_release(rdram, record_of(rdram, ctx))) {
                set_arguments(ctx, record_of(rdram, ctx));
                QUARN_CALL(quick_choose, ovl_a_func_802FBED0);
                field(rdram, record_of(rdram, ctx), player::target_index) = low(ctx->r2);
                if (target_of(rdram, ctx) != no_player) {
                    set_arguments(ctx, record_of(rdram, ctx));
                    QUARN_CALL(quick_fork, ovl_a_func_802F81E8);
                    aim_upper_body(rdram, ctx, record_of(rdram, ctx), target_of(rdram, ctx));
                    field(rdram, record_of(rdram, ctx), player::facing_target) =
                        field(rdram, record_of(rdram, ctx), player::facing2_target);
                    QUARN_CALL(quick_throw, func_8027CC10);
                    field(rdram, record_of(rdram, ctx), player::draw_flags) |= draw_pass_thrown;
                    set_process_arguments(rdram, ctx, pass_window_process, pass_window_id, pass_window_entry,
                                          {index_here(rdram, ctx), 0, 0, 0});
                    QUARN_CALL(quick_window, func_802740D4);
                }
            }
        }

        if (frame_word(rdram, ctx, frame_throw) == throw_animation) {
            frame_word(rdram, ctx, frame_throw) = throw_kind;
            if (yards_between(rdram, index_here(rdram, ctx), target_of(rdram, ctx)) < pitch_yards &&
                target_behind(rdram, index_here(rdram, ctx), target_of(rdram, ctx))) {
                place_lead_point(rdram, ctx, target_of(rdram, ctx));
                QUARN_CALL(pitch_angle, func_8028092C);
                field(rdram, record_of(rdram, ctx), player::facing2_target) =
                    bearing(rdram, index_here(rdram, ctx), target_of(rdram, ctx));
                field(rdram, record_of(rdram, ctx), player::turn_rate2) =
                    ((field(rdram, record_of(rdram, ctx), player::facing) - low(ctx->r2) + full_turn) % full_turn) /
                    turn_share;
                set_arguments(ctx, record_of(rdram, ctx),
                              pitch_script(rdram, record_of(rdram, ctx), target_of(rdram, ctx)));
                QUARN_CALL(pitch, func_8027CB0C);
                QUARN_CALL(pitch_call, ovl_a_func_80304B9C);
            } else {
                frame_word(rdram, ctx, frame_throw) =
                    aim_throw(rdram, ctx, record_of(rdram, ctx), target_of(rdram, ctx));
            }
        }
        if (frame_word(rdram, ctx, frame_throw) == throw_upper_body) {
            set_arguments(ctx, record_of(rdram, ctx));
            QUARN_CALL(short_throw_fork, ovl_a_func_802F81E8);
            aim_upper_body(rdram, ctx, record_of(rdram, ctx), target_of(rdram, ctx));
            QUARN_CALL(short_throw, func_8027CC10);
            frame_word(rdram, ctx, frame_throw) = throw_kind;
        }
        if (frame_word(rdram, ctx, frame_throw) == throw_body) {
            QUARN_CALL(throw_move, func_8027CB0C);
            frame_word(rdram, ctx, frame_throw) = throw_kind;
        }
        if (frame_word(rdram, ctx, frame_throw) == throw_kind)
            set_pass_kind(rdram, record_of(rdram, ctx));

        set_arguments(ctx, record_of(rdram, ctx));
        QUARN_CALL(hot_team, ovl_a_func_802F827C);
        finish(ctx);
    }
}
