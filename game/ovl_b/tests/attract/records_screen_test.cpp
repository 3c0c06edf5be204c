// The player records screen headless on crafted records: twelve pages in
// order, each held through the highlighter's sweep and then until a button
// or 120 ticks; the top three named only for records that beat every team;
// a ranking page's places, cut names and values (a value of 1 without its
// plural mark, further left); the rows of a player at a controller cycling
// through colours; the working copy freed; nothing shown but the flag
// cleared when the screen is switched off; and save states taken on a page
// and while a font's sheet is read.
#include "attract_scene.hpp"
#include "fakes.hpp"
#include "load_resumes.hpp"
#include "resumed_runs.hpp"

#include <ovl_b/functions.hpp>

#include <main_segment/names.hpp>

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
using Strings = std::vector<std::string>;

constexpr uint32_t text_owner = 5;
constexpr uint32_t records = main_segment::saved_player_records;

struct Record {
    std::string name; // six characters
    std::string pin;  // four characters
    int16_t games;
    int16_t wins;
    uint32_t beaten;
};

// Ten records with distinct wins; "ACE   " and "BOB   " beat every team.
const std::vector<Record> crafted = {
    {"ACE   ", "1111", 10, 9, 0x7FFFFFFF}, {"BOB   ", "2222", 8, 8, 0x7FFFFFFF}, {"CAL   ", "3333", 9, 7, 0x3FFFFFFF},
    {"DEE   ", "4444", 6, 1, 0},           {"EVAN  ", "5555", 7, 6, 0},          {"FAY   ", "6666", 5, 5, 0},
    {"GUSTAV", "7777", 11, 4, 0},          {"HAL   ", "8888", 4, 3, 0},          {"IVY   ", "9999", 12, 2, 0},
    {"JO    ", "0000", 0, 0, 0},
};

void plant_records(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    for (uint32_t k = 0; k < crafted.size(); ++k) {
        const uint32_t record = records + main_segment::player_record::size * k;
        console.ram().write_bytes(record, std::vector<uint8_t>(crafted[k].name.begin(), crafted[k].name.end()));
        console.ram().write_bytes(record + 6, std::vector<uint8_t>(crafted[k].pin.begin(), crafted[k].pin.end()));
        half(rdram, record + main_segment::player_record::played) = static_cast<uint16_t>(crafted[k].games);
        half(rdram, record + main_segment::player_record::won) = static_cast<uint16_t>(crafted[k].wins);
        word(rdram, record + main_segment::player_record::beaten_teams) = crafted[k].beaten;
    }
}

