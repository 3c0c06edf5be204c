// The instructions screen, the pop-in picture and the clock panel's
// deferred start on the headless console: the screen's four pages in their
// box, each until a button or its time, the match held meanwhile and the
// handshake it leaves; the picture's growth, settling and the burst it
// hands over to; the panel started outside the phases without one; and a
// save state taken while a page waits.
#include "overlay_console.hpp"
#include "resumed_runs.hpp"

#include "menu_scene.hpp"
#include "screen_fixture.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t instructions = 0x8030E3BC;
constexpr uint32_t handshake = 0x803344DC;
constexpr uint32_t pause_handling = 0x80282778;
constexpr uint32_t text_owner = 0x34;
constexpr uint32_t red = 0xFFFF0000;
constexpr uint32_t white = 0xFFFFFFFF;
constexpr uint32_t yellow = 0xFFFFFF00;

// The pages' formats, as the screen's table lists them.
const std::vector<std::vector<uint32_t>> page_formats = {
    {0x8033808C, 0x80338098, 0x803380A8, 0x803380C4, 0x803380E4, 0x80338108, 0x80338128},
    {0x80338144, 0x80338158, 0x80338184, 0x803381A4, 0x803381D0, 0x803381F4, 0x80338218},
    {0x80338248, 0x8033825C, 0x80338280, 0x8033829C, 0x803382C0, 0x803382DC, 0x80338300},
    {0x8033832C, 0x80338340, 0x80338364, 0x8033838C, 0x803383A8, 0x803383B8, 0x803383E0, 0x80338408},
};

// Text k of page p prints "<p>.<k> <argument>"; the closing delay is 1.5
// seconds of four ticks.
void plant_pages(main_test::MainConsole& console) {
    for (size_t page = 0; page < page_formats.size(); ++page)
        for (size_t k = 0; k < page_formats[page].size(); ++k)
            console.ram().write_string(page_formats[page][k],
                                       std::to_string(page + 1) + "." + std::to_string(k) + " %d");
    dideve::memory::write_double_word(console.rdram(), 0x80338430, std::bit_cast<uint64_t>(1.5));
    word(console.rdram(), handshake) = 0;
}

struct Shown {
    std::vector<std::string> strings;
    bool operator==(const Shown&) const = default;
};

class Instructions : public match_test::OverlayTest {
protected:
    Instructions() { plant_pages(console); }

    // A stand-in process of the match that the screen holds or lets run: a
    // blinker without texts.
    void start_other(uint32_t id) {
        for (uint32_t k = 0; k < 3; ++k)
            word(rdram(), boot_test::test_stack_top + 0x10 + 4 * k) = 0;
        console.call_on_console_thread(func_802740D4, {0x806F0700, id, 0x8030771C, 0});
    }
    bool held(uint32_t id) {
        for (uint32_t record : main_test::process_records(rdram()))
            if (word(rdram(), record + main_segment::process::id) == id)
                return (half(rdram(), record + main_segment::process::sleep) & 0x8000) != 0;
        ADD_FAILURE() << "no process " << id;
        return false;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> found;
        for (const menu_test::Text& text : menu_test::texts_of(rdram(), text_owner))
            found.push_back(text.string);
        return found;
    }
};

