// The week list the season screens draw: the week's games, the playoff
// games still to be decided, and the teams without a game.
#include "adv_league.hpp"
#include "season_ram.hpp"

#include <game_code.hpp>
#include <season/adv_league_hooks.hpp>

#include <array>

namespace {

using quarn::advanced_league;

constexpr uint32_t entries = 18;
constexpr uint16_t same_division = 0x0601;
constexpr uint16_t same_conference = 0x0401;
constexpr uint16_t across_conferences = 0x0001;
constexpr uint16_t bye = 0x0080;
// Indexed by the weeks since the wild card round.
constexpr std::array<uint32_t, 4> round_games = {6, 4, 2, 1};

struct Entry {
    // The defaults make a blank row, which is what the final resize fills the list up with.
    std::array<uint8_t, 4> bytes{0xFF, 0xFF, 0xFF, 0xFF}; // home, away, home score, away score
    uint16_t flags = 0;
};

// Both teams must have passed known, since they are used as indices unchecked.
uint16_t kind_of(const adv::League& league, const adv::Game& game) {
    const auto division = [&](int32_t team) { return league.division[static_cast<size_t>(team)]; };
    if (division(game.home) == division(game.away))
        return same_division;
    const auto conference = [&](int32_t team) { return league.conference[static_cast<size_t>(division(team))]; };
    return conference(game.home) == conference(game.away) ? same_conference : across_conferences;
}

bool known(int32_t team) { return team >= 0 && team < adv::max_teams; }

} // namespace

// Writes 18 rows of 6 bytes, 108 in all, and returns 1. A week above 21 returns 0 and writes
// nothing.
extern "C" uint32_t quarn_adv_build_week(uint8_t* rdram, uint32_t week, uint32_t address) {
    if (week > 21)
        return 0;
    const adv::Results results = quarn::read_results(rdram);
    std::vector<Entry> list;
    std::array<bool, adv::max_teams> marked{};
    const quarn::AdvancedLeague& state = advanced_league();
    if (state.ok) {
        const std::vector<adv::Game> games = quarn::games_of(rdram, static_cast<int>(week), results);
        for (size_t k = 0; k < games.size() && list.size() < entries; ++k) {
            const adv::Game& game = games[k];
            if (!known(game.home) || !known(game.away))
                continue;
            // The results hold only week_slots scores a week; a game beyond them gets a default
            // score.
            const adv::Score score = k < adv::week_slots ? results.weeks[week][k] : adv::Score{};
            list.push_back({{static_cast<uint8_t>(game.home), static_cast<uint8_t>(game.away), score.home, score.away},
                            kind_of(state.league, game)});
            marked[static_cast<size_t>(game.home)] = true;
            marked[static_cast<size_t>(game.away)] = true;
        }
    }
    if (week >= adv::wild_card_week) {
        // Fills the round up with undecided games: with one of four pairings known, three blank
        // ones are added.
        while (list.size() < round_games[week - adv::wild_card_week])
            list.push_back({{0xFF, 0xFF, 0xFF, 0xFF}, same_conference});
        bool valid = false;
        const adv::Seeds seeds = quarn::read_seeds(rdram, valid);
        if (week == adv::wild_card_week && valid) {
            // The first seed of each conference has no wild card game, so it is listed with a bye.
            for (const auto& conference : seeds)
                list.push_back({{static_cast<uint8_t>(conference[0]), 0xFF, 0xFF, 0xFF}, bye});
        }
    } else if (state.ok) {
        // Teams not marked above have the week off. They share the 18 rows with the games, so 14
        // games leave room for four of them.
        for (uint32_t team = 0; team < adv::max_teams && list.size() < entries; ++team)
            if (!marked[team])
                list.push_back({{static_cast<uint8_t>(team), 0xFF, 0xFF, 0xFF}, bye});
    }
    list.resize(entries);
    for (uint32_t i = 0; i < entries; ++i) {
        for (uint32_t b = 0; b < 4; ++b)
            game_code::byte(rdram, address + 6 * i + b) = list[i].bytes[b];
        // The flags follow the four bytes: row 2 starts at offset 12 and has its flags at 16.
        game_code::half(rdram, address + 6 * i + 4) = list[i].flags;
    }
    return 1;
}
