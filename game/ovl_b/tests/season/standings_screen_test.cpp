// The season menu's division standings headless: the selected division's
// clubs in standings order with their overall, home and away records, the
// player's club highlighted, five or six lines by division, the selection
// held at both ends and moved once per press, the Advanced season's eight
// divisions of four lines, what is left after leaving, and a save state
// taken while it waits.
#include "resumed_runs.hpp"
#include "season_menu_scene.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/season_names.hpp>

#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace season_test;
using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;
using Strings = std::vector<std::string>;

constexpr uint32_t labels_owner = 0x600;
constexpr uint32_t rows_owner = 0x604;
constexpr uint32_t images_owner = 0x6000;
constexpr uint32_t up = 1;
constexpr uint32_t down = 2;

void plant_standings_data(velmor_test::ConsoleView& ram, uint8_t* rdram) {
    ram.write_string(0x80339464, "%d %x STANDINGS");
    ram.write_string(0x80339478, "%d %x PLAYER %d");
    ram.write_string(0x80339498, "%d %x %s");
    ram.write_string(0x803394A4, "%d %x %d-%d");
    for (uint32_t division = 0; division < 8; ++division) {
        const uint32_t text = menu_texts + 0x10 * division;
        ram.write_string(text, "DIV" + std::to_string(division));
        word(rdram, 0x80400100 + 4 * division) = text;
        if (division >= 6)
            continue;
        word(rdram, 0x8032E978 + 4 * division) = text;
        single(rdram, 0x8032E930 + 12 * division) = 70.5f;
        single(rdram, 0x8032E934 + 12 * division) = 220.0f - 14.0f * static_cast<float>(division);
        single(rdram, 0x8032E938 + 12 * division) = 97.0f;
    }
    for (uint32_t header = 0; header < 4; ++header) {
        const uint32_t text = menu_texts + 0x100 + 0x10 * header;
        ram.write_string(text, "HEAD" + std::to_string(header));
        word(rdram, 0x8032E99C + 4 * header) = text;
        single(rdram, 0x8032E9AC + 12 * header) = 162.0f + 60.0f * static_cast<float>(header);
        single(rdram, 0x8032E9B0 + 12 * header) = 232.0f;
        single(rdram, 0x8032E9B4 + 12 * header) = 98.0f;
    }
    ram.write_words(0x8032E990, std::vector<uint32_t>{300, 360, 420});
}

class StandingsScreen : public SeasonMenuTest {
protected:
    void SetUp() override {
        SeasonMenuTest::SetUp();
        plant_standings_data(console.ram(), rdram());
    }

    // Division 0's season so far (home score first): slot 0 beat slot 1 at
    // home 10-3; slot 2 won at slot 1 14-7; slot 4 won at slot 3 21-20.
    void play_division_zero() {
        const auto t = [&](uint32_t slot) { return season->team_at(0, slot); };
        season->set_result(0, season->add_game(0, t(1), t(0)), 10, 3);
        season->set_result(1, season->add_game(1, t(2), t(1)), 7, 14);
        season->set_result(2, season->add_game(2, t(4), t(3)), 20, 21);
        season->set_week(3);
    }

    Strings rows_seen;
    std::vector<uint32_t> label_colours;
};

Strings line(const std::string& name, uint32_t colour, const std::string& overall, const std::string& home,
             const std::string& away) {
    char colour_text[16];
    std::snprintf(colour_text, sizeof colour_text, "%x", colour);
    return {"8 " + std::string(colour_text) + " " + name, "8 ffffffff " + overall, "8 ffffffff " + home,
            "8 ffffffff " + away};
}

TEST_F(StandingsScreen, ShowsTheDivisionInStandingsOrderWithThePlayersClubHighlighted) {
    play_division_zero();
    const auto t = [&](uint32_t slot) { return season->team_at(0, slot); };
    byte(rdram(), main_segment::running_season) = static_cast<uint8_t>(t(2));
    open(ovl_b_func_802FF270, 1, 5, [&] { rows_seen = strings_of(rows_owner); });
    // Won share first; among the unbeaten the better home record, then the
    // points; among the beaten the points.
    Strings expected;
    for (const Strings& row :
         {line(name(t(0)), 0xFFFFFFFF, "1-0", "1-0", "0-0"), line(name(t(2)), 0xFF20FF20, "1-0", "0-0", "1-0"),
          line(name(t(4)), 0xFFFFFFFF, "1-0", "0-0", "1-0"), line(name(t(3)), 0xFFFFFFFF, "0-1", "0-1", "0-0"),
          line(name(t(1)), 0xFFFFFFFF, "0-2", "0-1", "0-1")})
        expected.insert(expected.end(), row.begin(), row.end());
    std::sort(expected.begin(), expected.end());
    std::sort(rows_seen.begin(), rows_seen.end());
    EXPECT_EQ(rows_seen, expected);
}

TEST_F(StandingsScreen, TheRowsComeDownTheScreenInStandingsOrder) {
    play_division_zero();
    std::vector<std::pair<float, std::string>> names;
    open(ovl_b_func_802FF270, 0, 5, [&] {
        for (const menu_test::Text& text : menu_test::texts_of(rdram(), rows_owner))
            if (text.string.find(" T") != std::string::npos)
                names.emplace_back(-text.y, text.string.substr(text.string.rfind(' ') + 1));
    });
    std::sort(names.begin(), names.end());
    Strings order;
    for (const auto& [y, team] : names)
        order.push_back(team);
    const auto t = [&](uint32_t slot) { return name(season->team_at(0, slot)); };
    EXPECT_EQ(order, (Strings{t(0), t(2), t(4), t(3), t(1)}));
}

