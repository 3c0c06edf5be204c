// The front-end overlay's words that none of its topics' headers holds: the
// picks' entry browser and its markers, in the overlay's data.
#pragma once

#include <cstdint>

namespace ovl_b {

// The entry browser.
inline constexpr uint32_t browser_cursor = 0x8032FCF8;
inline constexpr uint32_t title_records = 0x8033B554; // index 3n + slot: two string pointers
inline constexpr uint32_t next_pages = 0x8033B56C;
inline constexpr uint32_t refusal_text = 0x8033B5A0;

// The pick markers on a page of the entry browser.
inline constexpr uint32_t marker_images = 0x8033B548; // one a pick slot

// What the pick-slot screens share.
namespace picks {
inline constexpr uint32_t pick_records = 0x802E95DC; // three s8 a player
} // namespace picks

} // namespace ovl_b
