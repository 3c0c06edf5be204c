// A ball that nobody holds, offered to a player every tick (a0 his record):
// he misses it, bats it away, tips it, lets it bobble off or catches it.
// A catch makes him the holder; on defence the teams swap.
#include "touch_outcome.hpp"

#include <ovl_a/result_names.hpp>
#include <ovl_a/control_names.hpp>

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace ovl_a;

namespace {

// The frame: the outgoing words of the cues and process starts, the
// player's record and what he did.
constexpr uint32_t frame_record = outgoing_area;
// Holds the Touch value until a catch is certain, then is reused as a 0 or 1 flag for the catching
// side.
constexpr uint32_t frame_touch = outgoing_area + 0x4;
constexpr uint32_t frame_size = outgoing_area + 0x8;

constexpr uint32_t touch_cooldown = 20;
constexpr uint32_t ball_flag_batted = 0x8;
constexpr uint32_t ctl_switched = 0x30;
constexpr uint32_t anim_special = 0x2;
constexpr uint32_t pose_busy = 0x2;
constexpr uint32_t draw_on_screen = 0x2;
constexpr uint32_t draw_min_speed = 0x8000;
// Given as the raw bits of a float because it travels in an integer argument word.
constexpr uint32_t tip_lift = 0xC0000000; // -2.0
// Values of anim_move for which a tip also starts tip_script.
constexpr uint32_t tip_moves[] = {0x14, 0x0A};
constexpr uint32_t flag_onside = 0x10000;
constexpr uint32_t flag_regular_kick = 0x1000;
constexpr uint32_t flag_snap_pending = 0x8000;
constexpr uint32_t flag_forced_end = flag_holder_event;
constexpr uint32_t flag_goal_line_bits = 0x3;
constexpr uint32_t flag_in_the_air = 0x2000;
// A catch lifts lower turbo meters to this value; a change of sides fills them to full_turbo
// instead.
constexpr float turbo_floor = 50.0f;
constexpr float full_turbo = 100.0f;
constexpr uint32_t turbo_slots = 4;
constexpr uint32_t settled_b54 = 500;
constexpr uint32_t passer_mode = 5;
constexpr uint32_t offence_mode = 7;
constexpr uint32_t defence_mode = 9;
constexpr int32_t deep_yards = 2;
constexpr uint32_t streak_catches = 2;

constexpr uint32_t tip_cue = 0x86;
constexpr uint32_t bobble_cue = 0x94;
constexpr uint32_t streak_cue = 0xC0;
constexpr uint32_t tip_control = 2;
constexpr uint32_t bobble_control = 4;
constexpr uint32_t streak_control = 2;
constexpr uint32_t streak_count = 6;
constexpr uint32_t streak_period = 4;
constexpr uint32_t full_volume = 0xFF;
constexpr uint32_t centre_pan = 0x7F;

uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }
int32_t yard_here(uint8_t* rdram, dideve_context* ctx) {
    return yard_line(rdram, real(rdram, record_of(rdram, ctx), player::pos_x));
}
bool four_ports(uint8_t* rdram) { return word(rdram, four_player_mode) != 0; }

// The port of the human team-mate farthest from the player (his own when
// none).
uint32_t farthest_human_port(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t mate = call_with(rdram, ctx, ovl_a_func_802FDB8C, record);
    return field(rdram, player_at(mate), player::controller);
}

// A computer's player of a team with humans takes a human's port.
void take_port(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t port) {
    // A port outside the four has no slot: the hand-over is left out.
    if (port >= 4)
        return;
    // The slot holds a player index, not a record address. It is written before the call, which
    // gets no arguments of its own here.
    word(rdram, controlled_player + 4 * port) = index_of(rdram, record);
    call_with(rdram, ctx, ovl_a_func_803266E4);
}

// own_humans gives a mask of ports, so non-zero means that at least one human plays on his team.
bool cpu_on_human_team(uint8_t* rdram, uint32_t record) {
    return !human_controlled(rdram, record) && own_humans(rdram, human_slots, team_of(rdram, record)) != 0;
}

