// The compact synthesizer's timing and voices on crafted console RAM: a
// frame split into sub-frames, players due inside and past a frame, events
// at sub-frame boundaries, the stealing rule, an exhausted event pool and
// the ramps and quantities the events set.
#include "audio_data.hpp"
#include "command_reference.hpp"
#include "synth_fixture.hpp"

#include <boot/audio_library.hpp>
#include <boot/audio_names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace game_audio_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

constexpr uint32_t player_record = records_address + 0x4000;
constexpr uint32_t count_word = records_address + 0x4040;

// Samples for a player's interval, as the synthesizer converts it.
uint32_t samples_for(uint32_t microseconds) {
    const float product = static_cast<float>(microseconds) * static_cast<float>(output_rate);
    return static_cast<uint32_t>(
        static_cast<float>(static_cast<double>(product) * time_scale_value + time_offset_value));
}

struct PlayerLog {
    std::vector<uint32_t> event_times; // the synthesizer's event time at each call
    uint32_t interval = 0;             // microseconds it asks for
};

PlayerLog& player_log() {
    static PlayerLog log;
    return log;
}

void logging_player(uint8_t* rdram, dideve_context* ctx) {
    player_log().event_times.push_back(word(rdram, boot::synth_globals + 0x1C));
    ctx->r2 = player_log().interval;
}

void add_player(SynthFixture& synth, uint32_t due_ahead) {
    word(synth.rdram(), player_record + 0x08) = synth.console().address_of(logging_player);
    synth.call(n_alSynAddPlayer, {player_record});
    word(synth.rdram(), player_record + 0x10) += due_ahead;
}

uint32_t frame(SynthFixture& synth, uint32_t samples) {
    return synth.call(func_8000E170, {list_address, count_word, output_address & 0x1FFFFFFF, samples});
}

// The events queued on a physical voice: type and time.
std::vector<std::pair<int16_t, uint32_t>> queued(uint8_t* rdram, uint32_t voice) {
    std::vector<std::pair<int16_t, uint32_t>> events;
    for (uint32_t e = word(rdram, voice + 0x7C); e != 0; e = word(rdram, e))
        events.emplace_back(static_cast<int16_t>(half(rdram, e + 8)), word(rdram, e + 4));
    return events;
}

// A plain ADPCM wavetable for a voice that has to play.
void give_wavetable(SynthFixture& synth, uint32_t voice) {
    const uint32_t table = records_address + 0x2000;
    word(synth.rdram(), table + 0x00) = 0x80500000;
    word(synth.rdram(), table + 0x04) = 0x1000;
    word(synth.rdram(), table + 0x0C) = 0;
    word(synth.rdram(), table + 0x10) = records_address + 0x2200;
    synth.call(n_alLoadParam, {voice, 5, table});
}

class Scheduling : public testing::Test {
protected:
    void SetUp() override { player_log() = {}; }
    uint8_t* rdram() { return synth.rdram(); }
    uint32_t driver_word(uint32_t offset) { return word(rdram(), synth.driver() + offset); }

    SynthFixture synth{{logging_player}};
};

TEST_F(Scheduling, AFrameOf552SamplesIsThreeSubFramesSavedBehindOneAnother) {
    synth.build(2, 8, false);
    player_log().interval = 1000000;
    add_player(synth, 0);
    const uint32_t end = frame(synth, 552);
    const std::vector<Command> written = read_commands(rdram(), list_address, end);
    std::vector<uint32_t> saves;
    for (const Command& c : written) {
        if (c.w0 >> 24 == 6)
            saves.push_back(*c.w1);
    }
    const uint32_t out = output_address & 0x1FFFFFFF;
    EXPECT_EQ(saves, (std::vector<uint32_t>{out, out + 736, out + 1472}));
    EXPECT_EQ(driver_word(0x20), 552u);
    EXPECT_EQ(word(rdram(), count_word), (end - list_address) / 8);
    EXPECT_EQ(player_log().event_times, std::vector<uint32_t>{0});
}

