// The render-state callbacks the player passes call around each of a
// player's display lists: highlighted players are drawn with the primitive
// colour added, and head variant 2 without back-face culling.
#include "display_list.hpp"

using namespace main_segment;

namespace {

constexpr Command culling_off{0xD9FFFBFF, 0x00000000};
constexpr Command culling_on{0xD9FFFFFF, 0x00000400};
// Colour TEXEL0 x primitive LOD fraction + PRIMITIVE, alpha TEXEL0.
constexpr Command combine_a_fog{0xFC177FFF, 0xFFFDF238};
constexpr Command combine_a_plain{0xFC177E2E, 0xFFFDF2F9};
// Colour and alpha TEXEL0.
constexpr Command combine_b_fog{0xFCFFFFFF, 0xFFFCF238};
constexpr Command combine_b_plain{0xFCFFFFFF, 0xFFFCF279};

void append(uint8_t* rdram, dideve_context* ctx, Command command) {
    append_command(rdram, frame_list_pointer(rdram, ctx), command);
}

void combine_a(uint8_t* rdram, dideve_context* ctx) {
    append(rdram, ctx, word(rdram, fog_option) != 0 ? combine_a_fog : combine_a_plain);
}

void combine_b(uint8_t* rdram, dideve_context* ctx) {
    append(rdram, ctx, word(rdram, fog_option) != 0 ? combine_b_fog : combine_b_plain);
}

} // namespace

extern "C" void func_802710F0(uint8_t*, dideve_context*) {}

extern "C" void func_802711BC(uint8_t* rdram, dideve_context* ctx) { combine_a(rdram, ctx); }

extern "C" void func_80271210(uint8_t* rdram, dideve_context* ctx) { combine_b(rdram, ctx); }

extern "C" void func_80271264(uint8_t* rdram, dideve_context* ctx) { append(rdram, ctx, culling_off); }

extern "C" void func_8027128C(uint8_t* rdram, dideve_context* ctx) { append(rdram, ctx, culling_on); }

extern "C" void func_802712B8(uint8_t* rdram, dideve_context* ctx) {
    append(rdram, ctx, culling_off);
    combine_a(rdram, ctx);
}

extern "C" void func_80271324(uint8_t* rdram, dideve_context* ctx) {
    append(rdram, ctx, culling_on);
    combine_b(rdram, ctx);
}
