// The blocking assignment the live play rebuilds every tick: which
// defenders go for the ball player and in what order they reach him, and
// which blocker takes which of them, cheapest overall, with the nearest
// chasers weighing most and a blocker's present man favoured.
#include "behaviour.hpp"

#include <ovl_a/behaviour_names.hpp>

#include <cmath>

using namespace ovl_a;

namespace {

constexpr float fast_speed = 1.5f;
constexpr float reach = 8.0f;
// A meeting time this large is a code for "never"; the distance is added
// so that the nearer of two unreachable players still comes first.
constexpr int32_t unreachable = 10000;
constexpr int32_t present_man_bonus = 10;
constexpr float place_weight = std::bit_cast<float>(0x3EAAAAABu); // 1/3
constexpr int32_t weighted_places = 9;
constexpr uint32_t mask_out_of_play = anim_busy_or_airborne;
constexpr uint32_t fallback_holder[2] = {3, 10};

int32_t& entry(uint8_t* rdram, uint32_t list, uint32_t position) {
    return reinterpret_cast<int32_t&>(word(rdram, list + 4 * position));
}
int32_t& cell(uint8_t* rdram, uint32_t table, uint32_t row, uint32_t column) {
    return reinterpret_cast<int32_t&>(word(rdram, table + block_row * row + 4 * column));
}
uint32_t& partner_of(uint8_t* rdram, uint32_t index) { return word(rdram, ai_record_at(index) + ai::partner); }

// The player the defence goes for: the holder, else the pass's target,
// else the offence's passer slot.
uint32_t ball_player(uint8_t* rdram) {
    if (word(rdram, ball_carrier) != no_one)
        return word(rdram, ball_carrier);
    if (word(rdram, ball_target) != no_one)
        return word(rdram, ball_target);
    return fallback_holder[word(rdram, offense_team) == 0 ? 0 : 1];
}

bool chases(uint8_t* rdram, uint32_t defender, uint32_t holder) {
    const uint32_t state = field_of(rdram, defender, player::role);
    if (state == behaviour_rush || field_of(rdram, holder, player::mode) == role_receiver)
        return true;
    if (state == behaviour_man && partner_of(rdram, defender) == word(rdram, ball_carrier))
        return true;
    return human_steered(rdram, defender) &&
           as_signed(word(rdram, scrimmage_yard)) + 5 > yard_line(rdram, float_of(rdram, defender, player::pos_x));
}

// A pursuer's speed: its running speed when that is above its role's.
float pursuit_speed(uint8_t* rdram, uint32_t index) {
    const float vx = float_of(rdram, index, player::vel_x);
    const float vz = float_of(rdram, index, player::vel_z);
    const float ground = std::sqrt(vx * vx + vz * vz);
    const float speed = field_of(rdram, index, player::mode) == role_fast ? fast_speed : normal_speed;
    return ground > speed ? ground : speed;
}

int32_t ticks_to_reach(uint8_t* rdram, dideve_context* ctx, uint32_t runner, uint32_t target) {
    return truncate_to_word(meeting_time(rdram, ctx, player_at(runner), pursuit_speed(rdram, runner), player_at(target),
                                         player_at(target) + player::vel_x, reach, false));
}

uint32_t list_chasers(uint8_t* rdram, dideve_context* ctx, uint32_t holder) {
    uint32_t count = 0;
    for (uint32_t d = first_defender(rdram); d < first_defender(rdram) + players_per_team; ++d) {
        if ((field_of(rdram, d, player::anim_flags) & mask_out_of_play) != 0 || !chases(rdram, d, holder))
            continue;
        entry(rdram, chaser_list, count++) = static_cast<int32_t>(d);
    }
    word(rdram, chaser_count) = count;
    for (uint32_t i = 0; i < list_length; ++i)
        entry(rdram, chase_time, i) = -1;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t chaser = static_cast<uint32_t>(entry(rdram, chaser_list, i));
        int32_t ticks = ticks_to_reach(rdram, ctx, chaser, holder);
        if (ticks >= unreachable)
            ticks += truncate_to_word(distance_between(rdram, chaser, holder));
        entry(rdram, chase_time, i) = ticks;
    }
    for (uint32_t i = count; i < list_length; ++i)
        entry(rdram, chaser_order, i) = -1;
    return count;
}

uint32_t list_blockers(uint8_t* rdram, uint32_t holder) {
    uint32_t count = 0;
    for (uint32_t o = first_attacker(rdram); o < first_attacker(rdram) + players_per_team; ++o)
        if (o != holder && (field_of(rdram, o, player::anim_flags) & anim_action) == 0 &&
            field_of(rdram, o, player::role) == behaviour_block)
            entry(rdram, blocker_list, count++) = static_cast<int32_t>(o);
    return count;
}