TEST_F(Scheduling, APlayerRunsForEveryCallDueWithinTheFrame) {
    struct Case {
        uint32_t ahead;
        uint32_t interval; // microseconds
        std::vector<uint32_t> event_times;
    };
    const uint32_t step = samples_for(9070);
    const std::vector<Case> cases{
        {600, 9070, {}},
        {552, 9070, {}},
        {551, 9070, {544}},
        {0, 9070, {0, step & ~15u, (2 * step) & ~15u}},
    };
    for (const Case& c : cases) {
        SynthFixture local{{logging_player}};
        player_log() = {};
        local.build(1, 8, false);
        player_log().interval = c.interval;
        add_player(local, c.ahead);
        frame(local, 552);
        EXPECT_EQ(player_log().event_times, c.event_times) << "due " << c.ahead << " samples ahead";
        // The player is due after the frame, and the event time lies on a
        // 16-sample step.
        const uint32_t driver = local.driver();
        EXPECT_GE(static_cast<int32_t>(word(local.rdram(), player_record + 0x10) - word(local.rdram(), driver + 0x20)),
                  0);
        EXPECT_EQ(word(local.rdram(), driver + 0x1C) % 16, 0u);
    }
}

// A voice playing in a sub-frame; an event whose time lies 91 samples into
// the sub-frame applies before it, 92 after it.
TEST_F(Scheduling, AnEventTakesEffectAtTheNearestSubFrameBoundary) {
    for (const uint32_t late : {91u, 92u}) {
        SynthFixture local;
        uint8_t* ram = local.rdram();
        local.build(1, 8, false);
        const uint32_t owner = local.allocate_voice(0, 5);
        const uint32_t voice = local.physical_voice(0);
        give_wavetable(local, voice);
        word(ram, voice + 0x48) = 1;
        word(ram, voice + 0x84) = 1;
        word(ram, voice + 0x78) = 0;
        word(ram, local.driver() + 0x1C) = 1000 + late;
        local.call(func_8000DC20, {owner, 100});
        const uint32_t end = local.call(n_alEnvmixerPull, {voice, 1000, list_address});
        const std::vector<Command> written = read_commands(ram, list_address, end);
        const bool volumes_set = std::ranges::any_of(written, [](const Command& c) { return c.w0 >> 24 == 9; });
        EXPECT_EQ(volumes_set, late == 91) << late;
        EXPECT_EQ(half(ram, voice + 0x58), 100) << "the pan is set either way";
        EXPECT_EQ(word(ram, voice + 0x7C), 0u);
        EXPECT_EQ(word(ram, voice + 0x78), late == 91 ? 0u : 1u) << "a late event's volumes wait for the next pull";
    }
}

// Sixteen physical voices held by voices of priorities 9 but for 3 at
// index 10 and 2 at indices 12 and 14: a request at priority 4 walks the
// allocated list (the newest first) and takes the last voice at or below
// the lowest priority it has seen, index 12's.
TEST_F(Scheduling, TheStealingRuleTakesTheLastVoiceOfTheLowestPriority) {
    synth.build(16, 320, false);
    std::vector<uint32_t> owners;
    for (uint32_t i = 0; i < 16; ++i) {
        const int16_t priority = i == 10 ? 3 : (i == 12 || i == 14) ? 2 : 9;
        owners.push_back(synth.allocate_voice(i, priority));
        ASSERT_NE(word(rdram(), owners.back() + 0x08), 0u);
    }
    const uint32_t taken = word(rdram(), owners[12] + 0x08);
    word(rdram(), synth.driver() + 0x1C) = 4000;

    const uint32_t thief = synth.allocate_voice(16, 4);
    EXPECT_EQ(word(rdram(), thief + 0x08), taken);
    EXPECT_EQ(word(rdram(), owners[12] + 0x08), 0u);
    EXPECT_EQ(word(rdram(), taken + 0x08), thief);
    EXPECT_EQ(word(rdram(), taken + 0x88), 552u);
    // The old sound fades over 368 samples and stops 552 samples later.
    EXPECT_EQ(queued(rdram(), taken), (std::vector<std::pair<int16_t, uint32_t>>{{11, 4000}, {15, 4552}}));
    const uint32_t fade = word(rdram(), taken + 0x7C);
    EXPECT_EQ(half(rdram(), fade + 0x0C), 0);
    EXPECT_EQ(word(rdram(), fade + 0x10), 368u);
    // The new owner's events come after the fade.
    synth.call(func_8000DC20, {thief, 30});
    EXPECT_EQ(queued(rdram(), taken).back(), (std::pair<int16_t, uint32_t>{12, 4552}));

    // A voice being taken over cannot be taken again: at priority 2 only
    // index 14's voice qualifies; at priority 1 none does.
    const uint32_t index_14 = word(rdram(), owners[14] + 0x08);
    const uint32_t second = synth.allocate_voice(17, 2);
    EXPECT_EQ(word(rdram(), second + 0x08), index_14);
    const uint32_t third = synth.allocate_voice(18, 1);
    EXPECT_EQ(word(rdram(), third + 0x08), 0u);
    synth.call(func_8000DC20, {third, 30}); // no physical voice: nothing happens
}

