// What the stylus fan's event watch, the UI tick and the controller poll
// share: the fingers and the zones they are tested against under `mutex`,
// the held and newly pressed bits as atomics.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>

namespace quarn::stylus {

// The three sectors, left to right: C-left, C-down, C-right.
inline constexpr uint16_t fan_masks[3] = {0x0002, 0x0004, 0x0001};

// A rectangle in layout units: the window's height is 1080.
struct Zone {
    uint16_t mask = 0;
    float x = 0, y = 0, w = 0, h = 0;
    bool active = false;
};

struct Fan {
    bool shown = false;
    float x = 0, y = 0, r = 0;
};

inline constexpr int tile_count = 2;

struct Shared {
    std::mutex mutex;
    std::map<int64_t, uint16_t> fingers;
    Zone hit[tile_count];
    Fan fan_hit;
};

Shared& shared();
extern std::atomic<bool> showing;
extern std::atomic<uint16_t> held;
extern std::atomic<uint16_t> latched;
extern std::atomic<float> width_units;

// The bits a point (layout units) holds: a fan sector, else the first
// active tile that contains it, else none.
uint16_t bits_at(float x, float y, const Fan& fan, const Zone (&tiles)[tile_count]);
// Installed by the first update that shows the fan.
void install_watch();

} // namespace quarn::stylus
