// The yes/no question box headless on the process manager: the lines and
// panel of each kind, the selector moved by changes of the direction code,
// the confirm press that must be new, and the kind that answers itself.
#include "screen_fixture.hpp"

#include <main_segment/flow_screens.hpp>
#include <main_segment/names.hpp>

#include <bit>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using dideve::memory::word;
namespace sprite = main_segment::sprite;

constexpr uint32_t text_owner = 0x692;
constexpr uint32_t sprite_owner = 0x6F71;
constexpr uint32_t selector_images = 0x80294260;
constexpr uint32_t answer_frames = 0x802841B8;
constexpr uint32_t answer_frames_alternate = 0x80284268;
constexpr uint32_t port = 2;
constexpr float x = 200.0f;
constexpr float y = 100.5f;
constexpr float z = 3.0f;

uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

class QuestionBox : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        const std::pair<uint32_t, const char*> lines[] = {
            {0x802AC558, "SURE?"},   {0x802AC674, "SAVE 1"},  {0x802AC684, "SAVE 2"}, {0x802AC694, "SAVE 3"},
            {0x802AC654, "EIGHT 1"}, {0x802AC664, "EIGHT 2"}, {0x802AC5E0, "NINE 1"}, {0x802AC608, "NINE 2"},
            {0x802AC62C, "NINE 3"},  {0x802AC570, "TEN 1"},   {0x802AC598, "TEN 2"},  {0x802AC5BC, "TEN 3"},
        };
        for (auto [address, text] : lines)
            console.ram().write_string(address, std::string("\x1b%dc\x1b%dc") + text);
        word(rdram(), selector_images) = picture(5);
        word(rdram(), selector_images + 4) = picture(6);
        for (uint32_t k = 0; k < 11; ++k) {
            word(rdram(), answer_frames + 4 * k) = picture(20 + k);
            word(rdram(), answer_frames_alternate + 4 * k) = picture(40 + k);
        }
    }
    uint32_t ask(uint32_t kind, uint32_t limit = 2000) {
        return run_call(func_80264A20, {kind, port, bits(x), bits(y)}, {bits(z)}, limit);
    }
    // Confirms with a fresh press after tick `at`.
    void confirm_after(uint32_t at, std::function<void(uint32_t)> before = nullptr) {
        each_tick = [this, at, before](uint32_t tick) {
            if (before)
                before(tick);
            if (tick == at)
                set_switches(port, direction, 1);
            if (tick == at + 1)
                set_switches(port, direction, 0);
        };
    }
    uint32_t direction = 0;
};

TEST_F(QuestionBox, EachKindPrintsItsLinesAndPanelAndRemovesEverythingAtTheEnd) {
    struct Case {
        uint32_t kind;
        std::vector<std::string> lines;
        std::vector<float> line_y;
        bool panel;
    };
    const Case cases[] = {
        {1, {"SURE?"}, {150.0f}, false},
        {2, {"SAVE 1", "SAVE 2", "SAVE 3"}, {160.0f, 145.0f, 130.0f}, false},
        {3, {"SURE?"}, {150.0f}, true},
        {4, {"SURE?"}, {150.0f}, true},
        {5, {}, {}, true},
        {7, {}, {}, true},
        {8, {"EIGHT 1", "EIGHT 2"}, {150.0f, 130.0f}, false},
        {9, {"NINE 1", "NINE 2", "NINE 3", "SURE?"}, {190.0f, 170.0f, 150.0f, 130.0f}, false},
        {10, {"TEN 1", "TEN 2", "TEN 3"}, {190.0f, 170.0f, 150.0f}, false},
        {11, {}, {}, true},
    };
    for (const Case& test : cases) {
        std::vector<menu_test::Text> texts;
        std::vector<menu_test::Sprite> sprites;
        confirm_after(3, [&](uint32_t tick) {
            if (tick == 2) {
                texts = menu_test::texts_of(rdram(), text_owner);
                sprites = menu_test::sprites_tagged(rdram(), sprite_owner);
            }
        });
        EXPECT_EQ(ask(test.kind), 0u) << test.kind;
        std::vector<std::string> strings;
        std::vector<float> line_y;
        for (const menu_test::Text& text : texts) {
            strings.push_back(text.string);
            line_y.push_back(text.y);
            EXPECT_EQ(text.x, 200.0f);
            EXPECT_EQ(text.z, z);
        }
        EXPECT_EQ(strings, test.lines) << test.kind;
        EXPECT_EQ(line_y, test.line_y) << test.kind;
        ASSERT_EQ(sprites.size(), test.panel ? 3u : 2u) << test.kind;
        // The backing under the selector and the selector showing "no".
        const menu_test::Sprite& backing = sprites[test.panel ? 1 : 0];
        const menu_test::Sprite& selector = sprites[test.panel ? 2 : 1];
        EXPECT_EQ(backing.image, 0x0A00043Au);
        EXPECT_EQ(backing.y, 90.5f);
        EXPECT_EQ(backing.z, 4.0f);
        EXPECT_EQ(selector.image, picture(5));
        EXPECT_EQ(selector.z, 3.0f);
        if (test.panel) {
            EXPECT_EQ(sprites[0].y, 130.5f) << "30 above the question's point";
            EXPECT_EQ(sprites[0].z, 4.0f);
        }
        EXPECT_TRUE(menu_test::texts_of(rdram(), text_owner).empty()) << test.kind;
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), sprite_owner).empty()) << test.kind;
    }
}

TEST_F(QuestionBox, OnlyChangesOfTheDirectionMoveTheSelectorAndOnlyANewPressAnswers) {
    // Confirm is already pressed when the question opens: that press does
    // not answer it. Up, held up, down, up again, then a fresh confirm.
    set_switches(port, 0, 1);
    std::vector<uint32_t> selector_ids;
    uint32_t selector = 0;
    each_tick = [&](uint32_t tick) {
        if (tick == 1) {
            const std::vector<menu_test::Sprite> sprites = menu_test::sprites_tagged(rdram(), sprite_owner);
            selector = sprites.back().record;
        }
        const uint32_t directions[] = {0, 0, 1, 1, 1, 2, 2, 0, 1};
        direction = tick < std::size(directions) ? directions[tick] : 1;
        set_switches(port, direction, tick == 12 ? 1 : 0);
        if (tick >= 3 && tick <= 12)
            selector_ids.push_back(word(rdram(), selector + sprite::source_id));
    };
    EXPECT_EQ(ask(4), 1u) << "yes";
    // A direction set after tick t is read in tick t + 1: up in tick 3, held
    // in 4 and 5, down in 6, released in 8 (still no), up in 9.
    const std::vector<uint32_t> expected = {picture(6), picture(6), picture(6), picture(5), picture(5),
                                            picture(5), picture(6), picture(6), picture(6), picture(6)};
    EXPECT_EQ(selector_ids, expected);
}

TEST_F(QuestionBox, KindTwoAnswersNoAfter181TicksWithoutAChangeOfDirection) {
    // The first tick, 181 more without a change, then the answer
    // animation's 36.
    uint32_t ticks = 0;
    each_tick = [&](uint32_t tick) { ticks = tick + 1; };
    EXPECT_EQ(ask(2), 0u);
    EXPECT_EQ(ticks, 1u + 181u + 36u);

    // A change read in tick 51 starts the count again.
    each_tick = [&](uint32_t tick) {
        ticks = tick + 1;
        set_switches(port, tick >= 50 ? 8 : 0, 0);
    };
    EXPECT_EQ(ask(2), 0u);
    EXPECT_EQ(ticks, 51u + 181u + 1u + 36u);
}

} // namespace