TEST_F(Scheduling, WithEveryEventQueuedAFurtherChangeIsDropped) {
    synth.build(1, 320, false);
    const uint32_t owner = synth.allocate_voice(0, 5);
    const uint32_t voice = synth.physical_voice(0);
    for (uint32_t i = 0; i < 320; ++i)
        synth.call(func_8000DC20, {owner, i & 0x7F});
    EXPECT_EQ(word(rdram(), synth.driver() + 0x2C), 0u);
    const uint32_t last = word(rdram(), voice + 0x80);
    synth.call(func_8000DC20, {owner, 5});
    EXPECT_EQ(word(rdram(), voice + 0x80), last);
    EXPECT_EQ(queued(rdram(), voice).size(), 320u);
    // The last record of the pool was handed out first.
    EXPECT_GT(word(rdram(), voice + 0x7C), last);
}

TEST_F(Scheduling, ControlRoutinesPostTheirDataAsTheEnvelopeMixerReadsIt) {
    synth.build(1, 8, false);
    const uint32_t owner = synth.allocate_voice(0, 5);
    const uint32_t voice = synth.physical_voice(0);
    synth.call(func_8000DB80, {owner, 200});
    synth.call(func_8000DB80, {owner, 100});
    synth.call(func_8000DD40, {owner, 0x7FFF, 10000});
    const uint32_t first = word(rdram(), voice + 0x7C);
    const uint32_t second = word(rdram(), first);
    const uint32_t third = word(rdram(), second);
    EXPECT_EQ(word(rdram(), first + 0x0C), 127u) << "bit 7 set: the most";
    EXPECT_EQ(word(rdram(), second + 0x0C), 100u);
    EXPECT_EQ(half(rdram(), third + 0x0C), 0x7FFF);
    EXPECT_EQ(word(rdram(), third + 0x10), samples_for(10000) & ~15u);

    // Applied: a volume of 0x7FFF squares to 0x7FFE; at pan 64 with a gain
    // of 0x5A82 the left target is 0x5A80.
    half(rdram(), boot::pan_gain_table + 2 * 64) = 0x5A82;
    give_wavetable(synth, voice);
    word(rdram(), voice + 0x84) = 1;
    synth.call(func_8000DC20, {owner, 64});
    synth.call(n_alEnvmixerPull, {voice, 0, list_address});
    EXPECT_EQ(half(rdram(), voice + 0x5A), 0x7FFE);
    EXPECT_EQ(half(rdram(), voice + 0x68), 0x5A80);
    EXPECT_EQ(static_cast<int16_t>(half(rdram(), voice + 0x60)), gain_at(100));
    EXPECT_EQ(static_cast<int16_t>(half(rdram(), voice + 0x62)), gain_at(27));
}

// The ramp rate per eight samples as an integer and a 16-bit fraction: the
// fraction is always added, so a falling ramp's integer part is one lower.
TEST_F(Scheduling, RampRatesAndTheVolumesTheyReach) {
    synth.build(1, 8, false);
    struct Case {
        double current;
        double target;
        uint32_t samples;
        int16_t rate;
        uint16_t fraction;
    };
    // 4000 over 368 samples: 86.9565 per step; 1 + 0.9565 gives the carry.
    const std::vector<Case> cases{
        {1000, 5000, 368, 86, 62686},
        {5000, 1000, 368, -87, 2849},
        {100, 100, 0, 32767, 0xFFFF},
        {100, 99, 0, -32768, 0},
    };
    const uint32_t fraction_word = records_address + 0x5000;
    for (const Case& c : cases) {
        dideve_context ctx{};
        ctx.f12.d = c.current;
        ctx.f14.d = c.target;
        ctx.r29 = dideve::sign_extend(boot_test::test_stack_top - 0x40);
        word(rdram(), boot_test::test_stack_top - 0x40 + 16) = c.samples;
        word(rdram(), boot_test::test_stack_top - 0x40 + 20) = fraction_word;
        n_getRate(rdram(), &ctx);
        EXPECT_EQ(static_cast<int16_t>(ctx.r2), c.rate) << c.current << " to " << c.target;
        EXPECT_EQ(half(rdram(), fraction_word), c.fraction) << c.current << " to " << c.target;
    }
    // 368 samples are 46 steps: 1000 + 46 × 86 + (46 × 62686) >> 16.
    EXPECT_EQ(static_cast<int16_t>(synth.call(n_getVol, {1000, 368, 86, 62686})), 4999);
    EXPECT_EQ(static_cast<int16_t>(synth.call(n_getVol, {1000, 7, 86, 62686})), 1000) << "less than a step";
}

