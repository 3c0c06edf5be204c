/*
 * Records the renderer's commands into one Direct3D 12 list with its own allocator. begin opens a
 * recording and end closes it, forgetting what was bound. Barriers compare the wanted state with
 * the one stored in each buffer or texture and update it while recording, so lists that share
 * resources must be run in the order they were recorded. Draws first go through prepareDraw, which
 * sends the topology and the framebuffer's sample positions only when they are due.
 */
#include "d3d12_command_list.hpp"

#include "gpu/d3d12/d3d12_format.hpp"

#include "d3d12_barrier_states.hpp"
#include "d3d12_buffer.hpp"
#include "d3d12_command_queue.hpp"
#include "d3d12_device.hpp"
#include "d3d12_pipelines.hpp"
#include "d3d12_query_pool.hpp"
#include "d3d12_texture.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace gpu {

namespace {

// Covers all subresources at once, which is why one tracked state per resource is enough.
D3D12_RESOURCE_BARRIER transitionBarrier(ID3D12Resource* resource, D3D12_RESOURCE_STATES before,
                                         D3D12_RESOURCE_STATES after) {
    D3D12_RESOURCE_BARRIER barrier = {};
    barrier.Type = D3D12_RESOURCE_BARRIER_TYPE_TRANSITION;
    barrier.Transition.pResource = resource;
    barrier.Transition.Subresource = D3D12_RESOURCE_BARRIER_ALL_SUBRESOURCES;
    barrier.Transition.StateBefore = before;
    barrier.Transition.StateAfter = after;
    return barrier;
}

// Used when the state stays the same but earlier unordered writes must finish before the next
// access.
D3D12_RESOURCE_BARRIER unorderedAccessBarrier(ID3D12Resource* resource) {
    D3D12_RESOURCE_BARRIER barrier = {};
    barrier.Type = D3D12_RESOURCE_BARRIER_TYPE_UAV;
    barrier.UAV.pResource = resource;
    return barrier;
}

// All three conditions are needed: a depth target with one sample, or without custom locations,
// goes through the ordinary batch of barriers.
bool needsOwnSamplePositions(const D3D12Texture& texture) {
    return (texture.desc.flags & RenderTextureFlag::DEPTH_TARGET) && texture.desc.multisampling.sampleCount > 1 &&
           texture.desc.multisampling.sampleLocationsEnabled;
}

// Scratch arrays of the recording thread, grown once and reused.
thread_local std::vector<D3D12_RESOURCE_BARRIER> barrierScratch;
// This array only grows, so entries past the current count may hold views from an earlier call.
thread_local std::vector<D3D12_VERTEX_BUFFER_VIEW> vertexBufferScratch;
thread_local std::vector<D3D12_VIEWPORT> viewportScratch;
thread_local std::vector<D3D12_RECT> rectScratch;
thread_local std::vector<D3D12_SAMPLE_POSITION> samplePositionScratch;

} // namespace

// A reference without a buffer gives address 0, which Direct3D 12 takes as nothing bound.
// Otherwise the offset is in bytes: a buffer at 0x10000 with offset 0x100 gives 0x10100.
D3D12_GPU_VIRTUAL_ADDRESS addressOf(const RenderBufferReference& reference) {
    if (reference.ref == nullptr) {
        return 0;
    }
    return static_cast<const D3D12Buffer*>(reference.ref)->resource->GetGPUVirtualAddress() + reference.offset;
}

D3D12CommandList::D3D12CommandList(D3D12CommandQueue* queue) : queue(queue) {
    D3D12_COMMAND_LIST_TYPE type = D3D12_COMMAND_LIST_TYPE_DIRECT;
    // A queue type without a Direct3D 12 counterpart leaves the allocator and the list null, as
    // the failures below leave the list.
    if (!toD3D12CommandListType(queue->type, type)) {
        return;
    }
    ID3D12Device* d3d = queue->device->getD3D12Device();
    HRESULT result = d3d->CreateCommandAllocator(type, IID_PPV_ARGS(allocator.GetAddressOf()));
    if (FAILED(result)) {
        std::fprintf(stderr, "CreateCommandAllocator failed with error code 0x%lX.\n",
                     static_cast<unsigned long>(result));
        return;
    }
    result = d3d->CreateCommandList(0, type, allocator.Get(), nullptr, IID_PPV_ARGS(list.GetAddressOf()));
    if (FAILED(result)) {
        std::fprintf(stderr, "CreateCommandList failed with error code 0x%lX.\n", static_cast<unsigned long>(result));
        return;
    }
    // The result is not checked: where the newer interface is not supported list1 stays null, and
    // the sample position methods test for that.
    list.As(&list1);
    list.As(&list4);
    // Lists are made closed, so that every recording starts with begin.
    list->Close();
}