void cost_blocks(uint8_t* rdram, dideve_context* ctx, uint32_t chasers, uint32_t blockers) {
    for (uint32_t i = 0; i < list_length * list_length; ++i)
        word(rdram, block_time + 4 * i) = no_one;
    for (uint32_t i = 0; i < chasers; ++i) {
        const uint32_t chaser = static_cast<uint32_t>(entry(rdram, chaser_list, i));
        for (uint32_t j = 0; j < blockers; ++j) {
            const uint32_t blocker = static_cast<uint32_t>(entry(rdram, blocker_list, j));
            const int32_t ticks = ticks_to_reach(rdram, ctx, blocker, chaser);
            cell(rdram, block_time, i, j) = ticks;
            cell(rdram, block_cost, i, j) = partner_of(rdram, blocker) == chaser ? ticks - present_man_bonus : ticks;
        }
    }
    for (uint32_t k = 0; k < chasers; ++k) {
        const float weight = static_cast<float>(weighted_places - static_cast<int32_t>(k)) * place_weight;
        const uint32_t row = static_cast<uint32_t>(entry(rdram, chaser_order, k));
        for (uint32_t j = 0; j < blockers; ++j)
            cell(rdram, block_cost, row, j) =
                truncate_to_word(weight * static_cast<float>(cell(rdram, block_cost, row, j)));
    }
}

// The sums wrap as the console's 32-bit additions do.
int32_t pair_cost(uint8_t* rdram, uint32_t chaser_a, uint32_t blocker_a, uint32_t chaser_b, uint32_t blocker_b) {
    return as_signed(static_cast<uint32_t>(cell(rdram, block_cost, chaser_a, blocker_a)) +
                     static_cast<uint32_t>(cell(rdram, block_cost, chaser_b, blocker_b)));
}

// One pass over the blocker pairs: swaps the first pair whose exchange
// costs less, and tells whether it found one.
bool swap_cheaper_pair(uint8_t* rdram, uint32_t blockers) {
    for (uint32_t p = 0; p < blockers; ++p)
        for (uint32_t q = p + 1; q < blockers; ++q) {
            const uint32_t blocker_p = static_cast<uint32_t>(entry(rdram, blocker_list, p));
            const uint32_t blocker_q = static_cast<uint32_t>(entry(rdram, blocker_list, q));
            const uint32_t cp = partner_of(rdram, blocker_p);
            const uint32_t cq = partner_of(rdram, blocker_q);
            if (pair_cost(rdram, cp, q, cq, p) < pair_cost(rdram, cp, p, cq, q)) {
                partner_of(rdram, blocker_p) = cq;
                partner_of(rdram, blocker_q) = cp;
                return true;
            }
        }
    return false;
}

void assign_blockers(uint8_t* rdram, uint32_t chasers, uint32_t blockers) {
    // The partner words hold chaser positions until the last step.
    for (uint32_t k = 0; k < blockers; ++k)
        partner_of(rdram, static_cast<uint32_t>(entry(rdram, blocker_list, k))) =
            static_cast<uint32_t>(entry(rdram, chaser_order, k % chasers));
    while (swap_cheaper_pair(rdram, blockers)) {
    }
    for (uint32_t k = 0; k < blockers; ++k) {
        uint32_t& partner = partner_of(rdram, static_cast<uint32_t>(entry(rdram, blocker_list, k)));
        partner = static_cast<uint32_t>(entry(rdram, chaser_list, partner));
    }
}

} // namespace

// No arguments: the chasers of the ball player in the order they reach
// him, and each blocker's man.
extern "C" void ovl_a_func_803155BC(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, chaser_count) = 0;
    for (uint32_t k = 0; k < list_length; ++k) {
        entry(rdram, chaser_order, k) = static_cast<int32_t>(k);
        entry(rdram, blocker_list, k) = -1;
        entry(rdram, chaser_list, k) = -1;
    }
    const uint32_t holder = ball_player(rdram);
    const uint32_t chasers = list_chasers(rdram, ctx, holder);
    const uint32_t blockers = list_blockers(rdram, holder);
    call_with(rdram, ctx, func_800269B0, chaser_order, chasers, 4, chase_comparator);
    if (blockers == 0 || chasers == 0)
        return;
    cost_blocks(rdram, ctx, chasers, blockers);
    assign_blockers(rdram, chasers, blockers);
}

// The sort's comparator: a0, a1 addresses of two chaser positions; v0 -1,
// 0 or 1 as the first one's chase time is below, equal to or above the
// second's.
extern "C" void ovl_a_func_8031603C(uint8_t* rdram, dideve_context* ctx) {
    const int32_t a = entry(rdram, chase_time, word(rdram, low(ctx->r4)));
    const int32_t b = entry(rdram, chase_time, word(rdram, low(ctx->r5)));
    set_result(ctx, a < b ? no_one : (a == b ? 0 : 1));
}
