// The texture cache: every texture the game loads into TMEM becomes GPU
// textures once per distinct TMEM content, decoded on the GPU by the upload
// thread and published into the texture map, where the renderer looks them
// up by hash while it draws. Texture packs replace those textures by hash:
// the cache loads the packs, streams their images on its stream threads
// within the replacement pool, saves and edits the database of a single
// folder pack.
#pragma once

#include "lantern/rdp/lantern_texture_load.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/textures/lantern_replacement_database.hpp"
#include "lantern/textures/lantern_replacement_map.hpp"
#include "lantern/textures/lantern_texture.hpp"
#include "lantern/textures/lantern_texture_map.hpp"

#include <gpu/render_interface.hpp>
#include <vector_math/vector_math.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Lantern {

class ShaderLibrary;
struct TextureDecodeDescriptorSet;

struct TextureUpload {
    uint64_t hash = 0;
    uint64_t creationFrame = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t tlut = 0;
    LoadTile loadTile = {};
    std::vector<uint8_t> bytesTMEM;
    bool decodeTMEM = false;
};

class TextureCache {
public:
    struct StreamDescription {
        uint32_t fileSystemIndex = 0;
        std::string relativePath;
        bool fromPreload = false;
    };

    struct StreamResult {
        std::unique_ptr<Texture> texture;
        uint32_t fileSystemIndex = 0;
        std::string relativePath;
        bool fromPreload = false;
    };

    // Loads requested replacement files in the background on its own copy
    // worker and hands the textures to the upload thread.
    class StreamThread {
    public:
        explicit StreamThread(TextureCache* textureCache);
        ~StreamThread();
        StreamThread(const StreamThread&) = delete;
        StreamThread& operator=(const StreamThread&) = delete;

        std::unique_ptr<RenderWorker> worker;
        TextureCache* textureCache;
        std::thread thread;
        std::atomic<bool> threadRunning;
        std::unique_ptr<gpu::RenderBuffer> uploadResource;

    private:
        void loop();
        void load(const StreamDescription& description);
    };

    // A TMEM upload buffer holds the whole of TMEM.
    static constexpr uint64_t TMEMBytes = 4096;

    TextureCache(RenderWorker* directWorker, RenderWorker* copyWorker, uint32_t threadCount,
                 const ShaderLibrary* shaderLibrary);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Copies the bytes (none when bytes is null or byteCount 0) and the tile
    // into an upload request and returns at once.
    void queueGPUUploadTMEM(uint64_t hash, uint64_t creationFrame, const uint8_t* bytes, int32_t byteCount,
                            int32_t width, int32_t height, uint32_t tlut, const LoadTile& tile, bool decodeTMEM);
    // Blocks until every upload queued so far is published.
    void waitForGPUUploads();
    // The index of the texture with this hash and how to sample it. False,
    // with index 0, for a hash the cache does not hold.
    bool useTexture(uint64_t hash, uint64_t submissionFrame, uint32_t& index, hlslpp::float2& scale,
                    hlslpp::float3& dimensions, bool& replaced, bool& hasMipmaps, bool& shifted);
    bool useTexture(uint64_t hash, uint64_t submissionFrame, uint32_t& index);
    // The same, also giving the texture drawn for the hash (its replacement
    // when replaced); valid while the caller holds the lock counter.
    bool useTextureHeld(uint64_t hash, uint64_t submissionFrame, uint32_t& index, hlslpp::float2& scale,
                        hlslpp::float3& dimensions, bool& replaced, bool& hasMipmaps, bool& shifted, Texture*& texture);
    void markTexturesUsed(const std::vector<uint64_t>& hashes, uint64_t frameNumber);
    bool evict(uint64_t frameNumber, std::vector<uint64_t>& evictedHashes);
    Texture* getTexture(uint32_t index);
    // Held while textures from the cache may still be drawn: textures that
    // leave the cache meanwhile are deleted once no holder is left.
    void incrementLock();
    void decrementLock();
    // The blank textures drawn for missing ones.
    void createMissTextures(RenderWorker* worker);
    void setReplacementPoolMaxSize(uint64_t bytes);
    void getReplacementPoolStats(uint64_t& used, uint64_t& cached, uint64_t& limit);

