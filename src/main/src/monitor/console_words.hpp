// Reads of console RAM for the development tools, which look at the game's
// memory from threads of their own while it runs: each read is a plain
// copy, and a pointer read from the game is only followed when it lies in
// the game's own memory.
#pragma once

#include <boot/audio_names.hpp>
#include <boot/names.hpp>
#include <divederirid/context.hpp>

#include <cstdint>
#include <cstring>

namespace quarn {

class ConsoleWords {
public:
    explicit ConsoleWords(const uint8_t* rdram) : rdram_(rdram) {}

    // Where the game keeps its code, data and heaps: from the boot segment's
    // code to the end of the console's first 4 MB.
    static bool valid_pointer(uint32_t address) {
        return address >= boot::section_ram && address < boot::expansion_memory;
    }

    uint32_t word(uint32_t address) const {
        uint32_t value;
        std::memcpy(&value, rdram_ + dideve::memory::host_offset(address), sizeof(value));
        return value;
    }
    int32_t signed_word(uint32_t address) const { return static_cast<int32_t>(word(address)); }
    int16_t signed_half(uint32_t address) const {
        int16_t value;
        std::memcpy(&value, rdram_ + (dideve::memory::host_offset(address) ^ 2u), sizeof(value));
        return value;
    }
    uint8_t byte(uint32_t address) const { return rdram_[dideve::memory::host_offset(address) ^ 3u]; }

private:
    const uint8_t* rdram_;
};

// The word that points at the audio synthesizer's state ("n_syn") and the
// audio thread's four frame sizes, as the game's audio library keeps them.
using boot::frame_largest;
using boot::frame_margin;
using boot::frame_nominal;
using boot::frame_smallest;
using boot::synth_driver_word;

} // namespace quarn
