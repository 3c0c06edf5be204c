// The state's GPU side, made once the application has a device: what the
// render-to-RAM pass of the full sync draws with.
#include "lantern/config/lantern_configuration.hpp"
#include "lantern/render/lantern_framebuffer_renderer.hpp"
#include "lantern/render/lantern_rsp_processor.hpp"
#include "lantern/shaders/lantern_raster_shader.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"
#include "lantern/state/lantern_state.hpp"

namespace Lantern {

// Everything below reads ext, so it is stored first. The sample count update comes last because it
// reads back the multisampling that was just given to renderTargetManager; run earlier, it would
// see the previous pattern.
void State::setup(const External& external) {
    ext = external;
    rspProcessor = std::make_unique<RSPProcessor>(ext.device);
    framebufferRenderer = std::make_unique<FramebufferRenderer>(ext.framebufferGraphicsWorker, ext.shaderLibrary);
    renderFramebufferManager = std::make_unique<RenderFramebufferManager>(ext.device);
    renderTargetManager.setMultisampling(RasterShader::generateMultisamplingPattern(
        ext.userConfig->msaaSampleCount(), ext.device->getCapabilities().sampleLocations));
    renderTargetManager.setUsesHDR(ext.shaderLibrary->usesHDR);
    updateRenderFlagSampleCount();
}

void State::updateRenderFlagSampleCount() {
    // The shift is the base-2 logarithm of the sample count, so 8 samples give 3. Any other count
    // leaves sampleCountShift at the value it had.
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
