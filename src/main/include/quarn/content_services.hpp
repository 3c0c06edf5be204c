// What the shell uses of the content layers: teams and league packs, season
// packs and rosters, crew, season modes and presentation extras.
#pragma once

#include <content/active_pack.hpp>
#include <content/app_files.hpp>
#include <content/art_dropins.hpp>
#include <content/content_dirs.hpp>
#include <content/file_table.hpp>
#include <content/game_files.hpp>
#include <content/league_hooks.hpp>
#include <content/neighbours.hpp>
#include <content/overlay_hooks.hpp>
#include <content/rosters.hpp>
#include <content/season_pak.hpp>
#include <content/thirty_two_teams.hpp>
#include <content/uniform_picker.hpp>
#include <content/uniform_sets.hpp>

#include <presentation/program_hooks.hpp>

namespace quarn {

// Hands the season pack and roster code the notice, the status line and
// the season settings.
void install_content_services();

// Crew: the slot under a side's team-select cursor, for the crew cards.
void crew_hover(int side, int slot);

// Season modes: the run's two choices, fixed when the game starts, and the
// Teams tab of the settings.
void latch_season_choices();
void create_season_tab();

} // namespace quarn
