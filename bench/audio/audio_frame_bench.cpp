// How many audio frames the native audio microcode synthesises per second:
// one frame of the game is 736 samples at 22050 Hz (four blocks of 184)
// with 16 voices, each decoded, resampled and envelope-mixed per block,
// then interleaved and saved. The ratio to real time is frames per second
// times the frame's duration. Each kernel set is measured: the one the CPU
// runs and the portable one.
#include "rsp/audio_kernels.hpp"

#include <velmor_test/audio_task.hpp>

#include <benchmark/benchmark.h>

using namespace audio_test;

namespace {

// Builds the command list for a whole frame once, then runs that same list in each timed
// iteration. The kernel set is chosen first, after which the task's memory gets its constants,
// random wave bytes and codebook. In the list, the first block of a voice starts its states and
// the next three go on from them, so every run starts afresh and does equal work. The counters
// turn the iteration count into rates.
inline constexpr uint32_t voices = 16;
inline constexpr uint32_t blocks_per_frame = 4;
inline constexpr double frame_seconds = 736.0 / 22050.0;

inline constexpr uint32_t wave_address = 0x80300000;
inline constexpr uint32_t codebook_address = 0x80308000;
inline constexpr uint32_t state_address = 0x80310000;
inline constexpr uint32_t output_address = 0x80320000;

std::vector<Command> frame_list() {
    std::vector<Command> list;
    for (uint32_t block = 0; block < blocks_per_frame; ++block) {
        list.push_back(command(op_clear, 0x4E0, 0x5C0));
        for (uint32_t voice = 0; voice < voices; ++voice) {
            // Each voice has 0x100 bytes of state: decoder at +0, resampler at +0x20, envelope at
            // +0x40, loop at +0x80. Voice 3 starts at 0x80310300, and the sixteenth ends at
            // 0x80311000, well below the output.
            const uint32_t states = state_address + 0x100 * voice;
            // Four blocks of 0x68 bytes take 0x1A0 of a voice's 0x400, so the voices read separate
            // data.
            const uint32_t wave = wave_address + 0x400 * voice + 0x68 * block;
            list.push_back(command(op_load_codebook, 16 * 32, codebook_address));
            list.push_back(command(op_load_buffer, (0x68u << 12) | 0x000, wave));
            if (voice % 2 == 1) {
                list.push_back(command(op_set_loop, 0, (states + 0x80) & 0xFFFFFF));
            }
            // Odd voices take the loop flag in later blocks, which is why their loop address is
            // set just before.
            const uint32_t adpcm_flags = block == 0 ? 1u : (voice % 2 == 1 ? 2u : 0u);
            list.push_back(command(op_adpcm, states & 0xFFFFFF, (adpcm_flags << 28) | (0x170u << 16) | 0x2A0));
            // The ratio runs from 0x7000 for voice 0 to 0x8E00 for voice 15. It must stay below
            // 0x10000, or the shift by 14 would spill into bit 30, the first block's flag.
            list.push_back(command(op_resample, (states + 0x20) & 0xFFFFFF,
                                   (block == 0 ? 1u << 30 : 0) | ((0x7000u + 0x200 * voice) << 14) | (0x2E0u << 2)));
            if (block == 0) {
                list.push_back(command(op_set_volume, 0x5000, 0x00100000));
                list.push_back(command(op_set_volume, (4u << 16) | 0x4000, 0x00080000));
                list.push_back(command(op_set_volume, (6u << 16) | 0x0800, 0x7FFF2000));
                list.push_back(command(op_envelope_mixer, 0x10000 | 0x0800, (states + 0x40) & 0xFFFFFF));
            } else {
                list.push_back(command(op_envelope_mixer, 0, (states + 0x40) & 0xFFFFFF));
            }
        }
        list.push_back(command(op_mix, 0x4000, (0x7C0u << 16) | 0x4E0));
        list.push_back(command(op_interleave, 0, 0));
        // 184 samples of two 16-bit channels are 736 bytes, 0x2E0, so the four blocks lie end to
        // end.
        list.push_back(command(op_save_buffer, (0x2E0u << 12), output_address + 0x2E0 * block));
    }
    return list;
}

void AudioFrame(benchmark::State& state, dideve::rsp::audio::KernelSet set) {
    if (!dideve::rsp::audio::use_kernel_set(set)) {
        state.SkipWithError("this CPU has no vector kernel set");
        return;
    }
    AudioTask task;
    // The fixed seed gives both kernel sets the same data to work on.
    std::mt19937 random(1);
    task.write_data_segment(Constants{}, random);
    std::uniform_int_distribution<int> any_byte(0, 255);
    // 0x4000 bytes cover the 0x400 of all 16 voices.
    for (uint32_t k = 0; k < 0x4000; ++k) {
        task.byte(wave_address + k) = static_cast<uint8_t>(any_byte(random));
    }
    std::uniform_int_distribution<int> coefficient(-0x1000, 0x1000);
    for (uint32_t k = 0; k < 16 * 16; ++k) {
        task.write_half(codebook_address + 2 * k, static_cast<uint16_t>(coefficient(random)));
    }
    task.write_list(frame_list());
    for (auto _ : state) {
        if (!task.run()) {
            state.SkipWithError("the audio task failed");
            break;
        }
        benchmark::DoNotOptimize(task.byte(output_address));
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    // At 3000 frames per second the ratio is 3000 * 0.03338, about 100 times real time.
    state.counters["real_time_ratio"] = benchmark::Counter(frames * frame_seconds, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK_CAPTURE(AudioFrame, native, dideve::rsp::audio::KernelSet::native)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AudioFrame, portable, dideve::rsp::audio::KernelSet::portable)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