D3D12CommandList::~D3D12CommandList() = default;

void D3D12CommandList::begin() {
    // Resetting the allocator reuses the memory of the last recording, so the GPU must have
    // finished running it. The list is reset second because it records into that memory.
    allocator->Reset();
    list->Reset(allocator.Get(), nullptr);
}

void D3D12CommandList::end() {
    // This may record a command, so it has to come before Close.
    resetSamplePositions();
    list->Close();
    framebuffer = nullptr;
    framebufferSamplePositionsApplied = false;
    customSamplePositionsSet = false;
    // A reset list starts without bindings, so the remembered ones are dropped; a topology left
    // here would make prepareDraw skip setting it in the next recording.
    topology = D3D_PRIMITIVE_TOPOLOGY_UNDEFINED;
    computeLayout = nullptr;
    graphicsLayout = nullptr;
    graphicsPipeline = nullptr;
    descriptorHeapsSet = false;
}

void D3D12CommandList::barriers(RenderBarrierStages stages, const RenderBufferBarrier* bufferBarriers,
                                uint32_t bufferBarriersCount, const RenderTextureBarrier* textureBarriers,
                                uint32_t textureBarriersCount) {
    // A copy queue has no barriers of its own: the states are still
    // tracked so the next list on another queue starts from them.
    const bool record = queue->type != RenderCommandListType::COPY;
    barrierScratch.clear();
    for (uint32_t i = 0; i < bufferBarriersCount; i++) {
        // The interface hands over const pointers, but the tracked state lives in the buffer and
        // has to change.
        auto* buffer = const_cast<D3D12Buffer*>(static_cast<const D3D12Buffer*>(bufferBarriers[i].buffer));
        const D3D12_RESOURCE_STATES state = bufferStateFor(stages, bufferBarriers[i].accessBits, buffer->desc.flags);
        // A buffer in COPY_DEST that is next read as vertices gets one transition; asking for the
        // same state again records nothing, unless the flags below call for an unordered access
        // barrier.
        if (record && state != buffer->resourceStates) {
            barrierScratch.push_back(transitionBarrier(buffer->resource.Get(), buffer->resourceStates, state));
        } else if (record && (buffer->desc.flags &
                              (RenderBufferFlag::ACCELERATION_STRUCTURE | RenderBufferFlag::UNORDERED_ACCESS))) {
            barrierScratch.push_back(unorderedAccessBarrier(buffer->resource.Get()));
        }
        // Stored inside the loop, so a buffer listed twice in one call starts its second
        // transition from the state the first one gave it.
        buffer->resourceStates = state;
    }

    bool ownSamplePositions = false;
    for (uint32_t i = 0; i < textureBarriersCount; i++) {
        auto* texture = const_cast<D3D12Texture*>(static_cast<const D3D12Texture*>(textureBarriers[i].texture));
        const D3D12_RESOURCE_STATES state = textureStateFor(stages, textureBarriers[i].layout, texture->desc.flags);
        const bool unorderedAccess = (texture->desc.flags & RenderTextureFlag::UNORDERED_ACCESS) != 0;
        // Saved before the tracked state is overwritten, since the barrier needs both. The update
        // comes ahead of the skip below so that copy queues keep it too.
        const D3D12_RESOURCE_STATES before = texture->resourceStates;
        texture->resourceStates = state;
        texture->layout = textureBarriers[i].layout;
        // An unchanged state is skipped only without unordered access, where no writes need
        // waiting for.
        if (!record || (state == before && !unorderedAccess)) {
            continue;
        }
        const D3D12_RESOURCE_BARRIER barrier = state == before
                                                   ? unorderedAccessBarrier(texture->resource.Get())
                                                   : transitionBarrier(texture->resource.Get(), before, state);
        // Depth with custom sample positions must change state under those
        // positions, so its barrier goes alone, after them.
        if (needsOwnSamplePositions(*texture)) {
            setSamplePositions(texture);
            // Recorded at once, so these barriers come ahead of the whole batch collected in
            // barrierScratch.
            list->ResourceBarrier(1, &barrier);
            ownSamplePositions = true;
            continue;
        }
        barrierScratch.push_back(barrier);
    }
    // One reset after the loop is enough, because each such texture sets its own positions before
    // its barrier.
    if (ownSamplePositions) {
        resetSamplePositions();
    }
    // Batched into one call, and left out when empty because there is nothing to record.
    if (!barrierScratch.empty()) {
        list->ResourceBarrier(static_cast<UINT>(barrierScratch.size()), barrierScratch.data());
    }
}

