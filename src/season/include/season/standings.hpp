// The standings engine: division standings, conference playoff seeds and the
// playoff bracket of a league, from its schedule and a table of scores. It
// keeps no state between calls and reads no console memory, so the Advanced
// season and the classic Season's hooks share it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace adv {

inline constexpr int max_teams = 32;
inline constexpr int regular_weeks = 18;
inline constexpr int calendar_weeks = 22;
inline constexpr int week_slots = 16;
inline constexpr uint8_t unplayed = 255;
inline constexpr int wild_card_week = 18;
inline constexpr int championship_week = 21;

// Team indices; -1 stands for a team the league does not know.
struct Game {
    int32_t away = -1;
    int32_t home = -1;
};

struct Score {
    uint8_t away = unplayed;
    uint8_t home = unplayed;

    bool played() const { return away != unplayed && home != unplayed; }
};

// Slot g of week w scores game g of that week's list: weeks 0-17 are the
// regular season, 18-21 the Wild Card, Divisional, conference and
// championship rounds. Every slot starts unplayed.
struct Results {
    std::array<std::array<Score, week_slots>, calendar_weeks> weeks{};
};

struct League {
    int32_t count = 0;
    std::array<int32_t, max_teams> division{};
    std::vector<std::vector<int32_t>> divisions; // each division's teams, as the season lists them
    std::vector<int32_t> conference;             // 0 or 1 for each division
    std::vector<std::vector<Game>> weeks;        // the regular-season schedule
    uint64_t seed = 0;                           // decides the coin toss
};

// One row of a division's standings.
struct TeamLine {
    int32_t team = 0;
    int32_t wins = 0, losses = 0, ties = 0;
    int32_t home_wins = 0, home_losses = 0, home_ties = 0;
    int32_t away_wins = 0, away_losses = 0, away_ties = 0;
    int32_t division_wins = 0, division_losses = 0, division_ties = 0;
    int32_t conference_wins = 0, conference_losses = 0, conference_ties = 0;
    int32_t points_for = 0;
    int32_t points_against = 0;
};

// Seed 1 first, for conference 0 and then conference 1.
using Seeds = std::array<std::array<int32_t, 7>, 2>;

// The division's teams in rank order; empty for a division the league lacks.
std::vector<TeamLine> division_standings(const League& league, const Results& results, int division);

// Exactly n team indices, best first, padded with -1.
std::vector<int32_t> conference_seeds(const League& league, const Results& results, int conference, int n);

// The games of playoff week 18-21 as far as the seeds and the scores decide
// them; empty for any other week or a round not yet known.
std::vector<Game> playoff_games(const Seeds& seeds, const Results& results, int week);

// The home team when it scored more, otherwise the visitors: a tied playoff
// game advances the visitors.
int32_t winner(const Game& game, const Score& score);

} // namespace adv