struct Moves {
    const char* name;
    std::vector<uint32_t> directions;
    uint32_t hold;
    uint32_t division;
    size_t lines;
};

class StandingsMoves : public StandingsScreen, public testing::WithParamInterface<Moves> {};

TEST_P(StandingsMoves, TheSelectionMovesOncePerPressWithinTheDivisions) {
    const Moves& moves = GetParam();
    press_directions(moves.directions, 3, moves.hold);
    const uint32_t look_at = 3 + 2 * moves.hold * static_cast<uint32_t>(moves.directions.size()) + 2;
    Strings labels;
    open(ovl_b_func_802FF270, 0, look_at, [&] {
        rows_seen = strings_of(rows_owner);
        for (const menu_test::Text& text : menu_test::texts_of(rdram(), labels_owner))
            if (text.string.find("DIV") != std::string::npos && shown_colour(rdram(), text) == 0xFFFFFF00)
                labels.push_back(text.string);
    });
    EXPECT_EQ(labels, Strings{"10 ff808000 DIV" + std::to_string(moves.division)}) << "the selected label alone lit";
    EXPECT_EQ(rows_seen.size(), 4 * moves.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, StandingsMoves,
    testing::Values(Moves{"up_at_the_first_stays", {up}, 1, 0, 5}, Moves{"down_once", {down}, 1, 1, 6},
                    Moves{"a_held_press_moves_once", {down}, 12, 1, 6}, Moves{"down_and_up", {down, down, up}, 2, 1, 6},
                    Moves{"down_at_the_last_stays", {down, down, down, down, down, down, down}, 1, 5, 5}),
    [](const testing::TestParamInfo<Moves>& info) { return info.param.name; });

TEST_F(StandingsScreen, LeavingTakesItsTextsAndImagesAway) {
    size_t images_while_open = 0;
    open(ovl_b_func_802FF270, 0, 4,
         [&] { images_while_open = menu_test::sprites_tagged(rdram(), images_owner).size(); });
    EXPECT_GT(images_while_open, 0u);
    EXPECT_TRUE(strings_of(labels_owner).empty());
    EXPECT_TRUE(strings_of(rows_owner).empty());
    EXPECT_TRUE(menu_test::sprites_tagged(rdram(), images_owner).empty());
}

TEST_F(StandingsScreen, TheAdvancedSeasonShowsEightDivisionsOfFourLines) {
    quarn_adv = 1;
    press_directions(std::vector<uint32_t>(9, down), 3, 1);
    std::vector<menu_test::Text> labels;
    open(ovl_b_func_802FF270, 0, 25, [&] {
        rows_seen = strings_of(rows_owner);
        labels = menu_test::texts_of(rdram(), labels_owner);
    });
    std::vector<std::pair<std::string, uint32_t>> division_labels;
    for (const menu_test::Text& text : labels)
        if (text.string.find("DIV") != std::string::npos)
            division_labels.emplace_back(text.string.substr(text.string.rfind(' ') + 1), shown_colour(rdram(), text));
    std::sort(division_labels.begin(), division_labels.end());
    ASSERT_EQ(division_labels.size(), 8u);
    for (uint32_t division = 0; division < 8; ++division)
        EXPECT_EQ(division_labels[division],
                  std::make_pair("DIV" + std::to_string(division), division == 7 ? 0xFFFFFF00u : 0xFF808000u));
    EXPECT_EQ(rows_seen.size(), 4u * 4u);
}

// A save state taken while the screen waits between ticks: the player moves
// down twice and leaves; every pass after the restore sees the RAM of the
// run that was never interrupted.
const main_test::Scenario standings_run{
    [](main_test::MainConsole& console) {
        Season season(console);
        plant_standings_data(console.ram(), console.rdram());
        for (uint32_t team = 0; team < ovl_b::season_teams; ++team)
            console.ram().write_string(0x80720030 + 100 * team, "T" + std::to_string(team));
        season.set_result(0, season.add_game(0, season.team_at(1, 1), season.team_at(1, 0)), 3, 9);
        console.ram().write_words(0x806EB000, std::vector<uint32_t>{0x802FF270, 0});
        word(console.rdram(), main_segment::idle_countdown) = 0;
    },
    {{0, 0x806EB000}},
    [](uint32_t pass) {
        const uint32_t held = pass >= 20 && pass < 24 ? down : pass >= 30 && pass < 34 ? down : 0;
        return std::pair<uint32_t, uint32_t>{held, pass == 60 ? 0x20u : 0u};
    },
    nullptr,
    {main_segment::idle_countdown, main_segment::idle_countdown_start}, // pushed back on leaving
};

TEST(StandingsScreenResume, ResumesWhileItWaitsBetweenTicks) {
    main_test::expect_resumed_run(standings_run, 26, 29, 80);
}

// The product's own save state on the screen: the no-op process that the
// screen's opening starts ends at its first turn and the walk reaps it, so
// its record is free again; the state is taken all the same and puts the
// screen back where it waited.
TEST(StandingsScreenResume, TheProductsSaveStateIsTakenAndPutBack) {
    main_test::expect_product_state_run(standings_run, 26, 29, 80);
}

} // namespace
