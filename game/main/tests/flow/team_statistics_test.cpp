// The team statistics screen headless on the process manager: each row's
// values and the better one highlighted, quotients and their zero divisor,
// the score table with overtime periods, the half-time banner, the saved
// match left on screen and the running match torn down after a button.
#include "screen_fixture.hpp"

#include <main_segment/functions.hpp>
#include <main_segment/match_end_screens.hpp>
#include <main_segment/names.hpp>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace screen_test;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
using Strings = std::vector<std::string>;

// Both match records share one layout: the mode, the number of periods, the two team numbers at 20
// and 24, then seven points entries for team A at 28 and seven for team B at 56.
constexpr uint32_t live_record = 0x802EA420;
constexpr uint32_t saved_record = 0x802BD6F0;
constexpr uint32_t live_pair = 0x802CA7D0;
constexpr uint32_t saved_pair = 0x802CAA50;
// Rows of 100 bytes, with the name at 0x30 and the logo's picture at 0x5C.
constexpr uint32_t team_table = 0x80720000;
constexpr uint32_t qualified_ports = 0x80283BEC;
constexpr uint32_t wipe_state = 0x8028BF50;
constexpr uint32_t text_owner = 740;
constexpr uint32_t banner = 0x0A00022F;
constexpr uint32_t backdrop = 0x0A0001B1;

// The formats print every argument, colours in hexadecimal.
constexpr uint32_t first_argument_a = 1;
// Printed first by the formats below, so a leading 1 or 2 in a text tells whose value it is.
constexpr uint32_t first_argument_b = 2;

// One team's statistics fields by offset.
using Fields = std::map<uint32_t, int32_t>;

