/*
 * Owns a timestamp query heap and a readback buffer, and turns the ticks found in that buffer into
 * nanoseconds. The ticks must have been resolved into the buffer, and the GPU must be done with
 * it, before queryResults() runs; getResults() then gives the converted values.
 */
#include "d3d12_query_pool.hpp"

#include "d3d12_device.hpp"

#include <cstdio>
#include <cstring>

namespace gpu {

namespace {

constexpr uint64_t bytesPerTimestamp = 8;

} // namespace

uint64_t queueTicksToNanoseconds(uint64_t ticks, uint64_t frequency) {
    // Doubles avoid the 64-bit overflow that multiplying large tick counts by a billion would
    // bring. For example, 25,000,000 ticks at 10,000,000 per second give 2,500,000,000.
    return static_cast<uint64_t>(static_cast<double>(ticks) / static_cast<double>(frequency) * 1000000000.0);
}

D3D12QueryPool::D3D12QueryPool(D3D12Device* device, uint32_t queryCount) : device(device) {
    D3D12_QUERY_HEAP_DESC desc = {};
    desc.Type = D3D12_QUERY_HEAP_TYPE_TIMESTAMP;
    desc.Count = queryCount;
    const HRESULT result = device->getD3D12Device()->CreateQueryHeap(&desc, IID_PPV_ARGS(queryHeap.GetAddressOf()));
    if (FAILED(result)) {
        std::fprintf(stderr, "CreateQueryHeap failed with error code 0x%lX.\n", static_cast<unsigned long>(result));
        // Leaves results empty, so queryResults() returns before it touches the missing buffer.
        return;
    }
    readbackBuffer =
        device->createBuffer({queryCount * bytesPerTimestamp, RenderHeapType::READBACK, RenderBufferFlag::NONE, false});
    results.assign(queryCount, 0);
}

D3D12QueryPool::~D3D12QueryPool() = default;

void D3D12QueryPool::queryResults() {
    if (results.empty()) {
        return;
    }
    const RenderRange whole{0, results.size() * bytesPerTimestamp};
    const void* data = readbackBuffer->map(0, &whole);
    if (data == nullptr) {
        // After a failed map the results keep their previous values.
        return;
    }
    std::memcpy(results.data(), data, results.size() * bytesPerTimestamp);
    // An empty range says that the CPU wrote nothing to the buffer.
    const RenderRange nothingWritten{0, 0};
    readbackBuffer->unmap(0, &nothingWritten);
    const uint64_t frequency = device->getTimestampFrequency();
    for (uint64_t& value : results) {
        value = queueTicksToNanoseconds(value, frequency);
    }
}

const uint64_t* D3D12QueryPool::getResults() const { return results.data(); }

uint32_t D3D12QueryPool::getCount() const { return static_cast<uint32_t>(results.size()); }

} // namespace gpu
