/*
 * Keeps copies of console memory in one growing buffer, found again by address and pair. Handles
 * hold offsets rather than pointers because growth can move the buffer.
 */
#include "lantern/frames/lantern_framebuffer_storage.hpp"

#include <cstring>

namespace Lantern {

void FramebufferStorage::reset() {
    usedBytes = 0;
    handles.clear();
}

void FramebufferStorage::store(uint32_t pairIndex, uint32_t address, const ConsoleRange& source) {
    const uint32_t offset = usedBytes;
    const uint32_t size = source.wordBytes();
    usedBytes += size;
    if (bytes.size() < usedBytes) {
        bytes.resize(usedBytes * 3 / 2, 0);
    }
    if (size != 0) {
        std::memcpy(bytes.data() + offset, source.words, size);
    }
    handles.push_back({pairIndex, address, offset, source.size});
}

// The newest match wins: with copies from pairs 2 and 5, pair 4 gets that of 2. The pointer is
// valid until the next store() or reset().
const FramebufferStorage::Handle* FramebufferStorage::get(uint32_t pairIndex, uint32_t address) const {
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) {
        if (it->address == address && it->pairIndex <= pairIndex) {
            return &*it;
        }
    }
    return nullptr;
}

} // namespace Lantern
