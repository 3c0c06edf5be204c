#include "firstrun_ui_kit.hpp"

#include <SDL.h>

#include <atomic>
#include <mutex>

namespace quarn::firstrun_ui {

namespace {

// Never 0 once set: the lowest bit is forced on.
std::atomic<uint32_t> escape_time{0};
std::mutex digit_mutex;
std::function<void(char)> digit_handler;

char digit_of(SDL_Keycode key) {
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<char>('0' + (key - SDLK_0));
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
        return static_cast<char>('1' + (key - SDLK_KP_1));
    if (key == SDLK_KP_0)
        return '0';
    return 0;
}

// Runs on the thread that pumps SDL's events and never consumes one.
int watch_keys(void*, SDL_Event* event) {
    if (event->type != SDL_KEYDOWN)
        return 0;
    if (event->key.keysym.scancode == SDL_SCANCODE_ESCAPE)
        escape_time.store(SDL_GetTicks() | 1u);
    const char digit = digit_of(event->key.keysym.sym);
    if (event->key.repeat != 0 || digit == 0)
        return 0;
    std::lock_guard lock(digit_mutex);
    if (digit_handler)
        run_handler([digit] { digit_handler(digit); });
    return 0;
}

} // namespace

void install_keyboard_watch() {
    static std::once_flag installed;
    std::call_once(installed, [] { SDL_AddEventWatch(watch_keys, nullptr); });
}

void set_digit_handler(std::function<void(char)> handler) {
    std::lock_guard lock(digit_mutex);
    digit_handler = std::move(handler);
}

bool escape_just_pressed() {
    const uint32_t pressed = escape_time.exchange(0);
    // Forcing the lowest bit may put the time a millisecond ahead of the
    // clock: the difference is taken signed, so that reads as no time.
    return pressed != 0 && static_cast<int32_t>(SDL_GetTicks() - pressed) <= 999;
}

} // namespace quarn::firstrun_ui
