// The season's lookup tables and schedules on a crafted league: the division
// table from the team alignment, a week's 18 rows with their teams, results,
// pairing flags and byes, the playoff rounds from the bracket, and a team's
// 17-week list.
#include "season_fixture.hpp"
#include "season_product_hooks.hpp"

#include <ovl_b/functions.hpp>

#include <gtest/gtest.h>

#include <array>

// Each test plants teams, game records, results, byes or a bracket in the console memory of a
// fresh Season, runs the routine under test and reads that memory back. The schedule routines
// write six-byte rows at output_area, which row_at turns into Row values for comparison with rows
// written out by hand. Where memory must stay untouched, the test first fills it with a marker and
// looks for the marker afterwards. The last test sets quarn_adv, which hands the week over to a
// replaceable hook.
extern "C" int32_t quarn_adv;

namespace {

using namespace season_test;
using namespace ovl_b;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

// One table row: four bytes, then a 16-bit flags value. 0xFF stands for no team or no score. In
// the flags, the low byte of a game comes from its record, 0x0400 marks two teams of one
// conference, 0x0200 two of one division, and 0x0080 a bye.
struct Row {
    uint8_t home, away, home_score, away_score;
    uint16_t flags;
    bool operator==(const Row&) const = default;
};

// The casts matter because a uint8_t sent to a stream prints as a character. The stream goes back
// to decimal so that numbers printed later in the same message are not in hex.
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "{" << int(row.home) << ", " << int(row.away) << ", " << int(row.home_score) << ", "
               << int(row.away_score) << ", 0x" << std::hex << row.flags << std::dec << "}";
}

// Rows lie 6 bytes apart, so row 4 starts at table + 24. The index is not checked here; callers
// stay below week_rows.
Row row_at(Season& season, uint32_t table, uint32_t index) {
    const uint32_t row = table + 6 * index;
    uint8_t* rdram = season.rdram();
    return {byte(rdram, row), byte(rdram, row + 1), byte(rdram, row + 2), byte(rdram, row + 3), half(rdram, row + 4)};
}

constexpr Row empty_row = {0xFF, 0xFF, 0xFF, 0xFF, 0};

TEST(DivisionTable, HoldsEveryTeamAtItsDivisionAndSlotAndLeavesUnfilledSlots) {
    for (const auto& league : {league_31, league_32}) {
        Season season(league);
        // A slot no team fills keeps what it held.
        word(season.rdram(), division_slot_table + 24 * 0 + 4 * 5) = 0x1234;
        season.build_division_table();
        for (uint32_t team = 0; team < season.team_count(); ++team) {
            const auto [division, slot] = season.place(team);
            // A division takes 24 bytes, six slots of one word each. Division 4, slot 3 is
            // therefore 24 x 4 + 4 x 3 = 108 bytes in.
            EXPECT_EQ(word(season.rdram(), division_slot_table + 24 * division + 4 * slot), team);
        }
        if (league == league_31) {
            EXPECT_EQ(word(season.rdram(), division_slot_table + 4 * 5), 0x1234u);
        }
    }
}

TEST(DivisionTable, PassesOverAlignmentEntriesOutsideTheTable) {
    Season season;
    uint8_t* rdram = season.rdram();
    // An alignment entry is two bytes, the division and then the slot. Only one half of each entry
    // is spoilt, so either half alone must be enough to pass the team over.
    byte(rdram, team_alignment + 2 * 4) = 6;     // division 6 does not exist
    byte(rdram, team_alignment + 2 * 5 + 1) = 9; // nor slot 9
    // These 48 bytes lie where divisions 6 and 7 would be. An unchecked write for team 4, slot 4,
    // would land at 24 x 6 + 4 x 4 = 160, inside the watched range of 144 to 191.
    const std::vector<uint8_t> beyond(48, 0x77);
    season.ram().write_bytes(division_slot_table + 24 * 6, beyond);
    // Teams 4 and 5 had these places.
    word(rdram, division_slot_table + 24 * 0 + 4 * 4) = 0x55;
    word(rdram, division_slot_table + 24 * 1 + 4 * 0) = 0x66;
    season.build_division_table();
    EXPECT_EQ(season.ram().read_bytes(division_slot_table + 24 * 6, 48), beyond);
    EXPECT_EQ(word(rdram, division_slot_table + 24 * 0 + 4 * 4), 0x55u);
    EXPECT_EQ(word(rdram, division_slot_table + 24 * 1 + 4 * 0), 0x66u);
    EXPECT_EQ(word(rdram, division_slot_table + 24 * 1 + 4 * 1), 6u) << "the teams after them still land";
}

