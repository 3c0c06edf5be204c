// The season menu's team leaders headless: the ranking of the clubs by one
// season average (truncated values, ties to the lower club, club 31 with 32
// clubs), the pages that overlap by one line, the statistic and page held
// at their ends, a held direction acting once, the arrows that show the
// open ways, and a save state taken while it waits.
#include "resumed_runs.hpp"
#include "season_menu_scene.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/season_names.hpp>

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace season_test;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;
using Strings = std::vector<std::string>;

constexpr uint32_t lines_owner = 0x609;
constexpr uint32_t images_owner = 0x6001;
constexpr uint32_t values = output_area;
constexpr uint32_t places = output_area + 0x100;
constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
constexpr uint32_t left = 4;
constexpr uint32_t right = 8;
constexpr uint32_t page_up_arrow = 0x0A0004CA;
constexpr uint32_t page_down_arrow = 0x0A0004C6;
constexpr uint32_t previous_arrow = 0x0A0004C7;
constexpr uint32_t next_arrow = 0x0A0004C8;

uint32_t averages_of(uint32_t club) { return club == 31 ? 0x802EFDF4 : 0x802EF6F4 + 28 * club; }

// Statistic k of club t: (7t + 3k) mod 31 and a half, but clubs 4 and 9
// have 17.9 and 17.2 of statistic 2 (and no other club 17 there).
float average(uint32_t club, uint32_t statistic) {
    if (statistic == 2 && (club == 4 || club == 9))
        return club == 4 ? 17.9f : 17.2f;
    const uint32_t value = (7 * club + 3 * statistic) % 31;
    return statistic == 2 && value == 17 ? 40.5f : static_cast<float>(value) + 0.5f;
}

void plant_averages(uint8_t* rdram) {
    for (uint32_t club = 0; club < 32; ++club)
        for (uint32_t statistic = 0; statistic < 7; ++statistic)
            single(rdram, averages_of(club) + 4 * statistic) = average(club, statistic);
}

// The clubs from the highest whole average down, the lower club first
// among equals.
std::vector<uint32_t> expected_ranking(uint32_t clubs, uint32_t statistic) {
    std::vector<uint32_t> order(clubs);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return static_cast<int32_t>(average(a, statistic)) > static_cast<int32_t>(average(b, statistic));
    });
    return order;
}

void plant_leaders_data(velmor_test::ConsoleView& ram, uint8_t* rdram) {
    ram.write_string(0x8033955C, "%d %x LEADERS");
    ram.write_string(0x80339570, "%d %x PLAYER %d");
    ram.write_string(0x80339590, "%d %x %s");
    ram.write_string(0x8033959C, "%d %x %s %s");
    ram.write_string(0x803395AC, "%d %x %d");
    // Three categories: statistics 2, 5 and 0.
    byte(rdram, 0x803394D0) = 2;
    ram.write_bytes(0x8032E9E0, std::vector<uint8_t>{2, 5, 0});
    for (uint32_t category = 0; category < 3; ++category) {
        ram.write_string(menu_texts + 0x10 * category, "CAT" + std::to_string(category));
        word(rdram, 0x8032E9E8 + 4 * category) = menu_texts + 0x10 * category;
    }
    plant_averages(rdram);
}

class LeadersScreen : public SeasonMenuTest {
protected:
    void SetUp() override {
        SeasonMenuTest::SetUp();
        plant_leaders_data(console.ram(), rdram());
    }

    // The lines on show: club and value, and the images shown.
    void look() {
        lines = strings_of(lines_owner);
        shown.clear();
        for (const menu_test::Sprite& sprite : menu_test::sprites_tagged(rdram(), images_owner))
            if (!sprite.hidden)
                shown.push_back(sprite.image);
        std::sort(shown.begin(), shown.end());
    }

    Strings expected_lines(uint32_t category_statistic, const char* title, uint32_t page) {
        const std::vector<uint32_t> order = expected_ranking(31, category_statistic);
        Strings expected{"10 ff0087ff " + std::string(title)};
        for (uint32_t line = 0; line < 11; ++line) {
            const uint32_t club = order[10 * page + line];
            const std::string colour = club == byte(rdram(), main_segment::running_season) ? "ff20ff20" : "ffffffff";
            expected.push_back("9 " + colour + " T" + std::to_string(club) + " S" + std::to_string(club));
            expected.push_back("9 " + colour + " " +
                               std::to_string(static_cast<int32_t>(average(club, category_statistic))));
        }
        return expected;
    }

    Strings lines;
    std::vector<uint32_t> shown;
};

TEST_F(LeadersScreen, TheRankingTruncatesAndPutsTheLowerClubFirstAmongEquals) {
    for (uint32_t clubs : {31u, 32u}) {
        quarn_s32 = clubs == 32 ? 1 : 0;
        season->call(ovl_b_func_802FFEC0, {values, places, 2});
        const std::vector<uint32_t> order = expected_ranking(clubs, 2);
        for (uint32_t place = 0; place < clubs; ++place) {
            EXPECT_EQ(byte(rdram(), places + place), order[place]) << clubs << " clubs, place " << place;
            EXPECT_EQ(word(rdram(), values + 4 * place), static_cast<uint32_t>(average(order[place], 2)))
                << clubs << " clubs, place " << place;
        }
        const auto at = [&](uint32_t club) { return std::find(order.begin(), order.end(), club) - order.begin(); };
        EXPECT_EQ(at(9), at(4) + 1) << "17.9 and 17.2 both count 17";
    }
}

