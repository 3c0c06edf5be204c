/*
 * Decides and carries out the steps that the hit handlers share, from tests on a player's record
 * to whole reactions that start animation scripts. The small tests and updates work directly on
 * console memory, while the hit_ functions take their arguments in registers, keep them in a frame
 * of their own across calls and leave a result in r2. For the link release and the holder's
 * reactions, a 1 tells the handler that the step has taken over the hit and it should stop; for
 * the tackle, a 1 means it was booked. Links between two players, the engaged flag and the play
 * flags are the state that ties these steps together.
 */
#include "hit_steps.hpp"

#include <ovl_a/camera_names.hpp>
#include <ovl_a/control_names.hpp>
#include <ovl_a/contact_names.hpp>

#include <resumable/resumable.hpp>

#include <algorithm>
#include <cmath>

using namespace ovl_a;
using namespace ovl_a::contact;

namespace ovl_a::contact {

namespace {

constexpr uint32_t ignored_move = 0x37;
constexpr int32_t near_yard = 81;
// The row after the counts 0, 1 and 2, shared by all higher counts, so each percentage table needs
// four rows.
constexpr uint32_t streak_rows = 3;
constexpr float on_the_ground = 2.0f;

} // namespace

// The registers are read before the frame is opened and saved in it, because later calls reuse
// them. The octant in a3 is not kept. The choice and outcome words are not set here, so a handler
// must write them before reading them.
void open_hit_frame(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t a = low(ctx->r4);
    const uint32_t b = low(ctx->r5);
    const uint32_t q = low(ctx->r6);
    open_frame(ctx, hit_frame_size);
    frame_word(rdram, ctx, hit_frame_attacker) = a;
    frame_word(rdram, ctx, hit_frame_victim) = b;
    frame_word(rdram, ctx, hit_frame_quadrant) = q;
}

// The drawn height counts, not pos_y alone: 1.5 with a lift of 0.25 is 1.75 and lies down, while
// the same 1.5 with a lift of 0.5 makes exactly 2.0 and does not.
bool lying_down(uint8_t* rdram, uint32_t record) {
    return read_float(rdram, record + player::pos_y) + read_float(rdram, record + player::draw_lift) < on_the_ground;
}

bool busy_or_airborne(uint8_t* rdram, uint32_t record) {
    return has(rdram, record, player::anim_flags, anim_busy_or_airborne);
}

// The flag is looked up on the partner. hit_wrap_up links two players but marks only the holder as
// engaged, so this is how the other one of the pair is recognised. A player without a link gives
// false before any partner is read.
bool partner_engaged(uint8_t* rdram, uint32_t record) {
    const uint32_t partner = field(rdram, record, player::linked);
    return partner != 0 && has(rdram, partner, player::draw_flags, draw_engaged);
}

// Only a victim in move 0x37 can ignore a hit, and the chance comes from a table row chosen by his
// team's count. A count of 2 reads row 2, and counts of 3 or more share row 3.
bool hit_ignored(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if (field(rdram, record, player::anim_move) != ignored_move) {
        // Asking about a player in another move also clears the flag, so this test is not free of
        // side effects. With move 0x37 and a count of 2 or less, the flag stays as it was.
        word(rdram, hot_team_flag) = 0;
        return false;
    }
    uint32_t row = team_word(rdram, team_count_a, field(rdram, record, player::team));
    if (as_signed(row) > 2) {
        word(rdram, hot_team_flag) = 1;
        row = streak_rows;
    }
    const int32_t yard = yard_line_of(rdram, record);
    const int32_t percent = as_signed(draw(rdram, ctx, 100));
    // The table is chosen by yard line, with 80 in the first and 81 in the second. The entry works
    // as a percentage of the draws 0 to 99: an entry of 30 ignores the hit on 0 to 29, and an
    // entry of 0 never does.
    return percent < signed_word(rdram, (yard < near_yard ? ignore_pct_far : ignore_pct_near) + 4 * row);
}

// Callers that need the old hit_kind must read it before this.
void reset_attack(uint8_t* rdram, uint32_t record) {
    word(rdram, record + player::hit_kind) = 0;
    word(rdram, record + player::hit_aux) = 0;
}

void count_late_hit(uint8_t* rdram) {
    if (word(rdram, late_hits_off) != 0 || word(rdram, play_state) != phase_over)
        return;
    word(rdram, late_hit_count) += 1;
    // The first late hit is only counted. The second takes the count to 2 and sets match_abort.
    if (as_signed(word(rdram, late_hit_count)) > 1)
        word(rdram, match_abort) = 1;
}

// Height plays no part: vx 3 and vz 4 give 5 whatever the vertical velocity.
float planar_speed(uint8_t* rdram, uint32_t record) {
    const float vx = read_float(rdram, record + player::vel_x);
    const float vz = read_float(rdram, record + player::vel_z);
    return std::sqrt(vx * vx + vz * vz);
}

// ball_carrier holds a player index, not a record address, so the index is what must be compared.
bool holds_ball(uint8_t* rdram, uint32_t record) {
    return field(rdram, record, player::index) == word(rdram, ball_carrier);
}

bool streak_holder(uint8_t* rdram, uint32_t record) {
    return team_stat(rdram, field(rdram, record, player::team), stats::streak_player) ==
           field(rdram, record, player::index);
}

} // namespace ovl_a::contact

