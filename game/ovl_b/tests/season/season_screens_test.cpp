// The season's waiting routines under save states: a notice waiting for its
// port's confirm button (other buttons and ports pass it by), the bye notice
// that closes the transition first, the championship notice that ends
// without a fade, a live season game waiting for its match, and the
// champion's closing screen turning its pages. Each run is snapshotted while
// it waits and put back passes later; from there on every pass sees the RAM
// of the run that was never interrupted. And the rating's formula.
#include "resumed_runs.hpp"
#include "screen_data.hpp"
#include "screen_fixture.hpp"
#include "season_product_hooks.hpp"
#include "season_screen_data.hpp"

#include <main_segment/names.hpp>
#include <main_segment/season_functions.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/season_names.hpp>

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace {

using namespace main_test;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
using season_test::plant_season_screens;

constexpr uint32_t blocks = 0x806EB000;
constexpr uint32_t texts = season_test::notice_texts;

// A notice routine for a port.
void plant_notice(MainConsole& console, uint32_t entry, uint32_t port) {
    plant_season_screens(console);
    console.ram().write_words(blocks, std::vector<uint32_t>{entry, port, 0, 0, 0, 0});
}

// Port 1's notice: port 1 presses back at pass 20 and port 0 confirm at pass
// 24, which leave it waiting; port 1's confirm at pass 40 closes it.
std::pair<uint32_t, uint32_t> port_one_confirms(uint32_t pass) {
    const uint32_t pressed = pass == 20 ? 0x20u << 8 : pass == 24 ? 0x10u : pass == 40 ? 0x10u << 8 : 0u;
    return {0, pressed};
}

const Scenario division_title{
    [](MainConsole& console) { plant_notice(console, 0x8030046C, 1); },
    {{0, blocks}},
    port_one_confirms,
    nullptr,
    {main_segment::wipe_state, 2}, // faded out before it closed
};

TEST(SeasonScreensResume, ANoticeResumesWhileItWaitsForItsPortsButton) {
    expect_resumed_run(division_title, 30, 34, 80);
}

TEST(SeasonScreens, ANoticeWaitsPastOtherButtonsAndPorts) {
    // Stopped at pass 38, before port 1's confirm: the notice still waits,
    // its texts on screen and the transition not closed.
    GameRun early = play(division_title, std::nullopt, std::nullopt, 38);
    EXPECT_NE(word(early.last_ram.data(), main_segment::wipe_state), 2u);
}

// Missing the playoffs plays the sad sound, whose process waits 240 ticks
// between its two cues; the snapshot finds it waiting beside the notice.
const Scenario missed_playoffs{
    [](MainConsole& console) { plant_notice(console, 0x8030040C, 0); },
    {{0, blocks}},
    [](uint32_t pass) {
        return std::pair<uint32_t, uint32_t>{0, pass == 30 ? 0x10u : 0u};
    },
    nullptr,
    {main_segment::wipe_state, 2},
};

TEST(SeasonScreensResume, TheSadSoundResumesBesideItsNotice) { expect_resumed_run(missed_playoffs, 8, 11, 60); }

const Scenario bye_week{
    [](MainConsole& console) { plant_notice(console, 0x803003AC, 0); },
    {{0, blocks}},
    [](uint32_t pass) {
        return std::pair<uint32_t, uint32_t>{0, pass == 30 ? 0x10u : 0u};
    },
    nullptr,
    {main_segment::wipe_state, 2},
};

TEST(SeasonScreensResume, AByeNoticeResumesWhileTheTransitionCloses) { expect_resumed_run(bye_week, 1, 4, 60); }

const Scenario final_next{
    [](MainConsole& console) { plant_notice(console, 0x8030050C, 2); },
    {{0, blocks}},
    [](uint32_t pass) {
        return std::pair<uint32_t, uint32_t>{0, pass == 30 ? 0x10u << 16 : 0u};
    },
    nullptr,
    {main_segment::wipe_state, 0}, // opened for the notice and not closed again
};

TEST(SeasonScreensResume, TheChampionshipNoticeEndsWithoutAFade) { expect_resumed_run(final_next, 20, 23, 60); }

// A live season game: the player's team 3 is at home against team 7 (the
// teams the versus screen's data has). The match process is held once it
// exists, and the match ends (game phase 4) 30 passes after it appeared. Its
// period scores are the home side's points.
uint32_t& match_seen_at() {
    static uint32_t pass = 0;
    return pass;
}

void hold_match_and_end(uint8_t* rdram, uint32_t pass) {
    for (uint32_t record : process_records(rdram)) {
        if (word(rdram, record + main_segment::process::id) != main_segment::match_start_group)
            continue;
        half(rdram, record + main_segment::process::sleep) |= 0x8000;
        if (match_seen_at() == 0)
            match_seen_at() = pass;
    }
    if (match_seen_at() != 0 && pass == match_seen_at() + 30)
        word(rdram, main_segment::game_phase) = 4;
}

const Scenario live_game{
    [](MainConsole& console) {
        match_seen_at() = 0;
        screen_test::plant_versus_screen(console);
        plant_season_screens(console);
        uint8_t* rdram = console.rdram();
        byte(rdram, main_segment::running_season) = 3;
        word(rdram, ovl_b::season_port) = 0;
        console.ram().write_words(boot::port_players, std::vector<uint32_t>{0, 1, 2, 3});
        console.ram().write_words(main_segment::period_points, std::vector<uint32_t>{7, 0, 3, 0, 0, 0, 0});
        console.ram().write_words(blocks, std::vector<uint32_t>{0x802FD094, 3, 7, ovl_b::game_stat_blocks, 2, 5});
    },
    {{0, blocks}},
    [](uint32_t) {
        return std::pair<uint32_t, uint32_t>{0, 0};
    },
    hold_match_and_end,
    {ovl_b::game_stat_blocks + 0x1C, 10},
};

// The snapshot is taken while the game's versus screen runs, before the
// match process (held, so never parked in a sleep) appears some 250 passes
// in; the resumed run then waits for the match and copies its result.
TEST(SeasonScreensResume, ALiveSeasonGameResumesBeforeItsMatch) { expect_resumed_run(live_game, 100, 104, 380); }

// The champion's season: team 4 won 21-14 at home in week 0. A button held
// from pass 40 turns each page after its short interval.
const Scenario champion{
    [](MainConsole& console) {
        plant_season_screens(console);
        uint8_t* rdram = console.rdram();
        console.ram().write_bytes(main_segment::running_season, std::vector<uint8_t>(0x774, 0xFF));
        byte(rdram, main_segment::running_season) = 4;
        for (uint32_t week = 0; week < 21; ++week)
            word(rdram, ovl_b::week_game_lists + 4 * week) = 0x80330000 + 0x100 * week;
        for (uint32_t week = 0; week < 21; ++week)
            console.ram().write_bytes(0x80330000 + 0x100 * week, std::vector<uint8_t>(0x100, 0xFF));
        console.ram().write_bytes(0x80330000, std::vector<uint8_t>{0, 1, 0, 4, 1});
        word(rdram, ovl_b::division_slot_table + 4 * 1) = 7;
        word(rdram, ovl_b::division_slot_table + 4 * 4) = 4;
        console.ram().write_bytes(ovl_b::season_results, std::vector<uint8_t>{0, 21, 14});
        console.ram().write_words(blocks, std::vector<uint32_t>{0x80300BA4, 0, 0, 0, 0, 0});
    },
    {{0, blocks}},
    [](uint32_t pass) {
        return std::pair<uint32_t, uint32_t>{pass >= 40 ? 0x10u : 0u, 0};
    },
    nullptr,
    {main_segment::wipe_state, 2},
};

TEST(SeasonScreensResume, TheChampionsClosingScreenResumesBetweenItsPages) {
    expect_resumed_run(champion, 60, 64, 200);
}

// Whether console RAM holds the text, laid out byte by byte as the console
// has it.
bool holds_text(std::vector<uint8_t>& ram, const std::string& text) {
    std::string console_bytes(ram.size(), '\0');
    for (size_t i = 0; i < ram.size(); ++i)
        console_bytes[i] = static_cast<char>(ram[i ^ 3]);
    return console_bytes.find(text) != std::string::npos;
}

// A champion's season, rated from its results and averages: the player's
// club 4 and its opponents in division 0, weeks 0-2.
struct RatedSeason {
    const char* name;
    // week, record {away slot, home slot}, home score, away score
    std::vector<std::tuple<uint32_t, std::pair<uint8_t, uint8_t>, uint8_t, uint8_t>> games;
    float third_average, fourth_average;
    const char* rating; // the rating printed, a tenth of it
    const char* screen; // the closing screen's page texts
};

void plant_rated_season(MainConsole& console, const RatedSeason& season) {
    plant_season_screens(console);
    velmor_test::ConsoleView& ram = console.ram();
    uint8_t* rdram = console.rdram();
    ram.write_string(texts + 0x40, "HIGH");
    ram.write_string(texts + 0x80, "LOWER");
    for (uint32_t text = 0; text < 16; ++text)
        word(rdram, 0x8032EB28 + 4 * text) = texts + 0x40;
    for (uint32_t text = 0; text < 40; ++text)
        word(rdram, 0x8032EB78 + 4 * text) = texts + 0x80;
    console.call(func_80263984);
    byte(rdram, main_segment::running_season) = 4;
    const uint32_t division_0[] = {4, 7, 9, 5, 6, 8};
    for (uint32_t slot = 0; slot < 6; ++slot)
        word(rdram, ovl_b::division_slot_table + 4 * slot) = division_0[slot];
    for (uint32_t week = 0; week < 21; ++week) {
        word(rdram, ovl_b::week_game_lists + 4 * week) = 0x80330000 + 0x100 * week;
        ram.write_bytes(0x80330000 + 0x100 * week, std::vector<uint8_t>(0x100, 0xFF));
    }
    std::vector<uint32_t> games(21, 0);
    for (const auto& [week, slots, home_score, away_score] : season.games) {
        const uint32_t game = games[week]++;
        ram.write_bytes(0x80330000 + 0x100 * week + 5 * game, std::vector<uint8_t>{0, slots.first, 0, slots.second, 1});
        ram.write_bytes(ovl_b::season_results + 47 * week + 3 * game,
                        std::vector<uint8_t>{static_cast<uint8_t>(game), home_score, away_score});
    }
    single(rdram, ovl_b::season_team_averages + 28 * 4 + 8) = season.third_average;
    single(rdram, ovl_b::season_team_averages + 28 * 4 + 12) = season.fourth_average;
    ram.write_words(blocks, std::vector<uint32_t>{0x80300BA4, 0, 0, 0, 0, 0});
}

TEST(SeasonRating, RatesTheChampionsSeasonAndShowsTheScreenOfItsClass) {
    const RatedSeason seasons[] = {
        // Week 0: a 21-14 win at home, weighted 2 (its week's row 1 is
        // empty). Week 1: a 10-24 loss away, weighted 6 by row 2's 14-point
        // margin. Week 2: a 30-0 win, weighted 1 by row 2's 3-point margin.
        // Losses 1, margins 37 / 21 = 1, allowed 14 + 24 / 3 + 0 = 22, / 21 =
        // 1; figure 75: (20 - 100 + 720) x 975 / 1000 = 624.
        {"lower",
         {{0, {1, 0}, 21, 14},
          {1, {3, 4}, 0, 0},
          {1, {0, 2}, 24, 10},
          {1, {3, 4}, 20, 6},
          {2, {5, 0}, 30, 0},
          {2, {3, 4}, 0, 0},
          {2, {3, 4}, 10, 7}},
         3.0f,
         4.0f,
         "62.4",
         "cLOWER"},
        // Two 110-0 wins: margins 220 / 21 = 10, nothing allowed, figure
        // 79: 920 x 979 / 1000 = 900.68, exactly 900.
        {"high", {{0, {1, 0}, 110, 0}, {1, {2, 0}, 110, 0}}, 79.0f, 100.0f, "90.0", "cHIGH"},
    };
    for (const RatedSeason& season : seasons) {
        SCOPED_TRACE(season.name);
        const Scenario scenario{[&season](MainConsole& console) { plant_rated_season(console, season); },
                                {{0, blocks}},
                                [](uint32_t) {
                                    return std::pair<uint32_t, uint32_t>{0, 0};
                                },
                                nullptr,
                                {0, 0}};
        GameRun run = play(scenario, std::nullopt, std::nullopt, 40);
        EXPECT_TRUE(holds_text(run.last_ram, season.rating));
        EXPECT_TRUE(holds_text(run.last_ram, season.screen));
        EXPECT_FALSE(holds_text(run.last_ram, std::string(season.screen) == "cHIGH" ? "cLOWER" : "cHIGH"));
    }
}

TEST(SeasonRating, RatesLossesMarginPointsAllowedAndTheFigure) {
    MainConsole console;
    console.load_overlay(Overlay::front_end);
    struct Case {
        int32_t losses, margin, allowed, figure;
        uint32_t rating;
    };
    // (20 M - 100 L - 20 P + 720) x (F + 900) / 1000, with L, M, P and F
    // held to their ranges, and 500 at the least.
    const Case cases[] = {
        {0, 14, 21, 80, 980}, // the best season
        {0, 30, 10, 95, 980}, // beyond every limit rates the same
        {4, 14, 21, 80, 588}, // 600 x 980
        {5, 14, 21, 80, 588}, // a fifth loss counts as the fourth
        {1, 7, 24, 60, 672},  // 700 x 960
        {0, 3, 22, 55, 725},  // 760 x 955 = 725.8, truncated
        {0, 3, 22, 40, 714},  // 760 x 940
        {0, 3, 22, 0, 714},   // a figure of 0 counts as 40
        {4, 0, 36, 40, 500},  // 20 x 940 = 18.8: the floor
        {2, 5, 30, 45, 500},  // 440 x 945 = 415.8: the floor
    };
    for (const Case& test : cases)
        EXPECT_EQ(console.call(ovl_b_func_80300FA0,
                               {static_cast<uint32_t>(test.losses), static_cast<uint32_t>(test.margin),
                                static_cast<uint32_t>(test.allowed), static_cast<uint32_t>(test.figure)}),
                  test.rating)
            << test.losses << " " << test.margin << " " << test.allowed << " " << test.figure;
}

} // namespace
