// The tracking of the framebuffers that display lists draw into: one record
// per start address, the GPU writes into them, and the CPU writes found by
// hashing their RAM.
#pragma once

#include "lantern/frames/lantern_framebuffer.hpp"
#include "lantern/frames/lantern_framebuffer_operation.hpp"
#include "lantern/frames/lantern_framebuffer_storage.hpp"
#include "lantern/frames/lantern_framebuffer_change.hpp"
#include "lantern/frames/lantern_tile_copy_sets.hpp"

#include <gpu/render_interface.hpp>
#include <vector_math/vector_math.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace Lantern {

struct RenderTarget;
class RenderTargetManager;
class ShaderLibrary;
class TextureCache;
struct RenderWorker;

// What a draw's texture tile finds in TMEM words that hold framebuffer
// contents: the tile copy to sample instead (id 0: none), its size in the
// loading tile's texels and its source format.
struct RegionCheckResult {
    uint64_t tileCopyId = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t lineWidth = 0;
    uint8_t sourceSiz = 0;
    uint8_t sourceFmt = 0;
    bool reinterpret = false;
    bool syncRequired = false;
};

// Push constants of the reinterpretation pass.
struct ReinterpretConstants {
    uint32_t width = 0;
    uint32_t height = 0;
    float texelScale = 1.0f;
    uint32_t sourceSiz = 0;
    uint32_t sourceFmt = 0;
    uint32_t destinationSiz = 0;
    uint32_t destinationFmt = 0;
    uint32_t tlutCount = 0;
    uint32_t ditherPattern = 0;
    uint32_t uniqueValue = 0;
    uint32_t originX = 0;
    uint32_t originY = 0;
    uint32_t usesHDR = 0;
    uint32_t padding = 0;
};

static_assert(sizeof(ReinterpretConstants) == 56);

class FramebufferManager {
public:
    // TMEM words [tmemStart, tmemEnd) (64-bit words) loaded from a
    // framebuffer: the rectangle they came from (only the address once they
    // no longer form one), the tile copy serving them, and whether they came
    // from rows drawn since the last synchronization.
    struct RegionTMEM {
        uint32_t tmemStart = 0;
        uint32_t tmemEnd = 0;
        FramebufferTile tile = {};
        uint64_t tileCopyId = 0;
        bool dirty = false;
    };
    using RegionIterator = std::list<RegionTMEM>::iterator;

    // A framebuffer rectangle copied out of its render target at the
    // target's scale (or a reinterpretation of such a copy), which draws
    // sample in place of TMEM. Textures only grow, in steps of 32 pixels.
    struct TileCopy {
        uint64_t id = 0;
        std::unique_ptr<gpu::RenderTexture> texture;
        uint32_t textureWidth = 0;
        uint32_t textureHeight = 0;
        uint32_t address = 0;
        uint32_t left = 0;
        uint32_t top = 0;
        uint32_t usedWidth = 0;
        uint32_t usedHeight = 0;
        uint64_t usedTimestamp = 0;
        bool applyScaleX = true;
        bool applyScaleY = true;
        uint32_t texelShift[2] = {0, 0};
        uint32_t texelMask[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
        uint32_t origin[2] = {0, 0};
        uint32_t ditherPattern = 0;
        float texelScale = 1.0f;
        bool loadColor = false;
        bool loadDepth = false;
        bool discard = false;
        bool ignore = false;
        std::unique_ptr<gpu::RenderFramebuffer> framebuffer;
    };

    // Per-thread scratch of recordOperations.
    struct CommandListCopyRegion {
        gpu::RenderTexture* source = nullptr;
        gpu::RenderTexture* destination = nullptr;
        gpu::RenderFramebuffer* framebuffer = nullptr;
        gpu::RenderDescriptorSet* set = nullptr;
        float rect[4] = {};
    };
    struct CommandListCopies {
        std::vector<CommandListCopyRegion> regions;
        std::set<RenderTarget*> targets;
    };
    struct CommandListReinterpretDispatch {
        gpu::RenderTexture* source = nullptr;
        gpu::RenderTexture* destination = nullptr;
        ReinterpretConstants constants;
        gpu::RenderDescriptorSet* set = nullptr;
    };
    struct CommandListReinterpretations {
        std::vector<CommandListReinterpretDispatch> dispatches;
    };
    struct CommandListDiscards {
        std::vector<gpu::RenderTexture*> textures;
    };

    FramebufferManager();
    ~FramebufferManager();
    FramebufferManager(const FramebufferManager&) = delete;
    FramebufferManager& operator=(const FramebufferManager&) = delete;

