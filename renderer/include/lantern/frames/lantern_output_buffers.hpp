// The GPU buffers that the vertex passes of a workload write: screen-space
// results of the RSP pass, world-space results of the world pass, and the
// face indices that survive the vertex depth test. Each keeps how many of
// its bytes the passes have filled, so that a pass only covers the vertices
// appended since it last ran.
#pragma once

#include <gpu/render_interface.hpp>

#include <array>
#include <cstdint>
#include <memory>

namespace Lantern {

struct OutputBuffer {
    std::unique_ptr<gpu::RenderBuffer> buffer;
    uint64_t allocatedSize = 0;
    uint64_t usedSize = 0;
};

struct OutputBuffers {
    enum Slot : uint32_t { ScreenPos = 0, ScreenTc, ScreenCol, WorldPos, WorldNorm, WorldVel, TestZIndices, SlotCount };

    std::array<OutputBuffer, SlotCount> slots;

    OutputBuffer& operator[](Slot slot) { return slots[slot]; }
    const OutputBuffer& operator[](Slot slot) const { return slots[slot]; }

    // Gives every slot room for vertexCount vertices and indexCount indices;
    // a slot that is too small is replaced by a larger empty one.
    void update(gpu::RenderDevice* device, uint64_t vertexCount, uint64_t indexCount);
    void resetUsed(Slot first, Slot last);
};

} // namespace Lantern