// Fills the screen's position tables with round numbers and its formats with ones that print all
// their arguments. A test then writes a record and a pair of statistics blocks, runs the screen
// and compares the texts in print order: 22 for the eleven rows, then the score table.
class TeamStatistics : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        velmor_test::ConsoleView& ram = console.ram();
        // The minutes and seconds are printed without padding, so 125 seconds read 2:5.
        ram.write_string(0x802AB554, "%d %x %d:%d");
        ram.write_string(0x802AB564, "%d %x %d");
        ram.write_string(0x802AB570, "%d %x %d %d");
        // The arguments are the leading number, the first value's colour, the first value, the
        // separator's colour, the second value's colour and the second value.
        ram.write_string(0x802AB580, "%d %x %d %x %x %d");
        ram.write_string(0x802AB598, "%d %x %s");
        single(rdram(), 0x80283F1C) = 100.0f;
        single(rdram(), 0x80283F20) = 300.0f;
        // The rows' heights run from 300 down to 100 in steps of 20, so a text's y tells its row.
        for (uint32_t row = 0; row < 11; ++row)
            single(rdram(), 0x80283F24 + 4 * row) = 300.0f - 20.0f * static_cast<float>(row);
        word(rdram(), 0x80283F50) = first_argument_a;
        word(rdram(), 0x80283F54) = first_argument_b;
        single(rdram(), 0x80283F78) = 20.0f;
        // Six columns for the periods, at x 100, 130 and so on up to 250.
        for (uint32_t q = 0; q < 6; ++q)
            single(rdram(), 0x80283F7C + 4 * q) = 100.0f + 30.0f * static_cast<float>(q);
        single(rdram(), 0x80283F94) = 300.0f;
        single(rdram(), 0x80283F98) = 60.0f;
        single(rdram(), 0x80283F9C) = 40.0f;
        // The places of the two large totals, which are printed last: (150, 20) and (350, 20).
        single(rdram(), 0x80283F58) = 150.0f;
        single(rdram(), 0x80283F5C) = 20.0f;
        single(rdram(), 0x80283F60) = 350.0f;
        single(rdram(), 0x80283F64) = 20.0f;
        // Logos of layout 4 with two ports: team A's at (40, 330), team B's
        // at (470, 330).
        single(rdram(), 0x80283D60 + 32 * 4) = 40.0f;
        single(rdram(), 0x80283D64 + 32 * 4) = 330.0f;
        single(rdram(), 0x80283D70 + 32 * 4) = 470.0f;
        single(rdram(), 0x80283D74 + 32 * 4) = 330.0f;
        for (uint32_t team : {3u, 7u}) {
            ram.write_string(team_table + 100 * team + 0x30, "TEAM" + std::to_string(team));
            word(rdram(), team_table + 100 * team + 0x5C) = picture(team);
        }
        // The running match has its own two team rows, again 100 bytes apart with the picture 44
        // bytes after the name. Their names and pictures differ from those of teams 3 and 7, so a
        // test can see which source the screen used.
        ram.write_string(0x802E9438, "LIVE A");
        ram.write_string(0x802E949C, "LIVE B");
        word(rdram(), 0x802E9464) = picture(13);
        word(rdram(), 0x802E94C8) = picture(17);
        // No name labels: a game type other than the league's.
        word(rdram(), main_segment::game_mode) = 1;
        // Both records name teams 3 and 7; the choice between live and saved data must therefore
        // show in the names and logos.
        for (uint32_t record : {live_record, saved_record}) {
            word(rdram(), record + 20) = 3;
            word(rdram(), record + 24) = 7;
        }
    }

    // The second team's block follows 144 bytes after the first, so its offset 84 is at 228 of the
    // pair. Offsets that are not in the map keep what memory held before.
    void set_teams(uint32_t pair, const Fields& a, const Fields& b) {
        for (uint32_t side = 0; side < 2; ++side)
            for (auto [offset, value] : side == 0 ? a : b)
                word(rdram(), pair + 144 * side + offset) = static_cast<uint32_t>(value);
    }
    // Both lists must have at least seven entries, whatever the number of periods, because all
    // seven are read here without a check.
    void set_match(uint32_t record, uint32_t mode, uint32_t periods, std::vector<int32_t> points_a,
                   std::vector<int32_t> points_b) {
        word(rdram(), record) = mode;
        word(rdram(), record + 4) = periods;
        for (uint32_t q = 0; q < 7; ++q) {
            word(rdram(), record + 28 + 4 * q) = static_cast<uint32_t>(points_a[q]);
            word(rdram(), record + 56 + 4 * q) = static_cast<uint32_t>(points_b[q]);
        }
    }
    // What a saved match's screen leaves for its caller, taken away.
    void clear_screen() {
        // Tests that show several saved matches need this between them: the texts and sprites of
        // the last one would otherwise be found again and counted with the new ones.
        run_call(func_8027A010, {0, 0});
        run_call(func_80278088, {1, 0xFFFFFFFF});
    }
    // The saved match's screen, which stays up: its texts in print order.
    std::vector<menu_test::Text> saved_screen() {
        // A mode of 0 in the live record makes the screen take the saved match; the test of the
        // running match writes 2 there and gets the live teams.
        word(rdram(), live_record) = 0;
        run_call(func_8024DB64, {});
        return menu_test::texts_of(rdram(), text_owner);
    }
};

// Stops at the end of the texts, so a screen that printed too few gives a shorter list and a
// failed comparison, not a read out of range.
Strings strings(const std::vector<menu_test::Text>& texts, size_t from, size_t count) {
    Strings found;
    for (size_t i = from; i < from + count && i < texts.size(); ++i)
        found.push_back(texts[i].string);
    return found;
}

