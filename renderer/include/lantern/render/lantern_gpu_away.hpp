// While the app is in the background the platform does not let it submit
// GPU work: every renderer thread that submits parks at its next safe point
// until the app is back.
#pragma once

#include <atomic>
#include <thread>

extern "C" {
// Set while the app has given up the GPU.
extern std::atomic<int> quarn_gpu_away;
// Called by the app's event watch with 1 when the app went to the
// background and 0 when it is back. The first waits up to about 300 ms for
// the renderer's threads to stop submitting and logs whether they did.
void quarn_lantern_gpu_away(int away);
}

namespace Lantern {

// The thread that reported the background; it never parks itself.
extern std::atomic<std::thread::id> quarnGpuAwaySetter;

using GpuAwayCondition = bool (*)(const void* context);

// Parks the calling thread while the switch is set and keepWaiting answers
// true, sleeping 5 ms a round. Returns at once when the switch is clear or
// the caller is the thread that set it. With a slot of 0 or more, that
// watch-phase slot reads "background" while parked and its old text (or
// "idle") afterwards.
void quarnGpuAwayPark(int slot, GpuAwayCondition keepWaiting, const void* context);

// The form callers use: a function object that answers whether to keep
// waiting, tested only when the switch is set.
template <typename Condition>
void quarnGpuAwayWait(int slot, const Condition& condition) {
    if (quarn_gpu_away.load(std::memory_order_acquire) == 0) {
        return;
    }
    quarnGpuAwayPark(
        slot, [](const void* context) { return (*static_cast<const Condition*>(context))(); }, &condition);
}

} // namespace Lantern
