/*
 * Picks a sample count that the device supports for both the colour and the depth format, and
 * builds the multisampling pattern from it.
 */
#include "lantern/render/lantern_sample_counts.hpp"

#include "lantern/render/lantern_render_target.hpp"
#include "lantern/shaders/lantern_raster_shader.hpp"

namespace Lantern {

uint32_t supportedSampleCount(const gpu::RenderDevice& device, bool usesHDR, uint32_t requested) {
    // The supported counts are a bit mask tested against the count itself, so a request of 3 would
    // match the bits for 1 or 2 and has to be turned away first.
    if (requested != 1 && requested != 2 && requested != 4 && requested != 8) {
        return 1;
    }
    const gpu::RenderSampleCounts drawable = device.getSampleCountsSupported(RenderTarget::colorBufferFormat(usesHDR)) &
                                             device.getSampleCountsSupported(RenderTarget::depthBufferFormat());
    // With a mask of 7 (counts 1, 2 and 4) a request for 8 gives 1, not 4.
    return (drawable & requested) != 0 ? requested : 1;
}

gpu::RenderMultisampling deviceMultisampling(const gpu::RenderDevice& device, bool usesHDR, uint32_t requested) {
    return RasterShader::generateMultisamplingPattern(supportedSampleCount(device, usesHDR, requested),
                                                      device.getCapabilities().sampleLocations);
}

} // namespace Lantern
