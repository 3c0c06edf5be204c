// The audio thread on the runtime's console threads, driven retrace by
// retrace through the boot segment's scheduler: the music start-up, buffers
// sized by the output queue's fill and handed over a frame later, sample
// data streamed from the ROM through the DMA buffers, and resumes from a
// save state taken in each of its waits.
#include "../fakes.hpp"
#include "../thread_resume.hpp"
#include "audio_console.hpp"

#include <boot/audio_library.hpp>
#include <boot/audio_names.hpp>
#include <boot/names.hpp>

#include <dideve/rom.hpp>
#include <divederirid/audio.hpp>
#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <resumable/site_stack.hpp>

#include <velmor_test/synthetic_rom.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

namespace {

using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;
using game_audio_test::AudioConsole;
using game_audio_test::AudioInterface;
using game_audio_test::RetraceOutcome;

constexpr uint32_t voice_size = 28;
constexpr uint32_t wave_rom = 0x00200000;
constexpr uint32_t wave_length = 0x4000;
constexpr uint32_t wavetable = 0x80710000;
constexpr uint32_t codebook = 0x80710040;

// Buffers the audio interface was given: console address and bytes.
struct Handed {
    uint32_t address;
    uint32_t bytes;
};

struct Output {
    std::mutex mutex;
    std::vector<Handed> buffers;
    uint8_t* rdram = nullptr;
};

Output& output() {
    static Output instance;
    return instance;
}

void record_buffer(int16_t* samples, size_t count) {
    Output& out = output();
    std::lock_guard lock(out.mutex);
    const auto offset = static_cast<uint32_t>(reinterpret_cast<uint8_t*>(samples) - out.rdram);
    out.buffers.push_back({offset + 0x80000000u, static_cast<uint32_t>(count * 2)});
}

std::vector<Handed> handed() {
    std::lock_guard lock(output().mutex);
    return output().buffers;
}

void listen(uint8_t* rdram) {
    {
        std::lock_guard lock(output().mutex);
        output().buffers.clear();
        output().rdram = rdram;
    }
    divederirid::set_audio_callbacks({record_buffer, [] { return size_t{0}; }, nullptr});
}

AudioInterface queued(uint32_t samples) { return {0, samples * 4}; }

uint32_t music_voice(uint8_t* rdram, uint32_t index) { return word(rdram, boot::music_voices) + voice_size * index; }

// A player that starts the first music voice on a ROM sample at its first
// call and asks to be called again after 10 ms.
void sample_player(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = static_cast<uint32_t>(ctx->r4);
    if (word(rdram, player + 0x0C) == 0) {
        word(rdram, player + 0x0C) = 1;
        const uint32_t voice = music_voice(rdram, 0);
        ctx->r4 = voice;
        ctx->r5 = wavetable;
        func_8000DDF0(rdram, ctx);
        ctx->r4 = voice;
        ctx->r5 = 0x7FFF;
        ctx->r6 = 0;
        func_8000DD40(rdram, ctx);
    }
    ctx->r2 = 10000;
}

constexpr uint32_t test_player_record = 0x80710100;

void add_sample_player(uint8_t* rdram, dideve_context* ctx);

const std::vector<dideve_func_t*>& test_functions() {
    static const std::vector<dideve_func_t*> functions{sample_player, add_sample_player};
    return functions;
}

void add_sample_player(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, test_player_record) = 0;
    word(rdram, test_player_record + 0x08) = boot_test::test_code_ram; // sample_player, the first test function
    word(rdram, test_player_record + 0x0C) = 0;
    ctx->r4 = test_player_record;
    n_alSynAddPlayer(rdram, ctx);
}

void plant_wave(uint8_t* rdram) {
    std::vector<uint8_t> rom = velmor_test::make_synthetic_rom(0x400000);
    dideve::set_rom_contents(std::move(rom));
    word(rdram, wavetable + 0x00) = wave_rom;
    word(rdram, wavetable + 0x04) = wave_length;
    byte(rdram, wavetable + 0x08) = 0;
    word(rdram, wavetable + 0x0C) = 0;
    word(rdram, wavetable + 0x10) = codebook;
    word(rdram, codebook + 0x00) = 2;
    word(rdram, codebook + 0x04) = 1;
}

