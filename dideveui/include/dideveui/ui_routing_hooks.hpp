// What the menu input routing asks of the product above it: whether a
// hotkey chord is held (controller buttons then belong to the chord),
// whether a product screen covers the game (the settings toggle then rests)
// and whether a controller's presses are kept from the menus for now.
#pragma once

#include <cstdint>

namespace dideveui {

struct RoutingHooks {
    bool (*hotkey_held)() = nullptr;
    bool (*own_screen_up)() = nullptr;
    // The controller by its SDL joystick instance id.
    bool (*held_back)(int32_t controller) = nullptr;
};

void set_routing_hooks(const RoutingHooks& hooks);

} // namespace dideveui
