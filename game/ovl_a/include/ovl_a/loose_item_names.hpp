// The words of an item knocked off a ball carrier and of its process.
#pragma once

#include <cstdint>

namespace ovl_a {

// The knocked-off item's process.
inline constexpr uint32_t item_look = 0x80367DE0;
inline constexpr uint32_t item_object_name = 0x803376DC;
inline constexpr uint32_t item_draw_routine = 0x80256360;
inline constexpr uint32_t bounce_k1 = 0x803376E8; // f64
inline constexpr uint32_t bounce_k2 = 0x803376F0; // f64

// The item knocked off a ball carrier.
inline constexpr uint32_t loose_item = 0x8033B758;
inline constexpr uint32_t item_process_name = 0x803376D0;
inline constexpr uint32_t item_process_entry = 0x802FC9D4;

} // namespace ovl_a
