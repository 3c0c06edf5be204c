// The message between two periods on the headless console: the picture and
// the message its two draws pick, the lines one under the other with the
// first in red and blinking, a message of one line, how long it waits with
// and without a button, everything gone afterwards; and a save state taken
// while it is shown.
#include "main_console.hpp"
#include "resumed_runs.hpp"

#include "menu_scene.hpp"
#include "screen_fixture.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;

// The 29 records of 0x20 bytes end at 0x806E03A0, well below the one-line record at 0x806E0F00.
// The strings use the same spacing from their own base.
constexpr uint32_t records = 0x806E0000;
constexpr uint32_t strings = 0x806E1000;
constexpr uint32_t one_line_record = 0x806E0F00;
// The height of the first line for each of the four pictures, indexed by the picture's draw.
constexpr float first_ys[4] = {232.0f, 272.0f, 312.0f, 292.0f};

// Message m: "M<m>" over "N<m>", 20 below; each picture a picture of the
// screens' set.
void plant_messages(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    for (uint32_t r = 0; r < 4; ++r)
        word(rdram, 0x803369DC + 4 * r) = screen_test::picture(10 + r);
    // The table of 29 message pointers ends exactly where the picture table starts: 0x80336968 + 4
    // * 29 = 0x803369DC. One more message would overwrite the first picture.
    for (uint32_t m = 0; m < 29; ++m) {
        const uint32_t record = records + 0x20 * m;
        const uint32_t text = strings + 0x20 * m;
        console.ram().write_string(text, "M" + std::to_string(m));
        console.ram().write_string(text + 0x10, "N" + std::to_string(m));
        // A record is a list of pairs, each a string's address and the step from that line to the
        // next. A step of 0 marks the last line, so -20 and then 0 make a message of two lines.
        word(rdram, record) = text;
        single(rdram, record + 4) = -20.0f;
        word(rdram, record + 8) = text + 0x10;
        single(rdram, record + 12) = 0.0f;
        word(rdram, 0x80336968 + 4 * m) = record;
    }
    console.ram().write_string(strings + 0xF00, "ONLY");
    word(rdram, one_line_record) = strings + 0xF00;
    single(rdram, one_line_record + 4) = 0.0f;
    // The first line has its own format without a colour word. The lines after it use the second
    // format, which prints their colour too.
    console.ram().write_string(0x80339C54, "%d %s");
    console.ram().write_string(0x80339C64, "%d %X %s");
    word(rdram, main_segment::alt_layout_flag) = 0;
}

class PeriodBreak : public screen_test::ScreenTest {
protected:
    PeriodBreak() : ScreenTest({section()}) {}
    void SetUp() override {
        ScreenTest::SetUp();
        console.console().load_section(section());
        // The messages are planted last, so that they stand whatever the base set-up or the
        // loading of the section writes to the same addresses.
        plant_messages(console);
    }
};

TEST_F(PeriodBreak, TheDrawnMessageShowsUnderTheDrawnPictureAndEverythingGoesAfterwards) {
    for (const uint32_t seed : {5u, 77u, 1234u}) {
        SCOPED_TRACE(seed);
        match_test::Generator draws{seed};
        word(rdram(), boot::rand_state) = seed;
        // The draws must be made in the game's order, first the picture of 4 and then the message
        // of 29. Swapped, they would take different numbers from the same seed and predict another
        // message.
        const uint32_t r = draws.draw(4);
        const uint32_t m = draws.draw(29);
        std::vector<menu_test::Text> shown;
        std::vector<uint32_t> pictures;
        std::vector<uint32_t> blinker;
        each_tick = [&](uint32_t tick) {
            // One look while the message stands. By the time the call below returns, the texts,
            // sprites and blinker are gone, so whatever the checks need is copied here.
            if (tick != 5)
                return;
            shown = menu_test::texts_of(rdram(), 0);
            for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), 1))
                pictures.push_back(sprite.image);
            for (uint32_t record : main_test::process_records(rdram()))
                if (word(rdram(), record + main_segment::process::id) == 0xF10) {
                    const uint32_t block = word(rdram(), record + main_segment::process::stack);
                    blinker = {word(rdram(), record + main_segment::process::entry), word(rdram(), block),
                               word(rdram(), block + 4)};
                }
        };
        run_call(ovl_a_func_8032A770, {});
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0].string, "2 M" + std::to_string(m));
        EXPECT_EQ(shown[1].string, "2 FFFFFFFF N" + std::to_string(m));
        EXPECT_EQ(shown[0].x, 166.0f);
        EXPECT_EQ(shown[0].y, first_ys[r]);
        // The step in the record is added to the height: for picture 1 the first line stands at
        // 272 and the second at 252.
        EXPECT_EQ(shown[1].y, first_ys[r] - 20.0f);
        EXPECT_EQ(shown[0].colour, 0xFFFF0000u);
        EXPECT_EQ(shown[1].colour, 0xFFFFFFFFu);
        // Both lists are sorted because the order of the sprites doesn't matter here. The second
        // image is the same whichever picture is drawn.
        std::sort(pictures.begin(), pictures.end());
        std::vector<uint32_t> expected{screen_test::picture(10 + r), 0x0A00063E};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(pictures, expected);
        // The list stays empty when no process 0xF10 was found at tick 5, so its size is checked
        // before it is indexed.
        ASSERT_EQ(blinker.size(), 3u);
        EXPECT_EQ(blinker[0], 0x803078B4u);
        // The blinker's first argument word is the address of a text record. It is read after the
        // run, so this relies on the record's string still standing in RAM once the text is no
        // longer listed.
        EXPECT_EQ(console.ram().read_string(blinker[1] + main_segment::text::string), "2 M" + std::to_string(m))
            << "the first line blinks";
        // The second argument word would name another text to blink. 0 means the first line blinks
        // alone.
        EXPECT_EQ(blinker[2], 0u);
        EXPECT_TRUE(menu_test::texts_of(rdram(), 0).empty());
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 1).empty());
        for (uint32_t record : main_test::process_records(rdram()))
            EXPECT_NE(word(rdram(), record + main_segment::process::id), 0xF10u);
    }
}

