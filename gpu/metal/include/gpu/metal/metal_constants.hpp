/*
 * Fixed numeric values that the mapping functions return in place of Metal's own types. The
 * numbers are Metal's ABI, so they must not be renumbered to close gaps. Choices are scoped
 * enumerations, which do not mix by accident, while bit sets are unscoped ones inside namespaces,
 * so that | yields a plain uint64_t. Small value structs with defaulted equality carry the
 * swizzle, clear colour and scissor.
 */
#pragma once

#include <cstdint>

// Metal's enumerations as this backend uses them, with Apple's published
// values, so that the mapping tables build and are checked on machines
// without Apple's SDK. The enumerators carry Metal's own names.

namespace gpu {

enum class MetalPixelFormat : uint64_t {
    // Zero means "no attachment", which lets a zero-filled format array, as in the clear pipeline
    // descriptor, stand for unused slots.
    Invalid = 0,
    R8Unorm = 10,
    R8Snorm = 12,
    R8Uint = 13,
    R8Sint = 14,
    R16Unorm = 20,
    R16Snorm = 22,
    R16Uint = 23,
    R16Sint = 24,
    R16Float = 25,
    RG8Unorm = 30,
    RG8Snorm = 32,
    RG8Uint = 33,
    RG8Sint = 34,
    R32Uint = 53,
    R32Sint = 54,
    R32Float = 55,
    RG16Unorm = 60,
    RG16Snorm = 62,
    RG16Uint = 63,
    RG16Sint = 64,
    RG16Float = 65,
    RGBA8Unorm = 70,
    RGBA8Unorm_sRGB = 71,
    RGBA8Snorm = 72,
    RGBA8Uint = 73,
    RGBA8Sint = 74,
    BGRA8Unorm = 80,
    BGRA8Unorm_sRGB = 81,
    RG32Uint = 103,
    RG32Sint = 104,
    RG32Float = 105,
    RGBA16Unorm = 110,
    RGBA16Snorm = 112,
    RGBA16Uint = 113,
    RGBA16Sint = 114,
    RGBA16Float = 115,
    RGBA32Uint = 123,
    RGBA32Sint = 124,
    RGBA32Float = 125,
    BC1_RGBA = 130,
    BC1_RGBA_sRGB = 131,
    BC2_RGBA = 132,
    BC2_RGBA_sRGB = 133,
    BC3_RGBA = 134,
    BC3_RGBA_sRGB = 135,
    BC4_RUnorm = 140,
    BC4_RSnorm = 141,
    BC5_RGUnorm = 142,
    BC5_RGSnorm = 143,
    // Signed comes before unsigned here, the reverse of the DXGI order, so BC6H formats cannot be
    // mapped by a constant offset.
    BC6H_RGBFloat = 150,
    BC6H_RGBUfloat = 151,
    BC7_RGBAUnorm = 152,
    BC7_RGBAUnorm_sRGB = 153,
    Depth16Unorm = 250,
    Depth32Float = 252,
    Depth32Float_Stencil8 = 260,
};

// Unlike the pixel formats, these include three-component 32-bit entries, so vertex data keeps its
// true size and needs its own mapping.
enum class MetalVertexFormat : uint64_t {
    Invalid = 0,
    UChar2 = 1,
    UChar4 = 3,
    Char2 = 4,
    Char4 = 6,
    UChar2Normalized = 7,
    UChar4Normalized = 9,
    Char2Normalized = 10,
    Char4Normalized = 12,
    UShort2 = 13,
    UShort4 = 15,
    Short2 = 16,
    Short4 = 18,
    UShort2Normalized = 19,
    UShort4Normalized = 21,
    Short2Normalized = 22,
    Short4Normalized = 24,
    Half2 = 25,
    Half4 = 27,
    Float = 28,
    Float2 = 29,
    Float3 = 30,
    Float4 = 31,
    Int = 32,
    Int2 = 33,
    Int3 = 34,
    Int4 = 35,
    UInt = 36,
    UInt2 = 37,
    UInt3 = 38,
    UInt4 = 39,
    UChar4Normalized_BGRA = 42,
    UChar = 45,
    Char = 46,
    UCharNormalized = 47,
    CharNormalized = 48,
    UShort = 49,
    Short = 50,
    UShortNormalized = 51,
    ShortNormalized = 52,
    Half = 53,
};

// Has no invalid member: 0 already means 16-bit indices, so a zeroed value is a real choice.
enum class MetalIndexType : uint64_t { UInt16 = 0, UInt32 = 1 };

// Arrays and multisampling are separate types in Metal, which is why the mapping needs the sample
// count and array size besides the dimension.
enum class MetalTextureType : uint64_t {
    Type1D = 0,
    Type1DArray = 1,
    Type2D = 2,
    Type2DArray = 3,
    Type2DMultisample = 4,
    TypeCube = 5,
    TypeCubeArray = 6,
    Type3D = 7,
    Type2DMultisampleArray = 8,
};

enum class MetalSamplerMinMagFilter : uint64_t { Nearest = 0, Linear = 1 };
enum class MetalSamplerMipFilter : uint64_t { NotMipmapped = 0, Nearest = 1, Linear = 2 };

enum class MetalSamplerAddressMode : uint64_t {
    ClampToEdge = 0,
    MirrorClampToEdge = 1,
    Repeat = 2,
    MirrorRepeat = 3,
    ClampToZero = 4,
    ClampToBorderColor = 5,
};

enum class MetalSamplerBorderColor : uint64_t { TransparentBlack = 0, OpaqueBlack = 1, OpaqueWhite = 2 };

enum class MetalCompareFunction : uint64_t {
    Never = 0,
    Less = 1,
    Equal = 2,
    LessEqual = 3,
    Greater = 4,
    NotEqual = 5,
    GreaterEqual = 6,
    Always = 7,
};

// Strips have no class of their own and fall under Line or Triangle. The numbers differ from
// MetalPrimitiveType, where Line is 1 rather than 2, so one cannot be cast to the other.
enum class MetalPrimitiveTopologyClass : uint64_t { Unspecified = 0, Point = 1, Line = 2, Triangle = 3 };
enum class MetalPrimitiveType : uint64_t { Point = 0, Line = 1, LineStrip = 2, Triangle = 3, TriangleStrip = 4 };

// Min and Max ignore the blend factors.
enum class MetalBlendOperation : uint64_t { Add = 0, Subtract = 1, ReverseSubtract = 2, Min = 3, Max = 4 };

enum class MetalBlendFactor : uint64_t {
    Zero = 0,
    One = 1,
    SourceColor = 2,
    OneMinusSourceColor = 3,
    SourceAlpha = 4,
    OneMinusSourceAlpha = 5,
    DestinationColor = 6,
    OneMinusDestinationColor = 7,
    DestinationAlpha = 8,
    OneMinusDestinationAlpha = 9,
    SourceAlphaSaturated = 10,
    BlendColor = 11,
    OneMinusBlendColor = 12,
    Source1Color = 15,
    OneMinusSource1Color = 16,
    Source1Alpha = 17,
    OneMinusSource1Alpha = 18,
};

enum class MetalStencilOperation : uint64_t {
    Keep = 0,
    Zero = 1,
    Replace = 2,
    // Clamp and wrap differ only at the limits: incrementing an 8-bit 255 stays at 255 with clamp
    // and becomes 0 with wrap.
    IncrementClamp = 3,
    DecrementClamp = 4,
    Invert = 5,
    IncrementWrap = 6,
    DecrementWrap = 7,
};

// Bit sets and storage choices, combined with |.
namespace MetalColorWriteMask {
// Red is the highest bit and alpha the lowest, opposite to Direct3D and Vulkan, so masks need
// translating bit by bit. Red, green and blue without alpha make 8 + 4 + 2 = 14.
enum : uint64_t { None = 0, Alpha = 1, Blue = 2, Green = 4, Red = 8, All = 15 };
}

enum class MetalStorageMode : uint64_t { Shared = 0, Managed = 1, Private = 2, Memoryless = 3 };

// A resource's options hold its storage mode from bit 4 and its hazard
// tracking from bit 8.
namespace MetalResourceOption {
// Private storage is 2 << 4 = 32, and adding untracked hazards, 256, gives 288. Shared contributes
// 0, so it cannot be tested for with &.
enum : uint64_t {
    StorageModeShared = uint64_t(MetalStorageMode::Shared) << 4,
    StorageModePrivate = uint64_t(MetalStorageMode::Private) << 4,
    // Metal then no longer orders conflicting accesses to the resource itself; the code using it
    // must synchronise them.
    HazardTrackingModeUntracked = 1 << 8,
};
}

enum class MetalDataType : uint64_t {
    None = 0,
    Texture = 58,
    Sampler = 59,
    Pointer = 60,
    PrimitiveAccelerationStructure = 117,
};

namespace MetalResourceUsage {
enum : uint64_t { None = 0, Read = 1, Write = 2 };
}

namespace MetalTextureUsage {
enum : uint64_t { Unknown = 0, ShaderRead = 1, ShaderWrite = 2, RenderTarget = 4 };
}

// There is no identity member, so an identity swizzle has to be resolved to the channel it stands
// in.
enum class MetalTextureSwizzle : uint8_t { Zero = 0, One = 1, Red = 2, Green = 3, Blue = 4, Alpha = 5 };

struct MetalTextureSwizzleChannels {
    // Explicit defaults are needed because a zeroed swizzle means Zero and would turn every
    // channel black.
    MetalTextureSwizzle red = MetalTextureSwizzle::Red;
    MetalTextureSwizzle green = MetalTextureSwizzle::Green;
    MetalTextureSwizzle blue = MetalTextureSwizzle::Blue;
    MetalTextureSwizzle alpha = MetalTextureSwizzle::Alpha;
    bool operator==(const MetalTextureSwizzleChannels&) const = default;
};

// Doubles, as in Metal; widening a float is exact, so equal float colours stay equal.
struct MetalClearColor {
    double red = 0.0;
    double green = 0.0;
    double blue = 0.0;
    double alpha = 0.0;
    bool operator==(const MetalClearColor&) const = default;
};

// Origin and size, both unsigned, unlike the signed edges of RenderRect. Edges -5 and 20 must
// first be cut to 0 and 20, giving x 0 and width 20; a negative value converted directly would
// become enormous.
struct MetalScissorRect {
    uint64_t x = 0;
    uint64_t y = 0;
    uint64_t width = 0;
    uint64_t height = 0;
    bool operator==(const MetalScissorRect&) const = default;
};

// Where a device sits: built into the machine, in a slot, or outside it.
enum class MetalDeviceLocation : uint64_t { BuiltIn = 0, Slot = 1, External = 2, Unspecified = ~uint64_t(0) };

enum class MetalGPUFamily : int64_t { Apple3 = 1003 };

} // namespace gpu
