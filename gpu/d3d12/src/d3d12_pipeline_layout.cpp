/*
 * Turns a pipeline layout description into a Direct3D 12 root signature: it lays out the
 * parameters, serializes them into a blob and creates the signature from that blob. It also
 * records which root parameter holds each descriptor set's tables, which
 * collectShaderRecordArguments later uses to fill shader records. A failure prints a message and
 * leaves rootSignature null, which is what isValid() tests.
 */
#include "d3d12_pipeline_layout.hpp"

#include "d3d12_device.hpp"
#include "d3d12_root_signature.hpp"

#include <cstdio>

namespace gpu {

D3D12PipelineLayout::D3D12PipelineLayout(D3D12Device* device, const RenderPipelineLayoutDesc& desc,
                                         bool localRootSignature)
    : device(device),
      pushConstantRanges(desc.pushConstantRanges, desc.pushConstantRanges + desc.pushConstantRangesCount),
      setCount(desc.descriptorSetDescsCount) {
    const D3D12RootSignatureLayout layout = layoutRootSignature(desc);
    viewTableIndices = layout.viewTableIndices;
    samplerTableIndices = layout.samplerTableIndices;
    rootParameterCount = static_cast<uint32_t>(layout.parameters.size());

    const D3D12_ROOT_SIGNATURE_DESC description = layout.description(localRootSignature);
    ComPtr<ID3DBlob> blob;
    ComPtr<ID3DBlob> errors;
    if (FAILED(D3D12SerializeRootSignature(&description, D3D_ROOT_SIGNATURE_VERSION_1_0, blob.GetAddressOf(),
                                           errors.GetAddressOf()))) {
        // The serializer can fail without producing an error blob; a null one then prints an empty
        // line.
        const char* text = errors != nullptr ? static_cast<const char*>(errors->GetBufferPointer()) : "";
        std::fprintf(stderr, "%s\n", text);
        return;
    }
    const HRESULT result = device->getD3D12Device()->CreateRootSignature(
        0, blob->GetBufferPointer(), blob->GetBufferSize(), IID_PPV_ARGS(rootSignature.GetAddressOf()));
    if (FAILED(result)) {
        std::fprintf(stderr, "CreateRootSignature failed with error code 0x%lX.\n", static_cast<unsigned long>(result));
    }
}

} // namespace gpu
