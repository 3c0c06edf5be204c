// What the behaviours ask about the opponents around a player: how near the
// nearest of the other side's players 3 to 6 is, whether one stands straight
// ahead, who is diving at him, and which chaser is close and free.
#include "behaviour.hpp"

using namespace ovl_a;

namespace {

constexpr float off_field_distance = std::bit_cast<float>(0x421C0001u); // 39.000004
constexpr float far_away = 1000.0f;
constexpr uint32_t first_back_slot = 3;
constexpr uint32_t last_back_slot = 6;
constexpr int32_t ahead_arc = 128;
constexpr float dive_range = 40.0f;
constexpr float free_chaser_range = 20.0f;

// The nearer of a candidate and the best so far; the first of equals stays.
bool nearer(uint8_t* rdram, uint32_t own, uint32_t candidate, uint32_t best) {
    return best == no_one || distance_between(rdram, own, candidate) < distance_between(rdram, own, best);
}

} // namespace

// a0 a player record, a1 0 or the address of a word for the index found;
// f0 the distance to the nearest of the opposing side's players 3 to 6.
extern "C" void ovl_a_func_803168CC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const uint32_t found = low(ctx->r5);
    if (word(rdram, game_phase) == mode_offence_only) {
        ctx->f0.fl = off_field_distance;
        return;
    }
    float best = far_away;
    if (found != 0)
        word(rdram, found) = no_one;
    const uint32_t first = first_opponent(rdram, record);
    for (uint32_t j = first + first_back_slot; j <= first + last_back_slot; ++j) {
        const float d = distance_between(rdram, index_of(rdram, record), j);
        if (d < best) {
            best = d;
            if (found != 0)
                word(rdram, found) = j;
        }
    }
    ctx->f0.fl = best;
}

// a0 a player record, a1 a player index; v0 1 when a1 is the nearest
// opponent within an eighth of a turn of the player's facing (-1 when none
// is), else 0.
extern "C" void ovl_a_func_80318014(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const uint32_t asked = low(ctx->r5);
    const uint32_t own = index_of(rdram, record);
    const uint32_t first = first_opponent(rdram, record);
    uint32_t found = no_one;
    for (uint32_t j = first; j < first + players_per_team; ++j) {
        const int32_t off = as_signed(call_with(rdram, ctx, ovl_a_func_8032665C, own, j));
        if ((off < 0 ? -off : off) <= ahead_arc && nearer(rdram, own, j, found))
            found = j;
    }
    set_result(ctx, asked == found ? 1 : 0);
}

// a0 a player record; v0 the nearest opponent diving at him within 40, or -1.
extern "C" void ovl_a_func_80318100(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const uint32_t own = index_of(rdram, record);
    const uint32_t first = first_opponent(rdram, record);
    uint32_t found = no_one;
    for (uint32_t j = first; j < first + players_per_team; ++j) {
        const uint32_t move = field_of(rdram, j, player::anim_move);
        if ((move != dive_move_a && move != dive_move_b) || field_of(rdram, j, player::target_index) != own ||
            !(distance_between(rdram, own, j) <= dive_range))
            continue;
        if (nearer(rdram, own, j, found))
            found = j;
    }
    set_result(ctx, found);
}

// a0 a player record; v0 the nearest chaser within 20 that plays no action
// and carries no flag, or -1.
extern "C" void ovl_a_func_80318200(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t own = index_of(rdram, low(ctx->r4));
    uint32_t found = no_one;
    for (int32_t k = 0; k < as_signed(word(rdram, chaser_count)); ++k) {
        const uint32_t chaser = word(rdram, chaser_list + 4 * static_cast<uint32_t>(k));
        if (distance_between(rdram, own, chaser) > free_chaser_range ||
            (field_of(rdram, chaser, player::anim_flags) & anim_action) != 0 ||
            word(rdram, chaser_flags + 4 * static_cast<uint32_t>(k)) != 0)
            continue;
        if (nearer(rdram, own, chaser, found))
            found = chaser;
    }
    set_result(ctx, found);
}