// A button held from the start: each page shows for its two ticks and the
// wait's least five, then turns.
TEST_F(Instructions, TheFourPagesShowInTurnAndTheMatchHoldsMeanwhile) {
    for (uint32_t id : {0x123u, 0x502u, 0x1400u, 0x8123u})
        start_other(id);
    word(rdram(), main_segment::player_current) = ~0x10u;
    menu_test::set_switches(rdram(), 0, 0, 1);
    std::vector<std::vector<std::string>> pages_seen;
    std::vector<uint32_t> handshakes;
    std::vector<std::vector<menu_test::Text>> first_page;
    std::vector<bool> held_during;
    std::vector<bool> held_after;
    std::vector<uint32_t> pause_words;
    run(instructions, 0xF9B, 60, nullptr, [&](uint32_t tick) {
        handshakes.push_back(word(rdram(), handshake));
        pause_words.push_back(word(rdram(), pause_handling));
        const std::vector<std::string> shown = texts();
        if (!shown.empty() && (pages_seen.empty() || pages_seen.back() != shown)) {
            pages_seen.push_back(shown);
            if (pages_seen.size() == 1)
                first_page.push_back(menu_test::texts_of(rdram(), text_owner));
        }
        if (tick == 10)
            held_during = {held(0x123), held(0x502), held(0x1400), held(0x8123)};
        if (tick == 58)
            held_after = {held(0x123), held(0x502), held(0x1400), held(0x8123)};
    });
    word(rdram(), main_segment::player_current) = 0xFFFFFFFF;
    menu_test::set_switches(rdram(), 0, 0, 0);
    ASSERT_EQ(pages_seen.size(), 4u);
    for (size_t page = 0; page < 4; ++page) {
        std::vector<std::string> expected;
        for (size_t k = 0; k < page_formats[page].size(); ++k)
            expected.push_back(std::to_string(page + 1) + "." + std::to_string(k) + " " +
                               (page == 0 && k == 1 ? "8" : "10"));
        EXPECT_EQ(pages_seen[page], expected) << "page " << page + 1;
    }
    ASSERT_EQ(first_page.size(), 1u);
    const std::vector<menu_test::Text>& page_1 = first_page[0];
    const std::vector<std::pair<float, float>> places = {{256, 268}, {121, 239}, {296, 239}, {256, 217},
                                                         {256, 195}, {256, 173}, {256, 151}};
    const std::vector<uint32_t> colours = {red, red, white, yellow, white, yellow, white};
    for (size_t k = 0; k < page_1.size(); ++k) {
        EXPECT_EQ(page_1[k].x, places[k].first) << k;
        EXPECT_EQ(page_1[k].y, places[k].second) << k;
        EXPECT_EQ(page_1[k].colour, colours[k]) << k;
        EXPECT_EQ(page_1[k].z, 1.0f) << k;
    }
    EXPECT_EQ(held_during, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(held_after, (std::vector<bool>{false, false, false, false}));
    // -1 from the first tick to the end of the closing delay, 2 after.
    const size_t last = static_cast<size_t>(std::find(handshakes.begin(), handshakes.end(), 2u) - handshakes.begin());
    ASSERT_LT(last, handshakes.size());
    for (size_t k = 0; k < last; ++k)
        EXPECT_EQ(handshakes[k], 0xFFFFFFFFu) << "tick " << k + 1;
    EXPECT_EQ(pause_words.front(), 0u);
    EXPECT_EQ(pause_words.back(), 1u);
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0x800).empty()) << "the box is gone";
    for (uint32_t id : {0x123u, 0x502u, 0x1400u, 0x8123u})
        console.call_on_console_thread(func_80275058, {id, 0xFFFFFFFF});
}

// Without a button a page waits its 18 seconds of four ticks after its
// least; the box flashes on the first page only; each page's blinker takes
// the title and, on pages 1 and 4, its second red text.
TEST_F(Instructions, EachPageWaitsItsTimeWithItsBlinker) {
    struct Blinker {
        std::string first;
        std::string second;
    };
    std::vector<Blinker> blinkers;
    std::vector<uint32_t> page_starts;
    std::vector<std::vector<uint32_t>> flashes;
    std::string page_first;
    run(instructions, 0xF9B, 340, nullptr, [&](uint32_t tick) {
        for (uint32_t record : main_test::process_records(rdram())) {
            const uint32_t block = word(rdram(), record + main_segment::process::stack);
            if (word(rdram(), record + main_segment::process::entry) == 0x8024D778)
                flashes.push_back({word(rdram(), record + main_segment::process::id), word(rdram(), block + 4),
                                   word(rdram(), block + 8), tick});
        }
        const std::vector<std::string> shown = texts();
        if (shown.empty() || shown[0] == page_first)
            return;
        page_first = shown[0];
        page_starts.push_back(tick);
        for (uint32_t record : main_test::process_records(rdram())) {
            const uint32_t entry = word(rdram(), record + main_segment::process::entry);
            const uint32_t block = word(rdram(), record + main_segment::process::stack);
            if (entry == 0x8030771C && word(rdram(), record + main_segment::process::id) == 0) {
                const uint32_t second = word(rdram(), block + 4);
                blinkers.push_back({console.ram().read_string(word(rdram(), block) + main_segment::text::string),
                                    second == 0 ? "" : console.ram().read_string(second + main_segment::text::string)});
            }
        }
    });
    ASSERT_EQ(page_starts.size(), 4u);
    for (size_t k = 1; k < page_starts.size(); ++k)
        EXPECT_GE(page_starts[k] - page_starts[k - 1], 2u + 5u + 72u);
    ASSERT_EQ(blinkers.size(), 4u);
    EXPECT_EQ(blinkers[0].first, "1.0 10");
    EXPECT_EQ(blinkers[0].second, "1.1 8");
    EXPECT_EQ(blinkers[1].second, "");
    EXPECT_EQ(blinkers[2].second, "");
    EXPECT_EQ(blinkers[3].first, "4.0 10");
    EXPECT_EQ(blinkers[3].second, "4.4 10");
    // The box flashes twice, three ticks on and three off, from the end of
    // the first page's two ticks.
    ASSERT_FALSE(flashes.empty());
    EXPECT_EQ(flashes.front()[3], page_starts[0] + 2);
    for (const std::vector<uint32_t>& flash : flashes) {
        EXPECT_EQ(std::vector<uint32_t>(flash.begin(), flash.begin() + 3), (std::vector<uint32_t>{0xF10, 2, 3}));
        EXPECT_LT(flash[3], page_starts[1]) << "the first page's only";
    }
}

