// The idle countdown: a process that counts down once every two seconds
// and, when nobody has touched the controls for two minutes, sends the game
// back to its front-end start. Every menu pushes it back on any change of
// input.
#include "menu_code.hpp"

using namespace main_segment;

namespace {

constexpr uint32_t frame_size = outgoing_area;

} // namespace

// The idle countdown process.
extern "C" void func_8025A344(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025A344, 0x8025A344) {
        open_frame(ctx, frame_size);
        word(rdram, idle_countdown) = idle_countdown_start;
        do {
            set_arguments(ctx, 2 * word(rdram, boot::tick_rate));
            QUARN_CALL(wait, process_sleep);
            word(rdram, idle_countdown) -= 1;
        } while (as_signed(word(rdram, idle_countdown)) >= 0);

        word(rdram, front_end_words[0]) = 0;
        set_arguments(ctx, 0);
        func_8025BF0C(rdram, ctx);
        word(rdram, front_end_words[1]) = 0;
        word(rdram, front_end_words[2]) = 0;
        set_process_arguments(rdram, ctx, front_end_start_name, front_end_start_id, 0x80249054, {0, 0, 0, 0});
        QUARN_CALL(front_end, func_80274160);
        close_frame(ctx, frame_size);
    }
}

// Starts the countdown from 60.
extern "C" void func_8025A40C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025A40C, 0x8025A40C) {
        open_frame(ctx, frame_size);
        word(rdram, idle_countdown) = idle_countdown_start;
        set_process_arguments(rdram, ctx, idle_countdown_name, idle_countdown_id, 0x8025A344, {0, 0, 0, 0});
        QUARN_CALL(start, func_80274160);
        close_frame(ctx, frame_size);
    }
}

// Any change of input: the countdown starts over; v0 = 60.
extern "C" void func_8025A454(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, idle_countdown) = idle_countdown_start;
    set_result(ctx, idle_countdown_start);
}

// v0 = 1 while the countdown process exists.
extern "C" void func_8025A464(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, idle_countdown_id, 0xFFFFFFFF);
    func_80274DD4(rdram, ctx);
    set_result(ctx, low(ctx->r2) != 0 ? 1 : 0);
}

// Stops the countdown.
extern "C" void func_8025A3EC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025A3EC, 0x8025A3EC) {
        set_arguments(ctx, idle_countdown_id, 0xFFFFFFFF);
        QUARN_CALL(kill, func_80275058);
    }
}
