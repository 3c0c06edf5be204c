// What the vertex passes share: binding draw and output buffers to their
// descriptor sets, and recording one compute pass between the barriers
// that hand its outputs from and back to their readers.
#pragma once

#include "lantern/frames/lantern_output_buffers.hpp"
#include "lantern/render/lantern_buffer_uploader.hpp"
#include "lantern/render/lantern_render_worker.hpp"
#include "lantern/shaders/lantern_shader_library.hpp"

#include <gpu/render_interface.hpp>

#include <cstdint>
#include <initializer_list>

namespace Lantern {

// A formatted binding takes the given view of the buffer, or none when the
// buffer has fewer views.
void bindFormatted(gpu::RenderDescriptorSet* set, uint32_t index, const BufferPair& pair, uint32_t viewIndex = 0);
void bindStructured(gpu::RenderDescriptorSet* set, uint32_t index, const gpu::RenderBuffer* buffer, uint32_t stride);

struct VertexPass {
    const ShaderRecord* shader = nullptr;
    gpu::RenderDescriptorSet* descriptorSet = nullptr;
    const void* constants = nullptr;
    uint32_t constantsSize = 0;
    uint32_t threadCount = 0; // one thread per element, 64 to a group
    // How the outputs are left for their next readers.
    gpu::RenderBarrierStages afterStages = gpu::RenderBarrierStage::GRAPHICS;
};

void recordVertexPass(RenderWorker* worker, const VertexPass& pass, std::initializer_list<const OutputBuffer*> outputs);

// vertexStart is where the output buffer's filled bytes end; vertexCount
// covers the per-vertex entries appended since, none when the outputs
// already cover more vertices than the list holds.
void appendedVertexRange(const OutputBuffer& output, uint64_t entryCount, uint32_t& vertexStart, uint32_t& vertexCount);

} // namespace Lantern
