/*
 * Transforms newly appended vertices into world positions, normals and velocities with one compute
 * pass. process sets the range, the constants and the bindings and advances the used sizes;
 * recordCommandList records the dispatch from that state, so it must follow process and be given
 * the same output buffers. The matrices come from the three draw buffers that TransformProcessor
 * uploads to.
 */
#include "lantern/render/lantern_vertex_processor.hpp"

#include "lantern/shaders/lantern_shader_library.hpp"
#include "lantern_vertex_pass.hpp"

namespace Lantern {

VertexProcessor::VertexProcessor(gpu::RenderDevice* device)
    : worldSet(std::make_unique<RSPWorldDescriptorSet>(device)) {}

void VertexProcessor::process(const ProcessParams& params) {
    OutputBuffers& outputs = *params.outputBuffers;
    // WorldPos stands for all three outputs: they have the same entry size and grow together, so
    // one start fits them all. It must be read before the loop below adds to the used sizes, or
    // the new vertices would count as done.
    appendedVertexRange(outputs[OutputBuffers::WorldPos], params.drawData->viewProjIndices.size(), worldCB.vertexStart,
                        worldCB.vertexCount);
    worldCB.prevFrameWeight = params.prevFrameWeight;
    worldCB.curFrameWeight = params.curFrameWeight;
    for (OutputBuffers::Slot slot : {OutputBuffers::WorldPos, OutputBuffers::WorldNorm, OutputBuffers::WorldVel}) {
        outputs[slot].usedSize += uint64_t(worldCB.vertexCount) * 16;
    }

    const DrawBuffers& draw = *params.drawBuffers;
    gpu::RenderDescriptorSet* set = worldSet->get();
    const RSPWorldDescriptorSet& w = *worldSet;
    bindFormatted(set, w.srcPos, draw[DrawBufferSlot::Positions]);
    bindFormatted(set, w.srcVel, draw[DrawBufferSlot::Velocities]);
    // View 1 of the shared buffer is the one bound as normals, as in RSPProcessor.
    bindFormatted(set, w.srcNorm, draw[DrawBufferSlot::NormColors], 1);
    bindFormatted(set, w.srcIndices, draw[DrawBufferSlot::WorldIndices]);
    // The three matrix tables are indexed alike, one entry per world transform. The device buffers
    // are looked up now, so they have to be in place before process runs.
    bindStructured(set, w.worldMats, draw[DrawBufferSlot::WorldTransforms].deviceBuffer.get(), 64);
    bindStructured(set, w.invTWorldMats, draw[DrawBufferSlot::InvTWorldTransforms].deviceBuffer.get(), 64);
    bindStructured(set, w.prevWorldMats, draw[DrawBufferSlot::PrevWorldTransforms].deviceBuffer.get(), 64);
    bindStructured(set, w.dstPos, outputs[OutputBuffers::WorldPos].buffer.get(), 16);
    bindStructured(set, w.dstNorm, outputs[OutputBuffers::WorldNorm].buffer.get(), 16);
    bindStructured(set, w.dstVel, outputs[OutputBuffers::WorldVel].buffer.get(), 16);
}

void VertexProcessor::recordCommandList(RenderWorker* worker, const ShaderLibrary* library,
                                        const OutputBuffers* outputBuffers) const {
    // Happens when the outputs already cover every vertex in the list; neither barriers nor a
    // dispatch are recorded then.
    if (worldCB.vertexCount == 0) {
        return;
    }
    const OutputBuffers& outputs = *outputBuffers;
    VertexPass pass;
    pass.shader = &library->rspWorld;
    pass.descriptorSet = worldSet->get();
    pass.constants = &worldCB;
    pass.constantsSize = sizeof(worldCB);
    pass.threadCount = worldCB.vertexCount;
    // Later compute passes read the world results.
    pass.afterStages = gpu::RenderBarrierStage::COMPUTE;
    recordVertexPass(
        worker, pass,
        {&outputs[OutputBuffers::WorldPos], &outputs[OutputBuffers::WorldNorm], &outputs[OutputBuffers::WorldVel]});
}

} // namespace Lantern
