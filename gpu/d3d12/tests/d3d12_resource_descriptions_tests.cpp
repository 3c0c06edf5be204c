/*
 * Checks the functions that turn the renderer's buffer, texture, view and sampler descriptions
 * into Direct3D 12 structures. The tests compare plain values and create no device, so they need
 * no GPU. Where a rule has several cases, the test walks a table whose rows hold an input beside
 * its expected result. Some rows hold unknown or out-of-range enum values, because the
 * translations must answer those with a defined fallback.
 */
#include "d3d12_resource_descriptions.hpp"

#include <gtest/gtest.h>

namespace {

using namespace gpu;

// Constant buffer views cover multiples of 256 bytes, so a size with the CONSTANT flag is rounded
// up: 100 becomes 256, 256 stays as it is and 257 becomes 512. Without the flag the size passes
// through unchanged, as 100 and 1 do.
TEST(D3D12BufferDescription, ConstantBuffersGrowToWhole256ByteUnits) {
    struct Case {
        uint64_t size;
        uint32_t flags;
        uint64_t width;
    };
    const Case cases[] = {
        {100, RenderBufferFlag::CONSTANT, 256}, {256, RenderBufferFlag::CONSTANT, 256},
        {257, RenderBufferFlag::CONSTANT, 512}, {100, RenderBufferFlag::VERTEX, 100},
        {1, RenderBufferFlag::NONE, 1},
    };
    for (const Case& c : cases) {
        const D3D12_RESOURCE_DESC resource = makeBufferResourceDesc({c.size, RenderHeapType::DEFAULT, c.flags, false});
        EXPECT_EQ(resource.Width, c.width) << c.size;
        // Direct3D 12 accepts a buffer only with the row-major layout, so these two fields must
        // not depend on the row.
        EXPECT_EQ(resource.Dimension, D3D12_RESOURCE_DIMENSION_BUFFER);
        EXPECT_EQ(resource.Layout, D3D12_TEXTURE_LAYOUT_ROW_MAJOR);
    }
}

TEST(D3D12BufferDescription, StartStateAndUnorderedAccessFollowHeapAndFlags) {
    struct Case {
        RenderHeapType heapType;
        uint32_t flags;
        D3D12_RESOURCE_STATES state;
        bool unorderedAccess;
    };
    // The heap decides first: Direct3D 12 requires upload heaps to start in GENERIC_READ and
    // readback heaps in COPY_DEST. In the default heap only an acceleration structure needs a
    // start state of its own. Unordered access is needed by the structure and its scratch memory,
    // which the GPU writes during a build, but not by the build input, which it just reads.
    const Case cases[] = {
        {RenderHeapType::DEFAULT, RenderBufferFlag::VERTEX, D3D12_RESOURCE_STATE_COMMON, false},
        {RenderHeapType::UPLOAD, RenderBufferFlag::NONE, D3D12_RESOURCE_STATE_GENERIC_READ, false},
        {RenderHeapType::READBACK, RenderBufferFlag::NONE, D3D12_RESOURCE_STATE_COPY_DEST, false},
        {RenderHeapType::GPU_UPLOAD, RenderBufferFlag::NONE, D3D12_RESOURCE_STATE_COMMON, false},
        {RenderHeapType::DEFAULT, RenderBufferFlag::ACCELERATION_STRUCTURE,
         D3D12_RESOURCE_STATE_RAYTRACING_ACCELERATION_STRUCTURE, true},
        {RenderHeapType::DEFAULT, RenderBufferFlag::ACCELERATION_STRUCTURE_SCRATCH, D3D12_RESOURCE_STATE_COMMON, true},
        {RenderHeapType::DEFAULT, RenderBufferFlag::UNORDERED_ACCESS, D3D12_RESOURCE_STATE_COMMON, true},
        {RenderHeapType::DEFAULT, RenderBufferFlag::ACCELERATION_STRUCTURE_INPUT, D3D12_RESOURCE_STATE_COMMON, false},
    };
    for (const Case& c : cases) {
        const RenderBufferDesc desc{64, c.heapType, c.flags, false};
        EXPECT_EQ(initialBufferState(desc), c.state) << static_cast<int>(c.heapType) << " " << c.flags;
        // Masking out the one bit keeps the check independent of whatever other flags the
        // description carries.
        EXPECT_EQ((makeBufferResourceDesc(desc).Flags & D3D12_RESOURCE_FLAG_ALLOW_UNORDERED_ACCESS) != 0,
                  c.unorderedAccess)
            << c.flags;
    }
}

TEST(D3D12TextureDescription, DimensionsLayoutAndFlags) {
    RenderTextureDesc desc;
    desc.dimension = RenderTextureDimension::TEXTURE_3D;
    desc.width = 8;
    desc.height = 4;
    // Depth and array size share the DepthOrArraySize field, so they get different values here: 2
    // must come out for the 3D texture, and 6 once the same description becomes 2D.
    desc.depth = 2;
    desc.arraySize = 6;
    desc.mipLevels = 3;
    desc.multisampling.sampleCount = 1;
    desc.format = RenderFormat::R8G8B8A8_UNORM;
    desc.flags = RenderTextureFlag::RENDER_TARGET | RenderTextureFlag::UNORDERED_ACCESS;
    D3D12_RESOURCE_DESC resource = makeTextureResourceDesc(desc);
    EXPECT_EQ(resource.Dimension, D3D12_RESOURCE_DIMENSION_TEXTURE3D);
    EXPECT_EQ(resource.DepthOrArraySize, 2);
    EXPECT_EQ(resource.MipLevels, 3);
    EXPECT_EQ(resource.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    EXPECT_EQ(resource.Layout, D3D12_TEXTURE_LAYOUT_UNKNOWN);
    EXPECT_EQ(resource.Flags, D3D12_RESOURCE_FLAG_ALLOW_RENDER_TARGET | D3D12_RESOURCE_FLAG_ALLOW_UNORDERED_ACCESS);

    desc.dimension = RenderTextureDimension::TEXTURE_2D;
    desc.textureArrangement = RenderTextureArrangement::ROW_MAJOR;
    // This replaces the two earlier flags instead of adding to them, since Direct3D 12 does not
    // allow a depth-stencil resource to be a render target or to have unordered access as well.
    desc.flags = RenderTextureFlag::DEPTH_TARGET;
    resource = makeTextureResourceDesc(desc);
    EXPECT_EQ(resource.Dimension, D3D12_RESOURCE_DIMENSION_TEXTURE2D);
    EXPECT_EQ(resource.DepthOrArraySize, 6);
    EXPECT_EQ(resource.Layout, D3D12_TEXTURE_LAYOUT_ROW_MAJOR);
    EXPECT_EQ(resource.Flags, D3D12_RESOURCE_FLAG_ALLOW_DEPTH_STENCIL);

    // An unknown dimension stays unknown in the result and is not turned into one of the real
    // dimensions.
    desc.dimension = RenderTextureDimension::UNKNOWN;
    EXPECT_EQ(makeTextureResourceDesc(desc).Dimension, D3D12_RESOURCE_DIMENSION_UNKNOWN);
}

TEST(D3D12TextureView, CountsAreCutToWhatTheTextureHas) {
    struct Case {
        uint32_t viewMips, mipSlice, viewLayers, arraySlice;
        uint32_t mips, layers;
    };
    // With 4 mips and 8 layers in the texture, 10 mips from slice 2 are cut to 4 - 2 = 2, and
    // 0xFFFFFFFF layers from index 3 to 8 - 3 = 5. An exact fit is left alone. Starts beyond the
    // end, slice 5 and index 9, must give 0, where a bare unsigned 4 - 5 would wrap to a huge
    // count.
    const Case cases[] = {
        {10, 2, 1, 0, 2, 1},
        {1, 0, 0xFFFFFFFF, 3, 1, 5},
        {4, 0, 8, 0, 4, 8},
        {1, 5, 1, 9, 0, 0},
    };
    RenderTextureDesc texture;
    texture.mipLevels = 4;
    texture.arraySize = 8;
    for (const Case& c : cases) {
        RenderTextureViewDesc view;
        view.mipLevels = c.viewMips;
        view.mipSlice = c.mipSlice;
        view.arraySize = c.viewLayers;
        view.arrayIndex = c.arraySlice;
        const D3D12ViewRange range = clampViewRange(view, texture);
        EXPECT_EQ(range.mipLevels, c.mips) << c.viewMips << " from " << c.mipSlice;
        EXPECT_EQ(range.arraySize, c.layers) << c.viewLayers << " from " << c.arraySlice;
    }
}

TEST(D3D12TextureView, SwizzlesBecomeTheShaderComponentMapping) {
    using S = RenderSwizzle;
    struct Case {
        RenderComponentMapping mapping;
        UINT expected;
    };
    // Sources 0 to 3 are the red, green, blue and alpha channels, 4 is a constant zero and 5 a
    // constant one. IDENTITY stands for the component's own channel, so an empty mapping equals R,
    // G, B, A. The last row shows that values outside the enum, 9 and 200, are treated as IDENTITY
    // too.
    const Case cases[] = {
        {{}, D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING},
        {{S::R, S::G, S::B, S::A}, D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING},
        {{S::A, S::B, S::G, S::R}, D3D12_ENCODE_SHADER_4_COMPONENT_MAPPING(3, 2, 1, 0)},
        {{S::R, S::R, S::R, S::ONE}, D3D12_ENCODE_SHADER_4_COMPONENT_MAPPING(0, 0, 0, 5)},
        {{S::ZERO, S::IDENTITY, S::IDENTITY, S::IDENTITY}, D3D12_ENCODE_SHADER_4_COMPONENT_MAPPING(4, 1, 2, 3)},
        {{static_cast<S>(9), S::IDENTITY, S::IDENTITY, static_cast<S>(200)}, D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING},
    };
    // Each component takes three bits and bit 12 is set in every encoding: 0 + (1 << 3) + (2 << 6)
    // + (3 << 9) + (1 << 12) = 0x1688. The texture view test on the device compares with the same
    // number.
    EXPECT_EQ(D3D12_DEFAULT_SHADER_4_COMPONENT_MAPPING, 0x1688u);
    for (const Case& c : cases) {
        EXPECT_EQ(makeShaderComponentMapping(c.mapping), c.expected);
    }
}

TEST(D3D12SamplerDescription, FiltersFromTheThreeModesUnlessAnisotropic) {
    struct Case {
        RenderFilter minFilter, magFilter;
        RenderMipmapMode mipmap;
        bool anisotropy, comparison;
        D3D12_FILTER expected;
    };
    const auto L = RenderFilter::LINEAR;
    const auto N = RenderFilter::NEAREST;
    // Without anisotropy the minifying, magnifying and mip modes each pick their part of the
    // filter. With it they no longer matter: three NEAREST modes still give ANISOTROPIC. The
    // comparison flag selects the COMPARISON variant of the filter in both situations.
    const Case cases[] = {
        {N, N, RenderMipmapMode::NEAREST, false, false, D3D12_FILTER_MIN_MAG_MIP_POINT},
        {L, L, RenderMipmapMode::LINEAR, false, false, D3D12_FILTER_MIN_MAG_MIP_LINEAR},
        {L, N, RenderMipmapMode::NEAREST, false, false, D3D12_FILTER_MIN_LINEAR_MAG_MIP_POINT},
        {N, L, RenderMipmapMode::LINEAR, false, false, D3D12_FILTER_MIN_POINT_MAG_MIP_LINEAR},
        {L, L, RenderMipmapMode::NEAREST, false, true, D3D12_FILTER_COMPARISON_MIN_MAG_LINEAR_MIP_POINT},
        {N, N, RenderMipmapMode::NEAREST, true, false, D3D12_FILTER_ANISOTROPIC},
        {L, N, RenderMipmapMode::LINEAR, true, true, D3D12_FILTER_COMPARISON_ANISOTROPIC},
    };
    for (const Case& c : cases) {
        RenderSamplerDesc desc;
        desc.minFilter = c.minFilter;
        desc.magFilter = c.magFilter;
        desc.mipmapMode = c.mipmap;
        desc.anisotropyEnabled = c.anisotropy;
        desc.comparisonEnabled = c.comparison;
        desc.maxAnisotropy = 16;
        const D3D12_SAMPLER_DESC sampler = makeSamplerDesc(desc);
        EXPECT_EQ(sampler.Filter, c.expected);
        // Each row asks for 16, but the value must only get through when anisotropy is enabled;
        // otherwise it becomes 1.
        EXPECT_EQ(sampler.MaxAnisotropy, c.anisotropy ? 16u : 1u);
    }
}

TEST(D3D12SamplerDescription, AddressModesComparisonAndBorderColours) {
    using A = RenderTextureAddressMode;
    RenderSamplerDesc desc;
    desc.addressU = A::MIRROR_ONCE;
    // An unknown address mode falls back to WRAP.
    desc.addressV = A::UNKNOWN;
    desc.addressW = A::BORDER;
    // The function is set while comparisonEnabled keeps its default, and NEVER is expected below:
    // the chosen function counts only once comparison is enabled.
    desc.comparisonFunc = RenderComparisonFunction::GREATER_EQUAL;
    desc.mipLODBias = -0.5f;
    desc.minLOD = 1.0f;
    desc.maxLOD = 7.0f;
    D3D12_SAMPLER_DESC sampler = makeSamplerDesc(desc);
    EXPECT_EQ(sampler.AddressU, D3D12_TEXTURE_ADDRESS_MODE_MIRROR_ONCE);
    EXPECT_EQ(sampler.AddressV, D3D12_TEXTURE_ADDRESS_MODE_WRAP);
    EXPECT_EQ(sampler.AddressW, D3D12_TEXTURE_ADDRESS_MODE_BORDER);
    EXPECT_EQ(sampler.ComparisonFunc, D3D12_COMPARISON_FUNC_NEVER);
    EXPECT_EQ(sampler.MipLODBias, -0.5f);
    EXPECT_EQ(sampler.MinLOD, 1.0f);
    EXPECT_EQ(sampler.MaxLOD, 7.0f);

    struct Comparison {
        RenderComparisonFunction function;
        D3D12_COMPARISON_FUNC expected;
    };
    const Comparison comparisons[] = {
        {RenderComparisonFunction::LESS, D3D12_COMPARISON_FUNC_LESS},
        {RenderComparisonFunction::ALWAYS, D3D12_COMPARISON_FUNC_ALWAYS},
        {RenderComparisonFunction::NEVER, D3D12_COMPARISON_FUNC_NEVER},
        {RenderComparisonFunction::UNKNOWN, D3D12_COMPARISON_FUNC_NEVER},
        {static_cast<RenderComparisonFunction>(9), D3D12_COMPARISON_FUNC_NEVER},
    };
    // From here on the function is passed through. UNKNOWN and the out-of-range value 9 still end
    // as NEVER.
    desc.comparisonEnabled = true;
    for (const Comparison& c : comparisons) {
        desc.comparisonFunc = c.function;
        EXPECT_EQ(makeSamplerDesc(desc).ComparisonFunc, c.expected) << static_cast<int>(c.function);
    }

    struct Border {
        RenderBorderColor color;
        float rgba[4];
    };
    const Border borders[] = {
        {RenderBorderColor::TRANSPARENT_BLACK, {0, 0, 0, 0}}, {RenderBorderColor::OPAQUE_BLACK, {0, 0, 0, 1}},
        {RenderBorderColor::OPAQUE_WHITE, {1, 1, 1, 1}},      {RenderBorderColor::UNKNOWN, {0, 0, 0, 0}},
        {static_cast<RenderBorderColor>(7), {0, 0, 0, 0}},
    };
    // The sampler structure holds the border as four floats, so each named colour is spelled out
    // per channel. UNKNOWN and the out-of-range value 7 give transparent black.
    for (const Border& b : borders) {
        desc.borderColor = b.color;
        sampler = makeSamplerDesc(desc);
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(sampler.BorderColor[i], b.rgba[i]) << static_cast<int>(b.color) << " channel " << i;
        }
    }
}

} // namespace