    // Texture packs, the last of the list with the highest priority. A
    // failed load leaves no pack loaded.
    bool loadReplacementDirectories(const std::vector<ReplacementDirectory>& directories);
    bool loadReplacementDirectory(const ReplacementDirectory& directory);
    void clearReplacementDirectories();
    // Queues the replacements of the cached textures (only of onlyHash
    // unless it is 0) for the upload thread. Callers hold textureMapMutex.
    void reloadReplacements(bool clearPending, uint64_t onlyHash);
    // Appends the replacement of one texture that the last pack resolving it
    // gives, each pack asked in the hash version of its database.
    void addResolvedPaths(uint64_t hash, uint32_t width, uint32_t height, uint32_t tlut, const LoadTile& loadTile,
                          const std::vector<uint8_t>& bytesTMEM, bool decodeTMEM,
                          std::vector<ReplacementResolvedPath>& resolvedPaths, uint64_t onlyHash);
    bool hasReplacement(uint64_t hash);
    void waitForAllStreamThreads(bool discardQueue);
    void addStreamLoadTime(uint64_t microseconds);
    void resetStreamPerformanceCounters();
    uint64_t getAverageStreamLoadTime();
    // Writes the editable database into its pack folder, keeping the
    // previous one as a backup.
    bool saveReplacementDatabase();

    // Editing the database of a single folder pack; every edit shows on the
    // upload thread's next pass.
    bool addReplacement(uint64_t hash, const std::string& relativePath, ReplacementShift shift);
    void setReplacementOperation(uint64_t hash, ReplacementOperation operation);
    void setReplacementShift(uint64_t hash, ReplacementShift shift);
    void setReplacementDefaultOperation(ReplacementOperation operation);
    void setReplacementDefaultShift(ReplacementShift shift);
    void removeUnusedEntriesFromDatabase();

    const ShaderLibrary* shaderLibrary;
    std::vector<TextureUpload> uploadQueue;
    std::vector<ReplacementResolvedPath> pendingResolvedPaths;
    std::vector<StreamResult> streamResults;
    std::vector<std::unique_ptr<gpu::RenderBuffer>> tmemUploadBuffers;
    std::vector<std::unique_ptr<gpu::RenderBuffer>> replacementUploadBuffers;
    std::vector<std::unique_ptr<TextureDecodeDescriptorSet>> textureDecodeSets;
    std::mutex uploadQueueMutex;
    std::condition_variable uploadQueueChanged;
    std::condition_variable uploadQueueFinished;
    std::thread uploadThread;
    std::atomic<bool> uploadThreadRunning = false;
    std::deque<StreamDescription> streamDescQueue;
    std::mutex streamDescQueueMutex;
    std::condition_variable streamDescQueueChanged;
    int32_t streamDescQueueActiveCount = 0;
    std::list<std::unique_ptr<StreamThread>> streamThreads;
    std::mutex streamPerformanceMutex;
    uint64_t streamLoadTimeTotal = 0;
    uint64_t streamLoadCount = 0;
    TextureMap textureMap;
    std::mutex textureMapMutex;
    RenderWorker* directWorker;
    RenderWorker* copyWorker;
    std::unique_ptr<gpu::RenderCommandList> loaderCommandList;
    std::unique_ptr<gpu::RenderCommandFence> loaderCommandFence;
    std::unique_ptr<gpu::RenderCommandSemaphore> uploadSemaphore;
    std::unique_ptr<gpu::RenderPool> uploadBufferPool;
    std::mutex uploadBufferPoolMutex;
    int32_t lockCounter = 0;
    std::unique_ptr<Texture> missTexture;
    std::unique_ptr<Texture> tmemMissTexture;
    // Held by the upload thread for a whole pass and by pack loading and
    // unloading while they replace the packs' tables, which a pass reads.
    std::mutex packTablesMutex;

private:
    void uploadThreadLoop();
    // Unloads the packs; the caller holds packTablesMutex.
    void clearPacks();
};

// Stores an edited entry of the single pack's database and, when the pack
// resolves its hash, re-resolves that path and reloads its replacement.
// The caller holds textureMapMutex.
void setReplacementTextureOperationOrShift(TextureCache* cache, uint64_t hash, const ReplacementTexture& entry);

} // namespace Lantern
