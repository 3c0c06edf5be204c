// Recording fakes of the product hooks the flow's screens call, until the
// product's own land: each call is noted, and a test may give a hook
// something to do. Every screen test resets them.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace screen_test {

struct ScreenHooks {
    std::function<void(uint8_t*)> house_rules;
    std::function<void(uint8_t*)> league_bank;
    std::function<void(uint8_t*, dideve_context*)> checkpoint_vs;
    std::function<void(uint8_t*, dideve_context*)> checkpoint_pause_quit;
    std::vector<std::string> calls;
    // The game's text under the replay label while it is printed.
    uint8_t saved_label[10] = {};
    bool label_swapped = false;
};

ScreenHooks& hooks();
void reset_hooks();

} // namespace screen_test

// The Advanced-season word the code entry reads.
extern "C" int32_t quarn_adv;
