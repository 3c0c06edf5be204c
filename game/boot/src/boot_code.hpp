// What every translated function of the boot segment uses: the helpers every
// game section shares, the segment's names and its music player.
#pragma once

#include <boot/functions.hpp>
#include <boot/names.hpp>
#include <boot/music_player.hpp>
#include <boot/runtime_calls.hpp>

#include <game_code.hpp>

#include <dideve/overlays.hpp>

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

// Calls the game function at a console address: a routine a record holds, or
// one of the main segment's, which the boot segment reaches only once it has
// loaded it. Only for a routine that never waits: no save state can find a
// thread inside it, so the call needs no site (QUARN_CALL_INDIRECT records
// one that can).
inline void call_routine(uint8_t* rdram, dideve_context* ctx, uint32_t address) {
    get_function(static_cast<int32_t>(address))(rdram, ctx);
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