TEST_F(TeamStatistics, EachRowPrintsBothTeamsWithTheBetterValueHighlighted) {
    set_match(saved_record, 0, 3, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0});
    // The rows take their values from these offsets in the order listed, with 84 used twice: as
    // the second number beside 80 and as the divisor of 88.
    set_teams(saved_pair,
              {{0, 125},
               {4, 5},
               {136, 10},
               {132, 20},
               {60, 3},
               {64, 4},
               {68, 1},
               {44, 7},
               {104, 9},
               {80, 5},
               {84, 10},
               {88, 100},
               {76, 7},
               {72, 0},
               {96, 5},
               {92, 10},
               {100, 0}},
              {{0, 90},
               {4, 5},
               {136, 12},
               {132, 1},
               {60, 1},
               {64, 2},
               {68, 1},
               {44, 3},
               {104, 2},
               {80, 4},
               {84, 10},
               {88, 50},
               {76, 3},
               {72, 2},
               {96, 3},
               {92, 2},
               {100, 1}});
    const std::vector<menu_test::Text> texts = saved_screen();
    // ff00ff00 marks the better value, ffff4040 the worse one in the row that has such a colour,
    // and ffffffff a plain one. The quotients get 0.49 added before the fraction is cut off, so
    // 1.5 becomes 1.99 and is shown as 1.
    const Strings expected = {
        // 2:05 beats 1:30.
        "1 ff00ff00 2:5",
        "2 ffffffff 1:30",
        // Equal: both plain.
        "1 ffffffff 5",
        "2 ffffffff 5",
        // The larger first number wins; the second is shown after it.
        "1 ffffffff 10 20",
        "2 ff00ff00 12 1",
        // The smaller wins.
        "1 ffffffff 3",
        "2 ff00ff00 1",
        // Each number on its own, the larger worse; the separator plain when
        // the two colours differ.
        "1 ffff4040 4 ffffffff ffffffff 1",
        "2 ffffffff 2 ffffffff ffffffff 1",
        // Both better: the separator takes their colour.
        "1 ff00ff00 7 ff00ff00 ff00ff00 9",
        "2 ffffffff 3 ffffffff ffffffff 2",
        // Equal second numbers: the smaller first one wins.
        "1 ffffffff 5 10",
        "2 ff00ff00 4 10",
        // 100 / 10 = 10 against 50 / 10 = 5.
        "1 ff00ff00 100 ff00ff00 ff00ff00 10",
        "2 ffffffff 50 ffffffff ffffffff 5",
        // A divisor of 0 gives 0, which loses to 3 / 2 = 1.5 + 0.49.
        "1 ff00ff00 7 ffffffff ffffffff 0",
        "2 ffffffff 3 ffffffff ff00ff00 1",
        // 5 / 10 = 0.99 and 3 / 2 = 1.99 truncate to 0 and 1.
        "1 ff00ff00 5 ffffffff ffffffff 0",
        "2 ffffffff 3 ffffffff ff00ff00 1",
        "1 ffffffff 0",
        "2 ff00ff00 1",
    };
    // More texts follow the rows, so the size is a lower bound and the comparison covers the first
    // 22.
    ASSERT_GE(texts.size(), expected.size());
    EXPECT_EQ(strings(texts, 0, expected.size()), expected);
    // Team A's time 4 above its row, every other value 3.5, truncated.
    EXPECT_EQ(texts[0].x, 100.0f);
    // The first row is at 300: 300 + 4 gives 304 for team A, while 300 + 3.5 is cut to 303 for
    // team B.
    EXPECT_EQ(texts[0].y, 304.0f);
    EXPECT_EQ(texts[1].x, 300.0f);
    EXPECT_EQ(texts[1].y, 303.0f);
    // Text 21 is team B's in the last row, at 100: 103.5 is cut to 103.
    EXPECT_EQ(texts[21].y, 103.0f);
    EXPECT_EQ(texts[21].z, 5.0f);
}

