// The ring of four presents that turns the console's screen updates into
// swap-chain presents on the thread "Lantern Present". The game's graphics
// thread fills the present at the write cursor at every screen update; the
// present thread waits until the workload it belongs to has drawn its first
// frame, finds the picture, draws it with the video-interface pass and the
// UI hook into the swap chain and presents it, once per ready interpolated
// frame. While the game presents nothing, the thread shows its last picture
// again at the display's rate, so that the UI drawn over it still runs.
#pragma once

#include "lantern/common/lantern_timer.hpp"
#include "lantern/frames/lantern_clip_memory.hpp"
#include "lantern/frames/lantern_framebuffer.hpp"
#include "lantern/frames/lantern_framebuffer_change.hpp"
#include "lantern/frames/lantern_framebuffer_operation.hpp"
#include "lantern/inspector/lantern_inspector.hpp"
#include "lantern/vi/lantern_vi.hpp"
#include "lantern/vi/lantern_vi_renderer.hpp"

#include <gpu/render_interface.hpp>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Lantern {

class ApplicationWindow;
struct RenderTarget;
class ShaderLibrary;
class WorkloadQueue;
struct RenderWorker;
struct SharedQueueResources;

struct Present {
    VI vi;
    // The shown framebuffer's bytes as console memory holds them, in the
    // whole words they lie in; taken for 16- and 32-bit pictures only.
    std::vector<uint8_t> fbBytes;
    std::vector<FramebufferOperation> fbOperations;
    uint32_t fbAddressOverride = 0;
    bool fbAddressOverrideSet = false;
    bool paused = false;
    uint64_t presentId = 0;
    uint64_t workloadId = 0;
};

class PresentQueue {
public:
    struct External {
        ApplicationWindow* appWindow = nullptr;
        gpu::RenderDevice* device = nullptr;
        gpu::RenderSwapChain* swapChain = nullptr;
        RenderWorker* presentGraphicsWorker = nullptr;
        WorkloadQueue* workloadQueue = nullptr;
        SharedQueueResources* sharedResources = nullptr;
        const ShaderLibrary* shaderLibrary = nullptr;
        uint32_t createdGraphicsAPI = 4;
    };

    External ext;
    std::array<Present, 4> presents;
    // Guarded by cursorMutex; the producer alone writes writeCursor and may
    // read it without the lock.
    int32_t readCursor = 0;
    int32_t writeCursor = 0;
    int32_t barrierCursor = 0;
    std::mutex cursorMutex;
    std::condition_variable cursorCondition;
    uint64_t presentedId = 0; // guarded by presentIdMutex
    std::mutex presentIdMutex;
    std::condition_variable presentIdCondition;
    // Held by the present thread while it handles one present.
    std::mutex idleMutex;
    std::atomic<bool> running{false};
    // Guards the developer inspector: its creation and destruction, the
    // state's inspection and the present thread's drawing of it.
    std::recursive_mutex inspectorMutex;
    std::unique_ptr<Inspector> inspector;
    std::mutex operationsMutex;
    // A picture that only console memory holds (drawn by the game's CPU).
    Framebuffer ramFramebuffer;
    FramebufferChangePool ramChangePool;
    FramebufferChangePool presentChangePool;
    // Always show the copy of console memory, never a rendered target.
    std::atomic<bool> ignoreFramebuffers{false};
    std::vector<std::unique_ptr<gpu::RenderFramebuffer>> swapChainFramebuffers;
    // The second screen's swap chain on the window the two-screen view
    // handed over, and its state. Present thread only.
    std::unique_ptr<gpu::RenderSwapChain> secondSwapChain;
    std::vector<std::unique_ptr<gpu::RenderFramebuffer>> secondFramebuffers;
    std::unique_ptr<gpu::RenderCommandSemaphore> secondAcquireSemaphore;
    std::vector<std::unique_ptr<gpu::RenderCommandSemaphore>> secondPresentSemaphores;
    int64_t secondGeneration = 0;
    bool secondPresentable = false;
    bool secondResizeOk = true;
    int64_t secondResizeTime = 0;
    int32_t secondLastMode = -1;
    int64_t secondLastDraw = 0;
    ClipMemory clipMemory;
    std::unique_ptr<gpu::RenderCommandSemaphore> acquireSemaphore;
    std::vector<std::unique_ptr<gpu::RenderCommandSemaphore>> presentSemaphores;
    std::unique_ptr<VIRenderer> viRenderer;
    ProfilingTimer presentTimer{120};
    std::chrono::steady_clock::time_point lastPresentTime{};
    VIHistory viHistory;
    bool presentWaitSupported = false;
    std::chrono::steady_clock::time_point presentStartTime{};
    // The main screen's redraw pacing while the second screen shows the
    // picture: when it last drew (steady-clock ns), the UI wake count then,
    // and the presents skipped since. Present thread only.
    int64_t uiLastTime = 0;
    uint32_t uiLastWakes = 0;
    int32_t uiSkipped = 0;
    // The previous present drew the second screen first.
    bool secondDrawn = false;
    // Images that showed the last picture again because the game presented
    // nothing.
    std::atomic<uint64_t> repeatedPresents{0};

