// The game's records the painted routes read: where the side's players and
// their play lie in console RAM, and two readings of them for log lines and
// decisions.
#pragma once

#include <main_segment/names.hpp>

#include <cstdint>
#include <string>

namespace playart {

// The play records' pointers, a word a side, and the match's player records.
using main_segment::player_record_size;
using main_segment::player_records;
using main_segment::side_play;
inline constexpr uint32_t controlling_port = 0xB20;
inline constexpr int players_per_side = 7;

constexpr uint32_t player_record(int side, int player) {
    return player_records + player_record_size * static_cast<uint32_t>(players_per_side * side + player);
}

// A human steers one of the side's players.
bool human_side(uint8_t* rdram, int side);
// "<book index> '<name>'" for a play of the game's book, else "custom".
std::string play_name(uint8_t* rdram, uint32_t play);

} // namespace playart