// The overlay's formats print their layout code (and colour) before the
// value; titles "T<n>", title pictures, rows 15 apart, two colour cycles.
void plant_screen(main_test::MainConsole& console) {
    velmor_test::ConsoleView& ram = console.ram();
    uint8_t* rdram = console.rdram();
    const std::map<uint32_t, std::string> formats = {
        {0x803303BC, "%d %x %s"},  {0x803303D8, "-----"}, {0x803303EC, "%d"},        {0x803303F8, "%d %d."},
        {0x80330408, "%d %d %s"},  {0x803303F0, "%d"},    {0x80330414, "%d %d"},     {0x8033041C, "%d %d!"},
        {0x80330428, "%d %d W%c"}, {0x80330438, "%.1f"},  {0x80330444, "%d %.1f"},   {0x80330454, "%.1f"},
        {0x80330460, "%d %.1f"},   {0x80330470, "%d"},    {0x8033047C, "%d %d G"},   {0x8033048C, "%.1f"},
        {0x80330494, "%d %.1f"},   {0x803304BC, "%d"},    {0x803304C4, "%d %d L%c"}, {0x803304A0, "%d %x %d %s"},
        {0x803304B0, "%d %x %d"},  {0x803303D0, "HIGH"}};
    for (const auto& [address, format] : formats)
        ram.write_string(address, format);
    for (uint32_t page = 0; page < 12; ++page) {
        ram.write_string(0x806ED000 + 8 * page, "T" + std::to_string(page));
        word(rdram, 0x8032CD8C + 4 * page) = 0x806ED000 + 8 * page;
        word(rdram, 0x8032CDC8 + 8 * page) = screen_test::picture(page);
    }
    single(rdram, 0x8032CDC0) = 200.0f;
    single(rdram, 0x8032CDC4) = 300.0f;
    for (uint32_t row = 0; row < 10; ++row)
        single(rdram, 0x8032CD64 + 4 * row) = 250.0f - 15.0f * static_cast<float>(row);
    for (uint32_t k = 0; k < 15; ++k) {
        word(rdram, 0x8032CEF8 + 4 * k) = 0xA0000000 + k;
        word(rdram, 0x8032CEB8 + 4 * k) = 0xB0000000 + k;
    }
    for (uint32_t k = 0; k < 6; ++k) {
        ram.write_string(0x806ED100 + 8 * k, "H" + std::to_string(k));
        word(rdram, 0x8032CD04 + 4 * k) = 0x806ED100 + 8 * k;
        single(rdram, 0x8032CD1C + 4 * k) = 60.0f + 70.0f * static_cast<float>(k);
        single(rdram, 0x8032CD34 + 4 * k) = 200.0f;
        single(rdram, 0x8032CD4C + 4 * k) = 180.0f;
        const uint32_t entry = main_segment::best_marks + 12 * k;
        ram.write_string(entry, "MARKER" + std::to_string(k)); // longer than its field
        half(rdram, entry + 0x0A) = static_cast<uint16_t>(100 + k);
    }
    plant_records(console);
}

class RecordsScreen : public attract_test::AttractTest {
protected:
    void SetUp() override {
        AttractTest::SetUp();
        plant_screen(console);
    }

    // The texts of each page as it is first shown, and the ticks each page
    // title stood.
    void watch() {
        each_tick = [this](uint32_t) {
            const Strings now = strings_of(text_owner);
            if (!now.empty() && (pages.empty() || now.front() != pages.back().front())) {
                pages.push_back(now);
                page_ticks.push_back(0);
                texts.push_back(menu_test::texts_of(rdram(), text_owner));
            }
            if (!page_ticks.empty())
                ++page_ticks.back();
            if (look)
                look();
        };
    }

    uint32_t show() {
        return run(
            [](uint8_t* memory, dideve_context* ctx) {
                main_test::call_game(memory, ctx, ovl_b_func_802F1614, {0, 0});
            },
            4000);
    }

    std::vector<Strings> pages;
    std::vector<std::vector<menu_test::Text>> texts;
    std::vector<uint32_t> page_ticks;
    std::function<void()> look;
};

TEST_F(RecordsScreen, TwelvePagesInTurnEachHeldThroughTheSweepAndThen120Ticks) {
    word(rdram(), main_segment::records_pending) = 1;
    watch();
    show();
    ASSERT_EQ(pages.size(), 12u);
    for (uint32_t page = 0; page < 12; ++page) {
        EXPECT_EQ(pages[page].front(), "10 ffffffff T" + std::to_string(page));
        // Nine rows of three ticks, then 120 ticks without a button.
        EXPECT_GE(page_ticks[page], 27u + 120u) << "page " << page;
        EXPECT_LE(page_ticks[page], 27u + 120u + 3u) << "page " << page;
    }
    EXPECT_EQ(word(rdram(), main_segment::records_pending), 0u);
    EXPECT_EQ(word(rdram(), 0x8033B660), 1u);
    EXPECT_EQ(word(rdram(), main_segment::record_table), 0u) << "the working copy is freed";
    EXPECT_TRUE(strings_of(text_owner).empty());
}

TEST_F(RecordsScreen, TheTopThreeAreNamedOnlyWhenTheyBeatEveryTeam) {
    watch();
    show();
    ASSERT_FALSE(pages.empty());
    // Most teams beaten first: ACE and BOB (31), then CAL (30 teams).
    EXPECT_EQ(pages[0], (Strings{"10 ffffffff T0", "10 ff00ff00 ACE", "10 ffffffff BOB", "10 ffffffff -----"}));
}

