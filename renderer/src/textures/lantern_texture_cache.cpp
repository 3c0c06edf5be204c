/*
 * Runs the worker threads of the texture cache, passes TMEM uploads to them and guards the shared
 * texture map. Uploads are copied into a queue under uploadQueueMutex and the upload thread is
 * woken; waitForGPUUploads blocks until that queue is empty. Lookups, usage marks, eviction and
 * the replacement pool figures run under a second mutex, textureMapMutex. A lock count under the
 * same mutex delays the release of evicted textures until the last holder is done.
 */
#include "lantern/textures/lantern_texture_cache.hpp"

#include "lantern/common/lantern_statistics.hpp"
#include "lantern/render/lantern_texture_desc.hpp"
#include "lantern/shaders/lantern_library_descriptor_sets.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"
#include "lantern/textures/lantern_replacement_image.hpp"

#include <chrono>
#include <cstring>

namespace Lantern {

TextureCache::TextureCache(RenderWorker* directWorker_, RenderWorker* copyWorker_, uint32_t threadCount,
                           const ShaderLibrary* shaderLibrary_)
    : shaderLibrary(shaderLibrary_), directWorker(directWorker_), copyWorker(copyWorker_) {
    loaderCommandList = copyWorker->commandQueue->createCommandList();
    loaderCommandFence = copyWorker->device->createCommandFence();
    uploadSemaphore = directWorker->device->createCommandSemaphore();
    gpu::RenderPoolDesc poolDesc;
    poolDesc.heapType = gpu::RenderHeapType::UPLOAD;
    poolDesc.useLinearAlgorithm = true;
    poolDesc.allowOnlyBuffers = true;
    uploadBufferPool = directWorker->device->createPool(poolDesc);
    // Set before the thread starts, so that a cache destroyed at once cannot
    // clear the flag before the thread sets it and then wait for it forever.
    uploadThreadRunning = true;
    uploadThread = std::thread(&TextureCache::uploadThreadLoop, this);
    // Set before the first stream thread exists, so that this store cannot overwrite a change made
    // by a running one.
    streamDescQueueActiveCount = int32_t(threadCount);
    for (uint32_t i = 0; i < threadCount; i++) {
        streamThreads.push_back(std::make_unique<StreamThread>(this));
    }
}

TextureCache::~TextureCache() {
    // The stream threads end first, while the upload thread is still running, and the upload
    // thread is joined next. Only then are the members they share released.
    waitForAllStreamThreads(true);
    streamThreads.clear();
    {
        // The flag changes under the queue's lock so that the upload thread
        // cannot miss the wake-up between its test and its wait.
        std::lock_guard lock(uploadQueueMutex);
        uploadThreadRunning = false;
    }
    uploadQueueChanged.notify_all();
    if (uploadThread.joinable()) {
        uploadThread.join();
    }
    // The upload buffers are released ahead of uploadBufferPool, since a buffer placed in a pool
    // must not outlive it.
    textureDecodeSets.clear();
    tmemUploadBuffers.clear();
    replacementUploadBuffers.clear();
    uploadBufferPool.reset();
    missTexture.reset();
    tmemMissTexture.reset();
}

// Copies the bytes, so the caller may change TMEM as soon as this returns. The entry is filled in
// before the lock is taken, which keeps the mutex held only for the push. Null bytes or a count of
// zero or less still queue an entry, with no TMEM data.
void TextureCache::queueGPUUploadTMEM(uint64_t hash, uint64_t creationFrame, const uint8_t* bytes, int32_t byteCount,
                                      int32_t width, int32_t height, uint32_t tlut, const LoadTile& tile,
                                      bool decodeTMEM) {
    TextureUpload upload;
    upload.hash = hash;
    upload.creationFrame = creationFrame;
    upload.width = uint32_t(width);
    upload.height = uint32_t(height);
    upload.tlut = tlut;
    upload.loadTile = tile;
    upload.decodeTMEM = decodeTMEM;
    // No more than TMEM holds: the upload buffers have that size.
    if (bytes != nullptr && byteCount > 0) {
        upload.bytesTMEM.assign(bytes, bytes + std::min<uint64_t>(uint64_t(byteCount), TMEMBytes));
    }
    {
        std::lock_guard lock(uploadQueueMutex);
        uploadQueue.push_back(std::move(upload));
    }
    uploadQueueChanged.notify_all();
}

void TextureCache::waitForGPUUploads() {
    const auto start = std::chrono::steady_clock::now();
    // The phase label is put back afterwards, so a wait inside another phase does not lose the
    // outer label.
    const char* previousPhase = statistics().watchPhase[0].exchange("uploads");
    {
        std::unique_lock lock(uploadQueueMutex);
        // Returns at once on an empty queue. The predicate is tested again under the lock after
        // each wake-up, so a spurious one does no harm.
        uploadQueueFinished.wait(lock, [this] { return uploadQueue.empty(); });
    }
    statistics().watchPhase[0] = previousPhase;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Waits add up over all calls, and the time spent getting the mutex is included.
    statistics().uploadWaitUs += uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

bool TextureCache::useTexture(uint64_t hash, uint64_t submissionFrame, uint32_t& index, hlslpp::float2& scale,
                              hlslpp::float3& dimensions, bool& replaced, bool& hasMipmaps, bool& shifted) {
    std::lock_guard lock(textureMapMutex);
    return textureMap.use(hash, submissionFrame, index, scale, dimensions, replaced, hasMipmaps, shifted);
}

// For callers that need only the index. It takes no lock itself because the overload it calls
// locks textureMapMutex, and the use is recorded just the same.
bool TextureCache::useTexture(uint64_t hash, uint64_t submissionFrame, uint32_t& index) {
    hlslpp::float2 scale;
    hlslpp::float3 dimensions;
    bool replaced = false;
    bool hasMipmaps = false;
    bool shifted = false;
    return useTexture(hash, submissionFrame, index, scale, dimensions, replaced, hasMipmaps, shifted);
}

// Finds the entry and fetches its texture under one lock. With separate calls to useTexture and
// getTexture, an eviction could come between the two.
bool TextureCache::useTextureHeld(uint64_t hash, uint64_t submissionFrame, uint32_t& index, hlslpp::float2& scale,
                                  hlslpp::float3& dimensions, bool& replaced, bool& hasMipmaps, bool& shifted,
                                  Texture*& texture) {
    // Cleared before the lookup, so a miss leaves the caller with null and not with an old
    // pointer.
    texture = nullptr;
    std::lock_guard lock(textureMapMutex);
    if (!textureMap.use(hash, submissionFrame, index, scale, dimensions, replaced, hasMipmaps, shifted)) {
        return false;
    }
    // The same index is valid in both arrays; the replaced flag decides which one holds the
    // texture to draw with.
    texture = replaced ? textureMap.replacements[index] : textureMap.cachedTextures[index];
    return true;
}

void TextureCache::markTexturesUsed(const std::vector<uint64_t>& hashes, uint64_t frameNumber) {
    std::lock_guard lock(textureMapMutex);
    textureMap.monotonicUsage = true;
    for (const uint64_t hash : hashes) {
        // A hash that is no longer in the map is passed over, as can happen when it was evicted
        // after the list was made.
        const auto found = textureMap.hashMap.find(hash);
        if (found != textureMap.hashMap.end()) {
            textureMap.markUsed(found->second, frameNumber);
        }
    }
}

// The hashes handed back belong in TextureManager::removeHashes. While its set still holds one,
// the same texture content is not queued for upload again.
bool TextureCache::evict(uint64_t frameNumber, std::vector<uint64_t>& evictedHashes) {
    std::lock_guard lock(textureMapMutex);
    return textureMap.evict(frameNumber, evictedHashes);
}

// The mutex is released on return, so it does not protect the pointer afterwards. A caller that
// keeps it can hold a lock count, which stops decrementLock from clearing evictedTextures.
Texture* TextureCache::getTexture(uint32_t index) {
    std::lock_guard lock(textureMapMutex);
    return textureMap.get(index);
}

void TextureCache::incrementLock() {
    std::lock_guard lock(textureMapMutex);
    lockCounter++;
}

void TextureCache::decrementLock() {
    std::lock_guard lock(textureMapMutex);
    lockCounter--;
    // With two holders the first release leaves 1 and frees nothing; the second reaches 0 and
    // clears the list. Each call must pair with an incrementLock, because only exactly zero
    // triggers the release.
    if (lockCounter == 0) {
        textureMap.evictedTextures.clear();
    }
}

void TextureCache::createMissTextures(RenderWorker* worker) {
    missTexture = std::make_unique<Texture>();
    tmemMissTexture = std::make_unique<Texture>();
    const UploadSource source = {worker->device, nullptr, nullptr};
    // Both upload buffers are declared outside the block below, so they are still alive when the
    // execution object is destroyed at its end; the recorded copies read from them.
    std::unique_ptr<gpu::RenderBuffer> missUpload;
    std::unique_ptr<gpu::RenderBuffer> tmemUpload;
    {
        RenderWorkerExecution execution(worker);
        gpu::RenderCommandList* list = worker->commandList.get();
        // A 4 x 4 image of transparent black.
        static constexpr uint8_t ClearTexels[64] = {};
        // Four rows of 16 bytes, at four bytes a texel, make up the 64 bytes.
        setRGBA32(missTexture.get(), source, list, ClearTexels, sizeof(ClearTexels), 4, 4, 16, missUpload);

        tmemMissTexture->format = gpu::RenderFormat::R8_UINT;
        tmemMissTexture->width = 1;
        tmemMissTexture->height = 1;
        tmemMissTexture->tmem = worker->device->createTexture(texture1DDesc(1, gpu::RenderFormat::R8_UINT));
        tmemUpload = source.createUploadBuffer(16);
        std::memset(tmemUpload->map(), 0, 16);
        tmemUpload->unmap();
        // The texture must be in the copy layout before the copy is recorded, and both textures
        // move to the shader layout only after their copies.
        const gpu::RenderTextureBarrier toCopy = {tmemMissTexture->tmem.get(), gpu::RenderTextureLayout::COPY_DEST};
        list->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
        list->copyTextureRegion(gpu::RenderTextureCopyLocation::Subresource(tmemMissTexture->tmem.get(), 0),
                                gpu::RenderTextureCopyLocation::PlacedFootprint(
                                    tmemUpload.get(), gpu::RenderFormat::R8_UINT, 1, 1, 1, 1, 0));
        const gpu::RenderTextureBarrier toRead[] = {
            {missTexture->texture.get(), gpu::RenderTextureLayout::SHADER_READ},
            {tmemMissTexture->tmem.get(), gpu::RenderTextureLayout::SHADER_READ},
        };
        list->barriers(gpu::RenderBarrierStage::GRAPHICS | gpu::RenderBarrierStage::COMPUTE, nullptr, 0, toRead, 2);
    }
}

void TextureCache::setReplacementPoolMaxSize(uint64_t bytes) {
    std::lock_guard lock(textureMapMutex);
    // Changes the limit only. Textures above a lowered limit stay until the replacement map next
    // evicts.
    textureMap.replacementMap.maxPoolSize = bytes;
}

void TextureCache::getReplacementPoolStats(uint64_t& used, uint64_t& cached, uint64_t& limit) {
    // Read under one lock, so the three figures belong to the same moment.
    std::lock_guard lock(textureMapMutex);
    used = textureMap.replacementMap.usedPoolSize;
    cached = textureMap.replacementMap.cachedPoolSize;
    limit = textureMap.replacementMap.maxPoolSize;
}

} // namespace Lantern
