// The replay as the program reaches it: its requests, its UI tick step and
// the neighbours it is wired to.
#include <presentation/replay_screen_state.hpp>
#include <presentation/replay_view.hpp>

#include <quarn/audio_output.hpp>
#include <quarn/content_services.hpp>
#include <quarn/frame_stats.hpp>
#include <quarn/notices.hpp>
#include <quarn/ui_services.hpp>

#include <divederirid/game_status.hpp>

#include <SDL2/SDL.h>

namespace {

using namespace quarn::replay;

Neighbours program_neighbours() {
    Neighbours wired;
    wired.ticks_ms = SDL_GetTicks;
    wired.steady_now = std::chrono::steady_clock::now;
    wired.game_started = divederirid::is_game_started;
    wired.option_on = [] { return dideveui::config::general_option_enabled("instant_replay"); };
    wired.ram_mb = SDL_GetSystemRAM;
    wired.fps_last_second = quarn::fps_last_second;
    wired.play_select_on_screen = quarn_play_select_on_screen;
    wired.post_status = quarn::post_status;
    wired.ui_capturing_input = dideveui::is_context_capturing_input;
    wired.set_mute = quarn::audio::set_mute;
    wired.show_screen = view_show;
    wired.hide_screen = view_hide;
    wired.tick_screen = view_tick;
    wired.app_folder = dideveui::file::get_app_folder_path;
    // The ring reads its frames back as blue, green, red, alpha.
    wired.ring_is_bgra = [] { return true; };
    return wired;
}

} // namespace

bool quarn::replay_is_open() { return screen_up; }

void quarn::replay_update() {
    static const bool wired = (set_neighbours(program_neighbours()), true);
    (void)wired;
    update();
}

void quarn::replay_open() { want_open = true; }
void quarn::replay_close() { want_close = true; }
void quarn::replay_save() { want_save = true; }
