/*
 * Prepares teams for the cartridge: skin values are folded in place to 0 or 1, while the sort
 * leaves the teams where they are and returns their indices.
 */
#include "export_teams.hpp"

#include <algorithm>
#include <numeric>

namespace quarn::cart {
namespace {

// Compared as bytes, so that letters outside ASCII sort after it.
template <std::size_t size>
std::vector<uint8_t> lower_text(const std::array<uint8_t, size>& text) {
    std::vector<uint8_t> lower;
    for (const uint8_t c : text) {
        if (c == 0)
            break;
        lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c - 'A' + 'a') : c);
    }
    return lower;
}

} // namespace

void fold_skin_shades(std::vector<teamdata::Team>& teams) {
    for (teamdata::Team& team : teams) {
        for (teamdata::Player& player : team.players) {
            const uint8_t v = player.skin;
            player.skin = (v == 1 || v == 2 || v == 3 || v == 5) ? 1 : 0;
        }
    }
}

std::vector<uint8_t> team_select_order(const std::vector<teamdata::Team>& teams) {
    // Keys sit at their team's own index, so the sort can move bare indices; the pair compares
    // cities first and select names only on a tie.
    std::vector<std::pair<std::vector<uint8_t>, std::vector<uint8_t>>> keys;
    for (const teamdata::Team& team : teams)
        keys.emplace_back(lower_text(team.city), lower_text(team.select));
    // Indices are bytes, so the list must not exceed 256 teams.
    std::vector<uint8_t> order(teams.size());
    std::iota(order.begin(), order.end(), uint8_t{0});
    std::stable_sort(order.begin(), order.end(), [&](uint8_t a, uint8_t b) { return keys[a] < keys[b]; });
    return order;
}

} // namespace quarn::cart
