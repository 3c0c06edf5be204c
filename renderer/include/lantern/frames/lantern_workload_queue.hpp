// The ring of four workloads that hands frames from the game's graphics
// thread to the render thread. The producer fills the workload at the write
// cursor and advances it at every full sync; the render thread takes the
// workload at the read cursor; the barrier trails the render thread, so at
// most two finished workloads wait behind the one being filled.
#pragma once

#include "lantern/frames/lantern_frame_pacing.hpp"
#include "lantern/frames/lantern_framebuffer_change.hpp"
#include "lantern/frames/lantern_game_frame.hpp"
#include "lantern/frames/lantern_pending_write.hpp"
#include "lantern/frames/lantern_workload.hpp"
#include "lantern/frames/lantern_workload_configuration.hpp"
#include "lantern/vi/lantern_vi.hpp"

#include "lantern/common/lantern_timer.hpp"
#include "lantern/render/lantern_render_target_manager.hpp"

#include <gpu/render_interface.hpp>
#include <vector_math/vector_math.hpp>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace Lantern {

class BufferUploader;
class FramebufferRenderer;
class LookAtProcessor;
class ProjectionProcessor;
class RenderFramebufferManager;
class RSPProcessor;
class TileProcessor;
class TransformProcessor;
class VertexProcessor;
class PresentQueue;
class RasterShaderCache;
class ShaderLibrary;
class TextureCache;
struct RenderTarget;
struct RenderWorker;
struct SharedQueueResources;

class WorkloadQueue {
public:
    // What the application hands the queue at set-up; never owned here.
    struct External {
        gpu::RenderDevice* device = nullptr;
        RenderWorker* workloadGraphicsWorker = nullptr;
        BufferUploader* drawDataUploader = nullptr;
        BufferUploader* matchingUploader = nullptr;
        BufferUploader* tilesUploader = nullptr;
        PresentQueue* presentQueue = nullptr;
        SharedQueueResources* sharedResources = nullptr;
        RasterShaderCache* rasterShaderCache = nullptr;
        TextureCache* textureCache = nullptr;
        const ShaderLibrary* shaderLibrary = nullptr;
        // Console memory, which a framebuffer's new render target starts from.
        const uint8_t* rdram = nullptr;
        uint64_t rdramSize = 0;
        uint32_t createdGraphicsAPI = 4;
    };

    // The render configuration of one workload.
    using WorkloadConfiguration = Lantern::WorkloadConfiguration;

    // One output frame of a game frame, as the render thread asks for it.
    struct RenderFrameParams {
        const WorkloadConfiguration* configuration = nullptr;
        uint32_t workloadIndex = 0;
        float curWeight = 1.0f;
        float prevWeight = 0.0f;
        float frameTime = 0.0f;
        RenderTargetKey presentationKey;
        int32_t presentationPairIndex = -1;
        // An interpolated frame's target; null draws into the game's own.
        RenderTarget* target = nullptr;
        uint32_t targetIndex = 0;
        GameFrame::MatchResult matchResult;
    };

    // Which CPU processors run for an output frame.
    struct FrameProcessing {
        bool projections = false;
        bool transforms = false;
        bool tiles = false;
        bool lookAts = false;
    };