TEST(AudioThread, StartUpBuildsTheManagerTheSynthesizerAndTheMusicPlayersVoices) {
    AudioConsole audio(test_functions());
    uint8_t* rdram = audio.rdram();
    word(rdram, boot::tv_type) = 1;
    audio.start();
    // The game's configuration: 16 voices on 20 channels, the interval of a
    // 60 Hz frame, 818-sample buffers and the scheduler client.
    EXPECT_EQ(word(rdram, boot::music_channel_count), 20u);
    EXPECT_EQ(word(rdram, boot::music_frame_rate), 60u);
    EXPECT_EQ(word(rdram, boot::music_frame_interval), 16666u);
    EXPECT_EQ(word(rdram, boot::frame_nominal), 552u);
    EXPECT_EQ(word(rdram, boot::audio_scheduler), boot::scheduler);
    EXPECT_NE(word(rdram, boot::audio_sched_client), 0u);
    EXPECT_EQ(word(rdram, boot::synth_driver_word), boot::synth_globals);
    EXPECT_EQ(word(rdram, boot::synth_globals), boot::music_player) << "the music player is the first player";
    EXPECT_EQ(boot_test::fakes().added_players, std::vector<uint32_t>{boot::music_player});
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_NE(word(rdram, music_voice(rdram, i) + 0x08), 0u) << "voice " << i << " has a physical voice";
    // Both master volumes went through the sound layer's levels.
    EXPECT_EQ(word(rdram, boot::music_level), 70u);
    EXPECT_EQ(static_cast<int32_t>(word(rdram, boot::song_bank_slot)), -1);
}

TEST(AudioThread, BuffersFollowTheOutputQueueAndAreHandedOverAFrameLater) {
    AudioConsole audio(test_functions());
    listen(audio.rdram());
    audio.start();
    uint8_t* rdram = audio.rdram();
    // Samples still queued at each retrace, and the frame each one gives:
    // a correction follows a frame inside the band [82, 266] only.
    struct Step {
        AudioInterface report;
        RetraceOutcome outcome;
        uint32_t samples;
    };
    const AudioInterface full{0xC0000000, 0};
    const std::vector<Step> steps{
        {queued(0), RetraceOutcome::commands, 552},   {queued(300), RetraceOutcome::commands, 552},
        {queued(150), RetraceOutcome::commands, 552}, {queued(300), RetraceOutcome::commands, 368},
        {full, RetraceOutcome::output_full, 0},       {queued(50), RetraceOutcome::commands, 552},
        {queued(266), RetraceOutcome::commands, 552}, {queued(81), RetraceOutcome::commands, 736},
        {queued(200), RetraceOutcome::commands, 552},
    };
    std::vector<uint32_t> frames;
    for (const Step& step : steps) {
        audio.set_interface([report = step.report] { return report; });
        ASSERT_EQ(audio.retrace(), step.outcome);
        if (step.samples != 0)
            frames.push_back(step.samples);
        if (step.outcome != RetraceOutcome::output_full)
            continue;
        // Halted, the thread builds nothing and waits again.
        word(rdram, boot::rsp_halt) = 1;
        EXPECT_EQ(audio.retrace(), RetraceOutcome::halted);
        word(rdram, boot::rsp_halt) = 0;
    }

    const std::vector<Handed> buffers = handed();
    ASSERT_EQ(buffers.size(), frames.size() - 1) << "the last frame's buffer is handed over with the next";
    const uint32_t records = word(rdram, boot::audio_out_buffers);
    for (size_t k = 0; k < buffers.size(); ++k) {
        EXPECT_EQ(buffers[k].bytes, 4 * frames[k]) << "frame " << k;
        EXPECT_EQ(buffers[k].address, word(rdram, records + 8 * (k % 3))) << "the three buffers rotate";
    }
    EXPECT_EQ(audio.tasks().size(), frames.size() - 1) << "the last frame's task starts with the next retrace";
    EXPECT_EQ(boot_test::fakes().counts[4].load(), frames.size());
    // Each task names the command list and the game's microcode.
    const uint32_t task = audio.tasks().back();
    EXPECT_EQ(word(rdram, task + 0x00), 2u);
    EXPECT_EQ(word(rdram, task + 0x08), 0x80027B40u);
    EXPECT_EQ(word(rdram, task + 0x0C), 0xD0u);
    EXPECT_EQ(word(rdram, task + 0x10), 0x8002A130u);
    EXPECT_EQ(word(rdram, task + 0x18), 0x8002DB50u);
    EXPECT_EQ(word(rdram, task + 0x30), word(rdram, boot::audio_command_list));
    EXPECT_EQ(word(rdram, task + 0x34) % 8, 0u);
}

