// A player's steering, once a tick: the stick's zone becomes a heading
// turned by the camera, the run class and speed become his velocity, and
// his scripts follow: the ball holder's special moves and run, the other
// players' bursts, rush and run, or a stand when the stick is centred. A
// special move started here keeps the player's special-move bit; any other
// tick clears it.
#include "run_speed.hpp"

#include <resumable/resumable.hpp>

#include <ovl_a/script_routine_names.hpp>
#include <ovl_a/control_names.hpp>

using namespace ovl_a;

namespace {

// The frame's word slots; the last, at 0x34, ends exactly at 0x38, so a further slot needs a
// larger frame. Whatever must outlive a QUARN_CALL is kept here, while C++ locals stay in blocks
// that end before the next such call.
constexpr uint32_t frame_size = 0x38;
constexpr uint32_t frame_record = 0x20;
constexpr uint32_t frame_class = 0x24;
constexpr uint32_t frame_backpedal = 0x28;
constexpr uint32_t frame_marked = 0x2C;
constexpr uint32_t frame_heading = 0x30;
// The script of the holder's spin or stiff arm, with 0 for no move. It is set and read on the
// steered holder's path alone.
constexpr uint32_t frame_move = 0x34;

constexpr uint32_t anim_special = 0x2;
constexpr uint32_t anim_alternative_run = 0x10;
constexpr uint32_t anim_no_restart = 0x20;
// While this bit is set, the holder's jukes, spins, end zone scripts and run changes, and the
// others' requested burst and rush, are all held back.
constexpr uint32_t pose_b_runs = 0x4;
constexpr uint32_t pose_spin_request = 0x400;
constexpr uint32_t pose_burst_request = 0x1000;
constexpr uint32_t draw_start_burst = 0x2000;
constexpr uint32_t draw_restore_facing = 0x40000;
constexpr uint32_t draw_slowed = 0x100000;
constexpr uint32_t ctl_two_defender_move = 0x40;

constexpr uint32_t presnap_mode = 6;
constexpr uint32_t rush_mode = 3;
constexpr uint32_t blocked_move = 0x8D;

constexpr uint32_t end_zone_scripts_count = 4;
constexpr uint32_t dead_ball_stands_count = 10;
constexpr int32_t near_goal_yard = 81;
constexpr uint32_t spin_half = 50;
constexpr uint32_t percent = 100;
// At or below this turbo reading a requested spin takes the tired script without a draw.
constexpr float tired_turbo = 5.0f;
constexpr float juke_speed = 1.2f;
constexpr float juke_reach = 8.0f;
constexpr uint32_t juke_facing = 0x40;
constexpr uint32_t jukers_needed = 2;
constexpr float crowded_reach = 6.0f;
constexpr float rush_reach = 8.0f;
constexpr float burst_speed = 1.0f;
constexpr uint32_t quarterback_slot = 3;
// Indexed by the side with the ball: entry 0 when team 0 has it, entry 1 otherwise.
constexpr uint32_t facing_down_field[2] = {0x100, 0x300};
// Moves of the end zone's celebration that a new one does not interrupt.
constexpr uint32_t celebration_moves[] = {0x40, 0xC6, 0x44, 0xD5, 0x41, 0x43};

// Read back from the frame each time, because the argument registers are loaded anew for the calls
// in between.
uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }
uint32_t run_class(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_class); }

// The player's run script is not the one his run class shows.
bool run_changed(uint8_t* rdram, uint32_t record, uint32_t run_class) {
    // The move table tells what is playing and the script table what to start, both with one word
    // per run class, so class 3 reads at offset 12. Without this test the run script would be
    // started again on every tick. The no-restart bit holds a change back even when the moves
    // differ.
    return field(rdram, record, player::anim_move) != word(rdram, run_move_table + 4 * run_class) &&
           !has(rdram, record, player::anim_flags, anim_no_restart);
}
uint32_t run_script(uint8_t* rdram, uint32_t record, uint32_t run_class) {
    // The alternative bit swaps the script alone; run_changed compares against the same move table
    // for both sets, so entries of one class in the two script tables have to stand for the same
    // move.
    const uint32_t table =
        has(rdram, record, player::anim_flags, anim_alternative_run) ? run_script_table_b : run_script_table;
    return word(rdram, table + 4 * run_class);
}

