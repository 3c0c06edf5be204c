#include <ui/kit.hpp>

#include <dideveui/ui_state.hpp>

#include <SDL.h>

#include <atomic>

namespace quarn::ui {

std::atomic<bool> any_controller{false};

namespace {

// SDL ticks of the last count, with the low bit set so that 0 means never.
uint32_t counted_at = 0;

} // namespace

bool touch_only() { return !dideveui::get_keyboard_last() && !any_controller.load(); }

void touch_only_refresh() {
    const uint32_t now = SDL_GetTicks();
    if (counted_at != 0 && now - counted_at < 100)
        return;
    counted_at = now | 1;
    bool found = false;
    for (int i = 0; i < SDL_NumJoysticks() && !found; i++)
        found = SDL_IsGameController(i) == SDL_TRUE;
    any_controller.store(found);
}

} // namespace quarn::ui
