// The text blinkers and the pop-up texts on the headless console: how long
// a text shows its own colour and how long white, a blinker given fewer
// than four texts, the pop-ups' colours, the first pop-up's wait for the
// help panel, and a new pop-up ending the older one's blinker; and a save
// state taken while a blinker waits.
#include "overlay_console.hpp"
#include "resumed_runs.hpp"

#include "menu_scene.hpp"
#include "screen_fixture.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/play_select_names.hpp>
#include <ovl_a/result_names.hpp>

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::word;

constexpr uint32_t text_colour = 0xA4;
constexpr uint32_t white = 0xFFFFFFFF;
constexpr uint32_t own_colour = 0xFF123456;
constexpr uint32_t format = 0x806EC000;
constexpr uint32_t blocks = 0x806EB000;

// A text printed as the match prints its texts, in a colour of its own.
uint32_t print_text(main_test::MainConsole& console, uint32_t owner) {
    console.ram().write_string(format, "HI");
    console.call_on_console_thread(func_80279748, {owner});
    console.call_on_console_thread(func_802796A4, {6});
    console.call_on_console_thread(func_80279670, {100, 100, std::bit_cast<uint32_t>(1.0f)});
    console.call_on_console_thread(func_802796EC, {own_colour});
    return console.call_on_console_thread(func_8027A374, {format, 0});
}

class TextBlink : public match_test::OverlayTest {
protected:
    TextBlink() { word(rdram(), tick_rate) = 60; }

    void run_passes(uint32_t entry, std::array<uint32_t, 4> words, uint32_t passes,
                    const std::function<void(uint32_t)>& each) {
        console.run([&](main_test::Scheduler& scheduler) {
            scheduler.call(func_802740D4, {0x806F0700, 0x777, entry, words[0]}, {words[1], words[2], words[3]});
            for (uint32_t pass = 1; pass <= passes; ++pass) {
                menu_test::frames(scheduler, 1);
                each(pass);
            }
            scheduler.call(func_80275058, {0x777, 0xFFFFFFFF});
        });
    }

    size_t blinkers_running() {
        size_t found = 0;
        for (uint32_t at = word(rdram(), main_segment::process_list); at != 0;
             at = word(rdram(), at + main_segment::process::next))
            found += word(rdram(), at + main_segment::process::id) == 0xFB0 ? 1 : 0;
        return found;
    }

    // The lengths of the runs of one colour a text shows, the first run
    // left out (it depends on when the blinker first ran).
    std::vector<uint32_t> runs(uint32_t entry, std::array<uint32_t, 4> words, uint32_t text, uint32_t passes) {
        std::vector<uint32_t> colours;
        run_passes(entry, words, passes, [&](uint32_t) { colours.push_back(word(rdram(), text + text_colour)); });
        std::vector<uint32_t> lengths;
        uint32_t length = 0;
        for (size_t k = 1; k < colours.size(); ++k) {
            ++length;
            if (colours[k] != colours[k - 1]) {
                lengths.push_back(length);
                length = 0;
            }
        }
        lengths.erase(lengths.begin());
        return lengths;
    }
};

TEST_F(TextBlink, TheFirstBlinkerShows14TicksInColourAnd7WhiteAtSixtyTicksASecond) {
    const uint32_t text = print_text(console, 0x61);
    const std::vector<uint32_t> lengths = runs(0x8030771C, {text, 0, 0, 0}, text, 80);
    ASSERT_GE(lengths.size(), 3u);
    // White, then the text's own colour, then white again.
    EXPECT_EQ(lengths[0], 7u);
    EXPECT_EQ(lengths[1], 14u);
    EXPECT_EQ(lengths[2], 7u);
}

TEST_F(TextBlink, TheSecondBlinkerFlashesTwelveAndTwelveAndSkipsAbsentTexts) {
    const uint32_t first = print_text(console, 0x61);
    const uint32_t third = print_text(console, 0x62);
    const uint32_t untouched = print_text(console, 0x63);
    const std::vector<uint32_t> lengths = runs(0x803078B4, {first, 0, third, 0}, third, 80);
    ASSERT_GE(lengths.size(), 3u);
    EXPECT_EQ(lengths[0], 12u);
    EXPECT_EQ(lengths[1], 12u);
    EXPECT_EQ(word(rdram(), untouched + text_colour), own_colour);
}

