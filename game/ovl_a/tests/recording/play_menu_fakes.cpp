/*
 * Replaces three routines of the play menus: each copies its four argument registers into one
 * shared record, and the lookup also answers a made-up play address. The record lives as long as
 * the program, so a test resets it before a run.
 */
#include "play_menu_fakes.hpp"

#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

namespace match_test {

namespace {

PlayMenuFakes fakes_now;

std::array<uint32_t, 4> arguments(const dideve_context* ctx) {
    return {static_cast<uint32_t>(ctx->r4), static_cast<uint32_t>(ctx->r5), static_cast<uint32_t>(ctx->r6),
            static_cast<uint32_t>(ctx->r7)};
}

} // namespace

PlayMenuFakes& menu_fakes() { return fakes_now; }
void reset_menu_fakes() { fakes_now = {}; }

uint32_t cell_play(uint32_t page, uint32_t cell, uint32_t kind) {
    // Page 1, cell 4 of kind 0 gives 0x80500140.
    return 0x80500000 + 0x1000 * kind + 0x100 * page + 0x10 * cell;
}

} // namespace match_test

extern "C" {
void ovl_a_func_8032D590(uint8_t*, dideve_context* ctx) {
    const auto a = match_test::arguments(ctx);
    match_test::fakes_now.lookups.push_back(a);
    // The kick is answered just for page 0 of kind 0; the default kick_cell matches no cell.
    const bool kick = a[3] == 0 && a[1] == 0 && a[2] == match_test::fakes_now.kick_cell;
    ctx->r2 = dideve::sign_extend(kick ? ovl_a::try_kick_play : match_test::cell_play(a[1], a[2], a[3]));
}
void ovl_a_func_8032F274(uint8_t*, dideve_context* ctx) {
    match_test::fakes_now.pages.push_back(match_test::arguments(ctx));
}
void ovl_a_func_8032FC94(uint8_t*, dideve_context* ctx) {
    match_test::fakes_now.own_pages.push_back(match_test::arguments(ctx));
}
}
