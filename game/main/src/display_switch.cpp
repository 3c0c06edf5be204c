// The display switch: while the display is off no frame is built or handed
// over, and the one already built is dropped.
#include "main_code.hpp"

using namespace main_segment;

extern "C" void func_802741B0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t on = low(ctx->r4);
    if (on == word(rdram, display_enabled))
        return;
    if (on == 0)
        word(rdram, boot::frame_awaiting_handover) = 0;
    else
        gfx_swaps_on(rdram, ctx);
    word(rdram, display_enabled) = on;
}
