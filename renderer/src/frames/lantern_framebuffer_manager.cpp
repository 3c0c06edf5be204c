/*
 * Tracks framebuffers by console start address and notices when the memory beneath them changes.
 * Drawing registers a framebuffer through get(), hashTracking() records a hash of its bytes, and
 * checkRAM() later reports those whose hash differs. The tracked height and dither counts start
 * afresh with resetTracking(), while the entries themselves stay until performDiscards() erases
 * them.
 */
#include "lantern/frames/lantern_framebuffer_manager.hpp"

#include <xxhash.h>

#include <algorithm>

namespace Lantern {

namespace {

// The tracked bytes of a framebuffer that lie in console memory.
ConsoleRange trackedBytes(const Framebuffer& framebuffer, const uint8_t* rdram, uint64_t rdramSize) {
    return ConsoleRange::inRAM(rdram, rdramSize, framebuffer.addressStart, framebuffer.ramBytes);
}

} // namespace

// A range with no bytes in console memory hashes zero bytes, which gives the same value every time
// and so reads as unchanged.
uint64_t FramebufferManager::hashRAM(const Framebuffer& framebuffer, const uint8_t* rdram, uint64_t rdramSize) {
    const ConsoleRange bytes = trackedBytes(framebuffer, rdram, rdramSize);
    return XXH3_64bits(bytes.words, bytes.size != 0 ? bytes.wordBytes() : 0);
}

Framebuffer* FramebufferManager::get(uint32_t address, uint8_t siz, uint32_t width, uint32_t height) {
    // An unknown address gets a new entry here. A known one is reshaped in place, so earlier
    // pointers to it see the new size.
    Framebuffer& framebuffer = framebuffers[address];
    framebuffer.widthChanged = width != framebuffer.width;
    framebuffer.sizChanged = siz != framebuffer.siz;
    if (!framebuffer.widthChanged && !framebuffer.sizChanged) {
        // Calls with heights 200, 240 and 220 leave maxHeight at 240 but height at 220. A new
        // width or pixel size makes the old rows meaningless, so the other branch starts over.
        framebuffer.maxHeight = std::max(framebuffer.maxHeight, height);
    } else {
        framebuffer.maxHeight = height;
        framebuffer.loadedRows = 0;
    }
    framebuffer.addressStart = address;
    framebuffer.siz = siz;
    framebuffer.width = width;
    framebuffer.height = height;
    framebuffer.addressEnd = address + height * framebuffer.imageRowBytes(width);
    return &framebuffer;
}

Framebuffer* FramebufferManager::find(uint32_t address) {
    const auto it = framebuffers.find(address);
    return it != framebuffers.end() ? &it->second : nullptr;
}

Framebuffer* FramebufferManager::findMostRecentContaining(uint32_t start, uint32_t end) {
    Framebuffer* newest = nullptr;
    for (auto& [address, framebuffer] : framebuffers) {
        // Partial overlap is enough, despite the name. On equal timestamps the entry visited later
        // wins.
        if (framebuffer.overlaps(start, end) &&
            (newest == nullptr || framebuffer.lastWriteTimestamp >= newest->lastWriteTimestamp)) {
            newest = &framebuffer;
        }
    }
    return newest;
}

void FramebufferManager::storeRAM(FramebufferStorage& storage, const uint8_t* rdram, uint64_t rdramSize,
                                  uint32_t pairIndex) const {
    for (const auto& [address, framebuffer] : framebuffers) {
        storage.store(pairIndex, address, trackedBytes(framebuffer, rdram, rdramSize));
    }
}

void FramebufferManager::checkRAM(const uint8_t* rdram, uint64_t rdramSize, std::vector<Framebuffer*>& changed,
                                  bool updateHashes) {
    changed.clear();
    for (auto& [address, framebuffer] : framebuffers) {
        const uint64_t hash = hashRAM(framebuffer, rdram, rdramSize);
        if (hash == framebuffer.ramHash) {
            continue;
        }
        changed.push_back(&framebuffer);
        // Without the update, the same change is reported again by the next check.
        if (updateHashes) {
            framebuffer.ramHash = hash;
        }
    }
}

void FramebufferManager::hashTracking(const uint8_t* rdram, uint64_t rdramSize) {
    for (auto& [address, framebuffer] : framebuffers) {
        // A maxHeight of zero means get() has not given the framebuffer a height since
        // resetTracking(); its old hash is kept.
        if (framebuffer.maxHeight != 0 && framebuffer.ramBytes != 0) {
            framebuffer.ramHash = hashRAM(framebuffer, rdram, rdramSize);
        }
    }
}

void FramebufferManager::resetTracking() {
    for (auto& [address, framebuffer] : framebuffers) {
        framebuffer.maxHeight = 0;
        framebuffer.ditherPatterns = {};
    }
}

void FramebufferManager::changeRAM(const Framebuffer& written, uint32_t start, uint32_t end) {
    for (auto& [address, framebuffer] : framebuffers) {
        // The framebuffer that was written is left out, since the flag marks memory changed by
        // something other than its own drawing.
        if (&framebuffer != &written && framebuffer.overlaps(start, end)) {
            framebuffer.rdramChanged = true;
        }
    }
}

// Erasing destroys the entry, so pointers to it from get() or checkRAM() must be dropped first.
// Addresses without an entry are ignored.
void FramebufferManager::performDiscards(const std::vector<uint32_t>& addresses) {
    for (uint32_t address : addresses) {
        framebuffers.erase(address);
    }
}

void FramebufferManager::clearUsedTileCopies() {
    // The recorded ids must go together with the reset, because the changes they name can now be
    // claimed for other contents.
    changePool.reset();
    reinterpretationIds.clear();
    usedTimestamp++;
}

} // namespace Lantern
