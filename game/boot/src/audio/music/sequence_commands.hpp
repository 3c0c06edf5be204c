// What the sequence commands share: each runs on its channel with a reader
// at its operands and answers where reading goes on, or 0 when the sequence
// ends. Operands that lie outside the bank area end the channel's sequence.
#pragma once

#include "music.hpp"

namespace boot::audio::music {

template <typename Body>
void run_command_body(uint8_t* rdram, dideve_context* ctx, Body body) {
    const uint32_t channel = low(ctx->r4);
    SequenceReader reader{rdram, low(ctx->r5)};
    body(channel, reader);
    if (reader.bad) {
        clear_ownership(rdram, channel);
        reader.at = 0;
    }
    set_result(ctx, reader.at);
}

// A double constant of the game image times a value, as a float.
inline float scaled(uint8_t* rdram, uint32_t constant, double value) {
    return static_cast<float>(read_double(rdram, constant) * value);
}

} // namespace boot::audio::music
