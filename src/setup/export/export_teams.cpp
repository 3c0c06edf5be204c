#include "export_teams.hpp"

namespace quarn::cart {

void fold_skin_shades(std::vector<teamdata::Team>& teams) {
    for (teamdata::Team& team : teams) {
        for (teamdata::Player& player : team.players) {
            const uint8_t v = player.skin;
            player.skin = (v == 1 || v == 2 || v == 3 || v == 5) ? 1 : 0;
        }
    }
}

} // namespace quarn::cart
