// Moves per-frame CPU data into GPU buffers without stalling the render
// thread on the copy: the destination buffers are (re)allocated at once on
// the calling thread, the uploader's own thread copies the bytes into
// host-visible staging buffers, and the render thread records the
// staging-to-device copies and waits for the thread before it executes.
#pragma once

#include "lantern/render/lantern_render_worker.hpp"

#include <gpu/render_interface.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Lantern {

// A device buffer with its staging buffer and typed views, owned by whoever
// owns the data.
struct BufferPair {
    std::unique_ptr<gpu::RenderBuffer> uploadBuffer;
    std::unique_ptr<gpu::RenderBuffer> deviceBuffer;
    std::vector<std::unique_ptr<gpu::RenderBufferFormattedView>> formattedViews;
    uint64_t allocatedSize = 0;
};

class BufferUploader {
public:
    struct Upload {
        const void* data = nullptr;
        // Elements [startIndex, endIndex) are copied.
        uint64_t startIndex = 0;
        uint64_t endIndex = 0;
        uint64_t stride = 0;
        gpu::RenderBufferFlags bufferFlags = 0;
        std::vector<gpu::RenderFormat> formats;
        BufferPair* bufferPair = nullptr;

        bool valid() const { return data != nullptr && startIndex < endIndex; }
    };

    explicit BufferUploader(gpu::RenderDevice* device);
    ~BufferUploader();
    BufferUploader(const BufferUploader&) = delete;
    BufferUploader& operator=(const BufferUploader&) = delete;

    // Allocates what the uploads need and hands the copies to the thread.
    void submit(RenderWorker* worker, const std::vector<Upload>& uploads);
    void updateResources(RenderWorker* worker, std::vector<Upload>& uploads);
    // Per frame, in this order around other work: the barriers before, the
    // copies, the barriers after; execute; then wait.
    void commandListBeforeBarriers(RenderWorker* worker);
    void commandListCopyResources(RenderWorker* worker);
    void commandListAfterBarriers(RenderWorker* worker);
    // Blocks until the thread has copied the last submission.
    void wait();

private:
    void threadLoop();
    void threadUpload(const Upload& upload);
    void recordBarriers(RenderWorker* worker, std::vector<gpu::RenderBufferBarrier>& barriers,
                        gpu::RenderBufferAccessBits access, gpu::RenderBarrierStages stages) const;

    std::thread thread;
    std::atomic<bool> running{false};
    bool pending = false;
    std::mutex uploadMutex;
    std::condition_variable uploadCondition;
    std::mutex completionMutex;
    std::condition_variable completionCondition;
    gpu::RenderDevice* device = nullptr;
    std::vector<Upload> uploads;
};

} // namespace Lantern
