// The extended matrix-group command and the ids of its three kinds of group.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

namespace quarn::gfx_ext {

inline constexpr uint32_t camera_group_flags = 0x00000AAA;
inline constexpr uint32_t body_group_flags = 0x02031554;

constexpr std::array<uint32_t, 4> matrix_group(uint32_t id, uint32_t flags) { return {0x6400000C, id, flags, 0}; }

// The load number within the frame counts from 1 and stops at 16.
constexpr uint32_t camera_group(int32_t epoch, int32_t load) {
    const auto epoch_bits = static_cast<uint32_t>(epoch) & 0xFFF;
    return 0xB1000000 | epoch_bits << 4 | static_cast<uint32_t>(std::min(load, 16) - 1);
}
constexpr uint32_t player_group(int32_t epoch, uint32_t slot) {
    return 0xB2000000 | (static_cast<uint32_t>(epoch) & 0xFFFF) << 4 | slot;
}
constexpr uint32_t world_group(int32_t epoch) { return 0xB3000000 | (static_cast<uint32_t>(epoch) & 0xFFFFFF); }

} // namespace quarn::gfx_ext
