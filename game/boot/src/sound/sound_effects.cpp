// Effects: by number over all loaded banks, by bank and number, and cues in
// categories, where a stronger category-5 cue is not cut off by a weaker one.
#include "sound_layout.hpp"

using namespace boot;

namespace {

constexpr uint32_t cue_has_category = 0x8000;
constexpr uint32_t category_shift = 7;
constexpr uint32_t category_mask = 0xF;
constexpr uint32_t priority_mask = 0x7F;
constexpr int32_t priority_base = 30;
constexpr int32_t category5_boost = 31;
constexpr uint32_t crowd_category = 5;
constexpr uint32_t quiet_category = 1;

// Effect n of all banks in slot order → handle, or -1. A bank without an
// effect file holds no effects.
uint32_t play_by_number(uint8_t* rdram, dideve_context* ctx, uint32_t n, uint32_t volume, uint32_t pan,
                        uint32_t priority) {
    uint32_t total = 0;
    for (uint32_t slot = 0; slot < sound::banks; ++slot) {
        if (!sound::bank_in_use(rdram, slot) || sound::bank_word(rdram, slot, sound::bank_effect_bank) == 0)
            continue;
        const uint32_t count = sound::effect_count(rdram, ctx, sound::bank_word(rdram, slot, sound::bank_effect_bank));
        if (n < total + count) {
            sound::select_effect_bank(rdram, ctx, slot);
            sound::start_effect(rdram, ctx, n - total, volume, pan, priority);
            return low(ctx->r2);
        }
        total += count;
    }
    return sound::no_slot;
}

// Effect `effect` of the bank in `slot` → handle, or -1 when there is no
// such effect.
uint32_t play_in_bank(uint8_t* rdram, dideve_context* ctx, uint32_t slot, uint32_t effect, uint32_t volume,
                      uint32_t pan, uint32_t priority) {
    if (!sound::bank_in_use(rdram, slot))
        return sound::no_slot;
    const uint32_t effect_bank = sound::bank_word(rdram, slot, sound::bank_effect_bank);
    if (effect_bank == 0 || effect >= sound::effect_count(rdram, ctx, effect_bank))
        return sound::no_slot;
    sound::select_effect_bank(rdram, ctx, slot);
    sound::start_effect(rdram, ctx, effect, volume, pan, priority);
    return low(ctx->r2);
}

uint32_t cue_word(uint8_t* rdram, uint32_t table, uint32_t category) { return word(rdram, table + 4 * category); }

bool still_sounds(uint8_t* rdram, dideve_context* ctx, uint32_t handle) {
    set_arguments(ctx, handle);
    func_80007408(rdram, ctx);
    return low(ctx->r2) != 0;
}

} // namespace

// a0 slot, a1 effect, a2 volume, a3 pan, sp+0x10 priority → handle or -1.
extern "C" void func_80004EE8(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, play_in_bank(rdram, ctx, low(ctx->r4), low(ctx->r5), low(ctx->r6), low(ctx->r7),
                                 incoming_argument(rdram, ctx, fifth_argument)));
}

// a0 effect number over all banks, a1 volume, a2 pan, a3 priority.
extern "C" void func_80004FAC(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, play_by_number(rdram, ctx, low(ctx->r4), low(ctx->r5), low(ctx->r6), low(ctx->r7)));
}

// The second copy halves the volume byte.
extern "C" void func_80005A24(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, play_by_number(rdram, ctx, low(ctx->r4), (low(ctx->r5) & 0xFF) >> 1, low(ctx->r6), low(ctx->r7)));
}

// a0 slot, a1 effect, a2 volume, a3 pan, sp+0x10 flags: bit 15 set gives
// the category in bits 7-10, bits 0-6 the priority 30 - value. → handle,
// -1 when nothing played, 0 when a stronger crowd cue still sounds.
extern "C" void func_80005B40(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t slot = low(ctx->r4);
    const uint32_t effect = low(ctx->r5);
    const uint32_t pan = low(ctx->r7);
    const uint32_t flags = incoming_argument(rdram, ctx, fifth_argument);
    const uint32_t category = (flags & cue_has_category) != 0 ? (flags >> category_shift) & category_mask : 0;
    int32_t priority = priority_base - static_cast<int32_t>(flags & priority_mask);
    uint32_t volume = low(ctx->r6);
    if (category == crowd_category) {
        volume = volume * word(rdram, category5_level) / 100;
        priority += category5_boost;
    } else if (category == quiet_category) {
        volume = volume * word(rdram, effects_level) / 120;
    } else {
        volume = volume * word(rdram, effects_level) / 100;
    }
    if (category == crowd_category) {
        const uint32_t last = cue_word(rdram, cue_handles, crowd_category);
        if (still_sounds(rdram, ctx, last) &&
            priority < static_cast<int32_t>(cue_word(rdram, cue_priorities, crowd_category))) {
            set_result(ctx, 0);
            return;
        }
        set_arguments(ctx, last, 0);
        func_80007354(rdram, ctx);
    }
    const uint32_t handle = play_in_bank(rdram, ctx, slot, effect, volume & 0xFF, pan, static_cast<uint32_t>(priority));
    // The tables hold the six categories the game uses; a cue of a higher
    // category plays but is not recorded, so that the words after the
    // tables stay as they are.
    if (category < sound::categories) {
        word(rdram, cue_handles + 4 * category) = handle;
        word(rdram, cue_priorities + 4 * category) = static_cast<uint32_t>(priority);
    }
    set_result(ctx, handle);
}
