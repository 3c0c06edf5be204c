/*
 * Translates the renderer's graphics pipeline description into the Direct3D 12 one.
 * describeGraphicsPipeline drives the work: it checks the cull mode, then fills the blend,
 * rasterizer, depth-stencil, input-layout and target parts, using the helpers and enumeration maps
 * here. Most maps are number casts guarded by a range check, so they depend on the renderer's
 * enumerators keeping their numeric values. Nothing here calls the device or keeps state between
 * calls.
 */
#include "d3d12_pipeline_states.hpp"

#include "gpu/d3d12/d3d12_format.hpp"

#include "d3d12_resource_descriptions.hpp"

#include <algorithm>

namespace gpu {

namespace {

// Strips restart at the all-ones index of 16-bit indices.
constexpr D3D12_INDEX_BUFFER_STRIP_CUT_VALUE stripCut = D3D12_INDEX_BUFFER_STRIP_CUT_VALUE_0xFFFF;

D3D12_BLEND_DESC blendStateOf(const RenderGraphicsPipelineDesc& desc) {
    D3D12_BLEND_DESC blend = {};
    blend.AlphaToCoverageEnable = desc.alphaToCoverageEnabled;
    blend.IndependentBlendEnable = FALSE;
    // A count above MaxRenderTargets is cut down rather than refused, which keeps the loop inside
    // both arrays; describeGraphicsPipeline clamps the same way, so blend states and formats cover
    // the same targets.
    const uint32_t count = std::min(desc.renderTargetCount, RenderGraphicsPipelineDesc::MaxRenderTargets);
    for (uint32_t i = 0; i < count; i++) {
        const RenderBlendDesc& target = desc.renderTargetBlend[i];
        D3D12_RENDER_TARGET_BLEND_DESC& d3d12Target = blend.RenderTarget[i];
        d3d12Target.BlendEnable = target.blendEnabled;
        // The logic operation belongs to the whole pipeline in the renderer's description, so
        // every target gets the same one.
        d3d12Target.LogicOpEnable = desc.logicOpEnabled;
        d3d12Target.SrcBlend = toBlend(target.srcBlend);
        d3d12Target.DestBlend = toBlend(target.dstBlend);
        d3d12Target.BlendOp = toBlendOp(target.blendOp);
        d3d12Target.SrcBlendAlpha = toBlend(target.srcBlendAlpha);
        d3d12Target.DestBlendAlpha = toBlend(target.dstBlendAlpha);
        d3d12Target.BlendOpAlpha = toBlendOp(target.blendOpAlpha);
        d3d12Target.LogicOp = toLogicOp(desc.logicOp);
        d3d12Target.RenderTargetWriteMask = target.renderTargetWriteMask;
    }
    return blend;
}

D3D12_DEPTH_STENCILOP_DESC stencilFaceOf(const RenderStencilFaceDesc& face) {
    // The initializer is positional: fail, depth fail, pass, then the comparison, in the member
    // order of D3D12_DEPTH_STENCILOP_DESC.
    return {toStencilOp(face.failOp), toStencilOp(face.depthFailOp), toStencilOp(face.passOp),
            toComparisonFunction(face.function)};
}

D3D12_DEPTH_STENCIL_DESC depthStencilStateOf(const RenderGraphicsPipelineDesc& desc) {
    D3D12_DEPTH_STENCIL_DESC depthStencil = {};
    depthStencil.DepthEnable = desc.depthEnabled;
    depthStencil.DepthWriteMask = desc.depthWriteEnabled ? D3D12_DEPTH_WRITE_MASK_ALL : D3D12_DEPTH_WRITE_MASK_ZERO;
    depthStencil.DepthFunc = toComparisonFunction(desc.depthFunction);
    depthStencil.StencilEnable = desc.stencilEnabled;
    // Direct3D 12 stencil masks are eight bits wide, so higher bits are dropped: 0x1FF becomes
    // 0xFF.
    depthStencil.StencilReadMask = static_cast<UINT8>(desc.stencilReadMask);
    depthStencil.StencilWriteMask = static_cast<UINT8>(desc.stencilWriteMask);
    depthStencil.FrontFace = stencilFaceOf(desc.stencilFrontFace);
    depthStencil.BackFace = stencilFaceOf(desc.stencilBackFace);
    return depthStencil;
}

// An element's slot steps per instance when the first input slot of its
// index says so; without such a slot it steps per vertex.
bool perInstance(const RenderGraphicsPipelineDesc& desc, uint32_t slotIndex) {
    for (uint32_t i = 0; i < desc.inputSlotsCount; i++) {
        if (desc.inputSlots[i].index == slotIndex) {
            return desc.inputSlots[i].classification == RenderInputSlotClassification::PER_INSTANCE_DATA;
        }
    }
    return false;
}

} // namespace

D3D12_STENCIL_OP toStencilOp(RenderStencilOp op) {
    const auto value = static_cast<uint32_t>(op);
    // Numbers 2 to 8 are the same on both sides, so 5 becomes D3D12_STENCIL_OP_DECR_SAT. KEEP is 1
    // in Direct3D and also stands in for 0 and for numbers above 8.
    return value >= 2 && value <= 8 ? static_cast<D3D12_STENCIL_OP>(value) : D3D12_STENCIL_OP_KEEP;
}

D3D12_BLEND toBlend(RenderBlend blend) {
    const auto value = static_cast<uint32_t>(blend);
    if (value >= 2 && value <= 11) {
        return static_cast<D3D12_BLEND>(value);
    }
    // The blend-factor and dual-source factors come after a gap of two
    // numbers that the system keeps for itself.
    if (value >= 12 && value <= 17) {
        // 12 becomes 14, D3D12_BLEND_BLEND_FACTOR, and 17 becomes 19, D3D12_BLEND_INV_SRC1_ALPHA.
        return static_cast<D3D12_BLEND>(value + 2);
    }
    return D3D12_BLEND_ZERO;
}

D3D12_BLEND_OP toBlendOp(RenderBlendOperation operation) {
    const auto value = static_cast<uint32_t>(operation);
    // ADD is number 1 and doubles as the fallback; 2 to 5 pass through unchanged, so 5 becomes
    // D3D12_BLEND_OP_MAX.
    return value >= 2 && value <= 5 ? static_cast<D3D12_BLEND_OP>(value) : D3D12_BLEND_OP_ADD;
}

D3D12_LOGIC_OP toLogicOp(RenderLogicOperation operation) {
    const auto value = static_cast<uint32_t>(operation);
    // Direct3D counts its logic operations from 0, hence the shift by one: 2 becomes 1,
    // D3D12_LOGIC_OP_SET, and 16 becomes 15, D3D12_LOGIC_OP_OR_INVERTED. CLEAR is 0 and also takes
    // numbers out of range.
    return value >= 2 && value <= 16 ? static_cast<D3D12_LOGIC_OP>(value - 1) : D3D12_LOGIC_OP_CLEAR;
}

// The pipeline state fixes just the broad class of primitive, so lists and strips fall together
// here; the exact topology comes from toPrimitiveTopology and is set at draw time.
D3D12_PRIMITIVE_TOPOLOGY_TYPE toTopologyType(RenderPrimitiveTopology topology) {
    switch (topology) {
    case RenderPrimitiveTopology::POINT_LIST:
        return D3D12_PRIMITIVE_TOPOLOGY_TYPE_POINT;
    case RenderPrimitiveTopology::LINE_LIST:
    case RenderPrimitiveTopology::LINE_STRIP:
        return D3D12_PRIMITIVE_TOPOLOGY_TYPE_LINE;
    case RenderPrimitiveTopology::TRIANGLE_LIST:
    case RenderPrimitiveTopology::TRIANGLE_STRIP:
    case RenderPrimitiveTopology::TRIANGLE_FAN:
        return D3D12_PRIMITIVE_TOPOLOGY_TYPE_TRIANGLE;
    default:
        return D3D12_PRIMITIVE_TOPOLOGY_TYPE_UNDEFINED;
    }
}

D3D_PRIMITIVE_TOPOLOGY toPrimitiveTopology(RenderPrimitiveTopology topology) {
    const auto value = static_cast<uint32_t>(topology);
    // Numbers 1 to 5 match Direct3D's point list, line list, line strip, triangle list and
    // triangle strip.
    return value >= 1 && value <= 5 ? static_cast<D3D_PRIMITIVE_TOPOLOGY>(value) : D3D_PRIMITIVE_TOPOLOGY_UNDEFINED;
}

bool describeGraphicsPipeline(const RenderGraphicsPipelineDesc& desc,
                              std::vector<D3D12_INPUT_ELEMENT_DESC>& inputElements,
                              D3D12_GRAPHICS_PIPELINE_STATE_DESC& stateDesc) {
    // The cull mode is checked before the first write to either output, so that a false return
    // leaves both as the caller passed them.
    D3D12_CULL_MODE cullMode = D3D12_CULL_MODE_NONE;
    switch (desc.cullMode) {
    case RenderCullMode::NONE:
    case RenderCullMode::FRONT:
    case RenderCullMode::BACK:
        cullMode = static_cast<D3D12_CULL_MODE>(desc.cullMode);
        break;
    default:
        return false;
    }

    stateDesc.BlendState = blendStateOf(desc);
    // All bits set lets every sample be written; a zero mask would discard all colour output.
    stateDesc.SampleMask = UINT_MAX;

    // Rasterizer fields not assigned here keep the caller's values, so the caller should pass a
    // zeroed description, as D3D12GraphicsPipeline does.
    D3D12_RASTERIZER_DESC& rasterizer = stateDesc.RasterizerState;
    rasterizer.FillMode = D3D12_FILL_MODE_SOLID;
    rasterizer.CullMode = cullMode;
    rasterizer.FrontCounterClockwise = desc.frontFace == RenderFrontFace::COUNTER_CLOCKWISE;
    rasterizer.DepthBias = desc.depthBias;
    rasterizer.DepthBiasClamp = desc.depthBiasClamp;
    rasterizer.SlopeScaledDepthBias = desc.slopeScaledDepthBias;
    rasterizer.DepthClipEnable = desc.depthClipEnabled;
    rasterizer.ConservativeRaster = D3D12_CONSERVATIVE_RASTERIZATION_MODE_OFF;

    stateDesc.DepthStencilState = depthStencilStateOf(desc);

    // The vector may still hold an earlier pipeline's elements. It gets its final size before the
    // loop, and its address is taken after it, because a resize can move the storage.
    inputElements.resize(desc.inputElementsCount);
    for (uint32_t i = 0; i < desc.inputElementsCount; i++) {
        const RenderInputElement& element = desc.inputElements[i];
        D3D12_INPUT_ELEMENT_DESC& d3d12Element = inputElements[i];
        // Clears what a reused entry still holds from the pipeline built before.
        d3d12Element = {};
        // Just the pointer is copied, so the description's semantic names must stay alive until
        // the pipeline has been created.
        d3d12Element.SemanticName = element.semanticName;
        d3d12Element.SemanticIndex = element.semanticIndex;
        d3d12Element.Format = static_cast<DXGI_FORMAT>(toDxgiFormat(element.format));
        d3d12Element.InputSlot = element.slotIndex;
        d3d12Element.AlignedByteOffset = element.alignedByteOffset;
        const bool instanced = perInstance(desc, element.slotIndex);
        d3d12Element.InputSlotClass =
            instanced ? D3D12_INPUT_CLASSIFICATION_PER_INSTANCE_DATA : D3D12_INPUT_CLASSIFICATION_PER_VERTEX_DATA;
        // Direct3D requires a step rate of 0 for per-vertex data; 1 moves to the next element with
        // each instance.
        d3d12Element.InstanceDataStepRate = instanced ? 1 : 0;
    }
    stateDesc.InputLayout = {inputElements.empty() ? nullptr : inputElements.data(),
                             static_cast<UINT>(inputElements.size())};

    const bool strip = desc.primitiveTopology == RenderPrimitiveTopology::LINE_STRIP ||
                       desc.primitiveTopology == RenderPrimitiveTopology::TRIANGLE_STRIP;
    stateDesc.IBStripCutValue = strip ? stripCut : D3D12_INDEX_BUFFER_STRIP_CUT_VALUE_DISABLED;
    stateDesc.PrimitiveTopologyType = toTopologyType(desc.primitiveTopology);

    const uint32_t targetCount = std::min(desc.renderTargetCount, RenderGraphicsPipelineDesc::MaxRenderTargets);
    stateDesc.NumRenderTargets = targetCount;
    for (uint32_t i = 0; i < targetCount; i++) {
        // Entries past the target count are not touched and must already be DXGI_FORMAT_UNKNOWN,
        // which is zero, so this too relies on a zeroed description.
        stateDesc.RTVFormats[i] = static_cast<DXGI_FORMAT>(toDxgiFormat(desc.renderTargetFormat[i]));
    }
    stateDesc.DSVFormat = static_cast<DXGI_FORMAT>(toDepthViewDxgiFormat(desc.depthTargetFormat));
    // A description that leaves the sample count at zero means one sample,
    // the only count a pipeline without multisampling can have.
    stateDesc.SampleDesc = {std::max(desc.multisampling.sampleCount, 1u), 0};
    stateDesc.NodeMask = 0;
    stateDesc.Flags = D3D12_PIPELINE_STATE_FLAG_NONE;
    return true;
}

} // namespace gpu
