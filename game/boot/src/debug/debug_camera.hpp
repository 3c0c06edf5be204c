// The debug camera's block in console RAM, its buttons, and what its
// controller routine and steering modes share.
#pragma once

#include "../library_code.hpp"

#include <cstdint>

namespace boot::debug_camera {

// Console controller buttons.
inline constexpr uint32_t button_z = 0x2000;
inline constexpr uint32_t button_start = 0x1000;
inline constexpr uint32_t button_up = 0x0800;
inline constexpr uint32_t button_down = 0x0400;
inline constexpr uint32_t button_left = 0x0200;
inline constexpr uint32_t button_right = 0x0100;
inline constexpr uint32_t button_l = 0x0020;
inline constexpr uint32_t button_r = 0x0010;
inline constexpr uint32_t button_c_up = 0x0008;
inline constexpr uint32_t button_c_down = 0x0004;
inline constexpr uint32_t direction_pad = button_up | button_down | button_left | button_right;
inline constexpr uint32_t c_up_down = button_c_up | button_c_down;

struct Vector {
    float x;
    float y;
    float z;
};

inline Vector read_vector(uint8_t* rdram, uint32_t address) {
    return {read_float(rdram, address), read_float(rdram, address + 4), read_float(rdram, address + 8)};
}

inline void write_vector(uint8_t* rdram, uint32_t address, Vector value) {
    write_float(rdram, address, value.x);
    write_float(rdram, address + 4, value.y);
    write_float(rdram, address + 8, value.z);
}

// The value its keys move by; then the step grows by 1.05 a frame while they
// are held, up to its limit, and falls back to 1.0 on a frame without them.
struct Step {
    uint32_t address;
    float limit;
};
inline constexpr Step position_step{debug_camera_position_step, 1000.0f};
inline constexpr Step angle_step{debug_camera_angle_step, 10.0f};

void update_step(uint8_t* rdram, Step step, bool keys_held);

// Yaw and pitch from keys: yaw wraps into [0, 360), pitch stays within
// (-90, 90).
void turn(uint8_t* rdram, uint32_t buttons, float by);

// (0, 0, z) turned by pitch about x, then by yaw about y, through the
// console library's rotation and transform; needs a scratch frame of the
// caller with its argument area.
Vector orbit(uint8_t* rdram, dideve_context* ctx, float z);

} // namespace boot::debug_camera