namespace {

constexpr uint32_t reaction_cue = 0x32;
constexpr uint32_t reaction_volume = 0xE1;
constexpr uint32_t reaction_control = 0xE286;
constexpr uint32_t centre = 0x7F;

// This is a mask to AND with: it clears the bits 0x00C00280 and keeps the rest.
constexpr uint32_t released_flags = 0xFF3FFD7F;
constexpr int32_t release_goes_on = 11;

constexpr uint32_t passing_mode = 5;
constexpr uint32_t throwing_side = 0x1;
constexpr uint32_t pass_thrown = 0x80000;
constexpr uint32_t steady = 0x100;

constexpr uint32_t tackles = 0x2C;
constexpr uint32_t ctrl_track_size = 0x3C;
constexpr uint32_t ctrl_tracks = 4;
constexpr uint32_t tackle_made = 0x400;
constexpr float touching_ground = 0.2f;

// The saved words start above the outgoing area, so that arguments placed on the stack for a call
// do not overwrite them. A fourth word would have to be added before the size is worked out.
constexpr uint32_t step_frame_first = outgoing_area;
constexpr uint32_t step_frame_second = step_frame_first + 4;
constexpr uint32_t step_frame_third = step_frame_second + 4;
constexpr uint32_t step_frame_size = step_frame_third + 4;

// Saves the first two arguments only. A step with a third or a stack argument reads it before
// calling this and stores it in the third word itself.
void open_step_frame(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t first = low(ctx->r4);
    const uint32_t second = low(ctx->r5);
    open_frame(ctx, step_frame_size);
    frame_word(rdram, ctx, step_frame_first) = first;
    frame_word(rdram, ctx, step_frame_second) = second;
}

// Closes the frame and sets r2, so each way out of a step needs this call once, followed by a
// return or the end of the body.
void end_step(dideve_context* ctx, uint32_t result) {
    close_frame(ctx, step_frame_size);
    set_result(ctx, result);
}

// The rumble request of a player's controller, when he has one.
bool set_rumble(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    // A false result means no arguments were set, so the caller must then skip the rumble call.
    if (!human_controlled(rdram, record))
        return false;
    const uint32_t channel = call_with(rdram, ctx, func_80000D20, field(rdram, record, player::controller));
    set_arguments(ctx, channel, 0);
    return true;
}

// Moves 0xCB and 0xF0 keep the camera away under both rules, 0xED only under the first and 0xF2
// only under the second. Any other skip value lets the camera turn to the holder.
bool camera_skipped(uint8_t* rdram, uint32_t holder, uint32_t skip) {
    const uint32_t move = field(rdram, holder, player::anim_move);
    switch (skip) {
    case camera_unless_paired:
        return move == 0xCB || move == 0xED || move == 0xF0;
    case camera_unless_holder_move:
        return move == 0xCB || move == 0xF0 || move == 0xF2;
    default:
        return false;
    }
}

// The tackle is booked: the tackler's side counts it, the controllers'
// tracks note it, a holder brought down in the end zone scores, and the
// ball is dead where he lies.
void book_tackle(uint8_t* rdram, dideve_context* ctx, uint32_t tackler, uint32_t holder, uint32_t skip) {
    team_stat(rdram, field(rdram, tackler, player::team), tackles) += 1;
    for (uint32_t track = 0; track < ctrl_tracks; ++track)
        word(rdram, ctrl_track_flags + ctrl_track_size * track) |= 1;
    // Either player touching the ground is enough: heights of 0.1 and 3.0 pass, 0.2 and 3.0 do
    // not. The play is set to phase_over only in this branch.
    if (call_with(rdram, ctx, ovl_a_func_802FA9BC, 3) != 0 &&
        (read_float(rdram, tackler + player::pos_y) < touching_ground ||
         read_float(rdram, holder + player::pos_y) < touching_ground)) {
        word(rdram, play_state) = phase_over;
        word(rdram, play_result_column) = column_end_zone;
    }
    // The coordinates are copied as raw words, which keeps the float bits exactly as they are in
    // the holder's record.
    word(rdram, ball_spot_x) = field(rdram, holder, player::pos_x);
    word(rdram, dead_ball_z) = field(rdram, holder, player::pos_z);
    // This flag is what makes hit_tackle refuse a second tackle in the same play, for as long as
    // it stays set.
    word(rdram, play_flags) |= tackle_made;
    if (!camera_skipped(rdram, holder, skip)) {
        call_with(rdram, ctx, func_8027F554, tackle_camera_settings);
        word(rdram, camera_subject) = holder;
    }
}

} // namespace

