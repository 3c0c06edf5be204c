/*
 * Writes a lineup player into a team's slot, and gives the heavy value that some slots fix.
 */
#include <content/lineup.hpp>

namespace quarn {

int32_t heavy_for_slot(int slot, int32_t own) {
    switch (slot) {
    case 0:
    case 1:
    case 2:
    case 7:
    case 8:
    case 9:
        return 1;
    case 3:
    case 14:
        return 0;
    default:
        return own;
    }
}

void write_player(teamdata::Team& team, int slot, const LineupPlayer& player) {
    // A call belongs to the name, so it is kept when the name stays the same.
    if (player.last != team.last(slot)) {
        team.set_last(slot, player.last);
        team.clear_call(slot);
    }
    team.set_number(slot, player.number);
    team.set_heavy(slot, player.heavy);
    if (player.skin >= 0)
        team.set_skin(slot, player.skin);
}

} // namespace quarn
