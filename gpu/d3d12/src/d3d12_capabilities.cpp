/*
 * Turns raw answers from the device into the renderer's capabilities, without calling Direct3D
 * itself. Optional features depend on the answers, while the others are fixed for this backend.
 */
#include "gpu/d3d12/d3d12_capabilities.hpp"

namespace gpu {

namespace {

constexpr uint32_t raytracingTier1_0 = 10;
constexpr uint32_t raytracingTier1_1 = 11;
constexpr uint64_t largestTextureDimension = 16384;
// HDR targets cost memory that GPUs with less than this cannot spare.
constexpr uint64_t hdrVideoMemoryThreshold = 512ull * 1024 * 1024;
constexpr uint32_t largestSampleCountBit = 6;

} // namespace

RenderDeviceCapabilities makeD3D12Capabilities(const D3D12FeatureAnswers& answers) {
    RenderDeviceCapabilities capabilities;
    capabilities.geometryShader = true;
    // Tiers are compared as numbers: 10 gives ray tracing without state updates, 11 gives both.
    capabilities.raytracing = answers.raytracingTier >= raytracingTier1_0;
    capabilities.raytracingStateUpdate = answers.raytracingTier >= raytracingTier1_1;
    capabilities.sampleLocations = answers.options2Answered && answers.programmableSamplePositionsTier >= 1;
    capabilities.resolveModes = answers.options2Answered;
    capabilities.descriptorIndexing = true;
    capabilities.scalarBlockLayout = true;
    capabilities.samplerMirrorClampToEdge = true;
    capabilities.presentWait = true;
    capabilities.maxTextureSize = largestTextureDimension;
    // The comparison is strict, so exactly 512 MiB does not prefer HDR.
    capabilities.preferHDR = answers.dedicatedVideoMemory > hdrVideoMemoryThreshold;
    // Without an answer the memory counts as separate, which also turns off the upload heap below.
    capabilities.uma = answers.architectureAnswered && answers.unifiedMemory;
    capabilities.gpuUploadHeap = capabilities.uma;
    capabilities.queryPools = true;
    return capabilities;
}

RenderSampleCounts collectD3D12SampleCounts(const D3D12SampleQualityQuery& query) {
    RenderSampleCounts counts = 0;
    for (uint32_t bit = 0; bit <= largestSampleCountBit; bit++) {
        uint32_t qualityLevels = 0;
        // A sample count is its own bit: support for 1, 2, 4 and 8 samples gives 1 + 2 + 4 + 8 =
        // 15.
        if (query(1u << bit, qualityLevels) && qualityLevels > 0) {
            counts |= 1u << bit;
        }
    }
    return counts;
}

} // namespace gpu
