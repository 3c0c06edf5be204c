// Writing audio commands into a list in console RAM: eight bytes each,
// the opcode in the first word's top byte. Both synthesizers' command sets
// lay out their mixer and DMEM move alike.
#pragma once

#include "audio_code.hpp"

#include <cstdint>

namespace boot::audio {

struct CommandWriter {
    CommandWriter(uint8_t* ram, uint32_t at) : rdram(ram), end(at) {}

    uint8_t* rdram;
    uint32_t end;

    void add(uint32_t opcode, uint32_t first, uint32_t second) {
        word(rdram, end) = (opcode << 24) | (first & 0xFFFFFF);
        word(rdram, end + 4) = second;
        end += 8;
    }
    // Adds input × gain (a fraction of 32768) into output.
    void mix(int32_t gain, uint32_t input, uint32_t output) {
        add(mix_opcode, static_cast<uint32_t>(gain) & 0xFFFF, (input << 16) | (output & 0xFFFF));
    }
    void move(uint32_t source, uint32_t destination, uint32_t bytes) {
        add(move_opcode, source, (destination << 16) | (bytes & 0xFFFF));
    }

    static constexpr uint32_t move_opcode = 10;
    static constexpr uint32_t mix_opcode = 12;
};

} // namespace boot::audio
