/*
 * Keeps the most recent pictures in a ring of textures and can show one of them in place of the
 * live picture. The per-frame entry point frees, resizes and fills the ring according to the
 * replay settings, then either records the live picture or rewrites the render parameters to point
 * at a held frame. Callers address frames by age, with 0 as the oldest. Pixels are read back in
 * steps: a request is started, a render worker serves it, and the caller polls until it is done or
 * cancels it. The ring's mutex guards the bookkeeping shared between these calls, while GPU work
 * is recorded outside it or on the frame's own command list.
 */
#include "lantern/frames/lantern_quarn_replay.hpp"

#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/render/lantern_texture_desc.hpp"
#include "lantern/vi/lantern_presentation_extras.hpp"
#include "lantern/frames/lantern_second_screen.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace Lantern {

namespace {

constexpr gpu::RenderFormat FrameFormat = gpu::RenderFormat::B8G8R8A8_UNORM;
// Frames made per pass, so that enabling the ring causes no long stall.
constexpr uint32_t FramesPerPass = 4;

struct Frame {
    std::unique_ptr<gpu::RenderTexture> texture;
    std::unique_ptr<gpu::RenderFramebuffer> framebuffer;
    float aspect = 1.0f;
    uint64_t timeMs = 0;
    bool marked = false;
    bool tall = false;
};

struct Ring {
    std::mutex mutex;
    std::vector<Frame> frames;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t length = 0;
    uint32_t writeIndex = 0;
    uint32_t count = 0;
    std::unique_ptr<VIRenderer> renderer;
    int64_t lastCapture = 0;
    bool captured = false;
    int64_t origin = 0;
    gpu::RenderDevice* device = nullptr;
    // The one pending read. Its size and generation are kept so that a read
    // whose request was replaced, withdrawn or made for another ring size
    // never writes into the caller's memory.
    int32_t readIndex = -1;
    uint8_t* readDest = nullptr;
    bool readDone = true;
    uint64_t readGeneration = 0;
    uint32_t readWidth = 0;
    uint32_t readHeight = 0;
    std::unique_ptr<gpu::RenderBuffer> readback;
    uint32_t rowPitch = 0;

    // The frames entry of the i-th oldest frame.
    uint32_t entry(uint32_t i) const {
        const uint32_t start = count == length ? writeIndex : 0;
        return (start + i) % length;
    }

    // Takes the mutex itself, so no caller may hold it. Width and height stay, but length becomes
    // 0, so enabling the ring again with a positive length counts as a change of size. A read
    // still pending is closed by quarnReplayRead, because its index is no longer below count.
    void release() {
        std::lock_guard lock(mutex);
        while (!frames.empty()) {
            // The framebuffer goes first because it was made on top of the texture.
            frames.back().framebuffer.reset();
            frames.back().texture.reset();
            frames.pop_back();
        }
        readback.reset();
        renderer.reset();
        count = 0;
        length = 0;
        writeIndex = 0;
    }
};

// Made at first use and kept for the whole process.
Ring& ring() {
    static Ring* const instance = new Ring();
    return *instance;
}

int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A negative setting counts as 0, and with any of the three sizes at 0 no frames are made.
uint32_t settingU32(const std::atomic<int32_t>& setting) { return uint32_t(std::max(setting.load(), 0)); }

void resizeRing(Ring& r, uint32_t width, uint32_t height, uint32_t length) {
    // Must come before the lock below, since release locks the same mutex and it is not recursive.
    if (!r.frames.empty()) {
        r.release();
    }
    std::lock_guard lock(r.mutex);
    r.width = width;
    r.height = height;
    r.length = length;
    const uint32_t megabytes = (width * height * length * 4) >> 20;
    std::fprintf(stderr, "[replay] ring: %u frames at %ux%u (%u MB of textures)\n", length, width, height, megabytes);
}

void makeFrames(Ring& r, gpu::RenderDevice* device) {
    // A length of 10 is filled over three passes with 4, 4 and 2 frames.
    for (uint32_t made = 0; made < FramesPerPass && r.frames.size() < r.length; made++) {
        Frame frame;
        frame.texture =
            device->createTexture(texture2DDesc(r.width, r.height, FrameFormat, gpu::RenderTextureFlag::RENDER_TARGET));
        frame.texture->setName("Replay Frame");
        const gpu::RenderTexture* attachment = frame.texture.get();
        gpu::RenderFramebufferDesc desc;
        desc.colorAttachments = &attachment;
        desc.colorAttachmentsCount = 1;
        frame.framebuffer = device->createFramebuffer(desc);
        // Only the append is locked: the vector may move its elements while another thread looks
        // up a frame, whereas creating textures is slow and touches nothing shared.
        std::lock_guard lock(r.mutex);
        r.frames.push_back(std::move(frame));
    }
}

// Draws the live picture into the entry at writeIndex, which in a full ring is the oldest frame,
// then stores the facts about it under the lock. Needs that entry's texture and the renderer to
// exist already; quarnReplayFrame checks the one and makes the other.
void record(Ring& r, gpu::RenderCommandList* list, const gpu::RenderSwapChain* swapChain, bool secondActive,
            const VIRenderer::RenderParams& params, int64_t now) {
    r.lastCapture = now;
    Frame& frame = r.frames[r.writeIndex];
    const gpu::RenderTextureBarrier toWrite = {frame.texture.get(), gpu::RenderTextureLayout::COLOR_WRITE};
    list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &toWrite, 1);
    list->setFramebuffer(frame.framebuffer.get());
    list->clearColor(0, {0.0f, 0.0f, 0.0f, 1.0f});

