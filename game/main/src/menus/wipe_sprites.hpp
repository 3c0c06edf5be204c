// The screen wipe's four sprites and its state, shared by the wipe's entry
// functions and its process.
#pragma once

#include "menu_code.hpp"

namespace main_segment::wipe {

inline constexpr int32_t open = 0;
inline constexpr int32_t closing = 1;
inline constexpr int32_t closed = 2;
inline constexpr int32_t opening = -1;

inline constexpr uint32_t count = 4; // A, B, C and D

inline uint32_t sprite_word(uint32_t index) { return wipe_sprites + 4 * index; }

inline int32_t state(uint8_t* rdram) { return as_signed(word(rdram, wipe_state)); }

// The state and its copy change together.
inline void set_state(uint8_t* rdram, int32_t value) {
    word(rdram, wipe_state) = static_cast<uint32_t>(value);
    word(rdram, wipe_state_copy) = static_cast<uint32_t>(value);
}

// The steps of one wipe animation at the retrace rate, and the steps a
// waiting entry function gives it.
inline int32_t step_count(uint8_t* rdram) {
    return truncate_to_word(0.3f * static_cast<float>(as_signed(word(rdram, boot::tick_rate))));
}
inline int32_t wait_limit(uint8_t* rdram) {
    return truncate_to_word(0.3f * static_cast<float>(as_signed(word(rdram, boot::tick_rate))) * 2.0f);
}

// A sprite word that still names a listed sprite: a scene reset deletes
// the sprites without clearing the words.
inline uint32_t live_sprite(uint8_t* rdram, dideve_context* ctx, uint32_t index) {
    const uint32_t record = word(rdram, sprite_word(index));
    if (record == 0)
        return 0;
    set_arguments(ctx, record);
    func_80278CB8(rdram, ctx);
    return low(ctx->r2) != 0 ? record : 0;
}

} // namespace main_segment::wipe
