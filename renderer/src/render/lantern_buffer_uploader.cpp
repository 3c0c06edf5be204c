/*
 * Moves CPU data into GPU buffers in two stages: a worker thread writes it to upload-heap buffers,
 * and recorded commands copy it from there to device buffers. submit() sizes the buffers on the
 * caller's thread and wakes the worker; wait() blocks until the worker is done. The commandList
 * methods may be recorded before that, since they name byte ranges and not contents, but the bytes
 * must be in place when the GPU runs the list. They walk the list left by the last submit(), so
 * they belong between it and the next one.
 */
#include "lantern/render/lantern_buffer_uploader.hpp"

#include "lantern/common/lantern_thread.hpp"

#include <algorithm>
#include <cstring>

namespace Lantern {

namespace {

// Buffers grow by half again, in 256-byte steps, so that growing data
// rarely reallocates.
uint64_t grownSize(uint64_t required) {
    // The floor of 256 gives an empty upload a real buffer too. For 1000 bytes, 1500 rounds up to
    // 1536.
    const uint64_t size = std::max<uint64_t>(256, required * 3 / 2);
    return (size + 255) & ~uint64_t(255);
}

// Scratch lists kept per recording thread. The caller must clear the list first, as it still holds
// the previous call's barriers.
std::vector<gpu::RenderBufferBarrier>& threadBarriers(bool after) {
    thread_local std::vector<gpu::RenderBufferBarrier> before;
    thread_local std::vector<gpu::RenderBufferBarrier> afterList;
    return after ? afterList : before;
}

} // namespace

BufferUploader::BufferUploader(gpu::RenderDevice* device_) : device(device_) {
    running = true;
    thread = std::thread(&BufferUploader::threadLoop, this);
}

BufferUploader::~BufferUploader() {
    {
        // Changing the flag under the lock keeps the worker from missing the wake-up between
        // testing its condition and going to sleep. An upload it has not started by now is
        // dropped.
        std::lock_guard lock(uploadMutex);
        running = false;
    }
    uploadCondition.notify_all();
    thread.join();
}

// The list is copied but the memory behind its data pointers is not, so that memory must stay
// unchanged until wait() returns. A second submit before then could replace a list the worker has
// not started on.
void BufferUploader::submit(RenderWorker* worker, const std::vector<Upload>& newUploads) {
    {
        std::lock_guard lock(uploadMutex);
        if (&newUploads != &uploads) {
            uploads = newUploads;
        }
        // Runs on the caller's thread, so the device buffers exist and can be bound once submit()
        // returns.
        updateResources(worker, uploads);
        // Set under both locks, as the thread clears it, so that wait()
        // never reads it while it changes.
        std::lock_guard completion(completionMutex);
        pending = true;
    }
    uploadCondition.notify_all();
}

void BufferUploader::updateResources(RenderWorker*, std::vector<Upload>& list) {
    for (Upload& upload : list) {
        BufferPair& pair = *upload.bufferPair;
        const uint64_t required = upload.endIndex * upload.stride;
        // A missing buffer is created even for an empty upload. An existing one is replaced only
        // when there is data that does not fit, and descriptors that refer to it must then be
        // written again.
        if (pair.deviceBuffer != nullptr &&
            (upload.data == nullptr || upload.endIndex <= upload.startIndex || pair.allocatedSize >= required)) {
            continue;
        }
        pair.formattedViews.clear();
        pair.allocatedSize = grownSize(required);
        gpu::RenderBufferDesc uploadDesc;
        uploadDesc.size = pair.allocatedSize;
        uploadDesc.heapType = gpu::RenderHeapType::UPLOAD;
        pair.uploadBuffer = device->createBuffer(uploadDesc);
        gpu::RenderBufferDesc deviceDesc;
        deviceDesc.size = pair.allocatedSize;
        deviceDesc.heapType = gpu::RenderHeapType::DEFAULT;
        deviceDesc.flags = upload.bufferFlags;
        pair.deviceBuffer = device->createBuffer(deviceDesc);
        for (gpu::RenderFormat format : upload.formats) {
            pair.formattedViews.push_back(pair.deviceBuffer->createBufferFormattedView(format));
        }
        // The fresh buffers hold nothing yet, so the whole range is copied.
        upload.startIndex = 0;
    }
}

void BufferUploader::threadLoop() {
    Thread::setCurrentThreadName("Lantern Buffer");
    while (running) {
        std::unique_lock lock(uploadMutex);
        // The predicate also catches a submit made before the worker got here. The lock stays held
        // through the copies, so submit() cannot swap the list or the buffers under them.
        uploadCondition.wait(lock, [this] { return !running || pending; });
        if (running) {
            for (const Upload& upload : uploads) {
                threadUpload(upload);
            }
        }
        {
            std::lock_guard completion(completionMutex);
            pending = false;
        }
        completionCondition.notify_all();
    }
}

void BufferUploader::threadUpload(const Upload& upload) {
    if (!upload.valid()) {
        return;
    }
    // One byte offset serves the source, the upload buffer and the device buffer: start 2, end 5
    // and stride 16 copy bytes 32 up to 80.
    const uint64_t begin = upload.startIndex * upload.stride;
    const uint64_t end = upload.endIndex * upload.stride;
    auto* mapped = static_cast<uint8_t*>(upload.bufferPair->uploadBuffer->map(0, nullptr));
    std::memcpy(mapped + begin, static_cast<const uint8_t*>(upload.data) + begin, end - begin);
    const gpu::RenderRange written = {begin, end};
    upload.bufferPair->uploadBuffer->unmap(0, &written);
}

void BufferUploader::commandListBeforeBarriers(RenderWorker* worker) {
    recordBarriers(worker, threadBarriers(false), gpu::RenderBufferAccess::WRITE, gpu::RenderBarrierStage::COPY);
}

void BufferUploader::commandListCopyResources(RenderWorker* worker) {
    for (const Upload& upload : uploads) {
        if (!upload.valid()) {
            continue;
        }
        const uint64_t offset = upload.startIndex * upload.stride;
        worker->commandList->copyBufferRegion({upload.bufferPair->deviceBuffer.get(), offset},
                                              {upload.bufferPair->uploadBuffer.get(), offset},
                                              (upload.endIndex - upload.startIndex) * upload.stride);
    }
}

void BufferUploader::commandListAfterBarriers(RenderWorker* worker) {
    recordBarriers(worker, threadBarriers(true), gpu::RenderBufferAccess::READ,
                   gpu::RenderBarrierStage::GRAPHICS | gpu::RenderBarrierStage::COMPUTE |
                       gpu::RenderBarrierStage::COPY);
}

// One barrier call for the device buffers of every valid upload.
void BufferUploader::recordBarriers(RenderWorker* worker, std::vector<gpu::RenderBufferBarrier>& barriers,
                                    gpu::RenderBufferAccessBits access, gpu::RenderBarrierStages stages) const {
    barriers.clear();
    for (const Upload& upload : uploads) {
        if (upload.valid()) {
            barriers.push_back({upload.bufferPair->deviceBuffer.get(), access});
        }
    }
    if (!barriers.empty()) {
        worker->commandList->barriers(stages, barriers.data(), uint32_t(barriers.size()), nullptr, 0);
    }
}

// submit() sets pending before it returns, so a wait() that follows it cannot pass early.
void BufferUploader::wait() {
    std::unique_lock lock(completionMutex);
    completionCondition.wait(lock, [this] { return !pending; });
}

} // namespace Lantern
