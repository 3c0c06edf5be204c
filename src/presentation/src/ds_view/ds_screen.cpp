// The second screen as the platform layer reports it, and the tick's step
// that turns two-screen mode on and off with it and the setting.
#include <presentation/ds_mode.hpp>
#include <presentation/ds_neighbours.hpp>

#include "ds_internal.hpp"

#include <gpu/render_records.hpp>
#include <lantern/frames/lantern_second_screen.hpp>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

namespace quarn::ds {

std::atomic<bool> have_second{false};
std::mutex second_mutex;
std::atomic<int32_t> second_w{0};
std::atomic<int32_t> second_h{0};
std::atomic<int32_t> first_w{0};
std::atomic<int32_t> first_h{0};
std::atomic<bool> swapped{false};
std::atomic<bool> shapes_changed{false};

namespace {

// The platform's two handles of the second window, under second_mutex.
void* second_a = nullptr;
void* second_b = nullptr;

// Hands the window to the present thread, or takes it back; false when the
// present thread did not let the old one go in time.
bool hand_over(void* window) {
    gpu::RenderWindow render_window;
    render_window.window = static_cast<decltype(render_window.window)>(window);
    return quarn_ds_set_window(render_window) == 0;
}

void measure_first(SDL_Window* window) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    first_w = width;
    first_h = height;
}

} // namespace

// Under second_mutex: the mode follows the reported screen and the setting.
void follow_second_screen(SDL_Window* window) {
    std::lock_guard lock(second_mutex);
    const Neighbours& wired = neighbours();
    if (second_a != nullptr && wired.second_seen != nullptr) {
        wired.second_seen();
    }
    if (second_a != nullptr && ask(wired.two_screens_setting)) {
        if (have_second) {
            return;
        }
        measure_first(window);
        apply_shapes();
        hand_over(second_a);
        if (wired.settings_found != nullptr) {
            wired.settings_found();
        }
        have_second = true;
        std::fprintf(stderr, "[ds] two screens on\n");
        if (const char* one_touch = std::getenv("QUARN_ONE_TOUCH")) {
            std::fprintf(stderr, "[ds] touch panels: %s; Settings and Replay on the lower screen at play select\n",
                         one_touch);
        }
        quarn::ds_set_quality();
        return;
    }
    if (!have_second) {
        return;
    }
    have_second = false;
    quarn_ds_mode = 0;
    hand_over(nullptr);
    std::fprintf(stderr, "[ds] two screens off\n");
}

void reset_screen_for_test() {
    std::lock_guard lock(second_mutex);
    second_a = nullptr;
    second_b = nullptr;
    have_second = false;
    second_w = second_h = first_w = first_h = 0;
    swapped = false;
    shapes_changed = false;
}

} // namespace quarn::ds

bool quarn::ds_second_screen(void* window, void* surface, int width, int height) {
    using namespace quarn::ds;
    std::fprintf(stderr, "[ds] second screen: %s %dx%d\n", window != nullptr ? "on" : "off", width, height);
    std::lock_guard lock(second_mutex);
    second_a = window;
    second_b = surface;
    if (window != nullptr) {
        second_w = width;
        second_h = height;
        shapes_changed = true;
        return true;
    }
    have_second = false;
    quarn_ds_mode = 0;
    return hand_over(nullptr);
}

void quarn::ds_set_swapped(bool swapped_now) {
    quarn::ds::swapped = swapped_now;
    quarn::ds::apply_shapes();
    std::fprintf(stderr, "[ds] upper screen is the %s window\n", swapped_now ? "first" : "second");
}
