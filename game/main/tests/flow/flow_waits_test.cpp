// The flow's button waits and the blink on crafted RAM: the test calls them
// as a process would, and every sleep of the process is a tick in which the
// test's script sets the controller words for the next look.
#include "fakes.hpp"
#include "main_console.hpp"

#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace main_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;
namespace sprite = main_segment::sprite;

// A bare address in console RAM serves as the running process; of its record the fixture touches
// just the sleep halfword.
constexpr uint32_t process_record = 0x806E0000;
constexpr uint32_t image_id = 0x0A000003; // file-table entry 2

// The waits run on the test's own thread. When one goes to sleep, the hook set in SetUp plays the
// ticks at once and lets each_tick change the controller words, so the tick count at the end tells
// how long the wait lasted.
class FlowWaits : public testing::Test {
protected:
    void SetUp() override {
        boot_test::reset_fakes();
        word(rdram(), main_segment::process_current) = process_record;
        word(rdram(), main_segment::human_slots) = 0xF;
        // The held word is stored inverted, so no buttons means all bits set; a word of 0 would
        // read as everything held down.
        hold(0);
        boot_test::fakes().on_sleep = [this](uint8_t* memory) {
            // A sleeping process leaves its number of ticks in this halfword. The hook plays that
            // many and then clears it, as if the time had passed.
            uint16_t& sleep = half(memory, process_record + main_segment::process::sleep);
            for (uint16_t i = 0; i < sleep; ++i) {
                // Counted before the script runs, so the first tick a script sees is 1.
                ticks += 1;
                if (each_tick)
                    each_tick(ticks);
            }
            sleep = 0;
        };
    }

    uint8_t* rdram() { return console.rdram(); }
    // The held buttons of all four ports, port p in bits 8p .. 8p + 7.
    void hold(uint32_t held) { word(rdram(), main_segment::player_current) = ~held; }
    void press(uint32_t pressed) { word(rdram(), main_segment::player_presses) = pressed; }

    MainConsole console{};
    uint32_t ticks = 0;
    std::function<void(uint32_t tick)> each_tick;
};

TEST_F(FlowWaits, AnyButtonWaitWaitsFirstThenReturnsTheHeldWordOfThePressOrZero) {
    EXPECT_EQ(console.call(func_8024CE30, {0, 0}), 0u);
    EXPECT_EQ(ticks, 0u) << "no wait at all";

    // Directions alone are no press; a button held from tick 5 on is seen at
    // the look after it.
    hold(0x0F0F0F0F);
    // Port 1's byte goes from 0x0F to 0x2F on tick 5. The result is the whole held word,
    // directions included, and not just the new button.
    each_tick = [this](uint32_t tick) {
        if (tick == 5)
            hold(0x0F0F2F0F);
    };
    EXPECT_EQ(console.call(func_8024CE30, {2, 10}), 0x0F0F2F0Fu);
    EXPECT_EQ(ticks, 5u);

    ticks = 0;
    // The script from above is still set but acts on tick 5, and this wait ends on tick 3. The top
    // bit is port 3's fourth button, which counts as a press here though the waits tested further
    // down refuse it.
    hold(0x80000000);
    EXPECT_EQ(console.call(func_8024CE30, {3, 4}), 0x80000000u) << "a button held before the wait is a press";
    EXPECT_EQ(ticks, 3u);

    ticks = 0;
    hold(0);
    // This wait does reach tick 5, where the earlier script would press a button.
    each_tick = nullptr;
    EXPECT_EQ(console.call(func_8024CE30, {1, 4}), 0u);
    EXPECT_EQ(ticks, 5u) << "the first tick and four looks";
}