    gpu::RenderViewport viewport;
    gpu::RenderRect scissor;
    VIRenderer::getViewportAndScissor(swapChain, *params.vi, params.resolutionScale, params.downsamplingScale,
                                      params.useVI, viewport, scissor);
    const gpu::RenderTextureBarrier toRead = {params.texture, gpu::RenderTextureLayout::SHADER_READ};
    list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &toRead, 1);
    // The whole height of the picture, at the ring's size.
    VIRenderer::RenderParams copy = params;
    copy.commandList = list;
    copy.useSubRect = true;
    // The order is top, bottom, left, right: the height is opened to the full 0 to 1, while a
    // horizontal cut of the live picture is kept.
    copy.subRect = {0.0f, 1.0f, params.useSubRect ? float(params.subRect.z) : 0.0f,
                    params.useSubRect ? float(params.subRect.w) : 1.0f};
    copy.targetWidth = r.width;
    copy.targetHeight = r.height;
    r.renderer->render(copy);
    // Each recorded frame is left in SHADER_READ, which lets show sample it without a barrier of
    // its own.
    const gpu::RenderTextureBarrier toShow = {frame.texture.get(), gpu::RenderTextureLayout::SHADER_READ};
    list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &toShow, 1);

    std::lock_guard lock(r.mutex);
    // Times count from the first frame of an empty ring, so that frame gets 0 and one taken 2.5
    // seconds later gets 2500.
    if (r.count == 0) {
        r.origin = now;
    }
    // A viewport side under 2 is taken as 1, which keeps the aspect ratio finite when the window
    // has no area.
    const float width = viewport.width < 2.0f ? 1.0f : viewport.width;
    const float height = viewport.height < 2.0f ? 1.0f : viewport.height;
    frame.aspect = width / height;
    frame.timeMs = uint64_t((now - r.origin) / 1'000'000);
    // The exchange clears the mark as it reads it, so one request marks a single frame.
    frame.marked = quarn_replay_mark_next.exchange(0) != 0;
    frame.tall = quarn_ds_mode.load() == 1 && secondActive;
    r.writeIndex = (r.writeIndex + 1) % r.length;
    r.count = std::min(r.count + 1, r.length);
}

// Replaces the parameters of the live picture altogether; nothing set in them before survives the
// reset below.
void show(Ring& r, gpu::RenderDevice* device, gpu::RenderCommandList* list, const gpu::RenderSwapChain* swapChain,
          const ShaderLibrary* library, const VI* vi, UserConfiguration::Filtering filtering, bool secondActive,
          VIRenderer::RenderParams& params) {
    const int32_t position = quarn_replay_frame.load();
    std::lock_guard lock(r.mutex);
    const uint32_t held = std::max(r.count, 1u);
    // A negative position shows the oldest frame and one past the end the newest: with 30 held,
    // position 100 becomes 29.
    const uint32_t offset = position < 0 ? 0 : std::min(uint32_t(position), held - 1);
    const Frame& frame = r.frames[r.entry(offset)];
    params = {};
    params.device = device;
    params.commandList = list;
    params.swapChain = swapChain;
    params.shaderLibrary = library;
    params.texture = frame.texture.get();
    params.textureResolution = {r.width, r.height};
    params.filtering =
        filtering == UserConfiguration::Filtering::Nearest ? UserConfiguration::Filtering::Linear : filtering;
    params.vi = vi;
    params.useCustomViewport = true;
    params.customAspectRatio = frame.aspect;
    if (secondActive && frame.tall) {
        // Only the first screen's part of a picture of both screens.
        const float split = quarn_ds_split.load();
        const float half = quarn_ds_first_width.load() / 2.0f;
        params.useSubRect = true;
        const bool secondOnTop = quarn_ds_second_on_top.load() != 0;
        // With split 0.5, first width 0.8 and the second screen below, this selects rows 0 to 0.5
        // and columns 0.1 to 0.9. With the second screen on top the rows are 0.5 to 1.
        params.subRect = {secondOnTop ? split : 0.0f, secondOnTop ? 1.0f : split, 0.5f - half, 0.5f + half};
    }
}

} // namespace