TEST_F(RecordsScreen, ARankingPageListsPlacesCutNamesAndValuesWithTheirPluralMark) {
    watch();
    show();
    ASSERT_GE(pages.size(), 3u);
    // Page 2: by wins, then games.
    Strings expected{"10 ffffffff T2"};
    std::vector<Record> order = crafted;
    std::stable_sort(order.begin(), order.end(), [](const Record& a, const Record& b) {
        return a.wins != b.wins ? a.wins > b.wins : a.games > b.games;
    });
    for (uint32_t row = 0; row < 10; ++row) {
        std::string name = order[row].name;
        name.erase(name.find_last_not_of(' ') + 1);
        expected.push_back("8 " + std::to_string(row + 1) + ".");
        expected.push_back("10 6 " + name);
        expected.push_back("9 " + std::to_string(order[row].wins) + (order[row].wins == 1 ? " W" : " WS"));
    }
    EXPECT_EQ(pages[2], expected);
    for (const menu_test::Text& text : texts[2]) {
        if (text.string.rfind("9 ", 0) == 0) {
            EXPECT_FLOAT_EQ(text.x, text.string == "9 1 W" ? 450.0f : 460.0f) << text.string;
        }
    }
}

TEST_F(RecordsScreen, TheWinningSharePageTellsRecordsWithoutGamesAndUnbeatenOnes) {
    watch();
    show();
    ASSERT_GE(pages.size(), 2u);
    const auto has = [&](const std::string& text) {
        return std::find(pages[1].begin(), pages[1].end(), text) != pages[1].end();
    };
    EXPECT_TRUE(has("9 256!")) << "BOB won all 8: 32 x 8";
    EXPECT_TRUE(has("9 900")) << "ACE 9 of 10";
    EXPECT_TRUE(has("9 0")) << "JO has no games: 20 x 0";
    EXPECT_TRUE(has("9 166")) << "DEE 1 of 6";
}

TEST_F(RecordsScreen, TheEntriesPageCutsNamesToTheirField) {
    watch();
    show();
    ASSERT_GE(pages.size(), 11u);
    for (uint32_t k = 0; k < 6; ++k) {
        const auto at = std::find(pages[10].begin(), pages[10].end(), "10 ffffffff 6 MARKER");
        EXPECT_NE(at, pages[10].end());
        EXPECT_NE(std::find(pages[10].begin(), pages[10].end(), "10 ff00ffff " + std::to_string(100 + k)),
                  pages[10].end());
        EXPECT_NE(std::find(pages[10].begin(), pages[10].end(), "10 ffffff00 H" + std::to_string(k)), pages[10].end());
    }
}

// Port 1's player is IVY: with the screen started after a match, IVY's row
// cycles through the first colours once the sweep has passed; row 0 takes
// the second cycle; the others are white.
TEST_F(RecordsScreen, APlayerAtAControllerHasARowThatCyclesThroughColours) {
    for (uint32_t pending : {1u, 0u}) {
        pages.clear();
        texts.clear();
        page_ticks.clear();
        word(rdram(), main_segment::records_pending) = pending;
        word(rdram(), main_segment::full_game_ports) = 0x2;
        console.ram().write_string(0x806ED200, "IVY   9999");
        word(rdram(), main_segment::slot_status + 4) = 0x806ED200;
        std::vector<std::map<std::string, uint32_t>> colours;
        look = [&] {
            if (pages.size() != 9)
                return; // page 8: by games, IVY first
            std::map<std::string, uint32_t> now;
            for (const menu_test::Text& text : menu_test::texts_of(rdram(), text_owner))
                now[text.string] = text.sprite == 0 ? 0 : word(rdram(), text.sprite + main_segment::sprite::colour);
            colours.push_back(now);
        };
        watch();
        show();
        look = nullptr;
        ASSERT_GT(colours.size(), 60u);
        // Row 0 (IVY, 12 games) and row 1 (GUSTAV, 11 games), 45 ticks on.
        const std::map<std::string, uint32_t>& later = colours[45];
        const uint32_t ivy = later.at("10 6 IVY");
        EXPECT_EQ(ivy & 0xF0000000, pending != 0 ? 0xA0000000u : 0xB0000000u) << "the first cycle when marked";
        EXPECT_EQ(later.at("10 6 GUSTAV"), 0xFFFFFFFFu);
        // While the sweep passes a row, that row is yellow.
        EXPECT_EQ(colours[1].at("10 6 JO"), 0xFFFFFF00u) << "row 9 first";
    }
}

