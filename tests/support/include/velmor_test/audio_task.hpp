// Console RAM with an audio task ready to run: the microcode's data segment
// (dispatch table, constants, filter table), a command list and the task
// record, run through the runtime's task execution with the native audio
// microcode.
#pragma once

#include <dideve/rsp.hpp>
#include <divederirid/context.hpp>

#include <cstdint>
#include <random>
#include <vector>

namespace audio_test {

inline constexpr uint32_t task_address = 0x80001000;
inline constexpr uint32_t data_segment_address = 0x80100000;
inline constexpr uint32_t list_address = 0x80200000;
// Inputs, per-command state records and saved outputs live here; tests
// compare this window of console RAM.
inline constexpr uint32_t window_start = 0x80300000;
inline constexpr uint32_t window_size = 0x30000;

// The game's opcodes and the console microcode's handler addresses.
enum Opcode : uint32_t {
    op_adpcm = 1,
    op_clear = 2,
    op_envelope_mixer = 3,
    op_load_buffer = 4,
    op_resample = 5,
    op_save_buffer = 6,
    op_set_volume = 9,
    op_move = 10,
    op_load_codebook = 11,
    op_mix = 12,
    op_interleave = 13,
    op_pole_filter = 14,
    op_set_loop = 15,
};

inline constexpr uint16_t dispatch_table[16] = {
    0x0000, 0x139C, 0x119C, 0x1A64, 0x11C8, 0x17EC, 0x1208, 0x0000,
    0x0000, 0x127C, 0x1348, 0x1248, 0x1C84, 0x12D4, 0x0000, 0x1384,
};

struct Command {
    uint32_t w0;
    uint32_t w1;
};

inline Command command(uint32_t opcode, uint32_t w0_low, uint32_t w1) { return {(opcode << 24) | w0_low, w1}; }

// The constant vectors of the data segment; tests vary them so that every
// formula is checked with the values it reads, not with assumed ones.
struct Constants {
    int16_t c20[8] = {static_cast<int16_t>(0xF000), 0x0F00, 0x00F0, 0x000F, 0, 0, 0, 0};
    int16_t c28[8] = {1, 16, 256, 4096, 0, 0, 0, 0};
    int16_t c30[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    int16_t c40[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    int16_t c50[8] = {0, 0x20, 2, 0x800, 8, 0x7FFF, 0x4000, 0};
    // The resampler's lane masks: four registers carry two outputs each,
    // output r in lanes 0-3 and output r + 4 in lanes 4-7, and mask r picks
    // lanes r and r + 4 of register r into place.
    int16_t masks[4][8] = {
        {1, 0, 0, 0, 1, 0, 0, 0},
        {0, 1, 0, 0, 0, 1, 0, 0},
        {0, 0, 1, 0, 0, 0, 1, 0},
        {0, 0, 0, 1, 0, 0, 0, 1},
    };
    int16_t ca0[8] = {1, 2, 3, 4, 5, 6, 7, 8};
};

class AudioTask {
public:
    AudioTask() : ram_(0x1000000 + 0x2000) {
        dideve::rsp::set_callbacks({[](const OSTask*) { return &n_aspMain; }});
    }

    uint8_t* rdram() { return ram_.data(); }
    uint8_t& byte(uint32_t address) { return dideve::memory::byte(ram_.data(), address); }
    void write_half(uint32_t address, uint16_t value) {
        byte(address) = static_cast<uint8_t>(value >> 8);
        byte(address + 1) = static_cast<uint8_t>(value);
    }
    int16_t read_half(uint32_t address) { return static_cast<int16_t>((byte(address) << 8) | byte(address + 1)); }
    void write_word(uint32_t address, uint32_t value) {
        write_half(address, static_cast<uint16_t>(value >> 16));
        write_half(address + 2, static_cast<uint16_t>(value));
    }

    void write_data_segment(const Constants& constants, std::mt19937& random) {
        for (uint32_t k = 0; k < 16; ++k) {
            write_half(data_segment_address + 2 * k, dispatch_table[k]);
        }
        const int16_t* vectors[] = {constants.c20, constants.c30, constants.c40, constants.c50};
        const uint32_t places[] = {0x20, 0x30, 0x40, 0x50};
        for (int v = 0; v < 4; ++v) {
            for (uint32_t i = 0; i < 8; ++i) {
                write_half(data_segment_address + places[v] + 2 * i, static_cast<uint16_t>(vectors[v][i]));
            }
        }
        for (uint32_t i = 0; i < 4; ++i) {
            write_half(data_segment_address + 0x28 + 2 * i, static_cast<uint16_t>(constants.c28[i]));
        }
        for (uint32_t r = 0; r < 4; ++r) {
            for (uint32_t i = 0; i < 8; ++i) {
                write_half(data_segment_address + 0x60 + 16 * r + 2 * i, static_cast<uint16_t>(constants.masks[r][i]));
            }
        }
        for (uint32_t i = 0; i < 8; ++i) {
            write_half(data_segment_address + 0xA0 + 2 * i, static_cast<uint16_t>(constants.ca0[i]));
        }
        std::uniform_int_distribution<int> tap(-0x2000, 0x7FFF);
        for (uint32_t i = 0; i < 256; ++i) {
            write_half(data_segment_address + 0xB0 + 2 * i, static_cast<uint16_t>(tap(random)));
        }
    }

    void write_list(const std::vector<Command>& commands) {
        for (uint32_t k = 0; k < commands.size(); ++k) {
            write_word(list_address + 8 * k, commands[k].w0);
            write_word(list_address + 8 * k + 4, commands[k].w1);
        }
        write_task(static_cast<uint32_t>(commands.size() * 8));
    }

    void write_task(uint32_t list_length, uint32_t data_segment = data_segment_address) {
        OSTask& task = this->task();
        task = OSTask{};
        task.type = 2;
        task.microcode_data = data_segment;
        task.microcode_data_size = 0x800;
        task.command_data = list_address;
        task.command_data_size = list_length;
    }

    OSTask& task() { return *reinterpret_cast<OSTask*>(ram_.data() + (task_address - 0x80000000u)); }

    bool run() { return dideve::rsp::run_task(ram_.data(), &task()); }

private:
    std::vector<uint8_t> ram_;
};

// Data memory by RSP address.
inline uint8_t dmem_byte(uint32_t address) { return dideve::rsp::dmem[(address & 0xFFF) ^ 3]; }
inline int16_t dmem_half(uint32_t address) {
    return static_cast<int16_t>((dmem_byte(address) << 8) | dmem_byte(address + 1));
}

} // namespace audio_test
