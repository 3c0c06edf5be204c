// The menus' shared words: the game mode's rule record, the submenu-open
// flag and the options-strip panel state, and the two empty routines.
#include "menu_code.hpp"

using namespace main_segment;

// v0 = the rule record of the game mode (mode 1: record 2, mode 2: record
// 3, any other: record 1); v1 = the game-mode word.
extern "C" void func_8025A26C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t mode = word(rdram, game_mode);
    set_result(ctx, mode == 1 ? 2 : mode == 2 ? 3 : 1);
    ctx->r3 = sign_extend(mode);
}

// a0 = 3 asks the next panel opening to be instant; any other value is the
// panel state, and 0 also puts the strip's selection back to the start.
extern "C" void func_8025BF0C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t value = low(ctx->r4);
    if (value == 3) {
        word(rdram, instant_open) = 1;
        return;
    }
    word(rdram, panel_state) = value;
    if (value == 0)
        word(rdram, selected_option) = 0;
}

extern "C" void func_8025A17C(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, word(rdram, submenu_open)); }

extern "C" void func_8025A188(uint8_t* rdram, dideve_context* ctx) { word(rdram, submenu_open) = low(ctx->r4); }

// The no-op process the game mode menu starts on cursor moves, and its twin.
extern "C" void func_8025A194(uint8_t*, dideve_context*) {}
extern "C" void func_80258B14(uint8_t*, dideve_context*) {}
