// Stands in for the per-workload render configuration until it lands: every
// workload renders at console resolution with its own aspect, is drawn once
// (no target rate), and a new configuration counts as applied at the end of
// the workload that saw it.
#include "lantern/frames/lantern_shared_queue_resources.hpp"
#include "lantern/frames/lantern_workload_queue.hpp"

namespace Lantern {

void WorkloadQueue::threadConfigurationUpdate(VI::Size, float, WorkloadConfiguration& configuration) {
    SharedQueueResources& shared = *ext.sharedResources;
    configuration = WorkloadConfiguration();
    std::lock_guard lock(shared.configurationMutex);
    shared.swapChainSizeChanged = false;
    shared.resolutionScale = configuration.resolutionScale;
    shared.targetRate = configuration.targetRate;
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
