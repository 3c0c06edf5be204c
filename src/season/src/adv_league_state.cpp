/*
 * Reads the season's results and playoff seeds from console RAM and turns a week number into that
 * week's games. games_of takes regular weeks from the one shared league object and builds playoff
 * weeks from the seeds and the results it is handed, so a caller reads the results first.
 */
#include "adv_league.hpp"

#include "season_ram.hpp"

#include <game_code.hpp>

namespace quarn {

AdvancedLeague& advanced_league() {
    static AdvancedLeague state;
    return state;
}

// Each game's home score comes first in the record, its away score after.
adv::Results read_results(uint8_t* rdram) {
    adv::Results results;
    for (uint32_t w = 0; w < adv::calendar_weeks; ++w) {
        for (uint32_t g = 0; g < adv::week_slots; ++g) {
            // A week takes 32 bytes, two per game: week 3, game 5 is 96 + 10 = 106 bytes in.
            const uint32_t at = season_ram::season_results + 32 * w + 2 * g;
            results.weeks[w][g] = {game_code::byte(rdram, at + 1), game_code::byte(rdram, at)};
        }
    }
    return results;
}

adv::Seeds read_seeds(uint8_t* rdram, bool& valid) {
    adv::Seeds seeds{};
    valid = true;
    for (uint32_t c = 0; c < 2; ++c) {
        for (uint32_t s = 0; s < 7; ++s) {
            const uint8_t team = game_code::byte(rdram, season_ram::playoff_seeds + 7 * c + s);
            // One byte out of range clears valid for both conferences' seeds, though all 14 are
            // still copied.
            valid = valid && team < adv::max_teams;
            seeds[c][s] = team;
        }
    }
    return seeds;
}

std::vector<adv::Game> games_of(uint8_t* rdram, int week, const adv::Results& results) {
    const adv::League& league = advanced_league().league;
    if (week < adv::regular_weeks)
        return week >= 0 && static_cast<size_t>(week) < league.weeks.size() ? league.weeks[static_cast<size_t>(week)]
                                                                            : std::vector<adv::Game>{};
    bool valid = false;
    const adv::Seeds seeds = read_seeds(rdram, valid);
    return valid ? adv::playoff_games(seeds, results, week) : std::vector<adv::Game>{};
}

} // namespace quarn
