// What the flow's screens share: the argument layouts of the engine calls
// they make with words on the stack, and the quick calls that cannot block.
#pragma once

#include "../menus/menu_code.hpp"

#include <main_segment/flow_screens.hpp>

namespace main_segment {

// The pan of a cue from the middle.
inline constexpr uint32_t centre_pan = 0x7F;

// A cue: a0 the bank's name, a1 cue, a2 volume, a3 pan, sp+0x10 priority.
inline void set_cue_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t bank, uint32_t cue, uint32_t volume,
                              uint32_t pan, uint32_t priority) {
    set_arguments(ctx, bank, cue, volume, pan);
    set_stack_words(rdram, ctx, 0x10, {priority});
}

// A call that returns at once: a0-a3, then v0.
inline uint32_t quick_call(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function, uint32_t a0 = 0,
                           uint32_t a1 = 0, uint32_t a2 = 0, uint32_t a3 = 0) {
    set_arguments(ctx, a0, a1, a2, a3);
    function(rdram, ctx);
    return low(ctx->r2);
}

// The ticks of one second.
inline uint32_t one_second(uint8_t* rdram) { return word(rdram, boot::retrace_rate); }

} // namespace main_segment
