// The team store built once a run from the game's data, with the active
// pack applied: team edits of the game's teams, or a league's own teams.
#pragma once

#include <content/content_pack.hpp>
#include <content/team_store.hpp>

#include <cstdint>

namespace quarn {

// The store from the ROM's teams (and the 32nd), then the active pack.
void build_teams(uint8_t* rdram);

// Applies the edits when every expected name is in its slot; otherwise a
// notice, and the store stays as it was.
bool apply_team_edits(teamdata::Store& store, const pack::Pack& pack);
// Replaces the store's teams with the league's, built on their base
// franchises; a league built on a franchise the store lacks is refused with
// a notice, and the store stays as it was.
bool build_league(uint8_t* rdram, const pack::Pack& pack, teamdata::Store& store);

// The fields a player edit gives.
void apply_player_fields(teamdata::Team& team, const pack::PlayerEdit& player);
void apply_ratings(teamdata::Team& team, const pack::Ratings& ratings);

} // namespace quarn
