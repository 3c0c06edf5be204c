// Blank images in arena A, which the game composes text and pictures into,
// and giving image blocks back.
#include "../boot_code.hpp"
#include "image_layout.hpp"
#include "../library_code.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

constexpr uint32_t blank_frame_size = 0x30;
constexpr uint32_t blank_width = 0x18;
constexpr uint32_t blank_height = 0x1C;
constexpr uint32_t blank_format = 0x20;
constexpr uint32_t blank_header_destination = 0x24;
constexpr uint32_t blank_bytes = 0x28;

// Texel bytes by format; the masked formats keep their mask after the
// texels at the next multiple of 8, in rows of whole bytes. No palette space
// is reserved. 32-bit arithmetic, as the console does it.
uint32_t texel_bytes(int32_t format, int32_t width, int32_t height) {
    const int32_t n = wrapping_multiply(width, height);
    const auto mask = static_cast<uint32_t>(wrapping_multiply(wrapping_add(width, 1) / 2, height));
    switch (format) {
    case image::rgba16:
        return 2 * static_cast<uint32_t>(n);
    case image::ci4:
    case image::i4:
        return static_cast<uint32_t>(((width & 1) != 0 ? wrapping_add(n, height) : n) / 2);
    case image::rgba16_masked:
        return image::round_up_8(2 * static_cast<uint32_t>(n)) + mask;
    case image::ci8_masked:
        return image::round_up_8(static_cast<uint32_t>(n)) + mask;
    case image::ci4_masked:
    case image::ia8:
        return image::round_up_8(static_cast<uint32_t>(n / 2)) + mask;
    default:
        return static_cast<uint32_t>(n);
    }
}

} // namespace

// a0 width, a1 height, a2 format code, a3 header destination → v0 the block
// (header, then texels), or 0.
extern "C" void func_8001453C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8001453C, 0x8001453C) {
        open_frame(ctx, blank_frame_size);
        frame_word(rdram, ctx, blank_width) = low(ctx->r4);
        frame_word(rdram, ctx, blank_height) = low(ctx->r5);
        frame_word(rdram, ctx, blank_format) = low(ctx->r6);
        frame_word(rdram, ctx, blank_header_destination) = low(ctx->r7);
        frame_word(rdram, ctx, blank_bytes) =
            image::header_size + texel_bytes(static_cast<int32_t>(low(ctx->r6)), static_cast<int32_t>(low(ctx->r4)),
                                             static_cast<int32_t>(low(ctx->r5)));
        set_arguments(ctx, frame_word(rdram, ctx, blank_bytes), word(rdram, arena_a_heap));
        QUARN_CALL(allocate, heap_alloc);
        {
            const uint32_t block = low(ctx->r2);
            if (block == 0) {
                print_debug(rdram, ctx, message_image_memory, frame_word(rdram, ctx, blank_bytes));
                set_result(ctx, 0);
                close_frame(ctx, blank_frame_size);
                return;
            }
            word(rdram, block + image::header_format) = frame_word(rdram, ctx, blank_format);
            word(rdram, block + image::header_width) = frame_word(rdram, ctx, blank_width);
            word(rdram, block + image::header_height) = frame_word(rdram, ctx, blank_height);
            word(rdram, block + image::header_word_4) = 0;
            word(rdram, block + image::header_word_5) = 0;
            word(rdram, block + image::header_texels) = block + image::header_size;
            set_arguments(ctx, frame_word(rdram, ctx, blank_header_destination), block, image::header_size);
            memcpy_dideve(rdram, ctx);
            set_result(ctx, block);
        }
        close_frame(ctx, blank_frame_size);
    }
}

// a0 block: back into arena A.
extern "C" void func_800146F0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800146F0, 0x800146F0) {
        ctx->r5 = sign_extend(word(rdram, arena_a_heap));
        QUARN_CALL(release, func_800028F0);
    }
}