// Moves a human's control to the computer's player who batted the ball. Unlike catch_hand_over, it
// does not look at the port layout or the ball mode.
void bat_hand_over(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if (!cpu_on_human_team(rdram, record))
        return;
    // On offence the thrower's port moves to him, on defence that of the farthest human team-mate.
    // If the thrower's controller field is 4 or more, take_port changes nothing, yet ctl_switched
    // is still set below.
    const uint32_t port = on_offence(rdram, record)
                              ? field(rdram, player_at(word(rdram, ball_thrower)), player::controller)
                              : farthest_human_port(rdram, ctx, record);
    take_port(rdram, ctx, record, port);
    field(rdram, record, player::ctl_flags) |= ctl_switched;
}

// Picks the port that will steer the new holder. It runs before swap_teams, so on_offence still
// answers for the sides as they stood when the ball was caught.
void catch_hand_over(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if (!cpu_on_human_team(rdram, record))
        return;
    // Without the four-port layout the team number doubles as the port: team 0 uses port 0 and
    // team 1 uses port 1.
    uint32_t port = team_of(rdram, record);
    if (four_ports(rdram)) {
        const uint32_t thrower = player_at(word(rdram, ball_thrower));
        const uint32_t mode = word(rdram, ball_mode);
        // The thrower's port is used just for a pass, snap or pitch caught by the offence. After a
        // kick, or when the computer threw, the farthest human's port is taken instead.
        const bool thrown_by_human = on_offence(rdram, record) && human_controlled(rdram, thrower) &&
                                     (mode == ball_pass || mode == ball_snap_or_pitch);
        port = thrown_by_human ? field(rdram, thrower, player::controller) : farthest_human_port(rdram, ctx, record);
    }
    take_port(rdram, ctx, record, port);
    // A player on the ground is released from his special animation and busy pose at once. One
    // caught in mid-air keeps both flags.
    if (real(rdram, record, player::pos_y) == 0.0f) {
        field(rdram, record, player::anim_flags) &= ~anim_special;
        field(rdram, record, player::pose_flags) &= ~pose_busy;
    }
    field(rdram, record, player::ctl_flags) |= ctl_switched;
}

// The first part of a catch: the ball is his.
void take_ball(uint8_t* rdram, uint32_t record) {
    // Runs for a catch by either side, before any swap, and records the new holder, the tick and
    // the spot.
    const uint32_t team = team_of(rdram, record);
    if (word(rdram, ball_mode) == ball_kickoff) {
        word(rdram, clock_word_b9cc) = 1;
        word(rdram, catch_reset_count) = 0;
        // An onside kick leaves possession_next and the possession flag as they were. On other
        // kickoffs the flag is raised when the catching team is not the one that snapped, or for
        // either team when flag_regular_kick is set.
        if ((word(rdram, play_flags) & flag_onside) == 0) {
            word(rdram, possession_next) = team;
            if (team != word(rdram, snap_offense_team) || (word(rdram, play_flags) & flag_regular_kick) != 0)
                word(rdram, play_flags) |= flag_possession_changed;
        }
    }
    for (uint32_t slot = 0; slot < turbo_slots; ++slot) {
        const uint32_t meter = turbo_meters + turbo_meter_stride * slot;
        // Raises low meters without cutting high ones: 30 becomes 50, while 80 stays 80. The loop
        // covers the slots of both teams.
        write_float(rdram, meter, std::max(read_float(rdram, meter), turbo_floor));
    }
    word(rdram, play_flags) &= ~flag_snap_pending;
    word(rdram, snap_tick) = word(rdram, frame_counter);
    word(rdram, ball_carrier) = index_of(rdram, record);
    // Copies the raw float bits of pos_x, so spot_x must be read back as a float.
    word(rdram, spot_x) = field(rdram, record, player::pos_x);
}