// Needs no prepareDraw: topology and sample positions concern graphics only.
void D3D12CommandList::dispatch(uint32_t threadGroupCountX, uint32_t threadGroupCountY, uint32_t threadGroupCountZ) {
    list->Dispatch(threadGroupCountX, threadGroupCountY, threadGroupCountZ);
}

void D3D12CommandList::drawInstanced(uint32_t vertexCountPerInstance, uint32_t instanceCount,
                                     uint32_t startVertexLocation, uint32_t startInstanceLocation) {
    prepareDraw();
    list->DrawInstanced(vertexCountPerInstance, instanceCount, startVertexLocation, startInstanceLocation);
}

void D3D12CommandList::drawIndexedInstanced(uint32_t indexCountPerInstance, uint32_t instanceCount,
                                            uint32_t startIndexLocation, int32_t baseVertexLocation,
                                            uint32_t startInstanceLocation) {
    prepareDraw();
    list->DrawIndexedInstanced(indexCountPerInstance, instanceCount, startIndexLocation, baseVertexLocation,
                               startInstanceLocation);
}

// A Direct3D 12 pipeline fixes only the kind of primitive, while the exact topology is state of
// the list. It is sent here when it differs from the last one sent, so changing pipelines without
// drawing costs nothing.
void D3D12CommandList::prepareDraw() {
    if (graphicsPipeline != nullptr && graphicsPipeline->topology != topology) {
        list->IASetPrimitiveTopology(graphicsPipeline->topology);
        topology = graphicsPipeline->topology;
    }
    applyFramebufferSamplePositions();
}

void D3D12CommandList::setIndexBuffer(const RenderIndexBufferView* view) {
    // A null view unbinds the index buffer.
    if (view == nullptr) {
        list->IASetIndexBuffer(nullptr);
        return;
    }
    D3D12_INDEX_BUFFER_VIEW indexView = {};
    indexView.BufferLocation = addressOf(view->buffer);
    indexView.SizeInBytes = view->size;
    // The table returns plain numbers that are already DXGI_FORMAT values, so a cast is enough.
    indexView.Format = static_cast<DXGI_FORMAT>(toDxgiFormat(view->format));
    list->IASetIndexBuffer(&indexView);
}

void D3D12CommandList::setVertexBuffers(uint32_t startSlot, const RenderVertexBufferView* views, uint32_t viewCount,
                                        const RenderInputSlot* inputSlots) {
    if (views == nullptr) {
        list->IASetVertexBuffers(startSlot, viewCount, nullptr);
        return;
    }
    // Never shrinks, so the count passed to Direct3D below must be viewCount and not the size of
    // the array.
    vertexBufferScratch.resize(std::max<size_t>(vertexBufferScratch.size(), viewCount));
    for (uint32_t i = 0; i < viewCount; i++) {
        D3D12_VERTEX_BUFFER_VIEW& view = vertexBufferScratch[i];
        view.BufferLocation = addressOf(views[i].buffer);
        view.SizeInBytes = views[i].size;
        // A view whose slot has no input slot gets no stride rather than
        // the one a previous call left in the array.
        view.StrideInBytes = 0;
        // Slots are matched by their index, not by their place in the array: with startSlot 2, the
        // view at i = 1 takes the stride of the slot whose index is 3. The search reads up to
        // viewCount entries, so inputSlots must hold at least that many.
        for (uint32_t slot = 0; slot < viewCount && inputSlots != nullptr; slot++) {
            if (inputSlots[slot].index == startSlot + i) {
                view.StrideInBytes = inputSlots[slot].stride;
                break;
            }
        }
    }
    list->IASetVertexBuffers(startSlot, viewCount, vertexBufferScratch.data());
}

