// Filling a sprite's image with one 16-bit colour, and its 4-bit mask where
// the image carries one; or its first width x height bytes with one byte.
#include "../boot_code.hpp"

using namespace boot;

namespace {

// The image record as the fills read it.
constexpr uint32_t sprite_image = 0x0C;
constexpr uint32_t image_format = 0x28;
constexpr uint32_t image_width = 0x2C;
constexpr uint32_t image_height = 0x30;
constexpr uint32_t image_texels = 0x3C;
constexpr int32_t format_masked = 0x13;

uint16_t texel(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha_bit) {
    return static_cast<uint16_t>(((red & 31) << 11) | ((green & 31) << 6) | ((blue & 31) << 1) | alpha_bit);
}

void fill_image(uint8_t* rdram, uint32_t sprite, uint16_t colour, uint8_t mask_byte) {
    const uint32_t image = word(rdram, sprite + sprite_image);
    const auto width = static_cast<int32_t>(word(rdram, image + image_width));
    const auto height = static_cast<int32_t>(word(rdram, image + image_height));
    if (width <= 0 || height <= 0)
        return;
    const uint32_t texels = word(rdram, image + image_texels);
    const uint32_t count = static_cast<uint32_t>(width) * static_cast<uint32_t>(height);
    for (uint32_t i = 0; i < count; ++i)
        half(rdram, texels + 2 * i) = colour;
    if (static_cast<int32_t>(word(rdram, image + image_format)) != format_masked)
        return;
    // The mask follows the texels at the next multiple of 8, two pixels a
    // byte, each row a whole number of bytes.
    const uint32_t mask = (texels + count * 2 + 7) & ~7u;
    const uint32_t mask_bytes = static_cast<uint32_t>(height) * ((static_cast<uint32_t>(width) + 1) >> 1);
    for (uint32_t i = 0; i < mask_bytes; ++i)
        byte(rdram, mask + i) = mask_byte;
}

} // namespace

// a0 sprite, a1 red, a2 green, a3 blue (5 bits each): opaque.
extern "C" void func_800103C0(uint8_t* rdram, dideve_context* ctx) {
    fill_image(rdram, low(ctx->r4), texel(low(ctx->r5), low(ctx->r6), low(ctx->r7), 1), 0xFF);
}

// The same with the alpha at sp + 0x10 (0-15): its low bit in the texels,
// all four bits in the mask.
extern "C" void func_8001048C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t alpha = incoming_argument(rdram, ctx, fifth_argument);
    fill_image(rdram, low(ctx->r4), texel(low(ctx->r5), low(ctx->r6), low(ctx->r7), alpha & 1),
               static_cast<uint8_t>((alpha & 15) * 0x11));
}

// a0 sprite, a1 byte value: width x height bytes of the texels, whatever the
// format.
extern "C" void func_80012E4C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t image = word(rdram, low(ctx->r4) + sprite_image);
    const auto width = static_cast<int32_t>(word(rdram, image + image_width));
    const auto height = static_cast<int32_t>(word(rdram, image + image_height));
    if (width <= 0 || height <= 0)
        return;
    set_arguments(ctx, word(rdram, image + image_texels), low(ctx->r5) & 0xFF,
                  static_cast<uint32_t>(width) * static_cast<uint32_t>(height));
    func_800268B0(rdram, ctx);
}
