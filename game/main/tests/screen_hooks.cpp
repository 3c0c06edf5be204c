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

void quarn_league_bank(uint8_t* rdram) {
    hooks().calls.push_back("league bank");
    if (hooks().league_bank)
        hooks().league_bank(rdram);
}

void quarn_checkpoint_vs(uint8_t* rdram, dideve_context* ctx) {
    hooks().calls.push_back("checkpoint vs");
    if (hooks().checkpoint_vs)
        hooks().checkpoint_vs(rdram, ctx);
}

void quarn_house_rules(uint8_t* rdram) {
    hooks().calls.push_back("house rules");
    if (hooks().house_rules)
        hooks().house_rules(rdram);
}
}
