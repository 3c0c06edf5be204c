#pragma once

#include "gpu/render_records.hpp"

#include "d3d12_system.hpp"

#include <vector>

namespace gpu {

// The root signature of a pipeline layout, laid out for the command list:
// push-constant range i is root parameter i; then each descriptor set's
// view table and sampler table, in set order.
struct D3D12RootSignatureLayout {
    std::vector<D3D12_ROOT_PARAMETER> parameters;
    std::vector<D3D12_STATIC_SAMPLER_DESC> staticSamplers;
    // Sized before they are filled: the tables point into them.
    std::vector<D3D12_DESCRIPTOR_RANGE> viewRanges;
    std::vector<D3D12_DESCRIPTOR_RANGE> samplerRanges;
    std::vector<uint32_t> viewTableIndices;
    std::vector<uint32_t> samplerTableIndices;

    D3D12_ROOT_SIGNATURE_DESC description(bool localRootSignature = false) const;
};

D3D12RootSignatureLayout layoutRootSignature(const RenderPipelineLayoutDesc& desc);

} // namespace gpu
