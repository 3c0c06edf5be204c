// The audio manager's and the audio heap's routines on crafted console RAM:
// frame sizes, the sample count of a frame, the sample DMA buffers, the
// heap, lists and copies, and the music player's envelope by number.
#include "audio_data.hpp"
#include "synth_fixture.hpp"

#include <boot/audio_library.hpp>
#include <boot/audio_names.hpp>

#include <dideve/rom.hpp>
#include <divederirid/message_queues.hpp>

#include <velmor_test/synthetic_rom.hpp>

#include <gtest/gtest.h>

#include <bit>

namespace {

using namespace game_audio_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

TEST(AudioManager, FramesAreWholeSubFramesForBothTelevisionRates) {
    SynthFixture synth;
    for (const uint32_t retraces_per_second : {60u, 50u}) {
        EXPECT_EQ(synth.call(func_8000B4E0, {1, 22050, retraces_per_second, 15}), 818u);
        EXPECT_EQ(word(synth.rdram(), boot::frame_nominal), 552u);
        EXPECT_EQ(word(synth.rdram(), boot::frame_smallest), 368u);
        EXPECT_EQ(word(synth.rdram(), boot::frame_largest), 736u);
        EXPECT_EQ(word(synth.rdram(), boot::frame_margin), 82u);
    }
}

TEST(AudioManagerDeathTest, ZeroRetracesPerSecondStopsAtTheTrap) {
    SynthFixture synth;
    EXPECT_EXIT(synth.call(func_8000B4E0, {1, 22050, 0, 15}), testing::ExitedWithCode(1), "");
}

// A correction only on the first frame outside the band [82, 266] after a
// frame inside it.
TEST(AudioManager, TheFrameFollowsTheQueuedSamples) {
    SynthFixture synth;
    synth.call(func_8000B4E0, {1, 22050, 60, 15});
    struct Step {
        uint32_t queued;
        uint32_t samples;
        uint32_t memory_after;
    };
    word(synth.rdram(), boot::sample_count_memory) = 1;
    const std::vector<Step> steps{
        {300, 368, 0}, {300, 552, 0}, {150, 552, 1}, {266, 552, 1},
        {81, 736, 0},  {81, 552, 0},  {82, 552, 1},  {267, 368, 0},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(synth.call(func_8000B584, {step.queued}), step.samples) << step.queued;
        EXPECT_EQ(word(synth.rdram(), boot::sample_count_memory), step.memory_after) << step.queued;
    }
}

class SampleDma : public testing::Test {
protected:
    void SetUp() override {
        dideve::set_rom_contents(velmor_test::make_synthetic_rom(0x200000));
        synth.call(func_8000B3A0, {heap_base, heap_size});
        EXPECT_EQ(synth.call(func_8000AAD0, {4, 2048}), 0x8000AD14u);
        EXPECT_EQ(synth.call(func_8000AD14, {0}), 0x8000AD20u);
    }
    // The transfers' completions go to this test's RAM only.
    void TearDown() override { divederirid::discard_external_messages(); }
    uint8_t* rdram() { return synth.rdram(); }
    uint32_t read(uint32_t address, uint32_t length) { return synth.call(func_8000AD20, {address, length, 0}); }
    uint32_t requests() { return word(rdram(), boot::dma_request_count); }
    std::vector<uint32_t> in_use_sources() {
        std::vector<uint32_t> sources;
        for (uint32_t r = word(rdram(), boot::dma_in_use_head); r != 0; r = word(rdram(), r + 4))
            sources.push_back(word(rdram(), r + 0x0C));
        return sources;
    }
    // The ROM bytes at `rom` are what the returned physical address holds.
    void expect_rom_at(uint32_t physical, uint32_t rom, uint32_t length) {
        const std::span<const uint8_t> image = dideve::get_rom();
        for (uint32_t i = 0; i < length; ++i)
            ASSERT_EQ(byte(rdram(), physical + 0x80000000u + i), image[rom + i]) << "byte " << i;
    }

