#pragma once

#include "gpu/render_interface.hpp"

#include "d3d12_descriptor_layout.hpp"
#include "d3d12_system.hpp"

namespace gpu {

class D3D12Device;

// One run of slots in the view heap and one in the sampler heap.
class D3D12DescriptorSet : public RenderDescriptorSet {
public:
    D3D12DescriptorSet(D3D12Device* device, const RenderDescriptorSetDesc& desc);
    ~D3D12DescriptorSet() override;
    void setBuffer(uint32_t descriptorIndex, const RenderBuffer* buffer, uint64_t bufferSize,
                   const RenderBufferStructuredView* bufferStructuredView,
                   const RenderBufferFormattedView* bufferFormattedView) override;
    void setTexture(uint32_t descriptorIndex, const RenderTexture* texture, RenderTextureLayout textureLayout,
                    const RenderTextureView* textureView) override;
    void setSampler(uint32_t descriptorIndex, const RenderSampler* sampler) override;
    void setAccelerationStructure(uint32_t descriptorIndex,
                                  const RenderAccelerationStructure* accelerationStructure) override;

    struct Run {
        int32_t first = -1;
        uint32_t count = 0;
    };

    D3D12Device* device;
    Run viewRun;
    Run samplerRun;
    D3D12DescriptorLayout layout;

private:
    // The CPU handle of a descriptor index in the view heap, or none when
    // the index has no slot in the set's run.
    bool viewHandleOf(uint32_t descriptorIndex, D3D12_CPU_DESCRIPTOR_HANDLE& handle) const;
};

} // namespace gpu
