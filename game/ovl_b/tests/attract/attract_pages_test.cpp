// The attract and start-up pages headless: the title picture's fades and
// its picture left up before the demonstration; the screen image the
// product's hook names; the framed screen doing nothing below its word's
// value 3; the text table's and the start-up's pages, each held for its
// length or cut by a button after its wait, one tick each with the intros
// skipped, blank lines without a text; and save states taken while they
// wait.
#include "attract_scene.hpp"
#include "resumed_runs.hpp"

#include <ovl_b/attract_names.hpp>
#include <ovl_b/functions.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using dideve::memory::word;

constexpr uint32_t picture_owner = 0x4E3F;
constexpr uint32_t text_owner = 5;

// The text table: page p's heading "P<p>", rows 1 and 2 with two texts,
// row 3 with one, row 4 blank.
void plant_text_table(main_test::MainConsole& console) {
    console.ram().write_string(0x803306DC, "%d %x %s");
    for (uint32_t page = 0; page < 3; ++page) {
        const uint32_t texts = attract_test::test_texts + 0x100 * page;
        const uint32_t rows = 0x8032CF40 + 0x88 * page;
        const std::vector<std::string> strings = {"P" + std::to_string(page), "A1", "B1", "A2", "B2", "C3"};
        for (uint32_t k = 0; k < strings.size(); ++k)
            console.ram().write_string(texts + 0x10 * k, strings[k]);
        console.ram().write_words(rows, std::vector<uint32_t>{texts, 0, texts + 0x10, texts + 0x20, texts + 0x30,
                                                              texts + 0x40, texts + 0x50, 0, 0, 0});
    }
}

// The start-up's lines: page 0 "S0" and a blank line, then "S2"; page 1
// "T0".
void plant_startup_lines(main_test::MainConsole& console) {
    console.ram().write_string(0x803308E4, "%d %x %s");
    console.ram().write_string(attract_test::test_texts + 0x400, "S0");
    console.ram().write_string(attract_test::test_texts + 0x410, "S2");
    console.ram().write_string(attract_test::test_texts + 0x420, "T0");
    std::vector<uint32_t> lines(18, 0);
    lines[0] = attract_test::test_texts + 0x400;
    lines[2] = attract_test::test_texts + 0x410;
    lines[9] = attract_test::test_texts + 0x420;
    console.ram().write_words(0x8032D0E0, lines);
}

class AttractPages : public attract_test::AttractTest {
protected:
    // The texts shown each tick the display is on, by their first one.
    void watch_texts() {
        each_tick = [this](uint32_t) {
            std::vector<std::string> now;
            if (!display_on()) {
                shown.push_back(now);
                return;
            }
            for (const menu_test::Text& text : menu_test::texts_of(rdram(), text_owner))
                if (!text.hidden)
                    now.push_back(text.string);
            shown.push_back(now);
        };
    }

    // How many ticks in a row each first text stood, in order.
    std::vector<std::pair<std::string, uint32_t>> runs() const {
        std::vector<std::pair<std::string, uint32_t>> found;
        for (const std::vector<std::string>& now : shown) {
            if (now.empty())
                continue;
            if (found.empty() || found.back().first != now.front())
                found.push_back({now.front(), 0});
            ++found.back().second;
        }
        return found;
    }

    uint32_t page(dideve_func_t* function, std::vector<uint32_t> arguments) {
        return run(
            [=](uint8_t* memory, dideve_context* ctx) { main_test::call_game(memory, ctx, function, arguments); });
    }

    std::vector<std::vector<std::string>> shown;
};

