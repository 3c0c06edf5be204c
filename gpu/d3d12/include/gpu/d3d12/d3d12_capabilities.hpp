#pragma once

#include "gpu/render_records.hpp"

#include <cstdint>
#include <functional>

// What a Direct3D 12 device tells the renderer it can do, from the answers
// of its feature queries. A query that failed counts as "not supported".

namespace gpu {

struct D3D12FeatureAnswers {
    bool options2Answered = false;
    uint32_t programmableSamplePositionsTier = 0;
    // D3D12_RAYTRACING_TIER: 0 none, 10 tier 1.0, 11 tier 1.1.
    uint32_t raytracingTier = 0;
    bool architectureAnswered = false;
    bool unifiedMemory = false;
    uint64_t dedicatedVideoMemory = 0;
};

RenderDeviceCapabilities makeD3D12Capabilities(const D3D12FeatureAnswers& answers);

// Asks for the quality levels of one sample count; false when the query
// failed. The levels are written only on success.
using D3D12SampleQualityQuery = std::function<bool(uint32_t sampleCount, uint32_t& qualityLevels)>;

// Bit n is set when 2^n samples (n up to 6) have at least one quality level.
RenderSampleCounts collectD3D12SampleCounts(const D3D12SampleQualityQuery& query);

} // namespace gpu
