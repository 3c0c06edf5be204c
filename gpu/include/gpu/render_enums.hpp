/*
 * Defines the vocabulary shared by the GPU interface and its backends: scoped enums for choices of
 * one value, and plain bit constants for sets. Enumerators without a written value count up from
 * 0, so inserting one in the middle renumbers those after it and breaks tables indexed by value.
 * The flag constants sit in namespaces, each with a 32-bit alias or a small integer type to hold a
 * combination.
 */
#pragma once

#include <cstdint>

namespace gpu {

// Numeric values are part of the contract: backends map them through tables
// indexed by value, and value 0 always means "unknown".

enum class RenderCommandListType : uint32_t { UNKNOWN, DIRECT, COMPUTE, COPY };
enum class RenderHeapType : uint32_t { UNKNOWN, DEFAULT, UPLOAD, READBACK, GPU_UPLOAD };
enum class RenderTextureDimension : uint32_t { UNKNOWN, TEXTURE_1D, TEXTURE_2D, TEXTURE_3D };
enum class RenderTextureViewDimension : uint32_t { UNKNOWN, TEXTURE_1D, TEXTURE_2D, TEXTURE_3D, TEXTURE_CUBE };
enum class RenderTextureArrangement : uint32_t { UNKNOWN, ROW_MAJOR };

// PRESENT is 10 by position, so a table indexed by layout needs 11 entries.
enum class RenderTextureLayout : uint32_t {
    UNKNOWN,
    GENERAL,
    SHADER_READ,
    COLOR_WRITE,
    DEPTH_WRITE,
    DEPTH_READ,
    COPY_SOURCE,
    COPY_DEST,
    RESOLVE_SOURCE,
    RESOLVE_DEST,
    PRESENT,
};

// Zero is IDENTITY here, so a zeroed channel mapping leaves each channel as it is. ZERO and ONE
// are constants put in place of a channel.
enum class RenderSwizzle : uint8_t { IDENTITY, ZERO, ONE, R, G, B, A };
enum class RenderFilter : uint32_t { UNKNOWN, NEAREST, LINEAR };
enum class RenderMipmapMode : uint32_t { UNKNOWN, NEAREST, LINEAR };
enum class RenderTextureAddressMode : uint32_t { UNKNOWN, WRAP, MIRROR, CLAMP, BORDER, MIRROR_ONCE };
enum class RenderBorderColor : uint32_t { UNKNOWN, TRANSPARENT_BLACK, OPAQUE_BLACK, OPAQUE_WHITE };

enum class RenderComparisonFunction : uint32_t {
    UNKNOWN,
    NEVER,
    LESS,
    EQUAL,
    LESS_EQUAL,
    GREATER,
    NOT_EQUAL,
    GREATER_EQUAL,
    ALWAYS,
};

// UNKNOWN takes 0, so the factor ZERO has value 1 and ONE has value 2; a number cast to this type
// does not give the factor of that number. The SRC1 factors read the pixel shader's second colour
// output, for dual-source blending.
enum class RenderBlend : uint32_t {
    UNKNOWN,
    ZERO,
    ONE,
    SRC_COLOR,
    INV_SRC_COLOR,
    SRC_ALPHA,
    INV_SRC_ALPHA,
    DEST_ALPHA,
    INV_DEST_ALPHA,
    DEST_COLOR,
    INV_DEST_COLOR,
    SRC_ALPHA_SAT,
    BLEND_FACTOR,
    INV_BLEND_FACTOR,
    SRC1_COLOR,
    INV_SRC1_COLOR,
    SRC1_ALPHA,
    INV_SRC1_ALPHA,
};

// SUBTRACT is source minus destination and REV_SUBTRACT the reverse. MIN and MAX ignore the blend
// factors.
enum class RenderBlendOperation : uint32_t { UNKNOWN, ADD, SUBTRACT, REV_SUBTRACT, MIN, MAX };

enum class RenderLogicOperation : uint32_t {
    UNKNOWN,
    CLEAR,
    SET,
    COPY,
    COPY_INVERTED,
    NOOP,
    INVERT,
    AND,
    NAND,
    OR,
    NOR,
    XOR,
    EQUIV,
    AND_REVERSE,
    AND_INVERTED,
    OR_REVERSE,
    OR_INVERTED,
};

// Clamp and wrap differ only at the ends of the range: incrementing an 8-bit 255 stays 255 with
// clamp and becomes 0 with wrap.
enum class RenderStencilOp : uint32_t {
    UNKNOWN,
    KEEP,
    ZERO,
    REPLACE,
    INCREMENT_AND_CLAMP,
    DECREMENT_AND_CLAMP,
    INVERT,
    INCREMENT_AND_WRAP,
    DECREMENT_AND_WRAP,
};

enum class RenderCullMode : uint32_t { UNKNOWN, NONE, FRONT, BACK };
enum class RenderFrontFace : uint32_t { UNKNOWN, CLOCKWISE, COUNTER_CLOCKWISE };

enum class RenderPrimitiveTopology : uint32_t {
    UNKNOWN,
    POINT_LIST,
    LINE_LIST,
    LINE_STRIP,
    TRIANGLE_LIST,
    TRIANGLE_STRIP,
    TRIANGLE_FAN,
};

enum class RenderInputSlotClassification : uint32_t { UNKNOWN, PER_VERTEX_DATA, PER_INSTANCE_DATA };

enum class RenderDescriptorRangeType : uint32_t {
    UNKNOWN,
    CONSTANT_BUFFER,
    FORMATTED_BUFFER,
    READ_WRITE_FORMATTED_BUFFER,
    TEXTURE,
    READ_WRITE_TEXTURE,
    SAMPLER,
    STRUCTURED_BUFFER,
    READ_WRITE_STRUCTURED_BUFFER,
    BYTE_ADDRESS_BUFFER,
    READ_WRITE_BYTE_ADDRESS_BUFFER,
    ACCELERATION_STRUCTURE,
};

enum class RenderShaderFormat : uint32_t { UNKNOWN, DXIL, SPIRV, METAL };

// Every backend averages the samples whatever the mode; resolveTexture passes 2.
enum class RenderResolveMode : uint32_t { UNKNOWN, MIN, AVERAGE, MAX };

// SUBRESOURCE names part of a texture; PLACED_FOOTPRINT names buffer memory laid out in rows of a
// given length.
enum class RenderTextureCopyType : uint32_t { UNKNOWN, SUBRESOURCE, PLACED_FOOTPRINT };
enum class RenderAccelerationStructureType : uint32_t { UNKNOWN, TOP_LEVEL, BOTTOM_LEVEL };

enum class RenderRaytracingPipelineLibrarySymbolType : uint32_t {
    UNKNOWN,
    RAYGEN,
    MISS,
    CLOSEST_HIT,
    ANY_HIT,
    INTERSECTION,
    CALLABLE,
};

enum class RenderDeviceType : uint32_t { UNKNOWN, INTEGRATED, DISCRETE, VIRTUAL, CPU };

// The values are PCI vendor identifiers, so an adapter's id can be cast straight to this type. An
// id not listed matches no enumerator, so a switch needs a default.
enum class RenderDeviceVendor : uint32_t {
    UNKNOWN = 0,
    AMD = 0x1002,
    INTEL = 0x8086,
    NVIDIA = 0x10DE,
    QUALCOMM = 0x5143,
    APPLE = 0x106B,
};

// Flag sets: plain bit sets so callers combine them with |.
using RenderBufferFlags = uint32_t;
namespace RenderBufferFlag {
// Unscoped on purpose of use: VERTEX | INDEX gives a plain 0x3 that fits RenderBufferFlags without
// a cast, which an enum class would not allow.
enum : uint32_t {
    NONE = 0x0,
    VERTEX = 0x1,
    INDEX = 0x2,
    STORAGE = 0x4,
    CONSTANT = 0x8,
    FORMATTED = 0x10,
    ACCELERATION_STRUCTURE = 0x20,
    ACCELERATION_STRUCTURE_INPUT = 0x40,
    ACCELERATION_STRUCTURE_SCRATCH = 0x80,
    SHADER_BINDING_TABLE = 0x100,
    UNORDERED_ACCESS = 0x200,
};
}

using RenderTextureFlags = uint32_t;
namespace RenderTextureFlag {
// Bits combine as for buffers: a cube map that is also rendered to is RENDER_TARGET | CUBE, 0x11.
enum : uint32_t {
    NONE = 0x0,
    RENDER_TARGET = 0x1,
    DEPTH_TARGET = 0x2,
    STORAGE = 0x4,
    UNORDERED_ACCESS = 0x8,
    CUBE = 0x10,
};
}

using RenderBarrierStages = uint32_t;
namespace RenderBarrierStage {
enum : uint32_t {
    NONE = 0x0,
    GRAPHICS = 0x1,
    COMPUTE = 0x2,
    COPY = 0x4,
};
}

using RenderBufferAccessBits = uint32_t;
namespace RenderBufferAccess {
enum : uint32_t {
    NONE = 0x0,
    READ = 0x1,
    WRITE = 0x2,
};
}

using RenderShaderStageFlags = uint32_t;
namespace RenderShaderStageFlag {
enum : uint32_t {
    NONE = 0x0,
    VERTEX = 0x1,
    GEOMETRY = 0x2,
    PIXEL = 0x4,
    COMPUTE = 0x8,
    RAYGEN = 0x10,
    ANY_HIT = 0x20,
    CLOSEST_HIT = 0x40,
    MISS = 0x80,
    // 0x100 has no name in this set, so code that walks the stages cannot take the bits as
    // contiguous.
    CALLABLE = 0x200,
};
}

namespace RenderColorWriteEnable {
// These are 8-bit, so combining two promotes to int: RED | ALPHA is an int 0x9 that narrows when
// stored back in a byte.
enum : uint8_t {
    RED = 0x1,
    GREEN = 0x2,
    BLUE = 0x4,
    ALPHA = 0x8,
    ALL = 0xF,
};
}

// A set bit of value n means n samples are supported.
using RenderSampleCounts = uint32_t;

} // namespace gpu
