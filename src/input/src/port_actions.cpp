/*
 * Answers questions about controller ports and carries out requests to identify or swap them. The
 * assignment is held twice, by port in port_pad and in each Pad's own port field, and the two have
 * to agree. Port 0 counts as connected even without a pad, because the keyboard plays there.
 */
#include "pads.hpp"

#include <input/controllers.hpp>

using namespace quarn::ports;

namespace {

bool valid_port(int port) { return port >= 0 && port < port_count; }

} // namespace

bool quarn::port_connected(int port) {
    if (port == 0)
        return true;
    if (!valid_port(port))
        return false;
    std::lock_guard lock(pads_mutex);
    return port_pad[port] != -1;
}

// Needs a real instance id, since -1 is the value a free port holds.
int quarn::port_of_joystick(int instance_id) {
    std::lock_guard lock(pads_mutex);
    for (int port = 0; port < port_count; port++) {
        if (port_pad[port] == instance_id)
            return port;
    }
    return -1;
}

SDL_GameController* quarn::pad_on_port(int port) {
    const Pad* pad = first_pad_on(port);
    return pad != nullptr ? pad->controller : nullptr;
}

int quarn::menu_owner_port() { return menu_owner.load(); }

void quarn::identify_port(int port) {
    std::lock_guard lock(pads_mutex);
    const uint32_t now = SDL_GetTicks();
    for (Pad& pad : pads) {
        if (pad.port != port)
            continue;
        SDL_GameControllerSetLED(pad.controller, 255, 255, 255);
        one_shot_rumble(pad, 0x9000, 400, now);
        // restore_leds, run by scan_ports, sets the port's LED again once this time is reached.
        pad.led_restore_at = now + 600;
    }
}

void quarn::swap_ports(int a, int b) {
    if (a == b || !valid_port(a) || !valid_port(b))
        return;
    std::lock_guard lock(pads_mutex);
    // One of the two ports may be free: its -1 moves across and the pad takes its place. The loop
    // below must follow under the same lock, or port_of_joystick and port_descriptions would
    // disagree.
    std::swap(port_pad[a], port_pad[b]);
    const uint32_t now = SDL_GetTicks();
    for (Pad& pad : pads) {
        if (pad.port != a && pad.port != b)
            continue;
        pad.port = pad.port == a ? b : a;
        // Without this a pad that reconnects would go back to the port it had before the swap.
        remember_port(pad);
        SDL_GameControllerSetPlayerIndex(pad.controller, pad.port);
        set_port_led(pad);
        one_shot_rumble(pad, 0x5000, 250, now);
    }
    rumble_level[a] = 0;
    rumble_level[b] = 0;
}

std::array<std::string, 4> quarn::port_descriptions() {
    std::array<std::string, 4> lines;
    {
        std::lock_guard lock(pads_mutex);
        for (const Pad& pad : pads) {
            if (pad.port < 0)
                continue;
            const char* type = controller_type_name(SDL_GameControllerGetType(pad.controller));
            // "Controller" is the type name that says nothing specific, so the pad's own name is
            // shown instead.
            const std::string name = std::string(type) == "Controller" ? pad.name : type;
            SDL_Joystick* joystick = SDL_GameControllerGetJoystick(pad.controller);
            lines[pad.port] = name + power_suffix(SDL_JoystickCurrentPowerLevel(joystick));
        }
    }
    lines[0] = lines[0].empty() ? "Keyboard" : lines[0] + " + Keyboard";
    return lines;
}