TEST(WeekTable, ResolvesGamesResultsPairingsAndByes) {
    Season season;
    // Divisions 0 to 2 form one conference and 3 to 5 the other, so these teams give each kind of
    // pairing.
    const uint32_t a = season.team_at(0, 0), b = season.team_at(0, 1), c = season.team_at(1, 2),
                   d = season.team_at(3, 0), e = season.team_at(4, 4), f = season.team_at(5, 1);
    // The away team is passed before the home team, while a row puts home first. Without a fourth
    // argument the record's flag byte is 1.
    season.add_game(3, a, b);       // one division
    season.add_game(3, c, a, 0x21); // one conference, flag byte kept
    season.add_game(3, d, c);       // across conferences
    season.add_game(3, e, d);
    // Results are filed by the game's index within the week, home score first, so index 1 is c at
    // a.
    season.set_result(3, 1, 24, 17);
    // Byes are given as division and slot. Their rows follow the last game in this order, not
    // sorted by team.
    season.set_byes(3, {{5, 1}, {2, 0}});
    ASSERT_EQ(season.call(ovl_b_func_802FDEF4, {3, output_area}), 1u);
    // Row 0 combines 0x0400 for the conference, 0x0200 for the division and the record's 0x01 into
    // 0x0601. Row 1 has only the conference in common: 0x0400 + 0x21 = 0x0421.
    const std::array<Row, 7> expected = {{
        {uint8_t(b), uint8_t(a), 0xFF, 0xFF, 0x0601},
        {uint8_t(a), uint8_t(c), 24, 17, 0x0421},
        {uint8_t(c), uint8_t(d), 0xFF, 0xFF, 0x0001},
        {uint8_t(d), uint8_t(e), 0xFF, 0xFF, 0x0401},
        {uint8_t(f), 0xFF, 0xFF, 0xFF, 0x0080},
        {uint8_t(season.team_at(2, 0)), 0xFF, 0xFF, 0xFF, 0x0080},
        empty_row,
    }};
    for (uint32_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(row_at(season, output_area, i), expected[i]) << "row " << i;
    for (uint32_t i = 7; i < week_rows; ++i)
        EXPECT_EQ(row_at(season, output_area, i), empty_row) << "row " << i;
}

TEST(WeekTable, AWeekWhoseFirstRecordEndsTheListIsAllByes) {
    Season season;
    season.set_byes(0, {{0, 0}, {1, 1}});
    ASSERT_EQ(season.call(ovl_b_func_802FDEF4, {0, output_area}), 1u);
    EXPECT_EQ(row_at(season, output_area, 0), (Row{uint8_t(season.team_at(0, 0)), 0xFF, 0xFF, 0xFF, 0x80}));
    EXPECT_EQ(row_at(season, output_area, 1), (Row{uint8_t(season.team_at(1, 1)), 0xFF, 0xFF, 0xFF, 0x80}));
    for (uint32_t i = 2; i < week_rows; ++i)
        EXPECT_EQ(row_at(season, output_area, i), empty_row);
}

TEST(WeekTable, AWeekPastTheSeasonReturnsZeroAndLeavesTheOutput) {
    Season season;
    season.ram().write_bytes(output_area, std::vector<uint8_t>(108, 0x5A));
    // Weeks 0 to 20 exist, so 21 is the first one refused. 0xFFFFFFFF is -1 when read as signed,
    // which a signed check of the upper limit alone would let through.
    for (uint32_t week : {21u, 0xFFu, 0xFFFFFFFFu})
        EXPECT_EQ(season.call(ovl_b_func_802FDEF4, {week, output_area}), 0u) << week;
    EXPECT_EQ(season.ram().read_bytes(output_area, 108), std::vector<uint8_t>(108, 0x5A));
}

// A playoff record names a conference and places in the bracket instead of teams. Each conference
// owns half of a round's list: 6 seeds, 4 divisional teams or 2 championship teams. Code 6 is
// conference 0 and code 7 conference 1. For week 18, code 7 and home index 1, the team is byte 4 +
// 1 = 5 of the list, which holds 25.
TEST(WeekTable, PlayoffRoundsTakeTheirTeamsFromTheBracket) {
    Season season;
    uint8_t* rdram = season.rdram();
    for (uint32_t i = 0; i < 12; ++i)
        byte(rdram, playoff_seeds + i) = static_cast<uint8_t>(i); // conference 1's seeds are 6-11
    for (uint32_t i = 0; i < 8; ++i)
        byte(rdram, divisional_teams + i) = static_cast<uint8_t>(20 + i);
    for (uint32_t i = 0; i < 4; ++i)
        byte(rdram, championship_teams + i) = static_cast<uint8_t>(28 + i);
    struct Case {
        uint32_t week;
        uint8_t conference_code, away_index, home_index;
        uint8_t home, away;
    };
    const Case cases[] = {
        {17, 6, 5, 2, 2, 5},  // wild card, conference 0: seed 3 hosts seed 6
        {17, 7, 4, 3, 9, 10}, // conference 1
        {18, 7, 2, 1, 25, 26}, {19, 6, 1, 0, 28, 29}, {19, 7, 1, 0, 30, 31},
    };
    for (const Case& test : cases)
        season.add_playoff_game(test.week, test.conference_code, test.away_index, test.home_index);
    // All games are planted before the first call, so a week's rows follow the order of the cases.
    // This counts the rows already checked per week: week 17 uses rows 0 and 1.
    std::array<uint32_t, season_weeks> row_of{};
    for (const Case& test : cases) {
        ASSERT_EQ(season.call(ovl_b_func_802FDEF4, {test.week, output_area}), 1u);
        const Row row = row_at(season, output_area, row_of[test.week]++);
        EXPECT_EQ(row.home, test.home) << "week " << test.week;
        EXPECT_EQ(row.away, test.away) << "week " << test.week;
    }
}

TEST(WeekTable, TheFinalShowsTheFinalistsEvenBeforeTheyAreKnown) {
    Season season;
    // The final reads its teams from final_teams, home first, and the places 3 and 4 given here do
    // not select them. The flags are the same before and after the teams are known.
    season.add_playoff_game(20, 6, 3, 4);
    ASSERT_EQ(season.call(ovl_b_func_802FDEF4, {20, output_area}), 1u);
    EXPECT_EQ(row_at(season, output_area, 0), (Row{0xFF, 0xFF, 0xFF, 0xFF, 0x0601}));
    byte(season.rdram(), final_teams) = 12;
    byte(season.rdram(), final_teams + 1) = 27;
    season.set_result(20, 0, 31, 30);
    ASSERT_EQ(season.call(ovl_b_func_802FDEF4, {20, output_area}), 1u);
    EXPECT_EQ(row_at(season, output_area, 0), (Row{12, 27, 31, 30, 0x0601}));
}

// A full week: every team but one plays in the 31-team league, every team in
// the 32-team season (whose lists hold sixteen games and keep their byes
// further on). The bytes after the last game are byes, not games.
TEST(WeekTable, AFullWeekListsEveryGameThenItsByes) {
    for (const auto& league : {league_31, league_32}) {
        Season season(league);
        // Integer division gives 31 / 2 = 15 games with team 30 left over, or 32 / 2 = 16 games
        // with nobody left.
        const uint32_t games = season.team_count() / 2;
        for (uint32_t game = 0; game < games; ++game)
            season.add_game(5, 2 * game, 2 * game + 1);
        const bool odd = season.team_count() % 2 != 0;
        if (odd)
            season.set_byes(5, {{season.place(30).first, season.place(30).second}});
        season.set_result(5, games - 1, 9, 3);
        ASSERT_EQ(season.call(ovl_b_func_802FDEF4, {5, output_area}), 1u);
        for (uint32_t game = 0; game < games; ++game) {
            const Row row = row_at(season, output_area, game);
            EXPECT_EQ(row.home, 2 * game + 1);
            EXPECT_EQ(row.away, 2 * game);
        }
        EXPECT_EQ(row_at(season, output_area, games - 1).home_score, 9);
        EXPECT_EQ(row_at(season, output_area, games - 1).away_score, 3);
        if (odd) {
            EXPECT_EQ(row_at(season, output_area, games), (Row{30, 0xFF, 0xFF, 0xFF, 0x80}));
        }
        // Both leagues fill 16 rows, as 15 games and a bye or as 16 games, so rows 16 and 17 must
        // be empty.
        for (uint32_t row = games + (odd ? 1 : 0); row < week_rows; ++row)
            EXPECT_EQ(row_at(season, output_area, row), empty_row) << "row " << row;
    }
}

TEST(TeamSchedule, ListsTheTeamsGameOfEveryRegularWeekOrItsBye) {
    // Both routines are held to the same list, so a change in the rows of one has to be matched in
    // the other.
    for (auto function : {ovl_b_func_802FE75C, ovl_b_func_802FE950}) {
        Season season;
        const uint32_t team = season.team_at(2, 3);
        const uint32_t rival = season.team_at(4, 0);
        season.add_game(0, 0, 1);
        // The team's game is the week's second record, and its result is filed under index 1 to
        // match. A search that stopped at the first record would report a bye.
        season.add_game(0, rival, team, 0x03);
        season.set_result(0, 1, 14, 10);
        season.add_game(1, team, rival);
        season.add_game(16, 5, 6);
        season.add_game(16, 7, 8);
        season.add_game(16, 9, team);
        season.add_game(17, team, rival); // a playoff week is not listed
        // The marker covers 18 rows, one more than the list has, so byte 6 x 17 = 102 must still
        // hold it at the end.
        season.ram().write_bytes(output_area, std::vector<uint8_t>(108, 0x5A));
        ASSERT_EQ(season.call(function, {team, output_area}), 1u);
        const Row bye = {uint8_t(team), 0xFF, 0xFF, 0xFF, 0x0080};
        EXPECT_EQ(row_at(season, output_area, 0), (Row{uint8_t(team), uint8_t(rival), 14, 10, 0x03}));
        EXPECT_EQ(row_at(season, output_area, 1), (Row{uint8_t(rival), uint8_t(team), 0xFF, 0xFF, 0x01}));
        for (uint32_t week = 2; week < 16; ++week)
            EXPECT_EQ(row_at(season, output_area, week), bye) << week;
        EXPECT_EQ(row_at(season, output_area, 16), (Row{uint8_t(team), 9, 0xFF, 0xFF, 0x01}));
        EXPECT_EQ(byte(season.rdram(), output_area + 6 * 17), 0x5A) << "17 rows only";
    }
}

} // namespace

