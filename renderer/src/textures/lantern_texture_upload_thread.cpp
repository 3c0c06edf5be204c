// The upload thread: every pass takes all queued TMEM uploads at once,
// copies their bytes to the GPU on the copy queue, decodes them on the
// direct queue, loads or requests their replacements and publishes the
// results only once the GPU has finished with them.
#include "lantern/common/lantern_statistics.hpp"
#include "lantern/common/lantern_thread.hpp"
#include "lantern/interop/interop_constant_blocks.hpp"
#include "lantern/render/lantern_gpu_away.hpp"
#include "lantern/render/lantern_texture_desc.hpp"
#include "lantern/shaders/lantern_library_descriptor_sets.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"
#include "lantern/textures/lantern_replacement_image.hpp"
#include "lantern/textures/lantern_texture_cache.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Lantern {

namespace {

// Names of the GPU textures count over the whole process, so that a
// capture tells every texture apart.
std::atomic<uint64_t> TMEMGlobalCounter = 0;
std::atomic<uint64_t> TextureGlobalCounter = 0;

// Serial mode waits for the copy on the CPU instead of ordering the decode
// after it on a semaphore; decided once per process.
bool uploadsSerial() {
    static const bool serial = [] {
        const char* value = std::getenv("QUARN_UPLOAD_SERIAL");
        // An explicit value wins over lean mode, so "0" selects the semaphore even when QUARN_LEAN
        // is set. Without it, the mere presence of QUARN_LEAN selects serial mode.
        const bool on = value != nullptr ? std::strtol(value, nullptr, 10) != 0 : std::getenv("QUARN_LEAN") != nullptr;
        std::fprintf(stderr, "[textures] uploads %s\n", on ? "serial (the copy waited for)" : "on a semaphore");
        return on;
    }();
    return serial;
}

// A texture built in this pass, owned here until the map takes it over. Entry i belongs to upload
// i of the batch, which the recording loops rely on.
struct TextureMapAddition {
    uint64_t hash = 0;
    std::unique_ptr<Texture> texture;
};

// A replacement to apply once the GPU is done. The pointer does not own the texture.
struct ReplacementMapAddition {
    uint64_t hash = 0;
    Texture* texture = nullptr;
    ReplacementShift shift = ReplacementShift::None;
    // Asks the map to hold a pool reference; replace takes one for a pooled texture even when this
    // is false.
    bool referenced = false;
};

// An upload of no texels has nothing to decode.
bool decodes(const TextureUpload& upload) { return upload.decodeTMEM && upload.width > 0 && upload.height > 0; }

// The per-pass lists, kept for the thread's life so that steady passes
// allocate nothing for them.
struct PassLists {
    std::vector<TextureUpload> batch;
    std::vector<ReplacementResolvedPath> resolvedPaths;
    std::vector<TextureCache::StreamResult> streamResults;
    // Recorded on the copy list, while the other two barrier lists go to the direct list: one
    // before the decodes and one after them.
    std::vector<gpu::RenderTextureBarrier> copyBarriers;
    std::vector<gpu::RenderTextureBarrier> decodeBarriers;
    std::vector<gpu::RenderTextureBarrier> finalBarriers;
    std::vector<TextureMapAddition> textureAdditions;
    std::vector<ReplacementMapAddition> replacementAdditions;
    // Textures that the pool did not keep. They stay alive here until no recorded command can
    // still name them.
    std::vector<std::unique_ptr<Texture>> discarded;

    // Clearing keeps the capacity of the vectors, and it destroys textures left in discarded by
    // the previous pass, whose GPU work has been waited for by then.
    void clear() {
        batch.clear();
        resolvedPaths.clear();
        streamResults.clear();
        copyBarriers.clear();
        decodeBarriers.clear();
        finalBarriers.clear();
        textureAdditions.clear();
        replacementAdditions.clear();
        discarded.clear();
    }
};

} // namespace