TEST(AudioThread, SampleDataStreamsFromTheRomThroughTheDmaBuffers) {
    AudioConsole audio(test_functions());
    uint8_t* rdram = audio.rdram();
    plant_wave(rdram);
    audio.start();
    audio.run_on_console(add_sample_player);
    for (int frame = 0; frame < 6; ++frame)
        ASSERT_EQ(audio.retrace(), RetraceOutcome::commands);

    // The buffer in use holds the ROM's bytes from its source on, and the
    // frame's loads read from inside it.
    const uint32_t record = word(rdram, boot::dma_in_use_head);
    ASSERT_NE(record, 0u);
    const uint32_t source = word(rdram, record + 0x0C);
    const uint32_t buffer = word(rdram, record + 0x10);
    EXPECT_GE(source, wave_rom);
    EXPECT_LT(source, wave_rom + wave_length);
    const std::span<const uint8_t> rom = dideve::get_rom();
    for (uint32_t i = 0; i < 2048; i += 97)
        ASSERT_EQ(byte(rdram, buffer + i), rom[source + i]) << "byte " << i;
    const uint32_t list = word(rdram, boot::audio_command_list);
    const uint32_t end = list + word(rdram, audio.tasks().back() + 0x34);
    uint32_t loads = 0;
    for (uint32_t at = list; at < end; at += 8) {
        // ADPCM input: loads to DMEM 0 other than the delay line's sub-frames.
        if (word(rdram, at) >> 24 != 4 || (word(rdram, at) & 0xFFF) != 0 || ((word(rdram, at) >> 12) & 0xFFF) == 368)
            continue;
        const uint32_t from = word(rdram, at + 4) + 0x80000000u;
        EXPECT_GE(from + 8, buffer);
        EXPECT_LT(from, buffer + 2048);
        ++loads;
    }
    EXPECT_EQ(loads, 3u) << "one ADPCM load per sub-frame";

    // Once the voice stops, its buffers serve one more frame and go back to
    // the free list.
    audio.run_on_console([](uint8_t* ram, dideve_context* ctx) {
        ctx->r4 = music_voice(ram, 0);
        func_8000DE80(ram, ctx);
    });
    for (int frame = 0; frame < 4; ++frame)
        ASSERT_EQ(audio.retrace(), RetraceOutcome::commands);
    EXPECT_EQ(word(rdram, boot::dma_in_use_head), 0u);
    EXPECT_EQ(word(rdram, boot::dma_request_count), 0u);
}

// The sites a resumed thread replays, as the functions they belong to.
std::vector<uint32_t> chain(const resumable::ThreadImage& image) {
    std::vector<uint32_t> functions;
    for (uint32_t k = 0; k < image.depth; ++k)
        functions.push_back(ss_site_vrams[image.entries[k].site][0]);
    return functions;
}

boot_test::ThreadCreation audio_thread_creation(uint8_t* rdram) {
    return {static_cast<int32_t>(boot::audio_thread_record), 3, 0x8000B218,
            word(rdram, boot::audio_thread_stack) + 0x2000, 90};
}

resumable::ThreadImage& resumed_image() {
    static resumable::ThreadImage image;
    return image;
}

void resume_audio_thread(uint8_t* rdram, dideve_context*) {
    resumed_image() = boot_test::resume_console_thread(rdram, audio_thread_creation(rdram));
}

