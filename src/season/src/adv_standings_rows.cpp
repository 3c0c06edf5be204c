// A division's standings rows for the season screens.
#include "adv_league.hpp"
#include "standings_row.hpp"

#include <season/adv_league_hooks.hpp>
#include <season/adv_season.hpp>

extern "C" void quarn_adv_standings(uint8_t* rdram, uint32_t address, uint32_t division) {
    quarn::AdvancedLeague& state = quarn::advanced_league();
    // A division above 7 or a league that was not built leaves the table at address as it was.
    if (division > 7 || !state.ok)
        return;
    // The league object is shared and keeps its seed, so the seed is set before the standings
    // engine gets the league.
    state.league.seed = quarn::adv_season_seed();
    const adv::Results results = quarn::read_results(rdram);
    uint32_t at = address;
    for (const adv::TeamLine& line : adv::division_standings(state.league, results, static_cast<int>(division))) {
        quarn::write_standings_row(rdram, at, line);
        at += quarn::standings_row_size;
    }
}
