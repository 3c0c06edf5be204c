// A defender's choice of reaction to a pass, made once per pass when his
// countdown runs out: the catch point, the receiver, the landing point or
// the ball itself, by what he can reach in time, by what his team-mates
// already do and by rolls against his side's skill; and the behaviour of
// special plays.
#include "behaviour.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr float receiver_reach = 8.0f;
constexpr float ball_reach = 6.0f;
constexpr float fall = std::bit_cast<float>(0xBD23D70Au); // -0.04
constexpr float highest_play = 35.0f;
constexpr int32_t receiver_slack = 18;
// The play record's bit of a special play, and how far across the field a
// special-play player keeps from the target.
constexpr uint32_t special_play = 0x4;
constexpr float level_offset = 11.0f;
// The special play's frame: the argument slots and the point it steers to.
constexpr uint32_t frame_point = outgoing_area;
constexpr uint32_t frame_size = frame_point + 0x10;

// The reactions in the order the roll weighs them.
enum Reaction : int32_t { receiver = 0, landing = 1, catch_point = 2, follow_ball = 3, open_choice = 4 };

int32_t count_side_flag(uint8_t* rdram, uint32_t side, uint32_t flag) {
    int32_t count = 0;
    for (uint32_t j = first_of(side); j < first_of(side) + players_per_team; ++j)
        if ((word(rdram, ai_record_at(j) + ai::flags) & flag) != 0)
            ++count;
    return count;
}

// The ball's height after t ticks of its flight.
float ball_height(uint8_t* rdram, float t) {
    return t * (t * fall) +
           (t * read_float(rdram, ball + ball_field::vel_y) + read_float(rdram, ball + ball_field::pos_y));
}

int32_t chosen_reaction(uint8_t* rdram, dideve_context* ctx, uint32_t record, int32_t& meeting) {
    const uint32_t target = player_at(word(rdram, ball_target));
    const int32_t to_receiver = truncate_to_word(
        meeting_time(rdram, ctx, record, normal_speed, target, target + player::vel_x, receiver_reach, false));
    const float first =
        meeting_time(rdram, ctx, record, normal_speed, ball, ball + ball_field::vel_x, ball_reach, false);
    const float second =
        meeting_time(rdram, ctx, record, normal_speed, ball, ball + ball_field::vel_x, ball_reach, true);
    const float first_height = ball_height(rdram, first);
    const float second_height = ball_height(rdram, second);
    const bool take_second = second_height > 0.0f && second_height < first_height;
    const float height = take_second ? second_height : first_height;
    meeting = truncate_to_word(take_second ? second : first);
    const int32_t rest =
        as_signed(word(rdram, ball + ball_field::planned_ticks) - word(rdram, ball + ball_field::ticks_in_flight));
    const bool ball_in_reach = rest > meeting && height <= highest_play;
    const bool receiver_in_reach = to_receiver < rest + receiver_slack;
    if (ball_in_reach)
        return receiver_in_reach ? open_choice : catch_point;
    return receiver_in_reach ? receiver : follow_ball;
}

// The special play's behaviour up to its steering: whether it steers toward
// a point, with the heading's arguments set in a frame it opens.
bool steers_to_point(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t play = side_play_record(rdram, word(rdram, offense_team));
    if (word(rdram, play_kind) != kind_kickoff && (word(rdram, play + 4) & special_play) == 0)
        return false;
    float x = 0.0f;
    float z = 0.0f;
    switch (word(rdram, play_state)) {
    case phase_set_up: {
        const uint32_t lead = team_word(rdram, team_lead_player, word(rdram, record + player::team));
        want(rdram, stick_centre, lead == no_one ? 0 : field_of(rdram, lead, player::ctl_flags));
        return false;
    }
    case phase_live: {
        const uint32_t target = word(rdram, ball_target);
        if (word(rdram, ball_carrier) == no_one || target == no_one)
            return false;
        const float side_step = word(rdram, offense_team) == 0 ? -level_offset : level_offset;
        x = float_of(rdram, target, player::pos_x);
        z = float_of(rdram, target, player::pos_z) + side_step;
        break;
    }
    case phase_onside:
        x = read_float(rdram, ball + ball_field::land_x);
        z = read_float(rdram, ball + ball_field::land_z);
        break;
    default:
        stand_still(rdram);
        return false;
    }
    open_frame(ctx, frame_size);
    set_heading_arguments(rdram, ctx, record, low(ctx->r29) + frame_point, x, z);
    return true;
}

} // namespace

// a0 a defender's record: the reaction flag for this pass (and for the
// catch point, the point and its countdown) in his AI record.
extern "C" void ovl_a_func_8031424C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const uint32_t side = word(rdram, record + player::team);
    if (side_has_human(rdram, side)) {
        set_ai_flag(rdram, ai::flag_follow_ball);
        return;
    }
    int32_t meeting = 0;
    int32_t d = chosen_reaction(rdram, ctx, record, meeting);
    const bool receiver_in_reach = d == open_choice || d == receiver;
    const int32_t at_catch_point = count_side_flag(rdram, side, ai::flag_catch_point);
    // The first of the side to decide always follows the ball.
    if (count_side_flag(rdram, side, ai::flag_follow_ball) == 0)
        d = follow_ball;
    if (at_catch_point != 0 && d == catch_point)
        d = receiver_in_reach ? receiver : follow_ball;
    else if (d == open_choice)
        d = at_catch_point == 0 ? catch_point : receiver;
    const bool receiver_refused = as_signed(draw(rdram, ctx, 100)) > skill_entry(rdram, receiver_play_chances, side);
    if (receiver_refused && d == receiver)
        d = landing;
    if (d == follow_ball || as_signed(draw(rdram, ctx, 100)) > skill_entry(rdram, pass_reaction_chances, side)) {
        set_ai_flag(rdram, ai::flag_follow_ball);
        return;
    }
    if (d == landing) {
        set_ai_flag(rdram, ai::flag_landing);
    } else if (d == receiver) {
        set_ai_flag(rdram, ai::flag_receiver);
    } else {
        ai_word(rdram, ai::catch_lead) = static_cast<uint32_t>(meeting - 1);
        set_ai_flag(rdram, ai::flag_catch_point);
        const float n = static_cast<float>(meeting);
        write_float(rdram, ai_record(rdram) + ai::point_x,
                    read_float(rdram, ball + ball_field::pos_x) + read_float(rdram, ball + ball_field::vel_x) * n);
        write_float(rdram, ai_record(rdram) + ai::point_z,
                    read_float(rdram, ball + ball_field::pos_z) + read_float(rdram, ball + ball_field::vel_z) * n);
    }
}

// a0 a player's record on a special play: before the snap he copies his
// lead human's buttons, while the ball is held he stays level with the
// target, on an onside kick he runs to the landing point.
extern "C" void ovl_a_func_803152B8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803152B8, 0x803152B8) {
        {
            const uint32_t record = low(ctx->r4);
            if (!steers_to_point(rdram, ctx, record))
                return;
        }
        QUARN_CALL(heading, func_8028092C);
        steer_along(rdram, low(ctx->r2));
        ai_word(rdram, ai::wanted_buttons) = 0;
        close_frame(ctx, frame_size);
    }
}