    std::unordered_map<uint32_t, Framebuffer> framebuffers;
    // Reinterpretation request hash to destination tile copy, for one frame.
    std::unordered_map<uint64_t, uint64_t> reinterpretationIds;
    // Tile copies by id; map order decides which free copy an id reuses.
    std::map<uint64_t, TileCopy> tileCopies;
    // Bound in place of a palette when a reinterpretation has none.
    std::unique_ptr<gpu::RenderTexture> emptyTLUTTexture;
    std::vector<std::unique_ptr<ReinterpretDescriptorSet>> reinterpretSets;
    uint32_t reinterpretSetsUsed = 0;
    std::list<RegionTMEM> regionsTMEM;
    FramebufferChangePool changePool; // sources of tile copies
    uint64_t usedTimestamp = 0;       // +1 per recorded frame
    uint64_t writeTimestamp = 0;      // +1 per GPU write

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
    // The hash of the framebuffer's tracked bytes, as ramHash keeps it.
    static uint64_t hashRAM(const Framebuffer& framebuffer, const uint8_t* rdram, uint64_t rdramSize);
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
                   const uint8_t* rdram, uint64_t rdramSize, bool canDiscard,
                   std::vector<FramebufferOperation>& operations, std::vector<uint32_t>& discards,
                   const ShaderLibrary* shaderLibrary);
    // Records drawing a write operation's change over its render target.
    void writeChanges(RenderWorker* worker, const FramebufferChangePool& changes, const FramebufferOperation& op,
                      RenderTargetManager& targets, const ShaderLibrary* shaderLibrary);
    void clearUsedTileCopies();
    void destroyAllTileCopies();

    // TMEM regions. Words are 64-bit TMEM words; a range wraps at mask + 1.
    void discardRegionsTMEM(uint32_t tmemStart, uint32_t tmemWords, uint32_t tmemMask);
    // Appends [tmemStart & mask, + words), and for 32-bit RGBA loads the
    // same 256 words up; the new regions' positions go to inserted.
    void insertRegionsTMEM(uint32_t framebufferAddress, uint32_t tmemStart, uint32_t tmemWords, uint32_t tmemMask,
                           bool upperHalf, bool dirty, std::vector<RegionIterator>* inserted);
    void synchronizeRegionsTMEM();
    RegionCheckResult checkRegionsTMEM(uint32_t tmemStart, uint32_t tmemEnd, uint32_t lineWidth, uint8_t siz,
                                       uint8_t fmt, uint16_t ignored, bool checkPalette, uint8_t palette) const;

    // The rectangle of the framebuffer that RAM [start, end) covers when
    // loaded lineWidth texels a line (0: whole rows) over rows lines (0: as
    // many as the range holds). tile must start zero-filled.
    bool makeFramebufferTile(const Framebuffer* framebuffer, uint32_t start, uint32_t end, uint32_t lineWidth,
                             uint32_t rows, FramebufferTile& tile) const;
    uint64_t getUsedTimestamp() const { return usedTimestamp; }
    // An id not yet handed out this frame: a copy whose texture fits the
    // size exactly when there is one, else a new one.
    uint64_t findTileCopyId(uint32_t width, uint32_t height);
    FramebufferOperation makeTileCopyTMEM(uint64_t id, const FramebufferTile& tile) const;
    FramebufferOperation makeTileReintepretation(uint64_t sourceId, uint8_t sourceSiz, uint8_t sourceFmt,
                                                 uint64_t destinationId, uint8_t destinationSiz, uint8_t destinationFmt,
                                                 bool applyScaleX, bool applyScaleY, const uint32_t texelShift[2],
                                                 const uint32_t texelMask[2], uint64_t tlutHash,
                                                 uint32_t tlutLast) const;

    // Operations on the render side.
    void resetOperations() { reinterpretSetsUsed = 0; }
    void setupOperations(RenderWorker* worker, const std::vector<FramebufferOperation>& operations,
                         hlslpp::float2 resolutionScale, RenderTargetManager& targets,
                         std::set<RenderTarget*>& targetsToResolve);
    void recordOperations(RenderWorker* worker, const FramebufferChangePool& changes, const FramebufferStorage& storage,
                          const ShaderLibrary* library, TextureCache* textureCache,
                          const std::vector<FramebufferOperation>& operations, RenderTargetManager& targets,
                          hlslpp::float2 resolutionScale, uint32_t pairIndex, uint64_t textureCacheFrame);
    void performOperations(RenderWorker* worker, const FramebufferChangePool& changes,
                           const FramebufferStorage& storage, const ShaderLibrary* library, TextureCache* textureCache,
                           const std::vector<FramebufferOperation>& operations, RenderTargetManager& targets,
                           hlslpp::float2 resolutionScale, uint32_t pairIndex, uint64_t textureCacheFrame,
                           std::set<RenderTarget*>& targetsToResolve);
    void createTileCopySetup(RenderWorker* worker, const FramebufferOperation& op, hlslpp::float2 resolutionScale,
                             RenderTargetManager& targets, std::set<RenderTarget*>& resizedTargets);
    void createTileCopyRecord(RenderWorker* worker, const FramebufferOperation& op, const FramebufferStorage& storage,
                              RenderTargetManager& targets, hlslpp::float2 resolutionScale, uint32_t pairIndex,
                              CommandListCopies& copies, CommandListDiscards& discards, const ShaderLibrary* library);
    void reinterpretTileSetup(RenderWorker* worker, const FramebufferOperation& op, hlslpp::float2 resolutionScale,
                              bool usesHDR);
    void reinterpretTileRecord(RenderWorker* worker, const FramebufferOperation& op, TextureCache* textureCache,
                               hlslpp::float2 resolutionScale, uint64_t textureCacheFrame, bool usesHDR,
                               CommandListReinterpretations& reinterpretations, CommandListDiscards& discards);

private:
    // Grows a copy's texture to hold width x height; a new one is to be
    // discarded before its first write.
    static void fitTileCopyTexture(RenderWorker* worker, TileCopy& copy, uint32_t width, uint32_t height, bool usesHDR);
};

} // namespace Lantern
