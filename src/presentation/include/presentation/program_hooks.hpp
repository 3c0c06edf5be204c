// What the program reaches of the presentation extras: the display-list
// edit before a task runs, the instant replay, the two-screen and tall
// views, the button glyphs, the scoreboard digits and the play log's lines
// in a crash report. The shell calls these and the development tools
// reach them; the presentation defines them.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

struct SDL_Window;
union SDL_Event;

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

// The renderer keeps presenting its last picture with the UI over it.
extern "C" void quarn_replay_keep_presenting(bool on);