    PresentQueue();
    ~PresentQueue();
    PresentQueue(const PresentQueue&) = delete;
    PresentQueue& operator=(const PresentQueue&) = delete;

    void reset();
    // Starts the present thread.
    void setup(const External& external);
    // Producer: hands over the present at the write cursor. While the next
    // slot is the barrier the ring is full and the producer waits for the
    // present thread (or for the queue to stop).
    void advanceToNextPresent();
    // Producer: lets the present thread show the previous present again.
    void repeatLastPresent();
    uint32_t previousWriteCursor() const { return writeCursor <= 0 ? 3 : uint32_t(writeCursor - 1); }
    // Returns once no present is being handled.
    void waitForIdle();
    // Returns once present id was shown (or skipped), or the queue stopped.
    void waitForPresentId(uint64_t id);
    // Makes every wait return; the present thread ends. Both queues are
    // stopped before either is destroyed, because each thread may wait for
    // the other queue.
    void stop();

    // Present thread: waits for a queued present and takes it; false once
    // the queue stopped, or when `until` came first. newer counts the
    // presents queued behind it.
    bool threadTakePresent(uint32_t& index, uint32_t& newer,
                           std::optional<std::chrono::steady_clock::time_point> until = std::nullopt);
    void threadAdvanceBarrier();
    void notifyPresentId(const Present& present);
    // Marks every frame of the current interpolation slot as presented.
    void skipInterpolation();
    // Present thread, with the picture on the second screen: true when the
    // main screen (only the UI) need not be drawn in this present. force is
    // set when the swap chain's framebuffers were made in this present.
    bool uiSkip(bool force);

    // Present thread, once per present: applies a window hand-over and
    // keeps the second swap chain sized to its window.
    void secondUpdate();
    // Present thread: draws and submits one second-screen picture from the
    // main picture's parameters (filled by fillParams, when given, on the
    // second screen's command list); true when the second swap chain's
    // image index is to be presented.
    bool secondDraw(VIRenderer::RenderParams& params, uint32_t& index,
                    const std::function<void(gpu::RenderCommandList*)>& fillParams);

private:
    struct PresentState;
    struct PresentSettings;

    // The settings one image is drawn with, read at once.
    static PresentSettings readSettings(SharedQueueResources& shared);

    void threadLoop();
    // Draws the changes the game's CPU made to shown framebuffers over
    // their render targets.
    void threadPerformOperations(const Present& present);
    void threadPresent(const Present& present, PresentState& state);
    void threadCheckSwapChain(PresentState& state);
    // When the last picture is shown again if no present came by then;
    // none without a UI to draw over it, or before the first present.
    std::optional<std::chrono::steady_clock::time_point> threadRepeatDeadline(const PresentState& state) const;
    // Shows the last picture again with the UI over it, unless a present
    // came meanwhile.
    void threadRepeatPresent(PresentState& state);

    // The steps that put one image on the screen, which a present of the
    // game's and a repeat share. Each runs on the present thread.
    // Makes the swap chain's framebuffers when there are none; true when
    // it made them.
    bool threadMakeSwapChainFramebuffers();
    // false, and the swap chain is resized at the next image, when no image
    // came.
    bool threadAcquireImage(PresentState& state, uint32_t& imageIndex);
    // The video-interface pass's parameters for the target's picture,
    // recorded into list: the target resolved or downsampled for sampling.
    void threadBuildParams(gpu::RenderCommandList* list, const PresentSettings& settings, const VI& vi,
                           RenderTarget* target, VIRenderer::RenderParams& params);
    // Draws the acquired image, runs it on the GPU and waits for it: black,
    // the picture of params (filled by fillParams, when given, once the list
    // records) unless the second screen shows it, the UI and the inspector.
    // Returns the microseconds it took.
    uint64_t threadDrawMainScreen(uint32_t imageIndex, VIRenderer::RenderParams& params,
                                  const std::function<void(gpu::RenderCommandList*)>& fillParams);
    // Waits for the display where the device can, and notes the time.
    void threadWaitForDisplay();
    // Hands the drawn image to the display; false when the swap chain is to
    // be resized.
    bool threadPresentImage(uint32_t imageIndex, PresentState& state);
    bool secondShows() const { return secondSwapChain != nullptr && secondPresentable; }
    void presentSecond(uint32_t index);

    std::thread thread;
};

// How long the present thread waits for a present before it shows the last
// picture again: after a present of the game's a tenth of a second, so that
// a game that presents ten times a second or more is never repeated between
// its frames; after a repeat one period of the display, of 60 Hz when the
// display's rate is not known.
std::chrono::nanoseconds presentRepeatWait(bool repeating, uint32_t displayRate);

} // namespace Lantern

// Which presents the present thread skips so that the newest picture shows:
// 0 only while the swap chain is empty, 2 when more than one newer present
// waits, any other value when a newer one waits; negative picks 1 (2 with a
// presentable second screen). Set from "QUARN_PRESENT_SKIP" at start.
extern std::atomic<int32_t> quarn_present_skip_rule;

extern "C" void quarn_lantern_present_skip(int rule);
