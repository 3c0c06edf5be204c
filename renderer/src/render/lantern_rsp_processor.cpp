/*
 * Turns the draw data's newly appended vertices into screen positions, texture coordinates and
 * colours on the GPU, then changes recorded positions in a second compute pass. process does the
 * CPU side: it works out the vertex range, advances the outputs' used sizes, and fills both
 * descriptor sets and constant blocks. recordCommandList only reads that state, so process has to
 * run first, with the same output buffers. Both passes write ScreenPos, which is why the modify
 * pass is recorded last.
 */
#include "lantern/render/lantern_rsp_processor.hpp"

#include "lantern/shaders/lantern_shader_library.hpp"
#include "lantern_vertex_pass.hpp"

namespace Lantern {

RSPProcessor::RSPProcessor(gpu::RenderDevice* device)
    : processSet(std::make_unique<RSPProcessDescriptorSet>(device)),
      modifySet(std::make_unique<RSPModifyDescriptorSet>(device)) {
    // Bound in place of an RSP or transform table that has no device buffer. At 256 bytes it holds
    // at least one entry of every stride bound through it; the largest, 64, fits four times.
    gpu::RenderBufferDesc desc;
    desc.size = 256;
    desc.heapType = gpu::RenderHeapType::DEFAULT;
    desc.flags = gpu::RenderBufferFlag::STORAGE;
    emptyTable = device->createBuffer(desc);
}

RSPProcessor::~RSPProcessor() {
    emptyTable.reset();
    modifySet.reset();
    processSet.reset();
}

void RSPProcessor::process(const ProcessParams& params) {
    OutputBuffers& outputs = *params.outputBuffers;
    // The range is read from ScreenPos's used size, so this must come before the sizes below grow.
    // With 100 vertices already covered and 130 in the list, vertexStart is 100 and vertexCount
    // 30, and ScreenPos then grows by 480 bytes.
    appendedVertexRange(outputs[OutputBuffers::ScreenPos], params.drawData->viewProjIndices.size(),
                        processCB.vertexStart, processCB.vertexCount);
    processCB.prevFrameWeight = params.prevFrameWeight;
    processCB.curFrameWeight = params.curFrameWeight;
    outputs[OutputBuffers::ScreenPos].usedSize += uint64_t(processCB.vertexCount) * 16;
    outputs[OutputBuffers::ScreenTc].usedSize += uint64_t(processCB.vertexCount) * 8;
    outputs[OutputBuffers::ScreenCol].usedSize += uint64_t(processCB.vertexCount) * 16;

    const DrawBuffers& draw = *params.drawBuffers;
    gpu::RenderDescriptorSet* set = processSet->get();
    const RSPProcessDescriptorSet& p = *processSet;
    bindFormatted(set, p.srcPos, draw[DrawBufferSlot::Positions]);
    bindFormatted(set, p.srcVel, draw[DrawBufferSlot::Velocities]);
    bindFormatted(set, p.srcTc, draw[DrawBufferSlot::Texcoords]);
    bindFormatted(set, p.srcTcVel, draw[DrawBufferSlot::TexcoordVelocities]);
    // One buffer serves two inputs: view 0 is bound as colours and view 1 as normals.
    bindFormatted(set, p.srcCol, draw[DrawBufferSlot::NormColors], 0);
    bindFormatted(set, p.srcNorm, draw[DrawBufferSlot::NormColors], 1);
    bindFormatted(set, p.srcViewProjIndices, draw[DrawBufferSlot::ViewProjIndices]);
    bindFormatted(set, p.srcWorldIndices, draw[DrawBufferSlot::WorldIndices]);
    bindFormatted(set, p.srcFogIndices, draw[DrawBufferSlot::FogIndices]);
    bindFormatted(set, p.srcLightIndices, draw[DrawBufferSlot::LightIndices]);
    bindFormatted(set, p.srcLightCounts, draw[DrawBufferSlot::LightCounts]);
    bindFormatted(set, p.srcLookAtIndices, draw[DrawBufferSlot::LookAtIndices]);
    auto table = [&](uint32_t slot) {
        const gpu::RenderBuffer* buffer = draw[slot].deviceBuffer.get();
        return buffer != nullptr ? buffer : emptyTable.get();
    };
    bindStructured(set, p.rspViewportVector, table(DrawBufferSlot::RSPViewports), 24);
    bindStructured(set, p.rspFogVector, table(DrawBufferSlot::RSPFogs), 8);
    bindStructured(set, p.rspLightVector, table(DrawBufferSlot::RSPLights), 48);
    bindStructured(set, p.rspLookAtVector, table(DrawBufferSlot::RSPLookAts), 24);
    bindStructured(set, p.viewProjTransforms, table(DrawBufferSlot::ViewProjTransforms), 64);
    bindStructured(set, p.worldTransforms, table(DrawBufferSlot::WorldTransforms), 64);
    // The set is given the buffers that exist now. If an output buffer were replaced after
    // process, the passes would still be bound to the old one while the barriers name the new one.
    bindStructured(set, p.dstPos, outputs[OutputBuffers::ScreenPos].buffer.get(), 16);
    bindStructured(set, p.dstTc, outputs[OutputBuffers::ScreenTc].buffer.get(), 8);
    bindStructured(set, p.dstCol, outputs[OutputBuffers::ScreenCol].buffer.get(), 16);

    // Two stored values make one modification, so six values give three threads.
    modifyCB.modifyCount = uint32_t(params.drawData->modifyPositions.size() / 2);
    bindFormatted(modifySet->get(), modifySet->srcModifyPos, draw[DrawBufferSlot::ModifyPositions]);
    bindStructured(modifySet->get(), modifySet->screenPos, outputs[OutputBuffers::ScreenPos].buffer.get(), 16);
}

void RSPProcessor::recordCommandList(RenderWorker* worker, const ShaderLibrary* library,
                                     const OutputBuffers* outputBuffers) const {
    const OutputBuffers& outputs = *outputBuffers;
    if (processCB.vertexCount > 0) {
        VertexPass pass;
        pass.shader = &library->rspProcess;
        pass.descriptorSet = processSet->get();
        pass.constants = &processCB;
        pass.constantsSize = sizeof(processCB);
        pass.threadCount = processCB.vertexCount;
        recordVertexPass(worker, pass,
                         {&outputs[OutputBuffers::ScreenPos], &outputs[OutputBuffers::ScreenTc],
                          &outputs[OutputBuffers::ScreenCol]});
    }
    // Not tied to vertexCount: position changes are applied even when no vertex was appended. The
    // pass opens with its own barrier on ScreenPos, so its writes come after those of the pass
    // above.
    if (modifyCB.modifyCount > 0) {
        VertexPass pass;
        pass.shader = &library->rspModify;
        pass.descriptorSet = modifySet->get();
        pass.constants = &modifyCB;
        pass.constantsSize = sizeof(modifyCB);
        pass.threadCount = modifyCB.modifyCount;
        recordVertexPass(worker, pass, {&outputs[OutputBuffers::ScreenPos]});
    }
}

} // namespace Lantern
