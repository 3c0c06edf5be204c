/*
 * Translates interface formats into Metal pixel, vertex and index formats, and Metal pixel formats
 * back. The two forward table lookups use the numeric format value as an index and turn a value
 * past the end into Invalid. The way back is a switch, because several interface formats share one
 * Metal format and a single one has to be chosen. The row alignment for linear textures builds on
 * the pixel mapping: it asks the device about the mapped format and falls back to a guess by GPU
 * family. The functions keep no state, so they can be called in any order.
 */
#include "gpu/metal/metal_mappings.hpp"

#include <array>

namespace gpu {

namespace {

using P = MetalPixelFormat;
using V = MetalVertexFormat;
using F = RenderFormat;

// Indexed by interface format value.
constexpr std::array<P, 75> pixel_formats = {
    P::Invalid,
    P::RGBA32Float,
    P::RGBA32Float,
    P::RGBA32Uint,
    P::RGBA32Sint,
    P::RGBA32Float,
    P::RGBA32Float,
    P::RGBA32Uint,
    P::RGBA32Sint,
    P::RGBA16Float,
    P::RGBA16Float,
    P::RGBA16Unorm,
    P::RGBA16Uint,
    P::RGBA16Snorm,
    P::RGBA16Sint,
    P::RG32Float,
    P::RG32Float,
    P::RG32Uint,
    P::RG32Sint,
    P::RGBA8Unorm,
    P::RGBA8Unorm,
    P::RGBA8Uint,
    P::RGBA8Snorm,
    P::RGBA8Sint,
    P::BGRA8Unorm,
    P::RG16Float,
    P::RG16Float,
    P::RG16Unorm,
    P::RG16Uint,
    P::RG16Snorm,
    P::RG16Sint,
    P::R32Float,
    P::Depth32Float,
    P::Depth32Float_Stencil8,
    P::R32Float,
    P::R32Uint,
    P::R32Sint,
    P::RG8Unorm,
    P::RG8Unorm,
    P::RG8Uint,
    P::RG8Snorm,
    P::RG8Sint,
    P::R16Float,
    P::R16Float,
    P::Depth16Unorm,
    P::R16Unorm,
    P::R16Uint,
    P::R16Snorm,
    P::R16Sint,
    P::R8Unorm,
    P::R8Unorm,
    P::R8Uint,
    P::R8Snorm,
    P::R8Sint,
    P::BC1_RGBA,
    P::BC1_RGBA,
    P::BC1_RGBA_sRGB,
    P::BC2_RGBA,
    P::BC2_RGBA,
    P::BC2_RGBA_sRGB,
    P::BC3_RGBA,
    P::BC3_RGBA,
    P::BC3_RGBA_sRGB,
    P::BC4_RUnorm,
    P::BC4_RUnorm,
    P::BC4_RSnorm,
    P::BC5_RGUnorm,
    P::BC5_RGUnorm,
    P::BC5_RGSnorm,
    P::BC6H_RGBFloat,
    P::BC6H_RGBUfloat,
    P::BC6H_RGBFloat,
    P::BC7_RGBAUnorm,
    P::BC7_RGBAUnorm,
    P::BC7_RGBAUnorm_sRGB,
};

// Indexed by interface format value; typeless, depth and block-compressed
// formats have no vertex format.
constexpr std::array<V, 54> vertex_formats = {
    V::Invalid,
    V::Invalid,
    V::Float4,
    V::UInt4,
    V::Int4,
    V::Invalid,
    V::Float3,
    V::UInt3,
    V::Int3,
    V::Invalid,
    V::Half4,
    V::UShort4Normalized,
    V::UShort4,
    V::Short4Normalized,
    V::Short4,
    V::Invalid,
    V::Float2,
    V::UInt2,
    V::Int2,
    V::Invalid,
    V::UChar4Normalized,
    V::UChar4,
    V::Char4Normalized,
    V::Char4,
    V::UChar4Normalized_BGRA,
    V::Invalid,
    V::Half2,
    V::UShort2Normalized,
    V::UShort2,
    V::Short2Normalized,
    V::Short2,
    V::Invalid,
    V::Invalid,
    V::Invalid,
    V::Float,
    V::UInt,
    V::Int,
    V::Invalid,
    V::UChar2Normalized,
    V::UChar2,
    V::Char2Normalized,
    V::Char2,
    V::Invalid,
    V::Half,
    V::Invalid,
    V::UShortNormalized,
    V::UShort,
    V::ShortNormalized,
    V::Short,
    V::Invalid,
    V::UCharNormalized,
    V::UChar,
    V::CharNormalized,
    V::Char,
};

} // namespace

// Position is the contract: inserting or dropping a table entry shifts every format after it.
// Value 24 gives BGRA8Unorm, and value 6, a three-component float format, gives the four-component
// RGBA32Float. Texel size can therefore differ between the interface format and the Metal one.
MetalPixelFormat mapPixelFormat(RenderFormat format) {
    const auto index = static_cast<size_t>(format);
    // The index is unsigned, so one comparison is enough: 75, the first value past the table, and
    // 0xFFFFFFFF both end at Invalid.
    return index < pixel_formats.size() ? pixel_formats[index] : P::Invalid;
}

// Not an exact inverse of mapPixelFormat. Where several interface formats lead to one Metal
// format, a typed one is returned: RGBA32Float stands at 1, 2, 5 and 6 in the table and comes back
// as 2. Formats without a case, such as RGBA8Unorm_sRGB, give UNKNOWN. createClearPipelineKey
// packs the result into seven bits, so changing a returned value changes the keys too.
RenderFormat mapRenderFormat(MetalPixelFormat format) {
    switch (format) {
    case P::RGBA32Float:
        return F::R32G32B32A32_FLOAT;
    case P::RGBA32Uint:
        return F::R32G32B32A32_UINT;
    case P::RGBA32Sint:
        return F::R32G32B32A32_SINT;
    case P::RGBA16Float:
        return F::R16G16B16A16_FLOAT;
    case P::RGBA16Unorm:
        return F::R16G16B16A16_UNORM;
    case P::RGBA16Uint:
        return F::R16G16B16A16_UINT;
    case P::RGBA16Snorm:
        return F::R16G16B16A16_SNORM;
    case P::RGBA16Sint:
        return F::R16G16B16A16_SINT;
    case P::RG32Float:
        return F::R32G32_FLOAT;
    case P::RG32Uint:
        return F::R32G32_UINT;
    case P::RG32Sint:
        return F::R32G32_SINT;
    case P::RGBA8Unorm:
        return F::R8G8B8A8_UNORM;
    case P::RGBA8Uint:
        return F::R8G8B8A8_UINT;
    case P::RGBA8Snorm:
        return F::R8G8B8A8_SNORM;
    case P::RGBA8Sint:
        return F::R8G8B8A8_SINT;
    case P::BGRA8Unorm:
        return F::B8G8R8A8_UNORM;
    case P::RG16Float:
        return F::R16G16_FLOAT;
    case P::RG16Unorm:
        return F::R16G16_UNORM;
    case P::RG16Uint:
        return F::R16G16_UINT;
    case P::RG16Snorm:
        return F::R16G16_SNORM;
    case P::RG16Sint:
        return F::R16G16_SINT;
    case P::Depth32Float:
        return F::D32_FLOAT;
    case P::Depth32Float_Stencil8:
        return F::D32_FLOAT_S8_UINT;
    // The table holds R32Float at 31, for the typeless format, and at 34; the typed one is
    // returned. The depth format at 32 has a Metal format of its own and so survives the round
    // trip.
    case P::R32Float:
        return F::R32_FLOAT;
    case P::R32Uint:
        return F::R32_UINT;
    case P::R32Sint:
        return F::R32_SINT;
    case P::RG8Unorm:
        return F::R8G8_UNORM;
    case P::RG8Uint:
        return F::R8G8_UINT;
    case P::RG8Snorm:
        return F::R8G8_SNORM;
    case P::RG8Sint:
        return F::R8G8_SINT;
    case P::R16Float:
        return F::R16_FLOAT;
    case P::Depth16Unorm:
        return F::D16_UNORM;
    case P::R16Unorm:
        return F::R16_UNORM;
    case P::R16Uint:
        return F::R16_UINT;
    case P::R16Snorm:
        return F::R16_SNORM;
    case P::R16Sint:
        return F::R16_SINT;
    case P::R8Unorm:
        return F::R8_UNORM;
    case P::R8Uint:
        return F::R8_UINT;
    case P::R8Snorm:
        return F::R8_SNORM;
    case P::R8Sint:
        return F::R8_SINT;
    case P::BC1_RGBA:
        return F::BC1_UNORM;
    case P::BC1_RGBA_sRGB:
        return F::BC1_UNORM_SRGB;
    case P::BC2_RGBA:
        return F::BC2_UNORM;
    case P::BC2_RGBA_sRGB:
        return F::BC2_UNORM_SRGB;
    case P::BC3_RGBA:
        return F::BC3_UNORM;
    case P::BC3_RGBA_sRGB:
        return F::BC3_UNORM_SRGB;
    case P::BC4_RUnorm:
        return F::BC4_UNORM;
    case P::BC4_RSnorm:
        return F::BC4_SNORM;
    case P::BC5_RGUnorm:
        return F::BC5_UNORM;
    case P::BC5_RGSnorm:
        return F::BC5_SNORM;
    case P::BC6H_RGBUfloat:
        return F::BC6H_UF16;
    // The signed format stands at both 69 and 71 in the table, the unsigned one only at 70. The
    // typeless 69 therefore comes back as the signed 71.
    case P::BC6H_RGBFloat:
        return F::BC6H_SF16;
    case P::BC7_RGBAUnorm:
        return F::BC7_UNORM;
    case P::BC7_RGBAUnorm_sRGB:
        return F::BC7_UNORM_SRGB;
    default:
        return F::UNKNOWN;
    }
}

// This table stops at 53, the last uncompressed format, so block-compressed formats from 54 on get
// Invalid from the bounds check and not from entries of their own. Three-component formats keep
// their count here, unlike in mapPixelFormat: value 6 is Float3, not a four-component format.
MetalVertexFormat mapVertexFormat(RenderFormat format) {
    const auto index = static_cast<size_t>(format);
    return index < vertex_formats.size() ? vertex_formats[index] : V::Invalid;
}

// There is no error result: anything but R32_UINT, UNKNOWN included, is taken as 16-bit indices.
// Callers have to make sure beforehand that the format is an index format.
MetalIndexType mapIndexFormat(RenderFormat format) {
    return format == F::R32_UINT ? MetalIndexType::UInt32 : MetalIndexType::UInt16;
}

// Apple's third GPU family allows 16-byte rows; every other device, and one
// that cannot say, gets 64, which suits them all.
uint64_t alignmentForRenderFormat(const MetalLinearTextureQueries& device, RenderFormat format) {
    // The device is asked about the Metal format, since that is what the texture will have. Zero
    // means it gave no minimum, and only then does the family decide. Any other answer is returned
    // unchanged, even one below 16 such as 4.
    const uint64_t minimum = device.minimumLinearTextureAlignment(mapPixelFormat(format));
    if (minimum != 0)
        return minimum;
    // An empty optional counts as a no. Guessing 64 for a device that would take 16 only costs
    // padding, because 64 is a multiple of 16.
    return device.supportsFamily(MetalGPUFamily::Apple3).value_or(false) ? 16 : 64;
}

} // namespace gpu