TEST_F(FlowWaits, SideAndPortWaitsTestOnlyTheirActivePortsAfterTheEarliestTick) {
    struct Case {
        const char* name;
        dideve_func_t* wait;
        uint32_t which; // side or port
        bool four_ports;
        uint32_t taking_part;
        uint32_t held;
        uint32_t earliest;
        uint32_t expected_ticks; // of at most 6
    };
    // Without four players side s is port s; with four, side 0 is ports 0 and 1 and side 1 is
    // ports 2 and 3. Taking-part bit p stands for port p, so 0x7 leaves out port 3 and 0xB port 2.
    // A wait that accepts the buttons ends on tick 1 at the soonest, even with an earliest tick of
    // 0, and one that refuses them runs to 6.
    const Case cases[] = {
        {"side 0 is port 0", func_8024CF14, 0, false, 0xF, 0x00000010, 0, 1},
        {"side 0 without port 1", func_8024CF14, 0, false, 0xF, 0x00002000, 0, 6},
        {"side 0 of four is ports 0 and 1", func_8024CF14, 0, true, 0xF, 0x00002000, 0, 1},
        {"side 1 is port 1", func_8024CF14, 1, false, 0xF, 0x00004000, 0, 1},
        {"side 1 of four leaves port 1 out", func_8024CF14, 1, true, 0xF, 0x00004000, 0, 6},
        {"side 1 of four takes port 3", func_8024CF14, 1, true, 0xF, 0x40000000, 0, 1},
        {"an inactive port is not read", func_8024CF14, 1, true, 0x7, 0x40000000, 0, 6},
        {"the fourth button is not accepted", func_8024CF14, 0, false, 0xF, 0x00000080, 0, 6},
        {"no other side", func_8024CF14, 2, true, 0xF, 0x70707070, 0, 6},
        {"the earliest tick holds a press back", func_8024CF14, 0, false, 0xF, 0x00000010, 3, 3},
        {"port 2", func_8024D078, 2, false, 0xF, 0x00700000, 0, 1},
        {"port 2 inactive", func_8024D078, 2, false, 0xB, 0x00700000, 0, 6},
        {"no port 4", func_8024D078, 4, false, 0xF, 0x70707070, 0, 6},
    };
    for (const Case& test : cases) {
        // No script is set, so the held word stays the same through the wait and the tick count
        // alone shows whether it was accepted.
        ticks = 0;
        word(rdram(), main_segment::four_player_mode) = test.four_ports ? 1 : 0;
        word(rdram(), main_segment::human_slots) = test.taking_part;
        hold(test.held);
        console.call(test.wait, {test.earliest, 6, test.which});
        EXPECT_EQ(ticks, test.expected_ticks) << test.name;
    }
}

TEST_F(FlowWaits, SkippableWaitEndsAfterEightTicksOfTheThreeButtonsAlone) {
    struct Case {
        const char* name;
        uint32_t taking_part;
        std::function<uint32_t(uint32_t tick)> held; // at the look of tick n
        uint32_t earliest;
        uint32_t expected_ticks; // of at most 20
    };
    // Eight ticks in a row are needed. Letting the fourth button go on tick 4 counts ticks 4 to
    // 11, a break on tick 5 counts 6 to 13, and an earliest tick of 6 also counts 6 to 13. A case
    // that never qualifies runs to the limit of 20.
    const Case cases[] = {
        {"held throughout", 0xF, [](uint32_t) { return 0x70u; }, 0, 8},
        {"with the fourth button", 0xF, [](uint32_t) { return 0xF0u; }, 0, 20},
        {"fourth button let go on tick 4", 0xF, [](uint32_t tick) { return tick < 4 ? 0xF0u : 0x70u; }, 0, 11},
        {"a break starts the count again", 0xF, [](uint32_t tick) { return tick == 5 ? 0u : 0x70u; }, 0, 13},
        {"counted from the earliest tick", 0xF, [](uint32_t) { return 0x70u; }, 6, 13},
        {"an inactive port is not read", 0xB, [](uint32_t) { return 0x700000u; }, 0, 20},
        {"port 3", 0xF, [](uint32_t) { return 0x70000000u; }, 0, 8},
    };
    for (const Case& test : cases) {
        ticks = 0;
        word(rdram(), main_segment::human_slots) = test.taking_part;
        each_tick = [&](uint32_t tick) { hold(test.held(tick)); };
        console.call(func_8024D128, {test.earliest, 20});
        EXPECT_EQ(ticks, test.expected_ticks) << test.name;
    }

    ticks = 0;
    hold(0);
    // The last script refers to a case of the finished loop and must not run again.
    each_tick = nullptr;
    word(rdram(), main_segment::match_abort) = 1;
    console.call(func_8024D128, {0, 20});
    EXPECT_EQ(ticks, 1u) << "the match overlay's abort ends the wait at its first tick";
}

