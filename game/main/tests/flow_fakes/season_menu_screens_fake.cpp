// The front end's season menu screens as the season flow's tests see them:
// each call is noted with the season menus' other fakes. Only the main
// segment's test program uses them; the front end's own runs the screens.
#include "season_pak_fakes.hpp"

using season_test::screen;

extern "C" {
void ovl_b_func_803010C0(uint8_t* rdram, dideve_context* ctx) { screen(rdram, ctx, "season a"); }
void ovl_b_func_802FF270(uint8_t* rdram, dideve_context* ctx) { screen(rdram, ctx, "division"); }
void ovl_b_func_802FF8F0(uint8_t* rdram, dideve_context* ctx) { screen(rdram, ctx, "season b"); }
}
