// The computer's general stick choice: the cost of standing still and of a
// step in each of 24 directions, asked of the behaviour's scoring function,
// with the direction held last favoured so that players do not dither.
#include "steering.hpp"

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace ovl_a;

namespace {

constexpr float neighbour_share = std::bit_cast<float>(0x3F28F5C3u); // 0.66
constexpr uint32_t stay = sampled_directions;
// Headings of this sector, seen from the player's own side, take the
// second step length.
constexpr uint32_t sector_first = 339;
constexpr uint32_t sector_last = 691;
constexpr uint32_t three_quarter_turn = 768;

// The frame: the argument slots, the 25 costs, the arguments kept across
// the scoring calls and the direction being sampled.
constexpr uint32_t frame_costs = outgoing_area;
constexpr uint32_t frame_player = frame_costs + 4 * (sampled_directions + 1);
constexpr uint32_t frame_normal_step = frame_player + 0x04;
constexpr uint32_t frame_sector_step = frame_player + 0x08;
constexpr uint32_t frame_multiplier = frame_player + 0x0C;
constexpr uint32_t frame_stay_bonus = frame_player + 0x10;
constexpr uint32_t frame_direction_bonus = frame_player + 0x14;
constexpr uint32_t frame_scorer = frame_player + 0x18;
constexpr uint32_t frame_direction = frame_player + 0x1C;
constexpr uint32_t frame_size = frame_player + 0x20;

uint32_t held_stick(uint8_t* rdram) { return word(rdram, word(rdram, current_ai_record) + ai::stick); }
uint32_t candidate(uint8_t* rdram, uint32_t index) { return word(rdram, dir_candidates + 4 * index); }
int32_t code_angle(uint8_t* rdram, uint32_t code) { return signed_word(rdram, zone_direction + 4 * code); }

void keep_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t stay_bonus = incoming_argument(rdram, ctx, fifth_argument);
    const uint32_t direction_bonus = incoming_argument(rdram, ctx, sixth_argument);
    const uint32_t scorer = incoming_argument(rdram, ctx, seventh_argument);
    open_frame(ctx, frame_size);
    frame_word(rdram, ctx, frame_player) = low(ctx->r4);
    frame_word(rdram, ctx, frame_normal_step) = low(ctx->r5);
    frame_word(rdram, ctx, frame_sector_step) = low(ctx->r6);
    frame_word(rdram, ctx, frame_multiplier) = low(ctx->r7);
    frame_word(rdram, ctx, frame_stay_bonus) = stay_bonus;
    frame_word(rdram, ctx, frame_direction_bonus) = direction_bonus;
    frame_word(rdram, ctx, frame_scorer) = scorer;
    frame_word(rdram, ctx, frame_direction) = 0;
    const uint32_t player = low(ctx->r4);
    set_arguments(ctx, player, word(rdram, player + player::pos_x), word(rdram, player + player::pos_z), stay);
}

void weigh_stay(uint8_t* rdram, dideve_context* ctx) {
    float value = ctx->f0.fl;
    if (held_stick(rdram) == stick_centre)
        value = value * bits_float(frame_word(rdram, ctx, frame_multiplier)) -
                bits_float(frame_word(rdram, ctx, frame_stay_bonus));
    frame_word(rdram, ctx, frame_costs + 4 * stay) = float_bits(value);
}

// The step to the direction being sampled; its length depends on where the
// player's own stick points, a centred stick counting as angle 0.
void set_up_direction(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = frame_word(rdram, ctx, frame_player);
    const uint32_t index = frame_word(rdram, ctx, frame_direction);
    const uint32_t yaw = static_cast<uint32_t>(yaw_units(rdram));
    const uint32_t own_angle =
        static_cast<uint32_t>(std::max(code_angle(rdram, word(rdram, player + player::stick_zone)), 0));
    const uint32_t heading =
        (own_angle + yaw + half_turn * word(rdram, player + player::team) + three_quarter_turn) & angle_mask;
    const bool in_sector = heading >= sector_first && heading <= sector_last;
    const float step = bits_float(frame_word(rdram, ctx, in_sector ? frame_sector_step : frame_normal_step));
    const uint32_t code = candidate(rdram, index);
    const uint32_t angle = (static_cast<uint32_t>(code_angle(rdram, code)) + yaw) & angle_mask;
    call_with(rdram, ctx, func_8024D2C0, angle);
    const float sine = ctx->f0.fl;
    call_with(rdram, ctx, func_8024D348, angle);
    const float cosine = ctx->f0.fl;
    const float x = read_float(rdram, player + player::pos_x) + step * sine;
    const float z = read_float(rdram, player + player::pos_z) + step * cosine;
    set_arguments(ctx, player, float_bits(x), float_bits(z), code);
}

// The direction held last costs less, and so, by a share, do its two
// neighbours on the circle.
void weigh_direction(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t index = frame_word(rdram, ctx, frame_direction);
    const float multiplier = bits_float(frame_word(rdram, ctx, frame_multiplier));
    const float bonus = bits_float(frame_word(rdram, ctx, frame_direction_bonus));
    const uint32_t held = held_stick(rdram);
    float value = ctx->f0.fl;
    if (candidate(rdram, index) == held)
        value = multiplier * value - bonus;
    if (candidate(rdram, (index + 1) % sampled_directions) == held ||
        candidate(rdram, (index + sampled_directions - 1) % sampled_directions) == held)
        value = (1.0f - (1.0f - multiplier) * neighbour_share) * value - neighbour_share * bonus;
    frame_word(rdram, ctx, frame_costs + 4 * index) = float_bits(value);
    frame_word(rdram, ctx, frame_direction) = index + 1;
}

// Standing still wins ties; among directions the first sampled wins.
void choose(uint8_t* rdram, dideve_context* ctx) {
    uint32_t best = stay;
    for (uint32_t index = 0; index < sampled_directions; ++index)
        if (bits_float(frame_word(rdram, ctx, frame_costs + 4 * index)) <
            bits_float(frame_word(rdram, ctx, frame_costs + 4 * best)))
            best = index;
    const float stay_cost = bits_float(frame_word(rdram, ctx, frame_costs + 4 * stay));
    if (bits_float(frame_word(rdram, ctx, frame_direction_bonus)) > stay_cost)
        best = stay;
    else if (stay_cost < bits_float(frame_word(rdram, ctx, frame_stay_bonus)) && held_stick(rdram) == stick_centre)
        best = stay;
    word(rdram, word(rdram, current_ai_record) + ai::wanted_stick) = candidate(rdram, best);
    close_frame(ctx, frame_size);
}

} // namespace

// a0 the player's record, a1 the step length (f32), a2 the step length
// when the player's stick points into the sector (f32), a3 the multiplier
// of the direction held last (f32); stack: the stay bonus (f32), the
// direction bonus (f32) and the scoring function's console address.
extern "C" void ovl_a_func_80316F28(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80316F28, 0x80316F28) {
        keep_arguments(rdram, ctx);
        QUARN_CALL_INDIRECT(stay_cost, frame_word(rdram, ctx, frame_scorer));
        weigh_stay(rdram, ctx);
        while (frame_word(rdram, ctx, frame_direction) < sampled_directions) {
            set_up_direction(rdram, ctx);
            QUARN_CALL_INDIRECT(direction_cost, frame_word(rdram, ctx, frame_scorer));
            weigh_direction(rdram, ctx);
        }
        choose(rdram, ctx);
    }
}
