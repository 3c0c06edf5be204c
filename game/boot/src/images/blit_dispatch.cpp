// The blit dispatcher: one sprite's image (or a rectangle of it) pasted into
// another's, clipped to the destination and handed to the routine for the
// pair of formats; the cell wrapper; and the CI4 paste between bare buffers.
#include "blit_layout.hpp"
#include "image_layout.hpp"
#include "../library_code.hpp"

#include <algorithm>

using namespace boot;

namespace {

constexpr uint32_t dispatch_frame_size = 0x58;
constexpr uint32_t dispatch_block = 0x18;
constexpr uint32_t cell_frame_size = 0x20;

constexpr uint32_t sprite_image = 0x0C;
constexpr uint32_t sprite_source_mode = 0x98;
constexpr uint32_t sprite_cell_width = 0xAC; // s16, then height and index
constexpr uint32_t sprite_cell_height = 0xAE;
constexpr uint32_t sprite_cell_index = 0xB0;
constexpr int32_t source_mode_cell = 2;

struct Image {
    int32_t format;
    int32_t width;
    int32_t height;
    uint32_t texels;
};

Image image_of(uint8_t* rdram, uint32_t sprite_record) {
    const uint32_t record = word(rdram, sprite_record + sprite_image);
    return {static_cast<int32_t>(word(rdram, record + image::record_format)),
            static_cast<int32_t>(word(rdram, record + image::record_width)),
            static_cast<int32_t>(word(rdram, record + image::record_height)),
            word(rdram, record + image::record_texels)};
}

// Palettes and masks follow the texels at the next multiple of 8, the mask
// after the palette where there is one. 32-bit arithmetic, as the console's.
uint32_t after_texels(const Image& image, int32_t bytes) {
    return image.texels + image::round_up_8(static_cast<uint32_t>(bytes));
}
int32_t area(const Image& image) { return wrapping_multiply(image.width, image.height); }
int32_t even_4bit_bytes(const Image& image) {
    return wrapping_multiply(wrapping_add(image.width, image.width & 1), image.height) / 2;
}

struct Paste {
    int64_t x;
    int64_t y;
    int64_t left;
    int64_t top;
    int64_t right;
    int64_t bottom;
};

// Nothing when the paste starts right of or below the destination's last
// texel. A paste starting left of or above the destination skips the hidden
// part of the source (the console restarted the source at the hidden
// width, whatever column it began at); one reaching past the right or the
// bottom edge is cut there. Every write lands inside the destination.
bool clip(Paste& paste, int64_t width, int64_t height) {
    if (paste.x > width - 1 || paste.y > height - 1)
        return false;
    if (paste.x < 0) {
        paste.left -= paste.x;
        paste.x = 0;
    }
    if (paste.y < 0) {
        paste.top -= paste.y;
        paste.y = 0;
    }
    if (paste.x + (paste.right - paste.left) > width - 1)
        paste.right = paste.left + (width - paste.x);
    if (paste.y + (paste.bottom - paste.top) > height - 1)
        paste.bottom = paste.top + (height - paste.y);
    return true;
}

void set_field(uint8_t* rdram, uint32_t block, uint32_t offset, int64_t value) {
    word(rdram, block + offset) = static_cast<uint32_t>(value);
}

void set_rectangle(uint8_t* rdram, uint32_t block, const Paste& paste) {
    set_field(rdram, block, blit::destination_x, paste.x);
    set_field(rdram, block, blit::destination_y, paste.y);
    set_field(rdram, block, blit::source_left, paste.left);
    set_field(rdram, block, blit::source_right, paste.right);
    set_field(rdram, block, blit::source_top, paste.top);
    set_field(rdram, block, blit::source_bottom, paste.bottom);
}

struct Pair {
    int32_t destination;
    int32_t source;
    dideve_func_t* routine;
};

constexpr Pair pairs[] = {
    {image::rgba16, image::ci4, func_800109F4},
    {image::rgba16, image::i4, func_80010D78},
    {image::rgba16, image::rgba16_masked, func_8001057C},
    {image::rgba16, image::ci8_masked, func_800107B4},
    {image::rgba16, image::ci4_masked, func_80010B10},
    {image::rgba16, image::ia8, func_80010FA0},
    {image::rgba16_masked, image::rgba16, func_800111AC},
    {image::rgba16_masked, image::rgba16_masked, func_800112FC},
    {image::rgba16_masked, image::ci8, func_80011600},
    {image::rgba16_masked, image::ci8_masked, func_80011750},
    {image::rgba16_masked, image::ci4, func_80011A58},
    {image::rgba16_masked, image::ci4_masked, func_80011BE0},
    {image::rgba16_masked, image::i4, func_80011F10},
    {image::rgba16_masked, image::ia8, func_800121F4},
    {image::ci4, image::ci4, func_800124D8},
};

void run_pair(uint8_t* rdram, dideve_context* ctx, uint32_t block, int32_t destination, int32_t source) {
    // Two pairs the dispatcher pastes itself: opaque CI8 and RGBA16 texels.
    if (destination == image::rgba16 && (source == image::ci8 || source == image::rgba16)) {
        blit::paste(rdram, block, source == image::ci8 ? blit::Source::ci8 : blit::Source::texel16,
                    blit::Rule::copy_opaque, blit::Destination::rgba16);
        return;
    }
    const auto found = std::ranges::find_if(
        pairs, [&](const Pair& pair) { return pair.destination == destination && pair.source == source; });
    if (found == std::end(pairs))
        return;
    set_arguments(ctx, block);
    found->routine(rdram, ctx);
}

} // namespace