// Each turn collects work under the queue's lock, records a copy list and a direct list, waits for
// the GPU, and only then changes the texture map and shortens the queue. One pass is in flight at
// a time, so buffers, descriptor sets and command lists can be reused from pass to pass.
void TextureCache::uploadThreadLoop() {
    Thread::setCurrentThreadName("Lantern Texture");
    PassLists pass;
    while (uploadThreadRunning) {
        pass.clear();
        statistics().watchPhase[3] = "idle";
        {
            std::unique_lock lock(uploadQueueMutex);
            uploadQueueChanged.wait(lock, [this] {
                return !uploadThreadRunning || !uploadQueue.empty() || !pendingResolvedPaths.empty() ||
                       !streamResults.empty();
            });
            if (!uploadThreadRunning) {
                // Uploads still queued at this point are left undone.
                break;
            }
            statistics().watchPhase[3] = "upload";
            // The queue keeps its items until they are published, so that
            // waiting for uploads also waits for this pass.
            pass.batch = uploadQueue;
            // The pass lists were just cleared, so the swap leaves the shared lists empty and
            // hands them a buffer that already has capacity.
            std::swap(pass.resolvedPaths, pendingResolvedPaths);
            std::swap(pass.streamResults, streamResults);
        }
        // Held until the end of the pass, so the packs and their indices stay the same throughout.
        // The other mutexes are taken inside it one at a time; code that takes this one while
        // holding any of them could deadlock.
        std::lock_guard packLock(packTablesMutex);
        quarnGpuAwayWait(3, [this] { return uploadThreadRunning.load(); });
        ReplacementMap& replacementMap = textureMap.replacementMap;

        // Textures the stream threads finished join the pool, and the
        // replacements that waited for them are applied below.
        {
            std::lock_guard lock(textureMapMutex);
            for (StreamResult& result : pass.streamResults) {
                // The pack may have been unloaded after the request was queued, which leaves an
                // index past the end.
                if (result.fileSystemIndex >= replacementMap.packCount()) {
                    pass.discarded.push_back(std::move(result.texture));
                    continue;
                }
                Texture* loaded = result.texture.get();
                Texture* entered =
                    replacementMap.addLoadedTexture(std::move(result.texture), result.fileSystemIndex,
                                                    result.relativePath, !result.fromPreload, pass.discarded);
                // The pool may return a different texture than the one handed in. Only a newly
                // entered one still needs its transition to the shader layout.
                if (entered == loaded) {
                    pass.finalBarriers.push_back({loaded->texture.get(), gpu::RenderTextureLayout::SHADER_READ});
                }
            }
        }
        for (const StreamResult& result : pass.streamResults) {
            if (result.fileSystemIndex >= replacementMap.packCount()) {
                continue;
            }
            ReplacementWaitingPaths& waiting = replacementMap.waitingResolvedPaths[result.fileSystemIndex];
            // Several hashes can wait for the same file. Each is copied into this pass before the
            // range is erased, and the loop over the resolved paths then looks for the texture in
            // the pool.
            const auto [first, last] = waiting.equal_range(result.relativePath);
            for (auto it = first; it != last; ++it) {
                pass.resolvedPaths.push_back(it->second);
            }
            waiting.erase(first, last);
        }
        // Destroyed outside textureMapMutex. Their copies were finished on the stream threads, and
        // nothing in this pass has recorded them.
        pass.discarded.clear();

        // Only dropped results came in, so there is nothing to submit and no upload to report as
        // finished.
        if (pass.batch.empty() && pass.resolvedPaths.empty() && pass.finalBarriers.empty()) {
            continue;
        }

        const size_t uploadCount = pass.batch.size();
        {
            std::lock_guard lock(uploadBufferPoolMutex);
            // The pool grows to the largest batch seen, and buffer i serves upload i. The buffers
            // can be overwritten because the previous pass waited for the GPU.
            while (tmemUploadBuffers.size() < uploadCount) {
                gpu::RenderBufferDesc desc;
                desc.size = TMEMBytes;
                desc.heapType = gpu::RenderHeapType::UPLOAD;
                tmemUploadBuffers.push_back(uploadBufferPool->createBuffer(desc));
            }
        }
        while (textureDecodeSets.size() < uploadCount) {
            textureDecodeSets.push_back(std::make_unique<TextureDecodeDescriptorSet>(directWorker->device));
        }

        gpu::RenderCommandList* copyList = copyWorker->commandList.get();
        copyList->begin();
        for (size_t i = 0; i < uploadCount; i++) {
            const TextureUpload& upload = pass.batch[i];
            auto texture = std::make_unique<Texture>();
            texture->creationFrame = upload.creationFrame;
            texture->width = upload.width;
            texture->height = upload.height;
            texture->tlut = upload.tlut;
            texture->loadTile = upload.loadTile;
            texture->decodeTMEM = upload.decodeTMEM;
            texture->bytesTMEM = upload.bytesTMEM;
            texture->format = gpu::RenderFormat::R8_UINT;
            // An upload without bytes still gets a texture one texel wide, as a texture cannot
            // have zero width.
            texture->tmem = copyWorker->device->createTexture(
                texture1DDesc(std::max(uint32_t(upload.bytesTMEM.size()), 1u), gpu::RenderFormat::R8_UINT));
            texture->tmem->setName("Texture Cache TMEM #" + std::to_string(TMEMGlobalCounter++));
            if (!upload.bytesTMEM.empty()) {
                // The buffer holds TMEMBytes, so an upload must not carry more than that.
                std::memcpy(tmemUploadBuffers[i]->map(), upload.bytesTMEM.data(), upload.bytesTMEM.size());
                tmemUploadBuffers[i]->unmap();
            }
            pass.copyBarriers.push_back({texture->tmem.get(), gpu::RenderTextureLayout::COPY_DEST});
            // Moving the pointer leaves the Texture and its tmem at the same address, so the
            // barrier just stored stays valid.
            pass.textureAdditions.push_back({upload.hash, std::move(texture)});
        }
        // One call moves all targets to the copy layout, before the first copy is recorded.
        copyList->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, pass.copyBarriers.data(),
                           uint32_t(pass.copyBarriers.size()));

        for (size_t i = 0; i < uploadCount; i++) {
            const TextureUpload& upload = pass.batch[i];
            Texture& texture = *pass.textureAdditions[i].texture;
            if (!upload.bytesTMEM.empty()) {
                const uint32_t byteCount = uint32_t(upload.bytesTMEM.size());
                // The bytes lie in the buffer as a single row, so the row width equals the byte
                // count.
                copyList->copyTextureRegion(
                    gpu::RenderTextureCopyLocation::Subresource(texture.tmem.get(), 0),
                    gpu::RenderTextureCopyLocation::PlacedFootprint(
                        tmemUploadBuffers[i].get(), gpu::RenderFormat::R8_UINT, byteCount, 1, 1, byteCount, 0));
            }
            // Recorded later on the direct list, because a copy queue cannot move a texture to a
            // shader layout. Uploads that are not decoded get this transition too.
            pass.decodeBarriers.push_back({texture.tmem.get(), gpu::RenderTextureLayout::SHADER_READ});
            if (decodes(upload)) {
                // Without a decode the format stays R8_UINT and texture.texture stays null.
                texture.format = gpu::RenderFormat::R8G8B8A8_UNORM;
                texture.texture = directWorker->device->createTexture(
                    texture2DDesc(upload.width, upload.height, gpu::RenderFormat::R8G8B8A8_UNORM,
                                  gpu::RenderTextureFlag::STORAGE | gpu::RenderTextureFlag::UNORDERED_ACCESS));
                texture.texture->setName("Texture Cache RGBA32 #" + std::to_string(TextureGlobalCounter++));
                TextureDecodeDescriptorSet& set = *textureDecodeSets[i];
                set.get()->setTexture(set.TMEM, texture.tmem.get(), gpu::RenderTextureLayout::SHADER_READ);
                // The layouts named here must match those the decode barriers set up before the
                // dispatch.
                set.get()->setTexture(set.RGBA32, texture.texture.get(), gpu::RenderTextureLayout::GENERAL);
                pass.decodeBarriers.push_back({texture.texture.get(), gpu::RenderTextureLayout::GENERAL});
            }
            // Appends the matches for this upload to the paths already collected, so new and
            // waiting replacements go through the same loop below.
            addResolvedPaths(upload.hash, upload.width, upload.height, upload.tlut, upload.loadTile, upload.bytesTMEM,
                             upload.decodeTMEM, pass.resolvedPaths, 0);
        }

        // Each path ends in one of three ways: the texture is already loaded and is used directly,
        // it is requested from the stream threads, or it is read here while the pass waits.
        for (const ReplacementResolvedPath& resolved : pass.resolvedPaths) {
            const uint32_t packIndex = resolved.fileSystemIndex;
            if (packIndex >= replacementMap.packCount()) {
                continue;
            }
            const bool preload = resolved.operation == ReplacementOperation::Preload;
            if (Texture* loaded = replacementMap.getFromRelativePath(packIndex, resolved.relativePath)) {
                pass.replacementAdditions.push_back({resolved.hash, loaded, resolved.shift, !preload});
                continue;
            }
            if (resolved.operation == ReplacementOperation::Stream) {
                Texture* standBy = nullptr;
                const auto lowMip = replacementMap.lowMipCacheTextures.find(resolved.relativePath);
                if (lowMip != replacementMap.lowMipCacheTextures.end()) {
                    // A low-mip version, if there is one, is drawn until the full texture arrives.
                    standBy = lowMip->second.texture.get();
                    if (!lowMip->second.transitioned) {
                        pass.finalBarriers.push_back({standBy->texture.get(), gpu::RenderTextureLayout::SHADER_READ});
                        // The layout change is needed once per texture; later passes find it
                        // already readable.
                        lowMip->second.transitioned = true;
                    }
                }
                // insert succeeds only for the first request of a path, so a file wanted by many
                // hashes is queued once.
                if (replacementMap.streamedPaths[packIndex].insert(resolved.relativePath).second) {
                    {
                        std::lock_guard lock(streamDescQueueMutex);
                        streamDescQueue.push_back({packIndex, resolved.relativePath, false});
                    }
                    streamDescQueueChanged.notify_all();
                }
                // Added even if the file was requested earlier, so that this hash is served as
                // well. A stream thread may finish before this line runs, but its result is only
                // picked up by a later pass of this same thread.
                replacementMap.waitingResolvedPaths[packIndex].emplace(resolved.relativePath, resolved);
                if (standBy != nullptr) {
                    pass.replacementAdditions.push_back({resolved.hash, standBy, resolved.shift, false});
                }
                continue;
            }
            std::vector<uint8_t> fileBytes;
            if (!replacementMap.fileSystems[packIndex]->load(resolved.relativePath, fileBytes)) {
                // The texture is added without this replacement, so a missing file does not hold
                // up the pass.
                continue;
            }
            // Each replacement gets its own buffer slot, since the copy list reads from it until
            // the GPU has run. The reference is used up before the next emplace_back can move the
            // elements.
            std::unique_ptr<gpu::RenderBuffer>& slot = replacementUploadBuffers.emplace_back();
            const UploadSource source = {copyWorker->device, nullptr, nullptr};
            std::unique_ptr<Texture> replacement = loadTextureFromBytes(source, copyList, fileBytes, slot);
            if (replacement == nullptr) {
                continue;
            }
            // A preloaded texture stays outside the pool: the pool never
            // evicts it, so a slot may draw it without a reference.
            Texture* entered = nullptr;
            {
                // Taken only for the pool change, so file reading and decoding do not block other
                // users of the map.
                std::lock_guard lock(textureMapMutex);
                entered = replacementMap.addLoadedTexture(std::move(replacement), packIndex, resolved.relativePath,
                                                          !preload, pass.discarded);
            }
            pass.finalBarriers.push_back({entered->texture.get(), gpu::RenderTextureLayout::SHADER_READ});
            pass.replacementAdditions.push_back({resolved.hash, entered, resolved.shift, !preload});
        }

        copyList->end();
        const bool serial = uploadsSerial();
        gpu::RenderCommandSemaphore* semaphore = uploadSemaphore.get();
        const gpu::RenderCommandList* copyLists[] = {copyList};
        // Serial mode signals the fence and blocks here. Otherwise the copy signals the semaphore
        // and has no fence of its own: the direct list waits on that semaphore, so the wait for
        // the direct fence covers both lists.
        if (serial) {
            copyWorker->commandQueue->executeCommandLists(copyLists, 1, nullptr, 0, nullptr, 0,
                                                          copyWorker->commandFence.get());
            copyWorker->wait();
        } else {
            copyWorker->commandQueue->executeCommandLists(copyLists, 1, nullptr, 0, &semaphore, 1, nullptr);
        }

        gpu::RenderCommandList* directList = directWorker->commandList.get();
        directList->begin();
        const gpu::RenderBarrierStages computeStages =
            gpu::RenderBarrierStage::GRAPHICS | gpu::RenderBarrierStage::COMPUTE;
        // Makes the copied bytes readable and the targets writable before any dispatch.
        directList->barriers(computeStages, nullptr, 0, pass.decodeBarriers.data(),
                             uint32_t(pass.decodeBarriers.size()));
        for (size_t i = 0; i < uploadCount; i++) {
            const TextureUpload& upload = pass.batch[i];
            if (!decodes(upload)) {
                continue;
            }
            const Texture& texture = *pass.textureAdditions[i].texture;
            const ShaderRecord& decode = shaderLibrary->textureDecode;
            directList->setPipeline(decode.pipeline.get());
            directList->setComputePipelineLayout(decode.pipelineLayout.get());
            interop::TextureDecodeCB constants = {};
            constants.Resolution = {int32_t(upload.width), int32_t(upload.height)};
            constants.fmt = upload.loadTile.fmt;
            constants.siz = upload.loadTile.siz;
            // The tile counts in 8-byte words: tmem 256 is byte 2048, and a line of 8 is a stride
            // of 64 bytes.
            constants.address = uint32_t(upload.loadTile.tmem) * 8;
            constants.stride = uint32_t(upload.loadTile.line) * 8;
            constants.tlut = upload.tlut;
            constants.palette = upload.loadTile.palette;
            directList->setComputePushConstants(0, &constants);
            directList->setComputeDescriptorSet(textureDecodeSets[i]->get(), 0);
            // Rounded up to groups of 8x8 texels: a width of 32 gives 4 groups, 33 gives 5.
            directList->dispatch((upload.width + 7) / 8, (upload.height + 7) / 8, 1);
            pass.finalBarriers.push_back({texture.texture.get(), gpu::RenderTextureLayout::SHADER_READ});
        }
        // These come after the dispatches, since decoded textures must leave the writable layout
        // only once they are written. Streamed and replacement textures share the batch.
        if (!pass.finalBarriers.empty()) {
            directList->barriers(computeStages, nullptr, 0, pass.finalBarriers.data(),
                                 uint32_t(pass.finalBarriers.size()));
        }
        directList->end();
        const gpu::RenderCommandList* directLists[] = {directList};
        directWorker->commandQueue->executeCommandLists(directLists, 1, serial ? nullptr : &semaphore, serial ? 0 : 1,
                                                        nullptr, 0, directWorker->commandFence.get());
        statistics().watchPhase[3] = "gpu";
        // From here on the GPU is done with everything this pass recorded, which is what permits
        // the buffers to be freed and the textures to be published.
        directWorker->wait();
        statistics().watchPhase[3] = "upload";
        replacementUploadBuffers.clear();

        {
            std::lock_guard lock(textureMapMutex);
            for (TextureMapAddition& addition : pass.textureAdditions) {
                // Read into a local first, because the order in which call arguments are evaluated
                // is not fixed and the move could empty the pointer.
                const uint64_t creationFrame = addition.texture->creationFrame;
                textureMap.add(addition.hash, creationFrame, std::move(addition.texture));
            }
            // Runs after the additions, since replace ignores a hash that has no slot yet.
            for (const ReplacementMapAddition& addition : pass.replacementAdditions) {
                textureMap.replace(addition.hash, addition.texture, addition.shift == ReplacementShift::Half,
                                   addition.referenced);
            }
            // Comes last, so that the references taken by the replacements above already count.
            replacementMap.evict(textureMap.evictedTextures);
        }
        {
            std::lock_guard lock(uploadQueueMutex);
            // Uploads queued during the pass lie behind the first uploadCount items and stay for
            // the next one. This requires that nobody else removes items from the front meanwhile.
            uploadQueue.erase(uploadQueue.begin(), uploadQueue.begin() + ptrdiff_t(uploadCount));
        }
        statistics().uploads += uploadCount;
        uploadQueueFinished.notify_all();
    }
}

} // namespace Lantern
