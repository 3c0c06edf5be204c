/*
 * Holds the renderer's threads off the GPU while the app is in the background. One thread calls
 * quarn_lantern_gpu_away, which raises a flag and waits a bounded time until the watched threads
 * look quiet. The other threads pass through quarnGpuAwayPark and sleep there until the flag falls
 * or their own condition ends the wait. Both sides meet in the flag and in the phase strings of
 * the statistics.
 */
#include "lantern/render/lantern_gpu_away.hpp"

#include "lantern/common/lantern_statistics.hpp"

#include <chrono>
#include <cstdio>
#include <cstring>

std::atomic<int> quarn_gpu_away{0};

namespace Lantern {

std::atomic<std::thread::id> quarnGpuAwaySetter{};

void quarnGpuAwayPark(int slot, GpuAwayCondition keepWaiting, const void* context) {
    // The thread that raised the flag passes straight through, as it would otherwise sleep while
    // being the one expected to lower it.
    if (quarn_gpu_away.load(std::memory_order_acquire) == 0 ||
        quarnGpuAwaySetter.load(std::memory_order_acquire) == std::this_thread::get_id()) {
        return;
    }
    const char* previous = nullptr;
    if (slot >= 0) {
        // This string is what renderThreadsSettled looks for. The old one is kept and put back
        // after the wait; a negative slot parks without reporting a phase.
        previous = statistics().watchPhase[slot].exchange("background");
    }
    while (quarn_gpu_away.load(std::memory_order_acquire) != 0 && keepWaiting(context)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (slot >= 0) {
        statistics().watchPhase[slot].store(previous != nullptr ? previous : "idle");
    }
}

} // namespace Lantern

namespace {

// Whether each watched renderer thread (present, render, texture upload) has
// stopped submitting: it never said anything, waits idle or is parked.
bool renderThreadsSettled() {
    for (int slot = 1; slot <= 3; slot++) {
        const char* phase = Lantern::statistics().watchPhase[slot].load();
        if (phase != nullptr && std::strcmp(phase, "idle") != 0 && std::strcmp(phase, "background") != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" void quarn_lantern_gpu_away(int away) {
    if (away == 0) {
        if (quarn_gpu_away.exchange(0) != 0) {
            std::fprintf(stderr, "[gpu] back: Lantern's GPU work goes on\n");
        }
        return;
    }
    if (quarn_gpu_away.load() != 0) {
        return;
    }
    // Stored before the flag, so that a thread which sees the flag raised also sees who is exempt
    // from parking.
    Lantern::quarnGpuAwaySetter = std::this_thread::get_id();
    quarn_gpu_away = 1;
    // Gives the threads up to 300 ms to reach a safe point; one still busy
    // parks when it next checks.
    const auto start = std::chrono::steady_clock::now();
    const char* result = "settled";
    while (!renderThreadsSettled()) {
        if (std::chrono::steady_clock::now() - start > std::chrono::nanoseconds(299'999'999)) {
            result = "still busy";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const long long waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "[gpu] background: Lantern holds its GPU work until the app is back (%s after %lld ms)\n",
                 result, waited);
}
