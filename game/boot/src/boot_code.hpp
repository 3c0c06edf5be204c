// What every translated function of the boot segment uses: the helpers every
// game section shares, the segment's names and its neighbours.
#pragma once

#include <boot/functions.hpp>
#include <boot/names.hpp>
#include <boot/neighbours.hpp>
#include <boot/runtime_calls.hpp>

#include <game_code.hpp>

#include <divederirid/context.hpp>

#include <cstdint>

namespace boot {

using namespace game_code;

inline void create_queue(uint8_t* rdram, dideve_context* ctx, uint32_t queue, uint32_t ring, uint32_t capacity) {
    call_with(rdram, ctx, osCreateMesgQueue_dideve, queue, ring, capacity);
}

// osCreateThread(record, id, entry, argument 0, stack top, priority).
inline void create_thread(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t id, uint32_t entry,
                          uint32_t stack_top, uint32_t priority) {
    set_arguments(ctx, record, id, entry, 0);
    set_stack_arguments(rdram, ctx, {stack_top, priority});
    osCreateThread_dideve(rdram, ctx);
}

// The stop signal of a game that cannot go on: the top 30 lines of both
// colour buffers in one colour.
inline void paint_band(uint8_t* rdram, uint16_t colour) {
    constexpr uint32_t band_pixels = 0x3C00;
    for (uint32_t buffer : {frame_buffer_0, frame_buffer_1}) {
        for (uint32_t pixel = 0; pixel < band_pixels; ++pixel)
            half(rdram, buffer + 2 * pixel) = colour;
    }
}

} // namespace boot
