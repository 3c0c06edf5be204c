// The stream threads: they read and decode replacement files in the
// background, the newest request first, and hand the finished textures to
// the upload thread.
#include "lantern/common/lantern_thread.hpp"
#include "lantern/render/lantern_gpu_away.hpp"
#include "lantern/textures/lantern_replacement_image.hpp"
#include "lantern/textures/lantern_texture_cache.hpp"

#include <chrono>

namespace Lantern {

// The worker and the running flag have to be in place before the thread starts: loop tests the
// flag at once and load records on the worker's list.
TextureCache::StreamThread::StreamThread(TextureCache* textureCache_) : textureCache(textureCache_) {
    worker = std::make_unique<RenderWorker>(textureCache->directWorker->device, "Lantern Stream Worker",
                                            gpu::RenderCommandListType::COPY);
    threadRunning = true;
    thread = std::thread(&StreamThread::loop, this);
}

TextureCache::StreamThread::~StreamThread() {
    {
        // Under the queue's lock, so that the thread cannot miss the wake-up
        // between its test and its wait.
        std::lock_guard lock(textureCache->streamDescQueueMutex);
        threadRunning = false;
    }
    // All stream threads wait on this one condition, so waking a single one might reach a thread
    // that is not stopping.
    textureCache->streamDescQueueChanged.notify_all();
    thread.join();
    // Released only after the join, because a load in progress still uses the upload buffer and
    // the worker.
    uploadResource.reset();
    worker.reset();
}

void TextureCache::StreamThread::loop() {
    Thread::setCurrentThreadName("Lantern Stream");
    while (threadRunning) {
        StreamDescription description;
        {
            std::unique_lock lock(textureCache->streamDescQueueMutex);
            // The thread counts itself out before it waits and back in before it gives up the
            // lock. A request is therefore seen either in the queue or as active work, and
            // waitForAllStreamThreads cannot slip through between the two.
            textureCache->streamDescQueueActiveCount--;
            textureCache->streamDescQueueChanged.wait(
                lock, [this] { return !threadRunning || !textureCache->streamDescQueue.empty(); });
            textureCache->streamDescQueueActiveCount++;
            if (!textureCache->streamDescQueue.empty()) {
                description = std::move(textureCache->streamDescQueue.back());
                textureCache->streamDescQueue.pop_back();
            }
        }
        // The path stays empty when the thread was woken only to stop.
        if (!description.relativePath.empty()) {
            load(description);
        }
    }
}

// Reads one file, decodes it, copies it to the GPU and waits for that copy before handing the
// texture over. A failed read or decode queues no result.
void TextureCache::StreamThread::load(const StreamDescription& description) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<uint8_t> fileBytes;
    // Loading and unloading packs replace the file systems only while no
    // stream thread is busy.
    const auto& fileSystems = textureCache->textureMap.replacementMap.fileSystems;
    const bool read = description.fileSystemIndex < fileSystems.size() &&
                      fileSystems[description.fileSystemIndex]->load(description.relativePath, fileBytes);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Covers the file read alone, not the decode or the GPU copy, and counts failed reads too.
    textureCache->addStreamLoadTime(uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()));
    if (!read) {
        return;
    }
    gpu::RenderCommandList* list = worker->commandList.get();
    list->begin();
    const UploadSource source = {worker->device, nullptr, nullptr};
    std::unique_ptr<Texture> texture = loadTextureFromBytes(source, list, fileBytes, uploadResource);
    // Closed before the null test, so that the list can be begun again by the next load even when
    // this one failed.
    list->end();
    if (texture == nullptr) {
        return;
    }
    quarnGpuAwayWait(-1, [this] { return threadRunning.load(); });
    const gpu::RenderCommandList* lists[] = {list};
    worker->commandQueue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, worker->commandFence.get());
    // The upload thread uses the texture on another queue with no semaphore between them, so the
    // copy must be complete before it is published. The wait also frees uploadResource for the
    // next load.
    worker->wait();
    {
        std::lock_guard lock(textureCache->uploadQueueMutex);
        textureCache->streamResults.push_back(
            {std::move(texture), description.fileSystemIndex, description.relativePath, description.fromPreload});
    }
    textureCache->uploadQueueChanged.notify_all();
}

// Polls until no request is queued and no thread is active. Discarding drops only requests not yet
// taken; loads under way still finish. Without stream threads it returns at once.
void TextureCache::waitForAllStreamThreads(bool discardQueue) {
    if (discardQueue) {
        std::lock_guard lock(streamDescQueueMutex);
        streamDescQueue.clear();
    }
    // Requests still queued count as work: a thread woken for them may not
    // have taken one yet.
    while (!streamThreads.empty()) {
        {
            std::lock_guard lock(streamDescQueueMutex);
            if (streamDescQueueActiveCount <= 0 && streamDescQueue.empty()) {
                return;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void TextureCache::addStreamLoadTime(uint64_t microseconds) {
    std::lock_guard lock(streamPerformanceMutex);
    streamLoadTimeTotal += microseconds;
    streamLoadCount++;
}

void TextureCache::resetStreamPerformanceCounters() {
    // Both counters change under one lock, so an average never pairs a new total with an old
    // count.
    std::lock_guard lock(streamPerformanceMutex);
    streamLoadTimeTotal = 0;
    streamLoadCount = 0;
}

uint64_t TextureCache::getAverageStreamLoadTime() {
    std::lock_guard lock(streamPerformanceMutex);
    // Whole microseconds, rounded down: 2501 over 2 loads gives 1250, and no loads give 0.
    return streamLoadCount == 0 ? 0 : streamLoadTimeTotal / streamLoadCount;
}

} // namespace Lantern
