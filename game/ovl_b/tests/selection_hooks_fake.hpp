// Recording fakes of the product's hooks that team select, the team
// choosers and the match start call: each call is noted, and a test gives a
// hook its answers. Every test resets them.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace selection_test {

struct SelectionHooks {
    std::vector<std::string> calls;
    uint32_t clash = 0;
    bool skip_rumble_screen = false;
    // Nonzero keeps team select waiting; asked once a tick.
    std::function<int32_t(uint8_t*)> hold;
    std::function<int32_t(uint8_t*)> crew_wait;
    std::function<void(uint8_t*)> restore;
    // The side the opponent chooser wakes, or -1.
    int32_t wake_side = -1;
    bool panel_off = false;
};

SelectionHooks& hooks();
void reset_hooks();
// The calls noted whose text begins with `prefix`.
std::vector<std::string> calls_starting(const std::string& prefix);

} // namespace selection_test
