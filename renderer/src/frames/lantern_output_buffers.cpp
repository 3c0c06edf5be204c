/*
 * Keeps one GPU buffer per output slot large enough for the current vertex and index counts.
 * Buffers grow in update and do not shrink, while resetUsed only clears the fill marks of a run of
 * slots.
 */
#include "lantern/frames/lantern_output_buffers.hpp"

namespace Lantern {

namespace {

// Bytes per vertex or index, and the buffer's usage flags.
struct SlotLayout {
    uint64_t elementSize;
    gpu::RenderBufferFlags flags;
};

constexpr gpu::RenderBufferFlags ScreenFlags =
    gpu::RenderBufferFlag::UNORDERED_ACCESS | gpu::RenderBufferFlag::STORAGE | gpu::RenderBufferFlag::VERTEX;
constexpr gpu::RenderBufferFlags WorldFlags = gpu::RenderBufferFlag::UNORDERED_ACCESS | gpu::RenderBufferFlag::STORAGE;
constexpr gpu::RenderBufferFlags IndexFlags =
    gpu::RenderBufferFlag::UNORDERED_ACCESS | gpu::RenderBufferFlag::STORAGE | gpu::RenderBufferFlag::INDEX;

// Indexed by slot number, so the rows must stay in the order of the Slot values.
constexpr std::array<SlotLayout, OutputBuffers::SlotCount> Layouts = {{
    {16, ScreenFlags},
    {8, ScreenFlags},
    {16, ScreenFlags},
    {16, WorldFlags},
    {16, WorldFlags},
    {16, WorldFlags},
    {4, IndexFlags},
}};

} // namespace

void OutputBuffers::update(gpu::RenderDevice* device, uint64_t vertexCount, uint64_t indexCount) {
    for (uint32_t s = 0; s < SlotCount; s++) {
        const uint64_t count = s == TestZIndices ? indexCount : vertexCount;
        const uint64_t needed = count * Layouts[s].elementSize;
        OutputBuffer& slot = slots[s];
        // A count of zero always passes, so an unused slot gets no buffer.
        if (slot.allocatedSize >= needed) {
            continue;
        }
        // Half again as much as needed, so that growing workloads rarely
        // reallocate.
        slot.allocatedSize = (needed * 3 / 2 + 255) & ~uint64_t(255);
        // Growing discards the old contents: 1000 elements of 16 bytes need 16000, and 24064 are
        // allocated.
        slot.usedSize = 0;
        gpu::RenderBufferDesc desc;
        desc.size = slot.allocatedSize;
        desc.heapType = gpu::RenderHeapType::DEFAULT;
        desc.flags = Layouts[s].flags;
        slot.buffer.reset();
        slot.buffer = device->createBuffer(desc);
    }
}

// `last` is included.
void OutputBuffers::resetUsed(Slot first, Slot last) {
    for (uint32_t s = first; s <= last; s++) {
        slots[s].usedSize = 0;
    }
}

} // namespace Lantern
