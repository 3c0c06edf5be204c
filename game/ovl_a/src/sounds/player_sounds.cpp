// Single sounds the players' actions ask for through the overlay's pointer
// tables: a player's voice, an effect that stays silent with an opponent
// close by, a plain effect, and the punt gauge's random arrows.
#include "cue_arguments.hpp"

#include <resumable/resumable.hpp>

#include <ovl_a/contact_names.hpp>
#include <ovl_a/kick_names.hpp>
#include <ovl_a/names.hpp>

#include <bit>

using namespace ovl_a;
using namespace ovl_a::action_sounds;

namespace {

constexpr uint32_t loud = 255;
constexpr uint32_t plain = 225;
constexpr uint32_t soft = 180;
constexpr Voice voice_cue{crowd_bank, loud, effect_plain};
constexpr Voice rare_voice_cue{crowd_bank, loud, effect_first};
constexpr Voice near_effect{effects_bank, plain, effect_plain};
constexpr Voice plain_effect{effects_bank, soft, 15};
constexpr uint32_t rare_call = 11;
constexpr uint32_t rare_chance = 9;

// Opponents nearer than four yards keep the effect quiet; exactly four is
// not near.
constexpr float distance_to_yards = std::bit_cast<float>(0x3E034835u);
constexpr float near_yards = 4.0f;
constexpr uint32_t distance_row = 56;

bool opponent_near(uint8_t* rdram, uint32_t record) {
    const uint32_t own = word(rdram, record + player::index);
    const uint32_t side = word(rdram, record + player::team);
    const int32_t count = signed_word(rdram, player_count);
    for (int32_t other = 0; other < count; ++other) {
        const uint32_t index = static_cast<uint32_t>(other);
        if (index == own || word(rdram, player_at(index) + player::team) == side)
            continue;
        const float units = read_float(rdram, player_distance + distance_row * own + 4 * index);
        if (units * distance_to_yards < near_yards)
            return true;
    }
    return false;
}

// The voice cue for a selector: -1 to -3 draw from their tables, -4 and -5
// sound one time in ten, anything else is the cue itself.
bool set_voice_cue(uint8_t* rdram, dideve_context* ctx, int32_t selector) {
    switch (selector) {
    case -1:
        set_drawn_call(rdram, ctx, {0x803342F4, 5}, voice_cue);
        return true;
    case -2:
        set_drawn_call(rdram, ctx, {0x80334308, 6}, voice_cue);
        return true;
    case -3:
        set_drawn_call(rdram, ctx, {0x80334320, 3}, voice_cue);
        return true;
    case -4:
        if (draw(rdram, ctx, percent) > rare_chance)
            return false;
        set_drawn_call(rdram, ctx, {0x8033432C, 3}, rare_voice_cue);
        return true;
    case -5:
        if (draw(rdram, ctx, percent) > rare_chance)
            return false;
        set_call(rdram, ctx, voice_cue, rare_call);
        return true;
    default:
        set_call(rdram, ctx, voice_cue, static_cast<uint32_t>(selector));
        return true;
    }
}

void set_plain_effect(uint8_t* rdram, dideve_context* ctx, int32_t selector) {
    if (selector == -1)
        set_drawn_call(rdram, ctx, {0x803379AC, 2}, plain_effect);
    else if (selector == -2)
        set_drawn_call(rdram, ctx, {0x80333E60, 4}, plain_effect);
    else
        set_call(rdram, ctx, plain_effect, static_cast<uint32_t>(selector));
}

constexpr uint32_t table_masks = 5;

uint32_t arrow_mask(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t pick = draw(rdram, ctx, table_masks + 1);
    if (pick < table_masks)
        return word(rdram, arrow_masks + 4 * pick);
    const uint32_t across = draw(rdram, ctx, 2);
    const uint32_t mask = across == 0 ? 4 : 1;
    const uint32_t along = draw(rdram, ctx, 2);
    return mask | (along != 0 ? 2 : 8);
}

} // namespace

// a1: the voice selector.
extern "C" void ovl_a_func_80303E9C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80303E9C, 0x80303E9C) {
        open_frame(ctx, cue_frame_size);
        if (set_voice_cue(rdram, ctx, as_signed(low(ctx->r5)))) {
            QUARN_CALL(voice, func_8027BF6C);
        }
        close_frame(ctx, cue_frame_size);
    }
}

// a0: the player record; a1: a cue, or -1 for one of the table's. v0 -1
// when an opponent is near and nothing sounds.
extern "C" void ovl_a_func_80304038(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80304038, 0x80304038) {
        open_frame(ctx, cue_frame_size);
        if (opponent_near(rdram, low(ctx->r4))) {
            set_result(ctx, 0xFFFFFFFF);
        } else {
            if (as_signed(low(ctx->r5)) == -1)
                set_drawn_call(rdram, ctx, {0x803342B0, 9}, near_effect);
            else
                set_call(rdram, ctx, near_effect, low(ctx->r5));
            QUARN_CALL(effect, func_8027BF6C);
        }
        close_frame(ctx, cue_frame_size);
    }
}

// a1: the effect, -1 and -2 for one of two tables'.
extern "C" void ovl_a_func_803066AC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803066AC, 0x803066AC) {
        open_frame(ctx, cue_frame_size);
        set_plain_effect(rdram, ctx, as_signed(low(ctx->r5)));
        QUARN_CALL(effect, func_8027BF6C);
        close_frame(ctx, cue_frame_size);
    }
}

// The punt gauge's arrows: one of five masks of the table, or a random pair
// of one arrow across and one along. v0 the mask.
extern "C" void ovl_a_func_80306760(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t mask = arrow_mask(rdram, ctx);
    word(rdram, punt_arrow_mask) = mask;
    set_result(ctx, mask);
}
