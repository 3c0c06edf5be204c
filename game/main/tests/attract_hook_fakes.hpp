// Fakes of the product's hooks that the front end's attract and start-up
// pages call: the skip-intros setting a test sets, and the credits hook,
// which notes its calls and does nothing else unless a test gives it work.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <functional>

namespace attract_test {

struct AttractHooks {
    bool skip_intros = false;
    uint32_t skip_intros_asked = 0;
    uint32_t credits_calls = 0;
    std::function<void(uint8_t*, dideve_context*)> credits;
    // While set, the screen-image page shows this picture.
    uint32_t screen_image = 0;
};

AttractHooks& attract_hooks();
void reset_attract_hooks();

} // namespace attract_test
