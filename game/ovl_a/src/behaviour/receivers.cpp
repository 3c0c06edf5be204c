// How open each eligible receiver is for the computer passer, rebuilt every
// tick of a live play: which defenders reach his catch point in time, and
// for an uncovered one how many yards of room he has; and the passer's pick
// among them.
#include "behaviour.hpp"

#include <cmath>

using namespace ovl_a;

namespace {

constexpr float pass_speed = std::bit_cast<float>(0x40B66666u); // 5.7
constexpr float hot_pass_speed = 7.5f;
constexpr float arm_length = 12.0f;
constexpr float defender_ticks_per_unit = std::bit_cast<float>(0x3F0A60DDu); // 1/1.85
constexpr float streak_margin = 10.0f;
constexpr int32_t streak_bonus = 10;
constexpr int32_t open_field_yards = 110;
constexpr float too_close = 39.0f;

int32_t& entry(uint8_t* rdram, uint32_t list, uint32_t position) {
    return reinterpret_cast<int32_t&>(word(rdram, list + 4 * position));
}

uint32_t fill_list(uint8_t* rdram, uint32_t list, uint32_t count) {
    for (uint32_t i = count; i < list_length; ++i)
        entry(rdram, list, i) = -1;
    return count;
}

bool covers(uint8_t* rdram, uint32_t defender) {
    const uint32_t state = field_of(rdram, defender, player::role);
    return human_steered(rdram, defender) || state == behaviour_man || state == behaviour_zone;
}

bool eligible(uint8_t* rdram, uint32_t attacker) {
    return field_of(rdram, attacker, player::role) != behaviour_block &&
           field_of(rdram, attacker, player::mode) == role_receiver && attacker != word(rdram, ball_carrier);
}

template <typename Test>
uint32_t list_side(uint8_t* rdram, uint32_t first, uint32_t list, Test test) {
    uint32_t count = 0;
    for (uint32_t index = first; index < first + players_per_team; ++index)
        if (test(index))
            entry(rdram, list, count++) = static_cast<int32_t>(index);
    return fill_list(rdram, list, count);
}

// The defenders who reach the receiver's catch point before the ball.
int32_t defenders_in_time(uint8_t* rdram, uint32_t receiver, float speed, bool streak) {
    const float flight = distance_between(rdram, receiver, word(rdram, ball_carrier)) / speed;
    const float catch_x = float_of(rdram, receiver, player::pos_x) + flight * float_of(rdram, receiver, player::vel_x);
    const float catch_z = float_of(rdram, receiver, player::pos_z) + flight * float_of(rdram, receiver, player::vel_z);
    int32_t count = 0;
    for (uint32_t k = 0; k < word(rdram, cover_count); ++k) {
        const uint32_t defender = static_cast<uint32_t>(entry(rdram, cover_list, k));
        const float dx = catch_x - float_of(rdram, defender, player::pos_x);
        const float dz = catch_z - float_of(rdram, defender, player::pos_z);
        const float gap = std::sqrt(dx * dx + dz * dz) - arm_length;
        float ticks = (gap > 0.0f ? gap : 0.0f) * defender_ticks_per_unit;
        if (streak)
            ticks += streak_margin;
        if (ticks <= flight)
            ++count;
    }
    return count;
}

} // namespace

// No arguments: the receivers, the defenders that cover them, and each
// receiver's cover count and rating; nothing while a human has the ball.
extern "C" void ovl_a_func_80316994(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, receiver_count) = 0;
    word(rdram, cover_count) = 0;
    const uint32_t offence = word(rdram, offense_team);
    if (side_has_human(rdram, offence))
        return;
    const uint32_t holder = word(rdram, ball_carrier);
    if (holder == no_one || field_of(rdram, holder, player::mode) != role_passer)
        return;
    word(rdram, cover_count) =
        list_side(rdram, first_defender(rdram), cover_list, [&](uint32_t d) { return covers(rdram, d); });
    word(rdram, receiver_count) =
        list_side(rdram, first_attacker(rdram), receiver_list, [&](uint32_t a) { return eligible(rdram, a); });
    const bool hot = team_word(rdram, team_hot, offence) != 0;
    const float speed = hot ? hot_pass_speed : pass_speed;
    const uint32_t streak_player = hot ? word(rdram, side_repeat_player + side_repeat_stride * offence) : no_one;
    for (uint32_t i = 0; i < word(rdram, receiver_count); ++i) {
        const uint32_t receiver = static_cast<uint32_t>(entry(rdram, receiver_list, i));
        const bool streak = receiver == streak_player;
        entry(rdram, receiver_rating, i) = 0;
        entry(rdram, receiver_cover, i) = defenders_in_time(rdram, receiver, speed, streak);
        if (entry(rdram, receiver_cover, i) != 0)
            continue;
        const int32_t rating = as_signed(call_with(rdram, ctx, ovl_a_func_80318AF0, receiver));
        entry(rdram, receiver_rating, i) = rating + (streak ? streak_bonus : 0);
    }
}

// a0 a receiver's index; v0 his room in yards: the least, over the
// opponents, of the distance in yards weighted from a half (bearing 0) to
// two and a half (bearing half a turn), and never more than the yards to
// the far goal plus ten; 0 for a player of the defence.
extern "C" void ovl_a_func_80318AF0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t receiver = low(ctx->r4);
    if (field_of(rdram, receiver, player::team) != word(rdram, offense_team)) {
        set_result(ctx, 0);
        return;
    }
    int32_t best = open_field_yards - yard_line(rdram, float_of(rdram, receiver, player::pos_x));
    const uint32_t first = first_opponent(rdram, player_at(receiver));
    for (uint32_t o = first; o < first + players_per_team; ++o) {
        const int32_t turned = (as_signed(bearing_between(rdram, receiver, o)) + static_cast<int32_t>(full_turn)) %
                               static_cast<int32_t>(full_turn);
        const int32_t fold =
            turned <= static_cast<int32_t>(half_turn) ? turned : static_cast<int32_t>(full_turn) - turned;
        const float weight = 0.5f + static_cast<float>(fold) / 256.0f;
        const int32_t value = truncate_to_word(weight * distance_between(rdram, receiver, o) * distance_yards);
        if (value < best)
            best = value;
    }
    set_result(ctx, static_cast<uint32_t>(best));
}

// a0 the passer's record, a1 the most covering defenders allowed, a2 the
// least room plus yards past the line asked for (-1 refuses every
// receiver); v0 the first receiver position that passes, or -1.
extern "C" void ovl_a_func_80317E70(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t passer = index_of(rdram, low(ctx->r4));
    const int32_t most_cover = as_signed(low(ctx->r5));
    const int32_t least = as_signed(low(ctx->r6));
    for (uint32_t i = 0; i < word(rdram, receiver_count); ++i) {
        const uint32_t receiver = static_cast<uint32_t>(entry(rdram, receiver_list, i));
        const int32_t value =
            entry(rdram, receiver_rating, i) +
            (yard_line(rdram, float_of(rdram, receiver, player::pos_x)) - as_signed(word(rdram, scrimmage_yard)));
        if (least == -1 || least > value || entry(rdram, receiver_cover, i) > most_cover ||
            distance_between(rdram, passer, receiver) <= too_close)
            continue;
        set_result(ctx, i);
        return;
    }
    set_result(ctx, no_one);
}