TEST_F(TextBlink, EachPopUpPrintsInItsColourAtItsPoint) {
    struct Case {
        uint32_t entry;
        uint32_t format;
        uint32_t colour;
    };
    const Case cases[] = {
        {0x8030C694, 0x80337E00, 0xFFFF0000},
        {0x8030C784, 0x80337E14, 0xFF00FF00},
        {0x8030C850, 0x80337E28, 0xFF00FF00},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.entry);
        console.ram().write_string(test.format, "POP");
        console.call_on_console_thread(func_8027A010, {0x300, 0xFFFFFFFF});
        word(rdram(), result_text) = 0;
        run_passes(test.entry, {120, 80, 0, 0}, 5, [](uint32_t) {});
        const uint32_t text = word(rdram(), result_text);
        ASSERT_NE(text, 0u);
        EXPECT_EQ(word(rdram(), text + text_colour), test.colour);
        const std::vector<menu_test::Text> texts = menu_test::texts_of(rdram(), 0x300);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].string, "POP");
    }
}

TEST_F(TextBlink, TheFirstPopUpWaitsForTheHelpPanelAndANewPopUpEndsTheOlderBlinker) {
    console.ram().write_string(0x80337E00, "A");
    console.ram().write_string(0x80337E14, "B");
    word(rdram(), help_panel_count) = 2;
    size_t blinkers = 0;
    console.run([&](main_test::Scheduler& scheduler) {
        scheduler.call(func_802740D4, {0x806F0700, 0x778, 0x8030C694, 100}, {50, 0, 0});
        menu_test::frames(scheduler, 10);
        EXPECT_TRUE(menu_test::texts_of(rdram(), 0x300).empty()) << "the panel is up";
        word(rdram(), help_panel_count) = 1;
        menu_test::frames(scheduler, 3);
        EXPECT_EQ(menu_test::texts_of(rdram(), 0x300).size(), 1u);
        EXPECT_EQ(blinkers_running(), 1u);
        scheduler.call(func_802740D4, {0x806F0700, 0x779, 0x8030C784, 100}, {50, 0, 0});
        menu_test::frames(scheduler, 2);
        blinkers = blinkers_running();
        scheduler.call(func_80275058, {0xFB0, 0xFFFFFFFF});
    });
    // The older blinker ended before the new one started; its text stays.
    EXPECT_EQ(blinkers, 1u);
    EXPECT_EQ(menu_test::texts_of(rdram(), 0x300).size(), 2u);
}

// A text record of its own at a known place: the blinker only reads and
// writes its colour, and no sprite draws it.
constexpr uint32_t crafted_text = 0x806EA000;

void plant_blink(main_test::MainConsole& console, uint32_t rate) {
    word(console.rdram(), tick_rate) = rate;
    word(console.rdram(), crafted_text + text_colour) = own_colour;
    console.ram().write_words(blocks, std::vector<uint32_t>{crafted_text, 0, 0, 0});
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

// At a tick rate of 60 the blinker is white from its 56th tick to its 63rd:
// 14 + 7 + 14 + 7 + 14 on. At the screens' rate of 4 its pause is 0 ticks
// (14 · 4 / 60): it parks for good at its first turn, and nothing wakes it
// after a restore either.
TEST(TextBlinkResume, ABlinkerResumesWhileItWaitsAndOneParkedForGoodStaysParked) {
    struct Case {
        const char* name;
        uint32_t rate;
        uint32_t colour_at_end;
    };
    for (const Case& test : {Case{"blinking", 60, white}, Case{"parked", 4, own_colour}}) {
        SCOPED_TRACE(test.name);
        const main_test::Scenario scenario{
            [rate = test.rate](main_test::MainConsole& console) { plant_blink(console, rate); },
            {{0x8030771C, blocks}},
            no_input,
            nullptr,
            {crafted_text + text_colour, test.colour_at_end}};
        main_test::expect_resumed_run(scenario, 16, 18, 60, {ovl_a::section()});
    }
}

} // namespace
