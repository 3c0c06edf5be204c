// Players: the synthesizer's clients, called by sample time. They are added
// at the front of the list, and only the first is ever run.
#include "compact.hpp"

using namespace boot;
using namespace boot::audio;

// a0 player.
extern "C" void n_alSynAddPlayer(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t added = low(ctx->r4);
    quarn_log_add_player(rdram, added);
    set_arguments(ctx, 1);
    osSetIntMask_dideve(rdram, ctx);
    const uint32_t mask = low(ctx->r2);
    const uint32_t synth = synth_driver(rdram);
    word(rdram, added + player::due) = word(rdram, synth + driver::sample_time);
    word(rdram, added + player::next) = word(rdram, synth + driver::players);
    word(rdram, synth + driver::players) = added;
    set_arguments(ctx, mask);
    osSetIntMask_dideve(rdram, ctx);
}
