// A player's tick during a play, reached through the mode routines: he is
// turned and offered the ball in the air; the ball holder keeps the play's
// books (a change of possession, the streak check, the line to gain, his
// own goal line, a score or a step out of bounds); then he is steered and
// plays his reactions, and a queued script starts.
#include "side_line.hpp"
#include "turnovers.hpp"

#include <ovl_a/control_names.hpp>

#include <resumable/resumable.hpp>

#include <algorithm>
#include <array>

using namespace ovl_a;

namespace {

// The frame: the outgoing words of the cues, the player's record and the
// opponent he taunts.
constexpr uint32_t frame_record = outgoing_area;
constexpr uint32_t frame_other = outgoing_area + 0x4;
constexpr uint32_t frame_size = outgoing_area + 0x8;

constexpr uint32_t turn_rate_per_tick = 0x40;
constexpr uint32_t turn_rate2_per_tick = 0x30;
constexpr uint32_t switched_role = 3;
constexpr uint32_t loose_mode = 7;

constexpr uint32_t anim_special = 0x2;
constexpr uint32_t anim_gain_blocked = 0x80;
constexpr uint32_t anim_no_lateral = 0xC00000;
// A mask of the bits to keep: it clears 0x80 and 0xC00000, the bits of anim_gain_blocked and
// anim_no_lateral, so that after a release these no longer bar the line to gain or a lateral.
constexpr uint32_t anim_partner_bits = 0xFF3FFF7F;
constexpr uint32_t pose_busy = 0x2;
constexpr uint32_t pose_channel_b = 0x4;
constexpr uint32_t pose_spin = 0x400;
constexpr uint32_t pose_burst = 0x1000;
constexpr uint32_t event_reaction = 0x10;
constexpr uint32_t event_action = 0x20;
constexpr uint32_t event_pending = 0x80;
constexpr uint32_t ctl_alternative = 0x40;
constexpr uint32_t draw_streak_deferred = 0x200000;

constexpr uint32_t flag_goal_line_bits = 0x3;
constexpr uint32_t flag_reached_gain = 0x20;
constexpr uint32_t flag_no_lateral = 0x400;
constexpr uint32_t flag_early = 0x2000;
constexpr uint32_t flag_forced_end = flag_holder_event;
constexpr uint32_t flag_forced_end_seen = 0x20000;
constexpr uint32_t any_channel = 0x2;
constexpr uint32_t body_channel = 0x4;
constexpr uint32_t second_channel = 0x8;

constexpr int32_t settle_ticks = 18;
// Yard 2 itself belongs to neither side: the near flag asks for a yard below 2 and the beyond flag
// for one above 2.
constexpr int32_t own_goal_yards = 2;
constexpr uint32_t pulse_ticks = 0x40;
constexpr float running_speed = 1.0f;
constexpr float burst_speed = 1.1f;
constexpr float taunt_reach = 50.0f;
constexpr float reach_yards = 8.0f;
constexpr float high_ball = 20.0f;
constexpr int32_t late_flight_ticks = 11;
constexpr uint32_t percent = 100;

constexpr uint32_t throw_move = 0x37;
constexpr uint32_t dodge_move = 0x8D;
constexpr uint32_t spin_moves[] = {0x8E, 0x8F};
constexpr uint32_t no_spin_moves[] = {0x37, 0x45, 0x46, 0xFA, 0xFB};
constexpr uint32_t dive_moves = 0x90; // and 0x91

constexpr uint32_t celebrations_count = 8;
constexpr uint32_t plain_celebrations_count = 5;
constexpr uint32_t celebration_chance = 75;
constexpr uint32_t throw_celebration_chance = 40;
constexpr uint32_t taunts_count = 2;
// The holder's moves on his reaction button.
constexpr uint32_t holder_moves_count = 4;

// The cues: a turnover, a hot team cooled, the crowd at the side line.
constexpr uint32_t turnover_cue = 0x8F;
constexpr uint32_t cooled_cue = 0xC2;
constexpr uint32_t cooled_control = 4;
constexpr uint32_t full_volume = 0xFF;
constexpr uint32_t centre_pan = 0x7F;

uint32_t record_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }
uint32_t team_here(uint8_t* rdram, dideve_context* ctx) { return team_of(rdram, record_of(rdram, ctx)); }
bool holds(uint8_t* rdram, dideve_context* ctx) { return is_holder(rdram, record_of(rdram, ctx)); }
bool flagged(uint8_t* rdram, dideve_context* ctx, uint32_t offset, uint32_t bits) {
    return has(rdram, record_of(rdram, ctx), offset, bits);
}

