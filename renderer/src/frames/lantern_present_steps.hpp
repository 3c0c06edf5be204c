// What the present thread's files share: the state it keeps from one image
// to the next, the settings an image is drawn with, and the workload lock
// it takes around a picture the render thread may draw into.
#pragma once

#include "lantern/common/lantern_statistics.hpp"
#include "lantern/common/lantern_timer.hpp"
#include "lantern/frames/lantern_present_queue.hpp"
#include "lantern/frames/lantern_shared_queue_resources.hpp"

#include <algorithm>
#include <chrono>
#include <mutex>

namespace Lantern {

// What the present thread keeps from one image to the next.
struct PresentQueue::PresentState {
    bool swapChainValid = false;
    bool displayTiming = false;
    uint32_t lastDisplayRate = 0xFFFFFFFF;
    // The picture the last present of the game's showed: its screen and
    // the render target that held it (none for a black screen). Without
    // presents the thread shows it again under the UI.
    VI lastVi;
    RenderTargetKey lastPicture;
    // The last image was such a repeat, tried at this time.
    bool repeating = false;
    std::chrono::steady_clock::time_point repeatedAt{};
};

// The settings one image is drawn with, read at once under the
// configuration lock.
struct PresentQueue::PresentSettings {
    hlslpp::float2 resolutionScale = {1.0f, 1.0f};
    EnhancementConfiguration::PresentationMode presentationMode = EnhancementConfiguration::PresentationMode::Console;
    UserConfiguration::Filtering filtering = UserConfiguration::Filtering::Nearest;
    uint32_t viOriginalRate = 0;
    uint32_t targetRate = 0;
    uint32_t sampleCount = 1;
    uint32_t slot = 0;
};

// The workload lock is taken while a picture the render thread may draw
// into is read, so it does not draw into it meanwhile.
class WorkloadLock {
public:
    explicit WorkloadLock(std::mutex& mutex) : lock(mutex, std::defer_lock) {}

    void take();
    void release();

private:
    std::unique_lock<std::mutex> lock;
};

inline void addMicroseconds(Counter& counter, Timer::TimePoint since) {
    counter += uint64_t(std::max<int64_t>(Timer::deltaMicroseconds(since, Timer::current()), 0));
}

} // namespace Lantern