// Runs once per frame with the parameters of the live picture, and changes them only when a held
// frame is shown. Hold freezes the ring: it is neither resized nor recorded into, and it survives
// being disabled, though not a change of device.
void quarnReplayFrame(gpu::RenderDevice* device, gpu::RenderCommandList* list, const gpu::RenderSwapChain* swapChain,
                      const ShaderLibrary* library, const VI* vi, UserConfiguration::Filtering filtering,
                      bool secondActive, VIRenderer::RenderParams& params) {
    Ring& r = ring();
    const bool hold = quarn_replay_hold.load() != 0;
    const bool enabled = quarn_replay_enabled.load() != 0;
    if ((!hold && !enabled) || device != r.device) {
        // Frames of another device are never used with this one.
        if (!r.frames.empty()) {
            r.release();
            std::fprintf(stderr, "[replay] ring freed\n");
        }
        r.device = device;
    }
    if (enabled) {
        const uint32_t width = settingU32(quarn_replay_width);
        const uint32_t height = settingU32(quarn_replay_height);
        const uint32_t length = settingU32(quarn_replay_length);
        if (!hold && (width != r.width || height != r.height || length != r.length)) {
            resizeRing(r, width, height, length);
        }
        if (r.width != 0 && r.height != 0) {
            makeFrames(r, device);
        }
        if (r.renderer == nullptr) {
            r.renderer = std::make_unique<VIRenderer>();
        }
    }
    // Asked before anything is locked here, because the count behind it takes the mutex. While a
    // held frame is shown nothing is captured, so the frames do not shift under the viewer.
    const bool showing = quarnReplayShowing();
    const int64_t now = nowNs();
    const int64_t interval = int64_t(quarn_replay_interval_ms.load()) * 1'000'000;
    // The test of writeIndex against the frames made so far lets capturing begin while the ring is
    // still being filled with textures. The captured flag lets the very first capture through
    // without waiting for the interval.
    if (enabled && !showing && quarn_replay_capture_on.load() != 0 && !hold && params.texture != nullptr &&
        params.vi != nullptr && r.writeIndex < r.frames.size() && (!r.captured || now - r.lastCapture >= interval)) {
        r.captured = true;
        record(r, list, swapChain, secondActive, params, now);
    }
    if (showing) {
        show(r, device, list, swapChain, library, vi, filtering, secondActive, params);
    }
}

bool quarnReplayShowing() { return quarn_replay_show.load() != 0 && quarn_replay_count() > 0; }

