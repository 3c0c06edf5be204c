// The screen reset that every screen and overlay load runs, the screen
// resource lists, the front-end camera clip routine and the two-layer
// backdrop.
#include "flow_calls.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t backdrop_image = 0x0A0006C0;
constexpr float backdrop_y = 384.0f;
constexpr float backdrop_z = 500.0f;
constexpr float backdrop_second_x = 256.0f;
constexpr uint32_t backdrop_flags = 8;

// Camera clip record.
constexpr uint32_t clip_far_limit = 3000;

// Frame of the resource lists: the pair at hand.
constexpr uint32_t resources_frame_size = 0x18;
constexpr uint32_t resources_pair = 0x10;

// Frame of the backdrop: the element's tag at sp+0x10 and the first
// element.
constexpr uint32_t backdrop_frame_size = 0x18;
constexpr uint32_t backdrop_first = 0x14;

uint32_t resource_list(uint8_t* rdram) {
    const uint32_t mode = word(rdram, game_phase);
    const bool front_end = mode == 0 || mode == 0xFFFFFFFF;
    if (word(rdram, alt_layout_flag) != 0)
        return front_end ? resource_lists_attract_variant : resource_lists_game_variant;
    return front_end ? resource_lists_attract : resource_lists_game;
}

void backdrop_arguments(uint8_t* rdram, dideve_context* ctx, float x) {
    set_arguments(ctx, backdrop_image, float_bits(x), float_bits(backdrop_y), float_bits(backdrop_z));
    outgoing_argument(rdram, ctx, fifth_argument) = backdrop_owner;
}

} // namespace

// Loads the screen resources of the layout and the game mode: pairs of
// words, ended by a pair whose first word is 0.
extern "C" void func_80249C6C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80249C6C, 0x80249C6C) {
        open_frame(ctx, resources_frame_size);
        frame_word(rdram, ctx, resources_pair) = resource_list(rdram);
        while (word(rdram, frame_word(rdram, ctx, resources_pair)) != 0) {
            set_arguments(ctx, word(rdram, frame_word(rdram, ctx, resources_pair)),
                          word(rdram, frame_word(rdram, ctx, resources_pair) + 4));
            QUARN_CALL(resource, func_80279100);
            frame_word(rdram, ctx, resources_pair) += 8;
        }
        close_frame(ctx, resources_frame_size);
    }
}

// Ends every ordinary process but the caller, empties the engine's lists
// and loads the screen resources again.
extern "C" void func_80248F58(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80248F58, 0x80248F58) {
        set_arguments(ctx, 0, 0);
        QUARN_CALL(end_processes, func_80275058);
        QUARN_CALL(sprites, func_80278504);
        QUARN_CALL(texts, func_8027A10C);
        QUARN_CALL(backgrounds, func_8027B84C);
        func_8027B1CC(rdram, ctx);
        QUARN_CALL(draw_hooks, func_8027B37C);
        set_arguments(ctx, 0);
        func_80276308(rdram, ctx);
        QUARN_CALL(fonts, func_8027955C);
        func_80014714(rdram, ctx);
        QUARN_CALL(resources, func_80249C6C);
    }
}

// a0 the camera clip record; v0 its far limit.
extern "C" void func_80248F00(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    clear_bytes(rdram, record, 0x30);
    write_float(rdram, record + 0x08, 1000.0f);
    write_float(rdram, record + 0x1C, 1.0f);
    write_float(rdram, record + 0x20, 0.1f);
    word(rdram, record + 0x24) = 10;
    word(rdram, record + 0x28) = clip_far_limit;
    write_float(rdram, record + 0x2C, 1.0f);
    ctx->f0.fl = 1.0f;
    ctx->f2.fl = 1000.0f;
    ctx->f4.fl = 0.1f;
    set_result(ctx, clip_far_limit);
}

// Two backdrop elements side by side.
extern "C" void func_80248FC0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80248FC0, 0x80248FC0) {
        open_frame(ctx, backdrop_frame_size);
        backdrop_arguments(rdram, ctx, 0.0f);
        QUARN_CALL(first, func_8027B528);
        frame_word(rdram, ctx, backdrop_first) = low(ctx->r2);
        backdrop_arguments(rdram, ctx, backdrop_second_x);
        QUARN_CALL(second, func_8027B528);
        {
            const uint32_t first = frame_word(rdram, ctx, backdrop_first);
            const uint32_t second = low(ctx->r2);
            for (uint32_t element : {first, second}) {
                if (element != 0)
                    word(rdram, element + sprite::tag) = 1;
            }
            if (second != 0)
                word(rdram, second + sprite::flags) = backdrop_flags;
        }
        close_frame(ctx, backdrop_frame_size);
    }
}
