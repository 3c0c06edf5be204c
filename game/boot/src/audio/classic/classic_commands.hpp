// The classic synthesizer's command set: the same opcode numbers as the
// command list the game runs, with the older field layout, in which a
// set-buffers command names the DMEM buffers and byte count of the commands
// after it.
#pragma once

#include "../command_writer.hpp"

#include <cstdint>

namespace boot::audio::classic {

namespace dmem {
inline constexpr uint32_t input = 0x000;   // decoder input and resampler output
inline constexpr uint32_t decoded = 0x140; // decoder output and resampler input
inline constexpr uint32_t chorus = 0x280;
inline constexpr uint32_t main_left = 0x440;
inline constexpr uint32_t main_right = 0x580;
inline constexpr uint32_t aux_left = 0x6C0;
inline constexpr uint32_t aux_right = 0x800;
} // namespace dmem

enum Opcode : uint32_t {
    op_adpcm = 1,
    op_clear = 2,
    op_envelope_mixer = 3,
    op_load_buffer = 4,
    op_resample = 5,
    op_save_buffer = 6,
    op_segment = 7,
    op_set_buffers = 8,
    op_set_volume = 9,
    op_move = 10,
    op_load_codebook = 11,
    op_mix = 12,
    op_interleave = 13,
    op_pole_filter = 14,
    op_set_loop = 15,
};

// Set-volume flags and the envelope mixer's.
enum VolumeFlag : uint32_t {
    right_target = 0x00,
    left_target = 0x02,
    right_volume = 0x04,
    left_volume = 0x06,
    dry_and_wet = 0x08
};
inline constexpr uint32_t aux_buffers = 0x08;
inline constexpr uint32_t mixer_first_with_aux = 0x09;
inline constexpr uint32_t mixer_continue_with_aux = 0x08;

struct ClassicCommands : CommandWriter {
    using CommandWriter::CommandWriter;

    void set_buffers(uint32_t input, uint32_t output, uint32_t bytes) {
        add(op_set_buffers, input & 0xFFFF, (output << 16) | (bytes & 0xFFFF));
    }
    void set_aux_buffers(uint32_t main_right_buffer, uint32_t aux_left_buffer, uint32_t aux_right_buffer) {
        add(op_set_buffers, (aux_buffers << 16) | (main_right_buffer & 0xFFFF),
            (aux_left_buffer << 16) | (aux_right_buffer & 0xFFFF));
    }
    void flags_word(uint32_t opcode, uint32_t flags, uint32_t low_half, uint32_t second) {
        add(opcode, ((flags & 0xFF) << 16) | (low_half & 0xFFFF), second);
    }
};

} // namespace boot::audio::classic
