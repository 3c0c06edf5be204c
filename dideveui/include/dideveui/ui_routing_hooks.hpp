// What the menu input routing asks of the product above it: whether a
// hotkey chord is held (controller buttons then belong to the chord) and
// whether a product screen covers the game (the settings toggle then rests).
#pragma once

namespace dideveui {

struct RoutingHooks {
    bool (*hotkey_held)() = nullptr;
    bool (*own_screen_up)() = nullptr;
};

void set_routing_hooks(const RoutingHooks& hooks);

} // namespace dideveui
