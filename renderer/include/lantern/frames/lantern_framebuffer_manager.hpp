// The tracking of the framebuffers that display lists draw into: one record
// per start address, the GPU writes into them, and the CPU writes found by
// hashing their RAM.
#pragma once

#include "lantern/frames/lantern_framebuffer.hpp"
#include "lantern/frames/lantern_framebuffer_operation.hpp"
#include "lantern/frames/lantern_framebuffer_storage.hpp"
#include "lantern/frames/lantern_framebuffer_change.hpp"

#include <gpu/render_interface.hpp>

#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Lantern {

class RenderTargetManager;
class ShaderLibrary;
struct RenderWorker;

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

    // A framebuffer rectangle copied into a texture that draws sample in
    // place of TMEM: the texture and its size, the part draws sample, and
    // how its coordinates are scaled, shifted and wrapped.
    struct TileCopy {
        std::unique_ptr<gpu::RenderTexture> texture;
        uint32_t textureWidth = 0;
        uint32_t textureHeight = 0;
        uint32_t sampledWidth = 0;
        uint32_t sampledHeight = 0;
        bool ulScaleS = false;
        bool ulScaleT = false;
        int32_t texelShift[2] = {};
        int32_t texelMask[2] = {};
    };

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

    std::unordered_map<uint32_t, Framebuffer> framebuffers;
    // Reinterpretation request hash to destination tile copy, for one frame.
    std::unordered_map<uint64_t, uint64_t> reinterpretationIds;
    // Tile copies by id.
    std::unordered_map<uint64_t, TileCopy> tileCopies;
    uint64_t usedTimestamp = 0;  // +1 per recorded frame
    uint64_t writeTimestamp = 0; // +1 per GPU write

    // The record at address, created when new; a new width or pixel size
    // restarts its height tracking and its loaded rows.
    Framebuffer* get(uint32_t address, uint8_t siz, uint32_t width, uint32_t height);
    Framebuffer* find(uint32_t address);
    // Of the framebuffers overlapping [start, end), the one the GPU wrote last.
    Framebuffer* findMostRecentContaining(uint32_t start, uint32_t end);
    uint64_t nextWriteTimestamp() { return ++writeTimestamp; }

    // RAM tracking. rdram holds rdramSize bytes; tracked ranges reaching
    // past its end are cut there.
    void storeRAM(FramebufferStorage& storage, const uint8_t* rdram, uint64_t rdramSize, uint32_t pairIndex) const;
    // The framebuffers whose RAM hash changed since last seen.
    void checkRAM(const uint8_t* rdram, uint64_t rdramSize, std::vector<Framebuffer*>& changed, bool updateHashes);
    void hashTracking(const uint8_t* rdram, uint64_t rdramSize);
    void resetTracking();
    // Marks every other framebuffer overlapping [start, end) as changed in RAM.
    void changeRAM(const Framebuffer& written, uint32_t start, uint32_t end);
    void performDiscards(const std::vector<uint32_t>& addresses);
    // Turns the CPU writes into the listed framebuffers into operations
    // that draw the changed pixels over their render targets; a framebuffer
    // the CPU rewrote at least a quarter of is listed for discarding instead
    // when canDiscard is set. Waits for the GPU's count of changed pixels.
    void uploadRAM(RenderWorker* worker, Framebuffer* const* list, size_t count, FramebufferChangePool& pool,
                   const uint8_t* rdram, bool canDiscard, std::vector<FramebufferOperation>& operations,
                   std::vector<uint32_t>& discards, const ShaderLibrary* shaderLibrary);
    // Records drawing a write operation's change over its render target.
    void writeChanges(RenderWorker* worker, const FramebufferChangePool& changes, const FramebufferOperation& op,
                      RenderTargetManager& targets, const ShaderLibrary* shaderLibrary);
    void clearUsedTileCopies();

    void discardRegionsTMEM(uint32_t tmemStart, uint32_t tmemWords, uint32_t tmemMask);
    void insertRegionsTMEM(uint32_t framebufferAddress, uint32_t tmemStart, uint32_t tmemWords, uint32_t tmemMask,
                           bool rgba32, bool overlap, std::vector<RegionIterator>* insertedRegions);
    bool makeFramebufferTile(Framebuffer* framebuffer, uint32_t start, uint32_t end, uint32_t tileWidth,
                             uint32_t tileHeight, FramebufferTile& tile, bool rgba32);
    uint64_t getUsedTimestamp() const { return usedTimestamp; }
    uint64_t findTileCopyId(uint32_t width, uint32_t height);
    FramebufferOperation makeTileCopyTMEM(uint64_t id, const FramebufferTile& tile);
    TileCopyCheck checkRegionsTMEM(uint32_t startWord, uint32_t endWord, uint32_t lineWidth, uint8_t siz, uint8_t fmt,
                                   uint32_t mode, bool tlutEnabled, uint8_t palette);
};

} // namespace Lantern