bool spin_requested(uint8_t* rdram, uint32_t record) {
    // Masks both bits and compares with one, so the request must be set and the other bit clear:
    // 0x400 passes, 0x404 does not.
    return (field(rdram, record, player::pose_flags) & (pose_spin_request | pose_b_runs)) == pose_spin_request;
}

// Two defenders of the other team close ahead of the holder, each passing
// his team's chance of a juke, in the same tick.
bool two_defenders_ahead(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t holder = index_of(rdram, record);
    // The chance comes from the skill word of the holder's own team, and the same value is used
    // for each defender.
    const uint32_t chance = word(rdram, juke_chance + 4 * team_word(rdram, team_skill, team_of(rdram, record)));
    const uint32_t first = first_of_team(other_team(team_of(rdram, record)));
    uint32_t counted = 0;
    for (uint32_t j = first; j < first + players_per_team; ++j) {
        // The roll comes before the distance test, so every defender looked at costs one draw,
        // near or far. Swapping the two would change how many draws a tick makes.
        const uint32_t roll = draw(rdram, ctx, percent);
        // A roll equal to the chance still passes, and so does a defender at exactly 8 yards.
        if (roll > chance || yards_between(rdram, holder, j) > juke_reach)
            continue;
        // The count goes up only after the angle test has passed, since && stops at the first
        // failure. The second such defender ends the loop, and those after him get no draw.
        if (call_with(rdram, ctx, ovl_a_func_8032665C, holder, j) < juke_facing && ++counted == jukers_needed)
            return true;
    }
    return false;
}

bool juke_possible(uint8_t* rdram, uint32_t record, uint32_t run_class) {
    // The body must already be playing the run of this tick's class, so a change of class puts a
    // juke off until the new run has started. He must also be faster than 1.2 and moving forward
    // along x; a forward speed of exactly 0 fails.
    return field(rdram, record, player::anim2_move) != blocked_move &&
           !has(rdram, record, player::pose_flags, pose_b_runs) &&
           has(rdram, record, player::ctl_flags, ctl_two_defender_move) &&
           field(rdram, record, player::anim_move) == word(rdram, run_move_table + 4 * run_class) &&
           planar_speed(rdram, record) > juke_speed && forward(rdram, real(rdram, record, player::vel_x)) > 0.0f;
}

bool opponent_within(uint8_t* rdram, uint32_t record, float yards) {
    const uint32_t first = first_of_team(other_team(team_of(rdram, record)));
    // The other team's players have consecutive indices from the first one. The comparison is
    // strict, so an opponent at exactly the given distance does not count.
    for (uint32_t j = first; j < first + players_per_team; ++j)
        if (yards_between(rdram, index_of(rdram, record), j) < yards)
            return true;
    return false;
}

bool celebrating(uint8_t* rdram, uint32_t record) {
    const uint32_t move = field(rdram, record, player::anim_move);
    for (uint32_t celebration : celebration_moves)
        if (move == celebration)
            return true;
    return false;
}

bool rush_cue_due(uint8_t* rdram, uint32_t record) {
    // The play flags are those of the side without the ball, while the quarterback is found by his
    // slot on the side with it. The rusher himself must be behind the scrimmage line and under 8
    // yards from him.
    const uint32_t defence = other_team(word(rdram, offense_team));
    const uint32_t quarterback = first_of_team(word(rdram, offense_team)) + quarterback_slot;
    return (play_record_flags(rdram, defence) & play_record::kick_play) != 0 &&
           !has(rdram, record, player::pose_flags, pose_b_runs) &&
           !has(rdram, record, player::anim_flags, anim_special) &&
           yard_line(rdram, real(rdram, record, player::pos_x)) < signed_word(rdram, scrimmage_yard) &&
           !on_offence(rdram, record) && field(rdram, record, player::mode) == rush_mode &&
           yards_between(rdram, index_of(rdram, record), quarterback) < rush_reach;
}

