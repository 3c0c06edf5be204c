// The place kick: the kicker's meter, the distance, the team's skill and
// the score late in the game make its odds; a roll against them aims the
// ball high between the uprights or off to one side, and the ball's own
// flight decides whether it goes through.
#include "kick_flight.hpp"

#include "../contact/contact_rules.hpp"

#include <resumable/resumable.hpp>

#include <ovl_a/kick_names.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace ovl_a;

namespace {

constexpr uint32_t frame_size = outgoing_area + 0x08;
constexpr uint32_t frame_odds = outgoing_area;
constexpr uint32_t frame_side = outgoing_area + 0x04;

constexpr int32_t best_odds = 95;
constexpr int32_t hot_margin = 95;
constexpr float goal_plane = 461.0f;
constexpr float highest_aim = 120.0f;
constexpr float wide_spread = 1430.0f;
constexpr float post_aim = 22.0f;
constexpr int32_t last_quarter = 3;
// 0:30 and the end of 0:39 on the game clock (minutes in bits 16-23,
// seconds in 8-15).
constexpr uint32_t thirty_seconds = 0x1E00;
constexpr uint32_t pressure_time = 0x27FF;

int32_t odds(uint8_t* rdram, dideve_context* ctx) { return as_signed(frame_word(rdram, ctx, frame_odds)); }

int32_t score_of(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    return as_signed(call_with(rdram, ctx, func_8024D508, side));
}

bool side_has_human(uint8_t* rdram, uint32_t side) {
    return (word(rdram, human_slots) & contact::team_ports(rdram, side)) != 0;
}

// The meter's odds: the farther the kick, the more accuracy it needs before
// it has any chance.
int32_t meter_odds(uint8_t* rdram) {
    const int32_t span = std::clamp(100 - signed_word(rdram, scrimmage_yard), 5, 50);
    const int32_t needed = 4 * (span - 5) / 3 + 20;
    const int32_t range = (span - 5) / 3 - needed + 80;
    return 100 * (std::abs(signed_word(rdram, fg_accuracy)) - needed) / range;
}

int32_t base_odds(uint8_t* rdram, uint32_t side) {
    const int32_t scrimmage = signed_word(rdram, scrimmage_yard);
    if (!side_has_human(rdram, side))
        return 3 * scrimmage - 125;
    if (signed_word(rdram, kickoff_wait_ticks) < 1)
        return 3 * scrimmage - 175;
    return meter_odds(rdram);
}

int32_t late_game_change(uint8_t* rdram, int32_t margin, uint32_t side) {
    if (signed_word(rdram, period_index) < last_quarter)
        return 0;
    const bool adjusting = word(rdram, even_levels_code) == 0;
    const uint32_t clock = word(rdram, game_clock);
    if (margin == -3)
        return adjusting ? 35 : 0;
    if (margin == 0)
        return adjusting && clock < thirty_seconds ? -30 : 0;
    if (margin == -2 || margin == -1)
        return !side_has_human(rdram, side) && word(rdram, weak_assist) != 0 && clock <= pressure_time ? -20 : 0;
    return 0;
}

int32_t odds_of(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    const int32_t mine = score_of(rdram, ctx, word(rdram, offense_team));
    const int32_t theirs = score_of(rdram, ctx, other_team(word(rdram, offense_team)));
    int32_t chance = base_odds(rdram, side);
    if (word(rdram, offense_team) == 1)
        word(rdram, fg_accuracy) = static_cast<uint32_t>(-signed_word(rdram, fg_accuracy));
    chance += late_game_change(rdram, mine - theirs, side);
    const uint32_t skill = team_word(rdram, team_skill, side);
    return std::min(chance, best_odds) + signed_word(rdram, kick_skill_bonus + 4 * skill);
}

// The option asks for the odds box only for a human kicker's slots.
bool odds_asked(uint8_t* rdram, uint32_t side) {
    return (word(rdram, kick_odds_slots) & contact::team_ports(rdram, side) & word(rdram, human_slots)) != 0;
}

float either_way(uint8_t* rdram, dideve_context* ctx, float value) {
    const uint32_t flip = draw(rdram, ctx, 2);
    return flip != 0 ? -value : value;
}

float hook_side(uint8_t* rdram) { return signed_word(rdram, fg_accuracy) >= 1 ? -post_aim : post_aim; }

// The wide miss swings farther out the nearer the roll came to the line
// between a near miss and a bad one; exactly on it, the swing is that of
// the next roll down instead of a division by zero.
float wide_swing(int32_t shortfall) {
    const int32_t divisor = shortfall + 25 == 0 ? -1 : shortfall + 25;
    return wide_spread / static_cast<float>(divisor);
}

struct Aim {
    float height;
    float across;
};

Aim good_kick(uint8_t* rdram, dideve_context* ctx, int32_t margin) {
    const float height = std::min(static_cast<float>(2 * margin) + 30.0f, highest_aim);
    const float across = static_cast<float>(margin < 41 ? 40 - margin : 0) * 0.55f;
    return {height, either_way(rdram, ctx, across)};
}

Aim missed_kick(uint8_t* rdram, dideve_context* ctx, int32_t roll_margin) {
    const int32_t shortfall = std::max(roll_margin, -50);
    const int32_t scrimmage = signed_word(rdram, scrimmage_yard);
    const uint32_t reach = draw(rdram, ctx, 30);
    const bool close_in = static_cast<int32_t>(reach) + 30 >= scrimmage;
    if (roll_margin >= -24) {
        if (close_in)
            return {27.0f, either_way(rdram, ctx, wide_swing(shortfall))};
        const uint32_t lift = draw(rdram, ctx, 20);
        return {static_cast<float>(static_cast<int32_t>(lift) + 2 * shortfall + 50) + 30.0f, hook_side(rdram)};
    }
    if (close_in)
        return {50.0f - static_cast<float>(shortfall), either_way(rdram, ctx, wide_swing(shortfall))};
    const uint32_t lift = draw(rdram, ctx, 31);
    const float height = static_cast<float>(lift) + 30.0f;
    const uint32_t spread = draw(rdram, ctx, 11);
    return {height, (static_cast<float>(spread) * 0.1f + 1.2f) * hook_side(rdram)};
}

// The ball climbs at 45 degrees and crosses the goal plane at the aim's
// height and lateral place.
void fly_to(uint8_t* rdram, const Aim& aim) {
    const float x = read_float(rdram, ball + ball_field::pos_x);
    const float goal = word(rdram, offense_team) == 0 ? goal_plane : -goal_plane;
    const float distance = std::fabs(goal - x);
    const float k = std::sqrt(distance - aim.height) * 5.0f;
    const float speed = distance / k;
    const int32_t ticks = truncate_to_word(distance / speed);
    const float vz = (aim.across - read_float(rdram, ball + ball_field::pos_z)) / static_cast<float>(ticks);
    kick::set_velocity(rdram, word(rdram, offense_team) == 1 ? -speed : speed, speed, vz);
    kick::start_flight(rdram, ticks);
}

} // namespace

