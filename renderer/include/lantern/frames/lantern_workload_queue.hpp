// The ring of four workloads that hands frames from the game's graphics
// thread to the render thread. The producer fills the workload at the write
// cursor and advances it at every full sync; the render thread takes the
// workload at the read cursor; the barrier trails the render thread, so at
// most two finished workloads wait behind the one being filled.
#pragma once

#include "lantern/frames/lantern_frame_pacing.hpp"
#include "lantern/frames/lantern_game_frame.hpp"
#include "lantern/frames/lantern_workload.hpp"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Lantern {

class WorkloadQueue {
public:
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
    // Held by the render thread while it handles one workload.
    std::mutex renderMutex;
    std::atomic<bool> running{true};
    std::array<GameFrame, 2> gameFrames;
    uint32_t prevFrameIndex = 1;
    uint32_t curFrameIndex = 0;
    FramePacing pacing;

    WorkloadQueue();
    ~WorkloadQueue();
    WorkloadQueue(const WorkloadQueue&) = delete;
    WorkloadQueue& operator=(const WorkloadQueue&) = delete;

    void reset();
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
    // Makes every wait return; the threads of the queue end.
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

    GameFrame& currentGameFrame() { return gameFrames[curFrameIndex]; }
    GameFrame& previousGameFrame() { return gameFrames[prevFrameIndex]; }
};

} // namespace Lantern
