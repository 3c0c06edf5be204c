// Building the Advanced league when the front-end overlay loads: the pack
// season's eight divisions and schedule over the game's current team slots.
#include "adv_league.hpp"
#include "adv_names.hpp"

#include <content/active_pack.hpp>
#include <content/neighbours.hpp>
#include <content/services.hpp>
#include <season/adv_season.hpp>

#include <algorithm>
#include <optional>

namespace quarn {
namespace {

constexpr size_t team_slots = 32;

// Shared by every notice here and never reset, so the first message told is the only one, even
// when the overlay loads again.
bool told = false;

// One notice a run, whatever goes wrong how often.
void tell_once(const char* text) {
    if (told)
        return;
    told = true;
    if (const auto post = content_services().post_notice)
        post(text);
}

// A franchise's position in the list is its team index. The search stops at 32 entries, which
// keeps the result within the league's per-team array.
std::optional<int32_t> slot_of(const std::vector<std::string>& franchises, const std::string& id) {
    const auto end = franchises.begin() + static_cast<std::ptrdiff_t>(std::min(franchises.size(), team_slots));
    const auto found = std::find(franchises.begin(), end, id);
    if (found == end)
        return std::nullopt;
    return static_cast<int32_t>(found - franchises.begin());
}

// The results hold 18 regular weeks of 16 games; a schedule beyond that, or
// one naming a team the game does not have, cannot be played or recorded.
bool schedule_fits(const SeasonData& season, const std::vector<std::string>& franchises) {
    if (season.schedule.empty() || season.schedule.size() > adv::regular_weeks)
        return false;
    return std::all_of(season.schedule.begin(), season.schedule.end(), [&](const auto& week) {
        // The test is whether each lookup found a slot, not the slot's number, so a team in slot 0
        // counts as present.
        return week.size() <= adv::week_slots && std::all_of(week.begin(), week.end(), [&](const auto& game) {
                   return slot_of(franchises, game.first) && slot_of(franchises, game.second);
               });
    });
}

} // namespace

void adv_on_ovl_b(uint8_t* rdram, const std::vector<std::string>& franchise_by_slot) {
    AdvancedLeague& state = advanced_league();
    // Cleared before any check, so each early return below leaves the league marked as not built,
    // even if an earlier load had succeeded.
    state.ok = false;
    const SeasonData* season = pack_season();
    if (season == nullptr) {
        tell_once("Advanced mode needs a season (divisions and schedule); the content pack has none.");
        return;
    }
    if (franchise_by_slot.size() != team_slots) {
        tell_once("Advanced mode's Season needs the 32 current teams.");
        return;
    }
    // Built in a local and moved into the shared state only once complete, so a failed build never
    // leaves a half-filled league there.
    adv::League league;
    league.count = static_cast<int32_t>(team_slots);
    league.divisions.assign(season->division_teams.size(), {});
    // Indexed by division: 0-3 belong to conference 0 and 4-7 to conference 1, so the order of the
    // pack's divisions decides the conferences.
    league.conference = {0, 0, 0, 0, 1, 1, 1, 1};
    for (size_t d = 0; d < season->division_teams.size(); ++d) {
        for (const std::string& id : season->division_teams[d]) {
            const std::optional<int32_t> slot = slot_of(franchise_by_slot, id);
            if (!slot)
                return;
            // Both directions are kept: the division's list holds its teams in the pack's order,
            // and the per-team array gives a team's division.
            league.divisions[d].push_back(*slot);
            league.division[static_cast<size_t>(*slot)] = static_cast<int32_t>(d);
        }
    }
    if (!schedule_fits(*season, franchise_by_slot)) {
        tell_once("Advanced mode needs a season (divisions and schedule); the content pack has none.");
        return;
    }
    for (const auto& week : season->schedule) {
        std::vector<adv::Game>& games = league.weeks.emplace_back();
        // The lookups are dereferenced unchecked, which relies on the schedule check above having
        // found both teams of every game. Visitors come first in the pack's pairs, as in the game
        // struct.
        for (const auto& [visitor, home] : week)
            games.push_back({*slot_of(franchise_by_slot, visitor), *slot_of(franchise_by_slot, home)});
    }
    // The league holds a copy of the seed, taken at this load.
    league.seed = adv_season_seed();
    state.league = std::move(league);
    state.ok = true;
    adv_names::write(rdram, *season);
}

} // namespace quarn
