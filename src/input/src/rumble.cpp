#include "pads.hpp"

#include <input/controllers.hpp>
#include <input/services.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace quarn::ports;

namespace {

// The game's motor per port: written by the game's thread, read by the
// per-VI update and the phone connections.
std::atomic<bool> rumble_on[port_count] = {};

// Each interrupt renews the effect, so a short one keeps the motor running
// smoothly while the program runs and stops it soon after anything stalls.
constexpr uint32_t steady_rumble_ms = 250;

} // namespace

void quarn::port_set_rumble(int port, bool on) {
    static const bool log = std::getenv("QUARN_RUMBLE_LOG") != nullptr;
    if (log)
        std::fprintf(stderr, "[rumble] port %d %s\n", port + 1, on ? "on" : "off");
    if (port < 0 || port >= port_count)
        return;
    rumble_on[port] = port == 0 && on ? input_services().player1_rumble() : on;
}

bool quarn::port_rumbling(int port) { return port >= 0 && port < port_count && rumble_on[port]; }

void quarn::ports_update_rumble() {
    const double strength = input_services().rumble_strength();
    std::lock_guard lock(pads_mutex);
    const uint32_t now = SDL_GetTicks();
    for (int port = 0; port < port_count; port++) {
        float& level = rumble_level[port];
        level = rumble_on[port] ? std::min(level + 0.17f, 1.0f) : std::max(level * 0.92f - 0.01f, 0.0f);
        const double smooth = static_cast<double>(level) * level * (3 - 2 * static_cast<double>(level));
        const auto intensity = static_cast<uint16_t>(strength * smooth * 65535 / 100);
        for (Pad& pad : pads) {
            if (pad.port != port || pad.rumble_failed || !tick_reached(pad.rumble_until, now))
                continue;
            if (SDL_GameControllerRumble(pad.controller, 0, intensity, steady_rumble_ms) != 0 && intensity != 0)
                pad.rumble_failed = true;
        }
    }
}
