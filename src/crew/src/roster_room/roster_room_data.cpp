/*
 * Gathers the rosters, line-ups, names and crews into the one JSON text that the page's script
 * loads at its start.
 */
#include "roster_room.hpp"

#include <crew/crew_store.hpp>

#include <content/active_pack.hpp>
#include <content/overlay_hooks.hpp>
#include <content/rosters.hpp>

#include <nlohmann/json.hpp>

namespace quarn::roster_room {
namespace {

// The page stores a pick by id, and shows "reserve" as IR and "out" as OUT.
nlohmann::json player_object(const RosterPlayer& player) {
    return {{"id", player.id},       {"first", player.first},   {"last", player.last},    {"pos", player.pos},
            {"depth", player.depth}, {"status", player.status}, {"number", player.number}};
}

} // namespace

// Built anew for every request from the live rosters, line-up and crews.
std::string data_document() {
    // Starting as an empty array and empty objects keeps the types the script expects even when
    // there are no franchises.
    nlohmann::json teams = nlohmann::json::array();
    nlohmann::json players = nlohmann::json::object();
    nlohmann::json live = nlohmann::json::object();
    nlohmann::json names = nlohmann::json::object();
    for (const std::string& franchise : team_franchises()) {
        teams.push_back(franchise);
        names[franchise] = team_display_name(franchise);
        nlohmann::json roster = nlohmann::json::array();
        // The roster's order matters: the page's picker falls back on it for players of equal
        // depth.
        for (const RosterPlayer& player : roster_of(franchise))
            roster.push_back(player_object(player));
        players[franchise] = std::move(roster);
        live[franchise] = lineup_ids(franchise, -1);
    }
    const std::shared_ptr<const Lineup> lineup = lineup_now(-1);
    // The crews arrive as JSON text and are parsed so that they nest as an object, not as a quoted
    // string; text that isn't valid JSON makes the parse throw. With no current line-up the week
    // reads "as packed".
    const nlohmann::json document = {{"crews", nlohmann::json::parse(crews_json())},
                                     {"live", std::move(live)},
                                     {"names", std::move(names)},
                                     {"players", std::move(players)},
                                     {"teams", std::move(teams)},
                                     {"week", lineup ? lineup->key : "as packed"}};
    return document.dump();
}

} // namespace quarn::roster_room