TEST_F(PeriodBreak, AMessageOfOnePairShowsOneBlinkingLine) {
    // Every entry points at the same record, so the test needs no seed: whichever message is
    // drawn, it has one line.
    for (uint32_t m = 0; m < 29; ++m)
        word(rdram(), 0x80336968 + 4 * m) = one_line_record;
    std::vector<std::string> shown;
    each_tick = [&](uint32_t tick) {
        if (tick == 5)
            shown = strings_of(0);
    };
    run_call(ovl_a_func_8032A770, {});
    EXPECT_EQ(shown, std::vector<std::string>{"2 ONLY"});
}

// Four ticks a second: 30 ticks shown, 20 more, then at most 40 for a
// button, then the screen's transition back of at most two.
TEST_F(PeriodBreak, TheMessageWaitsItsTimeOrForAButtonAfterItsLeast) {
    for (const bool button : {false, true}) {
        // The button is down from the first tick, so this also shows that an early press doesn't
        // shorten the least time.
        SCOPED_TRACE(button);
        // A button of the first port, held and pressed.
        hold(button ? 0x10 : 0);
        set_switches(0, 0, button ? 1 : 0);
        uint32_t last_shown = 0;
        each_tick = [&](uint32_t tick) {
            if (!menu_test::texts_of(rdram(), 0).empty())
                last_shown = tick;
        };
        const uint32_t ticks = run(
            [](uint8_t* memory, dideve_context* ctx) { main_test::call_game(memory, ctx, ovl_a_func_8032A770, {}); });
        // With a button the least is 30 + 20 = 50 ticks, without one 50 + 40 = 90. The upper
        // bounds add the transition's two ticks and two more to spare.
        if (button) {
            EXPECT_GE(last_shown, 50u);
            EXPECT_LE(ticks, 54u);
        } else {
            EXPECT_GE(last_shown, 90u);
            EXPECT_LE(ticks, 94u);
        }
    }
    // The held button would otherwise outlast the loop.
    hold(0);
    set_switches(0, 0, 0);
}

constexpr uint32_t call_block = 0x806EB000;
constexpr uint32_t texts_seen = 0x806EB040;

void plant_resumed_break(main_test::MainConsole& console) {
    plant_messages(console);
    // The message is a routine to call and not a process entry, so the scenario starts with entry
    // 0 and a block whose first word is the routine's address.
    console.ram().write_words(call_block, std::vector<uint32_t>{0x8032A770, 0, 0, 0, 0, 0});
    word(console.rdram(), texts_seen) = 0;
}

// The flag is set once and not cleared again, so it still tells at the end of the run that the
// message was shown. It lies at 0x806EB040, past the six words of the call block.
void note_texts(uint8_t* rdram, uint32_t) {
    if (!menu_test::texts_of(rdram, 0).empty())
        word(rdram, texts_seen) = 1;
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

TEST(PeriodBreakResume, TheMessageResumesWhileItIsShown) {
    const main_test::Scenario scenario{plant_resumed_break, {{0, call_block}}, no_input, note_texts, {texts_seen, 1}};
    main_test::expect_resumed_run(scenario, 20, 24, 80, {ovl_a::section()});
}

} // namespace
