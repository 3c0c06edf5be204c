// Copying a file without its 32-byte header to memory the caller owns: the
// file passes through a block of arena A on its way.
#include "../files/file_layout.hpp"
#include "../boot_code.hpp"
#include "image_layout.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

constexpr uint32_t copy_frame_size = 0x30;
constexpr uint32_t copy_destination = 0x18;
constexpr uint32_t copy_file = 0x1C;
constexpr uint32_t copy_size = 0x20;
constexpr uint32_t copy_block = 0x24;

void begin_copy(uint8_t* rdram, dideve_context* ctx) {
    open_frame(ctx, copy_frame_size);
    frame_word(rdram, ctx, copy_destination) = low(ctx->r5);
    frame_word(rdram, ctx, copy_block) = 0;
    ctx->r5 = sign_extend(body_copy_open_argument);
}

// After the open: true with the arguments of the block's allocation when
// there is a body to copy. A file shorter than its header has none; copying
// "size - 32" bytes of it would run on for nearly 4 GiB.
bool take_opened(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t file = low(ctx->r2);
    frame_word(rdram, ctx, copy_file) = file;
    if (file == 0)
        return false;
    frame_word(rdram, ctx, copy_size) = word(rdram, file + fs::file_size);
    if (frame_word(rdram, ctx, copy_size) < image::header_size)
        return false;
    set_arguments(ctx, frame_word(rdram, ctx, copy_size), word(rdram, arena_a_heap));
    return true;
}

// After the allocation: true with the arguments of the read into the block.
bool take_block(uint8_t* rdram, dideve_context* ctx) {
    frame_word(rdram, ctx, copy_block) = low(ctx->r2);
    if (low(ctx->r2) == 0)
        return false;
    set_arguments(ctx, low(ctx->r2), frame_word(rdram, ctx, copy_size), 1, frame_word(rdram, ctx, copy_file));
    return true;
}

// After the read: the body goes to the destination; then the arguments of
// the block's release.
void copy_body(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t block = frame_word(rdram, ctx, copy_block);
    set_arguments(ctx, frame_word(rdram, ctx, copy_destination), block + image::header_size,
                  frame_word(rdram, ctx, copy_size) - image::header_size);
    memcpy_dideve(rdram, ctx);
    set_arguments(ctx, block, word(rdram, arena_a_heap));
}

} // namespace

// a0 file index, a1 destination. The file is closed whether or not it
// opened; a failed allocation skips the copy without a message.
extern "C" void func_80014898(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80014898, 0x80014898) {
        begin_copy(rdram, ctx);
        QUARN_CALL(open, func_80001AAC);
        if (take_opened(rdram, ctx)) {
            QUARN_CALL(allocate, heap_alloc);
            if (take_block(rdram, ctx)) {
                QUARN_CALL(read, func_80001EE8);
                copy_body(rdram, ctx);
                QUARN_CALL(release, func_800028F0);
            }
        }
        set_arguments(ctx, frame_word(rdram, ctx, copy_file));
        QUARN_CALL(close, func_80001D9C);
        close_frame(ctx, copy_frame_size);
    }
}

// a0 file identifier, a1 destination: as func_80014898, and the product's
// loader hooks hear of the identifier, the caller and the open.
extern "C" void func_80014AB4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80014AB4, 0x80014AB4) {
        quarn_loader_enter(low(ctx->r4), low(ctx->r31));
        begin_copy(rdram, ctx);
        QUARN_CALL(open, func_80001B64);
        quarn_loader_opened(rdram, low(ctx->r2));
        if (take_opened(rdram, ctx)) {
            QUARN_CALL(allocate, heap_alloc);
            if (take_block(rdram, ctx)) {
                QUARN_CALL(read, func_80001EE8);
                copy_body(rdram, ctx);
                QUARN_CALL(release, func_800028F0);
            }
        }
        set_arguments(ctx, frame_word(rdram, ctx, copy_file));
        QUARN_CALL(close, func_80001D9C);
        close_frame(ctx, copy_frame_size);
    }
}
