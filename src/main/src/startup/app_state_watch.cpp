#include <quarn/renderer_services.hpp>
#include <quarn/ui_tick.hpp>

#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>
#include <saves/services.hpp>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

constexpr uint32_t hold_wait_ms = 2000;

// Set between the app's going inactive and its return; the UI's textures
// may have been lost meanwhile.
std::atomic<bool> resigned{false};

// Blocks the thread that delivers the event for up to 2 s, so that the game
// thread can reach a safe point before the app is suspended.
void entered_background() {
    const uint32_t t0 = SDL_GetTicks();
    while (divederirid::is_game_started() && !quarn::background_hold && SDL_GetTicks() - t0 < hold_wait_ms) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::fprintf(stderr, "[app] in the background at %u ms (the game %s after %u ms)\n", t0,
                 quarn::background_hold ? "holds" : "still not holding", SDL_GetTicks() - t0);
    quarn_lantern_gpu_away(1);
}

int app_state_watch(void*, SDL_Event* event) {
    switch (event->type) {
    case SDL_APP_WILLENTERBACKGROUND:
        resigned = true;
        std::fprintf(stderr, "[app] inactive at %u ms\n", SDL_GetTicks());
        break;
    case SDL_APP_DIDENTERBACKGROUND:
        entered_background();
        break;
    case SDL_APP_WILLENTERFOREGROUND:
        std::fprintf(stderr, "[app] coming back at %u ms\n", SDL_GetTicks());
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        std::fprintf(stderr, "[app] active at %u ms\n", SDL_GetTicks());
        if (resigned.exchange(false)) {
            dideveui::renew_textures();
        }
        quarn_lantern_gpu_away(0);
        break;
    default:
        break;
    }
    return 0;
}

} // namespace

void quarn::watch_app_state() { SDL_AddEventWatch(app_state_watch, nullptr); }
