// The free-flying debug camera: its block, the camera function that hands
// the block to the camera loader, its printout, and the per-frame routine
// that reads controller 1, switches the camera on and off and steers it.
#include "debug_camera.hpp"

#include <boot/names.hpp>

#include <bit>

using namespace boot;
using namespace boot::debug_camera;

namespace {

// Room for the print wrapper's home slots in the caller's argument area.
constexpr uint32_t print_frame_size = 0x18;

constexpr float reset_distance = 35.0f;
constexpr int32_t reset_near = 10;
constexpr int32_t reset_far = 3000;
constexpr uint32_t camera_record_words = 12;

void print(uint8_t* rdram, dideve_context* ctx, uint32_t format) {
    set_arguments(ctx, 0, format);
    func_800011F8(rdram, ctx);
}

// A float argument of the print goes as a double in a2 and a3, as o32
// places a variadic double after the format.
void print_value(uint8_t* rdram, dideve_context* ctx, uint32_t format, float value) {
    const auto bits = std::bit_cast<uint64_t>(static_cast<double>(value));
    set_arguments(ctx, 0, format, static_cast<uint32_t>(bits >> 32), static_cast<uint32_t>(bits));
    func_800011F8(rdram, ctx);
}

void print_mode(uint8_t* rdram, dideve_context* ctx, uint32_t mode) {
    switch (mode) {
    case 0:
        print(rdram, ctx, message_camera_mode_0);
        return;
    case 1:
        print(rdram, ctx, message_camera_mode_1);
        return;
    default:
        print(rdram, ctx, message_camera_mode_3);
        return;
    }
}

// R walks the modes 0 -> 1 -> 0 and 2 -> 3 -> 1.
bool next_mode(uint32_t mode, uint32_t& next) {
    constexpr uint32_t following[] = {1, 0, 3, 1};
    if (mode > 3)
        return false;
    next = following[mode];
    return true;
}

void steer(uint8_t* rdram, dideve_context* ctx, uint32_t buttons) {
    set_arguments(ctx, buttons);
    switch (word(rdram, debug_camera_mode)) {
    case 0:
        func_80014F7C(rdram, ctx);
        return;
    case 1:
        func_80015208(rdram, ctx);
        return;
    case 2:
        func_80015614(rdram, ctx);
        return;
    case 3:
        func_800158C4(rdram, ctx);
        return;
    default:
        return;
    }
}

bool newly_pressed(uint32_t buttons, uint32_t previous, uint32_t button) {
    return (buttons & button) != 0 && (previous & button) == 0;
}

void switch_camera(uint8_t* rdram, dideve_context* ctx) {
    if (word(rdram, debug_camera_on) == 0) {
        word(rdram, debug_camera_saved_function) = word(rdram, camera_function);
        word(rdram, camera_function) = debug_camera_function;
        word(rdram, debug_camera_on) = 1;
        print(rdram, ctx, message_camera_on);
        return;
    }
    word(rdram, camera_function) = word(rdram, debug_camera_saved_function);
    word(rdram, debug_camera_on) = 0;
    print(rdram, ctx, message_camera_off);
}

} // namespace

extern "C" void func_80014EDC(uint8_t* rdram, dideve_context*) {
    write_vector(rdram, debug_camera_eye, {0.0f, 0.0f, -reset_distance});
    write_vector(rdram, debug_camera_target, {0.0f, 0.0f, 0.0f});
    write_vector(rdram, debug_camera_up, {0.0f, 1.0f, 0.0f});
    word(rdram, debug_camera_near) = static_cast<uint32_t>(reset_near);
    word(rdram, debug_camera_far) = static_cast<uint32_t>(reset_far);
    write_float(rdram, debug_camera_twelfth, 1.0f);
    write_float(rdram, debug_camera_yaw, 0.0f);
    write_float(rdram, debug_camera_pitch, 0.0f);
    write_float(rdram, debug_camera_roll, 0.0f);
    write_float(rdram, debug_camera_distance, reset_distance);
}

// a0 camera record: the block's first twelve words.
extern "C" void func_80014CD0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    for (uint32_t i = 0; i < camera_record_words; ++i)
        word(rdram, record + 4 * i) = word(rdram, debug_camera_eye + 4 * i);
}

// Eye, angles, target: three groups of three values, one print each.
extern "C" void func_80014D64(uint8_t* rdram, dideve_context* ctx) {
    const FrameScope frame(ctx, print_frame_size);
    const uint32_t groups[][2] = {{message_camera_eye, debug_camera_eye},
                                  {message_camera_angles, debug_camera_yaw},
                                  {message_camera_target, debug_camera_target}};
    for (const auto& [opening, values] : groups) {
        print_value(rdram, ctx, opening, read_float(rdram, values));
        print_value(rdram, ctx, message_camera_second, read_float(rdram, values + 4));
        print_value(rdram, ctx, message_camera_third, read_float(rdram, values + 8));
    }
}

// Once a frame: controller 1 switches the camera with L, changes its mode
// with R, steers it in the mode, prints it with Z and resets it with START.
// The buttons are remembered only while the camera is on.
extern "C" void func_80015B54(uint8_t* rdram, dideve_context* ctx) {
    const FrameScope frame(ctx, print_frame_size);
    set_arguments(ctx, 0);
    func_80000A50(rdram, ctx);
    const uint32_t buttons = low(ctx->r2);
    if (word(rdram, debug_camera_reset_request) != 0) {
        func_80014EDC(rdram, ctx);
        word(rdram, debug_camera_reset_request) = 0;
    }
    const uint32_t previous = word(rdram, debug_camera_previous_buttons);
    if (newly_pressed(buttons, previous, button_l))
        switch_camera(rdram, ctx);
    if (word(rdram, debug_camera_on) == 0)
        return;
    uint32_t mode = 0;
    if (newly_pressed(buttons, previous, button_r) && next_mode(word(rdram, debug_camera_mode), mode)) {
        word(rdram, debug_camera_mode) = mode;
        print_mode(rdram, ctx, mode);
    }
    steer(rdram, ctx, buttons);
    if ((buttons & button_z) != 0)
        func_80014D64(rdram, ctx);
    if ((buttons & button_start) != 0)
        func_80014EDC(rdram, ctx);
    word(rdram, debug_camera_previous_buttons) = buttons;
}