TEST_F(TeamStatistics, EqualTeamsLeaveEveryRowPlainEvenWithZeroDivisors) {
    set_match(saved_record, 0, 3, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0});
    // Offsets 84 and 72 are the divisors of the quotient rows with 88 and 76 above them; both are
    // 0 for both teams, so the two sides come out equal at 0.
    const Fields same = {{0, 60}, {84, 0}, {80, 2}, {88, 4}, {72, 0}, {76, 9}};
    set_teams(saved_pair, same, same);
    const std::vector<menu_test::Text> texts = saved_screen();
    ASSERT_GE(texts.size(), 22u);
    for (size_t i = 0; i < 22; ++i)
        EXPECT_EQ(texts[i].string.find("ff00ff00"), std::string::npos) << texts[i].string;
    // Two texts to a row, so text 14 is team A's in the eighth row, the quotient of 88 and 84.
    EXPECT_EQ(texts[14].string, "1 ffffffff 4 ffffffff ffffffff 0") << "4 / 0 shows 0";
}

TEST_F(TeamStatistics, ScoreTableShowsSixPeriodsAtMostAndTotalsEveryPeriod) {
    struct Case {
        const char* name;
        uint32_t periods;
        Strings scores; // after the names: each period's pair, then the totals
    };
    // The entries add up to 33 and 28. The last pair, 6 and 5, has no column even with seven
    // periods but is part of the totals.
    const std::vector<int32_t> a = {7, 3, 0, 14, 1, 2, 6};
    const std::vector<int32_t> b = {0, 10, 3, 7, 1, 2, 5};
    const Case cases[] = {
        {"three periods",
         3,
         {"10 ffffffff 7", "10 ffffffff 0", "10 ffffffff 3", "10 ffffffff 10", "10 ffffffff 0", "10 ffffffff 3"}},
        {"overtime: six columns",
         7,
         {"10 ffffffff 7", "10 ffffffff 0", "10 ffffffff 3", "10 ffffffff 10", "10 ffffffff 0", "10 ffffffff 3",
          "10 ffffffff 14", "10 ffffffff 7", "10 ffffffff 1", "10 ffffffff 1", "10 ffffffff 2", "10 ffffffff 2"}},
    };
    // The totals are the same in both cases: with three periods the screen still adds the four
    // entries it does not show.
    for (const Case& test : cases) {
        set_match(saved_record, 0, test.periods, a, b);
        const std::vector<menu_test::Text> texts = saved_screen();
        Strings expected = {"8 ffffff00 TEAM3", "8 ffffff00 TEAM7"};
        expected.insert(expected.end(), test.scores.begin(), test.scores.end());
        // Totals of all seven entries, then again large.
        expected.insert(expected.end(), {"10 ffffff00 33", "10 ffffff00 28", "6 ffffff00 33", "6 ffffff00 28"});
        // The first 22 texts are the rows; from there on come the two names, the periods in pairs
        // of A and B, and the totals twice.
        EXPECT_EQ(strings(texts, 22, expected.size()), expected) << test.name;
        EXPECT_EQ(texts.size(), 22 + expected.size()) << test.name;
        // Stops the test before the indices up to 25 are used on a list that is too short.
        ASSERT_GE(texts.size(), 26u);
        EXPECT_EQ(texts[22].x, 20.0f);
        // The table's heights of 60 and 40 also get 3.5 added and are cut, giving 63 and 43; the
        // large totals at the end stay at exactly 20.
        EXPECT_EQ(texts[22].y, 63.0f);
        EXPECT_EQ(texts[25].x, 100.0f) << "the first period of team B";
        EXPECT_EQ(texts[25].y, 43.0f);
        EXPECT_EQ(texts.back().x, 350.0f);
        EXPECT_EQ(texts.back().y, 20.0f);
        clear_screen();
    }
}

