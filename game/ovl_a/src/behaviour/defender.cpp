// The computer defender once the ball is snapped: he chases the ball
// holder, covers his man or his zone, and when a pass is in the air goes
// for the catch point, the receiver or the ball, as his reaction roll
// decided; and a small behaviour for special plays.
#include "behaviour.hpp"
#include "zone.hpp"

#include <algorithm>
#include <cmath>

using namespace ovl_a;

namespace {

constexpr uint32_t play_stopped = 0x400;
// With the ball loose, defenders keep to their duty instead of playing it.
constexpr uint32_t play_keep_duty = 0x8000;
constexpr uint32_t play_throw_back = 0x4000;
constexpr uint32_t pose_turning = 0x1000;

constexpr uint32_t brace_button = 0x10;

constexpr float close_mark = 34.0f;
constexpr float tackle_range = 36.0f;
constexpr float carrier_range = 32.0f;
constexpr float burst_speed = std::bit_cast<float>(0x3FECCCCDu);  // 1.85
constexpr int32_t facing_slack = 64;
constexpr float at_landing = 4.0f;
constexpr float over_landing = 2.0f;
constexpr float near_play = 12.0f;
constexpr int32_t catch_brace_ticks = 21;
constexpr int32_t landing_turn_ticks = 19;
constexpr uint32_t behind_the_line = 10000;

bool live_partner(uint32_t partner) { return partner < 2 * players_per_team; }
float ball_float(uint8_t* rdram, uint32_t field) { return read_float(rdram, ball + field); }
uint32_t landing_heading(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    return heading_to_point(rdram, ctx, record, ball_float(rdram, ball_field::land_x), ball_float(rdram, ball_field::land_z));
}
float landing_distance(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    return distance_to_point(rdram, ctx, record, ball_float(rdram, ball_field::land_x), ball_float(rdram, ball_field::land_z));
}
void dive_at(uint8_t* rdram, uint32_t own, uint32_t other) {
    steer_at_player(rdram, own, other);
    ai_word(rdram, ai::wanted_buttons) = dive_buttons;
}
void pursue(uint8_t* rdram, dideve_context* ctx, uint32_t own, uint32_t other, float speed) {
    call_with(rdram, ctx, ovl_a_func_80316344, own, other, float_bits(speed));
}

void chase(uint8_t* rdram, dideve_context* ctx, uint32_t own) {
    const uint32_t holder = word(rdram, ball_holder);
    const uint32_t target = holder != no_one ? holder : word(rdram, ball_target);
    if (target == no_one) {
        stand_still(rdram);
        return;
    }
    steer_at_player(rdram, own, target);
    uint32_t buttons = 0;
    if (ai_flag(rdram, ai::flag_reaction_over))
        buttons = distance_between(rdram, own, target) < tackle_range ? tackle_buttons : run_button;
    ai_word(rdram, ai::wanted_buttons) = buttons;
    if (draw(rdram, ctx, 60) != 0)
        ai_word(rdram, ai::hold_ticks) = draw(rdram, ctx, 5) + 2;
    else
        ai_word(rdram, ai::hold_ticks) = draw(rdram, ctx, 30) + 20;
}

void cover_man(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t own, uint32_t partner) {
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
    if (distance_between(rdram, own, partner) < close_mark && ai_flag(rdram, ai::flag_keen)) {
        dive_at(rdram, own, partner);
        clear_ai_flag(rdram, ai::flag_keen);
        return;
    }
    x += word(rdram, possession) == 0 ? cover_lead : -cover_lead;
    if (distance_to_point(rdram, ctx, record, x, z) > cover_slack || as_signed(ai_word(rdram, ai::stick_ticks)) >= settled_ticks)
        steer_to_point(rdram, ctx, record, x, z);
    ai_word(rdram, ai::wanted_buttons) = 0;
}

// Man coverage, the zone, or the chase, by the behaviour state.
void main_duty(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t own = index_of(rdram, record);
    const uint32_t partner = ai_word(rdram, ai::partner);
    const uint32_t state = word(rdram, record + player::role);
    if (state == behaviour_man && partner != no_one && partner != word(rdram, ball_holder)) {
        cover_man(rdram, ctx, record, own, partner);
        return;
    }
    if (state != behaviour_zone) {
        chase(rdram, ctx, own);
        return;
    }
    if (live_partner(partner) && distance_between(rdram, own, partner) < close_mark && ai_flag(rdram, ai::flag_keen)) {
        dive_at(rdram, own, partner);
        clear_ai_flag(rdram, ai::flag_keen);
        return;
    }
    call_with(rdram, ctx, ovl_a_func_80314A3C, record);
}

// A holder who is no passer: rush him, pursuing where he goes when the
// coin of the play says so, and tackle near him.
void rush_carrier(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t own = index_of(rdram, record);
    const uint32_t holder = word(rdram, ball_holder);
    word(rdram, record + player::role) = behaviour_rush;
    const bool ahead = yard_line(rdram, read_float(rdram, record + player::pos_x)) >
                       yard_line(rdram, ball_float(rdram, ball_field::pos_x));
    const bool reacted = ai_flag(rdram, ai::flag_reaction_over);
    const bool coin = ai_flag(rdram, ai::flag_coin);
    if (ahead && !reacted) {
        if (coin)
            pursue(rdram, ctx, own, holder, normal_speed);
        else
            steer_to_record(rdram, ctx, record, player_at(holder));
        ai_word(rdram, ai::wanted_buttons) = 0;
    } else {
        if (coin)
            pursue(rdram, ctx, own, holder, burst_speed);
        else
            steer_to_record(rdram, ctx, record, player_at(holder));
        ai_word(rdram, ai::wanted_buttons) = run_button;
    }
    if (!(distance_between(rdram, own, holder) < carrier_range))
        return;
    if (side_has_human(rdram, word(rdram, record + player::team)) && draw(rdram, ctx, 10) != 0)
        return;
    if (ai_flag(rdram, ai::flag_alert) || draw(rdram, ctx, 100) == 0)
        ai_word(rdram, ai::wanted_buttons) = tackle_buttons;
}

// A free ball: to its landing point, and at it toward the ball.
void play_ball(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t toward_landing = landing_heading(rdram, ctx, record);
    const uint32_t toward_ball = call_with(rdram, ctx, func_8028092C, record, ball);
    const int32_t off = as_signed(toward_ball - word(rdram, record + player::facing_target));
    if ((off < 0 ? -off : off) < facing_slack && landing_distance(rdram, ctx, record) <= at_landing) {
        stand_still(rdram);
        return;
    }
    steer_along(rdram, landing_distance(rdram, ctx, record) <= over_landing ? toward_ball : toward_landing);
    ai_word(rdram, ai::wanted_buttons) = 0;
}

// The countdown before the reaction, drawn on the first frame of a pass.
void draw_reaction_countdown(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t spread = static_cast<uint32_t>(skill_entry(rdram, pass_reaction_spread, word(rdram, record + player::team)));
    const uint32_t state = word(rdram, record + player::role);
    const bool on_target = ai_word(rdram, ai::partner) == word(rdram, ball_target);
    if (state == behaviour_zone) {
        ai_word(rdram, ai::timer) = draw(rdram, ctx, spread);
    } else if (state == behaviour_rush) {
        ai_word(rdram, ai::timer) = static_cast<uint32_t>(as_signed(draw(rdram, ctx, spread)) / 3);
    } else if (on_target) {
        const int32_t v = as_signed(draw(rdram, ctx, spread));
        if (2 * v / 3 < as_signed(ai_word(rdram, ai::follow_ticks)))
            ai_word(rdram, ai::timer) = ai_word(rdram, ai::follow_ticks);
        else
            ai_word(rdram, ai::timer) = static_cast<uint32_t>(2 * as_signed(draw(rdram, ctx, spread)) / 3);
    } else {
        const uint32_t first = draw(rdram, ctx, spread);
        ai_word(rdram, ai::timer) = first + draw(rdram, ctx, spread);
    }
    const bool behind = as_signed(word(rdram, line_of_scrimmage)) > yard_line(rdram, ball_float(rdram, ball_field::land_x));
    if (behind && (word(rdram, play_flags) & play_throw_back) == 0 && !(state == behaviour_man && on_target))
        ai_word(rdram, ai::timer) = behind_the_line;
}

// The reaction once the countdown has run out, by the flag rolled for it.
void react(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t own = index_of(rdram, record);
    const uint32_t target = word(rdram, ball_target);
    const uint32_t ticks = word(rdram, frame_step);
    if (ai_flag(rdram, ai::flag_catch_point)) {
        ai_word(rdram, ai::catch_lead) -= ticks;
        if (as_signed(ai_word(rdram, ai::catch_lead)) < catch_brace_ticks) {
            want(rdram, ai_word(rdram, ai::stick), brace_button);
        } else {
            steer_to_point(rdram, ctx, record, read_float(rdram, ai_record(rdram) + ai::point_x),
                           read_float(rdram, ai_record(rdram) + ai::point_z));
            ai_word(rdram, ai::wanted_buttons) = 0;
        }
    } else if (ai_flag(rdram, ai::flag_receiver)) {
        if (distance_between(rdram, own, target) <= near_play) {
            dive_at(rdram, own, target);
        } else {
            pursue(rdram, ctx, own, target, normal_speed);
            ai_word(rdram, ai::wanted_buttons) = 0;
        }
    } else if (ai_flag(rdram, ai::flag_landing)) {
        if (landing_distance(rdram, ctx, record) <= near_play) {
            const int32_t rest = as_signed(word(rdram, ball + ball_field::planned_ticks) -
                                           word(rdram, ball + ball_field::ticks_in_flight));
            if (rest < landing_turn_ticks)
                dive_at(rdram, own, target);
            else
                stand_still(rdram);
        } else {
            steer_along(rdram, landing_heading(rdram, ctx, record));
            ai_word(rdram, ai::wanted_buttons) = 0;
        }
    } else if (ai_flag(rdram, ai::flag_follow_ball)) {
        play_ball(rdram, ctx, record);
    } else {
        call_with(rdram, ctx, ovl_a_func_8031424C, record);
        steer_along(rdram, landing_heading(rdram, ctx, record));
        ai_word(rdram, ai::wanted_buttons) = 0;
    }
}

void pass_in_flight(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const int32_t elapsed = as_signed(word(rdram, ball + ball_field::ticks_in_flight));
    const int32_t ticks = as_signed(word(rdram, frame_step));
    if (elapsed < ticks) {
        main_duty(rdram, ctx, record);
    } else if (elapsed < 2 * ticks) {
        draw_reaction_countdown(rdram, ctx, record);
        main_duty(rdram, ctx, record);
    } else if (ai_word(rdram, ai::timer) != 0) {
        ai_word(rdram, ai::timer) = static_cast<uint32_t>(std::max(as_signed(ai_word(rdram, ai::timer)) - ticks, 0));
        main_duty(rdram, ctx, record);
    } else {
        react(rdram, ctx, record);
    }
}

void with_holder(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    if (field_of(rdram, word(rdram, ball_holder), player::mode) == role_passer)
        main_duty(rdram, ctx, record);
    else
        rush_carrier(rdram, ctx, record);
}

} // namespace