// A pre-snap player back on his formation spot across the line.
void back_on_formation_spot(uint8_t* rdram, uint32_t record) {
    const uint32_t team = team_of(rdram, record);
    const int32_t line = signed_word(rdram, scrimmage_yard);
    // The scrimmage yard is counted from the offence's side, so it is mirrored when team 1 has the
    // ball: yard 30 stays 30 for team 0 and becomes 70 for team 1. It is then scaled to field
    // units and shifted so that midfield is 0.
    const float line_x =
        static_cast<float>(word(rdram, offense_team) == 0 ? line : 100 - line) * units_per_yard - half_field;
    const uint32_t entries = word(rdram, play_record_of(rdram, team) + play_record::entries);
    // The offset is the float at the start of the player's entry in his own team's play record.
    const float offset =
        read_float(rdram, entries + play_record::entry_size * field(rdram, record, player::formation_slot));
    // The mirroring of the line goes by the team with the ball, but the sign of the offset goes by
    // the player's own team, so the two sides' offsets run in opposite directions from the same
    // line. Only x is changed.
    real(rdram, record, player::pos_x) = team == 0 ? line_x + offset : line_x - offset;
}

// The stand a player takes when his stick is centred.
uint32_t stand_script(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    // The first matching case wins, so the holder gets his own stand in any phase. The choice is
    // not free of effects: the pre-snap case moves and turns the player and the dead-ball case
    // makes a draw, so call it only when the stand is really to be started.
    if (is_holder(rdram, record))
        return holder_stand_script;
    // At a kickoff a player in this mode is not put back on a formation spot and goes on to the
    // cases below.
    if (field(rdram, record, player::mode) == presnap_mode && word(rdram, play_kind) != kind_kickoff) {
        field(rdram, record, player::facing_target) = facing_down_field[word(rdram, offense_team) == 0 ? 0 : 1];
        back_on_formation_spot(rdram, record);
        return presnap_stand_script;
    }
    if (word(rdram, play_state) == phase_over)
        return word(rdram, dead_ball_stands + 4 * draw(rdram, ctx, dead_ball_stands_count));
    // The hot stand needs all three: the set-up phase, a nonzero hot word for the side without the
    // ball, and a player of that side. Everyone else who gets this far stands by whether a human
    // controls him.
    const bool hot_defence = word(rdram, play_state) == phase_set_up &&
                             team_word(rdram, team_hot, other_team(word(rdram, offense_team))) != 0;
    if (on_offence(rdram, record) || !hot_defence)
        return human_controlled(rdram, record) ? human_stand_script : cpu_stand_script;
    return hot_team_stand_script;
}

} // namespace