// Picks one word at random from a table of 4-byte entries; a draw of 3 reads table + 12. The count
// is the only bound, so it must match the table's length.
uint32_t table_entry(uint8_t* rdram, dideve_context* ctx, uint32_t table, uint32_t count) {
    const uint32_t entry = draw(rdram, ctx, count);
    return word(rdram, table + 4 * entry);
}

int32_t ticks_since_snap(uint8_t* rdram) { return signed_word(rdram, frame_counter) - signed_word(rdram, snap_tick); }

bool in_bounds(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    return call_with(rdram, ctx, ovl_a_func_802FA884, record) == 1;
}

bool on_the_ground(uint8_t* rdram, uint32_t record) { return real(rdram, record, player::pos_y) == 0.0f; }

bool one_of(uint32_t value, const auto& list) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

// The two modes a tip in ball_set_loose.cpp leaves the ball in; a knock-out there leaves it in the
// first of them.
bool wild_ball(uint8_t* rdram) {
    const uint32_t mode = word(rdram, ball_mode);
    return mode == ball_pop_up || mode == ball_deflected;
}

// The holder's team gets the ball 18 ticks after the snap, beyond the
// line: the streak counts then, or once he lands when the early flag asks
// to wait.
bool streak_due(uint8_t* rdram, uint32_t record) {
    // The frame counter is compared for equality, so for one snap this holds at one counter value:
    // snapped at 1000, at 1018 and not at 1019. A streak that is put off must therefore be
    // remembered, which the main routine does with draw_streak_deferred.
    const uint32_t team = team_of(rdram, record);
    return team == word(rdram, possession_next) && word(rdram, ball_mode) == ball_pass &&
           word(rdram, play_state) == phase_live &&
           signed_word(rdram, frame_counter) == signed_word(rdram, snap_tick) + settle_ticks &&
           team_word(rdram, team_hot, team) == 0 &&
           yard_line(rdram, read_float(rdram, spot_x)) >= signed_word(rdram, scrimmage_yard);
}

bool possession_changes(uint8_t* rdram, uint32_t record) {
    return team_of(rdram, record) != word(rdram, possession_next) && word(rdram, play_state) == phase_live &&
           ticks_since_snap(rdram) >= settle_ticks;
}

bool celebrates(uint8_t* rdram, uint32_t record) {
    // A scorer in the air or in a special move does not celebrate; the throwing move is the one
    // special move that lets him.
    return word(rdram, play_state) == phase_over && word(rdram, play_result_column) == column_end_zone &&
           on_the_ground(rdram, record) &&
           !(has(rdram, record, player::anim_flags, anim_special) &&
             field(rdram, record, player::anim_move) != throw_move);
}

// The scorer lets go of the partner he is engaged with; the partner's
// record, whose release script is started next.
uint32_t release_partner(uint8_t* rdram, uint32_t record) {
    // Both records lose the pair's animation bits, but only the scorer's engaged bit is cleared,
    // and both links are left standing: the caller still needs the scorer's link to clear the
    // partner's.
    const uint32_t partner = field(rdram, record, player::linked);
    field(rdram, record, player::linked_tick) = word(rdram, frame_counter);
    field(rdram, record, player::anim_flags) &= anim_partner_bits;
    field(rdram, partner, player::anim_flags) &= anim_partner_bits;
    field(rdram, record, player::draw_flags) &= ~draw_engaged;
    return partner;
}

