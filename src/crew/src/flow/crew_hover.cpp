/*
 * Queues a team for its headshots once the cursor has stayed on it for half a second. Each side
 * has its own timer, and any change of slot starts it again, so sweeping across teams queues
 * nothing. Coming back to a team later can queue it a second time.
 */
#include "flow_state.hpp"

#include <crew/crew_flow.hpp>

#include <content/active_pack.hpp>
#include <content/overlay_hooks.hpp>

namespace quarn {

// Game thread only: the team-select hook calls it every frame.
void crew_hover(int side, int slot) {
    struct Rest {
        int last = -1;
        crew::Clock::time_point since;
        bool sent = false;
    };
    static Rest rests[2];
    if (side < 0 || side > 1 || slot < 0)
        return;
    Rest& rest = rests[side];
    const crew::Clock::time_point now = crew::Clock::now();
    if (slot != rest.last) {
        rest = {slot, now, false};
        return;
    }
    if (rest.sent || now - rest.since < std::chrono::milliseconds(500))
        return;
    // Set before the lookup, so a slot with no franchise is not looked up again on every frame.
    rest.sent = true;
    const int team = team_of_slot(slot);
    const std::vector<std::string> names = team_franchises();
    if (team >= 0 && static_cast<size_t>(team) < names.size()) {
        std::lock_guard lock(crew::hover_mutex);
        crew::hover_teams.push_back(names[static_cast<size_t>(team)]);
    }
}

} // namespace quarn
