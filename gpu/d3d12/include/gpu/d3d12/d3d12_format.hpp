#pragma once

#include "gpu/render_enums.hpp"
#include "gpu/render_format.hpp"

#include <cstdint>

// The backend's tables from the GPU interface's formats and heap types to
// their Direct3D 12 numbers. They return plain numbers so that code without
// the system headers (and its tests) can use them.

namespace gpu {

// The value a format outside the table maps to.
inline constexpr uint32_t invalidDxgiFormat = 0xFFFFFFFF;

// The DXGI format of a RenderFormat; render-target views use it as it stands.
uint32_t toDxgiFormat(RenderFormat format);
// Shader-resource and unordered-access views of textures cannot read a depth
// format, so they read the depth plane through its colour twin.
uint32_t toShaderViewDxgiFormat(RenderFormat format);
// Depth-stencil views of the typeless depth-and-stencil format need its
// depth-stencil twin.
uint32_t toDepthViewDxgiFormat(RenderFormat format);
// The D3D12_HEAP_TYPE of a RenderHeapType.
uint32_t toD3D12HeapType(RenderHeapType heapType);

} // namespace gpu