// The defence caught the ball: the teams swap.
void swap_teams(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    // offense_team changes here, so whatever depends on the old sides has to be settled first.
    // That is why the caller stores the catching side in the frame before it calls this.
    const uint32_t team = team_of(rdram, record);
    word(rdram, offense_team) = team;
    word(rdram, snap_yard) = static_cast<uint32_t>(yard_line(rdram, real(rdram, record, player::pos_x)));
    for (uint32_t slot = 0; slot < turbo_slots; ++slot)
        write_float(rdram, turbo_meters + turbo_meter_stride * slot, full_turbo);
    for (uint32_t k = 0; k < word(rdram, player_count); ++k) {
        const uint32_t other = player_at(k);
        field(rdram, other, player::draw_flags) &= ~draw_min_speed;
        // The catcher is on the new offence too, so he gets offence_mode in this loop and the
        // caller need not set his mode.
        field(rdram, other, player::mode) = team_of(rdram, other) == team ? offence_mode : defence_mode;
    }
    call_with(rdram, ctx, ovl_a_func_8030F7BC);
    // A punt's catch yard is noted here, hence just when the defence catches it. For a kickoff the
    // main function does this, whichever side caught the ball.
    if (word(rdram, ball_mode) == ball_punt)
        word(rdram, catch_yard) = static_cast<uint32_t>(yard_line(rdram, real(rdram, record, player::pos_x)));
}

// True when the offence regains the ball behind the line and may still throw. The test is strict:
// with the line on yard 40, a catch on 39 makes him a passer and one on 40 does not. Kickoff plays
// and plays with a forced end are ruled out.
bool passer_again(uint8_t* rdram, uint32_t record) {
    return yard_line(rdram, real(rdram, record, player::pos_x)) < signed_word(rdram, scrimmage_yard) &&
           team_of(rdram, record) == word(rdram, snap_offense_team) && word(rdram, play_kind) != kind_kickoff &&
           (word(rdram, play_flags) & flag_forced_end) == 0;
}

// Asks whether the player holding his team's streak has made another catch at or beyond the line.
// The count must be exactly 2, so a longer run does not match, and a team that is already hot gets
// no second burst.
bool streak_catch(uint8_t* rdram, uint32_t record) {
    const uint32_t team = team_of(rdram, record);
    return team_stat(rdram, team, stats::streak_player) == index_of(rdram, record) &&
           team_stat(rdram, team, stats::player_streak_count) == streak_catches &&
           team_word(rdram, team_hot, team) != 1 &&
           yard_line(rdram, real(rdram, record, player::pos_x)) >= signed_word(rdram, scrimmage_yard) &&
           word(rdram, play_state) != phase_over;
}

// In the four-port layout with both of the team's ports played, the
// team-mate's port follows the ball when its player is off the screen.
uint32_t partner_to_switch(uint8_t* rdram, uint32_t record) {
    // Returns the record of the team-mate to switch, or 0 for none, which the caller tests. A
    // computer's catcher, another port layout or a catch behind the line all give 0.
    if (!human_controlled(rdram, record) || !four_ports(rdram) ||
        yard_line(rdram, real(rdram, record, player::pos_x)) < signed_word(rdram, scrimmage_yard))
        return 0;
    const uint32_t team = team_of(rdram, record);
    // Team 0 owns ports 0 and 1 (mask 0x3), team 1 ports 2 and 3 (mask 0xC). Both bits must be
    // present, or there is no partner.
    if (own_humans(rdram, human_slots, team) != (team == 0 ? 0x3u : 0xCu))
        return 0;
    const uint32_t port = field(rdram, record, player::controller) & 3;
    // Flipping the low bit finds the other port of the pair: 0 and 1 swap, as do 2 and 3. The mask
    // on the line above keeps the index inside the four slots.
    const uint32_t partner = word(rdram, controlled_player + 4 * (port ^ 1));
    if (partner == no_player || has(rdram, player_at(partner), player::draw_flags, draw_on_screen))
        return 0;
    return player_at(partner);
}

