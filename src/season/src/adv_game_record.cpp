/*
 * Writes a finished game from the played game's statistics block into the Season record in console
 * RAM. The score goes in first, because the running averages count a team's played games from the
 * stored results and that count has to include this game. Regular-season games then update both
 * teams' averages and the season highs, while playoff games leave only their score.
 */
#include "adv_game_record.hpp"

#include "adv_league.hpp"
#include "season_ram.hpp"

#include <game_code.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/season_names.hpp>

#include <algorithm>
#include <cstdlib>

namespace quarn {
namespace {

using game_code::byte;
using game_code::half;
using game_code::word;

namespace side_stats = ovl_b::side_stats;
// The played game's statistics block: the home side's, then the away side's.
constexpr uint32_t home_score = ovl_b::game_stat_blocks + side_stats::total;
constexpr uint32_t away_score = ovl_b::game_stat_blocks + side_stats::size + side_stats::total;
constexpr uint32_t home_statistics = ovl_b::game_stat_blocks + side_stats::averaged;
constexpr uint32_t away_statistics = ovl_b::game_stat_blocks + side_stats::size + side_stats::averaged;
using main_segment::season_no_user_games;
using ovl_b::season_high_teams;
using ovl_b::season_highs;
using ovl_b::season_team_averages;
constexpr uint32_t statistics = 7;
constexpr int32_t highest_score = 254;

// The environment is read once, at the first call; the variable only has to exist, whatever its
// value.
bool user_wins_switch() {
    static const bool on = std::getenv("QUARN_ADV_USER_WINS") != nullptr;
    return on;
}

// Teams 0-30 have consecutive blocks; team 31's averages sit at an address of their own, so plain
// indexing must not be used for it.
uint32_t averages_of(int32_t team) {
    return team < 31 ? season_team_averages + season_ram::team_block_size * static_cast<uint32_t>(team)
                     : season_ram::last_team_averages;
}

// A development switch for running whole seasons unattended: the user's
// team never loses a game the game runs quietly.
void let_user_win(uint8_t* rdram, const adv::Game& game) {
    const int32_t user = byte(rdram, season_ram::running_season);
    if (!user_wins_switch() || word(rdram, season_no_user_games) == 0 || (game.home != user && game.away != user))
        return;
    uint32_t& own = word(rdram, game.home == user ? home_score : away_score);
    uint32_t& other = word(rdram, game.home == user ? away_score : home_score);
    if (game_code::as_signed(own) > game_code::as_signed(other))
        return;
    // A tie gets three points added, so 17-17 becomes 20-17 for the user; a loss swaps the scores.
    // Both edits land in the statistics block itself, so they must come before the scores are read
    // for storing.
    if (own == other)
        own = other + 3;
    else
        std::swap(own, other);
}

int played_games(uint8_t* rdram, int32_t team) {
    const adv::Results results = read_results(rdram);
    const adv::League& league = advanced_league().league;
    int played = 0;
    // Schedule and results share the week and slot index, so a game's score is found at the
    // position the schedule lists it.
    for (size_t w = 0; w < league.weeks.size() && w < adv::regular_weeks; ++w)
        for (size_t g = 0; g < league.weeks[w].size() && g < adv::week_slots; ++g)
            if ((league.weeks[w][g].home == team || league.weeks[w][g].away == team) && results.weeks[w][g].played())
                ++played;
    return played;
}

void add_statistics(uint8_t* rdram, int32_t team, uint32_t from) {
    if (team < 0 || team >= adv::max_teams)
        return;
    const int games = played_games(rdram, team);
    for (uint32_t i = 0; i < statistics && games > 0; ++i) {
        const float statistic = static_cast<float>(game_code::as_signed(word(rdram, from + 4 * i)));
        const uint32_t at = averages_of(team) + 4 * i;
        // The old average is turned back into a total over the earlier games: an average of 10
        // after three games and a new 14 give 10 * 3 + 14 = 44, then 44 / 4 = 11. In a team's
        // first game the factor is 0, so the old value drops out.
        const float sum = game_code::read_float(rdram, at) * static_cast<float>(games - 1) + statistic;
        game_code::write_float(rdram, at, sum > 0.0f ? sum / static_cast<float>(games) : sum);
    }
    for (uint32_t i = 0; i < statistics; ++i) {
        const int32_t statistic = game_code::as_signed(word(rdram, from + 4 * i));
        // An equal value keeps the earlier holder, and as the home side is added first, it keeps a
        // high both sides reach in the same game.
        if (statistic <= half(rdram, season_highs + 2 * i))
            continue;
        half(rdram, season_highs + 2 * i) = static_cast<uint16_t>(std::min(statistic, 0xFFFF));
        byte(rdram, season_high_teams + i) = static_cast<uint8_t>(team);
    }
}

// Capped at 254 because 255 marks an unplayed game.
uint8_t stored_score(uint32_t score) {
    return static_cast<uint8_t>(std::clamp(game_code::as_signed(score), 0, highest_score));
}

} // namespace

void record_game(uint8_t* rdram, int week, int slot, const adv::Game& game) {
    let_user_win(rdram, game);
    // A week takes 32 bytes, 16 slots of two, home score first: week 3, slot 5 starts at 3 * 32 +
    // 5 * 2 = 106.
    const uint32_t at = season_ram::season_results + 32 * static_cast<uint32_t>(week) + 2 * static_cast<uint32_t>(slot);
    byte(rdram, at) = stored_score(word(rdram, home_score));
    byte(rdram, at + 1) = stored_score(word(rdram, away_score));
    if (week >= adv::regular_weeks)
        return;
    add_statistics(rdram, game.home, home_statistics);
    add_statistics(rdram, game.away, away_statistics);
}

} // namespace quarn
