// sprintf: _Printf into a console buffer, and the output function that
// copies each run to the buffer's current position.
#include "format_state.hpp"

#include "../clib/clib.hpp"

#include <boot/console_library_names.hpp>

#include <resumable/resumable.hpp>

namespace {

using namespace boot;

constexpr uint32_t frame_size = 0x20;
constexpr uint32_t frame_destination = 0x18;

} // namespace

// a0 destination, a1 format, further arguments in a2, a3 and on the stack;
// v0 = the characters written, the terminator not counted.
extern "C" void sprintf_dideve(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(sprintf_dideve, 0x8001DB90) {
        // The register arguments go to their home slots, so that all of them
        // lie in memory in order.
        incoming_argument(rdram, ctx, second_argument) = low(ctx->r5);
        incoming_argument(rdram, ctx, third_argument) = low(ctx->r6);
        incoming_argument(rdram, ctx, fourth_argument) = low(ctx->r7);
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_destination) = low(ctx->r4);
        set_arguments(ctx, prout_sprintf_address, low(ctx->r4), low(ctx->r5),
                      low(ctx->r29) + frame_size + stack_slot(third_argument));
        QUARN_CALL(format, _Printf);
        if (static_cast<int32_t>(low(ctx->r2)) >= 0)
            byte(rdram, frame_word(rdram, ctx, frame_destination) + low(ctx->r2)) = 0;
        close_frame(ctx, frame_size);
    }
}

// a0 destination position, a1 text, a2 length; v0 = the position after it.
extern "C" void proutSprintf(uint8_t* rdram, dideve_context* ctx) {
    copy_bytes(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6));
    set_result(ctx, low(ctx->r4) + low(ctx->r6));
}
