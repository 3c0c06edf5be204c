#include "team_build.hpp"

#include <content/active_pack.hpp>
#include <content/franchises.hpp>
#include <content/thirty_two_teams.hpp>

namespace quarn {

// The pack is read first, so that its failures are told before the teams
// are built without it.
void build_teams(uint8_t* rdram) {
    const ActivePack& active = active_pack();
    e32_build_store([](const std::string& nickname) { return franchise_of_nickname(nickname).value_or(""); });
    if (!active.pack)
        return;
    const teamdata::StoreEdit edit = teamdata::edit_store();
    if (active.pack->league)
        build_league(rdram, *active.pack, *edit);
    else
        apply_team_edits(*edit, *active.pack);
}

} // namespace quarn
