// The game's words in console RAM that the receiver buttons and the stylus
// fan read, named by the game's names headers. Both only read them.
#pragma once

#include <boot/names.hpp>
#include <divederirid/context.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/names.hpp>

#include <cstdint>
#include <cstring>

namespace quarn::game {

// Fourteen player records: 0-6 one team, 7-13 the other; 3 and 10 are the
// quarterbacks, 3-6 and 10-13 the eligible players.
using main_segment::player_records;
inline constexpr uint32_t player_record_size = 0xB98;
inline constexpr int player_count = 14;
namespace player {
inline constexpr uint32_t field_position = 0x000; // f32, along the field
inline constexpr uint32_t screen_x = 0x750;       // f32, projected
inline constexpr uint32_t screen_y = 0x754;
inline constexpr uint32_t screen_depth = 0x758;
inline constexpr uint32_t record_number = 0xB14; // i32, its own index
inline constexpr uint32_t controller = 0xB20;    // i32, 0-3, larger for none
} // namespace player

// The play state (1 before the snap, 2 live), the ball carrier's record and
// the record the ball is bound to, which is the carrier's while it holds it.
using main_segment::ball_carrier;
using main_segment::play_state;
using ovl_a::ball_target;
// The play flags' third byte (bit 0x04: no passer) and the offence word's
// low byte (bit 0x01: record 10 passes), in the console's byte order.
inline constexpr uint32_t no_pass_flags = ovl_a::play_flags + 2;
inline constexpr uint32_t offense_flags = main_segment::offense_team + 3;
// The controller number each port steers, four words.
using boot::port_players;

inline uint32_t player_record(int index) { return player_records + static_cast<uint32_t>(index) * player_record_size; }

// Plain copies: the game writes these words on its own threads.
inline int32_t read_i32(const uint8_t* rdram, uint32_t address) {
    int32_t value;
    std::memcpy(&value, rdram + dideve::memory::host_offset(address), sizeof(value));
    return value;
}
inline float read_f32(const uint8_t* rdram, uint32_t address) {
    float value;
    std::memcpy(&value, rdram + dideve::memory::host_offset(address), sizeof(value));
    return value;
}
inline uint8_t read_u8(const uint8_t* rdram, uint32_t address) {
    return rdram[dideve::memory::host_offset(address) ^ 3u];
}

} // namespace quarn::game