// a0 destination sprite, a1 dx, a2 dy, a3 source sprite, sp+0x10 .. sp+0x1C
// the source rectangle [left, right) x [top, bottom) as left, top, right,
// bottom.
extern "C" void func_8001288C(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t destination = low(ctx->r4);
    const uint32_t source = low(ctx->r7);
    Paste paste{static_cast<int32_t>(low(ctx->r5)),
                static_cast<int32_t>(low(ctx->r6)),
                static_cast<int32_t>(incoming_argument(rdram, ctx, fifth_argument)),
                static_cast<int32_t>(incoming_argument(rdram, ctx, sixth_argument)),
                static_cast<int32_t>(incoming_argument(rdram, ctx, seventh_argument)),
                static_cast<int32_t>(incoming_argument(rdram, ctx, eighth_argument))};
    const FrameScope frame(ctx, dispatch_frame_size);
    const uint32_t block = low(ctx->r29) + dispatch_block;
    const Image from = image_of(rdram, source);
    const Image to = image_of(rdram, destination);
    uint32_t source_palette = 0;
    uint32_t source_mask = 0;
    switch (from.format) {
    case image::rgba16_masked:
        source_mask = after_texels(from, wrapping_multiply(2, area(from)));
        break;
    case image::ci8:
        source_palette = after_texels(from, area(from));
        break;
    case image::ci8_masked:
        source_palette = after_texels(from, area(from));
        source_mask = source_palette + image::ci8_palette_bytes;
        break;
    case image::ci4:
        source_palette = after_texels(from, even_4bit_bytes(from));
        break;
    case image::ci4_masked:
        source_palette = after_texels(from, even_4bit_bytes(from));
        source_mask = source_palette + image::ci4_palette_bytes;
        break;
    default:
        break;
    }
    const uint32_t destination_palette = after_texels(to, wrapping_multiply(to.width / 2, to.height));
    const uint32_t destination_mask = after_texels(to, wrapping_multiply(2, area(to)));
    word(rdram, block + blit::destination_record) = destination;
    word(rdram, block + blit::source_record) = source;
    word(rdram, block + blit::source_palette) = source_palette;
    word(rdram, block + blit::destination_palette) = to.format == image::ci4 ? destination_palette : 0;
    word(rdram, block + blit::source_mask) = source_mask;
    word(rdram, block + blit::destination_mask) = to.format == image::rgba16_masked ? destination_mask : 0;
    word(rdram, block + blit::destination_texels) = to.texels;
    word(rdram, block + blit::source_texels) = from.texels;
    word(rdram, block + blit::destination_width) = static_cast<uint32_t>(to.width);
    word(rdram, block + blit::source_width) = static_cast<uint32_t>(from.width);
    if (!clip(paste, to.width, to.height))
        return;
    set_rectangle(rdram, block, paste);
    run_pair(rdram, ctx, block, to.format, from.format);
}

