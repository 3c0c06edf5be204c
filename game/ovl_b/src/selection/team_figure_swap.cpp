// A side's team figure drawn from the arguments the other way round.
#include "selection_code.hpp"

using namespace ovl_b;

namespace {

constexpr uint32_t frame_size = 0x18;

} // namespace

// Dresses a side's team figure with the arguments the other way round: a0
// team, a1 side.
extern "C" void ovl_b_func_802F8398(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F8398, 0x802F8398) {
        open_frame(ctx, frame_size);
        set_arguments(ctx, low(ctx->r5), low(ctx->r4), 0);
        QUARN_CALL(figure, func_80256580);
        close_frame(ctx, frame_size);
    }
}
