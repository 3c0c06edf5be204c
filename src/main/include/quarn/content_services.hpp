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

#include <divederirid/context.hpp>

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>

// The edit of a task's display list before it runs (presentation extras),
// a hook of the game's boot segment.
extern "C" {
void quarn_gfx_prologue(uint8_t* rdram, uint32_t task);
}

// Presentation extras the development tools reach: the instant replay's
// hold on input and its keys, the scoreboard digits, and the second
// screen's resolution limit.
extern "C" {
void quarn_replay_input(int port, uint16_t* buttons, float* x, float* y);
// True when the replay screen consumed the event.
bool quarn_replay_event(const SDL_Event* event);
void quarn_board_flip(int mode);
extern int32_t quarn_ds_res_max;
}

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

// The button glyphs' files, registered at game start.
void glyphs_init();

// Presentation extras.
bool replay_is_open();
void replay_update();
void ds_window_created(SDL_Window* window);
void ds_update(SDL_Window* window);
void tall_view_update(SDL_Window* window);
void widescreen_update(SDL_Window* window);
void ds_stack_apply(SDL_Window* window);
// Set while the game's pause menu is up; buttons pressed for the game for
// its next reads.
extern std::atomic<bool> replay_pause_menu;
void ds_press(uint16_t buttons, int reads);

// Development requests of the presentation extras.
void tall_set(const std::string& name, float value);
void ds_stack_request(int mode);
void play_art_live(const std::string& text);
void replay_open();
void replay_close();
void replay_save();
void ds_tap(int screen, float x, float y);

} // namespace quarn

// Writes the game-state lines of a crash report with plain descriptor
// writes (it runs inside the crash handler).
extern "C" void quarn_crash_details(int fd);

// The play-select screen: drawn in the last four frames, and drawn how often.
extern "C" bool quarn_play_select_on_screen();
extern "C" int32_t quarn_play_select_draws();