// Serves the pending read, if there is one. The GPU copy runs without the mutex so that polling
// and cancelling are not held up, which is why the request's generation is noted first and
// compared afterwards. Frames and sizes are also used outside the lock, so this must not run at
// the same time as a resize or release of the ring.
void quarnReplayRead(RenderWorker* worker) {
    Ring& r = ring();
    uint64_t generation = 0;
    uint32_t index = 0;
    {
        std::lock_guard lock(r.mutex);
        // A request that cannot be served, because its index is not held or the ring has another
        // size, is closed without writing to the destination. Done therefore means finished, not
        // that pixels arrived.
        if (r.readDone || r.readIndex < 0 || uint32_t(r.readIndex) >= r.count || r.readWidth != r.width ||
            r.readHeight != r.height) {
            r.readDone = true;
            return;
        }
        generation = r.readGeneration;
        index = uint32_t(r.readIndex);
    }
    // A width of 400 gives 1600 bytes, rounded up to a pitch of 1792.
    const uint32_t pitch = (r.width * 4 + 255) & ~255u;
    // The buffer is reused between reads; release drops it, and every resize of a filled ring goes
    // through release, so its size keeps matching.
    if (r.readback == nullptr) {
        r.rowPitch = pitch;
        gpu::RenderBufferDesc desc;
        desc.size = uint64_t(r.height) * pitch;
        desc.heapType = gpu::RenderHeapType::READBACK;
        r.readback = worker->device->createBuffer(desc);
    }
    gpu::RenderTexture* texture = r.frames[r.entry(index)].texture.get();
    {
        RenderWorkerExecution execution(worker);
        gpu::RenderCommandList* list = worker->commandList.get();
        const gpu::RenderBufferBarrier toWrite = {r.readback.get(), gpu::RenderBufferAccess::WRITE};
        const gpu::RenderTextureBarrier toCopy = {texture, gpu::RenderTextureLayout::COPY_SOURCE};
        list->barriers(gpu::RenderBarrierStage::COPY, &toWrite, 1, &toCopy, 1);
        list->copyTextureRegion(gpu::RenderTextureCopyLocation::PlacedFootprint(r.readback.get(), FrameFormat, r.width,
                                                                                r.height, 1, r.rowPitch / 4),
                                gpu::RenderTextureCopyLocation::Subresource(texture));
        // Put back to the layout in which show expects the frame.
        const gpu::RenderTextureBarrier toShow = {texture, gpu::RenderTextureLayout::SHADER_READ};
        list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &toShow, 1);
    }
    const uint8_t* mapped = static_cast<const uint8_t*>(r.readback->map());
    std::lock_guard lock(r.mutex);
    // Written only while the request is still the one served: the caller
    // may have replaced or withdrawn it and freed its memory meanwhile.
    if (mapped != nullptr && r.readGeneration == generation && !r.readDone) {
        const uint32_t rowBytes = r.width * 4;
        for (uint32_t row = 0; row < r.height; row++) {
            // Drops the padding at the end of each row, so the destination is packed at width * 4
            // bytes per row, in B, G, R, A order. Copying under the lock means a cancel that has
            // returned can no longer be followed by a write.
            std::memcpy(r.readDest + size_t(row) * rowBytes, mapped + size_t(row) * r.rowPitch, rowBytes);
        }
    }
    if (mapped != nullptr) {
        r.readback->unmap();
    }
    // After a replacement the flag belongs to the newer request and must stay as it is.
    if (r.readGeneration == generation) {
        r.readDone = true;
    }
}

void quarnReplayRelease() { ring().release(); }

} // namespace Lantern

using Lantern::ring;

int quarn_replay_count() {
    std::lock_guard lock(ring().mutex);
    return int(ring().count);
}

// Returns 0 and leaves the outputs untouched when i is out of range. Otherwise all three pointers
// are written, so none may be null.
int quarn_replay_frame_info(int i, float* aspect, int* ms, int* marked) {
    auto& r = ring();
    std::lock_guard lock(r.mutex);
    if (i < 0 || uint32_t(i) >= r.count) {
        return 0;
    }
    const auto& frame = r.frames[r.entry(uint32_t(i))];
    *aspect = frame.aspect;
    *ms = int(uint32_t(frame.timeMs));
    *marked = frame.marked ? 1 : 0;
    return 1;
}

int quarn_replay_frame_tall(int i) {
    auto& r = ring();
    std::lock_guard lock(r.mutex);
    if (i < 0 || uint32_t(i) >= r.count) {
        return 0;
    }
    return r.frames[r.entry(uint32_t(i))].tall ? 1 : 0;
}

// Replaces any request still pending by raising the generation. The destination needs width *
// height * 4 bytes at the ring's current size and must stay valid until the read is done or
// cancelled. The index is not checked here but when the read is served, and counts from the oldest
// frame at that moment.
void quarn_replay_read_start(int i, uint8_t* dest) {
    auto& r = ring();
    std::lock_guard lock(r.mutex);
    r.readIndex = i;
    r.readDest = dest;
    r.readDone = false;
    r.readGeneration++;
    r.readWidth = r.width;
    r.readHeight = r.height;
}

int quarn_replay_read_done() {
    auto& r = ring();
    std::lock_guard lock(r.mutex);
    return r.readDone ? 1 : 0;
}

// Once this returns the destination may be freed: a copy in progress holds the mutex, and a later
// one finds another generation.
void quarn_replay_read_cancel() {
    auto& r = ring();
    std::lock_guard lock(r.mutex);
    r.readGeneration++;
    r.readDest = nullptr;
    r.readDone = true;
}
