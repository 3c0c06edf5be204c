// The second screen on the present thread: its swap chain follows the
// window the two-screen view hands over, and each present draws at most one
// picture into it — part or all of the game picture, or clips of recently
// shown pictures — with the two-screen panel over it.
#include "lantern/common/lantern_statistics.hpp"
#include "lantern/common/lantern_timer.hpp"
#include "lantern/frames/lantern_present_queue.hpp"
#include "lantern/frames/lantern_second_screen.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/render/lantern_texture_desc.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Lantern {

namespace {

// Gives the present thread its second output: secondUpdate follows the handed-over window and
// keeps the swap chain usable, secondDraw records and submits one pass, and presentSecond shows
// the result. They must run in that order, with presentSecond only after secondDraw returned true,
// and with the index it gave. They share secondPresentable: a failed acquire, resize or present
// clears it, drawing then stops, and secondUpdate retries the resize about once a second. The clip
// ring is filled and played back inside secondDraw, which waits for the GPU before it returns.
constexpr gpu::RenderFormat SecondFormat = gpu::RenderFormat::B8G8R8A8_UNORM;
// Compared with >=, so resize attempts lie just over a second apart.
constexpr int64_t ResizeSpacingNs = 1'000'000'001;
// Compared with <=: an unchanged panel is skipped up to this age and drawn again from
// 1'000'000'000 ns on.
constexpr int64_t PanelRedrawNs = 999'999'999;

// The steady clock does not jump with the wall clock, so differences between two readings are
// usable as intervals.
int64_t nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Entry i belongs to swap chain image i, which lets secondDraw pick the framebuffer with the index
// it acquired. The entries refer to the chain's images and have to go before the chain is resized
// or replaced.
std::vector<std::unique_ptr<gpu::RenderFramebuffer>> framebuffersFor(gpu::RenderDevice* device,
                                                                     gpu::RenderSwapChain* swapChain) {
    std::vector<std::unique_ptr<gpu::RenderFramebuffer>> framebuffers;
    for (uint32_t i = 0; i < swapChain->getTextureCount(); i++) {
        const gpu::RenderTexture* attachments[] = {swapChain->getTexture(i)};
        gpu::RenderFramebufferDesc desc;
        desc.colorAttachments = attachments;
        desc.colorAttachmentsCount = 1;
        framebuffers.push_back(device->createFramebuffer(desc));
    }
    return framebuffers;
}

void toLayout(gpu::RenderCommandList* list, gpu::RenderTexture* texture, gpu::RenderTextureLayout layout) {
    const gpu::RenderTextureBarrier barrier = {texture, layout};
    list->barriers(gpu::RenderBarrierStage::GRAPHICS, nullptr, 0, &barrier, 1);
}

// Needs clips.size filled in, which clipUpkeep does first. Texture and framebuffer of one clip
// share an index, since recordClip looks both up with clipWrite.
void makeClips(ClipMemory& clips, gpu::RenderDevice* device) {
    clips.clipRenderer = std::make_unique<VIRenderer>();
    for (uint32_t i = 0; i < clips.size.frames; i++) {
        clips.clipTextures.push_back(device->createTexture(
            texture2DDesc(clips.size.width, clips.size.height, SecondFormat, gpu::RenderTextureFlag::RENDER_TARGET)));
        clips.clipTextures.back()->setName("Clip Frame");
        const gpu::RenderTexture* attachment = clips.clipTextures.back().get();
        gpu::RenderFramebufferDesc desc;
        desc.colorAttachments = &attachment;
        desc.colorAttachmentsCount = 1;
        clips.clipFramebuffers.push_back(device->createFramebuffer(desc));
    }
    std::fprintf(stderr, "[ds] clip memory made: %u frames at %ux%u\n", clips.size.frames, clips.size.width,
                 clips.size.height);
}

// Runs in every pass before a clip is recorded or shown. The order matters: the size must be known
// before makeClips, and a restart empties the ring before new pictures enter it.
void clipUpkeep(ClipMemory& clips, gpu::RenderDevice* device) {
    // The environment is read only while no size is set, so the lean choice is not looked up again
    // once a frame count is there.
    if (clips.size.frames == 0) {
        clips.size = clipSize(std::getenv("QUARN_LEAN") != nullptr);
    }
    if (quarn_ds_clip_enabled.load() == 0 && !clips.clipTextures.empty()) {
        // Framebuffers go before the textures they refer to. secondDraw waits for the GPU at the
        // end of each pass, so its earlier passes no longer read these textures.
        clips.clipFramebuffers.clear();
        clips.clipTextures.clear();
        clips.clipRenderer.reset();
        clips.clipCount = 0;
        quarn_ds_clip_frames = 0;
        std::fprintf(stderr, "[ds] clip memory freed\n");
    }
    // The exchange takes the request and clears it in one step, so one request restarts once. The
    // textures stay; only the positions and the count go back to zero.
    if (quarn_ds_clip_restart.exchange(0) != 0) {
        clips.clipPlay = 0;
        clips.clipWrite = 0;
        clips.clipCount = 0;
        quarn_ds_clip_frames = 0;
    }
    if (quarn_ds_clip_enabled.load() != 0 && clips.clipTextures.empty()) {
        makeClips(clips, device);
    }
}

// The picture's rows from top to bottom, at the clip size; across, the part
// the main screen shows.
void recordClip(ClipMemory& clips, gpu::RenderCommandList* list, const gpu::RenderSwapChain* swapChain,
                const VIRenderer::RenderParams& params) {
    gpu::RenderTexture* frame = clips.clipTextures[clips.clipWrite].get();
    toLayout(list, frame, gpu::RenderTextureLayout::COLOR_WRITE);
    list->setFramebuffer(clips.clipFramebuffers[clips.clipWrite].get());
    // The picture may not cover the whole frame; the rest stays black.
    list->clearColor(0, {0.0f, 0.0f, 0.0f, 1.0f});
    toLayout(list, params.texture, gpu::RenderTextureLayout::SHADER_READ);
    VIRenderer::RenderParams copy = params;
    copy.commandList = list;
    copy.swapChain = swapChain;
    // The subrectangle holds top, bottom, left, right as fractions. Rows 0 to 1 take the full
    // height; z and w carry over the caller's columns, or 0 to 1 when it set none.
    copy.useSubRect = true;
    copy.subRect = {0.0f, 1.0f, params.useSubRect ? float(params.subRect.z) : 0.0f,
                    params.useSubRect ? float(params.subRect.w) : 1.0f};
    copy.targetWidth = clips.size.width;
    copy.targetHeight = clips.size.height;
    clips.clipRenderer->render(copy);
    // Playback in secondDraw samples the clip without a barrier of its own, so the texture has to
    // be left readable here.
    toLayout(list, frame, gpu::RenderTextureLayout::SHADER_READ);
    // A ring: with 30 frames, slot 29 is followed by slot 0, and the count stops at 30 while old
    // pictures are overwritten.
    clips.clipWrite = (clips.clipWrite + 1) % clips.size.frames;
    clips.clipCount = std::min(clips.clipCount + 1, clips.size.frames);
    quarn_ds_clip_frames = clips.clipCount;
}

} // namespace

