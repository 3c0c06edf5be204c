// A flat quad in one colour over the picture, with or without fog.
#include "display_list.hpp"

using namespace main_segment;

namespace {

constexpr uint32_t primitive_colour = 0xFA000000;
constexpr Command fog_state[] = {
    {0xE3000A01, 0x00100000}, {0xD9FFFFFF, 0x00010004}, {0xFCFFFFFF, 0xFFFDF638}, {0xE200001C, 0xC8112048}};
// Anti-aliased opaque surface without z-buffer, PRIMITIVE in both cycles.
constexpr Command plain_state[] = {{0xFCFFFFFF, 0xFFFDF6FB}, {0xE200001C, 0x00552048}};
constexpr Command quad[] = {{0x01004008, quad_vertices}, {0x06040200, 0x00020406}};

} // namespace

// a0 red, a1 green, a2 blue, a3 alpha: the low 8 bits of each.
extern "C" void func_80273594(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t colour =
        (low(ctx->r4) & 0xFF) << 24 | (low(ctx->r5) & 0xFF) << 16 | (low(ctx->r6) & 0xFF) << 8 | (low(ctx->r7) & 0xFF);
    const uint32_t pointer = frame_list_pointer(rdram, ctx);
    append_command(rdram, pointer, pipe_sync);
    append_command(rdram, pointer, primitive_colour, colour);
    if (word(rdram, fog_option) != 0)
        append_commands(rdram, pointer, fog_state);
    else
        append_commands(rdram, pointer, plain_state);
    append_commands(rdram, pointer, quad);
}
