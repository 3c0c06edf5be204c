// The gain mixer: adds a buffer, scaled by a signed gain, onto another.
#include "audio_kernels.hpp"
#include "audio_lane_math.hpp"
#include "audio_microcode.hpp"

namespace dideve::rsp::audio {

namespace {

// A block as the vector unit does it: each buffer is loaded only to the end
// of its 16-byte line into a register that keeps the rest of what it held,
// and the result is stored to the same line end.
void mix_block(Run& run, uint32_t input, uint32_t output, int16_t gain, int16_t keep) {
    Vector& in = run.vu.reg[mix_input];
    Vector& out = run.vu.reg[mix_output];
    load_quad(out, output);
    load_quad(in, input);
    for (int i = 0; i < lanes; ++i) {
        out.lane[i] = scaled_sum(out.lane[i], keep, in.lane[i], gain);
    }
    store_quad(out, output);
}

bool whole_lines_inside(uint32_t address) { return (address & 15) == 0 && address + block_bytes <= dmem_size; }

} // namespace

void mix(Run& run) {
    const auto gain = static_cast<int16_t>(run.w0);
    const int16_t keep = constant_lane(constants_50, 5);
    const uint32_t input = work_address(run.w1 >> 16);
    const uint32_t output = work_address(run.w1 & 0xFFFF);
    // Buffers on whole lines go to the kernels, all but the last block: that
    // one leaves the registers as the next mix may find them.
    uint32_t b = 0;
    if (whole_lines_inside(input) && whole_lines_inside(output)) {
        b = blocks - 1;
        kernels().mix({input, output, b, gain, keep});
    }
    for (; b < blocks; ++b) {
        mix_block(run, (input + 16 * b) & dmem_mask, (output + 16 * b) & dmem_mask, gain, keep);
    }
}

} // namespace dideve::rsp::audio
