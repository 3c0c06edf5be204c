// The command lists the compact synthesizer writes, word for word against
// commands built from the list's format: an empty sub-frame, a voice that
// decodes ADPCM across its loop, the effect unit's sequence, a delay line
// split across its wrap and a section with chorus and low-pass.
#include "audio_data.hpp"
#include "command_reference.hpp"
#include "synth_fixture.hpp"

#include <boot/audio_library.hpp>
#include <boot/audio_names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace {

using namespace game_audio_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t output_physical = output_address - 0x80000000u;

uint32_t physical(uint32_t address) { return address & 0x1FFFFFFF; }

TEST(AudioCommandList, AnEmptySubFrameIsTheMainBusAroundTheVoiceBus) {
    SynthFixture synth;
    synth.build(2, 8, false);
    word(synth.rdram(), synth.driver() + 0x48) = output_physical;
    const uint32_t end = synth.call(func_8000E460, {0, list_address});
    const std::vector<Command> expected{
        {0x020004E0, 0x000002E0}, {0x020007C0, 0x000002E0},   {0x0C007FFF, 0x07C004E0},
        {0x0C007FFF, 0x09300650}, {0x0D000000, std::nullopt}, {0x062E0000, output_physical},
    };
    EXPECT_EQ(read_commands(synth.rdram(), list_address, end), expected);
}

TEST(AudioCommandList, AFrameWithoutAPlayerWritesNothing) {
    SynthFixture synth;
    synth.build(2, 8, false);
    const uint32_t count_word = records_address + 0x3000;
    word(synth.rdram(), count_word) = 99;
    EXPECT_EQ(synth.call(func_8000E170, {list_address, count_word, output_physical, 552}), list_address);
    EXPECT_EQ(word(synth.rdram(), count_word), 0u);
}

// A voice at unity pitch whose position lies exactly at the end of a
// 100-sample loop (samples 20 to 120, five passes left) asked for one
// sub-frame: an empty decode, then two passes from the loop start of 100
// and 84 samples, each loaded, decoded from the loop state and moved
// behind the part before; then the move into place and the envelope.
TEST(AudioCommandList, AVoiceDecodesAdpcmAcrossItsLoop) {
    SynthFixture synth;
    synth.build(1, 8, false);
    uint8_t* rdram = synth.rdram();
    const uint32_t voice = synth.physical_voice(0);
    const uint32_t table = records_address + 0x2000;
    const uint32_t loop = records_address + 0x2100;
    const uint32_t book = records_address + 0x2200;
    const uint32_t data = 0x80500001; // odd: the loads start three bytes before an 8-byte boundary
    word(rdram, table + 0x00) = data;
    word(rdram, table + 0x04) = 0x1000;
    byte(rdram, table + 0x08) = 0;
    word(rdram, table + 0x0C) = loop;
    word(rdram, table + 0x10) = book;
    word(rdram, loop + 0x00) = 20;
    word(rdram, loop + 0x04) = 120;
    word(rdram, loop + 0x08) = 5;
    for (uint32_t i = 0; i < 32; ++i)
        byte(rdram, loop + 0x0C + i) = static_cast<uint8_t>(i + 1);
    word(rdram, book + 0x00) = 2;
    word(rdram, book + 0x04) = 1;
    synth.call(n_alLoadParam, {voice, 5, table});
    word(rdram, voice + 0x30) = 120; // position
    word(rdram, voice + 0x34) = 8;   // samples of the frame used
    word(rdram, voice + 0x38) = 0;   // the decoder has history
    word(rdram, voice + 0x48) = 1;   // unity pitch
    word(rdram, voice + 0x84) = 1;   // playing
    half(rdram, voice + 0x58) = 64;
    half(rdram, voice + 0x5A) = 0x4000;
    half(rdram, voice + 0x60) = 0x7000;
    half(rdram, voice + 0x62) = 0x1000;

    const uint32_t end = synth.call(n_alEnvmixerPull, {voice, 0, list_address});

    const uint32_t state = word(rdram, voice + 0x0C);
    const uint32_t loop_state = physical(word(rdram, voice + 0x10));
    // Both passes start at the frame after the loop start's: data + 18,
    // physical 0x00500013, so 3 bytes of alignment.
    const uint32_t frames = 0x00500010;
    const auto left_target = static_cast<uint16_t>((gain_at(64) * 0x4000) >> 15);
    const auto right_target = static_cast<uint16_t>((gain_at(63) * 0x4000) >> 15);
    const std::vector<Command> expected{
        command::codebook(32, physical(book + 8)),
        command::adpcm(state, 0, 0, 0, 0x170),
        // Pass 1: 100 samples, 88 to decode past the loop start's frame (6
        // frames, 54 bytes + 3 → a load of 64), output at 0x1A0.
        command::load(0, 64, frames),
        command::set_loop(loop_state),
        command::adpcm(state, 2, 176, 3, 0x1A0),
        command::move(0x1A8, 0x180, 200),
        // Pass 2: 84 samples, 72 to decode (5 frames, 45 + 3 → 56), output
        // at 0x260, placed after pass 1.
        command::load(0, 56, frames),
        command::set_loop(loop_state),
        command::adpcm(state, 2, 144, 3, 0x260),
        command::move(0x268, 0x248, 168),
        command::move(0x180, 0x000, 368),
        command::set_volume(0, left_target, 0x7FFFFFFF),
        command::set_volume(6, 1, 0x70001000),
        command::set_volume(4, right_target, 0x7FFFFFFF),
        command::envelope_mixer(1, 1, physical(word(rdram, voice + 0x54))),
    };
    EXPECT_EQ(read_commands(rdram, list_address, end), expected);
    EXPECT_EQ(word(rdram, voice + 0x30), 104u) << "loop start + 84";
    EXPECT_EQ(word(rdram, voice + 0x1C), 3u);
    EXPECT_EQ(word(rdram, voice + 0x34), 8u);
    EXPECT_EQ(word(rdram, voice + 0x3C), data + 18 + 45);
}

