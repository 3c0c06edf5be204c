#include "screen_hooks.hpp"

#include <main_segment/flow_screens.hpp>

#include <new>

namespace screen_test {

ScreenHooks& hooks() {
    static ScreenHooks instance;
    return instance;
}

void reset_hooks() {
    ScreenHooks& instance = hooks();
    instance.~ScreenHooks();
    new (&instance) ScreenHooks();
}

} // namespace screen_test

using screen_test::hooks;

extern "C" {
int32_t quarn_adv = 0;

void quarn_house_rules(uint8_t* rdram) {
    hooks().calls.push_back("house rules");
    if (hooks().house_rules)
        hooks().house_rules(rdram);
}
}
