#include "crew_banner.hpp"
#include "crew_enabled.hpp"
#include "crew_page_driver.hpp"
#include "faces.hpp"
#include "flow_state.hpp"
#include "probowl_prompt.hpp"

#include <crew/crew_update.hpp>

#include <content/rosters.hpp>
#include <saves/savestate.hpp>

namespace quarn::crew {

namespace {

// The teams the team-select cursor rested on get their headshots early.
void hover_prefetch() {
    std::vector<std::string> teams;
    {
        std::lock_guard lock(hover_mutex);
        teams.swap(hover_teams);
    }
    for (const std::string& team : teams) {
        if (enabled() && prefetch_wanted() && !roster_of(team).empty())
            prefetch(crew_card_ids(team, false), 1, "team select (" + team + ")");
    }
}

} // namespace

} // namespace quarn::crew

namespace quarn {

void crew_update() {
    // Background headshots wait while a play runs.
    crew::preload_go = quarn_play_mode() != 2;
    crew::hover_prefetch();
    crew::faces_tick();
    crew::probowl_prompt_step();
    crew::banner_step();
    crew::page_step();
}

} // namespace quarn