void D3D12CommandList::setViewports(const RenderViewport* viewports, uint32_t count) {
    // The casts below rely on both structures having the same layout. This checks only the size,
    // so the order and types of the fields must be kept equal by hand.
    static_assert(sizeof(RenderViewport) == sizeof(D3D12_VIEWPORT));
    if (count == 1) {
        list->RSSetViewports(1, reinterpret_cast<const D3D12_VIEWPORT*>(viewports));
        return;
    }
    viewportScratch.assign(reinterpret_cast<const D3D12_VIEWPORT*>(viewports),
                           reinterpret_cast<const D3D12_VIEWPORT*>(viewports) + count);
    list->RSSetViewports(count, viewportScratch.data());
}

void D3D12CommandList::setScissors(const RenderRect* scissorRects, uint32_t count) {
    // As with viewports, equal size is checked but equal field order is assumed.
    static_assert(sizeof(RenderRect) == sizeof(D3D12_RECT));
    if (count == 1) {
        list->RSSetScissorRects(1, reinterpret_cast<const D3D12_RECT*>(scissorRects));
        return;
    }
    rectScratch.assign(reinterpret_cast<const D3D12_RECT*>(scissorRects),
                       reinterpret_cast<const D3D12_RECT*>(scissorRects) + count);
    list->RSSetScissorRects(count, rectScratch.data());
}

// Depth bias lives in the graphics pipeline on this system.
void D3D12CommandList::setDepthBias(float, float, float) {}

// No region is given, so the whole resource is discarded and its old contents must not be relied
// on afterwards.
void D3D12CommandList::discardTexture(const RenderTexture* texture) {
    list->DiscardResource(static_cast<const D3D12Texture*>(texture)->resource.Get(), nullptr);
}

// Timestamp queries need no reset on this system.
void D3D12CommandList::resetQueryPool(const RenderQueryPool*, uint32_t, uint32_t) {}

void D3D12CommandList::writeTimestamp(const RenderQueryPool* queryPool, uint32_t queryIndex) {
    const auto* pool = static_cast<const D3D12QueryPool*>(queryPool);
    // A pool without a heap ignores the timestamp instead of failing.
    if (pool->queryHeap == nullptr) {
        return;
    }
    // Timestamps have no begin; ending the query is what takes the time.
    list->EndQuery(pool->queryHeap.Get(), D3D12_QUERY_TYPE_TIMESTAMP, queryIndex);
    const auto* readback = static_cast<const D3D12Buffer*>(pool->readbackBuffer.get());
    // Each result is copied out right away to its own eight bytes of the readback buffer: query 3
    // lands at byte 24. It can be read there once the GPU has run the list.
    list->ResolveQueryData(pool->queryHeap.Get(), D3D12_QUERY_TYPE_TIMESTAMP, queryIndex, 1, readback->resource.Get(),
                           static_cast<UINT64>(queryIndex) * sizeof(uint64_t));
}

void D3D12CommandList::setSamplePositions(const D3D12Texture* texture) {
    // A texture without custom locations must not inherit those of the one before it.
    if (!texture->desc.multisampling.sampleLocationsEnabled) {
        resetSamplePositions();
        return;
    }
    // Without the newer interface the flag stays false, so the later reset does nothing either.
    if (list1 == nullptr) {
        return;
    }
    const uint32_t count = texture->desc.multisampling.sampleCount;
    samplePositionScratch.resize(std::max<size_t>(samplePositionScratch.size(), count));
    for (uint32_t i = 0; i < count; i++) {
        samplePositionScratch[i] = {texture->desc.multisampling.sampleLocations[i].x,
                                    texture->desc.multisampling.sampleLocations[i].y};
    }
    // The 1 means that the positions describe a single pixel, and the same pattern is used for
    // every pixel.
    list1->SetSamplePositions(count, 1, samplePositionScratch.data());
    customSamplePositionsSet = true;
}

void D3D12CommandList::resetSamplePositions() {
    // Does nothing unless custom positions are in force, so it can be called freely, as end does.
    if (!customSamplePositionsSet || list1 == nullptr) {
        return;
    }
    list1->SetSamplePositions(0, 0, nullptr);
    customSamplePositionsSet = false;
    // The framebuffer's positions were replaced as well, so they are marked as not applied ahead
    // of the next draw.
    framebufferSamplePositionsApplied = false;
}

} // namespace gpu
