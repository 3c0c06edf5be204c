// The play editor's message over its panel: the two lines, the panel and the
// widened frame, everything gone afterwards; and its wait, which a held
// button of the port ends once the fewest ticks have passed, or the most
// ticks end.
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>

#include <string>
#include <vector>

namespace {

using namespace screen_test;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t port = 1;
constexpr uint32_t message_table = 0x8032F4EC;
constexpr uint32_t lines = 0x806E0000;

class MessageBox : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        console.ram().write_string(0x8033B188, "\x1b%dc\x1b%dc%s");
        console.ram().write_string(lines, "PAK FULL");
        console.ram().write_string(lines + 0x20, "TRY ANOTHER");
        console.ram().write_words(message_table + 8 * 3, std::vector<uint32_t>{lines, lines + 0x20});
    }
    // The ticks a wait of the port takes with the buttons `held` from tick
    // `from` on: the wait's own tick `from` is the first to see them.
    uint32_t wait(uint32_t held, uint32_t from, uint32_t minimum = 10, uint32_t maximum = 70) {
        hold(from == 0 ? held : 0);
        each_tick = [this, held, from](uint32_t tick) {
            if (tick == from)
                hold(held);
        };
        return run([=](uint8_t* memory, dideve_context* ctx) {
            main_test::call_game(memory, ctx, ovl_b_func_8030A640, {minimum, maximum, port});
        });
    }
};

TEST_F(MessageBox, AMessageShowsItsLinesOverThePanelAndCleansUp) {
    std::vector<menu_test::Text> texts;
    std::vector<menu_test::Sprite> panel;
    std::vector<menu_test::Sprite> frame;
    float frame_scale = 0.0f;
    each_tick = [&](uint32_t tick) {
        if (tick != 2)
            return;
        texts = menu_test::texts_of(rdram(), 0x1040);
        panel = menu_test::sprites_tagged(rdram(), 0xC08);
        frame = menu_test::sprites_tagged(rdram(), 0xC05);
        if (!frame.empty())
            frame_scale = single(rdram(), frame[0].record + main_segment::sprite::scale_x);
    };
    run_call(ovl_b_func_80304BC8, {3, port});
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].string, "PAK FULL");
    EXPECT_EQ(texts[0].y, 194.0f);
    EXPECT_EQ(texts[1].string, "TRY ANOTHER");
    EXPECT_EQ(texts[1].y, 178.0f);
    for (const menu_test::Text& text : texts) {
        EXPECT_EQ(text.x, 364.0f);
        EXPECT_EQ(text.z, 3.5f);
    }
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(panel[0].image, 0x0A000385u);
    EXPECT_EQ(panel[0].y, 162.0f);
    EXPECT_EQ(panel[0].z, 5.5f);
    EXPECT_FALSE(panel[0].hidden);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].image, 0x0A0001F0u);
    EXPECT_EQ(frame[0].x, 364.0f);
    EXPECT_EQ(frame[0].y, 182.0f);
    EXPECT_EQ(frame[0].z, 4.5f);
    EXPECT_FLOAT_EQ(frame_scale, 1.6f);
    EXPECT_TRUE(menu_test::texts_of(rdram(), 0x1040).empty());
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC08).empty());
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 0xC05).empty());
}

TEST_F(MessageBox, TheWaitEndsOnAHeldButtonBetweenItsBounds) {
    // A button held all along ends the wait on its tenth tick; the ticks the
    // run takes beyond the wait's own are the same in every case.
    const uint32_t overhead = wait(0x10u << (8 * port), 0) - 10;
    struct Case {
        const char* name;
        uint32_t held;
        uint32_t from;
        uint32_t ticks;
    };
    const Case cases[] = {
        {"no button: the most ticks", 0, 0, 70},
        {"the third button later", 0x40u << (8 * port), 30, 30},
        {"the back button just before the end", 0x20u << (8 * port), 69, 69},
        {"directions do not count", 0x0Fu << (8 * port), 0, 70},
        {"another port's button does not count", 0x10u, 0, 70},
    };
    for (const Case& test : cases)
        EXPECT_EQ(wait(test.held, test.from), overhead + test.ticks) << test.name;
}

// A snapshot while the message waits for port 1's button resumes into the
// same run; the pass hook notes the panel while it is there and, once it is
// gone, marks the message closed.
constexpr uint32_t panel_seen = 0x806E0200;
constexpr uint32_t message_closed = 0x806E0204;

void note_panel(uint8_t* rdram, uint32_t) {
    if (!menu_test::sprites_tagged(rdram, 0xC08).empty())
        word(rdram, panel_seen) = 1;
    else if (word(rdram, panel_seen) != 0)
        word(rdram, message_closed) = 1;
}

const main_test::Scenario waiting_message{
    [](main_test::MainConsole& console) {
        console.load_overlay(main_test::Overlay::front_end);
        console.ram().write_string(0x8033B188, "\x1b%dc\x1b%dc%s");
        console.ram().write_string(lines, "PAK FULL");
        console.ram().write_words(message_table + 8 * 3, std::vector<uint32_t>{lines, lines});
        console.ram().write_words(lines + 0x40, std::vector<uint32_t>{0x80304BC8, 3, port, 0, 0, 0});
    },
    {{0, lines + 0x40}},
    [](uint32_t pass) {
        return std::pair<uint32_t, uint32_t>{pass >= 40 ? 0x10u << (8 * port) : 0u, 0};
    },
    note_panel,
    {message_closed, 1},
};

TEST(MessageBoxResume, ResumesWhileItWaitsForAHeldButton) {
    main_test::expect_resumed_run(waiting_message, 20, 24, 80);
}

} // namespace
