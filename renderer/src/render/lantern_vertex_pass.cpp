/*
 * Carries the steps the vertex processors have in common. A processor gets its range from
 * appendedVertexRange, binds its buffers, and later hands a filled VertexPass to recordVertexPass,
 * which adds one dispatch to the worker's command list without submitting it.
 */
#include "lantern_vertex_pass.hpp"

#include <vector>

namespace Lantern {

void bindFormatted(gpu::RenderDescriptorSet* set, uint32_t index, const BufferPair& pair, uint32_t viewIndex) {
    const gpu::RenderBufferFormattedView* view =
        viewIndex < pair.formattedViews.size() ? pair.formattedViews[viewIndex].get() : nullptr;
    set->setBuffer(index, pair.deviceBuffer.get(), 0, nullptr, view);
}

void bindStructured(gpu::RenderDescriptorSet* set, uint32_t index, const gpu::RenderBuffer* buffer, uint32_t stride) {
    const gpu::RenderBufferStructuredView view = {stride, 0};
    set->setBuffer(index, buffer, 0, &view, nullptr);
}

void recordVertexPass(RenderWorker* worker, const VertexPass& pass,
                      std::initializer_list<const OutputBuffer*> outputs) {
    gpu::RenderCommandList* list = worker->commandList.get();
    std::vector<gpu::RenderBufferBarrier> barriers;
    for (const OutputBuffer* output : outputs) {
        barriers.push_back({output->buffer.get(), gpu::RenderBufferAccess::WRITE});
    }
    list->barriers(gpu::RenderBarrierStage::COMPUTE, barriers.data(), uint32_t(barriers.size()), nullptr, 0);
    list->setPipeline(pass.shader->pipeline.get());
    list->setComputePipelineLayout(pass.shader->pipelineLayout.get());
    list->setComputePushConstants(0, pass.constants, 0, pass.constantsSize);
    list->setComputeDescriptorSet(pass.descriptorSet, 0);
    // Rounds up to whole groups: 64 elements take one group and 65 take two. The last group can
    // therefore run more threads than there are elements, 128 for those 65.
    list->dispatch((pass.threadCount + 63) / 64, 1, 1);
    for (gpu::RenderBufferBarrier& barrier : barriers) {
        barrier.accessBits = gpu::RenderBufferAccess::READ;
    }
    list->barriers(pass.afterStages, barriers.data(), uint32_t(barriers.size()), nullptr, 0);
}

void appendedVertexRange(const OutputBuffer& output, uint64_t entryCount, uint32_t& vertexStart,
                         uint32_t& vertexCount) {
    // Entries are taken as 16 bytes, so this suits position outputs but not texture coordinates of
    // 8. A used size of 1600 gives a start of 100; a list of 130 entries then leaves 30, and one
    // of 90 gives 0 instead of wrapping below zero.
    vertexStart = uint32_t(output.usedSize / 16);
    vertexCount = entryCount > vertexStart ? uint32_t(entryCount - vertexStart) : 0;
}

} // namespace Lantern
