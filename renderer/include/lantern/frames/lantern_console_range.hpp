// A range of console bytes as console memory holds them: host-order 32-bit
// words, console byte a at host byte a ^ 3. A range that starts inside a
// word is read from the whole words around it.
#pragma once

#include <algorithm>
#include <cstdint>

namespace Lantern {

struct ConsoleRange {
    const uint8_t* words = nullptr; // the word holding the first byte
    uint32_t first = 0;             // the first byte's place in that word, 0-3
    uint32_t size = 0;

    // The part of [address, address + size) that lies in console memory's
    // whole words; empty when the range starts past them.
    static ConsoleRange inRAM(const uint8_t* rdram, uint64_t rdramSize, uint32_t address, uint64_t size) {
        const uint64_t end = rdramSize & ~uint64_t(3);
        if (address >= end) {
            return {rdram, 0, 0};
        }
        return {rdram + (address & ~3u), address & 3u, uint32_t(std::min<uint64_t>(size, end - address))};
    }

    // The bytes of the whole words the range lies in.
    uint32_t wordBytes() const { return (first + size + 3) & ~3u; }
    // Byte i of the range, i < size.
    uint8_t at(uint32_t i) const { return words[(first + i) ^ 3]; }
};

} // namespace Lantern
