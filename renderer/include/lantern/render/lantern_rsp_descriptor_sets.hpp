// Descriptor-set layouts of the RSP processor's two compute passes: vertex
// processing and the later edits of vertex screen positions.
#pragma once

#include <gpu/render_builders.hpp>

#include <cstdint>

namespace Lantern {

// Bindings 1-21: the twelve per-vertex inputs (formatted buffers), the six
// tables (structured buffers) and the three outputs.
struct RSPProcessDescriptorSet : gpu::RenderDescriptorSetBase {
    // Each field receives the index the builder returns for its range, which is separate from the
    // shader binding number passed in.
    uint32_t srcPos = 0, srcVel = 0, srcTc = 0, srcTcVel = 0, srcCol = 0, srcNorm = 0;
    uint32_t srcViewProjIndices = 0, srcWorldIndices = 0, srcFogIndices = 0, srcLightIndices = 0;
    uint32_t srcLightCounts = 0, srcLookAtIndices = 0;
    uint32_t rspViewportVector = 0, rspFogVector = 0, rspLightVector = 0, rspLookAtVector = 0;
    uint32_t viewProjTransforms = 0, worldTransforms = 0;
    uint32_t dstPos = 0, dstTc = 0, dstCol = 0;

    explicit RSPProcessDescriptorSet(gpu::RenderDevice* device) {
        builder.begin();
        // The order of this list fixes the binding numbers: srcPos takes 1 and srcLookAtIndices
        // takes 12. Inserting, removing or swapping an entry renumbers what follows, tables and
        // outputs included, so the shader has to change with it.
        uint32_t* inputs[] = {&srcPos,
                              &srcVel,
                              &srcTc,
                              &srcTcVel,
                              &srcCol,
                              &srcNorm,
                              &srcViewProjIndices,
                              &srcWorldIndices,
                              &srcFogIndices,
                              &srcLightIndices,
                              &srcLightCounts,
                              &srcLookAtIndices};
        // One counter runs through both loops and the outputs, so the numbers stay contiguous;
        // binding 0 is not declared.
        uint32_t binding = 1;
        for (uint32_t* input : inputs) {
            *input = builder.addFormattedBuffer(binding++);
        }
        // The counter arrives here at 13, so rspViewportVector gets 13 and worldTransforms gets
        // 18.
        uint32_t* tables[] = {&rspViewportVector, &rspFogVector,       &rspLightVector,
                              &rspLookAtVector,   &viewProjTransforms, &worldTransforms};
        for (uint32_t* table : tables) {
            *table = builder.addStructuredBuffer(binding++);
        }
        // Twelve inputs and six tables leave the counter at 19, giving the outputs 19, 20 and 21.
        dstPos = builder.addReadWriteStructuredBuffer(binding++);
        dstTc = builder.addReadWriteStructuredBuffer(binding++);
        dstCol = builder.addReadWriteStructuredBuffer(binding++);
        end(device);
    }
};

// The edits are bound read-only, the screen positions read-write so that the pass can change them
// in place.
struct RSPModifyDescriptorSet : gpu::RenderDescriptorSetBase {
    uint32_t srcModifyPos = 0;
    uint32_t screenPos = 0;

    explicit RSPModifyDescriptorSet(gpu::RenderDevice* device) {
        builder.begin();
        srcModifyPos = builder.addFormattedBuffer(1);
        screenPos = builder.addReadWriteStructuredBuffer(2);
        end(device);
    }
};

} // namespace Lantern