// Call before secondDraw in each present. The mutex is held while the swap chain is replaced, so
// the window cannot change halfway through.
void PresentQueue::secondUpdate() {
    std::unique_lock lock(quarn_ds_window_mutex);
    const int64_t generation = quarn_ds_window_generation;
    RenderWorker* worker = ext.presentGraphicsWorker;
    if (secondGeneration != generation) {
        const gpu::RenderWindow window = quarn_ds_window;
        const bool windowSet = quarn_ds_window_set;
        // An empty list is submitted and waited for, so that work queued earlier has finished
        // before the framebuffers and the swap chain it used are destroyed.
        worker->commandList->begin();
        worker->commandList->end();
        worker->execute();
        worker->wait();
        secondFramebuffers.clear();
        secondSwapChain.reset();
        secondPresentable = false;
        if (windowSet) {
            gpu::RenderSwapChainDesc desc;
            desc.renderWindow = window;
            desc.format = SecondFormat;
            desc.textureCount = 2;
            secondSwapChain = worker->commandQueue->createSwapChain(desc);
            if (secondSwapChain != nullptr) {
                // A chain that already asks for a resize is not drawn into until the resize
                // further down succeeds.
                secondPresentable = !secondSwapChain->needsResize();
                std::fprintf(stderr, "[ds] second swap chain: %s, %ux%u\n", "made", secondSwapChain->getWidth(),
                             secondSwapChain->getHeight());
            } else {
                std::fprintf(stderr, "[ds] second swap chain: %s, %ux%u\n", "FAILED", 0u, 0u);
            }
            // Made once and kept for later swap chains.
            if (secondAcquireSemaphore == nullptr) {
                secondAcquireSemaphore = ext.device->createCommandSemaphore();
            }
        } else {
            std::fprintf(stderr, "[ds] second swap chain let go\n");
        }
        // Recorded even when creation failed, so a failed window is not tried again until the next
        // hand-over. The notify wakes quarn_ds_set_window, which waits for quarn_ds_window_taken
        // to reach its own generation before the window may be destroyed.
        secondGeneration = generation;
        quarn_ds_window_taken = generation;
        quarn_ds_window_changed.notify_all();
    }
    if (secondSwapChain == nullptr) {
        return;
    }
    const int64_t now = nowNs();
    if ((secondSwapChain->needsResize() || !secondPresentable) && now - secondResizeTime >= ResizeSpacingNs) {
        secondResizeTime = now;
        // A hand-over arriving during the resize is applied at the next
        // present.
        lock.unlock();
        secondPresentable = secondSwapChain->resize();
        // The old framebuffers refer to images from before the resize; an empty list makes the
        // code below build new ones.
        secondFramebuffers.clear();
        // No mode equals -1, so the next secondDraw cannot take the panel for unchanged and skip
        // it.
        secondLastMode = -1;
        if (secondPresentable) {
            std::fprintf(stderr, "[ds] second swap chain resized: %s, %ux%u\n", "ok", secondSwapChain->getWidth(),
                         secondSwapChain->getHeight());
        } else if (secondResizeOk) {
            // Only the first failure in a row is logged, because secondResizeOk holds the previous
            // outcome.
            std::fprintf(stderr, "[ds] second swap chain resized: %s, %ux%u\n", "FAILED", 0u, 0u);
        }
        secondResizeOk = secondPresentable;
    }
    if (secondPresentable) {
        // One semaphore per image, as secondDraw signals the one at the acquired index. The list
        // only grows; a chain with fewer images leaves the rest unused.
        while (secondPresentSemaphores.size() < secondSwapChain->getTextureCount()) {
            secondPresentSemaphores.push_back(ext.device->createCommandSemaphore());
        }
        if (secondFramebuffers.empty()) {
            secondFramebuffers = framebuffersFor(ext.device, secondSwapChain.get());
            statistics().secondWidth = secondSwapChain->getWidth();
            statistics().secondHeight = secondSwapChain->getHeight();
            statistics().secondImages = secondSwapChain->getTextureCount();
        }
    }
}