uint32_t celebration(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    // Rolls 0 to 74 take the full table. After a throwing move the other 25 in 100 are split by a
    // second roll, 40 in 100 of them going to throw_celebration: 10 in 100 overall, with 15 left
    // for the plain table. After another move all 25 go to the plain table.
    const uint32_t roll = draw(rdram, ctx, percent);
    if (roll < celebration_chance)
        return table_entry(rdram, ctx, celebrations, celebrations_count);
    if (field(rdram, record, player::anim_move) != throw_move)
        return table_entry(rdram, ctx, plain_celebrations, plain_celebrations_count);
    const uint32_t second = draw(rdram, ctx, percent);
    if (second < throw_celebration_chance)
        return throw_celebration;
    return table_entry(rdram, ctx, plain_celebrations, plain_celebrations_count);
}

// The first opponent in index order within reach of the scorer and free to
// move, or -1.
uint32_t taunter(uint8_t* rdram, uint32_t record) {
    // Index order decides, not nearness: free opponents 3 and 7 at distances 40 and 10 give 3. The
    // reach of 50 is compared with the raw matrix distance, not with yards, and 50 itself is
    // within it.
    const uint32_t index = index_of(rdram, record);
    for (uint32_t k = 0; k < word(rdram, player_count); ++k) {
        if (k == index || team_of(rdram, player_at(k)) == team_of(rdram, record))
            continue;
        if (read_float(rdram, matrix_cell(player_distance, index, k)) <= taunt_reach &&
            !has(rdram, player_at(k), player::anim_flags, anim_special))
            return k;
    }
    return no_player;
}

// Out before the play settled, or while the early flag stands.
bool early_out(uint8_t* rdram) {
    return (word(rdram, play_flags) & flag_early) != 0 || ticks_since_snap(rdram) < settle_ticks;
}

// Whether the player answers to control this tick. A special move or the busy pose takes it from
// him, save for a holder whose second channel plays one of the spin moves.
bool steered(uint8_t* rdram, uint32_t record) {
    if (!has(rdram, record, player::anim_flags, anim_special) && !has(rdram, record, player::pose_flags, pose_busy))
        return true;
    return is_holder(rdram, record) && has(rdram, record, player::pose_flags, pose_channel_b) &&
           one_of(field(rdram, record, player::anim2_move), spin_moves);
}

bool asks_spin(uint8_t* rdram, uint32_t record) {
    return has(rdram, record, player::event_flags, event_action) &&
           has(rdram, record, player::ctl_flags, ctl_alternative) && !has(rdram, record, player::pose_flags, pose_spin);
}

// The reaction of a player switched to by a human, or 0 for none; he may
// turn to the stick first.
uint32_t switched_reaction(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if (!ball_held(rdram) && word(rdram, play_state) != phase_over &&
        !has(rdram, record, player::ctl_flags, ctl_alternative)) {
        if (wild_ball(rdram))
            return reach_script;
        // With under 11 ticks of flight left he starts nothing: a flight of 40 gives a reaction at
        // tick 29, with 11 left, and none at tick 30.
        if (signed_word(rdram, ball_flight_ticks) - signed_word(rdram, ball_ticks) < late_flight_ticks)
            return 0;
        if (!human_controlled(rdram, record))
            return cpu_defence_script;
        return table_entry(rdram, ctx, air_reactions, air_reactions_count);
    }
    // Facing and its target get the same heading, so he faces the stick at once with nothing left
    // to turn through. A stick zone with a negative direction counts as 0 before the camera's turn
    // is added.
    const uint32_t heading = camera_heading(rdram, field(rdram, record, player::stick_zone), true);
    field(rdram, record, player::facing) = heading;
    field(rdram, record, player::facing_target) = heading;
    return !ball_held(rdram) && wild_ball(rdram) ? reach_script : turn_script;
}

