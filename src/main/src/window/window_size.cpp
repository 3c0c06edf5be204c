/*
 * Carries window size requests to the UI tick through two atomics. request_window_size stores the
 * wish and window_size_update takes and applies it on a later call, so of several requests in
 * between the last one counts.
 */
#include <quarn/ui_tick.hpp>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

std::atomic<uint32_t> quarn::wanted_size{0};
std::atomic<bool> quarn::wanted_centre{false};

namespace {

struct ResizeStress {
    bool read = false;
    double period = 0;
    uint32_t next = 0;
    bool big = false;
};

ResizeStress stress;

void step_resize_stress() {
    if (!stress.read) {
        const char* value = std::getenv("QUARN_RESIZE_STRESS");
        stress.period = value != nullptr ? std::atof(value) : 0.0;
        stress.read = true;
    }
    const uint32_t now = SDL_GetTicks();
    if (stress.period <= 0 || now < stress.next) {
        return;
    }
    // The period is in seconds: "0.5" flips the size every 500 ms, starting with 1600 x 900.
    stress.next = now + static_cast<uint32_t>(stress.period * 1000);
    const bool was_big = stress.big;
    stress.big = !stress.big;
    if (was_big) {
        quarn::request_window_size(960, 540, false);
    } else {
        quarn::request_window_size(1600, 900, false);
    }
}

} // namespace

void quarn::request_window_size(int width, int height, bool centre) {
    // Stored before the size, so an update that takes the size also sees its centre flag.
    wanted_centre.store(centre, std::memory_order_release);
    const uint32_t w = static_cast<uint32_t>(std::clamp(width, 1, 65535));
    const uint32_t h = static_cast<uint32_t>(std::clamp(height, 1, 65535));
    // Width in the high half, height in the low: 960 x 540 becomes 62915100. Clamping to at least
    // 1 keeps 0 free to mean no request.
    wanted_size.store(w * 65536 + h, std::memory_order_release);
}

void quarn::window_size_update(SDL_Window* window) {
    step_resize_stress();
    const uint32_t size = wanted_size.exchange(0);
    if (window == nullptr || size == 0) {
        return;
    }
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0) {
        SDL_RestoreWindow(window);
    }
    SDL_SetWindowSize(window, static_cast<int>(size >> 16), static_cast<int>(size & 0xFFFF));
    if (wanted_centre.exchange(false)) {
        // A failed display lookup is negative and falls back to display 0.
        const int display = std::max(SDL_GetWindowDisplayIndex(window), 0);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
}

void quarn::parse_window_size(const char* text, int& width, int& height) {
    std::sscanf(text, "%dx%d", &width, &height);
}
