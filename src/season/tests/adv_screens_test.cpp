/*
 * Calls the season screens' hooks directly and checks what they leave in console RAM or in
 * registers: the week's game list, the standings rows, the menu and column positions and the
 * schedule fingerprint. Game list and standings draw on the league from adv_on_ovl_b and on
 * results and playoff seeds in RAM, so tests of a filled table call build() first, then write
 * scores or seeds, then ask for the table. The fixture fills results and seeds with 0xFF, which
 * stands for not played and not known. Expected slots follow the reversed order, franchise n in
 * slot 31 - n.
 */
#include "adv_league.hpp"
#include "hook_fakes.hpp"
#include "pack_season_builder.hpp"

#include <content/neighbours.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/season_names.hpp>
#include <season/adv_league_hooks.hpp>
#include <season/adv_season.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <bit>

namespace {

using namespace season_test;

constexpr uint32_t table = dideve::memory::console_base + 0x300000;
using ovl_b::playoff_seeds;
using ovl_b::season_results;

// One six-byte game entry: home slot, visitor slot, home score, visitor score, then a half word
// with the kind of game. 0xFF marks a team or score not known.
struct Entry {
    std::vector<uint8_t> bytes;
    uint16_t flags;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& entry) {
    for (uint8_t b : entry.bytes)
        out << int(b) << ' ';
    return out << "flags " << std::hex << entry.flags << std::dec;
}

const Entry unused{{0xFF, 0xFF, 0xFF, 0xFF}, 0};

// The builder's divisions are four franchises each, 0-3 the first
// conference: the kind of a game between two franchise numbers.
uint16_t kind(int a, int b) {
    // Integer division groups the numbers: 1 and 3 share division 0, 1 and 5 only conference 0,
    // and 1 and 17 neither, giving 0x0601, 0x0401 and 0x0001.
    if (a / 4 == b / 4)
        return 0x0601;
    return a / 16 == b / 16 ? 0x0401 : 0x0001;
}

class AdvancedScreens : public ::testing::Test {
protected:
    void SetUp() override {
        reset_world();
        // 704 bytes are 22 weeks of 16 games with two scores each; the 14 seeds below are seven
        // for each conference.
        for (uint32_t i = 0; i < 704; ++i)
            ram.write_byte(season_results + i, 0xFF);
        for (uint32_t i = 0; i < 14; ++i)
            ram.write_byte(playoff_seeds + i, 0xFF);
    }
    void TearDown() override {
        reset_world();
        quarn::advanced_league() = {};
    }
    void build(int weeks) {
        world().season = pack_season_of(weeks);
        quarn::adv_on_ovl_b(ram.rdram(), reversed_slots());
        ASSERT_TRUE(quarn::advanced_league().ok);
    }
    std::vector<Entry> week_table(uint32_t week) {
        // EXPECT, because ASSERT can't be used in a function that returns a value.
        EXPECT_EQ(quarn_adv_build_week(ram.rdram(), week, table), 1u);
        std::vector<Entry> entries;
        for (uint32_t i = 0; i < 18; ++i)
            entries.push_back({ram.read_bytes(table + 6 * i, 4), ram.read_half(table + 6 * i + 4)});
        return entries;
    }

