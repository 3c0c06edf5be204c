// The classic synthesizer the game carries unused, on crafted console RAM:
// its frame in 160-sample chunks, its players, its filters' commands and
// its effect unit's parameters and delay line.
#include "audio_data.hpp"
#include "synth_fixture.hpp"

#include <boot/audio_library.hpp>
#include <boot/audio_names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

using namespace game_audio_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t globals = 0x80650000;
constexpr uint32_t config = 0x80651000;
// Twelve 20-byte players end 0xF0 bytes in, so at most twelve fit before count_word, 0x100 bytes
// on.
constexpr uint32_t players = 0x80652000; // 20 bytes each
constexpr uint32_t count_word = 0x80652100;
// Holds the 16-bit DMEM address that each pull takes by reference, so it is written as a half and
// set before a pull whose output address matters.
constexpr uint32_t position_word = 0x80652104;

// A plain function registered as a handler cannot reach the fixture object, so the calls are kept
// in a function-local static. It outlives each test, which is why SetUp clears it.
std::vector<uint32_t>& handler_calls() {
    static std::vector<uint32_t> calls;
    return calls;
}

// A player handler that asks to run again after 100 ms.
void classic_player(uint8_t*, dideve_context* ctx) {
    // r4 carries the first argument, the player's own address, so the list records which players
    // ran and in what order.
    handler_calls().push_back(static_cast<uint32_t>(ctx->r4));
    // r2 is the return value, in microseconds. 100 ms is longer than the 100 and 400 sample frames
    // used here, so a player runs once per alAudioFrame call.
    ctx->r2 = 100000;
}

class ClassicSynth : public testing::Test {
protected:
    // The heap is set up before anything that may allocate from it, then the configuration block
    // is filled in. alInit is left to init(), so a test can still plant an effect table or choose
    // an effect type first.
    void SetUp() override {
        handler_calls().clear();
        synth.call(func_8000B3A0, {heap_base, heap_size});
        // Two voices; voice() has the same 2 written into its count and must change with it.
        word(rdram(), config + 0x04) = 2;
        word(rdram(), config + 0x08) = 16;
        word(rdram(), config + 0x10) = synth.call(func_8000AAD0, {4, 2048});
        word(rdram(), config + 0x14) = boot::audio_heap;
        word(rdram(), config + 0x18) = output_rate;
        word(rdram(), boot::audio_control_flags) = 1;
    }
    uint8_t* rdram() { return synth.rdram(); }
    void init(uint8_t effect_type = 0) {
        byte(rdram(), config + 0x1C) = effect_type;
        synth.call(alInit, {globals, config});
    }
    // Links the player by hand at the head of the list, so the sample at which it is due can be
    // chosen freely. Because each one goes in front, adding 0, 1 and 2 leaves the list as 2, 1, 0.
    void add_player(uint32_t index, uint32_t due) {
        const uint32_t p = players + 20 * index;
        word(rdram(), p + 0x08) = synth.console().address_of(classic_player);
        word(rdram(), p + 0x10) = due;
        word(rdram(), p) = word(rdram(), globals);
        word(rdram(), globals) = p;
    }
    // Commands are 8 bytes with the opcode in the top byte of the first word, so the result lists
    // the opcodes in issue order from list_address up to, but not including, `end`.
    std::vector<uint32_t> opcodes(uint32_t end) {
        std::vector<uint32_t> ops;
        for (uint32_t at = list_address; at < end; at += 8)
            ops.push_back(word(rdram(), at) >> 24);
        return ops;
    }
    // Index 1 is the list head and takes no step; index 0 takes one. Only 0 and 1 are valid, and
    // only while both voices are still on the free list, as they are right after init().
    uint32_t voice(uint32_t index) {
        // Voices sit in one array; the free list holds them newest first.
        uint32_t v = word(rdram(), globals + 0x04);
        for (uint32_t i = 1; i < 2 - index; ++i)
            v = word(rdram(), v);
        return v;
    }

    // The handler is registered with the fixture here so that address_of can give add_player a
    // console address for it.
    SynthFixture synth{{classic_player}};
};

