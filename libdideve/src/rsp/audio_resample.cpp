// Pitch resampling: each output sample is a four-tap filter over the input
// around a fixed-point position that advances by the pitch per sample. The
// tap set is chosen by the top six bits of the position's fraction.
#include "audio_kernels.hpp"
#include "audio_lane_math.hpp"
#include "audio_microcode.hpp"

#include <algorithm>

namespace dideve::rsp::audio {

namespace {

// The game's masks: mask r is 1 in lanes r and r + 4, 0 elsewhere.
bool masks_in_place(const Vector (&masks)[4]) {
    for (int r = 0; r < 4; ++r) {
        for (int i = 0; i < lanes; ++i) {
            if (masks[r].lane[i] != ((i & 3) == r ? 1 : 0)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// The accumulator sums unsigned mask times signed output; the lane is the
// low 16 bits, or an unsigned end when the sum leaves 32 bits.
Vector gather_outputs(const Vector& outputs, const Vector (&masks)[4]) {
    Vector gathered;
    for (int i = 0; i < lanes; ++i) {
        int64_t acc = 0;
        for (int r = 0; r < 4; ++r) {
            acc += int64_t{static_cast<uint16_t>(masks[r].lane[i])} * outputs.lane[(i & 4) + r];
        }
        gathered.lane[i] = static_cast<int16_t>(low_slice_result(acc));
    }
    return gathered;
}

void block_starts(const ResampleJob& job, int64_t (&starts)[blocks + 1]) {
    const int64_t last_offset = int64_t{static_cast<uint16_t>(job.one.lane[7])} * job.c50.lane[0];
    starts[0] = job.fraction;
    for (int b = 0; b < blocks; ++b) {
        const int16_t step = b == 0 ? job.first_step.lane[7] : job.step.lane[7];
        starts[b + 1] = resample_position(job.one.lane[7], step, starts[b], job.pitch, last_offset);
    }
}

bool positions_fit_32_bits(const ResampleJob& job, const int64_t (&starts)[blocks + 1]) {
    int64_t lowest = starts[1];
    int64_t highest = starts[1];
    for (int b = 2; b <= blocks; ++b) {
        lowest = std::min(lowest, starts[b]);
        highest = std::max(highest, starts[b]);
    }
    const auto fits = [](int64_t acc) { return acc >= INT32_MIN && acc <= INT32_MAX; };
    for (int i = 0; i < lanes; ++i) {
        const int64_t offset = int64_t{static_cast<uint16_t>(job.one.lane[i])} * job.c50.lane[0];
        const int64_t first = job.one.lane[i] * starts[0] + int64_t{job.first_step.lane[i]} * job.pitch;
        const int64_t low = job.one.lane[i] * lowest + int64_t{job.step.lane[i]} * job.pitch;
        const int64_t high = job.one.lane[i] * highest + int64_t{job.step.lane[i]} * job.pitch;
        for (int64_t acc : {first, low, high}) {
            if (!fits(acc) || !fits(acc + offset)) {
                return false;
            }
        }
    }
    return true;
}

void resample(Run& run) {
    const uint32_t state = run.w0 & 0xFFFFFF;
    const bool init = (run.w1 >> 30) != 0;
    // Positions count from four history samples stored just before the input.
    const uint32_t origin = ((run.w1 >> 2) & 0xFFF) + work_area - 8;

    uint16_t history[4] = {};
    uint16_t fraction = 0;
    if (!init) {
        dma_read(run.rdram, command_state, state, 15);
        for (uint32_t k = 0; k < 4; ++k) {
            history[k] = read_dmem_half(command_state + 2 * k);
        }
        fraction = read_dmem_half(command_state + 8);
    }
    for (uint32_t k = 0; k < 4; ++k) {
        write_dmem_half(origin + 2 * k, history[k]);
    }

    ResampleJob job = {};
    job.step = load_vector(constants_30);
    job.one = load_vector(constants_40);
    job.c50 = load_vector(constants_50);
    for (int r = 0; r < 4; ++r) {
        job.masks[r] = load_vector(lane_masks + 16 * static_cast<uint32_t>(r));
    }
    // The first block steps from one sample before: two steps back, each
    // saturating.
    for (int i = 0; i < lanes; ++i) {
        job.first_step.lane[i] = clamp_to_16(clamp_to_16(job.step.lane[i] - job.one.lane[i]) - job.one.lane[i]);
    }
    job.masks_in_place = masks_in_place(job.masks);
    job.origin = static_cast<uint16_t>(origin);
    job.pitch = static_cast<uint16_t>(run.w1 >> 14);
    job.output = (run.w1 & 3) == 0 ? work_area : second_resample_output;
    job.fraction = fraction;
    kernels().resample(job);

    // The state keeps the four input samples where the next output would
    // start and that position's fraction; its last six bytes stay as they are.
    for (uint32_t k = 0; k < 4; ++k) {
        write_dmem_half(command_state + 2 * k, read_dmem_half(job.next_address + 2 * k));
    }
    write_dmem_half(command_state + 8, job.next_fraction);
    dma_write(run.rdram, command_state, state, 15);
}

} // namespace dideve::rsp::audio
