// The cue arguments the players' action routines are given through the
// overlay's pointer tables: a cue number, 0 for no sound, or a negative
// value asking for a random cue from the routine's table.
#pragma once

#include "../announcer/cue_calls.hpp"

namespace ovl_a::action_sounds {

// The caller's frame: the cue's flags word, then the player record and the
// three cue arguments, kept across the cues.
inline constexpr uint32_t frame_size = outgoing_area + 0x10;
inline constexpr uint32_t frame_record = outgoing_area;
inline constexpr uint32_t frame_arguments = outgoing_area + 0x04;

inline void keep_arguments(uint8_t* rdram, dideve_context* ctx) {
    frame_word(rdram, ctx, frame_record) = low(ctx->r4);
    frame_word(rdram, ctx, frame_arguments) = low(ctx->r5);
    frame_word(rdram, ctx, frame_arguments + 4) = low(ctx->r6);
    frame_word(rdram, ctx, frame_arguments + 8) = low(ctx->r7);
}
inline uint32_t record(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_record); }
// Cue argument k (1 to 3, as a1 to a3).

// How one argument sounds: drawn from `calls` with `drawn`, or the cue
// given with `given`; with `draws` false a negative argument is silent.
struct CueArgument {
    CallTable calls;
    Voice drawn;
    Voice given;
    bool draws = true;
};

// Sets the cue's arguments and answers whether there is one to play.
inline bool set_argument_cue(uint8_t* rdram, dideve_context* ctx, int32_t argument, const CueArgument& sound) {
    if (argument > 0) {
        set_call(rdram, ctx, sound.given, static_cast<uint32_t>(argument));
        return true;
    }
    if (argument == 0 || !sound.draws)
        return false;
    set_drawn_call(rdram, ctx, sound.calls, sound.drawn);
    return true;
}

} // namespace ovl_a::action_sounds