// a0 destination sprite, a1 dx, a2 dy, a3 source sprite: the source's
// current cell when it draws from a sheet, else its whole image.
extern "C" void func_800126D0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t source = low(ctx->r7);
    const Image from = image_of(rdram, source);
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = from.width;
    int32_t bottom = from.height;
    if (static_cast<int32_t>(word(rdram, source + sprite_source_mode)) == source_mode_cell) {
        const auto cell_width = static_cast<int16_t>(half(rdram, source + sprite_cell_width));
        const auto cell_height = static_cast<int16_t>(half(rdram, source + sprite_cell_height));
        const int64_t position = cell_width * static_cast<int16_t>(half(rdram, source + sprite_cell_index));
        left = static_cast<int32_t>(position);
        if (position >= from.width && from.width != 0) {
            left = static_cast<int32_t>(position % from.width);
            top = wrapping_multiply(static_cast<int32_t>(position / from.width), cell_height);
        }
        right = wrapping_add(left, cell_width);
        bottom = wrapping_add(top, cell_height);
    }
    const FrameScope frame(ctx, cell_frame_size);
    set_stack_arguments(rdram, ctx,
                        {static_cast<uint32_t>(left), static_cast<uint32_t>(top), static_cast<uint32_t>(right),
                         static_cast<uint32_t>(bottom)});
    func_8001288C(rdram, ctx);
}

// a0 destination texels, a1 destination palette, a2 destination width, a3
// destination height, sp+0x10 dx, sp+0x14 dy, sp+0x18 source texels, sp+0x1C
// source palette, sp+0x20 source width, sp+0x24 source height (not read),
// sp+0x28 .. sp+0x34 the source rectangle as left, top, right, bottom.
extern "C" void func_80012794(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t destination_texels = low(ctx->r4);
    const uint32_t destination_palette = low(ctx->r5);
    const auto width = static_cast<int32_t>(low(ctx->r6));
    const auto height = static_cast<int32_t>(low(ctx->r7));
    Paste paste{as_signed(incoming_argument(rdram, ctx, fifth_argument)),
                as_signed(incoming_argument(rdram, ctx, sixth_argument)),
                as_signed(incoming_argument(rdram, ctx, eleventh_argument)),
                as_signed(incoming_argument(rdram, ctx, twelfth_argument)),
                as_signed(incoming_argument(rdram, ctx, thirteenth_argument)),
                as_signed(incoming_argument(rdram, ctx, fourteenth_argument))};
    const uint32_t source_texels = incoming_argument(rdram, ctx, seventh_argument);
    const uint32_t source_palette = incoming_argument(rdram, ctx, eighth_argument);
    const uint32_t source_width = incoming_argument(rdram, ctx, ninth_argument);
    const FrameScope frame(ctx, dispatch_frame_size);
    const uint32_t block = low(ctx->r29) + dispatch_block;
    for (uint32_t offset = 0; offset < blit::block_size; offset += 4)
        word(rdram, block + offset) = 0;
    word(rdram, block + blit::source_palette) = source_palette;
    word(rdram, block + blit::destination_palette) = destination_palette;
    word(rdram, block + blit::destination_texels) = destination_texels;
    word(rdram, block + blit::source_texels) = source_texels;
    word(rdram, block + blit::destination_width) = static_cast<uint32_t>(width);
    word(rdram, block + blit::source_width) = source_width;
    if (!clip(paste, width, height))
        return;
    set_rectangle(rdram, block, paste);
    set_arguments(ctx, block);
    func_800124D8(rdram, ctx);
}
