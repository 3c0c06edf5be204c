// Turns the shader descriptions of the frame's draws into specialised
// raster pipelines on background compilation threads, each description at
// most once per generation, and owns the ubershader that draws everything
// until its specialised pipeline exists.
#pragma once

#include "lantern/shaders/lantern_raster_shader.hpp"
#include "lantern/shaders/lantern_raster_shader_uber.hpp"
#include "lantern/shaders/lantern_shader_description.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"

#include <gpu/render_interface.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Lantern {

class RasterShaderCache {
public:
    RasterShaderCache(uint32_t threadCount, uint32_t uberThreadCount);
    ~RasterShaderCache();
    RasterShaderCache(const RasterShaderCache&) = delete;
    RasterShaderCache& operator=(const RasterShaderCache&) = delete;

    // Builds a new ubershader (the old one waits for its threads first) and
    // parses the specialisation shaders. No compilation may be running.
    void setup(gpu::RenderDevice* device, gpu::RenderShaderFormat shaderFormat, const ShaderLibrary* shaderLibrary,
               const gpu::RenderMultisampling& multisampling);
    // Queues the description unless it was submitted before.
    void submit(const ShaderDescription& description);
    // Drops what is still queued, then waits until no compilation runs.
    void waitForAll();
    // Forgets every compiled shader and every submitted description.
    void destroyAll();
    // The compiled shader of the description, or null until it exists;
    // valid until destroyAll.
    RasterShader* getGPUShader(const ShaderDescription& description);
    RasterShaderUber* getGPUShaderUber() const;
    uint32_t shaderCount();

private:
    struct CompilationThread {
        RasterShaderCache* cache;
        std::atomic<bool> threadRunning{false};
        std::thread thread;

        explicit CompilationThread(RasterShaderCache* cache);
        ~CompilationThread();
        void loop();
    };

    std::unique_ptr<RasterShaderUber> shaderUber;
    OptimizerCacheSPIRV optimizerCacheSPIRV;
    gpu::RenderDevice* device = nullptr;
    std::mutex submissionMutex;
    std::unordered_map<uint64_t, bool> submittedHashes;
    std::mutex queueMutex;
    std::condition_variable queueCondition;
    // Wakes waitForAll when a thread goes back to waiting on the queue.
    std::condition_variable idleCondition;
    std::deque<ShaderDescription> descriptionQueue;
    int32_t activeThreadCount = 0;
    std::mutex shaderMutex;
    std::unordered_map<uint64_t, std::unique_ptr<RasterShader>> shaderMap;
    uint32_t threadCount = 0;
    uint32_t uberThreadCount = 0;
    gpu::RenderShaderFormat shaderFormat = gpu::RenderShaderFormat::UNKNOWN;
    // The run-time compiler of platforms without specialisation constants;
    // none here.
    const void* shaderCompiler = nullptr;
    gpu::RenderMultisampling multisampling = {1, {}, false};
    std::vector<std::unique_ptr<CompilationThread>> compilationThreads;
};

} // namespace Lantern
