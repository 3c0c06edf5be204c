// The text state that following prints use: position, font, owner, colour,
// transparency, justification and the glyph step.
#include "text_fonts.hpp"

using namespace main_segment;

// a0 x, a1 y (integers), a2 z (float bits).
extern "C" void func_80279670(uint8_t* rdram, dideve_context* ctx) {
    single(rdram, text_x) = static_cast<float>(as_signed(low(ctx->r4)));
    single(rdram, text_y) = static_cast<float>(as_signed(low(ctx->r5)));
    word(rdram, text_z) = low(ctx->r6);
}

extern "C" void func_802796A4(uint8_t* rdram, dideve_context* ctx) {
    select_font(rdram, find_font(rdram, low(ctx->r4)));
}

extern "C" void func_80279748(uint8_t* rdram, dideve_context* ctx) { word(rdram, text_owner) = low(ctx->r4); }

extern "C" void func_802796EC(uint8_t* rdram, dideve_context* ctx) { word(rdram, text_colour) = low(ctx->r4); }

extern "C" void func_80279704(uint8_t* rdram, dideve_context* ctx) { word(rdram, text_transparency) = low(ctx->r4); }

extern "C" void func_80279710(uint8_t* rdram, dideve_context* ctx) { word(rdram, text_justification) = low(ctx->r4); }

extern "C" void func_80279730(uint8_t* rdram, dideve_context* ctx) { single(rdram, text_glyph_step) = ctx->f12.fl; }
