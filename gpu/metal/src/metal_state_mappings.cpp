/*
 * Translates texture types, sampler settings, topology, blending, stencil and colour-write state
 * into Metal values. Three techniques are used: a switch where names are matched one by one, a
 * table indexed by the interface value, and a subtraction of one where both enumerations run in
 * the same order. The last two depend on the numeric values of the interface enumerations, so
 * renumbering those breaks them without a compile error. Values out of range end at a fixed
 * fallback.
 */
#include "gpu/metal/metal_mappings.hpp"

#include <array>

namespace gpu {

namespace {

// The table size is deduced, so the bound follows when a table grows. An entry's position must
// equal the interface value it stands for.
template <typename To, size_t N, typename From>
To lookup(const std::array<To, N>& table, From value, To fallback) {
    const auto index = static_cast<size_t>(value);
    return index < N ? table[index] : fallback;
}

// For the enumerations that follow Metal's order one value later, from
// `lowest` to `highest`.
template <typename To, typename From>
To one_value_earlier(From value, uint32_t lowest, uint32_t highest, To fallback) {
    const auto number = static_cast<uint32_t>(value);
    // The range is checked before subtracting, so with a lowest value of at least 1 a zero cannot
    // wrap around.
    return number < lowest || number > highest ? fallback : static_cast<To>(number - 1);
}

} // namespace

// Sample count matters only for 2D textures, and 3D textures ignore the array size as well. An
// array size of 0 is treated like 1, and an unknown dimension becomes plain 2D.
MetalTextureType mapTextureType(RenderTextureDimension dimension, uint32_t sampleCount, uint32_t arraySize) {
    const bool multisampled = sampleCount >= 2;
    switch (dimension) {
    case RenderTextureDimension::TEXTURE_1D:
        return arraySize > 1 ? MetalTextureType::Type1DArray : MetalTextureType::Type1D;
    case RenderTextureDimension::TEXTURE_2D:
        if (arraySize < 2)
            return multisampled ? MetalTextureType::Type2DMultisample : MetalTextureType::Type2D;
        return multisampled ? MetalTextureType::Type2DMultisampleArray : MetalTextureType::Type2DArray;
    case RenderTextureDimension::TEXTURE_3D:
        return MetalTextureType::Type3D;
    default:
        return MetalTextureType::Type2D;
    }
}

// A cube has six faces: a view over more than six slices is a cube array.
MetalTextureType mapTextureViewType(RenderTextureViewDimension dimension, uint32_t sampleCount, uint32_t arraySize) {
    // Cubes are taken out first because mapTextureType has no case for them. Six slices give a
    // cube and twelve a cube array; the sample count plays no part.
    if (dimension == RenderTextureViewDimension::TEXTURE_CUBE)
        return arraySize < 7 ? MetalTextureType::TypeCube : MetalTextureType::TypeCubeArray;
    // The cast relies on both dimension enumerations giving 1D, 2D and 3D the same numbers.
    return mapTextureType(static_cast<RenderTextureDimension>(dimension), sampleCount, arraySize);
}

// Metal offers just these three border colours, so every other value becomes transparent black.
MetalSamplerBorderColor mapSamplerBorderColor(RenderBorderColor color) {
    switch (color) {
    case RenderBorderColor::OPAQUE_BLACK:
        return MetalSamplerBorderColor::OpaqueBlack;
    case RenderBorderColor::OPAQUE_WHITE:
        return MetalSamplerBorderColor::OpaqueWhite;
    default:
        return MetalSamplerBorderColor::TransparentBlack;
    }
}

MetalSamplerMinMagFilter mapSamplerMinMagFilter(RenderFilter filter) {
    return filter == RenderFilter::LINEAR ? MetalSamplerMinMagFilter::Linear : MetalSamplerMinMagFilter::Nearest;
}

// Metal's NotMipmapped filter is never returned; a sampler without mipmaps has to be limited by
// other means.
MetalSamplerMipFilter mapSamplerMipFilter(RenderMipmapMode mode) {
    return mode == RenderMipmapMode::LINEAR ? MetalSamplerMipFilter::Linear : MetalSamplerMipFilter::Nearest;
}

// Repeat serves both as the wrapping mode and as the fallback for unknown values.
MetalSamplerAddressMode mapSamplerAddressMode(RenderTextureAddressMode mode) {
    switch (mode) {
    case RenderTextureAddressMode::MIRROR:
        return MetalSamplerAddressMode::MirrorRepeat;
    case RenderTextureAddressMode::CLAMP:
        return MetalSamplerAddressMode::ClampToEdge;
    case RenderTextureAddressMode::BORDER:
        return MetalSamplerAddressMode::ClampToBorderColor;
    case RenderTextureAddressMode::MIRROR_ONCE:
        return MetalSamplerAddressMode::MirrorClampToEdge;
    default:
        return MetalSamplerAddressMode::Repeat;
    }
}

// Values 1 to 8 become Metal's 0 to 7, from Never to Always: 2 turns into 1, Less. An unset 0 also
// gives Never.
MetalCompareFunction mapCompareFunction(RenderComparisonFunction function) {
    return one_value_earlier(function, 1, 8, MetalCompareFunction::Never);
}

// Lists and strips share a class, since the class names only the kind of primitive.
// mapPrimitiveType keeps them apart, and the two must agree on the kind for each topology; both
// use Point for unknown values.
MetalPrimitiveTopologyClass mapPrimitiveTopologyClass(RenderPrimitiveTopology topology) {
    switch (topology) {
    case RenderPrimitiveTopology::LINE_LIST:
    case RenderPrimitiveTopology::LINE_STRIP:
        return MetalPrimitiveTopologyClass::Line;
    case RenderPrimitiveTopology::TRIANGLE_LIST:
    case RenderPrimitiveTopology::TRIANGLE_STRIP:
        return MetalPrimitiveTopologyClass::Triangle;
    default:
        return MetalPrimitiveTopologyClass::Point;
    }
}

MetalPrimitiveType mapPrimitiveType(RenderPrimitiveTopology topology) {
    // The first entry serves the value 0, so the real topologies start at index 1.
    static constexpr std::array<MetalPrimitiveType, 6> table = {
        MetalPrimitiveType::Point,     MetalPrimitiveType::Point,    MetalPrimitiveType::Line,
        MetalPrimitiveType::LineStrip, MetalPrimitiveType::Triangle, MetalPrimitiveType::TriangleStrip,
    };
    return lookup(table, topology, MetalPrimitiveType::Point);
}

MetalBlendOperation mapBlendOperation(RenderBlendOperation operation) {
    // Value 0 shares Add with value 1, so an operation left at zero still blends by adding.
    static constexpr std::array<MetalBlendOperation, 6> table = {
        MetalBlendOperation::Add,      MetalBlendOperation::Add,
        MetalBlendOperation::Subtract, MetalBlendOperation::ReverseSubtract,
        MetalBlendOperation::Min,      MetalBlendOperation::Max,
    };
    return lookup(table, operation, MetalBlendOperation::Add);
}

MetalBlendFactor mapBlendFactor(RenderBlend blend) {
    using B = MetalBlendFactor;
    // A table is needed because the orders differ: here destination alpha, at 7 and 8, comes
    // before destination colour, at 9 and 10, while Metal puts colour first. Values 0 and 1 both
    // give Zero.
    static constexpr std::array<B, 18> table = {
        B::Zero,
        B::Zero,
        B::One,
        B::SourceColor,
        B::OneMinusSourceColor,
        B::SourceAlpha,
        B::OneMinusSourceAlpha,
        B::DestinationAlpha,
        B::OneMinusDestinationAlpha,
        B::DestinationColor,
        B::OneMinusDestinationColor,
        B::SourceAlphaSaturated,
        B::BlendColor,
        B::OneMinusBlendColor,
        B::Source1Color,
        B::OneMinusSource1Color,
        B::Source1Alpha,
        B::OneMinusSource1Alpha,
    };
    return lookup(table, blend, B::Zero);
}

// The range starts at 2, not 1, because 1 would become 0, which is Metal's Keep and also the
// fallback. So 2 becomes 1, Zero, and 8 becomes 7, the last Metal operation.
MetalStencilOperation mapStencilOperation(RenderStencilOp operation) {
    return one_value_earlier(operation, 2, 8, MetalStencilOperation::Keep);
}

// The interface counts red from the low bit, Metal from the high one.
uint64_t mapColorWriteMask(uint8_t writeMask) {
    // The bit order is reversed, so each bit is moved by itself: red and green, 3 in the
    // interface, become 8 + 4 = 12. Bits above the four channels are dropped.
    uint64_t mask = MetalColorWriteMask::None;
    if ((writeMask & RenderColorWriteEnable::RED) != 0)
        mask |= MetalColorWriteMask::Red;
    if ((writeMask & RenderColorWriteEnable::GREEN) != 0)
        mask |= MetalColorWriteMask::Green;
    if ((writeMask & RenderColorWriteEnable::BLUE) != 0)
        mask |= MetalColorWriteMask::Blue;
    if ((writeMask & RenderColorWriteEnable::ALPHA) != 0)
        mask |= MetalColorWriteMask::Alpha;
    return mask;
}

// Channels are passed on unclamped and in the same order.
MetalClearColor mapClearColor(const RenderColor& color) { return {color.r, color.g, color.b, color.a}; }

} // namespace gpu
