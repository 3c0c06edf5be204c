// Dropping image references, and the collection step that frees an image
// the second step after nobody referenced it any more.
#include "image_records.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t collect_frame_size = 0x20;
constexpr uint32_t collect_s0 = 0x10;
constexpr uint32_t collect_s1 = 0x14;
constexpr uint16_t dying = 0xFFFF;

} // namespace

// A locked image is never counted down; a count of 0 or -1 stays. Record 0
// (a sprite whose image could not be had) has nothing to release.
extern "C" void func_80275F34(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    if (record == 0 || image_locked(rdram, record))
        return;
    if (!list_contains(rdram, image_loaded_list, record)) {
        if (word(rdram, image_debug) != 0) {
            set_arguments(ctx, 0, image_release_format, record);
            func_800011F8(rdram, ctx);
        }
        return;
    }
    const int32_t count = signed_half(rdram, record + image::count);
    if (count >= 1)
        half(rdram, record + image::count) = static_cast<uint16_t>(count - 1);
}

extern "C" void func_80275FC0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80275FC0, 0x80275FC0) {
        open_frame(ctx, collect_frame_size);
        frame_word(rdram, ctx, collect_s0) = low((ctx->r16));
        frame_word(rdram, ctx, collect_s1) = low((ctx->r17));
        ctx->r16 = sign_extend(word(rdram, image_loaded_list));
        while (s0(ctx) != 0) {
            ctx->r17 = sign_extend(word(rdram, s0(ctx) + image::next));
            {
                const int32_t count = signed_half(rdram, s0(ctx) + image::count);
                if (count == 0)
                    half(rdram, s0(ctx) + image::count) = dying;
                if (count >= 0) {
                    ctx->r16 = ctx->r17;
                    continue;
                }
            }
            list_unlink(rdram, image_loaded_list, s0(ctx));
            list_push_front(rdram, image_free_list, s0(ctx));
            set_arguments(ctx, word(rdram, s0(ctx) + image::handle));
            QUARN_CALL(free_data, func_800146F0);
            ctx->r16 = ctx->r17;
        }
        ctx->r16 = sign_extend(frame_word(rdram, ctx, collect_s0));
        ctx->r17 = sign_extend(frame_word(rdram, ctx, collect_s1));
        close_frame(ctx, collect_frame_size);
    }
}
