// What a franchise's team is called now, and which team a slot shows.
#include "fixed_text.hpp"

#include <content/active_pack.hpp>
#include <content/team_store.hpp>
#include <content/thirty_two_teams.hpp>

namespace quarn {

std::string team_display_name(const std::string& franchise) {
    const teamdata::StoreView view = teamdata::store();
    const teamdata::Team* team = view->find(franchise);
    if (team == nullptr)
        return franchise;
    const std::string city = teamdata::text_of(team->city);
    const std::string nickname = teamdata::text_of(team->nickname);
    if (city.empty() || nickname.empty())
        return city + nickname;
    return city + " " + nickname;
}

int team_of_slot(int slot) { return e32_team_of_slot(slot); }

} // namespace quarn
