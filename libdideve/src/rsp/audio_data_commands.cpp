// The audio commands that only move or set data.
#include "audio_microcode.hpp"

#include <cstring>

namespace dideve::rsp::audio {

namespace {

// Clears and moves go through the vector unit in whole 16-byte steps, so
// even a length of 0 covers one step.
uint32_t whole_steps_bytes(uint32_t length) {
    const uint32_t steps = (length + 15) / 16;
    return (steps == 0 ? 1 : steps) * 16;
}

// Length in w0[23:12], buffer offset in w0[11:0].
uint32_t buffer_length(uint32_t w0) { return (w0 >> 12) & 0xFFF; }
uint32_t buffer_offset(uint32_t w0) { return w0 & 0xFFF; }

} // namespace

void clear_buffer(Run& run) {
    const uint32_t start = work_address(run.w0 & 0xFFFF);
    const uint32_t count = whole_steps_bytes(run.w1 & 0xFFFF);
    // Whole words that do not wrap around data memory clear in one piece.
    if ((start & 3) == 0 && start + count <= dmem_size) {
        std::memset(dmem + start, 0, count);
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        dmem_byte(start + i) = 0;
    }
}

void load_buffer(Run& run) {
    const uint32_t length = buffer_length(run.w0);
    if (length == 0) {
        return;
    }
    dma_read(run.rdram, work_address(buffer_offset(run.w0)), run.w1, static_cast<int32_t>(length) - 1);
}

void save_buffer(Run& run) {
    const uint32_t length = buffer_length(run.w0);
    if (length == 0) {
        return;
    }
    dma_write(run.rdram, work_address(buffer_offset(run.w0)), run.w1, static_cast<int32_t>(length) - 1);
}

void load_codebook(Run& run) { dma_read(run.rdram, codebook, run.w1, static_cast<int32_t>(run.w0 & 0xFFFF) - 1); }

void set_loop(Run& run) { write_dmem_word(loop_state_address, run.w1 & 0xFFFFFF); }

void move_buffer(Run& run) {
    const uint32_t source = work_address(run.w0 & 0xFFFF);
    const uint32_t target = work_address(run.w1 >> 16);
    const uint32_t count = whole_steps_bytes(run.w1 & 0xFFFF);
    for (uint32_t chunk = 0; chunk < count; chunk += 16) {
        uint8_t bytes[16];
        for (uint32_t k = 0; k < 16; ++k) {
            bytes[k] = dmem_byte(source + chunk + k);
        }
        for (uint32_t k = 0; k < 16; ++k) {
            dmem_byte(target + chunk + k) = bytes[k];
        }
    }
}

void interleave(Run&) {
    for (uint32_t j = 0; j < block_bytes / 2; ++j) {
        const uint16_t left = read_dmem_half(dry_left + 2 * j);
        const uint16_t right = read_dmem_half(dry_right + 2 * j);
        write_dmem_half(work_area + 4 * j, left);
        write_dmem_half(work_area + 4 * j + 2, right);
    }
}

// Three forms by the flags in w0[23:16]: the left target and rate, the
// right target and rate, or the starting volume with the dry and wet gains.
void set_volume(Run& run) {
    const uint32_t flags = (run.w0 >> 16) & 0xFF;
    const auto value = static_cast<uint16_t>(run.w0);
    if ((flags & 0x4) == 0) {
        write_dmem_half(envelope_parameters, value);
        write_dmem_word(envelope_parameters + 2, run.w1);
        return;
    }
    if ((flags & 0x2) == 0) {
        write_dmem_half(envelope_parameters + 6, value);
        write_dmem_word(envelope_parameters + 8, run.w1);
        return;
    }
    write_dmem_half(starting_volume, value);
    write_dmem_word(envelope_parameters + 12, run.w1);
}

} // namespace dideve::rsp::audio