// The effect unit over the start table: one section with input tap 0,
// output tap 2000, feedback 0x4000 and gain 0x7FFF on a 4000-sample line.
TEST(AudioCommandList, TheEffectUnitFoldsSavesLoadsMixesAndMovesItsWetSignal) {
    SynthFixture synth;
    synth.build(1, 8, true);
    uint8_t* rdram = synth.rdram();
    const uint32_t unit = word(rdram, word(rdram, synth.driver() + 0x34) + 0x20);
    const uint32_t line = word(rdram, unit + 0x14);
    ASSERT_EQ(word(rdram, unit + 0x18), line);
    const uint32_t end = synth.call(func_8000CEC0, {0, list_address});
    const std::vector<Command> expected{
        command::clear(0x7C0, 736),
        command::mix(0xDA83, 0x7C0, 0x7C0),
        command::mix(0x5A82, 0x930, 0x7C0),
        command::save(0x7C0, 368, physical(line)),
        command::clear(0x930, 368),
        command::load(0x000, 368, physical(line)),
        command::load(0x170, 368, physical(line + 4000)), // 2000 samples behind, wrapped
        command::mix(0x4000, 0x170, 0x000),
        command::save(0x000, 368, physical(line)),
        command::save(0x170, 368, physical(line + 4000)),
        command::mix(0x7FFF, 0x170, 0x930),
        command::move(0x930, 0x7C0, 368),
    };
    EXPECT_EQ(read_commands(rdram, list_address, end), expected);
    EXPECT_EQ(word(rdram, unit + 0x18), line + 368);
}

TEST(AudioCommandList, SpansOfTheDelayLineSplitAtItsEnd) {
    SynthFixture synth;
    synth.build(1, 8, true);
    uint8_t* rdram = synth.rdram();
    const uint32_t unit = word(rdram, word(rdram, synth.driver() + 0x34) + 0x20);
    const uint32_t line = word(rdram, unit + 0x14);
    const uint32_t line_end = line + 8000;
    word(rdram, unit + 0x18) = line_end - 100;

    const uint32_t end = synth.call(func_8000CEC0, {0, list_address});
    const std::vector<Command> written = read_commands(rdram, list_address, end);
    ASSERT_GE(written.size(), 8u);
    // The input's save and the section's load of it, each as 100 bytes at
    // the end and 268 at the start.
    EXPECT_EQ(written[3], command::save(0x7C0, 100, physical(line_end - 100)));
    EXPECT_EQ(written[4], command::save(0x7C0 + 100, 268, physical(line)));
    EXPECT_EQ(written[6], command::load(0x000, 100, physical(line_end - 100)));
    EXPECT_EQ(written[7], command::load(0x064, 268, physical(line)));
    // The write position passed the end and wrapped.
    EXPECT_EQ(word(rdram, unit + 0x18), line + 268);

    // A span ending exactly at the end stays whole; one before the start
    // wraps up by the line's length first.
    const uint32_t whole = synth.call(_n_saveBuffer, {unit, line_end - 368, 0x7C0, list_address});
    EXPECT_EQ(read_commands(rdram, list_address, whole),
              std::vector<Command>{command::save(0x7C0, 368, physical(line_end - 368))});
    const uint32_t below = synth.call_with_stack(_n_loadBuffer, {unit, line - 400, 0x170, 184}, {list_address});
    EXPECT_EQ(read_commands(rdram, list_address, below),
              std::vector<Command>{command::load(0x170, 368, physical(line_end - 400))});
}

