// A change of the antialiasing setting while the renderer runs: every
// object whose sample count is fixed when it is made (the raster shaders,
// the multisampled passes of the shader library, the render targets and
// framebuffers of both queues and of the state) is made again.
#include "lantern/application/lantern_application.hpp"

#include "lantern/render/lantern_sample_counts.hpp"
#include "lantern/shaders/lantern_raster_shader_uber.hpp"

#include <cstdio>
#include <mutex>

namespace Lantern {

void Application::updateMultisampling() {
    // Without programmable sample locations every target has one sample
    // whatever the setting, so there is nothing to make again.
    if (!device->getCapabilities().sampleLocations) {
        return;
    }
    workloadQueue->waitForWorkloadId(state->workloadId);
    presentQueue->waitForPresentId(state->presentId);
    workloadQueue->waitForIdle();
    presentQueue->waitForIdle();
    rasterShaderCache->waitForAll();
    rasterShaderCache->destroyAll();

    // A count the device cannot draw is refused as set-up refuses it, and
    // the targets, the state and the render threads all take one sample.
    const bool usesHDR = shaderLibrary->usesHDR;
    const uint32_t requested = userConfig.msaaSampleCount();
    if (supportedSampleCount(*device, usesHDR, requested) != requested) {
        std::fprintf(stderr, "[lantern] %u samples are not supported by this device; antialiasing is off\n", requested);
        userConfig.antialiasing = UserConfiguration::Antialiasing::None;
    }
    const gpu::RenderMultisampling multisampling = deviceMultisampling(*device, usesHDR, requested);
    shaderLibrary->setupMultisamplingShaders(renderInterface.get(), device.get(), multisampling);
    rasterShaderCache->setup(device.get(), renderInterface->getCapabilities().shaderFormat, shaderLibrary.get(),
                             multisampling);

    // The render thread's framebuffers go before the shared targets whose
    // textures they are made of.
    workloadQueue->updateMultisampling();
    SharedQueueResources& shared = *sharedQueueResources;
    {
        // The render and present threads read the shared targets under the
        // workload lock.
        std::lock_guard lock(shared.workloadMutex);
        shared.renderTargetManager.destroyAll();
        shared.renderTargetManager.setMultisampling(multisampling);
    }
    {
        std::lock_guard lock(shared.configurationMutex);
        shared.multisampling = multisampling;
        shared.userConfig.antialiasing = userConfig.antialiasing;
    }
    state->updateMultisampling();
    rasterShaderCache->getGPUShaderUber()->waitForPipelineCreation();
}

} // namespace Lantern
