#pragma once

#include "gpu/render_interface.hpp"

#include "d3d12_system.hpp"

#include <vector>

namespace gpu {

class D3D12Device;

// Ticks of a clock running at `frequency` per second, in nanoseconds.
uint64_t queueTicksToNanoseconds(uint64_t ticks, uint64_t frequency);

class D3D12QueryPool : public RenderQueryPool {
public:
    D3D12QueryPool(D3D12Device* device, uint32_t queryCount);
    ~D3D12QueryPool() override;
    void queryResults() override;
    const uint64_t* getResults() const override;
    uint32_t getCount() const override;

    D3D12Device* device;
    ComPtr<ID3D12QueryHeap> queryHeap;
    std::vector<uint64_t> results;
    std::unique_ptr<RenderBuffer> readbackBuffer;
};

} // namespace gpu
