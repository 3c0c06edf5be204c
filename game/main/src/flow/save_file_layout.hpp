// The game's one save file on a Controller Pak: its note descriptor and where
// each saved part lies in it.
#pragma once

#include <cstdint>

#include <main_segment/flow_names.hpp>

namespace main_segment::save_file {

inline constexpr uint32_t size = 0x7AB8;

// The note descriptor's fields and where their values come from.
inline constexpr uint32_t descriptor_size = 0x00;
inline constexpr uint32_t descriptor_game = 0x04;
inline constexpr uint32_t descriptor_company = 0x08;
inline constexpr uint32_t descriptor_extension = 0x0A;
inline constexpr uint32_t extension_size = 4;
inline constexpr uint32_t descriptor_name = 0x0E;
inline constexpr uint32_t name_codes = 16;

// The live copies the file is created from.

struct Part {
    uint32_t offset;
    uint32_t size;
};

inline constexpr Part options{0x0000, 20};
inline constexpr Part halfword{0x0014, 2};
inline constexpr Part first_table_head{0x0016, 8};
inline constexpr Part first_table{0x0020, 0x8E0};
inline constexpr Part record_slots{0x0900, 16 * 60};
inline constexpr Part companion_slots{0x0CC0, 16 * 36};
inline constexpr Part season_slots{0x0F00, 4 * 0x774};
inline constexpr Part season_head{0x2CD0, 8};
inline constexpr Part second_table{0x2CD8, 0x4DE0};

inline constexpr uint32_t record_size = 60;
inline constexpr uint32_t companion_size = 36;
inline constexpr uint32_t record_slot_count = 16;
inline constexpr uint32_t key_size = 10;
inline constexpr uint32_t season_slot_size = 0x774;
inline constexpr uint32_t season_slot_count = 4;

} // namespace main_segment::save_file