    External ext;
    std::array<Workload, 4> workloads;
    // Guarded by cursorMutex; the producer alone writes writeCursor and may
    // read it without the lock.
    int32_t readCursor = 0;
    int32_t writeCursor = 0;
    int32_t barrierCursor = 3;
    std::mutex cursorMutex;
    std::condition_variable cursorCondition;
    uint64_t processedWorkloadId = 0; // guarded by idMutex
    uint64_t lastPresentId = 0;
    std::mutex idMutex;
    std::condition_variable idCondition;
    // Copy of the user's idle-work switch, guarded by idleMutex.
    bool idleWorkActive = false;
    std::mutex idleMutex;
    std::condition_variable idleCondition;
    // Held while a workload's commands are recorded and executed, and by
    // the idle work.
    std::mutex gpuMutex;
    // Held by the render thread while it handles one workload.
    std::mutex renderMutex;
    std::atomic<bool> running{true};
    // Switched by the developer inspector.
    bool ubershadersOnly = false;
    bool ubershadersVisible = false;
    // Created by setup; used by the render thread only.
    std::unique_ptr<FramebufferRenderer> framebufferRenderer;
    std::unique_ptr<RenderFramebufferManager> renderFramebufferManager;
    std::unique_ptr<RSPProcessor> rspProcessor;
    std::unique_ptr<VertexProcessor> vertexProcessor;
    // Fit the cameras to the display's aspect and blend cameras, world
    // transforms, texture tiles and look-at directions between game frames;
    // their uploads replace the workload's own values.
    std::unique_ptr<ProjectionProcessor> projectionProcessor;
    std::unique_ptr<TransformProcessor> transformProcessor;
    std::unique_ptr<TileProcessor> tileProcessor;
    std::unique_ptr<LookAtProcessor> lookAtProcessor;
    // The depth target of the pairs that have no depth image of their own.
    std::unique_ptr<RenderTarget> sharedDepthTarget;
    std::array<GameFrame, 2> gameFrames;
    uint32_t prevFrameIndex = 1;
    uint32_t curFrameIndex = 0;
    FramePacing pacing;
    ProfilingTimer recordTimer{120};
    ProfilingTimer matchingTimer{120};
    ProfilingTimer workloadTimer{120};

    WorkloadQueue();
    ~WorkloadQueue();
    WorkloadQueue(const WorkloadQueue&) = delete;
    WorkloadQueue& operator=(const WorkloadQueue&) = delete;

    void reset();
    // Starts the render thread and the idle thread.
    void setup(const External& external);
    // Producer: hands over the workload at the write cursor. While the next
    // slot is the barrier the ring is full and the producer waits for the
    // render thread (or for the queue to stop).
    void advanceToNextWorkload();
    // Producer: lets the render thread handle the previous workload again.
    void repeatLastWorkload();
    uint32_t previousWriteCursor() const { return writeCursor <= 0 ? 3 : uint32_t(writeCursor - 1); }
    // Returns once no workload is being handled.
    void waitForIdle();
    // Returns once workload id has had its first frame recorded, or the
    // queue stopped.
    void waitForWorkloadId(uint64_t id);
    // The antialiasing setting changed: the render framebuffers, the shared
    // depth target and the framebuffer renderer's multisampled textures are
    // dropped, and the next frame makes them with the new sample count.
    // Waits for the workload being handled, if any.
    void updateMultisampling();
    // Makes every wait return; the threads of the queue end. Both queues
    // are stopped before either is destroyed, because each thread may wait
    // for the other queue.
    void stop();

    // Render thread: waits for a queued workload and takes it; false once
    // the queue stopped.
    bool threadTakeWorkload(uint32_t& index);
    // Render thread: makes the workload the newest game frame. A repeated
    // (paused) workload keeps the game frames as they are unless another
    // workload was shown since.
    void threadSetGameFrame(uint32_t index);
    void threadAdvanceBarrier();
    void threadAdvanceWorkloadId(uint64_t id);

    // Per workload, before its frames: the render configuration.
    void threadConfigurationUpdate(VI::Size fbSize, float displayAspectRatio, WorkloadConfiguration& configuration);
    // Per workload, after its frames: acknowledges a new configuration.
    void threadConfigurationValidate();
    // Records and executes the GPU work of one output frame.
    void threadRenderFrame(const RenderFrameParams& params);