// Takes the player's record in a0. The heading is settled first, then the path splits into steered
// holder, steered other player and centred stick, and all three meet again at the clearing of the
// special bit.
extern "C" void ovl_a_func_802F67C0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F67C0, 0x802F67C0) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        // Cleared before any branch, since it is tested at the end on every path, also where no
        // move sets it.
        frame_word(rdram, ctx, frame_marked) = 0;
        {
            uint32_t heading = 0;
            // no_player doubles as the mark for no heading, which lets one frame word carry both
            // the heading and whether there is one.
            frame_word(rdram, ctx, frame_heading) =
                steered_heading(rdram, record_of(rdram, ctx), heading) ? heading : no_player;
        }
        if (frame_word(rdram, ctx, frame_heading) != no_player) {
            {
                // The velocity is written here, ahead of the script choices, so the speed tests
                // for the juke and the burst below see this tick's speed and not the last one's.
                const Run run = run_toward(rdram, ctx, record_of(rdram, ctx), frame_word(rdram, ctx, frame_heading));
                frame_word(rdram, ctx, frame_class) = run.run_class;
                frame_word(rdram, ctx, frame_backpedal) = run.backpedalling ? 1 : 0;
            }
            if (is_holder(rdram, record_of(rdram, ctx))) {
                // Must be reset each tick, as the test after the branches starts a move for any
                // nonzero value.
                frame_word(rdram, ctx, frame_move) = 0;
                // A slowed holder can only spin or stiff arm; without a request he keeps the
                // script he has, even when his run class changes. A roll of 50 gives the spin, 49
                // the stiff arm.
                if (has(rdram, record_of(rdram, ctx), player::draw_flags, draw_slowed)) {
                    if (spin_requested(rdram, record_of(rdram, ctx)))
                        frame_word(rdram, ctx, frame_move) =
                            draw(rdram, ctx, percent) >= spin_half ? spin_script : stiff_arm_script;
                } else {
                    // juke_possible stands first so that the defenders' draws are made only when
                    // the holder could juke at all.
                    if (juke_possible(rdram, record_of(rdram, ctx), run_class(rdram, ctx)) &&
                        two_defenders_ahead(rdram, ctx, record_of(rdram, ctx))) {
                        // A juke does not end the tick: the choice of spin, end zone script or run
                        // still follows.
                        set_arguments(ctx, record_of(rdram, ctx));
                        QUARN_CALL(juke_fork, ovl_a_func_802F81E8);
                        word(rdram, rattle_cue_used) = 0;
                        set_arguments(ctx, record_of(rdram, ctx), juke_script);
                        QUARN_CALL(juke, func_8027CC10);
                    }
                    if (spin_requested(rdram, record_of(rdram, ctx))) {
                        const bool tired =
                            read_float(rdram, turbo_meter_at(team_of(rdram, record_of(rdram, ctx)))) <= tired_turbo;
                        // A tired holder skips the draw. Otherwise the low half of the rolls also
                        // gives the tired spin: 49 takes it, 50 the full spin.
                        frame_word(rdram, ctx, frame_move) =
                            tired || draw(rdram, ctx, percent) < spin_half ? tired_spin_script : spin_script;
                    } else if (yard_line(rdram, real(rdram, record_of(rdram, ctx), player::pos_x)) >= near_goal_yard) {
                        // From yard 81 on, this branch replaces the run change, so a holder
                        // already celebrating is left alone and gets no new run script.
                        if (!has(rdram, record_of(rdram, ctx), player::pose_flags, pose_b_runs) &&
                            !celebrating(rdram, record_of(rdram, ctx))) {
                            frame_word(rdram, ctx, frame_marked) = 1;
                            // The draw is finished before set_arguments runs, because C++
                            // evaluates a call's arguments first, so it cannot disturb the
                            // registers being loaded.
                            set_arguments(ctx, record_of(rdram, ctx),
                                          word(rdram, end_zone_scripts + 4 * draw(rdram, ctx, end_zone_scripts_count)));
                            QUARN_CALL(end_zone, func_8027CB0C);
                            // Checked after the drawn script has been started; with an opponent
                            // under 6 yards away the crowded script is started last, through the
                            // same routine.
                            if (opponent_within(rdram, record_of(rdram, ctx), crowded_reach)) {
                                set_arguments(ctx, record_of(rdram, ctx), crowded_end_zone_script);
                                QUARN_CALL(crowded_end_zone, func_8027CB0C);
                            }
                        }
                    } else if (!has(rdram, record_of(rdram, ctx), player::pose_flags, pose_b_runs) &&
                               run_changed(rdram, record_of(rdram, ctx), run_class(rdram, ctx))) {
                        set_arguments(ctx, record_of(rdram, ctx),
                                      run_script(rdram, record_of(rdram, ctx), run_class(rdram, ctx)));
                        QUARN_CALL(holder_run, func_8027CB0C);
                    }
                }
                // A spin or stiff arm in the second channel, each with its
                // grunt.
                if (frame_word(rdram, ctx, frame_move) != 0) {
                    // Each start through func_8027CC10 in this function has this call before it;
                    // the func_8027CB0C starts go without.
                    set_arguments(ctx, record_of(rdram, ctx));
                    QUARN_CALL(move_fork, ovl_a_func_802F81E8);
                    frame_word(rdram, ctx, frame_marked) = 1;
                    set_arguments(ctx, record_of(rdram, ctx), frame_word(rdram, ctx, frame_move));
                    QUARN_CALL(move, func_8027CC10);
                    // Only the full spin has its own cue; the tired spin and the stiff arm share
                    // the other.
                    if (frame_word(rdram, ctx, frame_move) == spin_script) {
                        QUARN_CALL(spin_cue, ovl_a_func_803043C8);
                    } else {
                        QUARN_CALL(move_cue, ovl_a_func_80304384);
                    }
                }
            } else {
                // The same two-bit test as for the spin: 0x1000 alone passes, 0x1004 does not. The
                // requested burst, the rush and the starting burst are tested one after another,
                // so more than one can start in a tick.
                if ((field(rdram, record_of(rdram, ctx), player::pose_flags) & (pose_burst_request | pose_b_runs)) ==
                    pose_burst_request) {
                    set_arguments(ctx, record_of(rdram, ctx));
                    QUARN_CALL(burst_request_fork, ovl_a_func_802F81E8);
                    frame_word(rdram, ctx, frame_marked) = 1;
                    set_arguments(ctx, record_of(rdram, ctx), burst_request_script);
                    QUARN_CALL(burst_request, func_8027CC10);
                }
                if (rush_cue_due(rdram, record_of(rdram, ctx))) {
                    frame_word(rdram, ctx, frame_marked) = 1;
                    set_arguments(ctx, record_of(rdram, ctx));
                    QUARN_CALL(rush_fork, ovl_a_func_802F81E8);
                    set_arguments(ctx, record_of(rdram, ctx), rush_script);
                    QUARN_CALL(rush, func_8027CC10);
                }
                // The starting burst waits with its bit set until he is faster than 1.0, and
                // meanwhile the normal run changes go on. The bit is cleared as the burst starts,
                // so it plays once, and no run script is started over it in that tick.
                if (has(rdram, record_of(rdram, ctx), player::draw_flags, draw_start_burst) &&
                    planar_speed(rdram, record_of(rdram, ctx)) > burst_speed) {
                    field(rdram, record_of(rdram, ctx), player::draw_flags) &= ~draw_start_burst;
                    frame_word(rdram, ctx, frame_marked) = 1;
                    set_arguments(ctx, record_of(rdram, ctx));
                    QUARN_CALL(start_burst_fork, ovl_a_func_802F81E8);
                    set_arguments(ctx, record_of(rdram, ctx),
                                  forward(rdram, real(rdram, record_of(rdram, ctx), player::vel_z)) <= 0.0f
                                      ? burst_back_script
                                      : burst_ahead_script);
                    QUARN_CALL(start_burst, func_8027CC10);
                } else if (run_changed(rdram, record_of(rdram, ctx), run_class(rdram, ctx))) {
                    set_arguments(ctx, record_of(rdram, ctx),
                                  run_script(rdram, record_of(rdram, ctx), run_class(rdram, ctx)));
                    QUARN_CALL(run, func_8027CB0C);
                }
                // Done after the scripts and on every backpedalling tick, so his facing follows
                // the player he watches as both of them move.
                if (frame_word(rdram, ctx, frame_backpedal) != 0)
                    field(rdram, record_of(rdram, ctx), player::facing_target) =
                        bearing(rdram, index_of(rdram, record_of(rdram, ctx)),
                                field(rdram, record_of(rdram, ctx), player::face_target));
            }
        } else if (!is_holder(rdram, record_of(rdram, ctx)) ||
                   !has(rdram, record_of(rdram, ctx), player::draw_flags, draw_slowed)) {
            // A slowed holder skips this whole branch: letting go of the stick neither stops him
            // nor makes him stand.
            real(rdram, record_of(rdram, ctx), player::vel_x) = 0.0f;
            real(rdram, record_of(rdram, ctx), player::vel_z) = 0.0f;
            // The stand starts on the tick the stick comes back to centre or when a special move
            // is still marked. A player who was already standing is left alone, so his stand does
            // not restart every tick.
            if (field(rdram, record_of(rdram, ctx), player::stick_zone_prev) != zone_centred ||
                has(rdram, record_of(rdram, ctx), player::anim_flags, anim_special)) {
                set_arguments(ctx, record_of(rdram, ctx), stand_script(rdram, ctx, record_of(rdram, ctx)));
                QUARN_CALL(stand, func_8027CB0C);
            }
            // Comes after the stand is chosen, as the pre-snap stand also sets the facing target;
            // the saved facing has to win. The bit is cleared so that it is restored once.
            if (has(rdram, record_of(rdram, ctx), player::draw_flags, draw_restore_facing)) {
                field(rdram, record_of(rdram, ctx), player::draw_flags) &= ~draw_restore_facing;
                field(rdram, record_of(rdram, ctx), player::facing_target) =
                    field(rdram, record_of(rdram, ctx), player::restore_facing);
            }
        }
        // Has to stay below the rush and stand tests, which still read the bit as the previous
        // ticks left it.
        if (frame_word(rdram, ctx, frame_marked) == 0)
            field(rdram, record_of(rdram, ctx), player::anim_flags) &= ~anim_special;
        // The body has no early return, so this one call closes the frame for every path; a return
        // added above would have to close it too.
        close_frame(ctx, frame_size);
    }
}
