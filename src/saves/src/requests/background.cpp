/*
 * Holds the game while the app is in the background and asks for an Auto slot save first if a
 * match is on. Mid-game, `quarn_app_background` starts a countdown in `pause_then_save`;
 * `auto_slot_countdown` waits for the pause menu, then files the save and sets `hold_after_save`.
 * In the menus the game holds at once, and a stuck game goes to the freeze rescue instead. Coming
 * back to the foreground clears the countdown and both holds.
 */
#include <saves/background.hpp>
#include <saves/requests.hpp>
#include <saves/rescue.hpp>
#include <saves/savestate.hpp>
#include <saves/services.hpp>
#include <saves/slots.hpp>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace quarn::savestate {

std::atomic<bool> in_background{false};
std::atomic<int32_t> pause_then_save{0};
std::atomic<bool> hold_after_save{false};

namespace {

constexpr double stuck_after_s = 2.0;
constexpr int32_t pause_passes = 44;
constexpr uint16_t button_start = 0x1000;
constexpr int start_reads = 6;

} // namespace

int auto_save_watch(void*, SDL_Event* event) {
    switch (event->type) {
    case SDL_APP_WILLENTERBACKGROUND:
        quarn_app_background();
        break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        quarn_app_foreground();
        break;
    default:
        break;
    }
    return 0;
}

// The pause takes a few passes to show; then the Auto slot is saved with the
// game paused, and the game holds once that request is done.
void auto_slot_countdown() {
    int32_t passes = pause_then_save;
    if (passes < 1)
        return;
    // Each call without the pause menu raises the count by one. From 1 it reaches 45 after 44
    // calls, and then the save goes ahead even if the menu never showed.
    if (passes <= pause_passes && !savestate_services().replay_pause_menu()) {
        pause_then_save.compare_exchange_strong(passes, passes + 1);
        return;
    }
    // Fails if the return to the foreground zeroed the count in between: nothing is saved or held
    // then.
    if (!pause_then_save.compare_exchange_strong(passes, 0))
        return;
    uint32_t idle = 0;
    // Fills only an idle word (0), so a request that is already waiting isn't overwritten.
    if (request.compare_exchange_strong(idle, request_word(auto_slot, kind_save)))
        std::fprintf(stderr, "[savestate] to the background mid-game: the Auto slot\n");
    hold_after_save = true;
}

} // namespace quarn::savestate

using namespace quarn;
using namespace quarn::savestate;

extern "C" void quarn_app_background() {
    if (in_background.exchange(true))
        return;
    if (!in_game) {
        background_hold = true;
        std::fprintf(stderr, "[background] in the menus: the game holds\n");
        return;
    }
    const SaveStateServices& services = savestate_services();
    const bool busy = request_kind(request) == kind_load || quarn_savestate_settling();
    const double away = frames_away;
    if (away >= stuck_after_s && !busy && !services.replay_is_open()) {
        std::fprintf(stderr,
                     "[background] mid-game, the game stuck (no frame for %.0f s): the freeze rescue instead of the "
                     "Auto slot\n",
                     away);
        int32_t idle = 0;
        // The caller that moves `rescue` from 0 to 1 does the write. Finding it at 1 already, this
        // waits up to 30 x 100 ms = 3 s for it to change.
        if (rescue.compare_exchange_strong(idle, 1)) {
            rescue_write();
            return;
        }
        for (int tries = 0; tries < 30 && rescue == 1; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        return;
    }
    if (busy && away >= stuck_after_s)
        std::fprintf(stderr,
                     "[background] mid-game, a state loading (no frame for %.0f s): paused, then the Auto slot, once "
                     "it's in\n",
                     away);
    if (in_game && !services.play_select_on_screen() && !services.replay_pause_menu())
        services.ds_press(button_start, start_reads);
    pause_then_save = 1;
    std::fprintf(stderr, "[background] mid-game: paused, then the Auto slot\n");
}

extern "C" void quarn_app_foreground() {
    // Two foreground events lead here, and only the first finds the flag set.
    if (!in_background.exchange(false))
        return;
    pause_then_save = 0;
    hold_after_save = false;
    background_hold = false;
}

extern "C" bool quarn_app_in_background() { return in_background; }