    GameFrame& currentGameFrame() { return gameFrames[curFrameIndex]; }
    GameFrame& previousGameFrame() { return gameFrames[prevFrameIndex]; }

private:
    void renderThreadLoop();
    void renderWorkload(uint32_t index);
    void idleThreadLoop();
    // Which framebuffers of the workload may be shown early, and which one
    // the present thread shows.
    void threadUpdatePresentable(const Workload& workload);
    // Frames that were not drawn for a newer workload still count.
    bool newerWorkloadQueued();
    // Frame recording: one workload's GPU work, recorded and executed.
    void threadRecordWorkload(const RenderFrameParams& params, uint32_t workloadIndex, bool matched,
                              const FrameProcessing& processing);
    // Runs the processors the frame needs: the cameras when the picture is
    // widened, blended (matched), seen through the debugger camera or last
    // seen through it; the world transforms when blended; the tiles and
    // look-ats when matching found them moving.
    FrameProcessing threadProcessFrame(const RenderFrameParams& params, bool matched);
    // Whether the last frame processed was seen through the debugger camera:
    // the frame after it is processed again even when nothing else asks,
    // so that a held frame shows the game's cameras once the debugger's is
    // switched off.
    bool debuggerCameraProcessed = false;
    // Hands the processed values to the GPU over the ones the draw data
    // carried.
    void threadUploadFrameProcessing(const RenderFrameParams& params, bool matched, const FrameProcessing& processing);
    // The uploaders of the processors that ran join those the frame waits on.
    void threadAddProcessingUploaders(const RenderFrameParams& params, bool matched, const FrameProcessing& processing);
    // A framebuffer pair's sizes, its colour framebuffer, its targets grown
    // to hold it and the key of their render framebuffer.
    struct PreparedPair {
        uint32_t width = 0;
        uint32_t height = 0;
        uint32_t targetWidth = 0;
        uint32_t targetHeight = 0;
        Framebuffer* colorFramebuffer = nullptr;
        Framebuffer* depthFramebuffer = nullptr;
        RenderTarget* colorTarget = nullptr;
        RenderTarget* depthTarget = nullptr;
        RenderFramebufferKey framebufferKey;
    };
    // Gives a framebuffer pair its render targets; false for a pair that
    // drew nothing.
    bool threadPreparePair(RenderWorker* worker, const RenderFrameParams& params, Workload& workload,
                           uint32_t pairIndex, PreparedPair& prepared);
    // A pair's depth target and what it takes from the pair's depth image
    // last drawn as a colour image (its clear, most often) before the pair
    // draws.
    struct DepthLoad {
        RenderTarget* target = nullptr;
        PendingWrite write;
    };
    // Gives a framebuffer pair its render targets and hands it to the
    // framebuffer renderer; false for a pair that drew nothing. The first
    // time a pair is added in a frame it also tracks its depth image's
    // writes and says what its depth target loads (depthLoad).
    bool threadAddPair(RenderWorker* worker, const RenderFrameParams& params, Workload& workload, uint32_t pairIndex,
                       DepthLoad* depthLoad);
    // Sets up the tile copies and reinterpretations of a pair's operations
    // at the scale of its colour target.
    void threadSetupPairOperations(RenderWorker* worker, const FramebufferPair& pair);
    // Records the operations of a pair to do before (start) or after its draws.
    void threadRecordPairOperations(RenderWorker* worker, Workload& workload, uint32_t pairIndex, bool start);
    // Records the loads of targetLoads from console memory.
    void threadLoadTargets(RenderWorker* worker);
    RenderTarget* threadPrepareTarget(RenderWorker* worker, const RenderTargetKey& key, uint32_t width, uint32_t height,
                                      hlslpp::float2 resolutionScale, uint32_t downsampleMultiplier,
                                      uint32_t& scaledWidth, uint32_t& scaledHeight);

    // Working lists of frame recording, kept so that a frame allocates
    // nothing for them once the first frames are drawn.
    gpu::RenderMultisampling multisampling;
    std::vector<RenderTarget*> resizedTargets;
    std::vector<BufferUploader*> frameUploaders;
    std::vector<interop::GPUTile> gpuTiles;
    // Colour targets made this frame, loaded from console memory before the
    // frame draws over them.
    struct TargetLoad {
        RenderTarget* target;
        Framebuffer* framebuffer;
        uint32_t height;
        uint8_t fmt;
    };
    std::vector<TargetLoad> targetLoads;
    // The pairs handed to the framebuffer renderer, in its order, and the
    // targets their tile copies had to make again.
    std::vector<uint32_t> drawnPairs;
    std::vector<DepthLoad> depthLoads;
    std::set<RenderTarget*> tileCopyTargets;
    FramebufferChangePool changePool;

    std::thread renderThread;
    std::thread idleThread;
};

} // namespace Lantern
