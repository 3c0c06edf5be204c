/*
 * Gives a descriptor set its slots in the device's shared view and sampler heaps, and writes
 * descriptors into them. The constructor lays out the set and allocates up to two runs, the
 * setters turn a descriptor index into a slot and create the view there, and the destructor
 * returns the runs. Since the heaps are shared between sets, the setters check an index against
 * the run before writing. A write that cannot be placed is dropped without an error.
 */
#include "d3d12_descriptor_set.hpp"

#include "gpu/d3d12/d3d12_format.hpp"

#include "d3d12_buffer.hpp"
#include "d3d12_descriptor_heap_allocator.hpp"
#include "d3d12_device.hpp"
#include "d3d12_raytracing.hpp"
#include "d3d12_sampler.hpp"
#include "d3d12_texture.hpp"

#include <cstdio>

namespace gpu {

namespace {

// Direct3D 12 requires the size of a constant buffer view to be a multiple of this.
constexpr uint64_t constantBufferAlignment = 256;
// Raw buffer views count their elements in 32-bit words.
constexpr UINT byteAddressStride = 4;

// The slot of a descriptor index inside a run, or false when the index
// falls outside it: a write there would land in another set's slots.
bool slotInRun(const D3D12DescriptorLayout& layout, const D3D12DescriptorSet::Run& run, uint32_t descriptorIndex,
               uint32_t& slot) {
    // The layout extends indices past its last entry without limit, so the comparison with
    // run.count is what stops them. With a run of 102 slots starting at 500, relative slot 101
    // becomes 601 and 102 is refused.
    const uint32_t relative = layout.relativeSlotOf(descriptorIndex);
    if (run.first < 0 || relative == D3D12DescriptorLayout::noSlot || relative >= run.count) {
        return false;
    }
    slot = static_cast<uint32_t>(run.first) + relative;
    return true;
}

D3D12DescriptorSet::Run allocateRun(D3D12DescriptorHeapAllocator& heap, uint32_t count) {
    const int32_t first = heap.allocate(count);
    if (first < 0) {
        std::fprintf(stderr, "Allocator was unable to find free space for the set.");
        // The empty run has first -1 and count 0: the negative start makes writes fail the slot
        // check, and the zero count keeps the destructor from freeing slots the set does not own.
        return {};
    }
    return {first, count};
}

} // namespace

D3D12DescriptorSet::D3D12DescriptorSet(D3D12Device* device, const RenderDescriptorSetDesc& desc)
    : device(device), layout(layoutDescriptorSet(desc)) {
    if (layout.viewCount > 0) {
        viewRun = allocateRun(device->getViewHeap(), layout.viewCount);
        // Without its views the set takes no samplers either, so both runs stay empty. If the
        // sampler run fails instead, the views remain in place and can still be written.
        if (viewRun.first < 0) {
            return;
        }
    }
    if (layout.samplerCount > 0) {
        samplerRun = allocateRun(device->getSamplerHeap(), layout.samplerCount);
    }
}

// The slots can go to another set as soon as they are freed, so the GPU must be done with this set
// by then. The device has to be alive too, as it owns the heaps.
D3D12DescriptorSet::~D3D12DescriptorSet() {
    if (viewRun.count > 0) {
        device->getViewHeap().free(static_cast<uint32_t>(viewRun.first), viewRun.count);
    }
    if (samplerRun.count > 0) {
        device->getSamplerHeap().free(static_cast<uint32_t>(samplerRun.first), samplerRun.count);
    }
}

bool D3D12DescriptorSet::viewHandleOf(uint32_t descriptorIndex, D3D12_CPU_DESCRIPTOR_HANDLE& handle) const {
    uint32_t slot = 0;
    if (!slotInRun(layout, viewRun, descriptorIndex, slot)) {
        return false;
    }
    handle = device->getViewHeap().getCPUHandleAt(slot);
    return true;
}

// The range type recorded in the layout, not the arguments, decides which kind of view is made.
// The two optional view descriptions matter just for structured and formatted ranges, and a
// missing one leaves the slot as it was.
void D3D12DescriptorSet::setBuffer(uint32_t descriptorIndex, const RenderBuffer* buffer, uint64_t bufferSize,
                                   const RenderBufferStructuredView* structuredView,
                                   const RenderBufferFormattedView* formattedView) {
    D3D12_CPU_DESCRIPTOR_HANDLE handle = {};
    if (buffer == nullptr || !viewHandleOf(descriptorIndex, handle)) {
        return;
    }
    const auto* d3d12Buffer = static_cast<const D3D12Buffer*>(buffer);
    ID3D12Resource* resource = d3d12Buffer->resource.Get();
    if (resource == nullptr) {
        return;
    }
    // A size of 0 stands for the whole buffer.
    const uint64_t size = bufferSize != 0 ? bufferSize : d3d12Buffer->desc.size;
    ID3D12Device* d3d = device->getD3D12Device();

    D3D12_SHADER_RESOURCE_VIEW_DESC srv = {};
    srv.ViewDimension = D3D12_SRV_DIMENSION_BUFFER;
    srv.Shader4ComponentMapping = D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING;
    D3D12_UNORDERED_ACCESS_VIEW_DESC uav = {};
    uav.ViewDimension = D3D12_UAV_DIMENSION_BUFFER;

    const RenderDescriptorRangeType type = layout.typeOf(descriptorIndex);
    const auto formatted = static_cast<const D3D12BufferFormattedView*>(formattedView);
    switch (type) {
    case RenderDescriptorRangeType::CONSTANT_BUFFER: {
        D3D12_CONSTANT_BUFFER_VIEW_DESC cbv = {};
        cbv.BufferLocation = resource->GetGPUVirtualAddress();
        // Rounds up to the alignment: 300 bytes become 555 / 256 * 256 = 512.
        cbv.SizeInBytes =
            static_cast<UINT>((size + constantBufferAlignment - 1) / constantBufferAlignment * constantBufferAlignment);
        d3d->CreateConstantBufferView(&cbv, handle);
        return;
    }
    case RenderDescriptorRangeType::FORMATTED_BUFFER:
    case RenderDescriptorRangeType::READ_WRITE_FORMATTED_BUFFER: {
        if (formatted == nullptr) {
            return;
        }
        const auto format = static_cast<DXGI_FORMAT>(toDxgiFormat(formatted->format));
        // Whole elements alone are counted: 1030 bytes of a 4-byte format give 257, and the 2
        // bytes left over are outside the view.
        const UINT elements = static_cast<UINT>(size / RenderFormatSize(formatted->format));
        if (type == RenderDescriptorRangeType::FORMATTED_BUFFER) {
            srv.Format = format;
            srv.Buffer.NumElements = elements;
            d3d->CreateShaderResourceView(resource, &srv, handle);
        } else {
            uav.Format = format;
            uav.Buffer.NumElements = elements;
            d3d->CreateUnorderedAccessView(resource, nullptr, &uav, handle);
        }
        return;
    }
    case RenderDescriptorRangeType::STRUCTURED_BUFFER:
    case RenderDescriptorRangeType::READ_WRITE_STRUCTURED_BUFFER: {
        // A stride of zero would divide by zero below.
        if (structuredView == nullptr || structuredView->structureByteStride == 0) {
            return;
        }
        // The size is not reduced by firstElement, so bufferSize describes the part that starts
        // there: 256 bytes at a stride of 16 are 16 elements from firstElement on. The format
        // stays at its zero value, DXGI_FORMAT_UNKNOWN, as structured views require.
        const UINT elements = static_cast<UINT>(size / structuredView->structureByteStride);
        if (type == RenderDescriptorRangeType::STRUCTURED_BUFFER) {
            srv.Buffer.FirstElement = structuredView->firstElement;
            srv.Buffer.NumElements = elements;
            srv.Buffer.StructureByteStride = structuredView->structureByteStride;
            d3d->CreateShaderResourceView(resource, &srv, handle);
        } else {
            uav.Buffer.FirstElement = structuredView->firstElement;
            uav.Buffer.NumElements = elements;
            uav.Buffer.StructureByteStride = structuredView->structureByteStride;
            // The null second argument means the view has no counter resource for append and
            // consume.
            d3d->CreateUnorderedAccessView(resource, nullptr, &uav, handle);
        }
        return;
    }
    case RenderDescriptorRangeType::BYTE_ADDRESS_BUFFER:
        // Raw views need this typeless format together with the raw flag; Direct3D rejects one
        // without the other.
        srv.Format = DXGI_FORMAT_R32_TYPELESS;
        srv.Buffer.NumElements = static_cast<UINT>(size / byteAddressStride);
        srv.Buffer.Flags = D3D12_BUFFER_SRV_FLAG_RAW;
        d3d->CreateShaderResourceView(resource, &srv, handle);
        return;
    case RenderDescriptorRangeType::READ_WRITE_BYTE_ADDRESS_BUFFER:
        uav.Format = DXGI_FORMAT_R32_TYPELESS;
        uav.Buffer.NumElements = static_cast<UINT>(size / byteAddressStride);
        uav.Buffer.Flags = D3D12_BUFFER_UAV_FLAG_RAW;
        d3d->CreateUnorderedAccessView(resource, nullptr, &uav, handle);
        return;
    // A sampler's relative slot can also fit the view run, so the slot check alone does not catch
    // a sampler index. Such types end here and nothing is written.
    default:
        return;
    }
}

void D3D12DescriptorSet::setSampler(uint32_t descriptorIndex, const RenderSampler* sampler) {
    uint32_t slot = 0;
    if (sampler == nullptr || !slotInRun(layout, samplerRun, descriptorIndex, slot)) {
        return;
    }
    const auto* d3d12Sampler = static_cast<const D3D12Sampler*>(sampler);
    // The sampler's description is written into the heap, so the slot keeps no reference to the
    // sampler object.
    device->getD3D12Device()->CreateSampler(&d3d12Sampler->samplerDesc, device->getSamplerHeap().getCPUHandleAt(slot));
}

void D3D12DescriptorSet::setAccelerationStructure(uint32_t descriptorIndex,
                                                  const RenderAccelerationStructure* accelerationStructure) {
    D3D12_CPU_DESCRIPTOR_HANDLE handle = {};
    if (accelerationStructure == nullptr || !viewHandleOf(descriptorIndex, handle)) {
        return;
    }
    // The view names no resource: the structure is found by its address.
    D3D12_SHADER_RESOURCE_VIEW_DESC srv = {};
    srv.Format = DXGI_FORMAT_UNKNOWN;
    srv.ViewDimension = D3D12_SRV_DIMENSION_RAYTRACING_ACCELERATION_STRUCTURE;
    srv.Shader4ComponentMapping = D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING;
    // An address keeps nothing alive: the memory of the structure has to stay valid for as long as
    // shaders use this slot.
    srv.RaytracingAccelerationStructure.Location =
        static_cast<const D3D12AccelerationStructure*>(accelerationStructure)->getGPUAddress();
    device->getD3D12Device()->CreateShaderResourceView(nullptr, &srv, handle);
}

} // namespace gpu
