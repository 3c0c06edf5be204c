/*
 * Gathers upload descriptions and hands them to a BufferUploader as one batch.
 */
#include "lantern/render/lantern_frame_processors.hpp"

namespace Lantern {

void FrameProcessor::setup(RenderWorker* worker) {
    // Destroys the old uploader, which joins its thread, before the new one starts its own.
    uploader.reset();
    uploader = std::make_unique<BufferUploader>(worker->device);
}

bool FrameProcessor::interpolates(const FrameProcessParams& params, uint32_t slot) {
    return params.prevFrame != nullptr && slot < params.curFrame->workloadMaps.size() &&
           params.curFrame->workloadMaps[slot].valid;
}

void FrameProcessor::addUpload(const void* data, uint64_t count, uint64_t stride, BufferPair* destination) {
    BufferUploader::Upload upload;
    upload.data = data;
    upload.endIndex = count;
    upload.stride = stride;
    upload.bufferFlags = gpu::RenderBufferFlag::STORAGE;
    upload.bufferPair = destination;
    uploads.push_back(upload);
}

void FrameProcessor::submitUploads(RenderWorker* worker) {
    uploader->submit(worker, uploads);
    // submit() has copied the descriptions, but the data they point to must live until the
    // uploader's wait() returns.
    uploads.clear();
}

} // namespace Lantern
