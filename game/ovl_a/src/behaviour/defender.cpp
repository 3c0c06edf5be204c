// The computer defender once the ball is snapped: he chases the ball
// holder, covers his man or his zone, and when a pass is in the air goes
// for the catch point, the receiver or the ball, as his reaction roll
// decided; and a small behaviour for special plays.
#include "behaviour.hpp"
#include "zone.hpp"

#include <resumable/resumable.hpp>

#include <algorithm>
#include <cmath>

using namespace ovl_a;

namespace {

// Either this flag or a finished play makes decide stand the defender still before anything else
// is looked at.
constexpr uint32_t play_stopped = 0x400;
// With the ball loose, defenders keep to their duty instead of playing it.
constexpr uint32_t play_keep_duty = 0x8000;
// While this is set, draw_reaction_countdown does not swap the drawn countdown for
// behind_the_line, even when the landing point lies short of the scrimmage line.
constexpr uint32_t play_throw_back = 0x4000;
constexpr uint32_t pose_turning = 0x1000;

constexpr uint32_t brace_button = 0x10;

// Three separate distances: below 34 a keen defender dives at his own man, below 36 chase presses
// the tackle buttons instead of the run button, and below 32 the rolls against a carrier begin.
constexpr float close_mark = 34.0f;
constexpr float tackle_range = 36.0f;
constexpr float carrier_range = 32.0f;
constexpr float burst_speed = std::bit_cast<float>(0x3FECCCCDu); // 1.85
// Largest heading difference, exclusive, at which follow_free_ball counts him as already facing
// the ball: 63 either way passes, 64 does not.
constexpr int32_t facing_slack = 64;
constexpr float at_landing = 4.0f;
constexpr float over_landing = 2.0f;
constexpr float near_play = 12.0f;
constexpr int32_t catch_brace_ticks = 21;
constexpr int32_t landing_turn_ticks = 19;
// A countdown this long keeps pass_in_flight on the main duty instead of the reaction; at a frame
// step of 2 it takes 5000 frames to run out.
constexpr uint32_t behind_the_line = 10000;

// The call the behaviour's decision ends in, made by the function itself:
// the heading, the pursuit, the zone's coverage and the free ball's two
// headings can stop the thread for good, so each is a recorded call.
enum Move : uint32_t { no_move, steer, pursuit, zone_coverage, free_ball };
// The buttons word after the move, when the decision leaves it to the move.
constexpr uint32_t buttons_as_they_are = 0xFFFFFFFF;

// The frame: the argument slots, the player and the move with what it
// needs: the record or point the heading is toward (a point kept here),
// the pursuit's target and speed, the buttons after it, whether the
// carrier's tackle rolls follow, and the free ball's heading to its
// landing point.
constexpr uint32_t frame_record = outgoing_area;
// decide fills these words and the behaviour function reads them back after its calls, so whatever
// a later step needs has to be put in the frame and not kept in a local.
constexpr uint32_t frame_move = frame_record + 4;
constexpr uint32_t frame_toward = frame_record + 8;
constexpr uint32_t frame_speed = frame_record + 12;
constexpr uint32_t frame_buttons = frame_record + 16;
constexpr uint32_t frame_tackle_rolls = frame_record + 20;
constexpr uint32_t frame_landing_heading = frame_record + 24;
constexpr uint32_t frame_point = frame_record + 28;
constexpr uint32_t frame_size = frame_point + 0x0C;

// The comparison is unsigned, so this one test rejects both no_one and an index past the two
// teams. Call it before using the partner as a player index.
bool live_partner(uint32_t partner) { return partner < 2 * players_per_team; }
float ball_float(uint8_t* rdram, uint32_t field) { return read_float(rdram, ball + field); }
float landing_distance(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    return distance_to_point(rdram, ctx, record, ball_float(rdram, ball_field::land_x),
                             ball_float(rdram, ball_field::land_z));
}
// Acts at once and plans no move. The frame's buttons word then still holds buttons_as_they_are,
// so finish_move leaves the dive buttons in place.
void dive_at(uint8_t* rdram, uint32_t own, uint32_t other) {
    steer_at_player(rdram, own, other);
    ai_word(rdram, ai::wanted_buttons) = dive_buttons;
}

// The moves the decision plans, each with the buttons word after it.
void plan_steer_toward(uint8_t* rdram, dideve_context* ctx, uint32_t toward, uint32_t buttons) {
    // Nothing is steered yet: the heading call and steer_along run later in the behaviour
    // function, and finish_move writes the buttons after them. The target here is an address,
    // either a player's record or the point in the frame.
    frame_word(rdram, ctx, frame_move) = steer;
    frame_word(rdram, ctx, frame_toward) = toward;
    frame_word(rdram, ctx, frame_buttons) = buttons;
}
// The point lives in the frame because its address is handed to a later call, when this function's
// own variables are gone. The frame must be open, since the address is taken from r29; just x and
// z are written.
void plan_steer_to_point(uint8_t* rdram, dideve_context* ctx, float x, float z, uint32_t buttons) {
    const uint32_t point = low(ctx->r29) + frame_point;
    write_float(rdram, point + player::pos_x, x);
    write_float(rdram, point + player::pos_z, z);
    plan_steer_toward(rdram, ctx, point, buttons);
}
void plan_steer_to_landing(uint8_t* rdram, dideve_context* ctx) {
    plan_steer_to_point(rdram, ctx, ball_float(rdram, ball_field::land_x), ball_float(rdram, ball_field::land_z), 0);
}
// Unlike the steering plan, this takes the target as a player index, not an address. The speed is
// stored as its raw float bits so that it can travel in an integer argument word.
void plan_pursuit(uint8_t* rdram, dideve_context* ctx, uint32_t other, float speed, uint32_t buttons) {
    frame_word(rdram, ctx, frame_move) = pursuit;
    frame_word(rdram, ctx, frame_toward) = other;
    frame_word(rdram, ctx, frame_speed) = float_bits(speed);
    frame_word(rdram, ctx, frame_buttons) = buttons;
}
// For moves that need no target. The buttons word stays at buttons_as_they_are, so the zone's
// coverage or follow_free_ball decides the buttons itself.
void plan_move(uint8_t* rdram, dideve_context* ctx, Move move) { frame_word(rdram, ctx, frame_move) = move; }

// Goes for the holder, or for the pass's target when nobody holds the ball; with neither he stands
// still, which also keeps no_one from being used as an index below.
void chase(uint8_t* rdram, dideve_context* ctx, uint32_t own) {
    const uint32_t holder = word(rdram, ball_carrier);
    const uint32_t target = holder != no_one ? holder : word(rdram, ball_target);
    if (target == no_one) {
        stand_still(rdram);
        return;
    }
    steer_at_player(rdram, own, target);
    uint32_t buttons = 0;
    // Until his reaction is over he runs at the target with no buttons. After it, a distance of 30
    // gives the tackle buttons and one of 40 the run button.
    if (ai_flag(rdram, ai::flag_reaction_over))
        buttons = distance_between(rdram, own, target) < tackle_range ? tackle_buttons : run_button;
    ai_word(rdram, ai::wanted_buttons) = buttons;
    // How long the direction is held: a nonzero first draw leads to the short hold, a zero to the
    // long one. A second draw of 3 then gives 5 ticks or 23.
    if (draw(rdram, ctx, 60) != 0)
        ai_word(rdram, ai::hold_ticks) = draw(rdram, ctx, 5) + 2;
    else
        ai_word(rdram, ai::hold_ticks) = draw(rdram, ctx, 30) + 20;
}

void cover_man(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t own, uint32_t partner) {
    // A standing order comes before any coverage: its stick is copied until the ticks run out, and
    // then the flag is dropped. With 3 ticks left and a step of 2 the count goes to 1, then is
    // held at 0 and not -1.
    if (ai_flag(rdram, ai::flag_order) && as_signed(ai_word(rdram, ai::order_ticks)) >= 1) {
        ai_word(rdram, ai::wanted_stick) = ai_word(rdram, ai::order_stick);
        const int32_t left = std::max(as_signed(ai_word(rdram, ai::order_ticks) - word(rdram, frame_step)), 0);
        ai_word(rdram, ai::order_ticks) = static_cast<uint32_t>(left);
        if (left == 0)
            clear_ai_flag(rdram, ai::flag_order);
        word(rdram, record + player::draw_flags) &= ~draw_marking;
        ai_word(rdram, ai::wanted_buttons) = 0;
        return;
    }
    const uint32_t q = ai_record_at(partner);
    float x = 0.0f;
    float z = 0.0f;
    // The flag and the point belong to the partner's record, but the ticks are the defender's own.
    // While they last he follows that point instead of the man, and the marking flag and face
    // target are left untouched.
    if ((word(rdram, q + ai::flags) & ai::flag_moving_point) != 0 && as_signed(ai_word(rdram, ai::follow_ticks)) >= 1) {
        ai_word(rdram, ai::follow_ticks) =
            static_cast<uint32_t>(std::max(as_signed(ai_word(rdram, ai::follow_ticks) - word(rdram, frame_step)), 0));
        x = read_float(rdram, q + ai::moving_x);
        z = read_float(rdram, q + ai::moving_z);
    } else {
        x = float_of(rdram, partner, player::pos_x);
        z = float_of(rdram, partner, player::pos_z);
        word(rdram, record + player::draw_flags) |= draw_marking;
        word(rdram, record + player::face_target) = partner;
    }
    // The keen flag is used up by the dive, so he dives once for each time it is set and otherwise
    // goes on covering.
    if (distance_between(rdram, own, partner) < close_mark && ai_flag(rdram, ai::flag_keen)) {
        dive_at(rdram, own, partner);
        clear_ai_flag(rdram, ai::flag_keen);
        return;
    }
    // The covered point is shifted along the field's length, with the sign turned by which team
    // has the ball so that both directions of play behave alike.
    x += word(rdram, offense_team) == 0 ? cover_lead : -cover_lead;
    // Within the slack and before the stick has settled, no new heading is planned and the wanted
    // stick is left as it was; this avoids a fresh steering move each frame for small errors.
    if (distance_to_point(rdram, ctx, record, x, z) > cover_slack ||
        as_signed(ai_word(rdram, ai::stick_ticks)) >= settled_ticks) {
        plan_steer_to_point(rdram, ctx, x, z, 0);
        return;
    }
    ai_word(rdram, ai::wanted_buttons) = 0;
}

// Man coverage, the zone, or the chase, by the behaviour state.
void main_duty(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t own = index_of(rdram, record);
    const uint32_t partner = ai_word(rdram, ai::partner);
    const uint32_t state = word(rdram, record + player::role);
    // A man defender whose partner is missing, or is himself the ball carrier, fails this test and
    // falls through to the chase, as does every state other than the zone.
    if (state == behaviour_man && partner != no_one && partner != word(rdram, ball_carrier)) {
        cover_man(rdram, ctx, record, own, partner);
        return;
    }
    if (state != behaviour_zone) {
        chase(rdram, ctx, own);
        return;
    }
    // A zone defender may have no partner, so the index is checked before the distance is
    // measured.
    if (live_partner(partner) && distance_between(rdram, own, partner) < close_mark && ai_flag(rdram, ai::flag_keen)) {
        dive_at(rdram, own, partner);
        clear_ai_flag(rdram, ai::flag_keen);
        return;
    }
    plan_move(rdram, ctx, zone_coverage);
}

// A holder who is no passer: rush him, pursuing where he goes when the
// coin of the play says so; the tackle rolls follow the move.
void rush_carrier(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t holder = word(rdram, ball_carrier);
    // The state is overwritten, not just used for this frame: a later main_duty finds him rushing
    // and sends him to the chase instead of back to his man or zone.
    word(rdram, record + player::role) = behaviour_rush;
    const bool ahead = yard_line(rdram, read_float(rdram, record + player::pos_x)) >
                       yard_line(rdram, ball_float(rdram, ball_field::pos_x));
    const bool reacted = ai_flag(rdram, ai::flag_reaction_over);
    const bool coin = ai_flag(rdram, ai::flag_coin);
    // A defender further up the field than the ball who has not yet reacted comes on without the
    // run button, and at normal speed if he pursues. Once he has reacted, or if he is not ahead,
    // he gets the run button, and a pursuit uses the burst speed.
    const bool holding_back = ahead && !reacted;
    const uint32_t buttons = holding_back ? 0 : run_button;
    if (coin)
        plan_pursuit(rdram, ctx, holder, holding_back ? normal_speed : burst_speed, buttons);
    else
        plan_steer_toward(rdram, ctx, player_at(holder), buttons);
    // The rolls have to wait for finish_move, because the planned buttons are written there and
    // would otherwise replace the tackle buttons.
    frame_word(rdram, ctx, frame_tackle_rolls) = 1;
}

// After the rush: near the holder, a tackle when the rolls say so.
void roll_tackle(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t own = index_of(rdram, record);
    const uint32_t holder = word(rdram, ball_carrier);
    // Written as a negated less-than, so a distance that is not a number also ends the rolls.
    if (!(distance_between(rdram, own, holder) < carrier_range))
        return;
    // With a human on his side he goes on just when the draw of 10 gives zero. The alert flag then
    // settles the tackle without a further draw; lacking it, a draw of 100 must give zero.
    if (side_has_human(rdram, word(rdram, record + player::team)) && draw(rdram, ctx, 10) != 0)
        return;
    if (ai_flag(rdram, ai::flag_alert) || draw(rdram, ctx, 100) == 0)
        ai_word(rdram, ai::wanted_buttons) = tackle_buttons;
}

// A free ball: to its landing point, and at it toward the ball; the two
// headings come first.
void play_ball(uint8_t* rdram, dideve_context* ctx) { plan_move(rdram, ctx, free_ball); }

void follow_free_ball(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t toward_landing,
                      uint32_t toward_ball) {
    // The unsigned subtraction wraps and is then read as signed, so a ball heading slightly below
    // the faced one gives a small negative number, whose size is what counts.
    const int32_t off = as_signed(toward_ball - word(rdram, record + player::facing_target));
    if ((off < 0 ? -off : off) < facing_slack && landing_distance(rdram, ctx, record) <= at_landing) {
        stand_still(rdram);
        return;
    }
    // At distance 3 and a heading 100 off he keeps going to the landing point; at 1.5 he turns
    // toward the ball instead. At 3 and only 20 off, the test above has already stopped him.
    steer_along(rdram, landing_distance(rdram, ctx, record) <= over_landing ? toward_ball : toward_landing);
    ai_word(rdram, ai::wanted_buttons) = 0;
}

// The countdown before the reaction, drawn on the first frame of a pass.
void draw_reaction_countdown(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t spread =
        static_cast<uint32_t>(skill_entry(rdram, pass_reaction_spread, word(rdram, record + player::team)));
    const uint32_t state = word(rdram, record + player::role);
    const bool on_target = ai_word(rdram, ai::partner) == word(rdram, ball_target);
    // The state sets the scale of the wait: one full draw in a zone, a third of one when rushing,
    // and the sum of two for other defenders whose partner is not the target.
    if (state == behaviour_zone) {
        ai_word(rdram, ai::timer) = draw(rdram, ctx, spread);
    } else if (state == behaviour_rush) {
        ai_word(rdram, ai::timer) = static_cast<uint32_t>(as_signed(draw(rdram, ctx, spread)) / 3);
    } else if (on_target) {
        const int32_t v = as_signed(draw(rdram, ctx, spread));
        // The ticks for following the man act as a floor for this test: a draw of 30 gives 20, and
        // with 25 ticks left the timer becomes 25. Otherwise a new draw is made, so the value
        // stored is not the one tested.
        if (2 * v / 3 < as_signed(ai_word(rdram, ai::follow_ticks)))
            ai_word(rdram, ai::timer) = ai_word(rdram, ai::follow_ticks);
        else
            ai_word(rdram, ai::timer) = static_cast<uint32_t>(2 * as_signed(draw(rdram, ctx, spread)) / 3);
    } else {
        const uint32_t first = draw(rdram, ctx, spread);
        ai_word(rdram, ai::timer) = first + draw(rdram, ctx, spread);
    }
    const bool behind =
        as_signed(word(rdram, scrimmage_yard)) > yard_line(rdram, ball_float(rdram, ball_field::land_x));
    // This replaces whatever was drawn above. A man defender whose partner is the target keeps his
    // drawn countdown even behind the line.
    if (behind && (word(rdram, play_flags) & play_throw_back) == 0 && !(state == behaviour_man && on_target))
        ai_word(rdram, ai::timer) = behind_the_line;
}

// The reaction once the countdown has run out, by the flag rolled for it.
void react(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t own = index_of(rdram, record);
    const uint32_t target = word(rdram, ball_target);
    const uint32_t ticks = word(rdram, frame_step);
    // The flags are tried in this order and the first one set wins, so the order is their
    // priority.
    if (ai_flag(rdram, ai::flag_catch_point)) {
        // Counted down each frame and not held at zero. With a lead of 24 and a step of 2 he heads
        // for the point at 22 and braces from 20 on, keeping his present stick.
        ai_word(rdram, ai::catch_lead) -= ticks;
        if (as_signed(ai_word(rdram, ai::catch_lead)) < catch_brace_ticks)
            want(rdram, ai_word(rdram, ai::stick), brace_button);
        else
            plan_steer_to_point(rdram, ctx, read_float(rdram, ai_record(rdram) + ai::point_x),
                                read_float(rdram, ai_record(rdram) + ai::point_z), 0);
    } else if (ai_flag(rdram, ai::flag_receiver)) {
        if (distance_between(rdram, own, target) <= near_play)
            dive_at(rdram, own, target);
        else
            plan_pursuit(rdram, ctx, target, normal_speed, 0);
    } else if (ai_flag(rdram, ai::flag_landing)) {
        if (landing_distance(rdram, ctx, record) <= near_play) {
            const int32_t rest = as_signed(word(rdram, ball + ball_field::planned_ticks) -
                                           word(rdram, ball + ball_field::ticks_in_flight));
            // Near the landing point he waits until fewer than 19 ticks of flight remain: 60
            // planned and 45 flown leave 15, so he dives at the target. A flight past its planned
            // time gives a negative rest and dives too.
            if (rest < landing_turn_ticks)
                dive_at(rdram, own, target);
            else
                stand_still(rdram);
        } else {
            plan_steer_to_landing(rdram, ctx);
        }
    } else if (ai_flag(rdram, ai::flag_follow_ball)) {
        play_ball(rdram, ctx);
    } else {
        // Reached while none of the four flags is set. They were tested before this call, so a
        // flag set by it could take effect next frame at the earliest; this frame he heads for the
        // landing point.
        call_with(rdram, ctx, ovl_a_func_8031424C, record);
        plan_steer_to_landing(rdram, ctx);
    }
}

void pass_in_flight(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const int32_t elapsed = as_signed(word(rdram, ball + ball_field::ticks_in_flight));
    const int32_t ticks = as_signed(word(rdram, frame_step));
    // The windows are measured in frame steps. With a step of 2, flight ticks 0-1 keep the duty,
    // 2-3 draw the countdown, and from 4 on it is counted down. A steady step therefore draws once
    // per pass.
    if (elapsed < ticks) {
        main_duty(rdram, ctx, record);
    } else if (elapsed < 2 * ticks) {
        draw_reaction_countdown(rdram, ctx, record);
        main_duty(rdram, ctx, record);
    } else if (ai_word(rdram, ai::timer) != 0) {
        // Held at zero, because the branch above tests for not equal to zero and a negative count
        // would never reach the reaction.
        ai_word(rdram, ai::timer) = static_cast<uint32_t>(std::max(as_signed(ai_word(rdram, ai::timer)) - ticks, 0));
        main_duty(rdram, ctx, record);
    } else {
        react(rdram, ctx, record);
    }
}

// Needs a real holder, since the carrier word is used as a player index at once; decide calls it
// just when the word is not no_one.
void with_holder(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if (field_of(rdram, word(rdram, ball_carrier), player::mode) == role_passer)
        main_duty(rdram, ctx, record);
    else
        rush_carrier(rdram, ctx, record);
}

// Steps 1-10 up to the move they end in, planned in the frame.
void decide(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t flags = word(rdram, play_flags);
    if (word(rdram, play_state) == phase_over || (flags & play_stopped) != 0) {
        stand_still(rdram);
        return;
    }
    // Checked before the ball is considered, so in this pose he goes at his partner, or stands if
    // he has none, whoever holds the ball.
    if ((word(rdram, record + player::pose_flags) & pose_turning) != 0) {
        const uint32_t partner = ai_word(rdram, ai::partner);
        if (!live_partner(partner)) {
            stand_still(rdram);
            return;
        }
        dive_at(rdram, index_of(rdram, record), partner);
        return;
    }
    const bool holder_free = word(rdram, ball_carrier) == no_one;
    const uint32_t mode = word(rdram, ball_mode);
    // On a kickoff still in its kick mode: a normal kick nobody holds makes him stand, any held
    // ball is played as a holder, and a free onside kick is played as a loose ball.
    if (word(rdram, play_kind) == kind_kickoff && mode == ball_kickoff) {
        if ((flags & flag_onside_kickoff) == 0 && holder_free)
            stand_still(rdram);
        else if ((flags & flag_onside_kickoff) == 0 || !holder_free)
            with_holder(rdram, ctx, record);
        else
            play_ball(rdram, ctx);
        return;
    }
    // The order matters: a holder comes first, then the keep-duty flag. The test for no target
    // must precede pass_in_flight, whose reaction uses the target as a player index.
    if (!holder_free)
        with_holder(rdram, ctx, record);
    else if ((flags & play_keep_duty) != 0)
        main_duty(rdram, ctx, record);
    else if (word(rdram, ball_target) == no_one || mode == ball_pop_up || mode == ball_punt || mode == ball_deflected)
        play_ball(rdram, ctx);
    else
        pass_in_flight(rdram, ctx, record);
}

// What the move leaves: the buttons word it was planned with, then the
// carrier's tackle rolls.
void finish_move(uint8_t* rdram, dideve_context* ctx) {
    // The planned buttons go in before the rolls so that a successful tackle roll has the last
    // word.
    if (frame_word(rdram, ctx, frame_buttons) != buttons_as_they_are)
        ai_word(rdram, ai::wanted_buttons) = frame_word(rdram, ctx, frame_buttons);
    if (frame_word(rdram, ctx, frame_tackle_rolls) != 0)
        roll_tackle(rdram, ctx, frame_word(rdram, ctx, frame_record));
}

} // namespace