TEST_F(FlowWaits, ButtonWaitReturnsThePortsFirstCodeOneOrTwo) {
    // Port 2's pressed codes by tick: 3, 0, 2.
    const uint32_t codes[] = {0x30, 0x00, 0x20, 0x10};
    // The shift by 16 moves the byte to port 2, and the code is its upper half, so 0x20 is code 2.
    // Code 3 on the first tick must not end the wait, and the fourth entry is not reached.
    each_tick = [&](uint32_t tick) { press(static_cast<uint32_t>(codes[tick - 1]) << 16); };
    EXPECT_EQ(console.call(func_8024D25C, {2}), 2u);
    EXPECT_EQ(ticks, 3u);
}

TEST_F(FlowWaits, BlinkAlternatesTheObjectAndRestoresItOrLeavesADeletedOneAlone) {
    console.start_image_files({{2, {.format = 24, .width = 32, .height = 16, .anchor_x = 5, .anchor_y = 6}}});
    // The fifth argument of the creation call, which is read from the stack.
    word(rdram(), boot_test::test_stack_top + 0x10) = 1;
    const uint32_t object = console.call_on_console_thread(func_8027785C, {image_id, 0, 0, 0});
    ASSERT_NE(object, 0u);
    // Distinctive values, so that the checks at the end can tell a restored field from one set to
    // some default.
    byte(rdram(), object + sprite::blend_byte) = 0x42;
    word(rdram(), object + sprite::colour) = 0x11223344;

    std::vector<std::pair<uint32_t, uint32_t>> phases; // blend, transparency during each sleep
    each_tick = [&](uint32_t) {
        phases.emplace_back(byte(rdram(), object + sprite::blend_byte),
                            byte(rdram(), object + sprite::transparency_byte));
        // Spoils the colour during each sleep; the original can come back only from what the blink
        // saved before it started.
        word(rdram(), object + sprite::colour) = 0x99;
    };
    // Two blinks of three ticks hidden and three ticks shown make 2 x (3 + 3) = 12 ticks. While
    // hidden the blend is 0x10 with transparency 1, and while shown the saved 0x42 with 0.
    console.call(func_8024D7A0, {object, 2, 3});
    EXPECT_EQ(ticks, 12u);
    const std::vector<std::pair<uint32_t, uint32_t>> expected = {
        {0x10, 1}, {0x10, 1}, {0x10, 1}, {0x42, 0}, {0x42, 0}, {0x42, 0},
        {0x10, 1}, {0x10, 1}, {0x10, 1}, {0x42, 0}, {0x42, 0}, {0x42, 0},
    };
    EXPECT_EQ(phases, expected);
    EXPECT_EQ(word(rdram(), object + sprite::colour), 0x11223344u);
    EXPECT_EQ(byte(rdram(), object + sprite::blend_byte), 0x42u);
    EXPECT_EQ(byte(rdram(), object + sprite::transparency_byte), 0u);

    // Deleted while hidden: the blink stops and touches the record no more.
    ticks = 0;
    // The deletion happens in the middle of the blink's sleep, so it needs a register context of
    // its own with a stack far enough down.
    each_tick = [&](uint32_t) {
        // Below the blink's own frames.
        dideve_context ctx = velmor_test::make_call_context({}, boot_test::test_stack_top - 0x10000);
        call_game(rdram(), &ctx, func_80277DE0, {object});
        // Written after the deletion, so a blink that still restored the object would put 0x42
        // over it.
        byte(rdram(), object + sprite::blend_byte) = 0x77;
    };
    // Three blinks of one tick would take six ticks; the deletion on the first one ends it there.
    console.call(func_8024D7A0, {object, 3, 1});
    EXPECT_EQ(ticks, 1u);
    EXPECT_EQ(byte(rdram(), object + sprite::blend_byte), 0x77u);

    // The process form takes the object, the count and the ticks from its
    // argument words; a gone object is not blinked at all.
    ticks = 0;
    const uint32_t arguments = 0x806E1000;
    word(rdram(), arguments) = object;
    word(rdram(), arguments + 4) = 5;
    word(rdram(), arguments + 8) = 2;
    // The object is the one deleted above. Five blinks of two ticks would take 20 ticks, so 0
    // shows that the check comes before the first sleep.
    console.call(func_8024D778, {arguments});
    EXPECT_EQ(ticks, 0u);
}

} // namespace
