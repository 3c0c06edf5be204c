// The screen wipe's entry functions: the state query, closing and waiting,
// opening, building the four sprites in their closed places and deleting
// them.
#include "wipe_sprites.hpp"

using namespace main_segment;

namespace {

constexpr uint32_t frame_size = 0x28;
constexpr uint32_t frame_countdown = 0x20;

constexpr uint32_t close_cue = 0xBF;
constexpr uint32_t close_volume = 0xFF;
constexpr uint32_t cue_pan = 0x7F;
constexpr uint32_t close_control = 2;

constexpr float wipe_z = 0.5f;
constexpr uint8_t wipe_transparency = 0;
constexpr uint16_t all_built_half = 8;

struct Place {
    float x, y;
    int16_t anchor_x, anchor_y;
};
constexpr Place closed_places[wipe::count] = {{0, 0, 0, 192}, {0, 384, 0, 0}, {512, 0, 256, 192}, {512, 384, 256, 0}};

// Starts the wipe process, which runs later in this same pass.
void set_wipe_process_arguments(uint8_t* rdram, dideve_context* ctx) {
    set_process_arguments(rdram, ctx, wipe_name, wipe_id, 0x80262154,
                          {static_cast<uint32_t>(wipe::step_count(rdram)), 0, 0, 0});
}

// Counts a waiting step off; true once the wait is over.
bool count_off(uint8_t* rdram, dideve_context* ctx) {
    frame_word(rdram, ctx, frame_countdown) -= 1;
    return as_signed(frame_word(rdram, ctx, frame_countdown)) <= 0;
}

} // namespace

// a0 state value; v0 = 1 when the state copy holds it.
extern "C" void func_80261CA0(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, word(rdram, wipe_state_copy) == low(ctx->r4) ? 1 : 0);
}

// Closes the wipe and waits until the screen is covered, or until twice
// the animation's steps have passed; either way the state is closed after.
extern "C" void func_80261CB4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80261CB4, 0x80261CB4) {
        if (wipe::state(rdram) == wipe::closed)
            return;
        open_frame(ctx, frame_size);
        set_wipe_process_arguments(rdram, ctx);
        QUARN_CALL(start, func_80274160);
        frame_word(rdram, ctx, frame_countdown) = static_cast<uint32_t>(wipe::wait_limit(rdram));
        while (wipe::state(rdram) != wipe::closed) {
            if (count_off(rdram, ctx))
                break;
            set_arguments(ctx, 1);
            QUARN_CALL(wait, process_sleep);
        }
        if (wipe::state(rdram) == wipe::closed) {
            set_arguments(ctx, effects_bank, close_cue, close_volume, cue_pan);
            set_stack_arguments(rdram, ctx, {close_control});
            QUARN_CALL(cue, func_8027BF6C);
        }
        wipe::set_state(rdram, wipe::closed);
        close_frame(ctx, frame_size);
    }
}

// a0 wait flag: opens the wipe, waiting (bounded) until it is open when
// the flag is set. The state reads open at once either way.
extern "C" void func_80261DD4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80261DD4, 0x80261DD4) {
        if (wipe::state(rdram) == wipe::open)
            return;
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_countdown) = low(ctx->r4);
        set_wipe_process_arguments(rdram, ctx);
        QUARN_CALL(start, func_80274160);
        if (frame_word(rdram, ctx, frame_countdown) != 0 && wipe::state(rdram) != wipe::open) {
            frame_word(rdram, ctx, frame_countdown) = static_cast<uint32_t>(wipe::wait_limit(rdram));
            while (!count_off(rdram, ctx)) {
                set_arguments(ctx, 1);
                QUARN_CALL(wait, process_sleep);
                if (wipe::state(rdram) == wipe::open)
                    break;
            }
        }
        wipe::set_state(rdram, wipe::open);
        close_frame(ctx, frame_size);
    }
}

// The four sprites in their closed places with the current picture; the
// state is left as it is.
extern "C" void func_80261EBC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80261EBC, 0x80261EBC) {
        open_frame(ctx, frame_size);
        for (frame_word(rdram, ctx, frame_countdown) = 0; frame_word(rdram, ctx, frame_countdown) < wipe::count;
             ++frame_word(rdram, ctx, frame_countdown)) {
            {
                const Place& place = closed_places[frame_word(rdram, ctx, frame_countdown)];
                set_sprite_arguments(rdram, ctx, word(rdram, wipe_picture), place.x, place.y, wipe_z, wipe_tag);
            }
            QUARN_CALL(create, func_8027785C);
            {
                const uint32_t index = frame_word(rdram, ctx, frame_countdown);
                const uint32_t record = low(ctx->r2);
                word(rdram, wipe::sprite_word(index)) = record;
                if (record != 0) {
                    byte(rdram, record + sprite::transparency_byte) = wipe_transparency;
                    half(rdram, record + sprite::anchor_x) = static_cast<uint16_t>(closed_places[index].anchor_x);
                    half(rdram, record + sprite::anchor_y) = static_cast<uint16_t>(closed_places[index].anchor_y);
                }
            }
        }
        close_frame(ctx, frame_size);
        for (uint32_t index = 0; index < wipe::count; ++index)
            if (word(rdram, wipe::sprite_word(index)) == 0)
                return;
        for (uint32_t index = 0; index < wipe::count; ++index)
            half(rdram, word(rdram, wipe::sprite_word(index)) + sprite_wipe_half) = all_built_half;
    }
}

// Deletes the sprites D, C, B and A that exist and clears their words.
extern "C" void func_8026208C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8026208C, 0x8026208C) {
        open_frame(ctx, frame_size);
        for (frame_word(rdram, ctx, frame_countdown) = wipe::count; frame_word(rdram, ctx, frame_countdown) > 0;
             --frame_word(rdram, ctx, frame_countdown)) {
            if (word(rdram, wipe::sprite_word(frame_word(rdram, ctx, frame_countdown) - 1)) == 0)
                continue;
            set_arguments(ctx, word(rdram, wipe::sprite_word(frame_word(rdram, ctx, frame_countdown) - 1)));
            QUARN_CALL(remove, func_80277DE0);
            word(rdram, wipe::sprite_word(frame_word(rdram, ctx, frame_countdown) - 1)) = 0;
        }
        close_frame(ctx, frame_size);
    }
}

// As the deletion, then the wipe is open.
extern "C" void func_802620E8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802620E8, 0x802620E8) {
        QUARN_CALL(remove, func_8026208C);
        wipe::set_state(rdram, wipe::open);
    }
}
