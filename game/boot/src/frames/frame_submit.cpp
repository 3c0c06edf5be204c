// Frames between the builder and the scheduler: the two frame records take
// turns, at most two frames are in flight, and the finished ones are
// counted for the dispatcher.
#include "frame_layout.hpp"
#include "../scheduler/scheduler_layout.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

constexpr uint32_t frames_in_flight_limit = 2;
constexpr uint32_t reset_block = 99;

} // namespace

// a0 frame record → v0 1 when handed to the scheduler, 0 when two frames
// are already in flight.
extern "C" void func_8000F66C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8000F66C, 0x8000F66C) {
        if (word(rdram, frames_in_flight) >= frames_in_flight_limit) {
            set_result(ctx, 0);
            return;
        }
        {
            const uint32_t built = low(ctx->r4);
            osGetTime_dideve(rdram, ctx);
            word(rdram, built + sc::task_started) = low(ctx->r2);
            word(rdram, built + sc::task_started + 4) = low(ctx->r3);
            set_arguments(ctx, scheduler);
            func_8000612C(rdram, ctx);
            set_arguments(ctx, low(ctx->r2), built, mesg_block);
        }
        QUARN_BLOCK(submit, osSendMesg_dideve);
        word(rdram, frames_in_flight) += 1;
        word(rdram, frame_record_index) ^= 1;
        set_result(ctx, 1);
    }
}

extern "C" void func_8000F704(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, frames_in_flight) -= 1;
    word(rdram, frames_completed) += 1;
    set_result(ctx, word(rdram, frames_completed));
}

// The reset is coming: no frame is submitted any more.
extern "C" void func_8000F740(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, frames_in_flight) += reset_block;
    set_result(ctx, word(rdram, frames_in_flight));
}

extern "C" void func_8000F138(uint8_t* rdram, dideve_context*) {
    word(rdram, frame::record(0) + frame::color_buffer) = frame_buffer_0;
    word(rdram, frame::record(1) + frame::color_buffer) = frame_buffer_1;
    for (uint32_t index : {0u, 1u})
        half(rdram, frame::record(index) + frame::reply) = frame::reply_type_done;
}

extern "C" void func_8000F170(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, word(rdram, frame_record_index)); }

extern "C" void gfx_set_color_clear(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, color_clear_enabled) = low(ctx->r4);
}

extern "C" void gfx_get_color_clear(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, word(rdram, color_clear_enabled));
}
