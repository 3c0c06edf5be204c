/*
 * Gives the tests one shared Direct3D 12 device, a small texture description and a way to read a
 * rendered texture back to the CPU. The reader ends the list it was recording, submits it and
 * blocks until the texels can be mapped.
 */
#include "d3d12_test_device.hpp"

#include "d3d12_interface.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace d3d12_test {

namespace {

// Takes the first adapter, in DXGI's order, that makes a device at feature level 11_0. Enumeration
// fails past the last one, which ends the loop with null.
gpu::ComPtr<ID3D12Device> makeBaseDevice(IDXGIFactory4* factory) {
    gpu::ComPtr<IDXGIAdapter1> adapter;
    for (UINT index = 0; SUCCEEDED(factory->EnumAdapters1(index, adapter.ReleaseAndGetAddressOf())); index++) {
        gpu::ComPtr<ID3D12Device> device;
        if (SUCCEEDED(D3D12CreateDevice(adapter.Get(), D3D_FEATURE_LEVEL_11_0, IID_PPV_ARGS(device.GetAddressOf())))) {
            return device;
        }
    }
    return nullptr;
}

} // namespace

gpu::D3D12Device& device() {
    // Declared before the device, which keeps a pointer to it, so static destruction takes the
    // device down first.
    static gpu::D3D12Interface renderInterface;
    static gpu::D3D12Device device = [] {
        if (!renderInterface.isValid()) {
            std::fprintf(stderr, "No DXGI factory: the Direct3D 12 tests need a display.\n");
            std::abort();
        }
        gpu::ComPtr<ID3D12Device> base = makeBaseDevice(renderInterface.getFactory());
        if (base == nullptr) {
            std::fprintf(stderr, "No adapter makes a Direct3D 12 device.\n");
            std::abort();
        }
        return gpu::D3D12Device(&renderInterface, base);
    }();
    return device;
}

gpu::RenderTextureDesc texture2D(gpu::RenderFormat format, uint32_t flags, uint32_t samples) {
    gpu::RenderTextureDesc desc;
    desc.dimension = gpu::RenderTextureDimension::TEXTURE_2D;
    desc.width = 16;
    desc.height = 8;
    desc.depth = 1;
    desc.mipLevels = 1;
    desc.arraySize = 1;
    desc.multisampling.sampleCount = samples;
    desc.format = format;
    desc.flags = flags;
    return desc;
}

// The caller must have begun the list, and the list is closed afterwards.
std::vector<uint32_t> TargetReader::finishAndRead(gpu::RenderTexture* texture, gpu::RenderFormat format) {
    const gpu::RenderTextureBarrier toCopy[] = {{texture, gpu::RenderTextureLayout::COPY_SOURCE}};
    list->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, toCopy, 1);
    // The footprint's row length is in texels: 256 / 4 = 64, of which 16 are used. Direct3D 12
    // needs row pitches in multiples of 256 bytes.
    list->copyTextureRegion(
        gpu::RenderTextureCopyLocation::PlacedFootprint(readback.get(), format, 16, 8, 1, rowPitch / 4),
        gpu::RenderTextureCopyLocation::Subresource(texture));
    list->end();
    const std::unique_ptr<gpu::RenderCommandFence> fence = device().createCommandFence();
    const gpu::RenderCommandList* lists[] = {list.get()};
    queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
    queue->waitForCommandFence(fence.get());
    std::vector<uint32_t> texels(16 * 8);
    const auto* bytes = static_cast<const uint8_t*>(readback->map());
    for (uint32_t row = 0; row < 8; row++) {
        // Drops the padding: row 3 is read at byte 768 and lands at texel 48.
        std::memcpy(&texels[row * 16], bytes + row * rowPitch, 16 * 4);
    }
    readback->unmap();
    return texels;
}

} // namespace d3d12_test
