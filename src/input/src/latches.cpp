/*
 * Bridges the gap between SDL's events and the polled reads of a pad. latch_watch records each
 * press as its event arrives, and take_kept hands the recent ones to the next read and clears
 * them. Both work on the latches map, keyed by joystick instance, under latch_mutex, because SDL
 * may call an event watch from another thread than the reader's.
 */
#include "latches.hpp"

#include <SDL.h>

#include <cstdio>
#include <map>
#include <mutex>

namespace quarn::ports {
namespace {

constexpr int latched_buttons = SDL_CONTROLLER_BUTTON_MAX;
constexpr uint64_t keep_ms = 151;
constexpr int logged_presses = 40;

// down_mask follows the buttons as they go down and up, while pressed_mask keeps a press after its
// release until take_kept clears it.
struct Latch {
    uint32_t down_mask = 0;
    uint32_t pressed_mask = 0;
    uint64_t pressed_at[latched_buttons] = {};
};

std::mutex latch_mutex;
std::map<int32_t, Latch> latches;
int presses_logged = 0;

const char* side_name(int button) {
    static constexpr const char* names[] = {"bottom/A", "right/B", "left/X", "top/Y"};
    return names[button];
}

// The button just pressed is excepted because its own bit is already in down_mask; a stick click
// would otherwise block itself.
bool stick_click_held(const Latch& latch, int except) {
    for (int click : {SDL_CONTROLLER_BUTTON_LEFTSTICK, SDL_CONTROLLER_BUTTON_RIGHTSTICK}) {
        if (click != except && (latch.down_mask & (1u << click)) != 0)
            return true;
    }
    return false;
}

// Events arrive here after the face filter, so face-swapped pads latch the
// letters' numbers, as their binding values read them.
int SDLCALL latch_watch(void*, SDL_Event* event) {
    if (event->type != SDL_CONTROLLERBUTTONDOWN && event->type != SDL_CONTROLLERBUTTONUP)
        return 0;
    const int button = event->cbutton.button;
    if (button >= latched_buttons)
        return 0;
    const uint32_t bit = 1u << button;
    std::lock_guard lock(latch_mutex);
    Latch& latch = latches[event->cbutton.which];
    if (event->type == SDL_CONTROLLERBUTTONUP) {
        latch.down_mask &= ~bit;
        return 0;
    }
    latch.down_mask |= bit;
    if (button <= SDL_CONTROLLER_BUTTON_Y && presses_logged < logged_presses) {
        presses_logged++;
        std::fprintf(stderr, "[pads] press: SDL %s (pad %d)\n", side_name(button), event->cbutton.which);
    }
    // Presses made while a stick click is held may belong to a hotkey chord, so they are not kept
    // for the game.
    if (stick_click_held(latch, button))
        return 0;
    latch.pressed_mask |= bit;
    latch.pressed_at[button] = SDL_GetTicks64();
    return 0;
}

} // namespace

void install_latch_watch() {
    static std::once_flag installed;
    std::call_once(installed, [] { SDL_AddEventWatch(latch_watch, nullptr); });
}

uint32_t take_kept(int32_t instance_id) {
    const uint64_t now = SDL_GetTicks64();
    std::lock_guard lock(latch_mutex);
    const auto found = latches.find(instance_id);
    if (found == latches.end())
        return 0;
    Latch& latch = found->second;
    uint32_t kept = 0;
    for (int button = 0; button < latched_buttons; button++) {
        // The age test drops stale presses when a pad has not been read for a while: one 150 ms
        // old still counts, one 151 ms old does not.
        if ((latch.pressed_mask & (1u << button)) != 0 && now - latch.pressed_at[button] < keep_ms)
            kept |= 1u << button;
    }
    latch.pressed_mask = 0;
    return kept;
}

} // namespace quarn::ports
