/*
 * Fills in the arguments of func_8027BF6C for a given or drawn cue; making the call is left to the
 * caller.
 */
#include "cue_calls.hpp"

namespace ovl_a {

void set_call(uint8_t* rdram, dideve_context* ctx, const Voice& voice, uint32_t cue, uint32_t pan) {
    set_cue_arguments(rdram, ctx, voice.bank, cue, voice.volume, pan, voice.flags);
}

void set_drawn_call(uint8_t* rdram, dideve_context* ctx, const CallTable& calls, const Voice& voice) {
    const uint32_t choice = draw(rdram, ctx, calls.choices);
    // Entries are four-byte words: choice 2 reads table + 8.
    set_call(rdram, ctx, voice, word(rdram, calls.table + 4 * choice));
}

} // namespace ovl_a