// The reaction of any other player without the ball, or 0.
uint32_t reaction(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if (ball_held(rdram))
        return turn_script;
    if (wild_ball(rdram)) {
        // This call leaves its distance in f0, which must be read before another call is made.
        // Beyond 8 yards he leaves the ball alone; nearer, a ball under 20 units high gets the
        // reach script and one at 20 or above a random reaction from the table.
        call_with(rdram, ctx, ovl_a_func_802FC810, record, ball);
        if (ctx->f0.fl * distance_yards > reach_yards || word(rdram, play_state) == phase_over)
            return 0;
        if (read_float(rdram, ball + ball_field::pos_y) < high_ball)
            return reach_script;
        return table_entry(rdram, ctx, air_reactions, air_reactions_count);
    }
    if (word(rdram, ball_mode) == ball_pass && word(rdram, ball_target) == index_of(rdram, record))
        return catch_script;
    return 0;
}

// A burst when he runs and has none asked for, else a stand.
uint32_t burst_or_stand(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    // Decides like its namesake in control_drivers.cpp, but returns a script to start and not a
    // Plan: 0 means that the burst was booked or that a special move forbids the stand, and the
    // caller starts nothing.
    if (!has(rdram, record, player::pose_flags, pose_burst) && planar_speed(rdram, record) > burst_speed) {
        field(rdram, record, player::pose_flags) |= pose_burst;
        return 0;
    }
    if (has(rdram, record, player::anim_flags, anim_special))
        return 0;
    return table_entry(rdram, ctx, stand_scripts, stand_scripts_count);
}

bool may_lateral(uint8_t* rdram, uint32_t record) {
    // Clearing the lowest bit folds 0x91 onto 0x90, so one comparison shuts out both dive moves.
    return (field(rdram, record, player::anim_flags) & anim_no_lateral) == 0 &&
           (word(rdram, play_flags) & flag_no_lateral) == 0 &&
           (field(rdram, record, player::anim_move) & ~1u) != dive_moves && word(rdram, play_state) != phase_over;
}

// Each way out of the routine has to pass here, since the frame is opened as its first step; the
// caller must return right after.
void finish(dideve_context* ctx) {
    close_frame(ctx, frame_size);
    set_result(ctx, 0);
}

} // namespace

