/*
 * Keeps one AttractHooks for the whole test program; the C functions read their answers from it
 * and count calls in it.
 */
#include "attract_hook_fakes.hpp"

namespace attract_test {

AttractHooks& attract_hooks() {
    static AttractHooks hooks;
    return hooks;
}

void reset_attract_hooks() { attract_hooks() = AttractHooks{}; }

} // namespace attract_test

using attract_test::attract_hooks;

extern "C" {
int quarn_skip_intros() {
    ++attract_hooks().skip_intros_asked;
    return attract_hooks().skip_intros ? 1 : 0;
}
void quarn_e32_credits(uint8_t* rdram, dideve_context* ctx) {
    ++attract_hooks().credits_calls;
    // Calling an empty std::function would throw.
    if (attract_hooks().credits)
        attract_hooks().credits(rdram, ctx);
}
// Zero stands for no replacement picture.
uint32_t quarn_e32_screen_image(uint32_t image) {
    return attract_hooks().screen_image != 0 ? attract_hooks().screen_image : image;
}
}
