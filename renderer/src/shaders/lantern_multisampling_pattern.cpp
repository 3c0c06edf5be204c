/*
 * Turns a sample count into the multisampling state used to create pipelines, with fixed sample
 * positions for 2, 4 and 8 samples.
 */
#include "lantern/shaders/lantern_raster_shader.hpp"

namespace Lantern {

gpu::RenderMultisampling RasterShader::generateMultisamplingPattern(uint32_t sampleCount,
                                                                    bool sampleLocationsSupported) {
    gpu::RenderMultisampling pattern;
    if (!sampleLocationsSupported) {
        // The requested count is dropped, so asking for 4 yields 1. Callers must read the count
        // back from the returned pattern, as the RasterShader constructor does when it chooses a
        // pixel shader.
        pattern.sampleCount = 1;
        return pattern;
    }
    pattern.sampleCount = sampleCount;
    if (sampleCount < 2) {
        return pattern;
    }
    // The standard rotated-grid positions on an 8 × 8 grid.
    static constexpr gpu::RenderMultisamplingLocation two[] = {{2, 2}, {6, 6}};
    static constexpr gpu::RenderMultisamplingLocation four[] = {{3, 1}, {7, 3}, {1, 5}, {5, 7}};
    static constexpr gpu::RenderMultisamplingLocation eight[] = {{4, 2}, {3, 5}, {6, 4}, {2, 1},
                                                                 {1, 6}, {0, 3}, {5, 7}, {7, 0}};
    pattern.sampleLocationsEnabled = true;
    const gpu::RenderMultisamplingLocation* locations = nullptr;
    switch (sampleCount) {
    case 2:
        locations = two;
        break;
    case 4:
        locations = four;
        break;
    case 8:
        locations = eight;
        break;
    default:
        return pattern;
    }
    // Each table has as many entries as its case label says, so sampleCount is a valid bound for
    // reading it.
    for (uint32_t i = 0; i < sampleCount; i++) {
        pattern.sampleLocations[i] = locations[i];
    }
    return pattern;
}

} // namespace Lantern
