#include "d3d12_test_device.hpp"

#include "d3d12_interface.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace d3d12_test {

namespace {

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

} // namespace d3d12_test
