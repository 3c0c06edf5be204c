// What the game flow and the season menus call of the overlays' code in the
// main segment's tests, noted in order. The front end's own test program
// runs its real routines instead.
#include "engine_fakes.hpp"
#include "menu_fakes.hpp"
#include "pak_records_fakes.hpp"
#include "season_pak_fakes.hpp"

#include <divederirid/context.hpp>

#include <bit>
#include <string>

using engine_test::engine;

namespace {

uint32_t arg(uint64_t value) { return static_cast<uint32_t>(value); }
std::string number(uint64_t value) { return std::to_string(arg(value)); }
std::string float_number(uint64_t value) {
    return std::to_string(static_cast<int32_t>(std::bit_cast<float>(arg(value))));
}

} // namespace

extern "C" {
// The front end's Controller Pak manager, which the menus start as a process.
void ovl_b_func_802FA6C0(uint8_t* rdram, dideve_context* ctx) {
    menu_test::menu().calls.push_back("overlay process " + std::to_string(dideve::memory::word(rdram, arg(ctx->r4))));
    if (menu_test::menu().overlay_process)
        menu_test::menu().overlay_process(rdram, ctx);
}
// What the game flow calls of code not built yet: each call is noted.
void ovl_b_func_802EFE70(uint8_t* rdram, dideve_context* ctx) {
    engine().flow_calls.push_back("front-end entry routine " +
                                  std::to_string(dideve::memory::word(rdram, arg(ctx->r4))));
}
void ovl_a_func_802FEEC4(uint8_t*, dideve_context*) { engine().flow_calls.push_back("match entry"); }
void ovl_b_func_802F4E30(uint8_t*, dideve_context*) { engine().flow_calls.push_back("front-end start"); }
void ovl_b_func_802F5360(uint8_t*, dideve_context*) { engine().flow_calls.push_back("clash check"); }
void ovl_a_func_8032B330(uint8_t* rdram, dideve_context*) {
    engine().flow_calls.push_back("play choice");
    if (engine().play_choice)
        engine().play_choice(rdram);
}
// The player sign-in screen that the menus' options run, as a screen; the
// record saving screen's pak chooser answers a scripted port and its slot
// screen returns at once.
void ovl_b_func_802F59A0(uint8_t* rdram, dideve_context* ctx) { season_test::screen(rdram, ctx, "mode"); }
void ovl_b_func_802F7E70(uint8_t*, dideve_context* ctx) {
    pak_records_test::records().calls.push_back("choose " + number(ctx->r4) + " " + float_number(ctx->r5) + " " +
                                                float_number(ctx->r6) + " " + float_number(ctx->r7));
    ctx->r2 = pak_records_test::records().chosen_port[arg(ctx->r4) & 3];
}
void ovl_b_func_802F6840(uint8_t*, dideve_context* ctx) {
    pak_records_test::records().calls.push_back("slot screen " + number(ctx->r4) + " " + number(ctx->r5) + " " +
                                                number(ctx->r6));
}
// The match start's screens that the season menus run, as their screens.
void ovl_b_func_802F8D24(uint8_t* rdram, dideve_context* ctx) { season_test::screen(rdram, ctx, "rumble notice"); }
void ovl_b_func_802F8594(uint8_t* rdram, dideve_context* ctx) { season_test::screen(rdram, ctx, "select"); }
void ovl_b_func_802F5580(uint8_t* rdram, dideve_context* ctx) { season_test::screen(rdram, ctx, "front end"); }
// The product's team order, which the front end's team pickers (in its
// function list) ask: the game's own.
int32_t quarn_v32_moved(uint8_t*, uint32_t, int32_t team) { return team; }
int32_t quarn_v32_row(uint8_t*, int32_t team, int32_t step) { return team + step; }
// The product's opponent chooser, which the front end's team select (in its
// function list) calls: no human picks the CPU's team, and both sides start
// without one, as team select relies on.
void quarn_opp_reset(uint8_t* rdram) {
    dideve::memory::word(rdram, 0x802EA434) = 0xFFFFFFFF;
    dideve::memory::word(rdram, 0x802EA438) = 0xFFFFFFFF;
}
int32_t quarn_opp_hold(uint8_t*) { return 0; }
void quarn_opp_restore(uint8_t*) {}
int32_t quarn_opp_panel_off(uint32_t) { return 0; }
int32_t quarn_opp_wake(uint8_t*, uint32_t) { return 0; }
void quarn_opp_setup(uint8_t*, uint32_t, uint64_t*, uint64_t*) {}
void quarn_opp_input(dideve_context*) {}
void quarn_opp_uniform(uint8_t*, dideve_context*) {}
void quarn_opp_label_off(uint8_t*, dideve_context*) {}
// Nobody picks a uniform: the game decides.
void quarn_uniform_reset(uint32_t) {}
void quarn_uniform_picker(uint8_t*, dideve_context*) {}
}