// The order matters: the ball is offered before he is asked whether he holds it, the books are
// kept before he is steered, and whether he holds it is asked anew after steps that start scripts.
// An action press that ends in a switch can leave early; otherwise the switch and the lateral at
// the end are tried even for a player who could not be steered.
extern "C" void ovl_a_func_802F29D8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802F29D8, 0x802F29D8) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_record) = low(ctx->r4);
        field(rdram, record_of(rdram, ctx), player::turn_rate) = turn_rate_per_tick;
        field(rdram, record_of(rdram, ctx), player::turn_rate2) = turn_rate2_per_tick;
        // While the holder is in the loose mode, a human's player is given the switched role,
        // which decides further down which reactions he picks from. Nothing in this routine takes
        // the role away again.
        if (human_controlled(rdram, record_of(rdram, ctx)) &&
            field(rdram, record_of(rdram, ctx), player::role) != switched_role && ball_held(rdram) &&
            field(rdram, holder_record(rdram), player::mode) == loose_mode)
            field(rdram, record_of(rdram, ctx), player::role) = switched_role;
        // True only while the end is forced and not yet seen. Setting the seen bit after the call
        // keeps the next ticks from running it again.
        if (holds(rdram, ctx) &&
            (word(rdram, play_flags) & (flag_forced_end | flag_forced_end_seen)) == flag_forced_end) {
            QUARN_CALL(forced_end, ovl_a_func_80325F40);
            word(rdram, play_flags) |= flag_forced_end_seen;
        }
        call_with(rdram, ctx, ovl_a_func_802FADE0, record_of(rdram, ctx));
        // Offered ahead of the holder's section, so that a player who ends this call with the ball
        // has the play's books kept in the same tick.
        set_arguments(ctx, record_of(rdram, ctx));
        QUARN_CALL(loose_ball, ovl_a_func_802F4FF4);

        if (holds(rdram, ctx)) {
            if (streak_due(rdram, record_of(rdram, ctx))) {
                // The early flag puts the streak off, and streak_due will not hold on a later
                // tick, so a bit on the player remembers it until he comes down.
                if ((word(rdram, play_flags) & flag_early) != 0) {
                    field(rdram, record_of(rdram, ctx), player::draw_flags) |= draw_streak_deferred;
                } else {
                    set_arguments(ctx, record_of(rdram, ctx));
                    QUARN_CALL(streak, ovl_a_func_802FDC44);
                }
            }
            if (possession_changes(rdram, record_of(rdram, ctx))) {
                word(rdram, play_logged) = 1;
                word(rdram, play_flags) |= flag_possession_changed;
                // The holder's team already differs from possession_next, so with two teams this
                // second test means that he plays for offense_team. A change that fails it is
                // logged and flagged but not booked.
                if (word(rdram, possession_next) != word(rdram, offense_team)) {
                    if (turnover_kind(rdram) == Turnover::taken) {
                        team_stat(rdram, team_here(rdram, ctx), stats::team_stat_a) += 1;
                        set_cue_arguments(rdram, ctx, effects_bank, turnover_cue, full_volume, centre_pan,
                                          word(rdram, play_state));
                        QUARN_CALL(turnover_cue, func_8027BF6C);
                        QUARN_CALL(turnover_call, ovl_a_func_80306118);
                    }
                    count_muffed(rdram, team_here(rdram, ctx));
                    book_possession(rdram);
                    if (word(rdram, ball_mode) != ball_kickoff) {
                        if (team_word(rdram, team_hot, other_team(word(rdram, offense_team))) != 0) {
                            set_cue_arguments(rdram, ctx, effects_bank, cooled_cue, full_volume, centre_pan,
                                              cooled_control);
                            QUARN_CALL(cooled_cue, func_8027BF6C);
                        }
                        set_arguments(ctx, other_team(word(rdram, offense_team)));
                        QUARN_CALL(loser_cooled, ovl_a_func_802F86B8);
                    }
                    if (team_word(rdram, team_hot, word(rdram, offense_team)) == 0) {
                        set_arguments(ctx, word(rdram, offense_team));
                        QUARN_CALL(taker_reset, ovl_a_func_802F86B8);
                    }
                }
            }
            // The reached flag shuts this step for as long as it stands, so the mark's pulse of 64
            // ticks is started once and not again on each tick beyond the line.
            if (call_with(rdram, ctx, ovl_a_func_802FAB28, record_of(rdram, ctx)) == 1 &&
                word(rdram, play_state) == phase_live && (word(rdram, play_flags) & flag_reached_gain) == 0 &&
                !flagged(rdram, ctx, player::anim_flags, anim_gain_blocked)) {
                word(rdram, play_flags) |= flag_reached_gain;
                word(rdram, first_down_mark_pulse) = pulse_ticks;
            }
            // Has to run before the early flag is dropped below, since it asks for that flag. A
            // holder at yard 1 gets both goal line bits cleared and the near one set alone, the
            // state that the later test for yard 3 and up looks for.
            if ((word(rdram, play_flags) & (flag_early | flag_near_own_goal)) == flag_early &&
                in_bounds(rdram, ctx, record_of(rdram, ctx)) &&
                yard_line(rdram, real(rdram, record_of(rdram, ctx), player::pos_x)) < own_goal_yards)
                word(rdram, play_flags) = (word(rdram, play_flags) & ~flag_goal_line_bits) | flag_near_own_goal;
            // Coming down in bounds ends the early stage. A remembered streak is passed on here,
            // its bit cleared before the call so that it counts once.
            if ((word(rdram, play_flags) & flag_early) != 0 && in_bounds(rdram, ctx, record_of(rdram, ctx)) &&
                on_the_ground(rdram, record_of(rdram, ctx))) {
                word(rdram, play_flags) &= ~flag_early;
                if (flagged(rdram, ctx, player::draw_flags, draw_streak_deferred)) {
                    field(rdram, record_of(rdram, ctx), player::draw_flags) &= ~draw_streak_deferred;
                    set_arguments(ctx, record_of(rdram, ctx));
                    QUARN_CALL(deferred_streak, ovl_a_func_802FDC44);
                }
            }
            // The result is written before celebrates is asked, which tests these same two words,
            // so a scorer already on the ground can celebrate in this tick.
            if (call_with(rdram, ctx, ovl_a_func_802FA9BC, 0) != 0) {
                word(rdram, play_state) = phase_over;
                word(rdram, play_result_column) = column_end_zone;
            }

            if (celebrates(rdram, record_of(rdram, ctx))) {
                if (flagged(rdram, ctx, player::draw_flags, draw_engaged)) {
                    set_arguments(ctx, release_partner(rdram, record_of(rdram, ctx)), partner_released);
                    QUARN_CALL(partner_released, func_8027CB0C);
                    // The partner is found through the scorer's own link, so the partner's link is
                    // cleared first; the other way round, his address would be lost.
                    field(rdram, field(rdram, record_of(rdram, ctx), player::linked), player::linked) = 0;
                    field(rdram, record_of(rdram, ctx), player::linked) = 0;
                }
                set_arguments(ctx, record_of(rdram, ctx), celebration(rdram, ctx, record_of(rdram, ctx)));
                QUARN_CALL(celebration, func_8027CB0C);
                frame_word(rdram, ctx, frame_other) = taunter(rdram, record_of(rdram, ctx));
                if (frame_word(rdram, ctx, frame_other) != no_player) {
                    set_arguments(ctx, player_at(frame_word(rdram, ctx, frame_other)),
                                  table_entry(rdram, ctx, taunts, taunts_count));
                    QUARN_CALL(taunt, func_8027CB0C);
                    QUARN_CALL(taunt_call, ovl_a_func_80303E54);
                }
            } else if (word(rdram, play_state) != phase_over && !in_bounds(rdram, ctx, record_of(rdram, ctx))) {
                set_side_line_cue(rdram, ctx);
                QUARN_CALL(side_line_cue, func_8027BF6C);
                end_out_of_bounds(rdram, ctx, record_of(rdram, ctx), early_out(rdram));
            }

            // Only the near bit standing alone lets this through: a holder who was not marked near
            // his goal line gets no beyond bit, and at yard 2 nothing changes.
            if (in_bounds(rdram, ctx, record_of(rdram, ctx)) &&
                yard_line(rdram, real(rdram, record_of(rdram, ctx), player::pos_x)) > own_goal_yards &&
                (word(rdram, play_flags) & flag_goal_line_bits) == flag_near_own_goal)
                word(rdram, play_flags) |= flag_beyond_own_goal;
            // A dodge in the second channel with the busy pose makes steered false, so the
            // holder's moves further down would not be reached; this step lets him go from the
            // dodge into an alternative move.
            if (!flagged(rdram, ctx, player::draw_flags, draw_engaged) &&
                field(rdram, record_of(rdram, ctx), player::anim2_move) == dodge_move &&
                flagged(rdram, ctx, player::pose_flags, pose_busy) &&
                flagged(rdram, ctx, player::event_flags, event_reaction) &&
                flagged(rdram, ctx, player::ctl_flags, ctl_alternative)) {
                team_word(rdram, team_count_b, team_here(rdram, ctx)) += 1;
                set_arguments(ctx, record_of(rdram, ctx),
                              table_entry(rdram, ctx, alternative_holder_moves, holder_moves_count));
                QUARN_CALL(dodge_move, func_8027CB0C);
                QUARN_CALL(dodge_call, ovl_a_func_8030429C);
            }
            set_arguments(ctx, record_of(rdram, ctx));
            QUARN_CALL(hot_team, ovl_a_func_802F827C);
        }

        if (steered(rdram, record_of(rdram, ctx))) {
            set_arguments(ctx, record_of(rdram, ctx));
            QUARN_CALL(steer, ovl_a_func_802F67C0);
            if (field(rdram, record_of(rdram, ctx), player::b54) == no_player &&
                !flagged(rdram, ctx, player::draw_flags, draw_engaged) && word(rdram, play_state) != phase_set_up &&
                word(rdram, play_state) != phase_onside) {
                team_word(rdram, team_count_a, team_here(rdram, ctx)) += 1;
                set_arguments(ctx, record_of(rdram, ctx), scramble_script);
                QUARN_CALL(scramble, func_8027CB0C);
                QUARN_CALL(scramble_call, ovl_a_func_803042F8);
            }

            if (holds(rdram, ctx)) {
                if (flagged(rdram, ctx, player::draw_flags, draw_engaged)) {
                    // An engaged holder can ask for a spin standing still; the speed and move
                    // tests apply only to a free one.
                    if (asks_spin(rdram, record_of(rdram, ctx)))
                        field(rdram, record_of(rdram, ctx), player::pose_flags) |= pose_spin;
                } else {
                    if (flagged(rdram, ctx, player::event_flags, event_reaction) &&
                        word(rdram, play_state) != phase_over) {
                        team_word(rdram, team_count_b, team_here(rdram, ctx)) += 1;
                        set_arguments(ctx, record_of(rdram, ctx),
                                      table_entry(rdram, ctx,
                                                  flagged(rdram, ctx, player::ctl_flags, ctl_alternative)
                                                      ? alternative_holder_moves
                                                      : holder_moves,
                                                  holder_moves_count));
                        QUARN_CALL(holder_move, func_8027CB0C);
                        QUARN_CALL(holder_move_call, ovl_a_func_8030429C);
                    }
                    if (asks_spin(rdram, record_of(rdram, ctx)) &&
                        planar_speed(rdram, record_of(rdram, ctx)) > running_speed &&
                        !one_of(field(rdram, record_of(rdram, ctx), player::anim_move), no_spin_moves))
                        field(rdram, record_of(rdram, ctx), player::pose_flags) |= pose_spin;
                    // Asked again because the script started above could have cost him the ball,
                    // and the lateral is for a holder only.
                    if (holds(rdram, ctx)) {
                        set_arguments(ctx, record_of(rdram, ctx));
                        QUARN_CALL(lateral, ovl_a_func_802F4D24);
                        set_arguments(ctx, record_of(rdram, ctx));
                        QUARN_CALL(field_position_calls, ovl_a_func_80303AD4);
                    }
                }
            } else {
                if (field(rdram, record_of(rdram, ctx), player::role) == switched_role) {
                    if (flagged(rdram, ctx, player::event_flags, event_action) &&
                        word(rdram, play_kind) != kind_kickoff) {
                        set_arguments(ctx, record_of(rdram, ctx));
                        QUARN_CALL(switch_to_nearest, ovl_a_func_802FB41C);
                        // A nonzero answer ends his tick here, which also skips the queued script
                        // and the final switch and lateral.
                        if (low(ctx->r2) != 0) {
                            finish(ctx);
                            return;
                        }
                    }
                    if (flagged(rdram, ctx, player::event_flags, event_reaction))
                        frame_word(rdram, ctx, frame_other) = switched_reaction(rdram, ctx, record_of(rdram, ctx));
                } else {
                    // In another role he needs the alternative bit clear to switch here, and a
                    // kickoff does not stop him; with the bit set, the press goes to the burst or
                    // stand below.
                    if (flagged(rdram, ctx, player::event_flags, event_action) &&
                        !flagged(rdram, ctx, player::ctl_flags, ctl_alternative)) {
                        set_arguments(ctx, record_of(rdram, ctx));
                        QUARN_CALL(switch_request, ovl_a_func_802FB41C);
                        if (low(ctx->r2) != 0) {
                            finish(ctx);
                            return;
                        }
                    }
                    if (flagged(rdram, ctx, player::event_flags, event_reaction))
                        frame_word(rdram, ctx, frame_other) = reaction(rdram, ctx, record_of(rdram, ctx));
                }
                // The slot was written above only if the reaction bit is set, so the bit is tested
                // again before the slot is read; without that, a value from an earlier use could
                // be started as a script.
                if (flagged(rdram, ctx, player::event_flags, event_reaction) &&
                    frame_word(rdram, ctx, frame_other) != 0) {
                    set_arguments(ctx, record_of(rdram, ctx), frame_word(rdram, ctx, frame_other));
                    QUARN_CALL(reaction, func_8027CB0C);
                }
                if (flagged(rdram, ctx, player::event_flags, event_action) &&
                    flagged(rdram, ctx, player::ctl_flags, ctl_alternative)) {
                    frame_word(rdram, ctx, frame_other) = burst_or_stand(rdram, ctx, record_of(rdram, ctx));
                    if (frame_word(rdram, ctx, frame_other) != 0) {
                        set_arguments(ctx, record_of(rdram, ctx), frame_word(rdram, ctx, frame_other));
                        QUARN_CALL(stand, func_8027CB0C);
                    }
                }
            }

            if (flagged(rdram, ctx, player::event_flags, event_pending) &&
                !human_controlled(rdram, record_of(rdram, ctx))) {
                word(rdram, pending_script_flags) |= any_channel;
                // The sign bit picks the channel. A script word of 0x1234 goes to the second
                // channel: channel_fork.cpp first copies the body's state into it, then the script
                // is started as 0x80001234. With the bit already set, the word goes unchanged to
                // the body.
                if (as_signed(field(rdram, record_of(rdram, ctx), player::pending_script)) >= 0) {
                    set_arguments(ctx, record_of(rdram, ctx));
                    QUARN_CALL(pending_fork, ovl_a_func_802F81E8);
                    set_arguments(ctx, record_of(rdram, ctx),
                                  field(rdram, record_of(rdram, ctx), player::pending_script) | 0x80000000u);
                    QUARN_CALL(pending_second, func_8027CC10);
                    word(rdram, pending_script_flags) |= second_channel;
                } else {
                    set_arguments(ctx, record_of(rdram, ctx),
                                  field(rdram, record_of(rdram, ctx), player::pending_script));
                    QUARN_CALL(pending_body, func_8027CB0C);
                    word(rdram, pending_script_flags) |= body_channel;
                }
            }
        }

        // Reached also by a player who was not steered. A burst booked earlier in this same tick
        // sets pose_burst and so keeps the same press from asking for a switch as well.
        if (flagged(rdram, ctx, player::event_flags, event_action) && !holds(rdram, ctx) &&
            !flagged(rdram, ctx, player::pose_flags, pose_burst)) {
            set_arguments(ctx, record_of(rdram, ctx));
            QUARN_CALL(final_switch, ovl_a_func_802FB41C);
        }
        // For an engaged or unsteered holder this is the only lateral call of the tick; a free one
        // who was steered has had his above. That earlier call does not ask may_lateral, so its
        // limits hold only here.
        if (holds(rdram, ctx) && may_lateral(rdram, record_of(rdram, ctx))) {
            set_arguments(ctx, record_of(rdram, ctx));
            QUARN_CALL(final_lateral, ovl_a_func_802F4D24);
        }
        finish(ctx);
    }
}
