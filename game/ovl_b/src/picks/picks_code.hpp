// What the pick-slot screens share: each player's three picks of the play
// records, stored as entry numbers (9 × page + cell), and the places of the
// browser's 3 × 3 cells.
#pragma once

#include "../play_editor/editor_sprites.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>
#include <ovl_b/names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

#include <cstdint>

namespace ovl_b::picks {

inline constexpr uint32_t picks_per_player = 3;
inline constexpr int8_t no_pick = -1;
inline constexpr uint32_t cells = 9;
inline constexpr uint32_t columns = 3;
inline constexpr uint32_t play_records = 18;

inline constexpr uint32_t marker_owner = 0xC19;
inline constexpr uint32_t page_owner = 0x1022;
inline constexpr uint32_t text_font = 4;

inline uint32_t pick_slot(uint32_t player, uint32_t slot) { return pick_records + picks_per_player * player + slot; }
inline int32_t pick(uint8_t* rdram, uint32_t player, uint32_t slot) {
    return static_cast<int8_t>(byte(rdram, pick_slot(player, slot)));
}

inline uint32_t row_of(uint32_t cell) { return cell / columns; }
inline uint32_t column_of(uint32_t cell) { return cell % columns; }

// Play record e, or 0 past the eighteen there are.
inline uint32_t entry_record(uint8_t* rdram, uint32_t entry) {
    return entry < play_records ? word(rdram, play_slots) + play_record::size * entry : 0;
}
inline bool entry_in_use(uint8_t* rdram, uint32_t entry) {
    const uint32_t record = entry_record(rdram, entry);
    return record != 0 && (byte(rdram, record + play_record::flags) & 1) != 0;
}

} // namespace ovl_b::picks
