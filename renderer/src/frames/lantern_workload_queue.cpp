/*
 * Passes workloads from the recording side to the render thread through a ring of four slots. The
 * writer fills the slot at writeCursor and advances, the render thread takes slots at readCursor,
 * and barrierCursor trails behind to keep the writer out of slots still in use. Cursors, finished
 * ids and rendering each have their own mutex, and stop() wakes the waits on the conditions so
 * that the threads can end.
 */
#include "lantern/frames/lantern_workload_queue.hpp"

#include "lantern/common/lantern_statistics.hpp"
#include "lantern/frames/lantern_shared_queue_resources.hpp"
#include "lantern/render/lantern_frame_processors.hpp"
#include "lantern/render/lantern_framebuffer_renderer.hpp"
#include "lantern/render/lantern_render_target.hpp"
#include "lantern/render/lantern_rsp_processor.hpp"
#include "lantern/render/lantern_vertex_processor.hpp"

#include <chrono>

namespace Lantern {

WorkloadQueue::WorkloadQueue() { reset(); }

WorkloadQueue::~WorkloadQueue() {
    // Must come before the joins: a thread asleep on a condition would otherwise never return.
    stop();
    if (renderThread.joinable()) {
        renderThread.join();
    }
    if (idleThread.joinable()) {
        idleThread.join();
    }
}

void WorkloadQueue::reset() {
    for (Workload& workload : workloads) {
        workload.reset();
    }
    std::lock_guard cursorLock(cursorMutex);
    readCursor = 0;
    writeCursor = 0;
    // One slot behind readCursor. From slot 0 the writer can advance to 1 and 2, then waits before
    // 3 until threadAdvanceBarrier() moves the barrier.
    barrierCursor = 3;
    std::lock_guard idLock(idMutex);
    processedWorkloadId = 0;
    lastPresentId = 0;
}

void WorkloadQueue::advanceToNextWorkload() {
    const int32_t next = (writeCursor + 1) & 3;
    std::unique_lock lock(cursorMutex);
    if (barrierCursor == next && running) {
        const char* previousPhase = statistics().watchPhase[0].exchange("workload-full");
        const auto start = std::chrono::steady_clock::now();
        cursorCondition.wait(lock, [&] { return barrierCursor != next || !running; });
        const auto waited = std::chrono::steady_clock::now() - start;
        statistics().workloadFullUs += uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(waited).count());
        statistics().watchPhase[0] = previousPhase;
    }
    writeCursor = next;
    lock.unlock();
    cursorCondition.notify_all();
}

void WorkloadQueue::repeatLastWorkload() {
    {
        std::lock_guard lock(cursorMutex);
        readCursor = int32_t(previousWriteCursor());
    }
    cursorCondition.notify_all();
}

// Waits for the current holder of renderMutex, then lets go at once, so work may start again right
// after the return.
void WorkloadQueue::waitForIdle() { std::lock_guard lock(renderMutex); }

void WorkloadQueue::waitForWorkloadId(uint64_t id) {
    std::unique_lock lock(idMutex);
    // Ids have to rise for this test to hold. The wait also ends on stop(), so returning does not
    // prove that the workload was processed.
    idCondition.wait(lock, [&] { return processedWorkloadId >= id || !running; });
}

void WorkloadQueue::updateMultisampling() {
    std::lock_guard lock(renderMutex);
    if (renderFramebufferManager != nullptr) {
        renderFramebufferManager->destroyAll();
    }
    sharedDepthTarget.reset();
    if (framebufferRenderer != nullptr) {
        framebufferRenderer->updateMultisampling();
    }
}

void WorkloadQueue::stop() {
    // Each flag change happens under the lock its waiters test it under,
    // so no waiter can miss the wake-up between its test and its wait.
    {
        std::lock_guard lock(cursorMutex);
        running = false;
    }
    cursorCondition.notify_all();
    { std::lock_guard lock(idleMutex); }
    idleCondition.notify_all();
    { std::lock_guard lock(idMutex); }
    idCondition.notify_all();
    if (ext.sharedResources != nullptr) {
        { std::lock_guard lock(ext.sharedResources->slotMutex); }
        ext.sharedResources->slotCondition.notify_all();
    }
}

bool WorkloadQueue::threadTakeWorkload(uint32_t& index) {
    std::unique_lock lock(cursorMutex);
    cursorCondition.wait(lock, [&] { return readCursor != writeCursor || !running; });
    // Stopping wins over pending workloads: they stay untaken and index is left unchanged.
    if (!running) {
        return false;
    }
    index = uint32_t(readCursor);
    readCursor = (readCursor + 1) & 3;
    return true;
}

void WorkloadQueue::threadSetGameFrame(uint32_t index) {
    const GameFrame& current = currentGameFrame();
    const bool shownOther = !current.workloadIndices.empty() && current.workloadIndices.front() != index;
    // A paused workload shown again keeps its place, so the previous frame still differs from it;
    // otherwise the two frame slots swap roles.
    if (!workloads[index].paused || shownOther) {
        prevFrameIndex = curFrameIndex;
        curFrameIndex ^= 1;
    }
    currentGameFrame().set(*this, &index, 1);
}

void WorkloadQueue::threadAdvanceBarrier() {
    {
        std::lock_guard lock(cursorMutex);
        barrierCursor = (barrierCursor + 1) & 3;
    }
    cursorCondition.notify_all();
}

void WorkloadQueue::threadAdvanceWorkloadId(uint64_t id) {
    {
        std::lock_guard lock(idMutex);
        processedWorkloadId = id;
    }
    idCondition.notify_all();
}

} // namespace Lantern
