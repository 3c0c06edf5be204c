// Shared pieces of the native audio microcode: the state of one run, the
// data-memory map of an audio task and the command handlers.
#pragma once

#include "vector_unit.hpp"

#include <cstdint>

namespace dideve::rsp::audio {

// Data-memory map of an audio task.
inline constexpr uint32_t loop_state_address = 0x00E;
inline constexpr uint32_t adpcm_masks = 0x020;
inline constexpr uint32_t adpcm_multipliers = 0x028;
inline constexpr uint32_t constants_30 = 0x030;
inline constexpr uint32_t constants_40 = 0x040;
inline constexpr uint32_t constants_50 = 0x050;
inline constexpr uint32_t lane_masks = 0x060;
inline constexpr uint32_t ramp_constants = 0x0A0;
inline constexpr uint32_t filter_table = 0x0B0;
inline constexpr uint32_t command_buffer = 0x2B0;
inline constexpr uint32_t command_buffer_size = 320;
inline constexpr uint32_t codebook = 0x3F0;
inline constexpr uint32_t work_area = 0x4F0;
inline constexpr uint32_t second_resample_output = 0x660;
inline constexpr uint32_t dry_left = 0x9D0;
inline constexpr uint32_t dry_right = 0xB40;
inline constexpr uint32_t wet_left = 0xCB0;
inline constexpr uint32_t wet_right = 0xE20;
inline constexpr uint32_t command_state = 0xFA0;
inline constexpr uint32_t resample_input_addresses = 0xFB0;
inline constexpr uint32_t resample_filter_addresses = 0xFC0;
inline constexpr uint32_t envelope_parameters = 0xFE0;
inline constexpr uint32_t starting_volume = 0xFF0;
inline constexpr uint32_t task_command_data = 0xFF0;
inline constexpr uint32_t task_command_data_size = 0xFF4;

// Every command but ADPCM decoding works on 184 samples: 23 blocks of eight.
inline constexpr uint32_t block_bytes = 0x170;
inline constexpr int blocks = 23;

// Registers of the vector unit that keep their contents from one command
// to the next: quad loads fill only part of a register when the address is
// not line-aligned, and the rest is what the register held before.
enum VectorRegister {
    adpcm_history = 24,
    mix_input = 25,
    mix_output = 26,
};

struct Run {
    uint8_t* rdram = nullptr;
    VectorUnit vu;
    uint32_t w0 = 0;
    uint32_t w1 = 0;
};

// A buffer offset of a command names a place in the work area.
inline uint32_t work_address(uint32_t offset) { return (work_area + offset) & dmem_mask; }

// One lane of a constant vector of the task's data segment.
inline int16_t constant_lane(uint32_t vector_address, int lane) {
    return static_cast<int16_t>(read_dmem_half(vector_address + 2 * static_cast<uint32_t>(lane)));
}

void clear_buffer(Run& run);
void load_buffer(Run& run);
void save_buffer(Run& run);
void load_codebook(Run& run);
void set_volume(Run& run);
void interleave(Run& run);
void move_buffer(Run& run);
void set_loop(Run& run);

void adpcm_decode(Run& run);
void resample(Run& run);
void envelope_mixer(Run& run);
void mix(Run& run);

} // namespace dideve::rsp::audio
