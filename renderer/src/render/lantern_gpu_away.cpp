#include "lantern/render/lantern_gpu_away.hpp"

#include "lantern/common/lantern_statistics.hpp"

#include <chrono>

std::atomic<int> quarn_gpu_away{0};

namespace Lantern {

std::atomic<std::thread::id> quarnGpuAwaySetter{};

void quarnGpuAwayPark(int slot, GpuAwayCondition keepWaiting, const void* context) {
    if (quarn_gpu_away.load(std::memory_order_acquire) == 0 ||
        quarnGpuAwaySetter.load(std::memory_order_acquire) == std::this_thread::get_id()) {
        return;
    }
    const char* previous = nullptr;
    if (slot >= 0) {
        previous = quarnWatchPhase[slot].exchange("background");
    }
    while (quarn_gpu_away.load(std::memory_order_acquire) != 0 && keepWaiting(context)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (slot >= 0) {
        quarnWatchPhase[slot].store(previous != nullptr ? previous : "idle");
    }
}

} // namespace Lantern