TEST_F(Scheduling, PitchIsClampedAndQuantisedAndUnityPitchSkipsTheResampler) {
    synth.build(1, 8, false);
    const uint32_t voice = synth.physical_voice(0);
    const uint32_t table = records_address + 0x2000;
    word(rdram(), table + 0x00) = 0x80500000;
    word(rdram(), table + 0x04) = 100;
    word(rdram(), table + 0x0C) = 0;
    word(rdram(), table + 0x10) = records_address + 0x2200;
    synth.call(n_alLoadParam, {voice, 5, table});
    EXPECT_EQ(word(rdram(), table + 0x04), 99u) << "whole 9-byte frames";

    word(rdram(), voice + 0x44) = std::bit_cast<uint32_t>(3.0f);
    const uint32_t position = records_address + 0x5100;
    half(rdram(), position) = 0;
    const uint32_t end = synth.call(n_alResamplePull, {voice, position, list_address});
    const float ratio = 65534.0f / 32768.0f;
    EXPECT_EQ(std::bit_cast<float>(word(rdram(), voice + 0x44)), ratio);
    const float needed = ratio * 184.0f;
    EXPECT_EQ(std::bit_cast<float>(word(rdram(), voice + 0x4C)), needed - static_cast<float>(static_cast<int>(needed)));
    const Command resample = read_commands(rdram(), list_address, end).back();
    EXPECT_EQ(resample, command::resample(word(rdram(), voice + 0x40) & 0x1FFFFFFF, 1, 0xFFFE, 0x190, 0));

    word(rdram(), voice + 0x48) = 1;
    const uint32_t fraction = word(rdram(), voice + 0x4C);
    const uint32_t unity_end = synth.call(n_alResamplePull, {voice, position, list_address});
    const std::vector<Command> unity = read_commands(rdram(), list_address, unity_end);
    EXPECT_TRUE(std::ranges::none_of(unity, [](const Command& c) { return c.w0 >> 24 == 5; }));
    EXPECT_EQ(unity.back().w0 >> 24, 0x0Au);
    EXPECT_EQ(word(rdram(), voice + 0x4C), fraction);
}

// A sample without a loop ends in silence: the part past its end is
// cleared, and once it is used up nothing is decoded.
TEST_F(Scheduling, ASampleWithoutALoopEndsInSilence) {
    synth.build(1, 8, false);
    const uint32_t voice = synth.physical_voice(0);
    const uint32_t table = records_address + 0x2000;
    word(rdram(), table + 0x00) = 0x80500000;
    word(rdram(), table + 0x04) = 18; // two frames, 32 samples
    word(rdram(), table + 0x0C) = 0;
    word(rdram(), table + 0x10) = records_address + 0x2200;
    synth.call(n_alLoadParam, {voice, 5, table});
    const uint32_t position = records_address + 0x5100;
    const uint32_t state = word(rdram(), voice + 0x0C);
    // The first pull decodes the 32 samples and clears the other 160; the
    // second decodes nothing and clears the whole sub-frame.
    half(rdram(), position) = 0x170;
    uint32_t end = synth.call(n_alAdpcmPull, {voice, position, 184, list_address});
    std::vector<Command> first = read_commands(rdram(), list_address, end);
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[1], command::load(0, 24, 0x00500000));
    EXPECT_EQ(first[2], command::adpcm(state, 1, 64, 0, 0x170));
    EXPECT_EQ(first[3], command::clear(0x190 + 64, 320));
    EXPECT_EQ(word(rdram(), voice + 0x34), 0u);

    half(rdram(), position) = 0x170;
    end = synth.call(n_alAdpcmPull, {voice, position, 184, list_address});
    EXPECT_EQ(read_commands(rdram(), list_address, end),
              (std::vector<Command>{command::codebook(0, 0x00640000 + 0x2208), command::clear(0x170, 384)}));
}

} // namespace
