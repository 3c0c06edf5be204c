#pragma once

#include "d3d12_device.hpp"

#include <memory>
#include <vector>

namespace d3d12_test {

// One device for the whole program, made on the first hardware adapter
// with the first device interface (all Wine's Direct3D 12 gives) and
// wrapped by the backend's test constructor. Made once: a device costs
// most of a second under Wine.
gpu::D3D12Device& device();

// A 16 by 8 two-dimensional texture of one level and one layer.
gpu::RenderTextureDesc texture2D(gpu::RenderFormat format, uint32_t flags, uint32_t samples = 1);

// A direct list to record into, whose end copies a 16 by 8 texture of
// 4-byte texels out and reads it back.
struct TargetReader {
    static constexpr uint32_t rowPitch = 256;

    std::unique_ptr<gpu::RenderCommandQueue> queue = device().createCommandQueue(gpu::RenderCommandListType::DIRECT);
    std::unique_ptr<gpu::RenderCommandList> list = queue->createCommandList();
    std::unique_ptr<gpu::RenderBuffer> readback =
        device().createBuffer({rowPitch * 8, gpu::RenderHeapType::READBACK, gpu::RenderBufferFlag::NONE, false});

    // Records the copy, submits the list, waits for it and answers the
    // texels row by row.
    std::vector<uint32_t> finishAndRead(gpu::RenderTexture* texture, gpu::RenderFormat format);
};

// R8G8B8A8 texels as one little-endian word.
constexpr uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    return r | g << 8 | b << 16 | static_cast<uint32_t>(a) << 24;
}

} // namespace d3d12_test
