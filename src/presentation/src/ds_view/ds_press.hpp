// The presses two-screen taps queue for the touch player's port, and the
// play-select geometry the tile walk steers the game's cursor by.
#pragma once

#include <array>
#include <cstdint>

namespace quarn::ds {

inline constexpr uint16_t button_a = 0x8000;
inline constexpr uint16_t button_b = 0x4000;
inline constexpr uint16_t button_z = 0x2000;
inline constexpr uint16_t dpad_up = 0x0800;
inline constexpr uint16_t dpad_down = 0x0400;
inline constexpr uint16_t dpad_left = 0x0200;
inline constexpr uint16_t dpad_right = 0x0100;
inline constexpr uint16_t button_l = 0x0020;
inline constexpr uint16_t c_up = 0x0008;
inline constexpr uint16_t c_down = 0x0004;
inline constexpr uint16_t c_left = 0x0002;
inline constexpr uint16_t c_right = 0x0001;
// The buttons that throw to receivers 0, 1 and 2.
inline constexpr std::array<uint16_t, 3> receiver_buttons = {c_left, c_down, c_right};

// The play-select screen is 512 x 384 with y counted up from the bottom;
// each half holds 3 x 3 tiles of 83 x 96 under the top edge at 294.
inline constexpr float tile_width = 83;
inline constexpr float tile_height = 96;
inline constexpr float grid_top = 294;
inline constexpr float grid_left(int half) { return half == 1 ? 263.0f : 6.0f; }

// Where the game last drew its cursor bracket on one half, and when.
struct Bracket {
    float x = 0;
    float y = 0;
    int64_t seen_ms = 0;
};
Bracket bracket_of(int half);

// Starts walking the cursor to a tile of the touch player's half.
void start_tile_walk(int tile);
void reset_presses_for_test();

} // namespace quarn::ds
