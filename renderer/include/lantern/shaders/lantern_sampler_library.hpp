// The renderer's fixed samplers: every pair of wrap, mirror and clamp
// addressing in U and V, and a border sampler, once with linear and once
// with nearest filtering.
#pragma once

#include <gpu/render_interface.hpp>

#include <memory>

namespace Lantern {

struct SamplerSet {
    std::unique_ptr<gpu::RenderSampler> wrapWrap;
    std::unique_ptr<gpu::RenderSampler> wrapMirror;
    std::unique_ptr<gpu::RenderSampler> wrapClamp;
    std::unique_ptr<gpu::RenderSampler> mirrorWrap;
    std::unique_ptr<gpu::RenderSampler> mirrorMirror;
    std::unique_ptr<gpu::RenderSampler> mirrorClamp;
    std::unique_ptr<gpu::RenderSampler> clampWrap;
    std::unique_ptr<gpu::RenderSampler> clampMirror;
    std::unique_ptr<gpu::RenderSampler> clampClamp;
    std::unique_ptr<gpu::RenderSampler> borderBorder;

    // Creates the ten samplers with one filter; anisotropic filtering goes
    // with the linear filter.
    void create(gpu::RenderDevice* device, gpu::RenderFilter filter);
    // The nine addressing pairs in order, U before V: wrap, mirror, clamp.
    const gpu::RenderSampler* addressing(uint32_t index) const;
};

struct SamplerLibrary {
    SamplerSet linear;
    SamplerSet nearest;
};

} // namespace Lantern
