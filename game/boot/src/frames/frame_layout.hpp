// The frame record, the camera record and the display-list commands the
// frame builder and the camera loader write, two words each.
#pragma once

#include "../boot_code.hpp"

#include <boot/names.hpp>

#include <cstdint>

namespace boot::frame {

// Frame record.
inline constexpr uint32_t task = 0x0000;
inline constexpr uint32_t matrices = 0x0068;
inline constexpr uint32_t matrices_bytes = 0xC0;
inline constexpr uint32_t display_list = 0x0128;
inline constexpr uint32_t reply = 0x5EE8;
inline constexpr uint32_t color_buffer = 0x5F08;
inline constexpr uint32_t projection = 0x00; // in the matrix area
inline constexpr uint32_t look_at = 0x40;
inline constexpr uint16_t reply_type_done = 2;

inline uint32_t record(uint32_t index) { return frame_records + frame_record_bytes * index; }

// Task fields beyond the scheduler's own names.
inline constexpr uint32_t task_flags_value = 0x63;
inline constexpr uint32_t task_type_graphics = 1;
inline constexpr uint32_t task_microcode_flags = 4;
inline constexpr uint32_t task_descriptor_flags = 0x14;
inline constexpr uint32_t task_boot = 0x18;
inline constexpr uint32_t task_boot_size = 0x1C;
inline constexpr uint32_t task_microcode = 0x20;
inline constexpr uint32_t task_microcode_data = 0x28;
inline constexpr uint32_t task_microcode_data_size = 0x2C;
inline constexpr uint32_t task_dram_stack = 0x30;
inline constexpr uint32_t task_dram_stack_size = 0x34;
inline constexpr uint32_t task_data = 0x40;
inline constexpr uint32_t task_data_size = 0x44;
inline constexpr uint32_t task_yield = 0x48;
inline constexpr uint32_t task_yield_size = 0x4C;

// Camera record, filled by the camera function.
inline constexpr uint32_t camera_eye = 0x00;
inline constexpr uint32_t camera_target = 0x0C;
inline constexpr uint32_t camera_up = 0x18;
inline constexpr uint32_t camera_near = 0x24;
inline constexpr uint32_t camera_far = 0x28;

// Display-list commands.
inline constexpr uint32_t set_segment_0 = 0xDB060000;
inline constexpr uint32_t call_list = 0xDE000000;
inline constexpr uint32_t set_depth_image = 0xFE000000;
inline constexpr uint32_t pipe_sync = 0xE7000000;
inline constexpr uint32_t set_cycle_type = 0xE3000A01;
inline constexpr uint32_t cycle_fill = 0x00300000;
inline constexpr uint32_t cycle_one = 0;
inline constexpr uint32_t set_pipeline_mode = 0xE3000800;
inline constexpr uint32_t set_color_image = 0xFF1001FF;
inline constexpr uint32_t set_fill_color = 0xF7000000;
inline constexpr uint32_t depth_fill = 0xFFFCFFFC;
inline constexpr uint32_t color_fill = 0x00050005;
inline constexpr uint32_t fill_screen = 0xF67FC3FC;
inline constexpr uint32_t full_sync = 0xE9000000;
inline constexpr uint32_t end_list = 0xDF000000;
inline constexpr uint32_t perspective_normalise = 0xDB0E0000;
inline constexpr uint32_t load_projection = 0xDA380007;
inline constexpr uint32_t multiply_projection = 0xDA380005;
inline constexpr uint32_t load_model_view = 0xDA380003;
inline constexpr uint32_t rdp_half_1 = 0xE1000000;
inline constexpr uint32_t load_microcode = 0xDD0007FF;
inline constexpr uint32_t set_color_dither = 0xE3001801;
inline constexpr uint32_t color_dither_off = 0x000000C0;
inline constexpr uint32_t set_alpha_dither = 0xE3001A01;
inline constexpr uint32_t alpha_dither_off = 0x00000030;

// Writes one command at the head word's address and advances the head.
inline void append(uint8_t* rdram, uint32_t head_word, uint32_t w0, uint32_t w1) {
    const uint32_t at = word(rdram, head_word);
    word(rdram, at) = w0;
    word(rdram, at + 4) = w1;
    word(rdram, head_word) = at + 8;
}

// KSEG0 to physical, as the microcode wants its addresses.
inline uint32_t physical(uint32_t address) { return address & 0x1FFFFFFF; }

} // namespace boot::frame
