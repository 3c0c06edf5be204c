// The two choices of a run: which game is played (today's teams, or the
// game as it shipped in 1999) and which Season runs (the game's own, or the
// Advanced season). Both are read once and kept until the app restarts.
#pragma once

#include <cstdint>

namespace dideve::config {
class Config;
}

namespace quarn {

// Follows the stored setting until the game starts, then fixed.
bool original_game();
// Fixed at its first call.
bool advanced_mode();
// Fixes both for the run; the game's start-up asks before any Season code.
void latch_season_choices();

// The Teams tab's two options.
void add_game_option(dideve::config::Config& season);
void add_season_mode_option(dideve::config::Config& season);
// Hides the settings the 1999 game does not use, from the stored settings.
void original_settings_visibility();
// Season content is there now where it wasn't: plays today's teams from the
// next start, and shows the settings that go with them.
void season_arrived();
// The stored game choice, 0 today's teams or 1 the game's 1999 teams, which
// the next start plays; storing another number changes nothing.
uint32_t chosen_game();
void choose_game(uint32_t game);

} // namespace quarn

// What patched game code reads: 1 in an Advanced run, 0 before the latch.
extern "C" {
extern int32_t quarn_adv;
}
