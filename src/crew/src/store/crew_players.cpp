#include "crew_store.hpp"

#include <crew/crew_store.hpp>

#include <content/rosters.hpp>

namespace quarn {

std::map<int, LineupPlayer> crew_players(const std::string& team) {
    // The store's lock is released before the rosters take theirs.
    const std::map<int, std::string> picks = crew::saved_crew(team);
    std::map<int, LineupPlayer> players;
    for (const auto& [slot, id] : picks) {
        if (static_cast<unsigned>(slot) > 14u)
            continue;
        const std::optional<RosterPlayer> player = roster_player(id);
        // A player who moved to another team, or left the rosters, no longer
        // plays for this one.
        if (!player || player->number < 0 || player->team != team)
            continue;
        LineupPlayer& placed = players[slot];
        placed.last = player->last;
        placed.number = player->number;
        placed.heavy = heavy_for_slot(slot, player->heavy);
        placed.skin = player->skin;
    }
    return players;
}

} // namespace quarn