// 400 samples split into 160 + 160 + 80. At 2 bytes a sample that makes clears of 320, 320 and 160
// bytes, and at 4 bytes a stereo pair the output address advances by 640 bytes after each full
// chunk.
TEST_F(ClassicSynth, AFrameIsBuiltInChunksOfAtMost160Samples) {
    init();
    add_player(0, 0);
    const uint32_t out = 0x00630000;
    const uint32_t end = synth.call(alAudioFrame, {list_address, count_word, out, 400});
    std::vector<uint32_t> segments;
    std::vector<uint32_t> chunk_bytes;
    std::vector<uint32_t> saved;
    for (uint32_t at = list_address; at < end; at += 8) {
        const uint32_t w0 = word(rdram(), at);
        const uint32_t w1 = word(rdram(), at + 4);
        // Opcode 7 opens each chunk, so counting it counts the chunks, and the first must sit at
        // the very start of the list.
        if (w0 >> 24 == 7) {
            segments.push_back(at);
            EXPECT_EQ(w0, 0x07000000u);
            EXPECT_EQ(w1, 0u);
        }
        // The whole first word is compared, DMEM address included, so that the other clears of a
        // chunk are not counted.
        if (w0 == 0x02000440u) // the main bus's clear of main left
            chunk_bytes.push_back(w1);
        if (w0 >> 24 == 6)
            saved.push_back(w1);
    }
    EXPECT_EQ(segments.size(), 3u);
    EXPECT_EQ(segments.front(), list_address);
    EXPECT_EQ(chunk_bytes, (std::vector<uint32_t>{320, 320, 160}));
    EXPECT_EQ(saved, (std::vector<uint32_t>{out, out + 640, out + 1280}));
    // The count is in commands, not bytes, hence the division by 8.
    EXPECT_EQ(word(rdram(), count_word), (end - list_address) / 8);
    EXPECT_EQ(word(rdram(), globals + 0x20), 400u);
    EXPECT_EQ(handler_calls().size(), 1u);
}

TEST_F(ClassicSynth, PlayersRunByDueTimeAndASecondInitChangesNothing) {
    init();
    // A nonzero value is planted so that the 0 read back proves the call wrote it. Without a
    // player the list stays empty and its start is returned.
    word(rdram(), count_word) = 5;
    EXPECT_EQ(synth.call(alAudioFrame, {list_address, count_word, 0, 400}), list_address) << "no player";
    EXPECT_EQ(word(rdram(), count_word), 0u);

    // The list reads 2, 1, 0 with dues 10, 50, 50, all inside the 100 samples asked for. Player 2
    // runs first, then 1 before 0 because equal dues keep list order.
    add_player(0, 50);
    add_player(1, 50); // in front of player 0
    add_player(2, 10);
    synth.call(alAudioFrame, {list_address, count_word, 0, 100});
    EXPECT_EQ(handler_calls(), (std::vector<uint32_t>{players + 40, players + 20, players}))
        << "the earliest first, equals in list order";

    const uint32_t heap_used = synth.call(func_8000B41C);
    // The second call names a different globals block, so if it took effect, either the stored
    // pointer or the heap's use would change.
    synth.call(alInit, {globals + 0x100, config});
    EXPECT_EQ(word(rdram(), boot::classic_globals_word), globals);
    EXPECT_EQ(synth.call(func_8000B41C), heap_used);
}

// The save filter is pulled directly with a count of 0. It pulls the main bus, which pulls the aux
// bus, and as no voice is playing nothing else adds commands.
TEST_F(ClassicSynth, APullForNoSamplesLeavesOnlyTheBusesAndTheSave) {
    init();
    const uint32_t save = word(rdram(), globals + 0x38);
    half(rdram(), position_word) = 0;
    const uint32_t end = synth.call_with_stack(alSavePull, {save, position_word, 0, 0}, {list_address});
    // Main bus: two clears, the aux bus's two clears, set buffers and two
    // mixes; then the save: set buffers, interleave, set buffers, save.
    EXPECT_EQ(opcodes(end), (std::vector<uint32_t>{2, 2, 2, 2, 8, 12, 12, 8, 13, 8, 6}));
    // The clears are still issued, but each with a length of 0 bytes.
    for (uint32_t at = list_address; at < end; at += 8) {
        if (word(rdram(), at) >> 24 == 2) {
            EXPECT_EQ(word(rdram(), at + 4), 0u);
        }
    }
}

