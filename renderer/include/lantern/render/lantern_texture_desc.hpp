// The shapes of texture the render targets, framebuffer changes and the
// texture cache make, with one mip level and one layer, and a whole view.
#pragma once

#include <gpu/render_records.hpp>

#include <cstdint>

namespace Lantern {

inline gpu::RenderTextureDesc texture2DDesc(uint32_t width, uint32_t height, gpu::RenderFormat format,
                                            gpu::RenderTextureFlags flags, uint32_t sampleCount = 1) {
    gpu::RenderTextureDesc desc;
    desc.dimension = gpu::RenderTextureDimension::TEXTURE_2D;
    desc.width = width;
    desc.height = height;
    desc.depth = 1;
    desc.mipLevels = 1;
    desc.arraySize = 1;
    desc.multisampling.sampleCount = sampleCount;
    desc.format = format;
    desc.flags = flags;
    return desc;
}

// A one-dimensional texture of one level, such as a copy of TMEM's bytes.
inline gpu::RenderTextureDesc texture1DDesc(uint32_t width, gpu::RenderFormat format) {
    gpu::RenderTextureDesc desc = texture2DDesc(width, 1, format, gpu::RenderTextureFlag::NONE);
    desc.dimension = gpu::RenderTextureDimension::TEXTURE_1D;
    return desc;
}

// A 2D view over every mip level and layer.
inline gpu::RenderTextureViewDesc wholeTextureView(gpu::RenderFormat format) {
    gpu::RenderTextureViewDesc desc;
    desc.format = format;
    desc.dimension = gpu::RenderTextureViewDimension::TEXTURE_2D;
    desc.mipLevels = 0xFFFFFFFFu;
    desc.arraySize = 0xFFFFFFFFu;
    return desc;
}

} // namespace Lantern
