// A process a hit starts: after a pause, one of the commentary's cues.
#include "../ovl_a_code.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

namespace {

constexpr uint32_t pause_ticks = 50;

} // namespace

extern "C" void ovl_a_func_803234BC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803234BC, 0x803234BC) {
        set_arguments(ctx, pause_ticks);
        QUARN_CALL(pause, process_sleep);
        QUARN_CALL(cue, ovl_a_func_80304B0C);
    }
}
