// The game's own Season ranked and seeded by the league's tiebreakers: the
// standings engine is handed a six-division league built from the game's
// team map and week lists, and the scores of the Season record.
#include "season_ram.hpp"
#include "standings_row.hpp"

#include <game_code.hpp>
#include <ovl_b/season_hooks.hpp>
#include <season/adv_league_hooks.hpp>
#include <season/adv_mode.hpp>
#include <season/season32.hpp>
#include <season/season_settings.hpp>
#include <season/standings.hpp>

#include <array>

namespace quarn {
namespace {

namespace ram = season_ram;

constexpr int divisions = 6;
constexpr int positions = 8;
constexpr int weeks = 17;
constexpr uint32_t record_size = 5;
constexpr uint8_t end_of_week = 0xFF;
constexpr uint32_t rows = 6;
constexpr int seeds_per_conference = 6;

using Cells = std::array<std::array<int32_t, positions>, divisions>;

// A place outside the map gives -1, the same as a place no team holds.
int32_t team_at(const Cells& cells, uint8_t division, uint8_t position) {
    return division < divisions && position < positions ? cells[division][position] : -1;
}

// Builds the league anew on each call and fills results alongside it. Game g of week w must have
// the same index in both, because the engine gets them as a pair.
adv::League classic_league(uint8_t* rdram, adv::Results& results) {
    const bool all_32 = quarn_s32 != 0;
    adv::League league;
    league.count = all_32 ? 32 : 31;
    // With 31 teams one is always left over, so a week has at most 15 games; 32 teams can fill 16.
    const uint32_t games_per_week = all_32 ? 16 : 15;
    // The team map gives each slot a division and a position; this turns it round, so that the
    // week lists' division and position pairs lead back to a slot.
    Cells cells;
    for (auto& row : cells)
        row.fill(-1);
    for (int32_t slot = 0; slot < league.count; ++slot) {
        const uint8_t division = game_code::byte(rdram, ram::team_alignment + 2 * static_cast<uint32_t>(slot));
        const uint8_t position = game_code::byte(rdram, ram::team_alignment + 2 * static_cast<uint32_t>(slot) + 1);
        // A slot with no valid place joins no division list.
        if (division >= divisions || position >= positions)
            continue;
        cells[division][position] = slot;
        league.division[static_cast<size_t>(slot)] = division;
    }
    // Teams go in by position and empty positions are dropped, so slots at positions 0, 1 and 3
    // become a list of three.
    for (const auto& row : cells) {
        std::vector<int32_t>& teams = league.divisions.emplace_back();
        for (int32_t slot : row)
            if (slot >= 0)
                teams.push_back(slot);
    }
    league.conference = {0, 0, 0, 1, 1, 1};
    for (uint32_t w = 0; w < weeks; ++w) {
        std::vector<adv::Game>& games = league.weeks.emplace_back();
        const uint32_t first = game_code::word(rdram, ram::week_game_lists + 4 * w);
        for (uint32_t g = 0; g < games_per_week; ++g) {
            const uint32_t record = first + record_size * g;
            // A short week ends at the first record whose third byte is 0xFF; its later results
            // keep their defaults.
            if (game_code::byte(rdram, record + 2) == end_of_week)
                break;
            // A game with an unknown team is still added, with -1, because skipping it would shift
            // later games away from their scores.
            games.push_back({team_at(cells, game_code::byte(rdram, record), game_code::byte(rdram, record + 1)),
                             team_at(cells, game_code::byte(rdram, record + 2), game_code::byte(rdram, record + 3))});
            const uint32_t score = ram::classic_scores + ram::classic_week_size * w + ram::classic_game_size * g;
            // The two score bytes are stored in the opposite order to the teams, hence byte 1
            // before byte 0.
            results.weeks[w][g] = {game_code::byte(rdram, score + 1), game_code::byte(rdram, score)};
        }
    }
    return league;
}

} // namespace
} // namespace quarn

using namespace quarn;

// Returns 1 when the call was handled here and 0, with the table untouched, when the tiebreaker
// option is off or the division is above 5.
extern "C" uint32_t quarn_season_standings(uint8_t* rdram, uint32_t table, uint32_t division) {
    if (quarn_adv != 0) {
        quarn_adv_standings(rdram, table, division);
        return 1;
    }
    if (!ostrel_tiebreaks() || division >= divisions)
        return 0;
    adv::Results results;
    const adv::League league = classic_league(rdram, results);
    const std::vector<adv::TeamLine> lines = adv::division_standings(league, results, static_cast<int>(division));
    for (uint32_t i = 0; i < rows; ++i) {
        const uint32_t row = table + standings_row_size * i;
        game_code::clear_bytes(rdram, row, standings_row_size);
        // All six rows are written. In a division of four, rows 4 and 5 are cleared and marked
        // with 0xFF in their first byte.
        if (i >= lines.size())
            game_code::byte(rdram, row) = 0xFF;
        else
            write_standings_row(rdram, row, lines[i]);
    }
    return 1;
}

// Returns 0 without touching the seeds in Advanced mode, where the week driver stores its own
// seven per conference, or with the tiebreakers off.
extern "C" uint32_t quarn_season_seeding(uint8_t* rdram) {
    if (quarn_adv != 0 || !ostrel_tiebreaks())
        return 0;
    adv::Results results;
    const adv::League league = classic_league(rdram, results);
    for (int conference = 0; conference < 2; ++conference) {
        const std::vector<int32_t> seeds = adv::conference_seeds(league, results, conference, seeds_per_conference);
        // Six bytes per conference, so the second starts at offset 6. The cast turns a -1 into
        // 0xFF.
        for (uint32_t k = 0; k < seeds_per_conference; ++k)
            game_code::byte(rdram, ram::playoff_seeds + seeds_per_conference * static_cast<uint32_t>(conference) + k) =
                static_cast<uint8_t>(seeds[k]);
    }
    return 1;
}
