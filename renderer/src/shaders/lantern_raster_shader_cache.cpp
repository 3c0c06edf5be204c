/*
 * Compiles specialised raster shaders on background threads and hands them out by the hash of
 * their description. submit queues a description once, a CompilationThread takes it, builds the
 * shader and stores it in shaderMap, and getGPUShader returns null until that has happened.
 * Separate mutexes guard the submitted hashes, the queue with its count of busy threads, and the
 * finished shaders. setup must come before the first submit, since the threads read the device,
 * the formats and the ubershader's pipeline layout without a lock.
 */
#include "lantern/shaders/lantern_raster_shader_cache.hpp"

#include "lantern/common/lantern_statistics.hpp"
#include "lantern/common/lantern_thread.hpp"

#include <chrono>
#include <cstdio>

namespace Lantern {

RasterShaderCache::RasterShaderCache(uint32_t threadCount_, uint32_t uberThreadCount_)
    : threadCount(threadCount_), uberThreadCount(uberThreadCount_) {
    // Set before the threads exist, because each of them lowers the count when it first goes to
    // wait.
    activeThreadCount = int32_t(threadCount);
    for (uint32_t i = 0; i < threadCount; i++) {
        compilationThreads.push_back(std::make_unique<CompilationThread>(this));
    }
}

// The threads stop first, in order, each finishing the shader it compiles;
// the members then go in reverse order, the ubershader last.
RasterShaderCache::~RasterShaderCache() {
    for (std::unique_ptr<CompilationThread>& thread : compilationThreads) {
        thread.reset();
    }
}

void RasterShaderCache::setup(gpu::RenderDevice* device_, gpu::RenderShaderFormat shaderFormat_,
                              const ShaderLibrary* shaderLibrary, const gpu::RenderMultisampling& multisampling_) {
    device = device_;
    shaderFormat = shaderFormat_;
    multisampling = multisampling_;
    // Frees the old ubershader before the new one is built; the assignment alone would keep both
    // alive during the construction.
    shaderUber.reset();
    shaderUber =
        std::make_unique<RasterShaderUber>(device, shaderFormat, multisampling, shaderLibrary, uberThreadCount);
    if (shaderFormat == gpu::RenderShaderFormat::SPIRV && !optimizerCacheSPIRV.initialize()) {
        std::fprintf(stderr, "[lantern] the raster shaders cannot be specialised; every draw uses the ubershader\n");
    }
}

void RasterShaderCache::submit(const ShaderDescription& description) {
    const uint64_t hash = description.hash();
    {
        std::lock_guard lock(submissionMutex);
        // A hash not seen before is inserted as false, so its first caller goes on and later ones
        // return.
        bool& submitted = submittedHashes[hash];
        if (submitted) {
            return;
        }
        submitted = true;
    }
    {
        std::lock_guard lock(queueMutex);
        descriptionQueue.push_back(description);
        statistics().queued++;
    }
    queueCondition.notify_all();
}

// Drops what is still queued, then blocks until no thread is compiling. The dropped hashes stay
// marked as submitted, so submit ignores them until destroyAll clears the marks.
void RasterShaderCache::waitForAll() {
    std::unique_lock lock(queueMutex);
    descriptionQueue.clear();
    idleCondition.wait(lock, [this] { return activeThreadCount <= 0; });
}

// Pointers handed out by getGPUShader die here. Call waitForAll first, or a compile in progress
// may add its shader after the map is cleared.
void RasterShaderCache::destroyAll() {
    {
        std::lock_guard lock(shaderMutex);
        shaderMap.clear();
    }
    std::lock_guard lock(submissionMutex);
    submittedHashes.clear();
}

RasterShader* RasterShaderCache::getGPUShader(const ShaderDescription& description) {
    std::lock_guard lock(shaderMutex);
    const auto found = shaderMap.find(description.hash());
    return found != shaderMap.end() ? found->second.get() : nullptr;
}

RasterShaderUber* RasterShaderCache::getGPUShaderUber() const { return shaderUber.get(); }

uint32_t RasterShaderCache::shaderCount() {
    std::lock_guard lock(shaderMutex);
    return uint32_t(shaderMap.size());
}

// The thread counts as running from its construction, so that a stop that
// comes before the thread has started is not lost.
RasterShaderCache::CompilationThread::CompilationThread(RasterShaderCache* cache_) : cache(cache_) {
    threadRunning = true;
    thread = std::thread(&CompilationThread::loop, this);
}

RasterShaderCache::CompilationThread::~CompilationThread() {
    {
        std::lock_guard lock(cache->queueMutex);
        // Changed under the queue mutex, so the thread cannot miss the stop between testing its
        // condition and going to sleep.
        threadRunning = false;
    }
    // The condition is shared by the threads, so waking just one could wake the wrong one.
    cache->queueCondition.notify_all();
    thread.join();
}

void RasterShaderCache::CompilationThread::loop() {
    Thread::setCurrentThreadName("Lantern Shader");
    Thread::setCurrentThreadPriority(Thread::Priority::Low);
    while (threadRunning) {
        std::unique_lock lock(cache->queueMutex);
        // Idle from here until the wait ends. The count rises again under the same lock that takes
        // the description, so waitForAll cannot see zero while a thread holds work.
        cache->activeThreadCount--;
        cache->idleCondition.notify_all();
        cache->queueCondition.wait(lock, [this] { return !threadRunning || !cache->descriptionQueue.empty(); });
        cache->activeThreadCount++;
        if (!threadRunning || cache->descriptionQueue.empty()) {
            continue;
        }
        const ShaderDescription description = cache->descriptionQueue.front();
        cache->descriptionQueue.pop_front();
        // Released before the compile, so that submit and the other threads can use the queue
        // meanwhile.
        lock.unlock();

        const auto start = std::chrono::steady_clock::now();
        auto shader = std::make_unique<RasterShader>(
            cache->device, description, cache->shaderUber->pipelineLayout.get(), cache->shaderFormat,
            cache->multisampling, cache->shaderCompiler, &cache->optimizerCacheSPIRV);
        // Counted before it is kept: whoever finds the shader finds its
        // compile in the statistics too.
        const auto elapsed = std::chrono::steady_clock::now() - start;
        // Whole milliseconds, rounded down: 2,999,999 ns adds 2, and a compile shorter than 1 ms
        // adds 0.
        const uint64_t milliseconds =
            uint64_t(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) / 1000000;
        statistics().compiled++;
        statistics().compileMs += milliseconds;
        statistics().compileMsTotal += milliseconds;
        // A shader without a pipeline is not kept, so that its draws use
        // the ubershader.
        if (shader->pipeline != nullptr) {
            std::lock_guard shaderLock(cache->shaderMutex);
            cache->shaderMap[description.hash()] = std::move(shader);
        }
    }
}

} // namespace Lantern