TEST_F(AttractPages, TheTitleFadesInWaitsAndFadesOutUnlessTheDemonstrationComesNext) {
    for (uint32_t demo : {0u, 1u}) {
        word(rdram(), ovl_b::attract_next_is_demo) = demo;
        std::vector<size_t> pictures;
        each_tick = [&](uint32_t) { pictures.push_back(menu_test::sprites_tagged(rdram(), picture_owner).size()); };
        const uint32_t ticks = page(ovl_b_func_802F01A8, {8, 12});
        // Two ticks of black, the wait and the window, then a fade of 30.
        const uint32_t shown_ticks = 2 + 8 + 12;
        if (demo == 0) {
            EXPECT_GE(ticks, shown_ticks + 30) << "fades out";
            EXPECT_LE(ticks, shown_ticks + 30 + 3);
            EXPECT_EQ(pictures.back(), 1u) << "the picture stays through the fade";
            EXPECT_TRUE(menu_test::sprites_tagged(rdram(), picture_owner).empty());
            EXPECT_EQ(fade_target(), 0.0f);
        } else {
            EXPECT_LE(ticks, shown_ticks + 3) << "no fade before the demonstration";
            EXPECT_EQ(menu_test::sprites_tagged(rdram(), picture_owner).size(), 1u) << "the picture stays up";
            EXPECT_EQ(fade_target(), 1.0f);
        }
    }
}

TEST_F(AttractPages, TheScreenImageShowsThePictureTheProductNames) {
    for (uint32_t substitute : {0u, screen_test::picture(7)}) {
        attract_test::attract_hooks().screen_image = substitute;
        std::vector<uint32_t> images;
        each_tick = [&](uint32_t) {
            for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), picture_owner))
                images.push_back(sprite.image);
        };
        page(ovl_b_func_802F0614, {2, 2});
        ASSERT_FALSE(images.empty());
        EXPECT_EQ(images.front(), substitute != 0 ? substitute : 0x0A000474u);
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), picture_owner).empty()) << "it fades out even before a demo";
    }
}

TEST_F(AttractPages, TheFramedScreenDoesNothingBelowItsWordsValue3) {
    word(rdram(), main_segment::match_record_copy + 4) = 2;
    word(rdram(), main_segment::display_enabled) = 1;
    const uint32_t ticks = page(ovl_b_func_802F00E4, {8, 8});
    EXPECT_LE(ticks, 1u);
    EXPECT_TRUE(display_on()) << "the display is not switched";
}

struct TimedPages {
    const char* name;
    bool skip;
    bool confirm_held;
    std::vector<uint32_t> ticks; // each page's
};

class TextTable : public AttractPages, public testing::WithParamInterface<TimedPages> {};

// a0 = 12, a1 = 30: each page waits 4 ticks for a button and lasts 10; the
// last page's texts stay two ticks more before the display goes off.
TEST_P(TextTable, EachPageStandsForItsLengthOrItsWaitWithAButton) {
    plant_text_table(console);
    attract_test::attract_hooks().skip_intros = GetParam().skip;
    if (GetParam().confirm_held)
        hold(0x10);
    watch_texts();
    page(ovl_b_func_802F4AB0, {12, 30});
    const auto found = runs();
    ASSERT_EQ(found.size(), 3u);
    for (uint32_t p = 0; p < 3; ++p) {
        EXPECT_EQ(found[p].first, "10 ffffff00 P" + std::to_string(p));
        EXPECT_EQ(found[p].second, GetParam().ticks[p]) << "page " << p;
    }
    // Two texts of a row side by side, a single one alone, no blank text.
    const auto first = std::find_if(shown.begin(), shown.end(), [](const auto& now) { return !now.empty(); });
    ASSERT_NE(first, shown.end());
    EXPECT_EQ(*first, (std::vector<std::string>{"10 ffffff00 P0", "9 ffffff00 A1", "8 ffffff00 B1", "9 ffffff00 A2",
                                                "8 ffffff00 B2", "10 ffffff00 C3"}));
}

INSTANTIATE_TEST_SUITE_P(Pages, TextTable,
                         testing::Values(TimedPages{"no_button", false, false, {11, 11, 13}},
                                         TimedPages{"a_held_confirm_after_the_wait", false, true, {5, 5, 7}},
                                         TimedPages{"intros_skipped", true, true, {1, 1, 3}}),
                         [](const testing::TestParamInfo<TimedPages>& info) { return info.param.name; });

class StartupPages : public AttractPages, public testing::WithParamInterface<TimedPages> {};

