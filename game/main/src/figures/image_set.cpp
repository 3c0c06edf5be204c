// The match's set of nine images, acquired from the image cache, and the
// load of one of them as two texture layers: its RGBA 16-bit texels into
// tile 0 and the 4-bit intensity layer that follows them into tile 1.
#include "texture_loads.hpp"

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace main_segment;

namespace {

// Frame of the acquisition: the cache's four loader options at sp+0x10 on,
// then s0 (the image, kept across each acquisition).
constexpr uint32_t acquire_frame_size = 0x28;
constexpr uint32_t acquire_options = 0x10;
constexpr uint32_t acquire_option_count = 4;
constexpr uint32_t frame_saved_s0 = 0x20;

constexpr uint32_t set_key = 1;
constexpr uint32_t set_flags = 0;
constexpr uint32_t may_share = 0;

// A block load takes at most 2048 texels (an 11-bit count).
constexpr int32_t max_block_count = 0x7FF;

constexpr uint32_t field(uint32_t value) { return value & 0xFFF; }

// The block load's row step: 2048 over the 64-bit words of a row, rounded
// up; 0x800 for rows narrower than a word.
uint32_t row_step(uint32_t words_per_row) {
    if (words_per_row == 0)
        return 0x800;
    return field((0x7FF + words_per_row) / words_per_row);
}

uint32_t block_count(uint32_t texels_less_one) {
    return field(static_cast<uint32_t>(std::min(as_signed(texels_less_one), max_block_count)));
}

uint32_t tile_size(uint32_t tile, uint32_t width, uint32_t height) {
    return tile << 24 | field((width - 1) * 4) << 12 | field((height - 1) * 4);
}

} // namespace

extern "C" void func_802737B0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802737B0, 0x802737B0) {
        open_frame(ctx, acquire_frame_size);
        frame_word(rdram, ctx, frame_saved_s0) = low((ctx->r16));
        for (ctx->r16 = 0; s0(ctx) < image_set_count; ctx->r16 += 1) {
            set_arguments(ctx, word(rdram, image_set_ids + 4 * s0(ctx)), set_key, set_flags, may_share);
            for (uint32_t option = 0; option < acquire_option_count; ++option)
                frame_word(rdram, ctx, acquire_options + 4 * option) = 0;
            QUARN_CALL(acquire, func_80275BCC);
            word(rdram, image_set_records + 4 * s0(ctx)) = low(ctx->r2);
        }
        ctx->r16 = sign_extend(frame_word(rdram, ctx, frame_saved_s0));
        close_frame(ctx, acquire_frame_size);
    }
}

// a0 index 0-8 into the acquired images. A slot whose image could not be
// acquired (or an index past the nine) has no record to read: nothing is
// loaded, and the texture already loaded stays.
extern "C" void func_8027387C(uint8_t* rdram, dideve_context* ctx) {
    if (low(ctx->r4) >= image_set_count)
        return;
    const uint32_t record = word(rdram, image_set_records + 4 * low(ctx->r4));
    if (record == 0)
        return;
    const uint32_t width = word(rdram, record + image::width);
    const uint32_t height = word(rdram, record + image::height);
    const uint32_t texels = word(rdram, record + image::pixels);
    const uint32_t pointer = frame_list_pointer(rdram, ctx);

    const uint32_t colour_line = ((width * 0x80 + 0x1C0) & 0x3FE00) >> 9;
    const Command colour_layer[] = {
        {0xFD100000, texels},
        {0xF5100000, 0x07080200},
        load_sync,
        {0xF3000000, 0x07000000 | block_count(width * height - 1) << 12 | row_step(width / 4)},
        pipe_sync,
        {0xF5100000 | colour_line << 9, 0x00080200},
        {0xF2000000, tile_size(0, width, height)},
    };
    append_commands(rdram, pointer, colour_layer);

    const uint32_t even_width = (width + 1) & ~1u;
    const uint32_t intensity_line = ((even_width / 2 + 7) / 8) & 0x1FF;
    const Command intensity_layer[] = {
        {0xFD900000, texels + 2 * width * height},
        {0xF5900100, 0x07080200},
        load_sync,
        {0xF3000000, 0x07000000 | block_count((even_width * height + 3) / 4 - 1) << 12 | row_step(even_width / 16)},
        pipe_sync,
        {0xF5800100 | intensity_line << 9, 0x01080200},
        {0xF2000000, tile_size(1, even_width, height)},
    };
    append_commands(rdram, pointer, intensity_layer);
}
