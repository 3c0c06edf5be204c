// Stopping sound. The waiting stops hold the dispatcher and give way until
// the audio thread has silenced the channels asked for; the other stop
// only tells the player.
#include "sound_layout.hpp"

#include <resumable/resumable.hpp>

using namespace boot;

namespace {

// The waiting stop's frame: the flags and the caller's priority.
constexpr uint32_t frame_size = 0x20;
constexpr uint32_t frame_flags = 0x18;
constexpr uint32_t frame_priority = 0x1C;

void stop_all(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, sound::effects_and_songs, 0);
    func_80007208(rdram, ctx);
}

} // namespace

// a0 flags (1 effects, 2 songs): stops them and waits for silence.
extern "C" void func_80004D60(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80004D60, 0x80004D60) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_flags) = low(ctx->r4);
        set_arguments(ctx, dispatcher_thread_record);
        quarn_osStopThread(rdram, ctx);
        set_arguments(ctx, 0);
        osGetThreadPri_dideve(rdram, ctx);
        frame_word(rdram, ctx, frame_priority) = low(ctx->r2);
        set_arguments(ctx, frame_word(rdram, ctx, frame_flags), 0);
        func_80007208(rdram, ctx);
        for (;;) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_flags));
            func_800072D4(rdram, ctx);
            if (low(ctx->r2) == 0)
                break;
            QUARN_BLOCK(wait_silence, quarn_osYieldThread);
        }
        set_arguments(ctx, 0, frame_word(rdram, ctx, frame_priority));
        QUARN_BLOCK(restore_priority, quarn_osSetThreadPri);
        set_arguments(ctx, dispatcher_thread_record);
        QUARN_BLOCK(restart_dispatcher, quarn_osStartThread);
        close_frame(ctx, frame_size);
    }
}

// Stop songs and wait.
extern "C" void func_80004DE0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80004DE0, 0x80004DE0) {
        set_arguments(ctx, sound::songs);
        QUARN_CALL(stop, func_80004D60);
    }
}

// Stop effects and wait.
extern "C" void func_80004E54(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80004E54, 0x80004E54) {
        set_arguments(ctx, sound::effects);
        QUARN_CALL(stop, func_80004D60);
    }
}

extern "C" void func_80005718(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80005718, 0x80005718) {
        set_arguments(ctx, sound::songs);
        QUARN_CALL(stop, func_80004D60);
    }
}

extern "C" void func_80005990(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80005990, 0x80005990) {
        set_arguments(ctx, sound::effects);
        QUARN_CALL(stop, func_80004D60);
    }
}

extern "C" void func_80004EC8(uint8_t* rdram, dideve_context* ctx) { stop_all(rdram, ctx); }
extern "C" void func_80005A04(uint8_t* rdram, dideve_context* ctx) { stop_all(rdram, ctx); }

extern "C" void func_80004D58(uint8_t*, dideve_context*) {}
extern "C" void func_80005988(uint8_t*, dideve_context*) {}
