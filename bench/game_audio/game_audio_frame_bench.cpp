// How fast the game's audio frame runs against real time: sixteen voices
// playing looped ADPCM waves at different pitches and pans, with the effect
// unit on, for one 736-sample frame (four sub-frames). "Library" writes the
// command list (the player's call, events, voices, effect unit); "Whole"
// also runs the list with the native audio microcode. The samples lie in
// RAM, so no sample DMA is timed. The ratio to real time is frames per
// second times the frame's duration.
#include "../../game/boot/tests/audio/adpcm_reference.hpp"
#include "../../game/boot/tests/audio/synth_fixture.hpp"

#include <boot/audio_library.hpp>
#include <boot/audio_names.hpp>

#include <dideve/rsp.hpp>
#include <divederirid/os_task.hpp>

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

namespace {

using namespace game_audio_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

// Sets up the game's synthesizer once with looping voices, then times it frame by frame. The
// set-up plants the encoded waves in console RAM, registers a player, and only then allocates and
// starts the voices. Writing a list returns the address of its end, from which running it derives
// the command size, so a list must be written before it is run. The synthesizer lives on between
// iterations, so each frame carries on from the one before.
constexpr uint32_t voices = 16;
constexpr uint32_t frame_samples = 736;
constexpr double frame_seconds = frame_samples / 22050.0;
constexpr uint32_t waves = 4;
constexpr uint32_t wave_samples = 4096;
// The player, the count word and the task sit in the last 0x100 bytes below the tables, 0x40 apart
// up to the task; a record that outgrows its place would run into the next.
constexpr uint32_t tables = records_address + 0x8000;
constexpr uint32_t wave_data = 0x80500000;
constexpr uint32_t player = records_address + 0x7F00;
constexpr uint32_t count_word = records_address + 0x7F40;
constexpr uint32_t task_address = records_address + 0x7F80;

// Returns 16666 in r2, the MIPS return register, and changes nothing else, so the voices keep the
// settings made in the set-up.
void player_handler(uint8_t*, dideve_context* ctx) { ctx->r2 = 16666; }

// Looped sine waves in RAM with their codebooks and loop states.
void plant_waves(uint8_t* rdram) {
    for (uint32_t w = 0; w < waves; ++w) {
        // The phase advance per sample in radians. The four waves are at 220, 440, 660 and 880 Hz;
        // for the first the step is about 0.0627.
        const double step = 2 * std::numbers::pi * (220.0 * (w + 1)) / 22050.0;
        std::vector<int16_t> samples(wave_samples);
        for (uint32_t n = 0; n < wave_samples; ++n)
            samples[n] = static_cast<int16_t>(std::lround(9000 * std::sin(step * n)));
        const Codebook book = sine_codebook(step);
        const std::vector<uint8_t> frames = encode_adpcm(samples, book);
        // Each wave has 0x4000 bytes, which its encoded frames must not exceed.
        const uint32_t data = wave_data + 0x4000 * w;
        for (size_t i = 0; i < frames.size(); ++i)
            byte(rdram, data + static_cast<uint32_t>(i)) = frames[i];
        // A wave's 0x100 bytes hold the table itself, its loop at +0x40 and its codebook at +0x80;
        // the table points to the other two.
        const uint32_t table = tables + 0x100 * w;
        word(rdram, table + 0x00) = data;
        word(rdram, table + 0x04) = static_cast<uint32_t>(frames.size());
        word(rdram, table + 0x0C) = table + 0x40;
        word(rdram, table + 0x10) = table + 0x80;
        // The loop spans the whole wave, from sample 0 to 4096, and the count of all ones repeats
        // it without end, so no voice runs out during a long measurement.
        word(rdram, table + 0x40) = 0;
        word(rdram, table + 0x44) = wave_samples;
        word(rdram, table + 0x48) = 0xFFFFFFFF;
        // Order 2 with one predictor: 2 * 8 * 1 gives the 16 coefficients copied below.
        word(rdram, table + 0x80) = 2;
        word(rdram, table + 0x84) = 1;
        for (uint32_t i = 0; i < 16; ++i)
            half(rdram, table + 0x88 + 2 * i) = static_cast<uint16_t>(book[i]);
    }
}

class AudioFrameSetup {
public:
    AudioFrameSetup() {
        synth_.build(voices, 320, true);
        uint8_t* rdram = synth_.rdram();
        plant_waves(rdram);
        // The handler is entered by its console address, and has to be in the record before the
        // player is added.
        word(rdram, player + 0x08) = synth_.console().address_of(player_handler);
        synth_.call(n_alSynAddPlayer, {player});
        for (uint32_t v = 0; v < voices; ++v) {
            const uint32_t owner = synth_.allocate_voice(v, 10);
            // Pitches run from 0.6 for voice 0 to 1.65 for voice 15.
            const float pitch = 0.6f + 0.07f * static_cast<float>(v);
            synth_.call(func_8000DDF0, {owner, tables + 0x100 * (v % waves)});
            // Arguments are passed as 32-bit words, so the float goes over as its bit pattern, not
            // converted to an integer.
            synth_.call(func_8000DCB0, {owner, std::bit_cast<uint32_t>(pitch)});
            synth_.call(func_8000DD40, {owner, 0x6000, 20000});
            // Steps of 8 spread the voices from 0 to 120.
            synth_.call(func_8000DC20, {owner, (v * 8) & 0x7F});
            synth_.call(func_8000DB80, {owner, 40});
        }
        dideve::rsp::set_callbacks({[](const OSTask*) { return &n_aspMain; }});
    }

    uint32_t write_list() {
        // The mask turns the output's console address into a physical one.
        return synth_.call(func_8000E170, {list_address, count_word, output_address & 0x1FFFFFFF, frame_samples});
    }

    bool run_list(uint32_t end) {
        // The task is laid in console RAM and cleared on each run, so fields not set here are
        // zero.
        auto& task = *reinterpret_cast<OSTask*>(synth_.rdram() + dideve::memory::host_offset(task_address));
        task = OSTask{};
        task.type = 2;
        task.microcode_data = boot::audio_microcode_data;
        task.microcode_data_size = 0x800;
        task.command_data = list_address;
        task.command_data_size = end - list_address;
        return dideve::rsp::run_task(synth_.rdram(), &task);
    }

private:
    SynthFixture synth_{{player_handler}};
};

void report(benchmark::State& state) {
    const auto frames = static_cast<double>(state.iterations());
    state.counters["frames_per_second"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["real_time_ratio"] = benchmark::Counter(frames * frame_seconds, benchmark::Counter::kIsRate);
}

void Library(benchmark::State& state) {
    AudioFrameSetup setup;
    for (auto _ : state)
        benchmark::DoNotOptimize(setup.write_list());
    report(state);
}

void Whole(benchmark::State& state) {
    AudioFrameSetup setup;
    for (auto _ : state) {
        // The list is written first, as its end is the argument for running it.
        if (!setup.run_list(setup.write_list())) {
            state.SkipWithError("the audio task failed");
            break;
        }
    }
    report(state);
}

} // namespace

BENCHMARK(Library)->Unit(benchmark::kMicrosecond);
BENCHMARK(Whole)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
