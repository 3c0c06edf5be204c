// A league pak's tournament ladder in the game's tournament data: nine
// tiers of up to five teams, and the four teams the finished ladder shows.
#include "league_ladder.hpp"

#include <divederirid/context.hpp>

#include <main_segment/names.hpp>
#include <ovl_b/selection_names.hpp>

#include <algorithm>

namespace quarn {

namespace {

// The ladder's tiers are the game's team groups.
using main_segment::team_groups;
constexpr uint32_t tier_bytes = 20;
constexpr int tier_count = 9;
constexpr int tier_entries = 5;
// The four teams the finished ladder shows: the fallback teams of the
// CPU's picks.
using ovl_b::fallback_teams;
constexpr int finished_count = 4;

// A team's slot is its place in the league's list; an id no team has
// counts as the first team.
int index_of(const pack::League& league, const std::string& id) {
    const auto found = std::find_if(league.teams.begin(), league.teams.end(),
                                    [&](const pack::LeagueTeam& team) { return team.id == id; });
    return found == league.teams.end() ? 0 : static_cast<int>(found - league.teams.begin());
}

// Without a ladder of its own the league's teams go up in pairs, as far as
// nine tiers reach.
std::vector<std::vector<int>> tiers_of(const pack::League& league) {
    std::vector<std::vector<int>> tiers;
    for (const std::vector<std::string>& tier : league.ladder) {
        std::vector<int>& indexes = tiers.emplace_back();
        for (const std::string& id : tier)
            indexes.push_back(index_of(league, id));
    }
    const int n = static_cast<int>(league.teams.size());
    if (!league.ladder.empty())
        return tiers;
    for (int t = 0; t < tier_count && 2 * t < n; ++t)
        tiers.push_back(2 * t + 1 < n ? std::vector<int>{2 * t, 2 * t + 1} : std::vector<int>{2 * t});
    return tiers;
}

void put(uint8_t* rdram, uint32_t address, int value) {
    dideve::memory::word(rdram, address) = static_cast<uint32_t>(value);
}

} // namespace

void write_ladder(uint8_t* rdram, const pack::League& league) {
    const std::vector<std::vector<int>> tiers = tiers_of(league);
    for (int t = 0; t < tier_count; ++t) {
        for (int e = 0; e < tier_entries; ++e) {
            const bool listed = static_cast<std::size_t>(t) < tiers.size() &&
                                static_cast<std::size_t>(e) < tiers[static_cast<std::size_t>(t)].size();
            put(rdram, team_groups + tier_bytes * static_cast<uint32_t>(t) + 4 * static_cast<uint32_t>(e),
                listed ? tiers[static_cast<std::size_t>(t)][static_cast<std::size_t>(e)] : -1);
        }
    }
    const int n = static_cast<int>(league.teams.size());
    for (int i = 0; i < finished_count; ++i) {
        int value = -1;
        if (static_cast<std::size_t>(i) < league.ladder_done.size())
            value = index_of(league, league.ladder_done[static_cast<std::size_t>(i)]);
        else if (n > 0)
            value = n - 1 - i % n;
        put(rdram, fallback_teams + 4 * static_cast<uint32_t>(i), value);
    }
}

} // namespace quarn
