// The getters menus and match code read the switch words through.
#include "main_code.hpp"

using namespace main_segment;

// Hands out the words the switch poll leaves behind. The current words are stored inverted and
// turned back here, so a closed switch reads as 1; edges and raw bytes are returned as stored.
extern "C" void func_80276ED8(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, ~word(rdram, player_current)); }

extern "C" void func_80276F08(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, word(rdram, player_presses)); }

extern "C" void func_80276ECC(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, word(rdram, raw_switch_bytes)); }

extern "C" void func_80276EF8(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, ~word(rdram, system_current)); }

extern "C" void func_80276F20(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, word(rdram, system_presses)); }

// A poll clears the marker, so afterwards this gives 0xFFFFFFFF.
extern "C" void func_80276EE8(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, ~word(rdram, poll_marker)); }
