// The classic Season's standings and seeds by the league's tiebreakers, on
// crafted console RAM: the game's team map, week lists and scores, ranked as
// the standings engine ranks the same league.
#include "hook_fakes.hpp"

#include <ovl_b/season_hooks.hpp>
#include <ovl_b/season_names.hpp>
#include <season/adv_mode.hpp>
#include <season/season32.hpp>
#include <season/standings.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

namespace {

using namespace season_test;

using ovl_b::team_alignment;
using ovl_b::week_game_lists;
// From this base a week takes 47 bytes and a game 3, home score first: week 2, game 4 is at 94 +
// 12 = 106. Sixteen games still fit, as game 15's pair ends at byte 46.
constexpr uint32_t scores = ovl_b::season_results + 1;
using ovl_b::playoff_seeds;
constexpr uint32_t records_at = dideve::memory::console_base + 0x480000;
constexpr uint32_t table = dideve::memory::console_base + 0x410000;

// A Season as the test describes it, written into console memory the way
// the game keeps it, and the same Season as the engine's league.
struct ClassicSeason {
    int count;
    adv::League league;
    adv::Results results;

    // Slots are dealt round the six divisions, so 31 teams give division 0 six teams and the
    // others five, while 32 give divisions 0 and 1 six. The uneven sizes let the tests meet both
    // full tables and tables with an empty last row.
    explicit ClassicSeason(int teams) : count(teams) {
        league.count = teams;
        league.divisions.resize(6);
        league.conference = {0, 0, 0, 1, 1, 1};
        for (int slot = 0; slot < teams; ++slot) {
            league.division[static_cast<size_t>(slot)] = slot % 6;
            league.divisions[static_cast<size_t>(slot % 6)].push_back(slot);
        }
        // Each week pairs the teams by rotation; an odd count leaves one out.
        const int paired = teams - teams % 2;
        for (int w = 0; w < 17; ++w) {
            std::vector<adv::Game>& games = league.weeks.emplace_back();
            std::vector<int> order;
            // 5 shares no factor with 31 or 32, so stepping by 5 visits distinct slots and no team
            // plays twice in a week; w * 3 shifts the order so that opponents change from week to
            // week.
            for (int i = 0; i < paired; ++i)
                order.push_back((i * 5 + w * 3) % teams);
            for (int g = 0; g < paired / 2; ++g) {
                const int away = order[static_cast<size_t>(g)];
                const int home = order[static_cast<size_t>(paired - 1 - g)];
                if (away == home)
                    continue;
                games.push_back({away, home});
            }
            for (size_t g = 0; g < games.size(); ++g) {
                if (w >= 14)
                    continue; // not played yet
                // Both scores stay below 31, clear of 0xFF. Week 1, game 2 gives 13 to 27, and
                // week 0, game 0 gives 0-0, so the season contains a level score as well.
                const auto away_points = static_cast<uint8_t>((w * 7 + static_cast<int>(g) * 3) % 31);
                const auto home_points = static_cast<uint8_t>((w * 5 + static_cast<int>(g) * 11) % 29);
                results.weeks[static_cast<size_t>(w)][g] = {away_points, home_points};
            }
        }
    }

