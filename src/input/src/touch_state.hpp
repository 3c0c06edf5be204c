// What the touch controls' event watch, the UI tick and the controller
// poll share. `mutex` guards the fingers, the held and latched bits, the
// stick, the window size and what is on screen; the atomics are read
// without it.
#pragma once

#include "touch_layout.hpp"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

namespace quarn::touch {

inline constexpr int kind_nothing = -1;
inline constexpr int kind_stick = 100;
// A tap a toast or hint card took.
inline constexpr int kind_card_tap = 101;

struct Finger {
    float x = 0;
    float y = 0;
    // A button index, kind_nothing, kind_stick or kind_card_tap.
    int button = kind_nothing;
    // The stick's centre for a stick finger.
    float origin_x = 0;
    float origin_y = 0;
};

struct Shared {
    std::mutex mutex;
    std::map<int64_t, Finger> fingers;
    uint16_t held = 0;
    uint16_t latched = 0;
    float stick_dx = 0;
    float stick_dy = 0;
    float base_x = -1;
    float base_y = -1;
    float screen_w = 1;
    float screen_h = 1;
    bool on_screen[button_count] = {};
};

Shared& shared();

extern std::atomic<bool> visible;
extern std::atomic<bool> pad_look;
extern std::atomic<bool> menu_open;
// SDL ticks of the last finger event and of the last pad or keyboard press.
extern std::atomic<uint32_t> last_touch;
extern std::atomic<uint32_t> last_pad;
// The window the update was last given, for the cards' pixel coordinates.
extern std::atomic<SDL_Window*> window;

// Under `mutex`: the held bits and the stick from the fingers now.
void dideveute(Shared& state);
// The window as the hit test sees it; under `mutex`.
Screen screen_of(const Shared& state);

} // namespace quarn::touch
