// The game routines the week driver calls back, the call-site stack and
// the overlay's team list, answered from the test's world.
#include "hook_fakes.hpp"

#include <boot/functions.hpp>
#include <content/overlay_hooks.hpp>
#include <main_segment/functions.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/season_names.hpp>

#include <stdexcept>

using season_test::world;

namespace {

void called(const char* name) { world().calls.emplace_back(name); }

} // namespace

// The name is turned into text as it stands, so the test's list of calls shows which routines ran
// and in what order. The registers are left untouched.
#define RECORDED(function) \
    void function(uint8_t*, dideve_context*) { called(#function); }

extern "C" {
RECORDED(ovl_b_func_803003AC)
RECORDED(ovl_b_func_8030040C)
RECORDED(ovl_b_func_8030046C)
RECORDED(ovl_b_func_8030048C)
RECORDED(ovl_b_func_803004AC)
RECORDED(ovl_b_func_803004CC)
RECORDED(ovl_b_func_803004EC)
RECORDED(ovl_b_func_8030042C)
RECORDED(ovl_b_func_8030044C)
RECORDED(ovl_b_func_803003DC)
RECORDED(ovl_b_func_8030050C)
RECORDED(ovl_b_func_80300858)
RECORDED(ovl_b_func_8030052C)
RECORDED(func_8027BF50)
RECORDED(func_8027BF6C)
RECORDED(func_80005718)
RECORDED(func_8027BCF4)

void ovl_b_func_802FBAAC(uint8_t*, dideve_context*) { called("week set-up"); }
// The next fake answers only when the caller passes this result on in r4, with 1 in r5, and gives
// 0 otherwise.
void func_8025A26C(uint8_t*, dideve_context* ctx) { ctx->r2 = 0x1234; }
// The option value comes back in the upper half of v0.
void func_8025F098(uint8_t*, dideve_context* ctx) {
    ctx->r2 = ctx->r4 == 0x1234 && ctx->r5 == 1 ? static_cast<uint32_t>(world().option_word) << 16 : 0;
}
void ovl_b_func_80300FA0(uint8_t*, dideve_context* ctx) {
    called("rating");
    ctx->r2 = 950;
}
void ovl_b_func_802FD094(uint8_t* rdram, dideve_context* ctx) {
    called("season game");
    // Optional: a test that sets no function still gets the call recorded.
    if (world().season_game)
        world().season_game(rdram, ctx);
}

SiteStack* ss_current_stack() { return &world().stack; }
uint32_t quarn_ss_site(uint32_t function_vram, uint32_t call_vram) {
    // Only the call at this one address inside the week driver has a site the test can choose; any
    // other call gets 0.
    return function_vram == ovl_b::week_driver_routine && call_vram == 0x802FBD80 ? world().play_site : 0;
}
[[noreturn]] void ss_resume_fail(dideve_context*, uint32_t function_vram, uint32_t site) {
    // The function is declared never to return, so it throws; both numbers appear in decimal in
    // the message.
    throw std::runtime_error("resume failed at " + std::to_string(function_vram) + " site " + std::to_string(site));
}
}

std::vector<std::string> quarn::team_franchises() { return world().franchises; }