    velmor_test::ConsoleRam ram;
};

TEST_F(AdvancedScreens, ARegularWeekListsItsGamesWithTheirKindAndScores) {
    build(18);
    // A week takes 32 bytes, so week 3 starts at 96; its first game gets the home score, then the
    // visitor's.
    ram.write_byte(season_results + 32 * 3, 21);
    ram.write_byte(season_results + 32 * 3 + 1, 14);
    std::vector<Entry> expected;
    for (const auto& [visitor, home] : world().season->schedule[3]) {
        const int v = std::stoi(visitor.substr(1));
        const int h = std::stoi(home.substr(1));
        expected.push_back(
            {{static_cast<uint8_t>(slot_of(home)), static_cast<uint8_t>(slot_of(visitor)), 0xFF, 0xFF}, kind(v, h)});
    }
    expected[0].bytes[2] = 21;
    expected[0].bytes[3] = 14;
    expected.push_back(unused);
    expected.push_back(unused);
    EXPECT_EQ(week_table(3), expected);
}

// A 17-week season's 18th week has no games: every team has the week off,
// the first eighteen listed.
TEST_F(AdvancedScreens, AWeekWithoutGamesListsByes) {
    build(17);
    std::vector<Entry> expected;
    for (uint8_t team = 0; team < 18; ++team)
        expected.push_back({{team, 0xFF, 0xFF, 0xFF}, 0x0080});
    EXPECT_EQ(week_table(17), expected);
}

TEST_F(AdvancedScreens, PlayoffWeeksShowGamesNotYetKnownAndTheByes) {
    build(18);
    // Without seeds the Wild Card week still shows its six games, three in each conference,
    // already marked as conference games.
    std::vector<Entry> unknown(6, Entry{{0xFF, 0xFF, 0xFF, 0xFF}, 0x0401});
    std::vector<Entry> expected = unknown;
    expected.resize(18, unused);
    EXPECT_EQ(week_table(18), expected) << "no seeds yet";

    // Conference 0 seeds slots 31-25 (T00-T06), conference 1 slots 15-9
    // (T16-T22): 7 at 2, 6 at 3, 5 at 4 in each, then the seed-1 byes.
    for (uint32_t s = 0; s < 7; ++s) {
        ram.write_byte(playoff_seeds + s, static_cast<uint8_t>(31 - s));
        ram.write_byte(playoff_seeds + 7 + s, static_cast<uint8_t>(15 - s));
    }
    expected.clear();
    // The pairs are seeds counted from 0, so {6, 1} is seed 7 at seed 2. For base 0 that makes
    // home slot 30 and visitor slot 25, for base 16 slots 14 and 9.
    for (int base : {0, 16})
        for (const auto& [away, home] : {std::pair{6, 1}, std::pair{5, 2}, std::pair{4, 3}})
            expected.push_back(
                {{static_cast<uint8_t>(31 - base - home), static_cast<uint8_t>(31 - base - away), 0xFF, 0xFF},
                 kind(base + away, base + home)});
    expected.push_back({{31, 0xFF, 0xFF, 0xFF}, 0x0080});
    expected.push_back({{15, 0xFF, 0xFF, 0xFF}, 0x0080});
    expected.resize(18, unused);
    EXPECT_EQ(week_table(18), expected);

    std::vector<Entry> later(4, Entry{{0xFF, 0xFF, 0xFF, 0xFF}, 0x0401});
    later.resize(18, unused);
    EXPECT_EQ(week_table(19), later) << "the Wild Card round is not played yet";
}

TEST_F(AdvancedScreens, WithoutALeagueTheWeekListIsEmptyAndPastTheCalendarNothingIsWritten) {
    // No build() here, so the league is empty. A regular week then lists nothing, while the final
    // in week 21 keeps its one open game.
    std::vector<Entry> empty(18, unused);
    EXPECT_EQ(week_table(5), empty);
    std::vector<Entry> final_week(1, Entry{{0xFF, 0xFF, 0xFF, 0xFF}, 0x0401});
    final_week.resize(18, unused);
    EXPECT_EQ(week_table(21), final_week);

    // A marker word: week 22 is one past the last, and returning 0 must go with leaving the table
    // alone.
    ram.write_word(table, 0x12345678);
    EXPECT_EQ(quarn_adv_build_week(ram.rdram(), 22, table), 0u);
    EXPECT_EQ(ram.read_word(table), 0x12345678u);
}

// Every home team of week 0 wins 20-10. In the first division (T00-T03 in
// slots 31-28) T01 and T03 won at home against the other conference, T00
// and T02 lost away.
TEST_F(AdvancedScreens, StandingsRowsCarryRecordsPointsAndPercentages) {
    build(18);
    for (uint32_t g = 0; g < 16; ++g) {
        ram.write_byte(season_results + 2 * g, 20);
        ram.write_byte(season_results + 2 * g + 1, 10);
    }
    ram.write_word(table + 4 * 40, 0xDEADBEEF);
    quarn_adv_standings(ram.rdram(), table, 0);
    std::vector<uint8_t> teams;
    for (uint32_t row = 0; row < 4; ++row)
        teams.push_back(ram.read_byte(table + 40 * row));
    // T01 and T03 have equal records and scores, so either may come first; row_of below finds a
    // row by its team for the same reason.
    EXPECT_EQ(std::vector<uint8_t>(teams.begin(), teams.begin() + 2) == (std::vector<uint8_t>{30, 28}) ||
                  std::vector<uint8_t>(teams.begin(), teams.begin() + 2) == (std::vector<uint8_t>{28, 30}),
              true);
    EXPECT_EQ(ram.read_word(table + 4 * 40), 0xDEADBEEFu) << "four rows only";
    const auto row_of = [&](uint8_t team) {
        for (uint32_t row = 0; row < 4; ++row)
            if (ram.read_byte(table + 40 * row) == team)
                return table + 40 * row;
        return uint32_t{0};
    };
    const uint32_t winner = row_of(30);
    // Byte 0 is the team, 1 its wins and 2 its losses. A home win also counts in byte 3 and an
    // away loss in byte 6, so each team's single game shows up twice.
    EXPECT_EQ(ram.read_bytes(winner + 1, 11), (std::vector<uint8_t>{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Points scored are at 12 and points allowed at 16; five float percentages from 20 on fill the
    // row up to 40.
    EXPECT_EQ(ram.read_word(winner + 12), 20u);
    EXPECT_EQ(ram.read_word(winner + 16), 10u);
    const std::vector<float> winner_percentages = {1.0f, 1.0f, 0.0f, 0.0f, 0.0f};
    for (uint32_t i = 0; i < 5; ++i)
        EXPECT_EQ(std::bit_cast<float>(ram.read_word(winner + 20 + 4 * i)), winner_percentages[i]) << i;
    const uint32_t loser = row_of(31);
    EXPECT_EQ(ram.read_bytes(loser + 1, 11), (std::vector<uint8_t>{0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ram.read_word(loser + 12), 10u);
    EXPECT_EQ(ram.read_word(loser + 16), 20u);

    ram.write_word(table, 0x5555);
    quarn_adv_standings(ram.rdram(), table, 8);
    EXPECT_EQ(ram.read_word(table), 0x5555u) << "no ninth division";
}

TEST_F(AdvancedScreens, LayoutHooksPlaceEightDivisionsAndTwoColumnsOfWeeks) {
    // Two groups of four, 14 apart inside a group and 80 between them.
    const int32_t menu_y[] = {220, 206, 192, 178, 98, 84, 70, 56};
    for (uint32_t index = 0; index < 8; ++index) {
        dideve_context ctx{};
        ctx.r17 = index;
        ctx.r7 = 0x77;
        quarn_adv_div_menu_pos(ram.rdram(), &ctx);
        EXPECT_EQ(ctx.r4, 70u);
        EXPECT_EQ(static_cast<int32_t>(ctx.r5), menu_y[index]) << index;
        EXPECT_EQ(static_cast<uint32_t>(ctx.r6), 0x42C00000u);
        EXPECT_EQ(ctx.r7, 0x77u) << "a3 is the caller's";
    }
    EXPECT_EQ(quarn_adv_nfc_header_y(), 0x43250000u);

    struct Column {
        uint32_t week, s6, s8, t1;
    };
    // The first and last week of each column: 11 weeks a column, 15 apart, so week 10 sits at 150
    // and week 11 starts again at 0 in the second.
    for (const Column c :
         {Column{0, 135, 30, 0}, Column{10, 135, 30, 150}, Column{11, 395, 268, 0}, Column{21, 395, 268, 150}}) {
        dideve_context ctx{};
        ctx.r20 = c.week;
        quarn_adv_schedule_column(ram.rdram(), &ctx);
        EXPECT_EQ((std::vector<uint64_t>{ctx.r22, ctx.r30, ctx.r9}), (std::vector<uint64_t>{c.s6, c.s8, c.t1}))
            << c.week;
    }
    // Weeks outside 0 to 21 are clamped. 40 gives entry 21, which lies 16 pointers or 0x40 bytes
    // after entry 5.
    EXPECT_EQ(quarn_adv_week_name(-3), main_segment::season_week_names);
    EXPECT_EQ(quarn_adv_week_name(5), 0x80400154u);
    EXPECT_EQ(quarn_adv_week_name(40), 0x80400194u);
    EXPECT_EQ(quarn_adv_div_names(), main_segment::season_division_names);
}

// FNV-1a from the season files' own start over each id and an end byte,
// worked out for the smallest season: T00-T31 and one game, T00 at T01.
TEST_F(AdvancedScreens, TheFingerprintFollowsTeamsAndScheduleButNotNames) {
    EXPECT_EQ(quarn::adv_schedule_fingerprint(), 0u) << "no season";
    quarn::SeasonData season = pack_season_of(0);
    season.schedule = {{{"T00", "T01"}}};
    world().season = season;
    EXPECT_EQ(quarn::adv_schedule_fingerprint(), 0xB4AFEAB4B84B3C9FULL);
    world().season->division_names[2] = "Elsewhere";
    EXPECT_EQ(quarn::adv_schedule_fingerprint(), 0xB4AFEAB4B84B3C9FULL);

    world().season = pack_season_of(3);
    const uint64_t base = quarn::adv_schedule_fingerprint();
    EXPECT_EQ(quarn::adv_schedule_fingerprint(), base);
    // The same games in another order must change the value, because the ids are hashed in
    // sequence.
    world().season->schedule[1][2].swap(world().season->schedule[1][3]);
    EXPECT_NE(quarn::adv_schedule_fingerprint(), base) << "two games' order";
    world().season = pack_season_of(3);
    world().season->division_teams[5][1] = "T99";
    EXPECT_NE(quarn::adv_schedule_fingerprint(), base) << "an id";
    world().season = pack_season_of(4);
    EXPECT_NE(quarn::adv_schedule_fingerprint(), base) << "the number of weeks";
}

} // namespace
