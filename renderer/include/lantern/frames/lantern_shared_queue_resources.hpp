// What the game's graphics thread, the render thread and the present thread
// share: the published swap-chain size and rates, the configuration copies
// the render threads apply, the framebuffer and render target managers, and
// the two interpolation slots through which the render thread tells the
// present thread how many frames of a present are ready.
#pragma once

#include "lantern/config/lantern_configuration.hpp"
#include "lantern/frames/lantern_framebuffer_manager.hpp"
#include "lantern/render/lantern_render_target_manager.hpp"

#include <gpu/render_records.hpp>
#include <vector_math/vector_math.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace Lantern {

struct SharedQueueResources {
    // One present's progress: frames the render thread made ready, frames
    // the present thread showed, frames planned, and whether the render
    // thread gave up on the rest for a newer workload.
    struct InterpolationSlot {
        uint32_t presented = 0;
        uint32_t ready = 0;
        uint32_t total = 0;
        bool abandoned = false;
    };

    // Written under configurationMutex. The size and rate are atomics as
    // well because the host reads them on its own thread without the lock.
    std::atomic<uint32_t> swapChainWidth{0};
    std::atomic<uint32_t> swapChainHeight{0};
    std::atomic<uint32_t> swapChainRate{0};
    hlslpp::float2 resolutionScale = {1.0f, 1.0f};
    std::atomic<uint32_t> targetRate{0};
    UserConfiguration userConfig;
    EnhancementConfiguration enhancementConfig;
    EmulatorConfiguration emulatorConfig;
    std::atomic<bool> swapChainSizeChanged{false};
    std::atomic<bool> newConfig{true};
    std::atomic<bool> newConfigDiscardFramebuffers{true};
    std::atomic<bool> newConfigValidated{false};
    std::mutex configurationMutex;

    FramebufferManager framebufferManager;
    RenderTargetManager renderTargetManager;
    gpu::RenderMultisampling multisampling;

    // The framebuffers the newest workload drew that may be shown early,
    // and the render target key of the one it presents.
    std::mutex presentableMutex;
    std::vector<uint32_t> earlyPresentAddresses;
    std::unordered_set<uint32_t> seenAddresses;
    RenderTargetKey presentationKey;
    int32_t presentationPairIndex = -1;

    // The game's frame rate of the newest workload.
    std::atomic<uint32_t> viOriginalRate{0};
    // Targets of the frames drawn between two game frames.
    std::vector<std::unique_ptr<RenderTarget>> interpolatedTargets;
    InterpolationSlot interpolationSlots[2];
    uint32_t slotIndex = 0;
    std::mutex slotMutex;
    std::condition_variable slotCondition;
    // Held by the render thread while it draws and by the present thread
    // while it shows a picture that no interpolation covers.
    std::mutex workloadMutex;

    SharedQueueResources() { multisampling.sampleCount = 1; }
    SharedQueueResources(const SharedQueueResources&) = delete;
    SharedQueueResources& operator=(const SharedQueueResources&) = delete;

    InterpolationSlot& currentSlot() { return interpolationSlots[slotIndex]; }
};

} // namespace Lantern
