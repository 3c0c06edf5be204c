// The crew store: for every team, which roster players the user put into
// which line-up slots, kept for the whole run and mirrored in "crews.json"
// in the rosters folder. The same document holds the all-star crews and
// their name and uniform records.
#pragma once

#include <content/lineup.hpp>

#include <map>
#include <string>

namespace quarn {

// The whole document in compact form; "{}" when nothing is saved.
std::string crews_json();
// Merges crews posted as JSON text and saves: the number of posted team
// entries applied (those whose value is an object, all-star keys left out),
// or -1 when the body is not a JSON object, in which case nothing changes.
int crews_lock_in(const std::string& body);
// The team's saved picks that still play for it, shaped like line-up
// players.
std::map<int, LineupPlayer> crew_players(const std::string& team);

} // namespace quarn
