/*
 * Turns a backend-neutral pipeline layout into the arrays that a Direct3D 12 root signature
 * description points at. layoutRootSignature() walks the descriptor sets twice, first to count
 * ranges and then to write them, while small helpers translate one range, sampler or table each.
 * Descriptors that live in heaps end up in tables; immutable samplers are baked into the signature
 * itself. description() wraps the finished arrays without copying them, so the layout has to
 * outlive the description.
 */
#include "d3d12_root_signature.hpp"

#include "d3d12_sampler.hpp"

namespace gpu {

namespace {

// Picks the register class the shader side uses: b for constant buffers, u for read-write
// resources, s for samplers. A type not listed, such as TEXTURE, becomes a shader-resource view in
// the t registers.
D3D12_DESCRIPTOR_RANGE_TYPE rangeTypeOf(RenderDescriptorRangeType type) {
    switch (type) {
    case RenderDescriptorRangeType::CONSTANT_BUFFER:
        return D3D12_DESCRIPTOR_RANGE_TYPE_CBV;
    case RenderDescriptorRangeType::READ_WRITE_FORMATTED_BUFFER:
    case RenderDescriptorRangeType::READ_WRITE_TEXTURE:
    case RenderDescriptorRangeType::READ_WRITE_STRUCTURED_BUFFER:
    case RenderDescriptorRangeType::READ_WRITE_BYTE_ADDRESS_BUFFER:
        return D3D12_DESCRIPTOR_RANGE_TYPE_UAV;
    case RenderDescriptorRangeType::SAMPLER:
        return D3D12_DESCRIPTOR_RANGE_TYPE_SAMPLER;
    default:
        return D3D12_DESCRIPTOR_RANGE_TYPE_SRV;
    }
}

D3D12_STATIC_SAMPLER_DESC staticSamplerOf(const D3D12Sampler& sampler, uint32_t binding, uint32_t space) {
    const D3D12_SAMPLER_DESC& desc = sampler.samplerDesc;
    D3D12_STATIC_SAMPLER_DESC staticSampler = {};
    staticSampler.Filter = desc.Filter;
    staticSampler.AddressU = desc.AddressU;
    staticSampler.AddressV = desc.AddressV;
    staticSampler.AddressW = desc.AddressW;
    staticSampler.MipLODBias = desc.MipLODBias;
    staticSampler.MaxAnisotropy = desc.MaxAnisotropy;
    staticSampler.ComparisonFunc = desc.ComparisonFunc;
    staticSampler.MinLOD = desc.MinLOD;
    staticSampler.MaxLOD = desc.MaxLOD;
    // A static sampler can only name a preset border colour, not carry free values as a heap
    // sampler does, so any colour but the two opaque ones becomes transparent black.
    switch (sampler.borderColor) {
    case RenderBorderColor::OPAQUE_WHITE:
        staticSampler.BorderColor = D3D12_STATIC_BORDER_COLOR_OPAQUE_WHITE;
        break;
    case RenderBorderColor::OPAQUE_BLACK:
        staticSampler.BorderColor = D3D12_STATIC_BORDER_COLOR_OPAQUE_BLACK;
        break;
    default:
        staticSampler.BorderColor = D3D12_STATIC_BORDER_COLOR_TRANSPARENT_BLACK;
        break;
    }
    staticSampler.ShaderRegister = binding;
    staticSampler.RegisterSpace = space;
    staticSampler.ShaderVisibility = D3D12_SHADER_VISIBILITY_ALL;
    return staticSampler;
}

// Keeps the pointer and copies nothing: the ranges must stay at this address for as long as the
// parameter is used.
D3D12_ROOT_PARAMETER tableOver(const D3D12_DESCRIPTOR_RANGE* ranges, size_t count) {
    D3D12_ROOT_PARAMETER parameter = {};
    parameter.ParameterType = D3D12_ROOT_PARAMETER_TYPE_DESCRIPTOR_TABLE;
    parameter.DescriptorTable.NumDescriptorRanges = static_cast<UINT>(count);
    parameter.DescriptorTable.pDescriptorRanges = ranges;
    parameter.ShaderVisibility = D3D12_SHADER_VISIBILITY_ALL;
    return parameter;
}

} // namespace

D3D12RootSignatureLayout layoutRootSignature(const RenderPipelineLayoutDesc& desc) {
    D3D12RootSignatureLayout layout;
    for (uint32_t i = 0; i < desc.pushConstantRangesCount; i++) {
        const RenderPushConstantRange& range = desc.pushConstantRanges[i];
        D3D12_ROOT_PARAMETER parameter = {};
        parameter.ParameterType = D3D12_ROOT_PARAMETER_TYPE_32BIT_CONSTANTS;
        // The size is in bytes but the root signature counts 32-bit values, so it is rounded up:
        // 12 bytes give 3 values, 13 give 4.
        parameter.Constants = {range.binding, range.set, (range.size + 3) / 4};
        parameter.ShaderVisibility = D3D12_SHADER_VISIBILITY_ALL;
        layout.parameters.push_back(parameter);
    }

    // This count must use the same tests as the loop below. With too little reserved, a later
    // push_back would move the array and leave the tables already made pointing at freed memory.
    size_t viewCount = 0;
    size_t samplerCount = 0;
    for (uint32_t s = 0; s < desc.descriptorSetDescsCount; s++) {
        const RenderDescriptorSetDesc& set = desc.descriptorSetDescs[s];
        for (uint32_t r = 0; r < set.descriptorRangesCount; r++) {
            const RenderDescriptorRange& range = set.descriptorRanges[r];
            if (range.immutableSampler == nullptr) {
                (range.type == RenderDescriptorRangeType::SAMPLER ? samplerCount : viewCount)++;
            }
        }
    }
    layout.viewRanges.reserve(viewCount);
    layout.samplerRanges.reserve(samplerCount);

    for (uint32_t s = 0; s < desc.descriptorSetDescsCount; s++) {
        const RenderDescriptorSetDesc& set = desc.descriptorSetDescs[s];
        const size_t firstView = layout.viewRanges.size();
        const size_t firstSampler = layout.samplerRanges.size();
        // Offsets restart for each set, as each has its own tables. With 4 textures, 2 samplers
        // and 1 constant buffer, the textures start at view offset 0, the samplers at sampler
        // offset 0 and the buffer at view offset 4.
        uint32_t viewOffset = 0;
        uint32_t samplerOffset = 0;
        for (uint32_t r = 0; r < set.descriptorRangesCount; r++) {
            const RenderDescriptorRange& range = set.descriptorRanges[r];
            if (range.immutableSampler != nullptr) {
                for (uint32_t i = 0; i < range.count; i++) {
                    const auto* sampler = static_cast<const D3D12Sampler*>(range.immutableSampler[i]);
                    layout.staticSamplers.push_back(staticSamplerOf(*sampler, range.binding, s));
                }
                continue;
            }
            // Direct3D 12 forbids mixing samplers and views in one table, so the two kinds fill
            // separate arrays.
            const bool sampler = range.type == RenderDescriptorRangeType::SAMPLER;
            const bool boundless = set.lastRangeIsBoundless && r + 1 == set.descriptorRangesCount;
            D3D12_DESCRIPTOR_RANGE d3d12Range = {};
            d3d12Range.RangeType = rangeTypeOf(range.type);
            // UINT_MAX marks an unbounded range, which must have nothing after it in its table;
            // being the last range of the set ensures that.
            d3d12Range.NumDescriptors = boundless ? UINT_MAX : range.count;
            d3d12Range.BaseShaderRegister = range.binding;
            d3d12Range.RegisterSpace = s;
            uint32_t& offset = sampler ? samplerOffset : viewOffset;
            d3d12Range.OffsetInDescriptorsFromTableStart = offset;
            offset += range.count;
            (sampler ? layout.samplerRanges : layout.viewRanges).push_back(d3d12Range);
        }
        // Recorded even when the set has no views, so that entry s belongs to set s; it then
        // equals the index of whatever parameter is added next.
        layout.viewTableIndices.push_back(static_cast<uint32_t>(layout.parameters.size()));
        if (layout.viewRanges.size() > firstView) {
            layout.parameters.push_back(
                tableOver(layout.viewRanges.data() + firstView, layout.viewRanges.size() - firstView));
        }
        layout.samplerTableIndices.push_back(static_cast<uint32_t>(layout.parameters.size()));
        if (layout.samplerRanges.size() > firstSampler) {
            layout.parameters.push_back(
                tableOver(layout.samplerRanges.data() + firstSampler, layout.samplerRanges.size() - firstSampler));
        }
    }
    // The vectors are moved or built in place, which keeps their storage and so the table pointers
    // valid. A copy of the layout would still point at the ranges of its source.
    return layout;
}

D3D12_ROOT_SIGNATURE_DESC D3D12RootSignatureLayout::description(bool localRootSignature) const {
    D3D12_ROOT_SIGNATURE_DESC desc = {};
    desc.NumParameters = static_cast<UINT>(parameters.size());
    desc.pParameters = parameters.empty() ? nullptr : parameters.data();
    desc.NumStaticSamplers = static_cast<UINT>(staticSamplers.size());
    desc.pStaticSamplers = staticSamplers.empty() ? nullptr : staticSamplers.data();
    // The layout description does not say whether a pipeline reads vertex
    // input, so every root signature allows it; it costs nothing to
    // pipelines without input. Ray-tracing programs have no vertex input,
    // and their local root signatures must not ask for it.
    desc.Flags = localRootSignature ? D3D12_ROOT_SIGNATURE_FLAG_LOCAL_ROOT_SIGNATURE
                                    : D3D12_ROOT_SIGNATURE_FLAG_ALLOW_INPUT_ASSEMBLER_INPUT_LAYOUT;
    return desc;
}

} // namespace gpu
