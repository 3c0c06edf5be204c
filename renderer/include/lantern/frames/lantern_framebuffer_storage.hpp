// Snapshots of framebuffer RAM taken while a frame is recorded, so the
// render thread later reads the bytes as they were when each framebuffer
// pair was drawn.
#pragma once

#include "lantern/frames/lantern_console_range.hpp"

#include <cstdint>
#include <vector>

namespace Lantern {

struct FramebufferStorage {
    struct Handle {
        uint32_t pairIndex = 0;
        uint32_t address = 0;
        uint32_t offset = 0;
        uint32_t size = 0;
    };

    uint32_t usedBytes = 0;
    std::vector<uint8_t> bytes;
    std::vector<Handle> handles;

    // Forgets every snapshot; the bytes keep their size for reuse.
    void reset();
    // Keeps the console bytes at address, with the whole words they lie in.
    void store(uint32_t pairIndex, uint32_t address, const ConsoleRange& source);
    // The newest snapshot of address taken at or before pairIndex.
    const Handle* get(uint32_t pairIndex, uint32_t address) const;
    // The snapshot's words, valid until the next store.
    const uint8_t* getRDRAM(const Handle& handle) const { return bytes.data() + handle.offset; }
    ConsoleRange consoleRange(const Handle& handle) const {
        return {getRDRAM(handle), handle.address & 3u, handle.size};
    }
};

} // namespace Lantern