// a0 a computer defender's record: his behaviour this frame.
extern "C" void ovl_a_func_80312BC4(uint8_t* rdram, dideve_context* ctx) {
    // One pass decides, makes at most one planned move and finishes it. decide may return early,
    // but every path through it still reaches finish_move and close_frame, so the stack pointer is
    // restored.
    QUARN_RESUMABLE(ovl_a_func_80312BC4, 0x80312BC4) {
        {
            const uint32_t record = low(ctx->r4);
            // The frame has to be open before decide runs, because the plan functions write into
            // it relative to r29. The words set here are defaults for the decisions that plan
            // nothing.
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_record) = record;
            frame_word(rdram, ctx, frame_move) = no_move;
            frame_word(rdram, ctx, frame_buttons) = buttons_as_they_are;
            frame_word(rdram, ctx, frame_tackle_rolls) = 0;
            decide(rdram, ctx, record);
        }
        if (frame_word(rdram, ctx, frame_move) == steer) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_record), frame_word(rdram, ctx, frame_toward));
            QUARN_CALL(heading, func_8028092C);
            steer_along(rdram, low(ctx->r2));
        } else if (frame_word(rdram, ctx, frame_move) == pursuit) {
            // The pursuit takes the defender as a player index, so the record is converted here;
            // the heading calls take the record itself.
            set_arguments(ctx, index_of(rdram, frame_word(rdram, ctx, frame_record)),
                          frame_word(rdram, ctx, frame_toward), frame_word(rdram, ctx, frame_speed));
            QUARN_CALL(pursue, ovl_a_func_80316344);
        } else if (frame_word(rdram, ctx, frame_move) == zone_coverage) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_record));
            QUARN_CALL(zone, ovl_a_func_80314A3C);
        } else if (frame_word(rdram, ctx, frame_move) == free_ball) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_record), ball + ball_field::land_x);
            QUARN_CALL(landing_heading, func_8028092C);
            // Saved before the second call, which returns its own heading in the same register,
            // r2.
            frame_word(rdram, ctx, frame_landing_heading) = low(ctx->r2);
            set_arguments(ctx, frame_word(rdram, ctx, frame_record), ball);
            QUARN_CALL(ball_heading, func_8028092C);
            follow_free_ball(rdram, ctx, frame_word(rdram, ctx, frame_record),
                             frame_word(rdram, ctx, frame_landing_heading), low(ctx->r2));
        }
        finish_move(rdram, ctx);
        close_frame(ctx, frame_size);
    }
}