// Fourteen steps of 0.12 (0.06 a tick, two ticks a pass) take the picture
// from 0.2 past 1.8, to 1.88; six back take it below 1.2; then it is at its
// own size and the burst gets its width, left edge, top and height.
TEST_F(Instructions, ThePopInPictureGrowsSettlesAndHandsOverToTheBurst) {
    for (uint32_t k = 0; k < 10; ++k)
        word(rdram(), 0x80334710 + 4 * k) = screen_test::picture(k);
    match_test::Generator draws{321};
    word(rdram(), boot::rand_state) = draws.state;
    std::vector<float> scales;
    uint32_t sprite = 0;
    int16_t entry_x = 0;
    int16_t entry_y = 0;
    run(
        0x8030EC8C, 0x777, 70,
        [&](uint32_t tick) {
            if (tick != 37 || sprite == 0)
                return;
            // A picture 60 wide and 30 high with its anchor at (30, 15).
            const uint32_t record = word(rdram(), sprite + main_segment::sprite::extension_address);
            half(rdram(), record + 0x10) = 60;
            half(rdram(), record + 0x12) = 30;
            half(rdram(), record + 0x14) = 30;
            half(rdram(), record + 0x16) = 15;
        },
        [&](uint32_t) {
            if (sprite == 0) {
                const std::vector<menu_test::Sprite> made = menu_test::sprites_tagged(rdram(), 0x800);
                if (!made.empty())
                    sprite = made[0].record;
            }
            if (sprite != 0)
                scales.push_back(single(rdram(), sprite + main_segment::sprite::scale_x));
            const uint32_t buffer = word(rdram(), 0x803344C4);
            if (buffer != 0 && entry_x == 0) {
                entry_x = static_cast<int16_t>(half(rdram(), buffer + 8));
                entry_y = static_cast<int16_t>(half(rdram(), buffer + 10));
            }
        });
    ASSERT_NE(sprite, 0u);
    ASSERT_GE(scales.size(), 22u);
    EXPECT_EQ(scales.size(), 70u - 35u) << "made after its 35 ticks' pause";
    float expected = 0.2f;
    for (size_t k = 0; k < 20; ++k) {
        expected += k < 14 ? 0.12f : -0.12f;
        EXPECT_NEAR(scales[k], expected, 1e-5) << "pass " << k + 36;
    }
    EXPECT_EQ(scales[20], 1.0f);
    EXPECT_EQ(scales.back(), 1.0f) << "the picture stays";
    EXPECT_EQ(single(rdram(), sprite + main_segment::sprite::scale_y), 1.0f);
    // The burst's first puff: a spread below 20 and a rise below the
    // height, from the left edge 256 - 30 and the top 177 + 15.
    const int32_t spread = static_cast<int32_t>(draws.draw(20));
    const int32_t rise = static_cast<int32_t>(draws.draw(30));
    EXPECT_EQ(entry_x, 226 + spread + 27);
    EXPECT_EQ(entry_y, 192 + rise - 20);
}

TEST_F(Instructions, TheClockPanelStartsOutsideThePhasesWithoutOne) {
    for (const uint32_t phase : {2u, 8u, 9u, 3u}) {
        SCOPED_TRACE(phase);
        word(rdram(), game_phase) = phase;
        bool started = false;
        run(0x8030DFCC, 0xF80, 1, nullptr, [&](uint32_t) {
            for (uint32_t record : main_test::process_records(rdram())) {
                if (word(rdram(), record + main_segment::process::entry) != 0x8030A728)
                    continue;
                started = word(rdram(), record + main_segment::process::id) == 0xF80;
                const uint32_t block = word(rdram(), record + main_segment::process::stack);
                for (uint32_t k = 0; k < 4; ++k)
                    EXPECT_EQ(word(rdram(), block + 4 * k), 0u);
            }
        });
        EXPECT_EQ(started, phase != 8 && phase != 9);
    }
}

constexpr uint32_t no_block = 0x806EB000;

void plant_resumed_pages(main_test::MainConsole& console) {
    plant_pages(console);
    word(console.rdram(), no_block) = 0;
}

std::pair<uint32_t, uint32_t> no_input(uint32_t) { return {0, 0}; }

// The first page waits from its eighth pass to past the seventieth.
TEST(InstructionsResume, ThePageResumesWhileItWaitsForAButton) {
    const main_test::Scenario scenario{
        plant_resumed_pages, {{instructions, no_block}}, no_input, nullptr, {handshake, 0xFFFFFFFF}};
    main_test::expect_resumed_run(scenario, 20, 24, 70, {ovl_a::section()});
}

} // namespace