TEST_F(ClassicSynth, VoiceFiltersTrimClampAndSquareAsTheyAreSet) {
    init();
    const uint32_t v = voice(0);
    const uint32_t loader = v + 0x10;
    const uint32_t resampler = v + 0x58;
    const uint32_t mixer = v + 0x8C;
    // A voice's filters form a chain, each one's first word naming its source: mixer, resampler,
    // loader. The asserts confirm the offsets above before the rest of the test writes through
    // them.
    ASSERT_EQ(word(rdram(), v + 0x0C), mixer);
    ASSERT_EQ(word(rdram(), mixer), resampler);
    ASSERT_EQ(word(rdram(), resampler), loader);

    // Type 0 is ADPCM, stored in frames of 9 bytes, so a length of 100 is cut to 11 whole frames,
    // 99 bytes.
    const uint32_t table = records_address + 0x2000;
    word(rdram(), table + 0x00) = 0x80500000;
    word(rdram(), table + 0x04) = 100;
    byte(rdram(), table + 0x08) = 0;
    word(rdram(), table + 0x10) = records_address + 0x2200;
    synth.call(alLoadParam, {loader, 5, table});
    EXPECT_EQ(word(rdram(), table + 0x04), 99u);

    // A ratio above the limit becomes 1.99996, which quantises to 65534 / 32768.
    word(rdram(), resampler + 0x18) = std::bit_cast<uint32_t>(2.5f);
    half(rdram(), position_word) = 0;
    const uint32_t end = synth.call_with_stack(alResamplePull, {resampler, position_word, 160, 0}, {list_address});
    // The resample command is the last one issued, and the low half of its first word is the
    // pitch: 1.99996 × 32768 = 65534.7, truncated to 65534, or 0xFFFE. The rounded ratio is also
    // stored back in the filter.
    const uint32_t resample = end - 8;
    EXPECT_EQ(word(rdram(), resample) >> 24, 5u);
    EXPECT_EQ(word(rdram(), resample) & 0xFFFF, 0xFFFEu);
    EXPECT_EQ(std::bit_cast<float>(word(rdram(), resampler + 0x18)), 65534.0f / 32768.0f);

    // A volume event of 0x4000 squares to 0x2000.
    const uint32_t e = synth.call(__allocParam);
    ASSERT_NE(e, 0u);
    // A delta of 0 makes the event due at once, so the next pull applies it: 0x4000 × 0x4000 >> 15
    // = 0x2000. The mixer's word at 0x3C reads 0 once the event has been taken up.
    word(rdram(), e + 0x04) = 0;
    half(rdram(), e + 0x08) = 11;
    word(rdram(), e + 0x0C) = 0x4000;
    word(rdram(), e + 0x10) = 0;
    synth.call(alEnvmixerParam, {mixer, 3, e});
    synth.call_with_stack(alEnvmixerPull, {mixer, position_word, 160, 0}, {list_address});
    EXPECT_EQ(half(rdram(), mixer + 0x1A), 0x2000);
    EXPECT_EQ(word(rdram(), mixer + 0x3C), 0u);
}

TEST_F(ClassicSynth, LoadersEndInSilenceAndEndlessLoopsKeepTheirCount) {
    init();
    const uint32_t loader = voice(0) + 0x10;
    const uint32_t table = records_address + 0x2000;
    // A 16-bit sample whose read position is past its end.
    word(rdram(), table + 0x00) = 0x80500000;
    word(rdram(), table + 0x04) = 64;
    byte(rdram(), table + 0x08) = 1;
    word(rdram(), table + 0x0C) = 0;
    synth.call(alLoadParam, {loader, 5, table});
    // The read position is 36 bytes past the 64-byte sample, so nothing is loaded: 80 samples
    // become one clear of 160 bytes at DMEM 0x140, while the position still moves on by 160.
    word(rdram(), loader + 0x44) = 0x80500000 + 100;
    half(rdram(), position_word) = 0x140;
    uint32_t end = synth.call_with_stack(alRaw16Pull, {loader, position_word, 80, 0}, {list_address});
    EXPECT_EQ(opcodes(end), std::vector<uint32_t>{2});
    EXPECT_EQ(word(rdram(), list_address), 0x02000140u);
    EXPECT_EQ(word(rdram(), list_address + 4), 160u);
    EXPECT_EQ(word(rdram(), loader + 0x44), 0x80500000u + 100 + 160);

    // An ADPCM loop played for ever never counts down.
    const uint32_t loop = records_address + 0x2100;
    byte(rdram(), table + 0x08) = 0;
    // 0x900 bytes are exactly 256 frames, so nothing is trimmed, and the sample runs well past the
    // loop's end at 64.
    word(rdram(), table + 0x04) = 0x900;
    word(rdram(), table + 0x0C) = loop;
    word(rdram(), table + 0x10) = records_address + 0x2200;
    word(rdram(), loop + 0x00) = 16;
    word(rdram(), loop + 0x04) = 64;
    word(rdram(), loop + 0x08) = 0xFFFFFFFF;
    synth.call(alLoadParam, {loader, 5, table});
    // Four pulls take 640 samples: 64 up to the loop's end, then 12 turns of 48. The position can
    // therefore land on the loop's edge, so the bounds checked below include both ends.
    for (int pull = 0; pull < 4; ++pull) {
        half(rdram(), position_word) = 0x140;
        synth.call_with_stack(alAdpcmPull, {loader, position_word, 160, 0}, {list_address});
    }
    EXPECT_EQ(word(rdram(), loader + 0x24), 0xFFFFFFFFu);
    EXPECT_GE(word(rdram(), loader + 0x38), 16u);
    EXPECT_LE(word(rdram(), loader + 0x38), 64u);
}