    void write(velmor_test::ConsoleView& ram) const {
        // Console memory names a team by its division and its place there rather than by slot:
        // slot 13 becomes 1 and 2, since 13 = 2 * 6 + 1.
        for (int slot = 0; slot < count; ++slot) {
            ram.write_byte(team_alignment + 2 * static_cast<uint32_t>(slot), static_cast<uint8_t>(slot % 6));
            ram.write_byte(team_alignment + 2 * static_cast<uint32_t>(slot) + 1, static_cast<uint8_t>(slot / 6));
        }
        for (uint32_t w = 0; w < 17; ++w) {
            const uint32_t first = records_at + 100 * w;
            ram.write_word(week_game_lists + 4 * w, first);
            const std::vector<adv::Game>& games = league.weeks[w];
            for (uint32_t g = 0; g < games.size(); ++g) {
                const uint32_t record = first + 5 * g;
                for (auto [offset, team] : {std::pair{0u, games[g].away}, std::pair{2u, games[g].home}}) {
                    ram.write_byte(record + offset, static_cast<uint8_t>(team % 6));
                    ram.write_byte(record + offset + 1, static_cast<uint8_t>(team / 6));
                }
                ram.write_byte(record + 4, 1);
                const adv::Score score = results.weeks[w][g];
                // The game record above holds away before home, but the score bytes hold home
                // before away; mixing the two up would turn wins into losses.
                ram.write_byte(scores + 47 * w + 3 * g, score.home);
                ram.write_byte(scores + 47 * w + 3 * g + 1, score.away);
            }
            ram.write_bytes(first + 5 * static_cast<uint32_t>(games.size()),
                            std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
        }
    }
};

// A tie counts as half a win: 2-1-1 gives 2.5 / 4 = 0.625. The sum is done in double and narrowed
// once, which matters because rows are compared bit for bit. No games gives 0 instead of a
// division by zero.
float percentage(int wins, int losses, int ties) {
    const int games = wins + losses + ties;
    return games == 0 ? 0.0f : static_cast<float>((wins + 0.5 * ties) / games);
}

// The 40-byte row the season screens read, from a line of the engine.
std::vector<uint8_t> expected_row(const adv::TeamLine& line) {
    // Bytes 0 to 10 hold the team and its counts and byte 11 stays 0, so the words start at 12.
    // Ties have no byte of their own and show only in the percentages.
    std::vector<uint8_t> row(40, 0);
    const int counts[] = {line.team,
                          line.wins,
                          line.losses,
                          line.home_wins,
                          line.home_losses,
                          line.away_wins,
                          line.away_losses,
                          line.division_wins,
                          line.division_losses,
                          line.conference_wins,
                          line.conference_losses};
    for (size_t i = 0; i < 11; ++i)
        row[i] = static_cast<uint8_t>(counts[i]);
    // Words go in highest byte first, as the console stores them: 0.625 has the bits 0x3F200000
    // and becomes 3F 20 00 00.
    auto put = [&](size_t at, uint32_t value) {
        for (size_t i = 0; i < 4; ++i)
            row[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
    };
    put(12, static_cast<uint32_t>(line.points_for));
    put(16, static_cast<uint32_t>(line.points_against));
    put(20, std::bit_cast<uint32_t>(percentage(line.wins, line.losses, line.ties)));
    put(24, std::bit_cast<uint32_t>(percentage(line.home_wins, line.home_losses, line.home_ties)));
    put(28, std::bit_cast<uint32_t>(percentage(line.away_wins, line.away_losses, line.away_ties)));
    put(32, std::bit_cast<uint32_t>(percentage(line.division_wins, line.division_losses, line.division_ties)));
    put(36, std::bit_cast<uint32_t>(percentage(line.conference_wins, line.conference_losses, line.conference_ties)));
    return row;
}

class ClassicStandings : public ::testing::Test {
protected:
    // The option has to be on for the hooks to rank a classic Season; with it off they return 0
    // and write nothing, as a later test checks.
    ClassicStandings() {
        reset_world();
        world().ostrel_tiebreaks = true;
    }
    ~ClassicStandings() override { reset_world(); }

    velmor_test::ConsoleRam ram;
};

TEST_F(ClassicStandings, RanksAndSeedsAsTheEngineDoes) {
    for (int teams : {31, 32}) {
        quarn_s32 = teams == 32 ? 1 : 0;
        const ClassicSeason season(teams);
        season.write(ram);
        for (uint32_t division = 0; division < 6; ++division) {
            ram.write_bytes(table, std::vector<uint8_t>(240, 0xAA));
            ASSERT_EQ(quarn_season_standings(ram.rdram(), table, division), 1u);
            const std::vector<adv::TeamLine> lines =
                adv::division_standings(season.league, season.results, static_cast<int>(division));
            ASSERT_EQ(lines.size(), season.league.divisions[division].size());
            // Two tables without wins could also match each other; a leader with a win shows that
            // the games were really counted.
            EXPECT_GT(lines[0].wins, 0) << "the fixture plays real games";
            // Six rows are expected whatever the size of the division: with 31 teams, divisions 1
            // to 5 have five, and row 5 must be 0xFF followed by zeros.
            for (uint32_t i = 0; i < 6; ++i) {
                std::vector<uint8_t> expected(40, 0);
                if (i < lines.size())
                    expected = expected_row(lines[i]);
                else
                    expected[0] = 0xFF;
                EXPECT_EQ(ram.read_bytes(table + 40 * i, 40), expected)
                    << teams << " teams, division " << division << ", row " << i;
            }
        }
        ASSERT_EQ(quarn_season_seeding(ram.rdram()), 1u);
        for (int conference = 0; conference < 2; ++conference) {
            const std::vector<int32_t> seeds = adv::conference_seeds(season.league, season.results, conference, 6);
            for (uint32_t k = 0; k < 6; ++k)
                EXPECT_EQ(ram.read_byte(playoff_seeds + 6 * static_cast<uint32_t>(conference) + k),
                          static_cast<uint8_t>(seeds[k]))
                    << teams << " teams, conference " << conference << ", seed " << k + 1;
        }
    }
}

// A team with no game yet: zeros and percentages of 0; a map entry past
// the six divisions leaves its team out.
TEST_F(ClassicStandings, TeamsWithoutGamesAndTeamsOffTheMap) {
    const ClassicSeason season(31);
    season.write(ram);
    // An end mark in the first record empties each week's list; the scores stay in memory, but
    // without a game record they count for nobody.
    for (uint32_t w = 0; w < 17; ++w)
        ram.write_bytes(records_at + 100 * w, std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    ram.write_byte(team_alignment + 2 * 30, 9); // slot 30, the sixth team of division 0
    ASSERT_EQ(quarn_season_standings(ram.rdram(), table, 0), 1u);
    for (uint32_t i = 0; i < 5; ++i) {
        const std::vector<uint8_t> row = ram.read_bytes(table + 40 * i, 40);
        // Slots 0, 6, 12, 18 and 24 remain in division 0. Below 30 rules out both the removed slot
        // 30 and the 0xFF of an empty row.
        EXPECT_LT(row[0], 30) << "row " << i;
        EXPECT_TRUE(std::all_of(row.begin() + 1, row.end(), [](uint8_t b) { return b == 0; })) << "row " << i;
    }
    std::vector<uint8_t> none(40, 0);
    none[0] = 0xFF;
    EXPECT_EQ(ram.read_bytes(table + 40 * 5, 40), none);
}

TEST_F(ClassicStandings, ClassicChoiceLeavesTheGameItsOwnOrder) {
    world().ostrel_tiebreaks = false;
    ClassicSeason(31).write(ram);
    ram.write_bytes(table, std::vector<uint8_t>(240, 0xAA));
    ram.write_bytes(playoff_seeds, std::vector<uint8_t>(12, 0xAA));
    // Return value 0 hands the work back to the game, so neither buffer may be touched: the 0xAA
    // fill must survive.
    EXPECT_EQ(quarn_season_standings(ram.rdram(), table, 2), 0u);
    EXPECT_EQ(quarn_season_seeding(ram.rdram()), 0u);
    EXPECT_EQ(ram.read_bytes(table, 240), std::vector<uint8_t>(240, 0xAA));
    EXPECT_EQ(ram.read_bytes(playoff_seeds, 12), std::vector<uint8_t>(12, 0xAA));
}

TEST_F(ClassicStandings, DivisionPastTheSixIsTheGames) {
    ClassicSeason(31).write(ram);
    ram.write_bytes(table, std::vector<uint8_t>(240, 0xAA));
    EXPECT_EQ(quarn_season_standings(ram.rdram(), table, 6), 0u);
    EXPECT_EQ(ram.read_bytes(table, 240), std::vector<uint8_t>(240, 0xAA));
}

// An Advanced run answers standings from its own league and leaves the
// seeds to the game.
TEST_F(ClassicStandings, AdvancedRunGoesToItsOwnStandings) {
    quarn_adv = 1;
    world().ostrel_tiebreaks = false;
    ClassicSeason(31).write(ram);
    ram.write_bytes(playoff_seeds, std::vector<uint8_t>(12, 0xAA));
    // With the tiebreak option off and division 7, a classic Season would get 0 on either count; 1
    // shows that the Advanced run is answered regardless of both.
    EXPECT_EQ(quarn_season_standings(ram.rdram(), table, 7), 1u);
    EXPECT_EQ(quarn_season_seeding(ram.rdram()), 0u);
    EXPECT_EQ(ram.read_bytes(playoff_seeds, 12), std::vector<uint8_t>(12, 0xAA));
}

} // namespace
