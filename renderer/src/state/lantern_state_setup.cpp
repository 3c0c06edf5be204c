// The state's own GPU objects: made once the application's device exists,
// and dropped when the antialiasing setting changes so that the next frame
// makes them again with the new sample count.
#include "lantern/state/lantern_state.hpp"

#include "lantern/config/lantern_configuration.hpp"
#include "lantern/render/lantern_framebuffer_renderer.hpp"
#include "lantern/render/lantern_render_target.hpp"
#include "lantern/render/lantern_rsp_processor.hpp"
#include "lantern/render/lantern_sample_counts.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"

namespace Lantern {

void State::setup(const External& external) {
    ext = external;
    rspProcessor = std::make_unique<RSPProcessor>(ext.device);
    framebufferRenderer = std::make_unique<FramebufferRenderer>(ext.framebufferGraphicsWorker, ext.shaderLibrary);
    renderFramebufferManager = std::make_unique<RenderFramebufferManager>(ext.device);
    renderTargetManager.setMultisampling(
        deviceMultisampling(*ext.device, ext.shaderLibrary->usesHDR, ext.userConfig->msaaSampleCount()));
    renderTargetManager.setUsesHDR(ext.shaderLibrary->usesHDR);
    updateRenderFlagSampleCount();
}

void State::updateMultisampling() {
    const gpu::RenderMultisampling multisampling =
        deviceMultisampling(*ext.device, ext.shaderLibrary->usesHDR, ext.userConfig->msaaSampleCount());
    // The framebuffers go before the targets whose textures they are made of.
    renderFramebufferManager->destroyAll();
    renderTargetManager.destroyAll();
    renderTargetManager.setMultisampling(multisampling);
    sharedDepthTarget.reset();
    framebufferRenderer->updateMultisampling();
    updateRenderFlagSampleCount();
}

void State::updateRenderFlagSampleCount() {
    switch (renderTargetManager.getMultisampling().sampleCount) {
    case 1:
        sampleCountShift = 0;
        break;
    case 2:
        sampleCountShift = 1;
        break;
    case 4:
        sampleCountShift = 2;
        break;
    case 8:
        sampleCountShift = 3;
        break;
    default:
        break;
    }
}

} // namespace Lantern
