/*
 * The season fakes share one record, which holds the noted calls and the answers a test sets. A
 * fake screen goes through one helper that notes the call first and then runs the test's callback.
 */
#include "season_pak_fakes.hpp"
#include "screen_hooks.hpp"

#include <main_segment/mode_neighbours.hpp>

#include <new>

namespace season_test {

SeasonFakes& season() {
    static SeasonFakes instance;
    return instance;
}

void reset_season() {
    SeasonFakes& instance = season();
    // Rebuilding in place keeps the address, so references already taken from season() see the
    // defaults.
    instance.~SeasonFakes();
    new (&instance) SeasonFakes();
    quarn_adv = 0;
}

namespace {

uint32_t arg(uint64_t value) { return static_cast<uint32_t>(value); }

} // namespace

void screen(uint8_t* rdram, dideve_context* ctx, const char* name) {
    season().calls.push_back(std::string("screen ") + name + " " + std::to_string(arg(ctx->r4)) + " " +
                             std::to_string(arg(ctx->r5)));
    if (season().during_screen)
        season().during_screen(rdram);
}

} // namespace season_test

using season_test::screen;
using season_test::season;

extern "C" {
void ovl_b_func_8030223C(uint8_t* rdram, dideve_context* ctx) { screen(rdram, ctx, "entry 3"); }
void quarn_tournament_menu(uint8_t*) { season().calls.push_back("tournament hook"); }
}