    SynthFixture synth;
};

TEST_F(SampleDma, ReadsAreServedFromBuffersThatCoverThem) {
    const uint32_t at = read(0x1000, 100);
    EXPECT_EQ(requests(), 1u);
    expect_rom_at(at, 0x1000, 100);
    // Inside the buffer loaded from 0x1000: no transfer, the age renewed.
    const uint32_t record = word(rdram(), boot::dma_in_use_head);
    word(rdram(), record + 8) = 1;
    EXPECT_EQ(read(0x1010, 100), at + 0x10);
    EXPECT_EQ(requests(), 1u);
    EXPECT_EQ(word(rdram(), record + 8), 2u);
    // Past its end: a new buffer from the requested address.
    expect_rom_at(read(0x17C0, 100), 0x17C0, 100);
    EXPECT_EQ(requests(), 2u);
    // An odd address loads from the even one below it.
    const uint32_t odd = read(0x3001, 50);
    expect_rom_at(odd, 0x3001, 50);
    EXPECT_EQ(in_use_sources(), (std::vector<uint32_t>{0x1000, 0x17C0, 0x3000}));
    // The request messages name the reply queue, the buffer and the span.
    const uint32_t message = word(rdram(), boot::dma_request_messages) + 24 * 2;
    EXPECT_EQ(word(rdram(), message + 4), boot::dma_reply_queue);
    EXPECT_EQ(word(rdram(), message + 0x0C), 0x3000u);
    EXPECT_EQ(word(rdram(), message + 0x10), 2048u);
}

TEST_F(SampleDma, AddressesOfTheSecondCartridgeAndSamplesInRam) {
    // The second handle reads the same ROM here; its addresses sit 0x140000
    // into it.
    word(rdram(), boot::second_cartridge_handle) = word(rdram(), boot::cartridge_handle);
    expect_rom_at(read(0xFF000010, 64), 0x140010, 64);
    EXPECT_EQ(in_use_sources(), std::vector<uint32_t>{0x140010});
    // With samples in RAM the DMA routine answers the address itself.
    word(rdram(), boot::audio_control_flags) = 1;
    EXPECT_EQ(read(0x80123457, 16), 0x00123457u);
    EXPECT_EQ(synth.call(func_8000AD8C, {0x2000, 16}), 0u);
}

// With all four buffers held, a further miss reloads the one asked for
// longest ago (the lowest age, the first of equals) of those the frame being
// built does not read: never more than four buffers, and the bytes asked
// for.
TEST_F(SampleDma, AMissWithEveryBufferHeldReloadsTheOldest) {
    for (const uint32_t source : {0x1000u, 0x2000u, 0x3000u, 0x4000u})
        read(source, 16);
    word(rdram(), word(rdram(), boot::dma_in_use_head) + 8) = 2;
    const uint32_t third = word(rdram(), word(rdram(), word(rdram(), boot::dma_in_use_head) + 4) + 4);
    word(rdram(), third + 8) = 1;
    const uint32_t buffer = word(rdram(), third + 0x10);
    const uint32_t at = read(0x5000, 16);
    EXPECT_EQ(at + 0x80000000u, buffer);
    expect_rom_at(at, 0x5000, 16);
    EXPECT_EQ(in_use_sources(), (std::vector<uint32_t>{0x1000, 0x2000, 0x4000, 0x5000}));
    EXPECT_EQ(word(rdram(), boot::dma_free_head), 0u);
}

// A buffer the frame's command list already points at is never loaded
// again in that frame: with all four asked for in this frame, further misses
// load nothing and read silence, the buffers keep their bytes, and the
// requests stay within the four buffers' messages.
TEST_F(SampleDma, AMissWhenEveryBufferServesThisFrameReadsSilenceAndLoadsNothing) {
    std::vector<uint32_t> answers;
    for (const uint32_t source : {0x1000u, 0x2000u, 0x3000u, 0x4000u})
        answers.push_back(read(source, 16));
    for (const uint32_t source : {0x5000u, 0x6000u, 0x7000u, 0x8000u, 0x9000u}) {
        const uint32_t at = read(source, 64);
        for (uint32_t i = 0; i < 64; ++i)
            ASSERT_EQ(byte(rdram(), at + 0x80000000u + i), 0u) << std::hex << source << " byte " << i;
    }
    EXPECT_EQ(requests(), 4u);
    EXPECT_EQ(in_use_sources(), (std::vector<uint32_t>{0x1000, 0x2000, 0x3000, 0x4000}));
    const uint32_t sources[] = {0x1000, 0x2000, 0x3000, 0x4000};
    for (size_t i = 0; i < answers.size(); ++i)
        expect_rom_at(answers[i], sources[i], 16);
    EXPECT_EQ(synth.call(func_8000AD8C, {0x5000, 16}), 0u) << "no buffer holds it";
}

TEST(AudioHeap, AllocationsRoundUpToSixteenAndStopAtTheEnd) {
    SynthFixture synth;
    uint8_t* rdram = synth.rdram();
    const uint32_t heap = records_address + 0x6000;
    synth.call(alHeapInit, {heap, 0x80500001, 0x100});
    EXPECT_EQ(word(rdram, heap + 0x00), 0x80500010u) << "raised to the next 16 bytes";
    EXPECT_EQ(word(rdram, heap + 0x08), 0x100u) << "the length stays as given";
    auto allocate = [&](uint32_t count, uint32_t size) {
        return synth.call_with_stack(alHeapDBAlloc, {0, 0, heap, count}, {size});
    };
    EXPECT_EQ(allocate(1, 1), 0x80500010u);
    EXPECT_EQ(allocate(1, 17), 0x80500020u);
    EXPECT_EQ(allocate(4, 4), 0x80500040u);
    EXPECT_EQ(allocate(0, 8), 0x80500050u);
    EXPECT_EQ(word(rdram, heap + 0x04), 0x80500050u) << "nothing for nothing";
    EXPECT_EQ(allocate(1, 0xC1), 0u) << "one byte past the end";
    EXPECT_EQ(word(rdram, heap + 0x04), 0x80500050u);
    EXPECT_EQ(allocate(1, 0xC0), 0x80500050u) << "ending exactly at base + length";

    synth.call(func_8000B3A0, {heap_base, heap_size});
    EXPECT_EQ(synth.call(__MusIntMemMalloc, {40}), heap_base);
    EXPECT_EQ(synth.call(func_8000B41C), 48u);
    EXPECT_EQ(synth.call(func_8000B434), boot::audio_heap);
}

TEST(AudioHeap, ListsLinkAfterAMemberAndCopiesKeepOverlaps) {
    SynthFixture synth;
    uint8_t* rdram = synth.rdram();
    const uint32_t head = records_address + 0x6000;
    const uint32_t a = head + 0x10;
    const uint32_t b = head + 0x20;
    synth.call(alLink, {a, head});
    synth.call(alLink, {b, a});
    EXPECT_EQ(word(rdram, head), a);
    EXPECT_EQ(word(rdram, a), b);
    EXPECT_EQ(word(rdram, b), 0u) << "linked after the last: no next";
    EXPECT_EQ(word(rdram, b + 4), a);
    synth.call(alUnlink, {a});
    EXPECT_EQ(word(rdram, head), b);
    EXPECT_EQ(word(rdram, b + 4), head);
    EXPECT_EQ(word(rdram, a), b) << "the unlinked member keeps its words";
    const uint32_t alone = head + 0x30;
    synth.call(alUnlink, {alone});
    EXPECT_EQ(word(rdram, alone), 0u);

    const uint32_t bytes = head + 0x100;
    for (uint32_t i = 0; i < 8; ++i)
        byte(rdram, bytes + i) = static_cast<uint8_t>(i + 1);
    synth.call(func_8000B46C, {bytes + 2, bytes, 6}); // destination above the source: backwards
    EXPECT_EQ(synth.console().ram().read_bytes(bytes, 8), (std::vector<uint8_t>{1, 2, 1, 2, 3, 4, 5, 6}));
    synth.call(func_8000B46C, {bytes, bytes + 2, 6}); // source above: forwards
    EXPECT_EQ(synth.console().ram().read_bytes(bytes, 8), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 5, 6}));
    synth.call(alCopy, {bytes, bytes + 1, 4}); // upwards one byte at a time: the first repeats
    EXPECT_EQ(synth.console().ram().read_bytes(bytes, 8), (std::vector<uint8_t>{1, 1, 1, 1, 1, 6, 5, 6}));
    EXPECT_EQ(synth.call(func_8000B440, {bytes, 0x1AB, 3}), 0xFFFFFFFFu);
    EXPECT_EQ(synth.console().ram().read_bytes(bytes, 4), (std::vector<uint8_t>{0xAB, 0xAB, 0xAB, 1}));
}