// a0: the kicker's player record.
extern "C" void ovl_a_func_80329C38(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80329C38, 0x80329C38) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_side) = word(rdram, low(ctx->r4) + player::team);
        kick::launch_from(rdram, ball + ball_field::pos_x);
        frame_word(rdram, ctx, frame_odds) =
            static_cast<uint32_t>(odds_of(rdram, ctx, frame_word(rdram, ctx, frame_side)));
        if (odds_asked(rdram, frame_word(rdram, ctx, frame_side))) {
            set_process_arguments(rdram, ctx, kick_odds_process_name, 0, kick_odds_entry,
                                  {static_cast<uint32_t>(odds(rdram, ctx)), 0, 0, 0});
            QUARN_CALL(show_odds, func_802740D4);
        }
        {
            const uint32_t roll = draw(rdram, ctx, 100);
            const int32_t margin = odds(rdram, ctx) - static_cast<int32_t>(roll);
            const bool hot = team_word(rdram, team_hot, word(rdram, offense_team)) != 0;
            const Aim aim =
                hot || margin > 0 ? good_kick(rdram, ctx, hot ? hot_margin : margin) : missed_kick(rdram, ctx, margin);
            fly_to(rdram, aim);
        }
        close_frame(ctx, frame_size);
        QUARN_CALL(end_kick, ovl_a_func_802FE1DC);
    }
}