namespace {

TEST(TeamSchedule, TheThirtyTwoTeamSeasonFindsAGameInItsSixteenthRecord) {
    Season season(league_32);
    for (uint32_t game = 0; game < 16; ++game)
        season.add_game(4, 2 * game, 2 * game + 1);
    season.set_result(4, 15, 17, 20);
    ASSERT_EQ(season.call(ovl_b_func_802FE75C, {31, output_area}), 1u);
    EXPECT_EQ(row_at(season, output_area, 4), (Row{31, 30, 17, 20, 0x01}));
    EXPECT_EQ(row_at(season, output_area, 3), (Row{31, 0xFF, 0xFF, 0xFF, 0x80}));
}

} // namespace

namespace {

TEST(WeekTable, TheAdvancedSeasonBuildsTheWeekItself) {
    Season season;
    season.add_game(2, 0, 1);
    // The hook writes a single byte, 0xA0 + 2 = 0xA2. The marker left in the other 107 bytes shows
    // that the usual builder did not run as well, although week 2 has a game to list.
    season_hooks_test::season_hooks().build_week = [](uint8_t* rdram, uint32_t week, uint32_t output) {
        byte(rdram, output) = static_cast<uint8_t>(0xA0 + week);
        return 1u;
    };
    season.ram().write_bytes(output_area, std::vector<uint8_t>(108, 0x5A));
    quarn_adv = 1;
    const uint32_t built = season.call(ovl_b_func_802FDEF4, {2, output_area});
    // Cleared before the checks because quarn_adv is a global and would stay set for later tests
    // in the same process.
    quarn_adv = 0;
    EXPECT_EQ(built, 1u);
    std::vector<uint8_t> expected(108, 0x5A);
    expected[0] = 0xA2;
    EXPECT_EQ(season.ram().read_bytes(output_area, 108), expected);
}

} // namespace