TEST_F(RecordsScreen, AConfirmHeldEndsEachPageWhenItsSweepEnds) {
    hold(0x10);
    watch();
    const uint32_t ticks = show();
    ASSERT_EQ(pages.size(), 12u);
    for (uint32_t page = 0; page < 12; ++page)
        EXPECT_LE(page_ticks[page], 27u + 3u) << "page " << page;
    EXPECT_LT(ticks, 12u * 35u);
}

TEST_F(RecordsScreen, SwitchedOffItShowsNothingButClearsTheFlag) {
    word(rdram(), main_segment::records_pending) = 1;
    word(rdram(), 0x802827B8) = 2;
    watch();
    show();
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(word(rdram(), main_segment::records_pending), 0u);
    EXPECT_EQ(word(rdram(), main_segment::record_table), 0u) << "no working copy made";
}

// Save states taken while a font's sheet is read from the file system, in
// the priority change the read starts with: the ranking's font in the
// layout that has one, else the names' font of the top three. The screen,
// resumed in that wait, reaches its next wait (a read or a sleep) as the
// run never interrupted does.
constexpr uint32_t process_record = 0x806E0000;
constexpr uint32_t caller_sp = boot_test::test_stack_top - 0x40;
constexpr uint32_t names_font_data = 0x80282428;

TEST_F(RecordsScreen, AFontsSheetReadResumes) {
    struct Case {
        const char* name;
        uint32_t variant;
        size_t wait;    // after the reads of the reset's fonts, the backdrop and the first title
        uint32_t depth; // the screen's call, the font's and its sheet's read
    };
    // The names' font has a sheet of its own, which no font before it read.
    word(rdram(), names_font_data + main_segment::font_descriptor::sheet_image) = screen_test::picture(11);
    const std::vector<uint8_t> planted(rdram(), rdram() + velmor_test::ConsoleRam::default_size);
    for (const Case& test : {Case{"the ranking's font", 1, 2, 7}, Case{"the top three's font", 0, 4, 8}}) {
        SCOPED_TRACE(test.name);
        std::copy(planted.begin(), planted.end(), rdram());
        word(rdram(), main_segment::records_pending) = 1;
        word(rdram(), main_segment::alt_layout_flag) = test.variant;
        word(rdram(), main_segment::process_current) = process_record;
        resume_test::wait_in_file_reads();
        resume_test::expect_resume_to_next_wait(console.console(), caller_sp, ovl_b_func_802F1614, {0, 0}, test.wait,
                                                test.depth);
        boot_test::fakes().on_priority = nullptr;
    }
}

// A save state taken on the first ranking page, while the highlighter
// sweeps beside the screen.
constexpr uint32_t screen_call = 0x806EB000;
const main_test::Scenario records_run{
    [](main_test::MainConsole& console) {
        attract_test::plant_attract_data(console);
        plant_screen(console);
        console.ram().write_words(screen_call, std::vector<uint32_t>{0x802F1614, 0, 0});
        word(console.rdram(), main_segment::records_pending) = 1;
    },
    {{0, screen_call}},
    [](uint32_t pass) {
        return std::pair<uint32_t, uint32_t>{pass >= 200 ? 0x10u : 0u, 0};
    },
    nullptr,
    {main_segment::record_table, 0},
};

TEST(RecordsScreenResume, APageResumesWithItsHighlighter) { main_test::expect_resumed_run(records_run, 160, 163, 600); }

} // namespace