extern "C" {

void hit_rumble(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(hit_rumble, 0xC10A6800) {
        open_step_frame(rdram, ctx);
        // Each player is handled on his own, so one without a human controller is passed over and
        // the other still gets his rumble. The second record waits in the frame during the first
        // call.
        if (set_rumble(rdram, ctx, frame_word(rdram, ctx, step_frame_first))) {
            QUARN_CALL(first, func_80002D68);
        }
        if (set_rumble(rdram, ctx, frame_word(rdram, ctx, step_frame_second))) {
            QUARN_CALL(second, func_80002D68);
        }
        end_step(ctx, 0);
    }
}

void hit_link_release(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(hit_link_release, 0xC10A6810) {
        open_step_frame(rdram, ctx);
        {
            const uint32_t record = frame_word(rdram, ctx, step_frame_first);
            // A player who is not engaged is left untouched, and the 0 lets the calling handler go
            // on with its hit.
            if (!has(rdram, record, player::draw_flags, draw_engaged)) {
                end_step(ctx, 0);
                return;
            }
            word(rdram, record + player::draw_flags) &= ~draw_engaged;
            word(rdram, record + player::linked_tick) = word(rdram, frame_counter);
            word(rdram, record + player::anim_flags) &= released_flags;
            const uint32_t partner = field(rdram, record, player::linked);
            // The partner's flags are cleared as well, but his link is needed until after his
            // script has been started.
            word(rdram, partner + player::anim_flags) &= released_flags;
            set_arguments(ctx, partner, partner_released);
        }
        QUARN_CALL(partner, func_8027CB0C);
        {
            const uint32_t record = frame_word(rdram, ctx, step_frame_first);
            // The partner is reached through this record's link, so his end must be cleared before
            // the record's own.
            word(rdram, field(rdram, record, player::linked) + player::linked) = 0;
            word(rdram, record + player::linked) = 0;
            // With a nonzero second argument, draws 0 to 10 return 0: the link is already gone,
            // but the player gets no script here and the handler's hit goes on. With a zero
            // argument the reaction below always follows.
            if (frame_word(rdram, ctx, step_frame_second) != 0) {
                const int32_t goes_on = as_signed(draw(rdram, ctx, 100));
                if (goes_on < release_goes_on) {
                    end_step(ctx, 0);
                    return;
                }
            }
            const uint32_t reaction = draw(rdram, ctx, 4);
            set_arguments(ctx, record, word(rdram, release_reactions + 4 * reaction));
        }
        QUARN_CALL(reaction, func_8027CB0C);
        end_step(ctx, 1);
    }
}

void hit_mode5_reaction(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(hit_mode5_reaction, 0xC10A6820) {
        {
            // The variant is read from its register before the frame is opened, as open_step_frame
            // does not save it.
            const uint32_t variant = low(ctx->r6);
            open_step_frame(rdram, ctx);
            frame_word(rdram, ctx, step_frame_third) = variant;
            const uint32_t a = frame_word(rdram, ctx, step_frame_first);
            const uint32_t b = frame_word(rdram, ctx, step_frame_second);
            if (field(rdram, b, player::mode) != passing_mode) {
                end_step(ctx, 0);
                return;
            }
            const bool second = variant == mode5_second;
            // The draw is made before the other conditions are looked at, so a call for a player
            // in mode 5 uses one even when the reaction is already spent.
            const int32_t chance = as_signed(draw(rdram, ctx, 100));
            const int32_t threshold =
                second ? signed_word(rdram, second_reaction_pct +
                                                4 * team_word(rdram, team_skill, field(rdram, b, player::team)))
                       : 90;
            const int32_t resets = signed_word(rdram, catch_reset_count);
            // The first reaction needs a draw of 0 to 89, a player not under human control and
            // fewer than 3 resets. The second takes its percentage from the team's skill, allows
            // human players and accepts up to 5 resets. A reset count of 4 thus rules out the
            // first and leaves the second possible.
            if (!(chance < threshold && (second ? resets <= 5 : resets < 3) && word(rdram, mode5_reaction_used) == 0 &&
                  (second || !human_controlled(rdram, b)) && word(rdram, play_kind) == kind_scrimmage &&
                  !has(rdram, b, player::anim_flags, anim_special_move))) {
                end_step(ctx, 0);
                return;
            }
            if (variant != mode5_first)
                reset_attack(rdram, a);
            // Set before the script starts and shared by all variants, so one reaction blocks the
            // others while it stays set.
            word(rdram, mode5_reaction_used) = 1;
            const bool throwing = has(rdram, b, player::draw_flags, throwing_side);
            set_arguments(ctx, b, second ? (throwing ? 0x8026AD12 : 0x8026ACF9) : (throwing ? 0x8026AB6E : 0x8026AB01));
        }
        QUARN_CALL(script, func_8027CB0C);
        set_cue_arguments(rdram, ctx, effects_bank, reaction_cue, reaction_volume, centre, reaction_control);
        QUARN_CALL(cue, func_8027BF6C);
        // The record address is taken from the frame again, since the local that held it ended
        // with the block above.
        word(rdram, frame_word(rdram, ctx, step_frame_second) + player::draw_flags) &= ~pass_thrown;
        if (frame_word(rdram, ctx, step_frame_third) == mode5_second) {
            QUARN_CALL(call, ovl_a_func_803047A4);
        }
        end_step(ctx, 1);
    }
}

void hit_wrap_up(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(hit_wrap_up, 0xC10A6840) {
        open_step_frame(rdram, ctx);
        {
            const uint32_t a = frame_word(rdram, ctx, step_frame_first);
            const uint32_t b = frame_word(rdram, ctx, step_frame_second);
            // The whole condition is checked here although hit_holder_reactions has tested part of
            // it, so the step also holds up when called directly.
            if (!(holds_ball(rdram, b) && streak_holder(rdram, b) && field(rdram, b, player::mode) != passing_mode &&
                  !has(rdram, b, player::draw_flags, draw_engaged | steady) && word(rdram, play_state) == phase_live &&
                  team_word(rdram, team_hot, field(rdram, b, player::team)) != 0)) {
                end_step(ctx, 0);
                return;
            }
            word(rdram, a + player::linked) = b;
            word(rdram, b + player::linked) = a;
            // Only the holder is marked. hit_link_release acts on the marked player, and
            // partner_engaged finds the tackler through the link.
            word(rdram, b + player::draw_flags) |= draw_engaged;
            const bool high = draw(rdram, ctx, 100) >= 50;
            // The victim's script waits in the frame.
            frame_word(rdram, ctx, step_frame_third) = high ? 0x8026EA7E : 0x8026EAB9;
            set_arguments(ctx, a, high ? 0x8026E9F4 : 0x8026EAA4);
        }
        QUARN_CALL(attacker, func_8027CB0C);
        set_arguments(ctx, frame_word(rdram, ctx, step_frame_second), frame_word(rdram, ctx, step_frame_third));
        QUARN_CALL(victim, func_8027CB0C);
        QUARN_CALL(call, ovl_a_func_80304148);
        end_step(ctx, 1);
    }
}

void hit_tackle(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(hit_tackle, 0xC10A6850) {
        {
            // The stack argument is fetched before this step opens its own frame.
            const uint32_t skip = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t tackler = low(ctx->r4);
            const uint32_t holder = low(ctx->r5);
            const uint32_t c1 = low(ctx->r6);
            const uint32_t c2 = low(ctx->r7);
            open_step_frame(rdram, ctx);
            frame_word(rdram, ctx, step_frame_third) = skip;
            // One tackle per play: the holder must still have the ball in a live play with no
            // tackle booked. A handler can therefore call this for any victim and rely on a 0 when
            // there is nothing to book.
            if (!holds_ball(rdram, holder) || word(rdram, play_state) != phase_live ||
                (word(rdram, play_flags) & tackle_made) != 0) {
                end_step(ctx, 0);
                return;
            }
            // The order is turned round for this call: the holder goes first and the tackler
            // second.
            set_arguments(ctx, holder, tackler, c1, c2);
        }
        QUARN_CALL(fumble, ovl_a_func_80322028);
        // A nonzero result here means no tackle is booked, and the handler sees the same 0 as for
        // a victim without the ball.
        if (low(ctx->r2) != 0) {
            end_step(ctx, 0);
            return;
        }
        book_tackle(rdram, ctx, frame_word(rdram, ctx, step_frame_first), frame_word(rdram, ctx, step_frame_second),
                    frame_word(rdram, ctx, step_frame_third));
        end_step(ctx, 1);
    }
}

void hit_holder_reactions(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(hit_holder_reactions, 0xC10A6860) {
        open_step_frame(rdram, ctx);
        // The wrap-up is for a holder outside mode 5, and the reactions further down for a player
        // in it. A wrap-up that declines returns 0 and the code goes on to the mode test.
        if (holds_ball(rdram, frame_word(rdram, ctx, step_frame_second)) &&
            streak_holder(rdram, frame_word(rdram, ctx, step_frame_second)) &&
            field(rdram, frame_word(rdram, ctx, step_frame_second), player::mode) != passing_mode) {
            set_arguments(ctx, frame_word(rdram, ctx, step_frame_first), frame_word(rdram, ctx, step_frame_second));
            QUARN_CALL(wrap_up, hit_wrap_up);
            if (low(ctx->r2) != 0) {
                end_step(ctx, 1);
                return;
            }
        }
        if (field(rdram, frame_word(rdram, ctx, step_frame_second), player::mode) == passing_mode) {
            // This variant clears the attacker's attack, but only if the reaction is accepted.
            set_arguments(ctx, frame_word(rdram, ctx, step_frame_first), frame_word(rdram, ctx, step_frame_second),
                          mode5_first_reset);
            QUARN_CALL(reaction, hit_mode5_reaction);
            if (low(ctx->r2) != 0) {
                end_step(ctx, 1);
                return;
            }
            // The second reaction is tried only after the first has declined, and makes a new draw
            // against its own threshold.
            set_arguments(ctx, frame_word(rdram, ctx, step_frame_first), frame_word(rdram, ctx, step_frame_second),
                          mode5_second);
            QUARN_CALL(second_reaction, hit_mode5_reaction);
            if (low(ctx->r2) != 0) {
                end_step(ctx, 1);
                return;
            }
        }
        end_step(ctx, 0);
    }
}

void hit_stumble(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(hit_stumble, 0xC10A6870) {
        open_step_frame(rdram, ctx);
        {
            // Draws 0 or 1 to pick between two scripts. Only the first argument, the victim, is
            // used, and the handlers do not look at the result.
            const uint32_t pick = draw(rdram, ctx, 2);
            set_arguments(ctx, frame_word(rdram, ctx, step_frame_first), word(rdram, stumble_scripts + 4 * pick));
        }
        QUARN_CALL(script, func_8027CB0C);
        QUARN_CALL(cue, ovl_a_func_80306118);
        end_step(ctx, 0);
    }
}
}