// The envelope by number: a 7-bit index, or 15 bits when the first byte has
// bit 7 set, into the seven-byte records of the channel's song.
TEST(MusicEnvelope, TheIndexedEnvelopeFillsTheChannel) {
    SynthFixture synth;
    uint8_t* rdram = synth.rdram();
    const double numerator = 255.0;
    write_double(rdram, boot::drum_envelope_numerator, numerator);
    const uint32_t channel = records_address + 0x7000;
    const uint32_t song = records_address + 0x7200;
    const uint32_t envelopes = records_address + 0x7300;
    word(rdram, channel + 0x74) = song;
    word(rdram, song + 0x18) = envelopes;
    const uint8_t first[7] = {0, 10, 4, 100, 5, 60, 3};
    const uint8_t far[7] = {3, 0, 2, 127, 1, 127, 2};
    for (uint32_t i = 0; i < 7; ++i) {
        byte(rdram, envelopes + 7 * 2 + i) = first[i];
        byte(rdram, envelopes + 7 * 0x123 + i) = far[i];
    }
    const uint32_t stream = records_address + 0x7100;
    byte(rdram, stream) = 2;
    byte(rdram, stream + 1) = 0x81;
    byte(rdram, stream + 2) = 0x23;

    EXPECT_EQ(synth.call(func_800069F0, {channel, stream}), stream + 1);
    EXPECT_EQ(byte(rdram, channel + 0xBF), 1) << "a time unit of 0 counts as 1";
    EXPECT_EQ(word(rdram, channel + 0x64), 1024u);
    EXPECT_EQ(byte(rdram, channel + 0xC0), 10);
    EXPECT_EQ(byte(rdram, channel + 0xC6), 4);
    EXPECT_EQ(byte(rdram, channel + 0xC1), 100);
    EXPECT_EQ(byte(rdram, channel + 0xC7), 5);
    EXPECT_EQ(byte(rdram, channel + 0xC2), 60);
    EXPECT_EQ(byte(rdram, channel + 0xC8), 3);
    EXPECT_EQ(std::bit_cast<float>(word(rdram, channel + 0x58)), static_cast<float>(numerator / 4 * 90));
    EXPECT_EQ(std::bit_cast<float>(word(rdram, channel + 0x5C)), static_cast<float>(numerator / 5 * -40));
    EXPECT_EQ(std::bit_cast<float>(word(rdram, channel + 0x60)), static_cast<float>(numerator / 3));

    EXPECT_EQ(synth.call(func_800069F0, {channel, stream + 1}), stream + 3);
    EXPECT_EQ(byte(rdram, channel + 0xBF), 3);
    EXPECT_EQ(word(rdram, channel + 0x64), 341u);
    EXPECT_EQ(std::bit_cast<float>(word(rdram, channel + 0x58)), static_cast<float>(numerator / 2 * 127));
}

} // namespace
