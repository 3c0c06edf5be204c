// The audio command list the compact synthesizer writes and the runtime's
// audio microcode runs: eight-byte commands, opcode in the top byte of the
// first word, DMEM addresses below 0x1000 and physical RAM addresses.
#pragma once

#include "../command_writer.hpp"

#include <cstdint>

namespace boot::audio {

// The DMEM buffers of one sub-frame (184 samples, 368 bytes per channel).
namespace dmem {
inline constexpr uint32_t voice = 0x000;   // resampler output; the interleaved result at the end
inline constexpr uint32_t decoded = 0x170; // ADPCM decoder output
inline constexpr uint32_t chorus_input = 0x2E0;
inline constexpr uint32_t wet_left = 0x7C0;
inline constexpr uint32_t wet_right = 0x930;
} // namespace dmem

inline constexpr int32_t sub_frame_samples = 184;
inline constexpr uint32_t sub_frame_bytes = 368;
inline constexpr uint32_t stereo_bytes = 736; // both channels, or one sub-frame interleaved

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

// Selectors of the set-volume command.
enum VolumeSelector : uint32_t { left_target_and_rate = 0, right_target_and_rate = 4, left_volume_and_mix = 6 };

// The compact synthesizer's commands.
struct Commands : CommandWriter {
    using CommandWriter::CommandWriter;

    // The interleave command: its second word keeps what the buffer held.
    void add_first_word_only(uint32_t opcode) {
        word(rdram, end) = opcode << 24;
        end += 8;
    }

    void clear(uint32_t buffer, uint32_t bytes) { add(op_clear, buffer, bytes); }
    void load(uint32_t buffer, uint32_t bytes, uint32_t source) {
        add(op_load_buffer, ((bytes & 0xFFF) << 12) | (buffer & 0xFFF), source);
    }
    void save(uint32_t buffer, uint32_t bytes, uint32_t destination) {
        add(op_save_buffer, ((bytes & 0xFFF) << 12) | (buffer & 0xFFF), destination);
    }
    void load_codebook(uint32_t bytes, uint32_t source) { add(op_load_codebook, bytes, source); }
    void set_loop(uint32_t loop_state) { add(op_set_loop, 0, loop_state); }
    void adpcm(uint32_t state, uint32_t flags, int32_t output_bytes, uint32_t offset, uint32_t buffer) {
        add(op_adpcm, state,
            (flags << 28) | ((static_cast<uint32_t>(output_bytes) & 0xFFF) << 16) | ((offset & 0xF) << 12) |
                (buffer & 0xFFF));
    }
    void resample(uint32_t state, uint32_t first, uint32_t pitch, uint32_t input, uint32_t output) {
        add(op_resample, state,
            ((first & 3) << 30) | ((pitch & 0xFFFF) << 14) | ((input & 0xFFF) << 2) | ((output >> 8) & 3));
    }
    void set_volume(VolumeSelector selector, int32_t value, uint32_t second) {
        add(op_set_volume, (static_cast<uint32_t>(selector) << 16) | (static_cast<uint32_t>(value) & 0xFFFF), second);
    }
    void envelope_mixer(uint32_t flags, int32_t right_volume, uint32_t state) {
        add(op_envelope_mixer, ((flags & 0xFF) << 16) | (static_cast<uint32_t>(right_volume) & 0xFFFF), state);
    }
    void pole_filter(uint32_t first, int32_t gain, uint32_t buffer, uint32_t state) {
        add(op_pole_filter, ((first & 0xFF) << 16) | (static_cast<uint32_t>(gain) & 0xFFFF),
            (((buffer >> 8) & 0xFF) << 24) | (state & 0xFFFFFF));
    }
};

// Two halfwords in one command word.
inline uint32_t halves(int32_t high, int32_t low_half) {
    return (static_cast<uint32_t>(high) << 16) | (static_cast<uint32_t>(low_half) & 0xFFFF);
}

} // namespace boot::audio
