/*
 * Maps the renderer's description of the next use of a resource to one Direct3D 12 state. Buffers
 * are judged by stages, access and flags in a chain of tests where the first match wins; textures
 * mainly by their layout. Both functions are pure, so the caller keeps the state before and
 * decides whether a barrier is needed.
 */
#include "d3d12_barrier_states.hpp"

namespace gpu {

D3D12_RESOURCE_STATES bufferStateFor(RenderBarrierStages stages, RenderBufferAccessBits access,
                                     RenderBufferFlags flags) {
    // An exact comparison, not a test for one bit: COPY together with COMPUTE does not count as
    // only COPY.
    const auto only = [&](uint32_t wanted) { return stages == wanted; };
    // Tested first because Direct3D 12 keeps such a buffer in this one state for its whole life,
    // whatever the access.
    if (flags & RenderBufferFlag::ACCELERATION_STRUCTURE) {
        return D3D12_RESOURCE_STATE_RAYTRACING_ACCELERATION_STRUCTURE;
    }
    if (only(RenderBarrierStage::COPY) && access == RenderBufferAccess::WRITE) {
        return D3D12_RESOURCE_STATE_COPY_DEST;
    }
    if (only(RenderBarrierStage::COPY) && access == RenderBufferAccess::READ) {
        return D3D12_RESOURCE_STATE_COPY_SOURCE;
    }
    // WRITE is tested as a bit here, so reading and writing together also lands in this state.
    if ((access & RenderBufferAccess::WRITE) && (flags & RenderBufferFlag::UNORDERED_ACCESS)) {
        return D3D12_RESOURCE_STATE_UNORDERED_ACCESS;
    }
    if (access == RenderBufferAccess::READ && only(RenderBarrierStage::GRAPHICS | RenderBarrierStage::COMPUTE)) {
        return D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE | D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE;
    }
    if (access == RenderBufferAccess::READ && only(RenderBarrierStage::GRAPHICS)) {
        if (flags & (RenderBufferFlag::VERTEX | RenderBufferFlag::CONSTANT)) {
            return D3D12_RESOURCE_STATE_VERTEX_AND_CONSTANT_BUFFER;
        }
        if (flags & RenderBufferFlag::INDEX) {
            return D3D12_RESOURCE_STATE_INDEX_BUFFER;
        }
        return D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE;
    }
    // What is left, such as a read by compute alone, gets COMMON, from which Direct3D 12 promotes
    // buffers implicitly on first use.
    return D3D12_RESOURCE_STATE_COMMON;
}

D3D12_RESOURCE_STATES textureStateFor(RenderBarrierStages stages, RenderTextureLayout layout,
                                      RenderTextureFlags flags) {
    switch (layout) {
    case RenderTextureLayout::GENERAL:
        return (flags & RenderTextureFlag::UNORDERED_ACCESS) ? D3D12_RESOURCE_STATE_UNORDERED_ACCESS
                                                             : D3D12_RESOURCE_STATE_COMMON;
    case RenderTextureLayout::SHADER_READ:
        if (stages == RenderBarrierStage::GRAPHICS) {
            return D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE;
        }
        if (stages == RenderBarrierStage::COMPUTE) {
            return D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE;
        }
        // Reached for any other set of stages, such as graphics and compute together.
        return D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE | D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE;
    case RenderTextureLayout::COLOR_WRITE:
        return D3D12_RESOURCE_STATE_RENDER_TARGET;
    case RenderTextureLayout::DEPTH_WRITE:
        return D3D12_RESOURCE_STATE_DEPTH_WRITE;
    case RenderTextureLayout::DEPTH_READ:
        // The read states are combined so that depth can be tested against and sampled at the same
        // time.
        return D3D12_RESOURCE_STATE_DEPTH_READ | D3D12_RESOURCE_STATE_NON_PIXEL_SHADER_RESOURCE |
               D3D12_RESOURCE_STATE_PIXEL_SHADER_RESOURCE;
    case RenderTextureLayout::COPY_SOURCE:
        return D3D12_RESOURCE_STATE_COPY_SOURCE;
    case RenderTextureLayout::COPY_DEST:
        return D3D12_RESOURCE_STATE_COPY_DEST;
    case RenderTextureLayout::RESOLVE_SOURCE:
        return D3D12_RESOURCE_STATE_RESOLVE_SOURCE;
    case RenderTextureLayout::RESOLVE_DEST:
        return D3D12_RESOURCE_STATE_RESOLVE_DEST;
    default:
        return D3D12_RESOURCE_STATE_COMMON;
    }
}

} // namespace gpu