// Effect type 1's preset: two sections, the second with a low-pass filter.
constexpr uint32_t preset[] = {2, 800, 13, 400, 0, 0, 0x7FFF, 0, 0, 0, 400, 600, 0, 0, 0x4000, 0, 0, 0x1000};

TEST_F(ClassicSynth, TheEffectUnitTakesItsPresetAndItsParametersOneAtATime) {
    // The table has to be in RAM before init(1), which builds the effect unit from it.
    plant_effect_table(rdram(), boot::classic_effect_tables[0], preset, std::size(preset));
    init(1);
    const uint32_t unit = word(rdram(), globals + 0x34) + 0x20;
    // Sections are 40 bytes apart, each with its filter pointer at 0x20, which is 0 where the
    // preset gives no low-pass cutoff.
    const uint32_t delays = word(rdram(), unit + 0x20);
    const uint32_t second_filter = word(rdram(), delays + 40 + 0x20);
    ASSERT_EQ(byte(rdram(), unit + 0x24), 2);
    EXPECT_EQ(word(rdram(), delays), 13u) << "a preset's tap stays as it is";
    ASSERT_NE(second_filter, 0u);
    EXPECT_EQ(word(rdram(), delays + 0x20), 0u);
    EXPECT_EQ(word(rdram(), word(rdram(), word(rdram(), globals + 0x30) + 0x1C)), unit)
        << "the unit feeds the main bus";

    const uint32_t value = records_address + 0x5000;
    // The value is passed by address. Codes from 2 up are 2 + 8 × section + field: 2 and 10 are
    // the first taps of sections 0 and 1, 9 and 17 their cutoffs. Clearing three bits turns 13
    // into 8 and 205 into 200.
    auto set = [&](uint32_t code, uint32_t v) {
        word(rdram(), value) = v;
        EXPECT_EQ(synth.call(alFxParamHdl, {unit, code, value}), 0u);
    };
    set(2, 13);
    EXPECT_EQ(word(rdram(), delays), 8u) << "set taps lose their low three bits";
    set(10, 205);
    EXPECT_EQ(word(rdram(), delays + 40), 200u);
    set(17, 0);
    EXPECT_EQ(static_cast<int16_t>(half(rdram(), second_filter + 2)), 0x4000) << "a cutoff of 0";
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(half(rdram(), second_filter + 8 + 2 * i), 0u);
    set(9, 0x1000); // section 0 has no filter: nothing changes
    set(0, 99);
    set(1, 99);
    // The tap set earlier is still 8, so codes 0 and 1 did not spill into the first section.
    EXPECT_EQ(word(rdram(), delays), 8u);
}

TEST_F(ClassicSynth, TheDelayLineWrapsOnlyPastItsEnd) {
    plant_effect_table(rdram(), boot::classic_effect_tables[0], preset, std::size(preset));
    init(1);
    const uint32_t unit = word(rdram(), globals + 0x34) + 0x20;
    const uint32_t base = word(rdram(), unit + 0x14);
    // The preset's 800 samples of 2 bytes make a line of 1600 bytes.
    const uint32_t end_of_line = base + 1600;
    // A span ending exactly at the end is one load.
    uint32_t end = synth.call_with_stack(_loadBuffer, {unit, end_of_line - 320, 0x000, 160}, {list_address});
    EXPECT_EQ(opcodes(end), (std::vector<uint32_t>{8, 4, 8}));
    // Starting 2 bytes later pushes the last sample past the end, so the span is split into a
    // second load from the start of the line.
    end = synth.call_with_stack(_loadBuffer, {unit, end_of_line - 318, 0x000, 160}, {list_address});
    EXPECT_EQ(opcodes(end), (std::vector<uint32_t>{8, 4, 8, 4, 8}));
    // A frame that ends exactly at the end leaves the position there.
    word(rdram(), unit + 0x18) = end_of_line - 320;
    half(rdram(), position_word) = 0;
    synth.call_with_stack(alFxPull, {unit, position_word, 160, 0}, {list_address});
    EXPECT_EQ(word(rdram(), unit + 0x18), end_of_line);
    // The next 320 bytes do pass the end, so 1600 is taken off: base + 1600 + 320 becomes base +
    // 320.
    synth.call_with_stack(alFxPull, {unit, position_word, 160, 0}, {list_address});
    EXPECT_EQ(word(rdram(), unit + 0x18), base + 320);
}

} // namespace
