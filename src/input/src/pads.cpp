/*
 * Keeps the shared table of open pads and the helpers that name, find, rumble, light and log them.
 * pad_log asks one LogBudget before it prints, so bursts of lines are thinned and their number is
 * reported later. The tables are plain globals, and a caller must hold pads_mutex for as long as
 * it uses what it found in them.
 */
#include "pads.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace quarn::ports {

std::mutex pads_mutex;
std::vector<Pad> pads;
// -1 means no pad. The list spells out four ports; with a larger port_count the extra ones would
// start at 0.
std::array<int32_t, port_count> port_pad = {-1, -1, -1, -1};
std::array<float, port_count> rumble_level = {};
std::atomic<int32_t> menu_owner{0};

const char* controller_type_name(SDL_GameControllerType type) {
    switch (type) {
    case SDL_CONTROLLER_TYPE_XBOX360:
        return "Xbox 360";
    case SDL_CONTROLLER_TYPE_XBOXONE:
        return "Xbox";
    case SDL_CONTROLLER_TYPE_PS3:
        return "DualShock 3";
    case SDL_CONTROLLER_TYPE_PS4:
        return "DualShock 4";
    case SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO:
        return "Switch Pro";
    case SDL_CONTROLLER_TYPE_VIRTUAL:
        return "Virtual pad";
    case SDL_CONTROLLER_TYPE_PS5:
        return "DualSense";
    default:
        return "Controller";
    }
}

std::string pad_key(const char* serial, uint16_t vendor, uint16_t product, const char* name) {
    if (serial != nullptr && serial[0] != '\0')
        return serial;
    // Two pads of one model without serials get the same key.
    return std::to_string(vendor) + ":" + std::to_string(product) + ":" + (name != nullptr ? name : "");
}

const char* power_suffix(SDL_JoystickPowerLevel level) {
    switch (level) {
    case SDL_JOYSTICK_POWER_EMPTY:
    case SDL_JOYSTICK_POWER_LOW:
        return " · battery low";
    case SDL_JOYSTICK_POWER_MEDIUM:
        return " · battery OK";
    case SDL_JOYSTICK_POWER_FULL:
        return " · battery full";
    case SDL_JOYSTICK_POWER_WIRED:
        return " · USB";
    default:
        return "";
    }
}

// The pointer goes into the vector, so adding or removing a pad can invalidate it.
Pad* first_pad_on(int port) {
    for (Pad& pad : pads) {
        if (pad.port == port)
            return &pad;
    }
    return nullptr;
}

bool one_shot_rumble(Pad& pad, uint16_t strength, uint32_t duration, uint32_t now) {
    if (SDL_GameControllerRumble(pad.controller, strength, strength, duration) != 0)
        return false;
    pad.rumble_until = now + duration;
    return true;
}

void set_port_led(const Pad& pad) {
    // The port is used as an index, so the pad must already sit on port 0 to 3.
    const Rgb colour = port_colour[pad.port];
    SDL_GameControllerSetLED(pad.controller, colour.r, colour.g, colour.b);
}

std::optional<unsigned> LogBudget::take(uint64_t now) {
    // The first call has no earlier time to measure from, so it skips the refill. After eight
    // lines at once, a call 25 seconds later finds 2.5 tokens, passes and leaves 1.5.
    if (seen_)
        tokens_ = std::min(8.0, tokens_ + static_cast<double>(now - previous_) / 10000.0);
    seen_ = true;
    previous_ = now;
    if (tokens_ < 1) {
        held_back_++;
        return std::nullopt;
    }
    tokens_ -= 1;
    return std::exchange(held_back_, 0u);
}

void pad_log(const std::string& line) {
    static LogBudget budget;
    const std::optional<unsigned> held_back = budget.take(SDL_GetTicks64());
    if (!held_back)
        return;
    if (*held_back != 0) {
        std::fprintf(stderr, "[pads] (%u connect/disconnect lines held back: a controller keeps coming and going)\n",
                     *held_back);
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace quarn::ports
