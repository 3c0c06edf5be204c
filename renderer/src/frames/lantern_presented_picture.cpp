/*
 * Hands copies of presented pictures to callers that asked for one. A request waits in a list
 * under the mutex until the present thread records a copy of the image into a readback buffer;
 * once the GPU has run that copy, the delivery step converts it to RGB and calls the requests
 * back. Requests are refused unless serving is on, and turning it off answers those still held
 * with an empty picture.
 */
#include "lantern_picture_readback.hpp"

#include <memory>
#include <mutex>
#include <utility>

namespace Lantern {

namespace {

constexpr gpu::RenderFormat ImageFormat = gpu::RenderFormat::B8G8R8A8_UNORM;
// Rows of a copy into a buffer start at multiples of 256 bytes on every
// backend.
constexpr uint32_t RowAlignment = 256;

struct Readback {
    std::mutex mutex;
    bool serving = false;
    std::vector<PresentedPictureTaken> waiting;
    // The present thread's alone: the requests whose copy is recorded, and
    // the buffer it goes to.
    std::vector<PresentedPictureTaken> copying;
    std::unique_ptr<gpu::RenderBuffer> buffer;
    uint64_t bufferSize = 0;
    gpu::RenderDevice* bufferDevice = nullptr;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t rowPitch = 0;
};

// Made at first use and kept for the whole process.
Readback& readback() {
    static Readback* const instance = new Readback();
    return *instance;
}

// Called without the mutex held, so a callback may itself request another picture without a
// deadlock; that request lands in waiting, not in the list walked here.
void answer(std::vector<PresentedPictureTaken>& requests, const PresentedPicture& picture) {
    for (PresentedPictureTaken& taken : requests) {
        taken(picture);
    }
    requests.clear();
}

} // namespace

bool requestPresentedPicture(PresentedPictureTaken taken) {
    Readback& r = readback();
    std::lock_guard lock(r.mutex);
    if (!r.serving) {
        return false;
    }
    r.waiting.push_back(std::move(taken));
    return true;
}

// Turning serving off belongs on the present thread, because copying and the buffer are touched
// without the lock.
void presentedPicturesServe(bool serving) {
    Readback& r = readback();
    std::vector<PresentedPictureTaken> unanswered;
    {
        // The flag and the list change under one lock, so a request is either refused or among
        // those taken here.
        std::lock_guard lock(r.mutex);
        r.serving = serving;
        if (!serving) {
            unanswered = std::move(r.waiting);
            r.waiting.clear();
        }
    }
    if (!serving) {
        answer(r.copying, {});
        answer(unanswered, {});
        // The buffer belongs to the device the thread presented with.
        r.buffer.reset();
        r.bufferSize = 0;
        r.bufferDevice = nullptr;
    }
}

bool presentedPictureWanted() {
    Readback& r = readback();
    std::lock_guard lock(r.mutex);
    return !r.waiting.empty();
}

// Leaves the image in the COPY_SOURCE layout, so the caller has to move it on before its next use.
// Delivery must come before the next copy, as the list moved into copying replaces what was there.
void presentedPictureCopy(gpu::RenderDevice* device, gpu::RenderCommandList* list, gpu::RenderTexture* image,
                          uint32_t width, uint32_t height) {
    Readback& r = readback();
    {
        std::lock_guard lock(r.mutex);
        if (r.waiting.empty() || width == 0 || height == 0) {
            return;
        }
        r.copying = std::move(r.waiting);
        r.waiting.clear();
    }
    r.width = width;
    r.height = height;
    // A width of 100 gives 400 bytes, rounded up to 512; the footprint below takes the pitch in
    // texels, 512 / 4 = 128.
    r.rowPitch = (width * 4 + RowAlignment - 1) & ~(RowAlignment - 1);
    const uint64_t size = uint64_t(r.rowPitch) * height;
    if (r.buffer == nullptr || r.bufferSize < size || r.bufferDevice != device) {
        gpu::RenderBufferDesc desc;
        desc.size = size;
        desc.heapType = gpu::RenderHeapType::READBACK;
        r.buffer = device->createBuffer(desc);
        r.bufferSize = size;
        r.bufferDevice = device;
    }
    const gpu::RenderBufferBarrier toWrite = {r.buffer.get(), gpu::RenderBufferAccess::WRITE};
    const gpu::RenderTextureBarrier toCopy = {image, gpu::RenderTextureLayout::COPY_SOURCE};
    list->barriers(gpu::RenderBarrierStage::COPY, &toWrite, 1, &toCopy, 1);
    list->copyTextureRegion(
        gpu::RenderTextureCopyLocation::PlacedFootprint(r.buffer.get(), ImageFormat, width, height, 1, r.rowPitch / 4),
        gpu::RenderTextureCopyLocation::Subresource(image));
}

// Waits for nothing itself: the recorded copy must have finished on the GPU beforehand. If mapping
// fails, the requests are still answered, with a picture that was given no pixels.
void presentedPictureDeliver() {
    Readback& r = readback();
    if (r.copying.empty()) {
        return;
    }
    PresentedPicture picture;
    const auto* mapped = static_cast<const uint8_t*>(r.buffer->map());
    if (mapped != nullptr) {
        picture.width = r.width;
        picture.height = r.height;
        picture.rgb.resize(size_t(r.width) * r.height * 3);
        for (uint32_t y = 0; y < r.height; y++) {
            const uint8_t* row = mapped + size_t(y) * r.rowPitch;
            uint8_t* out = picture.rgb.data() + size_t(y) * r.width * 3;
            for (uint32_t x = 0; x < r.width; x++) {
                // Swaps blue and red and drops alpha: bytes 10, 20, 30, 255 become 30, 20, 10.
                out[x * 3 + 0] = row[x * 4 + 2];
                out[x * 3 + 1] = row[x * 4 + 1];
                out[x * 3 + 2] = row[x * 4 + 0];
            }
        }
        r.buffer->unmap();
    }
    answer(r.copying, picture);
}

} // namespace Lantern