TEST(AudioThread, ResumesFromASaveStateInItsRetraceWaitAndInItsTaskWait) {
    AudioConsole audio({resume_audio_thread});
    listen(audio.rdram());
    audio.start();
    auto expect_resumed_in_retrace_wait = [] {
        EXPECT_EQ(chain(resumed_image()), (std::vector<uint32_t>{0x8000B218, 0x8000AFA0}));
        EXPECT_EQ(resumed_image().entries[1].site, resumable::site_number_of(audio_wait_retrace, "receive"));
    };

    audio.run_on_console(resume_audio_thread);
    expect_resumed_in_retrace_wait();
    ASSERT_EQ(audio.retrace(), RetraceOutcome::commands);
    // Its task waits for the next retrace; the thread waits for it to end.
    ASSERT_EQ(audio.retrace([&] { audio.run_on_console(resume_audio_thread); }), RetraceOutcome::commands);
    EXPECT_EQ(chain(resumed_image()), (std::vector<uint32_t>{0x8000B218, 0x8000B000}));
    EXPECT_EQ(resumed_image().entries[1].site, resumable::site_number_of(func_8000B000, "receive"));
    audio.set_interface([] { return AudioInterface{0xC0000000, 0}; });
    ASSERT_EQ(audio.retrace(), RetraceOutcome::output_full);
    audio.run_on_console(resume_audio_thread);
    expect_resumed_in_retrace_wait();
    audio.set_interface({});
    ASSERT_EQ(audio.retrace(), RetraceOutcome::commands);
    ASSERT_EQ(audio.retrace(), RetraceOutcome::commands);

    // Every frame's buffer came out once, in order, across the resumes.
    const std::vector<Handed> buffers = handed();
    ASSERT_EQ(buffers.size(), 3u);
    const uint32_t records = word(audio.rdram(), boot::audio_out_buffers);
    for (size_t k = 0; k < buffers.size(); ++k) {
        EXPECT_EQ(buffers[k].address, word(audio.rdram(), records + 8 * (k % 3)));
        EXPECT_EQ(buffers[k].bytes, 552u * 4);
    }
}

// Thread entry: the frame start's DMA collection on a thread of its own,
// which outranks the console calls that post its completions.
constexpr uint32_t collector_record = 0x80711000;
constexpr uint32_t collector_stack = 0x80718000;

void start_collector(uint8_t* rdram, dideve_context*) {
    osCreateThread(rdram, static_cast<int32_t>(collector_record), 9, 0x8000AC44, 0, collector_stack, 60);
    osStartThread(rdram, static_cast<int32_t>(collector_record));
}

void post_completion(uint8_t* rdram, dideve_context*) {
    osSendMesg(rdram, static_cast<int32_t>(boot::dma_reply_queue), 0, OS_MESG_NOBLOCK);
}

void resume_collector(uint8_t* rdram, dideve_context*) {
    resumed_image() = boot_test::resume_console_thread(
        rdram, {static_cast<int32_t>(collector_record), 9, 0x8000AC44, collector_stack, 60});
}

TEST(AudioThread, TheDmaCollectionResumesInItsWait) {
    boot_test::reset_fakes();
    boot_test::BootConsole console({start_collector, post_completion, resume_collector});
    console.set_thread_start(quarn_thread_created);
    uint8_t* rdram = console.rdram();
    osCreateMesgQueue(rdram, static_cast<int32_t>(boot::dma_reply_queue), 0x80712000, 8);
    word(rdram, boot::dma_request_count) = 2;
    word(rdram, boot::dma_in_use_head) = 0;

    console.call_on_console_thread(start_collector);
    console.call_on_console_thread(post_completion);
    console.call_on_console_thread(resume_collector);
    EXPECT_EQ(chain(resumed_image()), std::vector<uint32_t>{0x8000AC44});
    EXPECT_EQ(resumed_image().entries[0].site, resumable::site_number_of(func_8000AC44, "receive"));
    EXPECT_EQ(word(rdram, boot::dma_request_count), 2u) << "one completion is still to come";

    console.call_on_console_thread(post_completion);
    EXPECT_EQ(word(rdram, boot::dma_request_count), 0u);
}

} // namespace
