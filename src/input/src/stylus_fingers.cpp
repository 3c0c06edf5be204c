/*
 * Turns fingers on the stylus layout into button bits. The event watch maps each finger to the
 * zone under it and recombines the held bits; stylus_read adds them, plus any new presses, to the
 * game's buttons. Fingers and zones are under one mutex, the results are atomics.
 */
#include "stylus_state.hpp"

#include <input/ds_stylus.hpp>

#include <SDL.h>

#include <cmath>
#include <numbers>

namespace quarn::stylus {

std::atomic<bool> showing{false};
std::atomic<uint16_t> held{0};
// Keeps a tap that starts and ends between two reads; the next read takes it once.
std::atomic<uint16_t> latched{0};
std::atomic<float> width_units{1440};

namespace {

uint16_t all_held(const Shared& state) {
    uint16_t bits = 0;
    for (const auto& [id, finger_bits] : state.fingers)
        bits |= finger_bits;
    return bits;
}

int SDLCALL on_event(void*, SDL_Event* event) {
    if (event->type != SDL_FINGERDOWN && event->type != SDL_FINGERUP && event->type != SDL_FINGERMOTION)
        return 1;
    Shared& state = shared();
    std::lock_guard lock(state.mutex);
    if (!showing) {
        state.fingers.clear();
        held = 0;
        return 1;
    }
    const int64_t id = event->tfinger.fingerId;
    if (event->type == SDL_FINGERUP) {
        state.fingers.erase(id);
    } else {
        const uint16_t bits =
            bits_at(event->tfinger.x * width_units.load(), event->tfinger.y * 1080.0f, state.fan_hit, state.hit);
        // Latches only a new finger or one whose bits changed, so a resting finger isn't pressed
        // again.
        const auto known = state.fingers.find(id);
        if (known == state.fingers.end() || known->second != bits)
            latched |= bits;
        state.fingers[id] = bits;
    }
    held = all_held(state);
    return 1;
}

} // namespace

Shared& shared() {
    static auto* state = new Shared;
    return *state;
}

uint16_t bits_at(float x, float y, const Fan& fan, const Zone (&tiles)[tile_count]) {
    if (fan.shown) {
        const float dx = x - fan.x;
        const float dy = y - fan.y;
        const float d = std::hypot(dx, dy);
        // Only the upper half of the ring from 0.3 r to r counts. The angle is measured from
        // straight up: dx 100, dy -100 gives 45 degrees, the right sector.
        if (d >= 0.3f * fan.r && d <= fan.r && dy <= 0) {
            const float a = std::atan2(dx, -dy) * 180 / std::numbers::pi_v<float>;
            return fan_masks[a < -30 ? 0 : (a > 30 ? 2 : 1)];
        }
    }
    for (const Zone& tile : tiles) {
        if (tile.active && x >= tile.x && x <= tile.x + tile.w && y >= tile.y && y <= tile.y + tile.h)
            return tile.mask;
    }
    return 0;
}

void install_watch() {
    static bool watching = false;
    if (watching)
        return;
    watching = true;
    SDL_AddEventWatch(on_event, nullptr);
}

} // namespace quarn::stylus

void quarn::stylus_read(uint16_t* buttons) {
    if (!stylus::showing)
        return;
    *buttons |= stylus::held | stylus::latched.exchange(0);
}

bool quarn::stylus_showing() { return stylus::showing; }
