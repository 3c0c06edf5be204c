// ADPCM decoding of the game's compressed sound: frames of nine bytes, a
// header byte (scale and predictor) and sixteen four-bit samples, each
// predicted from the two samples before it through the codebook.
#include "audio_kernels.hpp"
#include "audio_microcode.hpp"

namespace dideve::rsp::audio {

void adpcm_decode(Run& run) {
    const uint32_t state = run.w0 & 0xFFFFFF;
    const bool init = (run.w1 >> 28) & 1;
    const bool loop = (run.w1 >> 29) & 1;
    const uint32_t length = (run.w1 >> 16) & 0xFFF;
    AdpcmJob job = {};
    for (int k = 0; k < 4; ++k) {
        job.masks[k] = read_dmem_half(adpcm_masks + 2 * static_cast<uint32_t>(k));
        job.multipliers[k] = constant_lane(adpcm_multipliers, k);
    }
    job.nibble_weight = constant_lane(constants_50, 3);
    job.output_scale = constant_lane(constants_50, 1);
    job.input = work_address((run.w1 >> 12) & 0xF);
    job.output = work_address(run.w1 & 0xFFF);
    // A frame for every 32 bytes of output begun.
    job.frames = (length + 31) / 32;
    job.history = &run.vu.reg[adpcm_history];

    if (init) {
        *job.history = Vector{};
    } else {
        const uint32_t source = loop ? read_dmem_word(loop_state_address) : state;
        dma_read(run.rdram, job.output, source, 31);
        load_quad(*job.history, job.output + 16);
    }
    kernels().adpcm(job);
    // The last frame's output, or the history as it came with no frame.
    dma_write(run.rdram, (job.output + 32 * job.frames) & dmem_mask, state, 31);
}

} // namespace dideve::rsp::audio
