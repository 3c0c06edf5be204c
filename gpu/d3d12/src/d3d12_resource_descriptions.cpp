/*
 * Converts buffer, texture, view and sampler descriptions into their Direct3D 12 counterparts. The
 * functions keep no state and work only from their arguments, so they can be called in any order.
 * Several enumerations are converted by casting and therefore depend on the interface's numbers
 * matching Direct3D's; address modes and comparison functions outside the accepted values get a
 * fixed fallback instead of being passed on.
 */
#include "d3d12_resource_descriptions.hpp"

#include "gpu/d3d12/d3d12_format.hpp"

#include <algorithm>
#include <cstring>

namespace gpu {

namespace {

// Constant buffer views cover whole 256-byte units.
constexpr uint64_t constantBufferAlignment = 256;
// Acceleration structure builds write both the result and the scratch memory through unordered
// access, so either use needs the resource flag even when UNORDERED_ACCESS was not asked for.
constexpr uint32_t unorderedAccessBufferFlags = RenderBufferFlag::ACCELERATION_STRUCTURE |
                                                RenderBufferFlag::ACCELERATION_STRUCTURE_SCRATCH |
                                                RenderBufferFlag::UNORDERED_ACCESS;

// The mapping values for memory components 0 to 3 are the numbers 0 to 3, so returning the channel
// for any other swizzle leaves that channel showing its own component.
UINT componentSource(RenderSwizzle swizzle, UINT channel) {
    switch (swizzle) {
    case RenderSwizzle::ZERO:
        return D3D12_SHADER_COMPONENT_MAPPING_FORCE_VALUE_0;
    case RenderSwizzle::ONE:
        return D3D12_SHADER_COMPONENT_MAPPING_FORCE_VALUE_1;
    case RenderSwizzle::R:
        return D3D12_SHADER_COMPONENT_MAPPING_FROM_MEMORY_COMPONENT_0;
    case RenderSwizzle::G:
        return D3D12_SHADER_COMPONENT_MAPPING_FROM_MEMORY_COMPONENT_1;
    case RenderSwizzle::B:
        return D3D12_SHADER_COMPONENT_MAPPING_FROM_MEMORY_COMPONENT_2;
    case RenderSwizzle::A:
        return D3D12_SHADER_COMPONENT_MAPPING_FROM_MEMORY_COMPONENT_3;
    default:
        return channel;
    }
}

// The listed modes are cast, so their numbers must equal Direct3D's. Anything else, the wrap mode
// included, becomes WRAP.
D3D12_TEXTURE_ADDRESS_MODE toAddressMode(RenderTextureAddressMode mode) {
    switch (mode) {
    case RenderTextureAddressMode::MIRROR:
    case RenderTextureAddressMode::CLAMP:
    case RenderTextureAddressMode::BORDER:
    case RenderTextureAddressMode::MIRROR_ONCE:
        return static_cast<D3D12_TEXTURE_ADDRESS_MODE>(mode);
    default:
        return D3D12_TEXTURE_ADDRESS_MODE_WRAP;
    }
}

} // namespace

D3D12_COMPARISON_FUNC toComparisonFunction(RenderComparisonFunction function) {
    const auto value = static_cast<uint32_t>(function);
    // Direct3D numbers the functions from NEVER = 1 to ALWAYS = 8. Values 2 to 8 pass through; 1
    // already means NEVER, and 0 or 9 fall back to it.
    return value >= 2 && value <= 8 ? static_cast<D3D12_COMPARISON_FUNC>(value) : D3D12_COMPARISON_FUNC_NEVER;
}

D3D12_RESOURCE_DESC makeBufferResourceDesc(const RenderBufferDesc& desc) {
    D3D12_RESOURCE_DESC resource = {};
    resource.Dimension = D3D12_RESOURCE_DIMENSION_BUFFER;
    resource.Width = desc.size;
    if (desc.flags & RenderBufferFlag::CONSTANT) {
        // A view of the whole buffer must not reach past its end, so the size grows to what the
        // view covers: 300 bytes become 512, and 256 stay 256. Other buffers keep the exact size
        // asked for.
        resource.Width = (desc.size + constantBufferAlignment - 1) / constantBufferAlignment * constantBufferAlignment;
    }
    // Direct3D 12 accepts a buffer only with these values: height, depth, mip count and sample
    // count of 1, no format and a row-major layout.
    resource.Height = 1;
    resource.DepthOrArraySize = 1;
    resource.MipLevels = 1;
    resource.Format = DXGI_FORMAT_UNKNOWN;
    resource.SampleDesc.Count = 1;
    resource.Layout = D3D12_TEXTURE_LAYOUT_ROW_MAJOR;
    if (desc.flags & unorderedAccessBufferFlags) {
        resource.Flags = D3D12_RESOURCE_FLAG_ALLOW_UNORDERED_ACCESS;
    }
    return resource;
}

// Acceleration structure buffers have to be created in their own state and stay in it. COMMON is
// zero, so for other buffers the OR below yields exactly the state Direct3D 12 requires of the
// heap: GENERIC_READ for upload, COPY_DEST for readback.
D3D12_RESOURCE_STATES initialBufferState(const RenderBufferDesc& desc) {
    D3D12_RESOURCE_STATES state = (desc.flags & RenderBufferFlag::ACCELERATION_STRUCTURE)
                                      ? D3D12_RESOURCE_STATE_RAYTRACING_ACCELERATION_STRUCTURE
                                      : D3D12_RESOURCE_STATE_COMMON;
    if (desc.heapType == RenderHeapType::UPLOAD) {
        state |= D3D12_RESOURCE_STATE_GENERIC_READ;
    } else if (desc.heapType == RenderHeapType::READBACK) {
        state |= D3D12_RESOURCE_STATE_COPY_DEST;
    }
    return state;
}

D3D12_RESOURCE_DESC makeTextureResourceDesc(const RenderTextureDesc& desc) {
    D3D12_RESOURCE_DESC resource = {};
    switch (desc.dimension) {
    case RenderTextureDimension::TEXTURE_1D:
        resource.Dimension = D3D12_RESOURCE_DIMENSION_TEXTURE1D;
        break;
    case RenderTextureDimension::TEXTURE_2D:
        resource.Dimension = D3D12_RESOURCE_DIMENSION_TEXTURE2D;
        break;
    case RenderTextureDimension::TEXTURE_3D:
        resource.Dimension = D3D12_RESOURCE_DIMENSION_TEXTURE3D;
        break;
    default:
        resource.Dimension = D3D12_RESOURCE_DIMENSION_UNKNOWN;
        break;
    }
    resource.Width = desc.width;
    resource.Height = desc.height;
    // Direct3D keeps depth and layer count in one field, so a 3D texture gives its depth and its
    // arraySize is ignored. The field has 16 bits, as has the mip count, and larger values do not
    // survive the cast.
    const uint32_t depthOrArraySize =
        desc.dimension == RenderTextureDimension::TEXTURE_3D ? desc.depth : desc.arraySize;
    resource.DepthOrArraySize = static_cast<UINT16>(depthOrArraySize);
    resource.MipLevels = static_cast<UINT16>(desc.mipLevels);
    resource.Format = static_cast<DXGI_FORMAT>(toDxgiFormat(desc.format));
    resource.SampleDesc.Count = desc.multisampling.sampleCount;
    // The unknown layout leaves the arrangement of texels to the driver; row-major is used only on
    // request.
    resource.Layout = desc.textureArrangement == RenderTextureArrangement::ROW_MAJOR ? D3D12_TEXTURE_LAYOUT_ROW_MAJOR
                                                                                     : D3D12_TEXTURE_LAYOUT_UNKNOWN;
    if (desc.flags & RenderTextureFlag::RENDER_TARGET) {
        resource.Flags |= D3D12_RESOURCE_FLAG_ALLOW_RENDER_TARGET;
    }
    if (desc.flags & RenderTextureFlag::DEPTH_TARGET) {
        resource.Flags |= D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL;
    }
    if (desc.flags & RenderTextureFlag::UNORDERED_ACCESS) {
        resource.Flags |= D3D12_RESOURCE_FLAG_ALLOW_UNORDERED_ACCESS;
    }
    return resource;
}

D3D12_CLEAR_VALUE makeClearValue(const RenderClearValue& value, bool depthTarget) {
    D3D12_CLEAR_VALUE clear = {};
    clear.Format = static_cast<DXGI_FORMAT>(toDxgiFormat(value.format));
    // Colour and depth-stencil share the same memory in the structure, so only the kind that fits
    // the target may be written.
    if (depthTarget) {
        clear.DepthStencil.Depth = value.depth;
        clear.DepthStencil.Stencil = value.stencil;
    } else {
        // Stops the build if the two colour types ever differ in size, since the copy below would
        // then read or write past one of them.
        static_assert(sizeof(value.color) == sizeof(clear.Color));
        std::memcpy(clear.Color, &value.color, sizeof(clear.Color));
    }
    return clear;
}

D3D12ViewRange clampViewRange(const RenderTextureViewDesc& view, const RenderTextureDesc& texture) {
    // A first level or layer past the texture's end leaves nothing to view.
    const uint32_t mipsLeft = texture.mipLevels > view.mipSlice ? texture.mipLevels - view.mipSlice : 0;
    // Comparing before subtracting keeps the unsigned result from wrapping round to a huge count.
    const uint32_t layersLeft = texture.arraySize > view.arrayIndex ? texture.arraySize - view.arrayIndex : 0;
    // With 10 mip levels and a first level of 7, a request for 5 gives 3. A request for the
    // largest count therefore means everything that is left.
    return {std::min(view.mipLevels, mipsLeft), std::min(view.arraySize, layersLeft)};
}

UINT makeShaderComponentMapping(const RenderComponentMapping& mapping) {
    // Each channel takes three bits, red lowest. The identity mapping is 0 | 1 << 3 | 2 << 6 | 3
    // << 9 plus the always-set bit 12, which makes 0x1688; that bit tells a real mapping from
    // zeroed memory.
    return componentSource(mapping.r, 0) | componentSource(mapping.g, 1) << 3 | componentSource(mapping.b, 2) << 6 |
           componentSource(mapping.a, 3) << 9 | D3D12_SHADER_COMPONENT_MAPPING_ALWAYS_SET_BIT_AVOIDING_ZEROMEM_MISTAKES;
}

D3D12_SAMPLER_DESC makeSamplerDesc(const RenderSamplerDesc& desc) {
    D3D12_SAMPLER_DESC sampler = {};
    // Anisotropic filtering replaces the separate minification, magnification and mip choices, so
    // those three fields are read only in the other branch.
    if (desc.anisotropyEnabled) {
        sampler.Filter = desc.comparisonEnabled ? D3D12_FILTER_COMPARISON_ANISOTROPIC : D3D12_FILTER_ANISOTROPIC;
    } else {
        UINT filter = 0;
        // These are the bits of D3D12_FILTER: linear for all three gives 0x10 | 0x4 | 0x1 = 0x15,
        // and comparison makes it 0x95. With none set, the value is point filtering throughout.
        filter |= desc.minFilter == RenderFilter::LINEAR ? 0x10 : 0;
        filter |= desc.magFilter == RenderFilter::LINEAR ? 0x4 : 0;
        filter |= desc.mipmapMode == RenderMipmapMode::LINEAR ? 0x1 : 0;
        filter |= desc.comparisonEnabled ? 0x80 : 0;
        sampler.Filter = static_cast<D3D12_FILTER>(filter);
    }
    sampler.AddressU = toAddressMode(desc.addressU);
    sampler.AddressV = toAddressMode(desc.addressV);
    sampler.AddressW = toAddressMode(desc.addressW);
    sampler.MipLODBias = desc.mipLODBias;
    sampler.MaxAnisotropy = desc.anisotropyEnabled ? desc.maxAnisotropy : 1;
    sampler.ComparisonFunc =
        desc.comparisonEnabled ? toComparisonFunction(desc.comparisonFunc) : D3D12_COMPARISON_FUNC_NEVER;
    const float one = desc.borderColor == RenderBorderColor::OPAQUE_WHITE ? 1.0f : 0.0f;
    // Opaque black and transparent black share the colour 0 and differ only in alpha. A border
    // colour outside these three becomes transparent black, as its alpha stays 0.
    const bool known = desc.borderColor == RenderBorderColor::TRANSPARENT_BLACK ||
                       desc.borderColor == RenderBorderColor::OPAQUE_BLACK ||
                       desc.borderColor == RenderBorderColor::OPAQUE_WHITE;
    sampler.BorderColor[0] = sampler.BorderColor[1] = sampler.BorderColor[2] = one;
    sampler.BorderColor[3] = known && desc.borderColor != RenderBorderColor::TRANSPARENT_BLACK ? 1.0f : 0.0f;
    sampler.MinLOD = desc.minLOD;
    sampler.MaxLOD = desc.maxLOD;
    return sampler;
}

} // namespace gpu
