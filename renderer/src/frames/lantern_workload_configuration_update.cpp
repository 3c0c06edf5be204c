// The render thread's per-workload configuration step: derives the
// workload's render configuration from the shared settings, publishes the
// resolution scale and display rate it aims at, applies a pending
// framebuffer reset and the idle-work switch, and acknowledges a new
// configuration once the workload is drawn.
#include "lantern/frames/lantern_shared_queue_resources.hpp"
#include "lantern/frames/lantern_workload_queue.hpp"
#include "lantern/render/lantern_framebuffer_renderer.hpp"
#include "lantern/vi/lantern_presentation_extras.hpp"

namespace Lantern {

void WorkloadQueue::threadConfigurationUpdate(VI::Size fbSize, float displayAspectRatio,
                                              WorkloadConfiguration& configuration) {
    SharedQueueResources& shared = *ext.sharedResources;
    bool resetFramebuffers = false;
    bool applyIdleWork = false;
    bool idleWork = false;
    {
        std::lock_guard lock(shared.configurationMutex);
        const bool sizeChanged = shared.swapChainSizeChanged.exchange(false);
        ConfigurationSources sources;
        sources.fbSize[0] = fbSize.width;
        sources.fbSize[1] = fbSize.height;
        sources.displayAspectRatio = displayAspectRatio;
        sources.swapChainWidth = shared.swapChainWidth;
        sources.swapChainHeight = shared.swapChainHeight;
        sources.swapChainRate = shared.swapChainRate;
        sources.user = &shared.userConfig;
        sources.emulator = &shared.emulatorConfig;
        sources.views.tallAspectOn = quarn_tall_aspect_on.load() != 0.0f;
        sources.flat1x = flat1xRecipe();
        configuration = computeWorkloadConfiguration(sources);
        shared.resolutionScale = configuration.resolutionScale;
        shared.targetRate = configuration.targetRate;
        resetFramebuffers = shared.newConfigDiscardFramebuffers.exchange(false) || sizeChanged;
        applyIdleWork = shared.newConfig;
        idleWork = shared.userConfig.idleWorkActive;
    }

    // The present thread takes the configuration lock before it shows the
    // frames of a slot, so the wait for them happens without it.
    if (resetFramebuffers) {
        {
            std::unique_lock lock(shared.slotMutex);
            shared.slotCondition.wait(lock, [&] {
                const SharedQueueResources::InterpolationSlot& slot = shared.currentSlot();
                return slot.presented >= slot.ready || !running;
            });
        }
        std::lock_guard lock(shared.presentableMutex);
        if (renderFramebufferManager != nullptr) {
            renderFramebufferManager->destroyAll();
        }
        shared.renderTargetManager.destroyAll();
        shared.framebufferManager.destroyAllTileCopies();
        sharedDepthTarget.reset();
        shared.interpolatedTargets.clear();
    }

    if (applyIdleWork) {
        {
            std::lock_guard lock(idleMutex);
            idleWorkActive = idleWork;
        }
        idleCondition.notify_all();
    }
}

void WorkloadQueue::threadConfigurationValidate() {
    SharedQueueResources& shared = *ext.sharedResources;
    std::lock_guard lock(shared.configurationMutex);
    if (shared.newConfig) {
        shared.newConfigValidated = true;
        shared.newConfig = false;
    }
}

} // namespace Lantern
