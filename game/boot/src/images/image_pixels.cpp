// Copying an image's pixels and the first 32 bytes of its palette (16
// RGBA16 colours) to memory the caller owns, through a whole-file load.
#include "../files/file_layout.hpp"
#include "../boot_code.hpp"
#include "image_layout.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

constexpr uint32_t pixels_frame_size = 0x50;
constexpr uint32_t pixels_destination = 0x18;
constexpr uint32_t palette_destination = 0x1C;
constexpr uint32_t pixels_file_size = 0x20;
constexpr uint32_t pixels_block = 0x24;
constexpr uint32_t pixels_header = 0x28; // 32 bytes

constexpr uint32_t palette_copy_bytes = 0x20;

void begin_pixels(uint8_t* rdram, dideve_context* ctx) {
    open_frame(ctx, pixels_frame_size);
    frame_word(rdram, ctx, pixels_destination) = low(ctx->r5);
    frame_word(rdram, ctx, palette_destination) = low(ctx->r6);
    ctx->r5 = sign_extend(loader_open_argument);
}

// After the open: false (frame closed) when no file opened, else the
// arguments of the whole-file load into the frame's header.
bool take_opened(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t file = low(ctx->r2);
    if (file == 0) {
        close_frame(ctx, pixels_frame_size);
        return false;
    }
    frame_word(rdram, ctx, pixels_file_size) = word(rdram, file + fs::file_size);
    set_arguments(ctx, file, low(ctx->r29) + pixels_header);
    return true;
}

// After the load: false (frame closed) when it failed; no header, nothing
// to copy.
bool take_block(uint8_t* rdram, dideve_context* ctx) {
    frame_word(rdram, ctx, pixels_block) = low(ctx->r2);
    if (low(ctx->r2) != 0)
        return true;
    close_frame(ctx, pixels_frame_size);
    return false;
}

// Pixels and palette to their destinations; false when the image does not
// hold them. CI4 rows are whole bytes (an odd width gets a pad texel); every
// other format counts one byte a texel here. The palette lies at the next
// multiple of 8 after the pixels. Both ranges are checked against the file
// first, so a header that overstates the image copies nothing.
bool copy_pixels(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t header = low(ctx->r29) + pixels_header;
    const auto format = static_cast<int32_t>(word(rdram, header + image::header_format));
    const uint64_t width = word(rdram, header + image::header_width);
    const uint64_t height = word(rdram, header + image::header_height);
    const uint64_t pixel_bytes = format == image::ci4 ? (width + (width & 1)) / 2 * height : width * height;
    const uint64_t palette_offset = image::round_up_8(pixel_bytes);
    if (palette_offset + palette_copy_bytes > frame_word(rdram, ctx, pixels_file_size) - image::header_size) {
        print_debug(rdram, ctx, message_image_memory, frame_word(rdram, ctx, pixels_file_size));
        return false;
    }
    const uint32_t texels = word(rdram, header + image::header_texels);
    set_arguments(ctx, frame_word(rdram, ctx, pixels_destination), texels, static_cast<uint32_t>(pixel_bytes));
    memcpy_dideve(rdram, ctx);
    set_arguments(ctx, frame_word(rdram, ctx, palette_destination), texels + static_cast<uint32_t>(palette_offset),
                  palette_copy_bytes);
    memcpy_dideve(rdram, ctx);
    return true;
}

void set_release(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, frame_word(rdram, ctx, pixels_block), word(rdram, arena_a_heap));
}

} // namespace

// a0 file index, a1 pixel destination, a2 palette destination.
extern "C" void func_80014938(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80014938, 0x80014938) {
        begin_pixels(rdram, ctx);
        QUARN_CALL(open, func_80001AAC);
        if (!take_opened(rdram, ctx))
            return;
        QUARN_CALL(load, func_800143A8);
        if (!take_block(rdram, ctx))
            return;
        copy_pixels(rdram, ctx);
        set_release(rdram, ctx);
        QUARN_CALL(release, func_800028F0);
        close_frame(ctx, pixels_frame_size);
    }
}

// a0 file identifier, a1 pixel destination, a2 palette destination: as
// func_80014938, telling the loader hooks and, once the pixels are there,
// the scoreboard digits.
extern "C" void func_80014B54(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80014B54, 0x80014B54) {
        quarn_loader_enter(low(ctx->r4), low(ctx->r31));
        begin_pixels(rdram, ctx);
        QUARN_CALL(open, func_80001B64);
        quarn_loader_opened(rdram, low(ctx->r2));
        if (!take_opened(rdram, ctx))
            return;
        QUARN_CALL(load, func_800143A8);
        if (!take_block(rdram, ctx))
            return;
        if (copy_pixels(rdram, ctx))
            quarn_board_image(frame_word(rdram, ctx, pixels_destination));
        set_release(rdram, ctx);
        QUARN_CALL(release, func_800028F0);
        close_frame(ctx, pixels_frame_size);
    }
}