// Settles the play flags that depend on where and how the ball was caught. It reads the record
// from the frame, so it must run before finish.
void last_catch_flags(uint8_t* rdram, dideve_context* ctx, bool defence) {
    const uint32_t record = record_of(rdram, ctx);
    // Yard 1 or lower counts as deep, yard 2 does not. Both goal-line bits are cleared first so
    // that no earlier value mixes with the new one. An offence catch outside a kickoff leaves them
    // alone.
    if ((defence || word(rdram, ball_mode) == ball_kickoff) && yard_here(rdram, ctx) < deep_yards)
        word(rdram, play_flags) = (word(rdram, play_flags) & ~flag_goal_line_bits) | flag_near_own_goal;
    // Set or cleared on each catch, so the flag describes the latest one.
    if (real(rdram, record, player::pos_y) > 0.0f)
        word(rdram, play_flags) |= flag_in_the_air;
    else
        word(rdram, play_flags) &= ~flag_in_the_air;
}

void finish(dideve_context* ctx) { close_frame(ctx, frame_size); }

} // namespace

// The record and the outcome live in the frame, not in C++ locals, and are read again after each
// QUARN_CALL. State added here that has to outlast such a call belongs in the frame as well.
extern "C" void ovl_a_func_802F4FF4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F4FF4, 0x802F4FF4) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        // The record must already be in the frame, because record_of reads it from there.
        frame_word(rdram, ctx, frame_touch) = static_cast<uint32_t>(touch_outcome(rdram, ctx, record_of(rdram, ctx)));
        switch (static_cast<Touch>(frame_word(rdram, ctx, frame_touch))) {
        // No contact leaves the player as he was, without a cooldown; a miss starts one of 20.
        case Touch::none:
            finish(ctx);
            return;
        case Touch::miss:
            field(rdram, record_of(rdram, ctx), player::ball_cooldown) = touch_cooldown;
            finish(ctx);
            return;
        default:
            break;
        }

        // Bat, tip and bobble exclude one another, and frame_touch keeps its value through these
        // blocks, so at most one of them runs before the common exit below.
        if (static_cast<Touch>(frame_word(rdram, ctx, frame_touch)) == Touch::bat) {
            word(rdram, ball_flags) &= ~ball_flag_batted;
            field(rdram, record_of(rdram, ctx), player::ball_cooldown) = touch_cooldown;
            bat_hand_over(rdram, ctx, record_of(rdram, ctx));
            set_arguments(ctx, record_of(rdram, ctx), 0, 0, 0);
            QUARN_CALL(bat_loose, ovl_a_func_802FD494);
            QUARN_CALL(bat_call, ovl_a_func_80304AA4);
        }
        if (static_cast<Touch>(frame_word(rdram, ctx, frame_touch)) == Touch::tip) {
            field(rdram, record_of(rdram, ctx), player::ball_cooldown) = touch_cooldown;
            set_arguments(ctx, record_of(rdram, ctx), 0, tip_lift, 0);
            QUARN_CALL(tip_loose, ovl_a_func_802FD494);
            // The move is looked up after the ball has been sent loose. The reaching script
            // depends on it, while the sound and the text process follow any tip.
            if (std::ranges::find(tip_moves, field(rdram, record_of(rdram, ctx), player::anim_move)) !=
                std::end(tip_moves)) {
                set_arguments(ctx, record_of(rdram, ctx), tip_script);
                QUARN_CALL(tip_reach, func_8027CB0C);
            }
            set_cue_arguments(rdram, ctx, effects_bank, tip_cue, full_volume, centre_pan, tip_control);
            QUARN_CALL(tip_cue, func_8027BF6C);
            set_process_arguments(rdram, ctx, tip_process, 0, tip_entry, {0, 0, 0, 0});
            QUARN_CALL(tip_text, func_802740D4);
        }
        if (static_cast<Touch>(frame_word(rdram, ctx, frame_touch)) == Touch::bobble) {
            field(rdram, record_of(rdram, ctx), player::ball_cooldown) = touch_cooldown;
            // During an onside kick the bobble makes no sound, but the ball still gets away from
            // him.
            if ((word(rdram, play_flags) & flag_onside) == 0) {
                set_cue_arguments(rdram, ctx, effects_bank, bobble_cue, full_volume, centre_pan, bobble_control);
                QUARN_CALL(bobble_cue, func_8027BF6C);
            }
            set_arguments(ctx, record_of(rdram, ctx));
            QUARN_CALL(bobble_away, ovl_a_func_80326084);
        }
        if (static_cast<Touch>(frame_word(rdram, ctx, frame_touch)) != Touch::catch_ball) {
            finish(ctx);
            return;
        }

        // The catch. frame_touch now tells whether the defence caught it.
        if (word(rdram, catch_process_off) == 0 && word(rdram, game_phase) != 0) {
            // The label process is handed the record itself, since ball_carrier is not updated
            // until take_ball below.
            set_process_arguments(rdram, ctx, label_process, 0, label_entry, {record_of(rdram, ctx), 0, 0, 0});
            QUARN_CALL(holder_label, func_802740D4);
        }
        frame_word(rdram, ctx, frame_touch) = on_offence(rdram, record_of(rdram, ctx)) ? 0 : 1;
        // The order matters: take_ball and the hand-over work with the sides before the swap, and
        // the modes are set last.
        take_ball(rdram, record_of(rdram, ctx));
        catch_hand_over(rdram, ctx, record_of(rdram, ctx));
        field(rdram, record_of(rdram, ctx), player::b54) = settled_b54;
        if (frame_word(rdram, ctx, frame_touch) != 0) {
            swap_teams(rdram, ctx, record_of(rdram, ctx));
        } else if (passer_again(rdram, record_of(rdram, ctx))) {
            // Set for the catcher alone. Otherwise a catch by the offence gives him offence_mode,
            // and one by the defence leaves the modes to swap_teams.
            field(rdram, record_of(rdram, ctx), player::mode) = passer_mode;
            call_with(rdram, ctx, ovl_a_func_802FE664);
        } else {
            field(rdram, record_of(rdram, ctx), player::mode) = offence_mode;
        }
        // A streak counts for a catch by the offence alone, as the flag in the frame must be 0.
        if (frame_word(rdram, ctx, frame_touch) == 0 && streak_catch(rdram, record_of(rdram, ctx))) {
            set_cue_arguments(rdram, ctx, effects_bank, streak_cue, full_volume, centre_pan, streak_control);
            QUARN_CALL(streak_cue, func_8027BF6C);
            // The cue is started twice in a row. Its arguments are set again because a called
            // function may overwrite the argument registers.
            set_cue_arguments(rdram, ctx, effects_bank, streak_cue, full_volume, centre_pan, streak_control);
            QUARN_CALL(streak_cue_again, func_8027BF6C);
            set_process_arguments(rdram, ctx, effect_burst_process, effect_burst_id, effect_burst_entry,
                                  {index_of(rdram, record_of(rdram, ctx)), streak_count, streak_period, 0});
            QUARN_CALL(streak_effect, func_80274118);
        }
        if (frame_word(rdram, ctx, frame_touch) == 0 && partner_to_switch(rdram, record_of(rdram, ctx)) != 0) {
            // Asked again rather than kept in a local; nothing changes between the test and this
            // line, so the answer is the same and not 0.
            set_arguments(ctx, partner_to_switch(rdram, record_of(rdram, ctx)));
            QUARN_CALL(partner_follows, ovl_a_func_802FB41C);
        }
        // Catches by either side come through here, whatever extras ran above.
        set_process_arguments(rdram, ctx, blink_process, blink_id, blink_entry,
                              {index_of(rdram, record_of(rdram, ctx)), blink_count, blink_period, 0});
        QUARN_CALL(catch_blink, func_802740D4);
        set_arguments(ctx, record_of(rdram, ctx));
        QUARN_CALL(catch_call, ovl_a_func_80304CCC);
        if (word(rdram, ball_mode) == ball_kickoff) {
            // Written before the return process is started, and also when screen_handshake keeps
            // that process from starting.
            word(rdram, catch_yard) = static_cast<uint32_t>(yard_here(rdram, ctx));
            if (word(rdram, screen_handshake) == 0) {
                set_process_arguments(rdram, ctx, return_process, 0, return_entry, {0, 0, 0, 0});
                QUARN_CALL(kick_return, func_802740D4);
            }
        }
        // Comes before finish because both the record and the defence flag are still read from the
        // open frame.
        last_catch_flags(rdram, ctx, frame_word(rdram, ctx, frame_touch) != 0);
        finish(ctx);
    }
}
