/*
 * Creates the samplers for one filter mode, covering the pairs of wrap, mirror and clamp plus one
 * border sampler, and finds a pair by its index. create has to run before addressing, which
 * otherwise returns null.
 */
#include "lantern/shaders/lantern_sampler_library.hpp"

#include <limits>

namespace Lantern {

namespace {

std::unique_ptr<gpu::RenderSampler> makeSampler(gpu::RenderDevice* device, gpu::RenderFilter filter,
                                                gpu::RenderTextureAddressMode u, gpu::RenderTextureAddressMode v) {
    gpu::RenderSamplerDesc desc;
    desc.minFilter = filter;
    desc.magFilter = filter;
    // Mip levels are blended even when the filter within a level is NEAREST.
    desc.mipmapMode = gpu::RenderMipmapMode::LINEAR;
    desc.addressU = u;
    desc.addressV = v;
    desc.addressW = gpu::RenderTextureAddressMode::CLAMP;
    // Favours the sharper level: a computed level of 1.0 becomes 0.75, a blend of 25% level 0 and
    // 75% level 1.
    desc.mipLODBias = -0.25f;
    desc.maxAnisotropy = 16;
    // Nearest samplers leave anisotropy off, so their maxAnisotropy has no effect.
    desc.anisotropyEnabled = filter == gpu::RenderFilter::LINEAR;
    desc.comparisonFunc = gpu::RenderComparisonFunction::NEVER;
    desc.comparisonEnabled = false;
    desc.borderColor = gpu::RenderBorderColor::OPAQUE_BLACK;
    desc.minLOD = 0.0f;
    // Puts no upper limit on the level, so the texture's own mip count decides.
    desc.maxLOD = std::numeric_limits<float>::max();
    return device->createSampler(desc);
}

} // namespace

void SamplerSet::create(gpu::RenderDevice* device, gpu::RenderFilter filter) {
    using Mode = gpu::RenderTextureAddressMode;
    wrapWrap = makeSampler(device, filter, Mode::WRAP, Mode::WRAP);
    wrapMirror = makeSampler(device, filter, Mode::WRAP, Mode::MIRROR);
    wrapClamp = makeSampler(device, filter, Mode::WRAP, Mode::CLAMP);
    mirrorWrap = makeSampler(device, filter, Mode::MIRROR, Mode::WRAP);
    mirrorMirror = makeSampler(device, filter, Mode::MIRROR, Mode::MIRROR);
    mirrorClamp = makeSampler(device, filter, Mode::MIRROR, Mode::CLAMP);
    clampWrap = makeSampler(device, filter, Mode::CLAMP, Mode::WRAP);
    clampMirror = makeSampler(device, filter, Mode::CLAMP, Mode::MIRROR);
    clampClamp = makeSampler(device, filter, Mode::CLAMP, Mode::CLAMP);
    borderBorder = makeSampler(device, filter, Mode::BORDER, Mode::BORDER);
}

// The index is u * 3 + v, with wrap 0, mirror 1 and clamp 2: mirror in u and clamp in v give 1 * 3
// + 2 = 5, mirrorClamp. It must lie between 0 and 8. The border sampler is not in the table and is
// reached through its member.
const gpu::RenderSampler* SamplerSet::addressing(uint32_t index) const {
    const std::unique_ptr<gpu::RenderSampler>* pairs[] = {&wrapWrap,   &wrapMirror,   &wrapClamp,
                                                          &mirrorWrap, &mirrorMirror, &mirrorClamp,
                                                          &clampWrap,  &clampMirror,  &clampClamp};
    return pairs[index]->get();
}

} // namespace Lantern