TEST_F(TeamStatistics, SavedMatchStaysOnScreenWithTheBannerOnlyAtHalfTime) {
    // Half time comes first, so its banner must really be gone before the pass with four periods
    // looks for it.
    for (uint32_t periods : {2u, 4u}) {
        set_match(saved_record, 0, periods, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0});
        saved_screen();
        std::map<uint32_t, menu_test::Sprite> images;
        // Keyed by picture; if two sprites shared one, the later in the list would remain.
        for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), 1))
            images[sprite.image] = sprite;
        EXPECT_EQ(images.contains(banner), periods == 2) << periods << " periods";
        ASSERT_TRUE(images.contains(backdrop));
        EXPECT_EQ(images[backdrop].z, 6.0f);
        // The saved match's logos come from the team table.
        ASSERT_TRUE(images.contains(picture(3)));
        ASSERT_TRUE(images.contains(picture(7)));
        EXPECT_EQ(images[picture(3)].x, 40.0f);
        // The logo is drawn 2 above the 330 of the position table.
        EXPECT_EQ(images[picture(3)].y, 332.0f);
        EXPECT_EQ(images[picture(7)].x, 470.0f);
        EXPECT_EQ(half(rdram(), images[picture(7)].record + 0xBA) & 8, 8u);
        EXPECT_EQ(half(rdram(), 0x802CAA4C), 4u) << "the screen layout";
        EXPECT_EQ(word(rdram(), wipe_state), 0u) << "no fade";
        clear_screen();
    }
}

TEST_F(TeamStatistics, RunningMatchWaitsForAButtonThenTearsDown) {
    struct Case {
        const char* name;
        uint32_t periods;
        uint32_t qualified;
        bool fades;
    };
    // No question file can be had here, so the quiz is never held; at the
    // end of a match with qualified ports the record cards follow without
    // a fade.
    const Case cases[] = {
        {"half time", 2, 0b1, true},
        {"end of the match, nobody qualified", 3, 0, true},
        {"end of the match, record cards follow", 4, 0b10, false},
    };
    for (const Case& test : cases) {
        // Mode 2 marks the match as running, so the names and logos are the live ones although the
        // record still has teams 3 and 7.
        set_match(live_record, 2, test.periods, {1, 2, 3, 4, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0});
        word(rdram(), qualified_ports) = test.qualified;
        // Cleared for each case, so that a value other than 0 at the end can only be this run's
        // fade.
        word(rdram(), wipe_state) = 0;
        Strings shown;
        std::vector<uint32_t> logos;
        // The screen is torn down by the time run returns, so what it showed has to be gathered
        // while it runs. The references are to this pass's variables, which is why the function is
        // set anew for each case.
        each_tick = [&](uint32_t tick) {
            // Keeps the texts of the first tick that has some; later ticks do not replace them.
            if (shown.empty())
                shown = strings_of(text_owner);
            for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), 1))
                if (sprite.image == picture(13) || sprite.image == picture(17))
                    logos.push_back(sprite.image);
            // A button after five seconds.
            hold(tick >= 40 ? 0x10u : 0u);
        };
        // The count of ticks shows what ended the wait: the button is down from tick 40, so a
        // return before that would not be its doing, and 60 or more would mean it was ignored.
        const uint32_t ticks =
            run([](uint8_t* memory, dideve_context* ctx) { main_test::call_game(memory, ctx, func_8024DB64, {}); });
        EXPECT_GE(ticks, 40u) << test.name << ": half a minute of ticks, then a second at least";
        EXPECT_LT(ticks, 60u) << test.name << ": the button ends the wait";
        // The rows take 22 texts, so the two names are at 22 and 23.
        ASSERT_GE(shown.size(), 24u) << test.name;
        EXPECT_EQ(shown[22], "8 ffffff00 LIVE A") << test.name;
        EXPECT_EQ(shown[23], "8 ffffff00 LIVE B") << test.name;
        EXPECT_FALSE(logos.empty()) << test.name << ": the running match's logos";
        EXPECT_TRUE(strings_of(text_owner).empty()) << test.name;
        EXPECT_TRUE(menu_test::sprites_tagged(rdram(), 1).empty()) << test.name;
        EXPECT_EQ(word(rdram(), wipe_state) != 0, test.fades) << test.name;
    }
}

} // namespace