TEST_F(LeadersScreen, OpensOnTheFirstStatisticsFirstPageWithThePlayersClubHighlighted) {
    byte(rdram(), main_segment::running_season) = static_cast<uint8_t>(expected_ranking(31, 2)[3]);
    open(ovl_b_func_802FF8F0, 0, 4, [&] { look(); });
    EXPECT_EQ(lines, expected_lines(2, "CAT0", 0));
    EXPECT_EQ(shown, (std::vector<uint32_t>{0x0A0004C5, page_down_arrow, next_arrow}));
}

struct Moves {
    const char* name;
    std::vector<uint32_t> directions;
    uint32_t hold;
    uint32_t statistic;
    const char* title;
    uint32_t page;
    std::vector<uint32_t> arrows;
};

class LeadersMoves : public LeadersScreen, public testing::WithParamInterface<Moves> {};

TEST_P(LeadersMoves, DirectionsTurnPagesAndStatisticsOncePerPressWithinTheirEnds) {
    const Moves& moves = GetParam();
    press_directions(moves.directions, 3, moves.hold);
    open(ovl_b_func_802FF8F0, 0, 3 + 2 * moves.hold * static_cast<uint32_t>(moves.directions.size()) + 2,
         [&] { look(); });
    EXPECT_EQ(lines, expected_lines(moves.statistic, moves.title, moves.page));
    std::vector<uint32_t> arrows = moves.arrows;
    arrows.push_back(0x0A0004C5);
    std::sort(arrows.begin(), arrows.end());
    EXPECT_EQ(shown, arrows);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, LeadersMoves,
    testing::Values(
        Moves{"page_up_at_the_first_stays", {up}, 1, 2, "CAT0", 0, {page_down_arrow, next_arrow}},
        Moves{"a_held_press_turns_one_page", {down}, 12, 2, "CAT0", 1, {page_up_arrow, page_down_arrow, next_arrow}},
        Moves{"the_last_page_overlaps_by_a_line", {down, down, down}, 1, 2, "CAT0", 2, {page_up_arrow, next_arrow}},
        Moves{"left_at_the_first_statistic_stays", {left}, 1, 2, "CAT0", 0, {page_down_arrow, next_arrow}},
        Moves{"right_to_the_last_statistic_and_no_further",
              {right, right, right},
              1,
              0,
              "CAT2",
              0,
              {page_down_arrow, previous_arrow}},
        Moves{"right_then_left", {right, left, right}, 2, 5, "CAT1", 0, {page_down_arrow, previous_arrow, next_arrow}}),
    [](const testing::TestParamInfo<Moves>& info) { return info.param.name; });

TEST_F(LeadersScreen, LeavingTakesItsTextsAndImagesAway) {
    open(ovl_b_func_802FF8F0, 2, 4, [&] { look(); });
    EXPECT_FALSE(lines.empty());
    EXPECT_TRUE(strings_of(lines_owner).empty());
    EXPECT_TRUE(strings_of(0x607).empty());
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), images_owner).empty());
}

// A save state taken while the screen waits: the player turns a page and a
// statistic and leaves; every pass after the restore sees the RAM of the
// run that was never interrupted.
const main_test::Scenario leaders_run{
    [](main_test::MainConsole& console) {
        Season season(console);
        plant_leaders_data(console.ram(), console.rdram());
        for (uint32_t team = 0; team < ovl_b::season_teams; ++team)
            console.ram().write_string(0x80720030 + 100 * team, "T" + std::to_string(team));
        console.ram().write_words(0x806EB000, std::vector<uint32_t>{0x802FF8F0, 0});
        word(console.rdram(), main_segment::idle_countdown) = 0;
    },
    {{0, 0x806EB000}},
    [](uint32_t pass) {
        const uint32_t held = pass >= 20 && pass < 24 ? down : pass >= 30 && pass < 34 ? right : 0;
        return std::pair<uint32_t, uint32_t>{held, pass == 60 ? 0x20u : 0u};
    },
    nullptr,
    {main_segment::idle_countdown, main_segment::idle_countdown_start},
};

TEST(LeadersScreenResume, ResumesWhileItWaitsBetweenTicks) { main_test::expect_resumed_run(leaders_run, 26, 29, 80); }

// The product's own save state on the screen: the no-op process that the
// screen's opening starts ends at its first turn and the walk reaps it, so
// its record is free again; the state is taken all the same and puts the
// screen back where it waited.
TEST(LeadersScreenResume, TheProductsSaveStateIsTakenAndPutBack) {
    main_test::expect_product_state_run(leaders_run, 26, 29, 80);
}

} // namespace
