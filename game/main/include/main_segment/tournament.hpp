// The tournament record and the bracket words that the tournament's menus
// share. The record can come from a Controller Pak, so every index read
// from it is checked before it leads anywhere.
#pragma once

#include <main_segment/names.hpp>

#include <game_code.hpp>

#include <cstdint>

namespace main_segment::tournament {

using game_code::byte;

inline constexpr uint32_t record_size = 0x238;
inline constexpr uint32_t name_size = 8; // the name field, up to the series flag
inline constexpr uint32_t series_flag = record + 0x008;
inline constexpr uint32_t participants = record + 0x00C;
inline constexpr uint32_t participant_count = 8;
inline constexpr uint32_t participant_name_size = 10;
inline constexpr uint32_t nodes = record + 0x1EC;
inline constexpr uint32_t node_count = 15;
inline constexpr uint32_t node_size = 5;

// Bracket node bytes.
inline constexpr uint32_t occupant = 0;
inline constexpr uint32_t parent = 1;
inline constexpr uint32_t first_child = 2;
inline constexpr uint32_t second_child = 3;
inline constexpr uint32_t series_count = 4;
inline constexpr int32_t none = -1;

inline constexpr uint32_t loaded = 0x8000;
inline constexpr uint32_t open_match_slots = 4;

inline uint32_t node_address(uint32_t index) { return nodes + node_size * index; }
inline uint32_t participant(uint32_t index) { return participants + player_record::size * index; }

inline int32_t node_byte(uint8_t* rdram, uint32_t node, uint32_t field) {
    return static_cast<int8_t>(byte(rdram, node + field));
}

// A child node's index, or none when the byte names no node of the bracket.
inline int32_t child(uint8_t* rdram, uint32_t node, uint32_t field) {
    const int32_t index = node_byte(rdram, node, field);
    return index >= 0 && index < static_cast<int32_t>(node_count) ? index : none;
}

// A node's occupant, or none when the byte names no participant.
inline int32_t occupant_of(uint8_t* rdram, uint32_t node) {
    const int32_t index = node_byte(rdram, node, occupant);
    return index >= 0 && index < static_cast<int32_t>(participant_count) ? index : none;
}

// The occupant of a node's child; none for a missing child.
inline int32_t child_occupant(uint8_t* rdram, uint32_t node, uint32_t field) {
    const int32_t index = child(rdram, node, field);
    return index == none ? none : occupant_of(rdram, node_address(static_cast<uint32_t>(index)));
}

} // namespace main_segment::tournament
