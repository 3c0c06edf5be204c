/*
 * Passes presents to one present thread through a ring of four slots and tells waiters how far it
 * has come. The write cursor marks the slot being filled, the read cursor the next one to take,
 * and the barrier cursor the oldest slot still in use; cursorMutex guards their hand-over.
 * Progress goes back as a present id and as the interpolation slot's count, each with its own
 * mutex and condition. setup() must come first, as it stores the externals the thread uses; stop()
 * wakes the waiters so that the thread can be joined.
 */
#include "lantern/frames/lantern_present_queue.hpp"

#include "lantern/common/lantern_statistics.hpp"
#include "lantern/frames/lantern_shared_queue_resources.hpp"

#include <cstdlib>

namespace Lantern {

PresentQueue::PresentQueue() = default;

PresentQueue::~PresentQueue() {
    // The loop ends only once running is false, so the join would hang without this; a queue never
    // set up has no thread to join.
    stop();
    if (thread.joinable()) {
        thread.join();
    }
}

void PresentQueue::reset() {
    std::lock_guard cursorLock(cursorMutex);
    readCursor = 0;
    writeCursor = 0;
    barrierCursor = 0;
    std::lock_guard idLock(presentIdMutex);
    presentedId = 0;
}

void PresentQueue::setup(const External& external) {
    ext = external;
    viRenderer = std::make_unique<VIRenderer>();
    running = true;
    thread = std::thread(&PresentQueue::threadLoop, this);
}

void PresentQueue::advanceToNextPresent() {
    const int32_t next = (writeCursor + 1) & 3;
    std::unique_lock lock(cursorMutex);
    // Full with three slots outstanding: with the barrier at 0 and the write cursor at 3, next is
    // 0, which the thread may still read.
    if (barrierCursor == next && running) {
        const char* previousPhase = statistics().watchPhase[0].exchange("present-full");
        cursorCondition.wait(lock, [&] { return barrierCursor != next || !running; });
        statistics().watchPhase[0] = previousPhase;
    }
    writeCursor = next;
    lock.unlock();
    cursorCondition.notify_all();
}

void PresentQueue::repeatLastPresent() {
    {
        std::lock_guard lock(cursorMutex);
        readCursor = int32_t(previousWriteCursor());
    }
    cursorCondition.notify_all();
}

// The thread holds idleMutex while it handles an image, so getting it means that image is
// finished.
void PresentQueue::waitForIdle() { std::lock_guard lock(idleMutex); }

void PresentQueue::waitForPresentId(uint64_t id) {
    std::unique_lock lock(presentIdMutex);
    presentIdCondition.wait(lock, [&] { return presentedId >= id || !running; });
}

void PresentQueue::stop() {
    // Each flag change happens under the lock its waiters test it under,
    // so no waiter can miss the wake-up between its test and its wait.
    {
        std::lock_guard lock(cursorMutex);
        running = false;
    }
    cursorCondition.notify_all();
    if (ext.sharedResources != nullptr) {
        { std::lock_guard lock(ext.sharedResources->slotMutex); }
        ext.sharedResources->slotCondition.notify_all();
    }
    { std::lock_guard lock(presentIdMutex); }
    presentIdCondition.notify_all();
}

bool PresentQueue::threadTakePresent(uint32_t& index, uint32_t& newer,
                                     std::optional<std::chrono::steady_clock::time_point> until) {
    std::unique_lock lock(cursorMutex);
    const auto queued = [&] { return readCursor != writeCursor || !running; };
    if (!until) {
        cursorCondition.wait(lock, queued);
    } else if (!cursorCondition.wait_until(lock, *until, queued)) {
        return false;
    }
    if (!running) {
        return false;
    }
    index = uint32_t(readCursor);
    readCursor = (readCursor + 1) & 3;
    // Counts the presents queued behind this one, across the wrap: index 3 and write cursor 1 give
    // -3 & 3 = 1.
    newer = uint32_t(writeCursor - int32_t(index) - 1) & 3;
    return true;
}

void PresentQueue::threadAdvanceBarrier() {
    {
        std::lock_guard lock(cursorMutex);
        barrierCursor = (barrierCursor + 1) & 3;
    }
    cursorCondition.notify_all();
}

void PresentQueue::notifyPresentId(const Present& present) {
    {
        std::lock_guard lock(presentIdMutex);
        presentedId = present.presentId;
    }
    presentIdCondition.notify_all();
}

void PresentQueue::skipInterpolation() {
    SharedQueueResources& shared = *ext.sharedResources;
    {
        std::lock_guard lock(shared.slotMutex);
        SharedQueueResources::InterpolationSlot& slot = shared.currentSlot();
        slot.presented = slot.total;
    }
    shared.slotCondition.notify_all();
}

} // namespace Lantern

namespace {

int32_t skipRuleFromEnvironment() {
    const char* value = std::getenv("QUARN_PRESENT_SKIP");
    // -1 leaves the choice to the present loop; text without a leading number reads as 0, which is
    // a rule of its own.
    return value == nullptr ? -1 : int32_t(std::strtol(value, nullptr, 10));
}

} // namespace

std::atomic<int32_t> quarn_present_skip_rule{skipRuleFromEnvironment()};

extern "C" void quarn_lantern_present_skip(int rule) { quarn_present_skip_rule = rule; }
