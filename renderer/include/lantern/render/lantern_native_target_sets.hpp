// Descriptor-set layouts of the native targets: the console-format copies of
// framebuffers that are compared with console memory and written back to it.
#pragma once

#include <gpu/render_builders.hpp>

#include <cstdint>

namespace Lantern {

// The counter of changed pixels, cleared before a comparison.
struct FramebufferClearChangesDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t gOutputCount = 0;

    explicit FramebufferClearChangesDescriptorSet(gpu::RenderDevice* device) {
        builder.begin();
        gOutputCount = builder.addReadWriteStructuredBuffer(0);
        end(device);
    }
};

// The image just uploaded from console memory, the one seen before it and
// the counter of pixels that differ.
struct FramebufferReadChangesDescriptorBufferSet : gpu::RenderDescriptorSetBase {
    uint32_t gNewInput = 0;
    uint32_t gCurInput = 0;
    uint32_t gOutputCount = 0;

    explicit FramebufferReadChangesDescriptorBufferSet(gpu::RenderDevice* device) {
        builder.begin();
        gNewInput = builder.addFormattedBuffer(1);
        gCurInput = builder.addFormattedBuffer(2);
        gOutputCount = builder.addReadWriteStructuredBuffer(3);
        end(device);
    }
};

// The render target a write-back converts.
struct FramebufferWriteDescriptorTextureSet : gpu::RenderDescriptorSetBase {
    uint32_t gInput = 0;

    explicit FramebufferWriteDescriptorTextureSet(gpu::RenderDevice* device) {
        builder.begin();
        gInput = builder.addTexture(0);
        end(device);
    }
};

// The console-format image a write-back produces.
struct FramebufferWriteDescriptorBufferSet : gpu::RenderDescriptorSetBase {
    uint32_t gOutput = 0;

    explicit FramebufferWriteDescriptorBufferSet(gpu::RenderDevice* device) {
        builder.begin();
        gOutput = builder.addReadWriteFormattedBuffer(1);
        end(device);
    }
};

} // namespace Lantern
