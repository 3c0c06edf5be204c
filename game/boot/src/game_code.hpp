// What every translated function of the boot segment uses: the console-RAM
// accessors, the segment's names and the register-file helpers.
#pragma once

#include <boot/functions.hpp>
#include <boot/names.hpp>
#include <boot/neighbours.hpp>
#include <boot/register_file.hpp>
#include <boot/runtime_calls.hpp>

#include <divederirid/context.hpp>

#include <cstdint>

namespace boot {

// Where the console code jumps to itself for good, or waits in a loop: the
// runtime keeps the thread idle, delivering events and letting others run.
inline void halt_for_good(uint8_t* rdram, dideve_context*) { pause_self(rdram); }
inline void idle_briefly(uint8_t* rdram, dideve_context*) { yield_self_1ms(rdram); }

inline void create_queue(uint8_t* rdram, dideve_context* ctx, uint32_t queue, uint32_t ring, uint32_t capacity) {
    set_arguments(ctx, queue, ring, capacity);
    osCreateMesgQueue_dideve(rdram, ctx);
}

// osCreateThread(record, id, entry, argument 0, stack top, priority); the
// stack words go in the caller's argument area.
inline void create_thread(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t id, uint32_t entry,
                          uint32_t stack_top, uint32_t priority) {
    set_arguments(ctx, record, id, entry, 0);
    stack_argument(rdram, ctx, 4) = stack_top;
    stack_argument(rdram, ctx, 5) = priority;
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

// The game's debug print of a message from its image, with one argument.
inline void print_game_message(uint8_t* rdram, dideve_context* ctx, uint32_t message, uint32_t argument = 0) {
    set_arguments(ctx, message, argument);
    quarn_debug_printf(rdram, ctx);
}

} // namespace boot