// a0 a computer defender's record: his behaviour this frame.
extern "C" void ovl_a_func_80312BC4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const uint32_t flags = word(rdram, play_flags);
    if (word(rdram, play_phase) == phase_over || (flags & play_stopped) != 0) {
        stand_still(rdram);
        return;
    }
    if ((word(rdram, record + player::pose_flags) & pose_turning) != 0) {
        const uint32_t partner = ai_word(rdram, ai::partner);
        if (!live_partner(partner)) {
            stand_still(rdram);
            return;
        }
        dive_at(rdram, index_of(rdram, record), partner);
        return;
    }
    const bool holder_free = word(rdram, ball_holder) == no_one;
    const uint32_t mode = word(rdram, ball_mode);
    if (word(rdram, play_kind) == kind_kickoff && mode == ball_kickoff) {
        if ((flags & flag_onside_kickoff) == 0 && holder_free)
            stand_still(rdram);
        else if ((flags & flag_onside_kickoff) == 0 || !holder_free)
            with_holder(rdram, ctx, record);
        else
            play_ball(rdram, ctx, record);
        return;
    }
    if (!holder_free)
        with_holder(rdram, ctx, record);
    else if ((flags & play_keep_duty) != 0)
        main_duty(rdram, ctx, record);
    else if (word(rdram, ball_target) == no_one || mode == ball_pop_up || mode == ball_punt || mode == ball_deflected)
        play_ball(rdram, ctx, record);
    else
        pass_in_flight(rdram, ctx, record);
}