// A section with a chorus and a low-pass filter: its output tap is read
// through the shared resampler at a modulated ratio, filtered, and never
// written back.
TEST(AudioCommandList, AChorusSectionReadsItsTapThroughTheResamplerAndFilters) {
    SynthFixture synth;
    // input 0, output 2000, feedback 0, feed-forward 0, gain 0x7FFF, chorus
    // rate 3000, depth 10, cutoff 0x2000.
    const uint32_t table[] = {1, 4000, 0, 2000, 0, 0, 0x7FFF, 3000, 10, 0x2000};
    plant_effect_table(synth.rdram(), boot::effect_start_table, table, std::size(table));
    synth.build(1, 8, true);
    uint8_t* rdram = synth.rdram();
    const uint32_t unit = word(rdram, word(rdram, synth.driver() + 0x34) + 0x20);
    const uint32_t line = word(rdram, unit + 0x14);
    const uint32_t delay = word(rdram, unit + 0x20);
    const uint32_t filter = word(rdram, delay + 0x20);
    const uint32_t chorus = word(rdram, delay + 0x24);
    ASSERT_EQ(filter, word(rdram, boot::effect_low_pass));
    ASSERT_EQ(chorus, word(rdram, boot::effect_chorus_resampler));

    // The filter's coefficients: gain 0x4000 - c and powers of c / scale
    // for c = cutoff / 2.
    const int32_t c = 0x1000;
    EXPECT_EQ(static_cast<int16_t>(half(rdram, filter + 2)), 0x4000 - c);
    EXPECT_EQ(static_cast<int16_t>(half(rdram, filter + 8 + 2 * 7)), 0);
    EXPECT_EQ(static_cast<int16_t>(half(rdram, filter + 8 + 2 * 8)), c);
    const double f = c / low_pass_scale_value;
    EXPECT_EQ(static_cast<int16_t>(half(rdram, filter + 8 + 2 * 9)),
              static_cast<int16_t>(f * f * low_pass_scale_value));

    // The modulator after one sub-frame, and the ratio and count it gives.
    const auto rate = static_cast<float>(2.0 * static_cast<double>(3000.0f * 0.001f) / output_rate);
    float phase = 1.0f + rate * 184.0f;
    if (phase > modulation_bound)
        phase = static_cast<float>(phase - modulation_wrap_value);
    const auto depth = static_cast<float>(2000.0 * depth_scale_value * 10.0);
    const float offset = depth * static_cast<float>(std::fabs(phase) - modulation_centre_value);
    const float shift = static_cast<float>(static_cast<int32_t>(offset / 2000.0f * 32768.0f)) / 32768.0f;
    const auto ratio = static_cast<float>(chorus_base - shift);
    const float needed = ratio * 184.0f;
    const auto count = static_cast<int32_t>(needed);
    // The tap lies 2000 samples behind the write position at the line's
    // start, wrapped to 4000 bytes in; it is 8-byte aligned.
    const uint32_t tap = line + 4000;

    const uint32_t end = synth.call(func_8000CEC0, {0, list_address});
    const std::vector<Command> written = read_commands(rdram, list_address, end);
    const std::vector<Command> section(written.begin() + 5, written.end());
    const std::vector<Command> expected{
        command::load(0x000, 368, physical(line)),
        command::load(0x2E0, 2 * static_cast<uint32_t>(count), physical(tap)),
        command::resample(physical(word(rdram, boot::effect_chorus_state)), 1,
                          static_cast<uint32_t>(static_cast<int32_t>(ratio * 32768.0f)) & 0xFFFF, 0x2E0, 1),
        command::codebook(32, physical(filter + 8)),
        command::pole_filter(1, static_cast<uint16_t>(0x4000 - c), 0x170,
                             physical(word(rdram, boot::effect_low_pass_state))),
        command::mix(0x7FFF, 0x170, 0x930),
        command::move(0x930, 0x7C0, 368),
    };
    EXPECT_EQ(section, expected);
    EXPECT_EQ(static_cast<int32_t>(word(rdram, delay + 0x18)), count - 184);
    EXPECT_EQ(std::bit_cast<float>(word(rdram, chorus + 0x20)), needed - static_cast<float>(count));
    EXPECT_EQ(word(rdram, chorus + 0x24), 0u);
    EXPECT_EQ(word(rdram, filter + 0x2C), 0u);
}

} // namespace
