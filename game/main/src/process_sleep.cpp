// Sleeping and ending: a process gives up its turn until the dispatcher has
// counted its ticks down, or destroys its own thread and is reaped.
#include "process_records.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

extern "C" void process_sleep(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(process_sleep, 0x80273CCC) {
        {
            const uint32_t current = word(rdram, process_current);
            if (current == 0)
                do_break(0x80273CCC);
            half(rdram, current + process::sleep) |= static_cast<uint16_t>(ctx->r4);
        }
        ctx->r4 = 0; // the calling thread
        QUARN_PARK(stop, quarn_osStopThread);
    }
}

extern "C" void func_80273D04(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, 0);
    quarn_osDestroyThread(rdram, ctx);
}

// Suspend self: a suspended sleeper is skipped by the walk until another
// process resumes it.
extern "C" void func_80274CB0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80274CB0, 0x80274CB0) {
        {
            const uint32_t current = word(rdram, process_current);
            if (current == 0)
                return;
            set_suspended(rdram, current, true);
        }
        set_arguments(ctx, 1);
        QUARN_CALL(sleep, process_sleep);
    }
}
