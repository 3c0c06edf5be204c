/*
 * Works out who plays in a game record from its away division code. A code up to the last division
 * selects both teams from the division table, whatever the week. A higher code marks a playoff
 * game, where the week selects the bracket and the slots index into it.
 */
#include "schedule_teams.hpp"

namespace ovl_b {

namespace {

constexpr uint32_t last_division_code = divisions - 1;

} // namespace

Teams record_teams(uint8_t* rdram, uint32_t week, uint32_t record, Teams previous) {
    const uint32_t away_division = byte(rdram, record + game_record::away_division);
    const uint32_t away_slot = byte(rdram, record + game_record::away_slot);
    const uint32_t home_slot = byte(rdram, record + game_record::home_slot);
    if (away_division <= last_division_code)
        return {division_slot(rdram, byte(rdram, record + game_record::home_division), home_slot),
                division_slot(rdram, away_division, away_slot)};
    // Each bracket holds the first conference's teams, then the second's: a second-conference
    // championship game reads from championship_teams + 2.
    const uint32_t conference = away_division == game_record::first_conference_code ? 0 : 1;
    uint32_t bracket = 0;
    switch (week) {
    case wild_card_week:
        bracket = playoff_seeds + seeds_per_conference * conference;
        break;
    case divisional_week:
        bracket = divisional_teams + 4 * conference;
        break;
    case championship_week:
        bracket = championship_teams + 2 * conference;
        break;
    case final_week:
        return {byte(rdram, final_teams), byte(rdram, final_teams + 1)};
    default:
        return previous;
    }
    return {byte(rdram, bracket + home_slot), byte(rdram, bracket + away_slot)};
}

} // namespace ovl_b
