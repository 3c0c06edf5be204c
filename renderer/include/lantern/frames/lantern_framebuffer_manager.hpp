// The tracking of framebuffers in console memory, as far as the display-list
// state uses it while it records a frame.
#pragma once

#include "lantern/frames/lantern_framebuffer_operation.hpp"

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace Lantern {

struct Framebuffer {
    uint32_t address = 0;
    uint8_t siz = 0;
    uint8_t fmt = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint64_t modifiedTimestamp = 0;
    // Tile hash to tile-copy id, valid for one pair of (the manager's used
    // timestamp, this framebuffer's modification stamp).
    std::unordered_map<uint64_t, uint64_t> tileCopiesMap;
    uint64_t tileCopiesUsedTimestamp = 0;
    uint64_t tileCopiesModifiedTimestamp = 0;

    uint32_t imageRowBytes(uint32_t rowWidth) const { return (rowWidth << siz) >> 1; }
};

class FramebufferManager {
public:
    // A range of TMEM words that holds a framebuffer's contents.
    struct RegionTMEM {
        uint32_t framebufferAddress = 0;
        uint32_t tmemStart = 0;
        uint32_t tmemEnd = 0;
        FramebufferTile tile = {};
        uint64_t tileCopyId = 0;
    };
    using RegionIterator = std::list<RegionTMEM>::iterator;

    // What TMEM words hold of framebuffer contents, as a draw's tile sees
    // them: the tile copy to sample instead (id 0: none) and its source.
    struct TileCopyCheck {
        uint64_t tileCopyId = 0;
        uint32_t copyWidth = 0;
        uint32_t copyHeight = 0;
        uint8_t sourceSiz = 0;
        uint8_t sourceFmt = 0;
        uint8_t needsReinterpretation = 0;
        uint8_t needsSynchronization = 0;
    };

    // The framebuffer overlapping [start, end) that was modified last.
    Framebuffer* findMostRecentContaining(uint32_t start, uint32_t end);
    void discardRegionsTMEM(uint32_t tmemStart, uint32_t tmemWords, uint32_t tmemMask);
    void insertRegionsTMEM(uint32_t framebufferAddress, uint32_t tmemStart, uint32_t tmemWords, uint32_t tmemMask,
                           bool rgba32, bool overlap, std::vector<RegionIterator>* insertedRegions);
    bool makeFramebufferTile(Framebuffer* framebuffer, uint32_t start, uint32_t end, uint32_t tileWidth,
                             uint32_t tileHeight, FramebufferTile& tile, bool rgba32);
    uint64_t getUsedTimestamp() const;
    uint64_t findTileCopyId(uint32_t width, uint32_t height);
    FramebufferOperation makeTileCopyTMEM(uint64_t id, const FramebufferTile& tile);
    TileCopyCheck checkRegionsTMEM(uint32_t startWord, uint32_t endWord, uint32_t lineWidth, uint8_t siz, uint8_t fmt,
                                   uint32_t mode, bool tlutEnabled, uint8_t palette);
};

} // namespace Lantern