// Returns true only when an image was acquired and its pass submitted. False means nothing to
// present: no usable chain, an unchanged panel, or a failed acquire.
bool PresentQueue::secondDraw(VIRenderer::RenderParams& params, uint32_t& index,
                              const std::function<void(gpu::RenderCommandList*)>& fillParams) {
    if (secondSwapChain == nullptr || !secondPresentable) {
        return false;
    }
    const int32_t mode = quarn_ds_mode.load();
    const int64_t start = nowNs();
    // An unchanged panel is drawn again once a second.
    if (mode == 2 && secondLastMode == 2 && quarn_ds_clip_show.load() == 0 && quarn_ds_second_dirty.load() == 0 &&
        start - secondLastDraw <= PanelRedrawNs) {
        return false;
    }
    secondLastMode = mode;
    secondLastDraw = start;
    // Cleared before recording, so a change flagged while this pass is being drawn stays set and
    // causes another draw.
    quarn_ds_second_dirty = 0;

    statistics().watchPhase[1] = "second-acquire";
    secondPresentable = secondSwapChain->acquireTexture(secondAcquireSemaphore.get(), &index);
    statistics().watchPhase[1] = "second";
    // The cleared flag makes the next secondUpdate attempt a resize, subject to its spacing.
    if (!secondPresentable) {
        quarn_ds_second_failures++;
        return false;
    }

    RenderWorker* worker = ext.presentGraphicsWorker;
    gpu::RenderCommandList* list = worker->commandList.get();
    list->begin();
    // Runs with the list open and before params is first read, so the caller's commands come ahead
    // of the draws that use the picture.
    if (fillParams) {
        fillParams(list);
    }
    ClipMemory& clips = clipMemory;
    clipUpkeep(clips, ext.device);
    // Mode 1 records clips by itself, mode 3 only while quarn_ds_clip_right is set.
    const bool recordedMode = mode == 1 || (mode == 3 && quarn_ds_clip_right.load() != 0);
    if (quarn_ds_clip_enabled.load() != 0 && recordedMode && quarn_ds_clip_hold.load() == 0 &&
        params.texture != nullptr && !params.useCustomViewport &&
        start - clips.clipLastCapture > clips.size.intervalMs * 1'000'000) {
        clips.clipLastCapture = start;
        recordClip(clips, list, secondSwapChain.get(), params);
    }

    gpu::RenderTexture* image = secondSwapChain->getTexture(index);
    gpu::RenderFramebuffer* framebuffer = secondFramebuffers[index].get();
    toLayout(list, image, gpu::RenderTextureLayout::COLOR_WRITE);
    list->setFramebuffer(framebuffer);
    list->clearColor(0, {0.0f, 0.0f, 0.0f, 1.0f});
    VIRenderer::RenderParams copy = params;
    copy.commandList = list;
    copy.swapChain = secondSwapChain.get();
    copy.targetWidth = 0;
    copy.targetHeight = 0;
    if ((mode == 3 || mode == 1) && params.texture != nullptr) {
        if (mode == 1) {
            const float split = quarn_ds_split.load();
            const float half = quarn_ds_second_width.load() / 2.0f;
            const bool onTop = quarn_ds_second_on_top.load() != 0;
            copy.useSubRect = true;
            // Rows come from the split, columns are centred. With split 0.5, width 0.5 and the
            // second screen on top this gives rows 0 to 0.5 and columns 0.25 to 0.75; otherwise
            // rows 0.5 to 1.
            copy.subRect = {onTop ? 0.0f : split, onTop ? split : 1.0f, 0.5f - half, 0.5f + half};
        } else {
            copy.useSubRect = false;
        }
        toLayout(list, params.texture, gpu::RenderTextureLayout::SHADER_READ);
        viRenderer->render(copy);
    } else if (mode == 2 && quarn_ds_clip_show.load() != 0 && quarn_ds_clip_enabled.load() != 0 &&
               clips.clipCount > 0 && params.vi != nullptr) {
        // Each step takes 4 ms longer than the capture interval, for example more than 37 ms for
        // clips taken 33 ms apart.
        if (start - clips.clipLastAdvance > (clips.size.intervalMs + 4) * 1'000'000) {
            clips.clipLastAdvance = start;
            clips.clipPlay = (clips.clipPlay + 1) % clips.clipCount;
        }
        // Once the ring is full, the oldest picture sits at clipWrite, so the play position alone
        // does not name a slot.
        const uint32_t entry = clipShownEntry(clips.clipWrite, clips.clipCount, clips.clipPlay, clips.size.frames);
        copy.texture = clips.clipTextures[entry].get();
        copy.textureResolution = {clips.size.width, clips.size.height};
        copy.downsamplingScale = 1;
        copy.useSubRect = false;
        copy.useCustomViewport = true;
        copy.customAspectRatio = 0.0f;
        copy.customViewport =
            clipPlacement(secondSwapChain->getWidth(), secondSwapChain->getHeight(), quarn_ds_clip_right.load() != 0);
        viRenderer->render(copy);
    }
    // Loaded once into a local, so the pointer tested is the one called even if the setting
    // changes in between. It draws last, over the picture; in mode 3 only with the icons on.
    if (QuarnSecondHook* hook = quarn_ds_second_hook.load()) {
        if (mode != 3 || quarn_ds_second_icons.load() != 0) {
            hook(list, framebuffer);
        }
    }

    const gpu::RenderTextureBarrier toPresent = {image, gpu::RenderTextureLayout::PRESENT};
    list->barriers(gpu::RenderBarrierStage::NONE, nullptr, 0, &toPresent, 1);
    list->end();
    const gpu::RenderCommandList* lists[] = {list};
    // The GPU waits until the acquired image is available, then signals the semaphore of that
    // image, which presentSecond waits on.
    gpu::RenderCommandSemaphore* waits[] = {secondAcquireSemaphore.get()};
    gpu::RenderCommandSemaphore* signals[] = {secondPresentSemaphores[index].get()};
    worker->commandQueue->executeCommandLists(lists, 1, waits, 1, signals, 1, worker->commandFence.get());
    statistics().watchPhase[1] = "second-gpu";
    // Waiting here lets the next pass reuse the same command list and the single acquire
    // semaphore.
    worker->wait();

    // Includes the wait in the acquire and for the GPU, not just recording: 5'000'000 ns is stored
    // as 5 ms and adds 5000 to secondPassUs.
    const int64_t elapsed = nowNs() - start;
    quarn_ds_second_ms = float(double(elapsed) / 1'000'000.0);
    statistics().secondPasses++;
    statistics().secondPassUs += uint64_t(elapsed / 1000);
    quarn_ds_second_frames++;
    return true;
}

// A failed present clears secondPresentable, so secondDraw stays idle until secondUpdate has
// resized the chain.
void PresentQueue::presentSecond(uint32_t index) {
    gpu::RenderCommandSemaphore* waits[] = {secondPresentSemaphores[index].get()};
    secondPresentable = secondSwapChain->present(index, waits, 1);
    if (secondPresentable) {
        statistics().secondPresents++;
    }
}

} // namespace Lantern
