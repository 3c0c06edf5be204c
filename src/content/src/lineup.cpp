/*
 * Writes one player into a team's slot; a changed last name also clears the slot's call, and a
 * negative skin changes nothing.
 */
#include <content/lineup.hpp>

namespace quarn {

void write_player(teamdata::Team& team, int slot, const LineupPlayer& player) {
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
