// The sprite render-state cache: the state last put into the display list
// for each of render mode, combiner, texture filter, cycle type and
// primitive colour, so that a sprite emits only what differs. 0 in a slot
// means unknown.
#pragma once

#include <cstdint>

namespace boot::sprite_state {

inline constexpr int32_t translucent = 1;
inline constexpr int32_t cut_out = 2;
inline constexpr int32_t one_cycle = 1;
inline constexpr int32_t two_cycle = 2;
inline constexpr int32_t point = 1;
inline constexpr int32_t bilinear = 2;
inline constexpr int32_t flat_colour = 1;
inline constexpr int32_t masked = 2;
inline constexpr int32_t tinted = 3;
inline constexpr int32_t textured = 4;

// Each appends at the pointer held in `pointer_word` when the cache holds
// another state, and says whether it did. A state without a command is
// recorded all the same.
bool set_render_mode(uint8_t* rdram, uint32_t pointer_word, int32_t state);
bool set_combine(uint8_t* rdram, uint32_t pointer_word, int32_t state);
bool set_filter(uint8_t* rdram, uint32_t pointer_word, int32_t state);
bool set_cycle_type(uint8_t* rdram, uint32_t pointer_word, int32_t state);
bool set_primitive_colour(uint8_t* rdram, uint32_t pointer_word, uint32_t argb);

} // namespace boot::sprite_state
