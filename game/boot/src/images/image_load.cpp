// Loading a whole file into arena A, and the openers that lead to it by
// index, identifier or name. An image's header is copied for the caller and
// its texel address set to the data after the header.
#include "../files/file_layout.hpp"
#include "../boot_code.hpp"
#include "image_layout.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// func_800143A8's frame.
constexpr uint32_t load_frame_size = 0x30;
constexpr uint32_t load_file = 0x18;
constexpr uint32_t load_header_destination = 0x1C;
constexpr uint32_t load_size = 0x20;
constexpr uint32_t load_block = 0x24;
constexpr uint32_t load_result = 0x28;

// The openers' frame: the caller's header destination.
constexpr uint32_t opener_frame_size = 0x20;
constexpr uint32_t opener_header_destination = 0x18;

uint32_t arena_a(uint8_t* rdram) { return word(rdram, arena_a_heap); }

// The file's words are in the block: point the header at the texels and
// keep the block only when the header describes an image the file holds.
// A header claiming more than the file brings would let the drawing and
// pasting code run past the block, so such a file is refused as a failed
// load is.
bool accept_loaded(uint8_t* rdram, uint32_t block, uint32_t size) {
    word(rdram, block + image::header_texels) = block + image::header_size;
    return image::header_fits_file(rdram, block, size - image::header_size);
}

// Opener: keeps the caller's a1 and hands the boot segment's constant to the
// open in its place.
void begin_open(uint8_t* rdram, dideve_context* ctx) {
    open_frame(ctx, opener_frame_size);
    frame_word(rdram, ctx, opener_header_destination) = low(ctx->r5);
    ctx->r5 = sign_extend(loader_open_argument);
}

// After the open: false (v0 = 0, frame closed) when no file opened, else
// the arguments of the whole-file load.
bool opened(uint8_t* rdram, dideve_context* ctx) {
    if (low(ctx->r2) == 0) {
        close_frame(ctx, opener_frame_size);
        return false;
    }
    set_arguments(ctx, low(ctx->r2), frame_word(rdram, ctx, opener_header_destination));
    return true;
}

} // namespace

// a0 open file, a1 32-byte header destination → v0 the block in arena A, or
// 0. The file is closed in every case.
extern "C" void func_800143A8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800143A8, 0x800143A8) {
        open_frame(ctx, load_frame_size);
        frame_word(rdram, ctx, load_file) = low(ctx->r4);
        frame_word(rdram, ctx, load_header_destination) = low(ctx->r5);
        frame_word(rdram, ctx, load_size) = word(rdram, low(ctx->r4) + fs::file_size);
        frame_word(rdram, ctx, load_block) = 0;
        frame_word(rdram, ctx, load_result) = 0;
        // A file shorter than its header has no texel address to set.
        if (frame_word(rdram, ctx, load_size) >= image::header_size) {
            set_arguments(ctx, frame_word(rdram, ctx, load_size), arena_a(rdram));
            QUARN_CALL(allocate, heap_alloc);
            frame_word(rdram, ctx, load_block) = low(ctx->r2);
        }
        if (frame_word(rdram, ctx, load_block) == 0) {
            print_debug(rdram, ctx, message_image_memory, frame_word(rdram, ctx, load_size));
        } else {
            set_arguments(ctx, frame_word(rdram, ctx, load_block), frame_word(rdram, ctx, load_size), 1,
                          frame_word(rdram, ctx, load_file));
            QUARN_CALL(read, func_80001EE8);
            if (accept_loaded(rdram, frame_word(rdram, ctx, load_block), frame_word(rdram, ctx, load_size))) {
                frame_word(rdram, ctx, load_result) = frame_word(rdram, ctx, load_block);
            } else {
                print_debug(rdram, ctx, message_image_memory, frame_word(rdram, ctx, load_size));
                set_arguments(ctx, frame_word(rdram, ctx, load_block), arena_a(rdram));
                QUARN_CALL(release, func_800028F0);
            }
        }
        set_arguments(ctx, frame_word(rdram, ctx, load_file));
        QUARN_CALL(close, func_80001D9C);
        {
            const uint32_t block = frame_word(rdram, ctx, load_result);
            if (block != 0) {
                set_arguments(ctx, frame_word(rdram, ctx, load_header_destination), block, image::header_size);
                memcpy_dideve(rdram, ctx);
            }
            set_result(ctx, block);
        }
        close_frame(ctx, load_frame_size);
    }
}

// a0 file index, a1 header destination → v0 block or 0.
extern "C" void func_800142D0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800142D0, 0x800142D0) {
        begin_open(rdram, ctx);
        QUARN_CALL(open, func_80001AAC);
        if (!opened(rdram, ctx))
            return;
        QUARN_CALL(load, func_800143A8);
        close_frame(ctx, opener_frame_size);
    }
}

// a0 file identifier, a1 header destination → v0 block or 0.
extern "C" void func_80014318(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80014318, 0x80014318) {
        begin_open(rdram, ctx);
        QUARN_CALL(open, func_80001B64);
        if (!opened(rdram, ctx))
            return;
        QUARN_CALL(load, func_800143A8);
        close_frame(ctx, opener_frame_size);
    }
}

// a0 file name, a1 header destination → v0 block or 0.
extern "C" void func_80014360(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80014360, 0x80014360) {
        begin_open(rdram, ctx);
        QUARN_CALL(open, func_80001C2C);
        if (!opened(rdram, ctx))
            return;
        QUARN_CALL(load, func_800143A8);
        close_frame(ctx, opener_frame_size);
    }
}

// The same as func_800142D0.
extern "C" void func_800144A4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800144A4, 0x800144A4) {
        begin_open(rdram, ctx);
        QUARN_CALL(open, func_80001AAC);
        if (!opened(rdram, ctx))
            return;
        QUARN_CALL(load, func_800143A8);
        close_frame(ctx, opener_frame_size);
    }
}

// The same as func_80014360.
extern "C" void func_800144F0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_800144F0, 0x800144F0) {
        begin_open(rdram, ctx);
        QUARN_CALL(open, func_80001C2C);
        if (!opened(rdram, ctx))
            return;
        QUARN_CALL(load, func_800143A8);
        close_frame(ctx, opener_frame_size);
    }
}
