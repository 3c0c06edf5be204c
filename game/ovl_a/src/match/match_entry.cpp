// The match's entry, which the main segment's match starter calls once it
// has loaded the overlay: it creates the play process and returns at once.
#include "../ovl_a_code.hpp"

#include <resumable/resumable.hpp>

using namespace ovl_a;

extern "C" void ovl_a_func_802FEEC4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_802FEEC4, 0x802FEEC4) {
        open_frame(ctx, outgoing_area);
        set_process_arguments(rdram, ctx, play_process_name, play_process_id, play_process_entry, {0, 0, 0, 0});
        QUARN_CALL(create, func_802740D4);
        word(rdram, play_process) = low(ctx->r2);
        close_frame(ctx, outgoing_area);
    }
}
