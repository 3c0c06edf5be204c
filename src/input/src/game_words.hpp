// The game's words in console RAM that the receiver buttons and the stylus
// fan read, by console address. Both only read them.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <cstring>

namespace quarn::game {

// Fourteen player records: 0-6 one team, 7-13 the other; 3 and 10 are the
// quarterbacks, 3-6 and 10-13 the eligible players.
inline constexpr uint32_t player_table = 0x802D1590;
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

inline constexpr uint32_t play_state = 0x802EA4A8; // 1 before the snap, 2 live
inline constexpr uint32_t carrier = 0x802EA4C0;    // record of the ball carrier
inline constexpr uint32_t ball_holder = 0x80364D20;
inline constexpr uint32_t no_pass_flags = 0x802EA512; // bit 0x04: no passer
inline constexpr uint32_t offense_flags = 0x802EA47F; // bit 0x01: record 10 passes
// The controller number each port steers, four words.
inline constexpr uint32_t port_controllers = 0x8002AD94;

inline uint32_t player_record(int index) {
    return player_table + static_cast<uint32_t>(index) * player_record_size;
}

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
