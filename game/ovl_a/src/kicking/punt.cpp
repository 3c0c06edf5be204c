// The punt off the punter's foot: a human side's punt takes its power and
// aim from the punt gauge, the computer's from random numbers; a hot team
// kicks no shorter than its rule allows.
#include "kick_flight.hpp"

#include <resumable/resumable.hpp>

#include <ovl_a/ball_flight_names.hpp>
#include <ovl_a/contact_names.hpp>
#include <ovl_a/kick_names.hpp>

#include <algorithm>

using namespace ovl_a;

namespace {

constexpr uint32_t left_foot_joint = 14;
constexpr uint32_t right_foot_joint = 11;
constexpr uint32_t other_foot = 0x1;

constexpr float human_forward_speed = 3.6f;
constexpr float max_computer_speed = 3.6f;
constexpr float height_scale = 0.011111111f;
constexpr int32_t tumble_per_tick = -45;
constexpr uint32_t cleared_flags = 0x3002;

uint32_t foot_of(uint8_t* rdram, uint32_t punter) {
    const uint32_t joint =
        (word(rdram, punter + player::draw_flags) & other_foot) != 0 ? left_foot_joint : right_foot_joint;
    return punter + player::bone_pos + 12 * joint;
}

float with_side(uint8_t* rdram, float value) { return word(rdram, offense_team) == 1 ? -value : value; }

// A hot team's punt carries at least to its aim line, some yards past the
// line of scrimmage.
int32_t hot_team_base(int32_t scrimmage) {
    if (scrimmage < 20)
        return 75;
    if (scrimmage < 30)
        return 80;
    if (scrimmage < 40)
        return 85;
    return 90;
}

struct Velocity {
    float x;
    float y;
    float z;
};

Velocity human_punt(uint8_t* rdram, dideve_context* ctx) {
    const int32_t scrimmage = signed_word(rdram, scrimmage_yard);
    const uint32_t spread = draw(rdram, ctx, 1000);
    const float power = (static_cast<float>(spread) * 0.001f + read_float(rdram, punt_power)) * 0.5f;
    write_float(rdram, punt_power, power);
    const int32_t length = scrimmage < 46 ? 85 - scrimmage : 45;
    float vy = (power * static_cast<float>(length) + 25.0f) * kick::units_per_yard * height_scale;
    if (team_word(rdram, team_hot, word(rdram, offense_team)) != 0) {
        const int32_t base = hot_team_base(scrimmage);
        const uint32_t first = draw(rdram, ctx, 11);
        float least = 195.0f;
        if (base + static_cast<int32_t>(first) - scrimmage >= 25) {
            const uint32_t second = draw(rdram, ctx, 11);
            least = static_cast<float>(base + static_cast<int32_t>(second) - scrimmage) * kick::units_per_yard;
        }
        vy = std::max(vy, least * height_scale);
    }
    return {with_side(rdram, human_forward_speed), vy, with_side(rdram, read_float(rdram, punt_aim))};
}

Velocity computer_punt(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t height = draw(rdram, ctx, 101);
    const float vy = 5.0f + static_cast<float>(height) * 0.01f;
    const float to_goal = static_cast<float>(100 - signed_word(rdram, scrimmage_yard)) * kick::units_per_yard;
    const float speed = std::min(to_goal / 137.5f, max_computer_speed);
    const uint32_t aim = draw(rdram, ctx, 2001);
    return {with_side(rdram, speed), vy, static_cast<float>(aim) * 0.001f - 1.0f};
}

// The gauge decides for the side with the ball whenever a slot of its pair
// is human, whatever the number of players.
bool gauge_decides(uint8_t* rdram) { return ((word(rdram, human_slots) >> (2 * word(rdram, offense_team))) & 3) != 0; }

} // namespace

// a0: the punter's player record.
extern "C" void ovl_a_func_803297B4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803297B4, 0x803297B4) {
        {
            kick::launch_from(rdram, foot_of(rdram, low(ctx->r4)));
            const Velocity v = gauge_decides(rdram) ? human_punt(rdram, ctx) : computer_punt(rdram, ctx);
            const int32_t ticks = truncate_to_word(v.y * 25.0f);
            const float flight = static_cast<float>(ticks);
            kick::set_velocity(rdram, v.x, v.y, v.z);
            write_float(rdram, ball + ball_field::land_x, read_float(rdram, ball + ball_field::pos_x) + v.x * flight);
            write_float(rdram, ball + ball_field::land_y, 0.0f);
            write_float(rdram, ball + ball_field::land_z, read_float(rdram, ball + ball_field::pos_z) + v.z * flight);
            word(rdram, ball + ball_field::tumble_rate) = static_cast<uint32_t>(tumble_per_tick);
            word(rdram, ball + ball_field::flags) &= ~cleared_flags;
            kick::start_flight(rdram, ticks);
        }
        QUARN_CALL(end_kick, ovl_a_func_802FE1DC);
    }
}
