// Descriptor-set layout of the video-interface pass: the colour image shown
// and the sampler that scales it, fixed in the layout.
#pragma once

#include <gpu/render_builders.hpp>

#include <cstdint>

namespace Lantern {

struct VideoInterfaceDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t gInput = 0;
    uint32_t gSampler = 0;

    VideoInterfaceDescriptorSet(const gpu::RenderSampler* sampler, gpu::RenderDevice* device) {
        builder.begin();
        gInput = builder.addTexture(1);
        gSampler = builder.addImmutableSampler(2, &sampler, 1);
        end(device);
    }
};

} // namespace Lantern