// Four ticks a second: pages of at most 8 ticks that a button cuts from
// the fifth.
TEST_P(StartupPages, EachTextPageStandsForItsLengthOrItsWaitWithAButton) {
    plant_startup_lines(console);
    attract_test::attract_hooks().skip_intros = GetParam().skip;
    if (GetParam().confirm_held)
        hold(0x10);
    watch_texts();
    page(ovl_b_func_802F4E78, {8, 16});
    const auto found = runs();
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].first, "10 ffffff00 S0");
    EXPECT_EQ(found[1].first, "10 ffffff00 T0");
    for (uint32_t p = 0; p < 2; ++p)
        EXPECT_EQ(found[p].second, GetParam().ticks[p]) << "page " << p;
    for (const std::vector<std::string>& now : shown)
        if (!now.empty() && now.front() == "10 ffffff00 S0") {
            EXPECT_EQ(now, (std::vector<std::string>{"10 ffffff00 S0", "10 ffffff00 S2"}))
                << "no text for a blank line";
        }
    EXPECT_TRUE(strings_of(text_owner).empty());
}

INSTANTIATE_TEST_SUITE_P(Pages, StartupPages,
                         testing::Values(TimedPages{"no_button", false, false, {9, 9}},
                                         TimedPages{"a_held_confirm_after_the_wait", false, true, {5, 5}},
                                         TimedPages{"intros_skipped", true, false, {1, 1}}),
                         [](const testing::TestParamInfo<TimedPages>& info) { return info.param.name; });

TEST_F(AttractPages, TheStartUpShowsTheTitleAndTheTextsAndGoesOnWithTheSecondRow) {
    plant_startup_lines(console);
    hold(0x10);
    std::vector<bool> title;
    watch_texts();
    const auto texts = each_tick;
    each_tick = [&](uint32_t tick) {
        texts(tick);
        title.push_back(!menu_test::sprites_tagged(rdram(), picture_owner).empty());
    };
    page(ovl_b_func_802F4E30, {});
    EXPECT_EQ(word(rdram(), ovl_b::attract_row), 1u);
    const auto first_text = std::find_if(shown.begin(), shown.end(), [](const auto& now) { return !now.empty(); });
    ASSERT_NE(first_text, shown.end());
    const size_t at = static_cast<size_t>(first_text - shown.begin());
    EXPECT_TRUE(std::find(title.begin(), title.begin() + static_cast<std::ptrdiff_t>(at), true) !=
                title.begin() + static_cast<std::ptrdiff_t>(at))
        << "the title picture comes first";
    EXPECT_EQ(runs().size(), 2u);
}

// Save states taken while the text table and the start-up wait.
constexpr uint32_t page_call = 0x806EB000;
const main_test::Scenario text_table_run{
    [](main_test::MainConsole& console) {
        attract_test::plant_attract_data(console);
        plant_text_table(console);
        console.ram().write_words(page_call, std::vector<uint32_t>{0x802F4AB0, 12, 90});
    },
    {{0, page_call}},
    [](uint32_t pass) {
        return std::pair<uint32_t, uint32_t>{pass >= 50 ? 0x10u : 0u, 0};
    },
    nullptr,
    {main_segment::display_enabled, 0},
};

TEST(AttractPagesResume, TheTextTableResumesOnItsPage) { main_test::expect_resumed_run(text_table_run, 20, 23, 120); }

const main_test::Scenario startup_run{
    [](main_test::MainConsole& console) {
        attract_test::plant_attract_data(console);
        plant_startup_lines(console);
        console.ram().write_words(page_call, std::vector<uint32_t>{0x802F4E30});
    },
    {{0, page_call}},
    [](uint32_t) {
        return std::pair<uint32_t, uint32_t>{0, 0};
    },
    nullptr,
    {ovl_b::attract_row, 1},
};

TEST(AttractPagesResume, TheStartUpResumesOnItsTitleAndItsTexts) {
    main_test::expect_resumed_run(startup_run, 30, 33, 100);
    main_test::expect_resumed_run(startup_run, 60, 63, 100);
}

} // namespace
