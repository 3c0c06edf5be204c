/*
 * Translates the renderer's own enums, flags and rectangles into Vulkan's, and does small pieces
 * of arithmetic for views, sample positions, timestamps and mip sizes. The functions keep no state
 * and can be called in any order. Enums go through a table indexed by their number, a numeric
 * offset or a plain comparison, so the numbering of the Render enums is part of the contract:
 * inserting or reordering a value there means changing the matching code here. Values out of range
 * mostly fall back to a default instead of failing.
 */
#include "gpu/vulkan/vulkan_mappings.hpp"

#include <algorithm>
#include <array>

namespace gpu {

namespace {

// Entry i of a table must belong to the enum value numbered i. A value past the end gives the
// fallback, which is the Vulkan value numbered 0 unless a caller passes another. A negative value
// becomes a huge index in the cast and so takes the fallback too.
template <typename To, size_t N, typename From>
To lookup(const std::array<To, N>& table, From value, To fallback = To{}) {
    const auto index = static_cast<size_t>(value);
    return index < N ? table[index] : fallback;
}

} // namespace

// Several layouts share one Vulkan layout: entries 6 and 8 are both transfer source, 7 and 9 both
// transfer destination. The mapping therefore can't be reversed.
VkImageLayout toVk(RenderTextureLayout layout) {
    static constexpr std::array<VkImageLayout, 11> table = {
        VK_IMAGE_LAYOUT_UNDEFINED,
        VK_IMAGE_LAYOUT_GENERAL,
        VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL,
        VK_IMAGE_LAYOUT_COLOR_ATTACHMENT_OPTIMAL,
        VK_IMAGE_LAYOUT_DEPTH_STENCIL_ATTACHMENT_OPTIMAL,
        VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL,
        VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
        VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
        VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
        VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL,
        VK_IMAGE_LAYOUT_PRESENT_SRC_KHR,
    };
    return lookup(table, layout);
}

// Entries 7 to 10 all become plain storage buffers, since Vulkan has one descriptor type where the
// renderer tells four kinds apart.
VkDescriptorType toVk(RenderDescriptorRangeType type) {
    static constexpr std::array<VkDescriptorType, 12> table = {
        VK_DESCRIPTOR_TYPE_SAMPLER,
        VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER,
        VK_DESCRIPTOR_TYPE_UNIFORM_TEXEL_BUFFER,
        VK_DESCRIPTOR_TYPE_STORAGE_TEXEL_BUFFER,
        VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE,
        VK_DESCRIPTOR_TYPE_STORAGE_IMAGE,
        VK_DESCRIPTOR_TYPE_SAMPLER,
        VK_DESCRIPTOR_TYPE_STORAGE_BUFFER,
        VK_DESCRIPTOR_TYPE_STORAGE_BUFFER,
        VK_DESCRIPTOR_TYPE_STORAGE_BUFFER,
        VK_DESCRIPTOR_TYPE_STORAGE_BUFFER,
        VK_DESCRIPTOR_TYPE_ACCELERATION_STRUCTURE_KHR,
    };
    return lookup(table, type);
}

// Entries 0 and 1 are both ZERO, so an unset blend factor behaves like an explicit zero.
VkBlendFactor toVk(RenderBlend blend) {
    static constexpr std::array<VkBlendFactor, 18> table = {
        VK_BLEND_FACTOR_ZERO,
        VK_BLEND_FACTOR_ZERO,
        VK_BLEND_FACTOR_ONE,
        VK_BLEND_FACTOR_SRC_COLOR,
        VK_BLEND_FACTOR_ONE_MINUS_SRC_COLOR,
        VK_BLEND_FACTOR_SRC_ALPHA,
        VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA,
        VK_BLEND_FACTOR_DST_ALPHA,
        VK_BLEND_FACTOR_ONE_MINUS_DST_ALPHA,
        VK_BLEND_FACTOR_DST_COLOR,
        VK_BLEND_FACTOR_ONE_MINUS_DST_COLOR,
        VK_BLEND_FACTOR_SRC_ALPHA_SATURATE,
        VK_BLEND_FACTOR_CONSTANT_COLOR,
        VK_BLEND_FACTOR_ONE_MINUS_CONSTANT_COLOR,
        VK_BLEND_FACTOR_SRC1_COLOR,
        VK_BLEND_FACTOR_ONE_MINUS_SRC1_COLOR,
        VK_BLEND_FACTOR_SRC1_ALPHA,
        VK_BLEND_FACTOR_ONE_MINUS_SRC1_ALPHA,
    };
    return lookup(table, blend);
}

// The unset value 0 shares ADD with value 1, so the real operations start at index 1.
VkBlendOp toVk(RenderBlendOperation operation) {
    static constexpr std::array<VkBlendOp, 6> table = {
        VK_BLEND_OP_ADD, VK_BLEND_OP_ADD, VK_BLEND_OP_SUBTRACT, VK_BLEND_OP_REVERSE_SUBTRACT,
        VK_BLEND_OP_MIN, VK_BLEND_OP_MAX,
    };
    return lookup(table, operation);
}

VkLogicOp toVk(RenderLogicOperation operation) {
    static constexpr std::array<VkLogicOp, 17> table = {
        VK_LOGIC_OP_CLEAR,         VK_LOGIC_OP_CLEAR,       VK_LOGIC_OP_SET,          VK_LOGIC_OP_COPY,
        VK_LOGIC_OP_COPY_INVERTED, VK_LOGIC_OP_NO_OP,       VK_LOGIC_OP_INVERT,       VK_LOGIC_OP_AND,
        VK_LOGIC_OP_NAND,          VK_LOGIC_OP_OR,          VK_LOGIC_OP_NOR,          VK_LOGIC_OP_XOR,
        VK_LOGIC_OP_EQUIVALENT,    VK_LOGIC_OP_AND_REVERSE, VK_LOGIC_OP_AND_INVERTED, VK_LOGIC_OP_OR_REVERSE,
        VK_LOGIC_OP_OR_INVERTED,
    };
    return lookup(table, operation);
}

// Values 1 to 8 map to Vulkan's 0 to 7, so 2 becomes 1, which is LESS. Both 0 and values above 8
// give NEVER, a test that no fragment passes.
VkCompareOp toVk(RenderComparisonFunction function) {
    // Value minus one: NEVER is Vulkan's 0.
    const auto value = static_cast<uint32_t>(function);
    return value >= 1 && value <= 8 ? static_cast<VkCompareOp>(value - 1) : VK_COMPARE_OP_NEVER;
}

// Shifted down by one as well: 1 becomes KEEP and 8 becomes DECREMENT_AND_WRAP. Anything else
// gives KEEP, which leaves the stencil value alone.
VkStencilOp toVk(RenderStencilOp operation) {
    const auto value = static_cast<uint32_t>(operation);
    return value >= 1 && value <= 8 ? static_cast<VkStencilOp>(value - 1) : VK_STENCIL_OP_KEEP;
}

VkPrimitiveTopology toVk(RenderPrimitiveTopology topology) {
    static constexpr std::array<VkPrimitiveTopology, 7> table = {
        VK_PRIMITIVE_TOPOLOGY_POINT_LIST,   VK_PRIMITIVE_TOPOLOGY_POINT_LIST,    VK_PRIMITIVE_TOPOLOGY_LINE_LIST,
        VK_PRIMITIVE_TOPOLOGY_LINE_STRIP,   VK_PRIMITIVE_TOPOLOGY_TRIANGLE_LIST, VK_PRIMITIVE_TOPOLOGY_TRIANGLE_STRIP,
        VK_PRIMITIVE_TOPOLOGY_TRIANGLE_FAN,
    };
    return lookup(table, topology);
}

// A restart index cuts one strip off from the next. List topologies have nothing to cut, and
// Vulkan allows restart on them only with an extra feature.
bool primitiveRestartEnabled(RenderPrimitiveTopology topology) {
    return topology == RenderPrimitiveTopology::LINE_STRIP || topology == RenderPrimitiveTopology::TRIANGLE_STRIP;
}

VkCullModeFlags toVk(RenderCullMode mode) {
    static constexpr std::array<VkCullModeFlags, 4> table = {
        VK_CULL_MODE_NONE,
        VK_CULL_MODE_NONE,
        VK_CULL_MODE_FRONT_BIT,
        VK_CULL_MODE_BACK_BIT,
    };
    return lookup(table, mode);
}

// Any value other than COUNTER_CLOCKWISE, an unset one included, counts as clockwise.
VkFrontFace toVk(RenderFrontFace face) {
    return face == RenderFrontFace::COUNTER_CLOCKWISE ? VK_FRONT_FACE_COUNTER_CLOCKWISE : VK_FRONT_FACE_CLOCKWISE;
}

VkFilter toVk(RenderFilter filter) { return filter == RenderFilter::LINEAR ? VK_FILTER_LINEAR : VK_FILTER_NEAREST; }

VkSamplerMipmapMode toVk(RenderMipmapMode mode) {
    return mode == RenderMipmapMode::LINEAR ? VK_SAMPLER_MIPMAP_MODE_LINEAR : VK_SAMPLER_MIPMAP_MODE_NEAREST;
}

// Vulkan numbers its address modes from 0 to 4, hence the shift by one. A value outside 1 to 5
// gives REPEAT.
VkSamplerAddressMode toVk(RenderTextureAddressMode mode) {
    const auto value = static_cast<uint32_t>(mode);
    return value >= 1 && value <= 5 ? static_cast<VkSamplerAddressMode>(value - 1) : VK_SAMPLER_ADDRESS_MODE_REPEAT;
}

VkBorderColor toVk(RenderBorderColor color) {
    static constexpr std::array<VkBorderColor, 4> table = {
        VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK,
        VK_BORDER_COLOR_FLOAT_TRANSPARENT_BLACK,
        VK_BORDER_COLOR_FLOAT_OPAQUE_BLACK,
        VK_BORDER_COLOR_FLOAT_OPAQUE_WHITE,
    };
    return lookup(table, color);
}

// No shift is needed, because Vulkan puts IDENTITY at 0 and ZERO at 1. So 3 stays 3, which is R,
// while 0 and values above 6 leave the channel unchanged.
VkComponentSwizzle toVk(RenderSwizzle swizzle) {
    // ZERO..A share their numbers with Vulkan's ZERO..A.
    const auto value = static_cast<uint32_t>(swizzle);
    return value >= 1 && value <= 6 ? static_cast<VkComponentSwizzle>(value) : VK_COMPONENT_SWIZZLE_IDENTITY;
}

VkVertexInputRate toVk(RenderInputSlotClassification classification) {
    return classification == RenderInputSlotClassification::PER_INSTANCE_DATA ? VK_VERTEX_INPUT_RATE_INSTANCE
                                                                              : VK_VERTEX_INPUT_RATE_VERTEX;
}

// Flags are translated bit by bit, so VERTEX together with PIXEL gives the vertex and fragment
// bits. A flag without a row in the table is dropped silently, so a new stage needs a row here.
VkShaderStageFlags toVkShaderStages(RenderShaderStageFlags flags) {
    struct Bit {
        RenderShaderStageFlags from;
        VkShaderStageFlags to;
    };
    static constexpr Bit bits[] = {
        {RenderShaderStageFlag::VERTEX, VK_SHADER_STAGE_VERTEX_BIT},
        {RenderShaderStageFlag::GEOMETRY, VK_SHADER_STAGE_GEOMETRY_BIT},
        {RenderShaderStageFlag::PIXEL, VK_SHADER_STAGE_FRAGMENT_BIT},
        {RenderShaderStageFlag::COMPUTE, VK_SHADER_STAGE_COMPUTE_BIT},
        {RenderShaderStageFlag::RAYGEN, VK_SHADER_STAGE_RAYGEN_BIT_KHR},
        {RenderShaderStageFlag::ANY_HIT, VK_SHADER_STAGE_ANY_HIT_BIT_KHR},
        {RenderShaderStageFlag::CLOSEST_HIT, VK_SHADER_STAGE_CLOSEST_HIT_BIT_KHR},
        {RenderShaderStageFlag::MISS, VK_SHADER_STAGE_MISS_BIT_KHR},
        {RenderShaderStageFlag::CALLABLE, VK_SHADER_STAGE_CALLABLE_BIT_KHR},
    };
    VkShaderStageFlags result = 0;
    for (const Bit& bit : bits) {
        if (flags & bit.from)
            result |= bit.to;
    }
    return result;
}

VkIndexType toVkIndexType(RenderFormat format) {
    switch (format) {
    case RenderFormat::R32_UINT:
        return VK_INDEX_TYPE_UINT32;
    case RenderFormat::R16_UINT:
        return VK_INDEX_TYPE_UINT16;
    case RenderFormat::R8_UINT:
        return VK_INDEX_TYPE_UINT8_EXT;
    default:
        // MAX_ENUM is not a usable index type. Callers must not pass it on to Vulkan.
        return VK_INDEX_TYPE_MAX_ENUM;
    }
}

// The DEPTH_TARGET flag is tested before the format, so a texture without it is treated as colour
// whatever its format is.
VkImageAspectFlags textureAspect(RenderTextureFlags flags, RenderFormat format) {
    if (!(flags & RenderTextureFlag::DEPTH_TARGET))
        return VK_IMAGE_ASPECT_COLOR_BIT;
    if (format == RenderFormat::D32_FLOAT_S8_UINT)
        return VK_IMAGE_ASPECT_DEPTH_BIT | VK_IMAGE_ASPECT_STENCIL_BIT;
    return VK_IMAGE_ASPECT_DEPTH_BIT;
}

// Collects the pipeline stages that a barrier has to cover. Vulkan forbids naming stages whose
// feature is not enabled, which is why geometry and ray tracing stages depend on the two switches.
// With no stage flags set, the result is 0.
VkPipelineStageFlags barrierStageMask(RenderBarrierStages stages, bool geometryShader, bool raytracing) {
    VkPipelineStageFlags mask = 0;
    if (stages & RenderBarrierStage::GRAPHICS) {
        mask |= VK_PIPELINE_STAGE_DRAW_INDIRECT_BIT | VK_PIPELINE_STAGE_VERTEX_INPUT_BIT |
                VK_PIPELINE_STAGE_VERTEX_SHADER_BIT | VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT |
                VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT |
                VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
        if (geometryShader)
            mask |= VK_PIPELINE_STAGE_GEOMETRY_SHADER_BIT;
    }
    if (stages & RenderBarrierStage::COMPUTE) {
        mask |= VK_PIPELINE_STAGE_COMPUTE_SHADER_BIT;
        // Ray tracing has no barrier flag of its own here: its shaders and the acceleration
        // structure builds are covered by COMPUTE.
        if (raytracing)
            mask |=
                VK_PIPELINE_STAGE_RAY_TRACING_SHADER_BIT_KHR | VK_PIPELINE_STAGE_ACCELERATION_STRUCTURE_BUILD_BIT_KHR;
    }
    // The host stage is included so that CPU access to mapped buffers is ordered along with the
    // copies.
    if (stages & RenderBarrierStage::COPY)
        mask |= VK_PIPELINE_STAGE_TRANSFER_BIT | VK_PIPELINE_STAGE_HOST_BIT;
    return mask;
}

// Works out which stages must wait for a barrier. The narrowed form holds back only the stages
// that match the new texture layouts, so that vertex work can run ahead. It counts SHADER_READ as
// a read in the fragment shader, so callers should set narrow only where no earlier stage reads
// those textures.
VkPipelineStageFlags barrierDestinationMask(RenderBarrierStages stages, bool geometryShader, bool raytracing,
                                            bool narrow, uint32_t bufferBarrierCount,
                                            const RenderTextureBarrier* textureBarriers, uint32_t textureBarrierCount) {
    // BOTTOM_OF_PIPE keeps the mask from being zero, which the original barrier command does not
    // accept without an extra feature.
    const VkPipelineStageFlags full =
        barrierStageMask(stages, geometryShader, raytracing) | VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT;
    // Narrowing looks at texture layouts alone, so it is given up as soon as a buffer barrier or a
    // stage group besides GRAPHICS is involved. textureBarriers is not read on this path and may
    // then be null.
    if (!narrow || stages != RenderBarrierStage::GRAPHICS || bufferBarrierCount != 0 || textureBarrierCount == 0)
        return full;

    // One barrier to SHADER_READ and one to COLOR_WRITE add up to the fragment shader and colour
    // output stages, plus the bottom of the pipe added on return.
    VkPipelineStageFlags mask = 0;
    for (uint32_t i = 0; i < textureBarrierCount; i++) {
        switch (textureBarriers[i].layout) {
        case RenderTextureLayout::SHADER_READ:
            mask |= VK_PIPELINE_STAGE_FRAGMENT_SHADER_BIT;
            break;
        case RenderTextureLayout::COLOR_WRITE:
            mask |= VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT;
            break;
        case RenderTextureLayout::DEPTH_WRITE:
        case RenderTextureLayout::DEPTH_READ:
            mask |= VK_PIPELINE_STAGE_EARLY_FRAGMENT_TESTS_BIT | VK_PIPELINE_STAGE_LATE_FRAGMENT_TESTS_BIT;
            break;
        default:
            // Other layouts could be used by any stage, so the full mask takes over. Later passes
            // of the loop only add bits and can't narrow it again.
            mask = full;
            break;
        }
    }
    return mask | VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT;
}

// Usage is fixed when a buffer is created, so every later use has to be covered by the flags given
// here. For example, an INDEX buffer on the UPLOAD heap gets index and transfer source usage, but
// can't be a copy destination.
VkBufferUsageFlags bufferUsage(RenderBufferFlags flags, RenderHeapType heapType, bool bufferDeviceAddress) {
    VkBufferUsageFlags usage = 0;
    if (flags & RenderBufferFlag::VERTEX)
        usage |= VK_BUFFER_USAGE_VERTEX_BUFFER_BIT;
    if (flags & RenderBufferFlag::INDEX)
        usage |= VK_BUFFER_USAGE_INDEX_BUFFER_BIT;
    // Vulkan requires storage usage for the scratch memory of acceleration structure builds, so
    // the scratch flag implies it.
    if (flags & (RenderBufferFlag::STORAGE | RenderBufferFlag::ACCELERATION_STRUCTURE_SCRATCH))
        usage |= VK_BUFFER_USAGE_STORAGE_BUFFER_BIT;
    if (flags & RenderBufferFlag::CONSTANT)
        usage |= VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT;
    // A formatted buffer can be read through a texel view. Writing through one needs STORAGE as
    // well.
    if (flags & RenderBufferFlag::FORMATTED) {
        usage |= VK_BUFFER_USAGE_UNIFORM_TEXEL_BUFFER_BIT;
        if (flags & RenderBufferFlag::STORAGE)
            usage |= VK_BUFFER_USAGE_STORAGE_TEXEL_BUFFER_BIT;
    }
    if (flags & RenderBufferFlag::ACCELERATION_STRUCTURE)
        usage |= VK_BUFFER_USAGE_ACCELERATION_STRUCTURE_STORAGE_BIT_KHR;
    if (flags & RenderBufferFlag::ACCELERATION_STRUCTURE_INPUT)
        usage |= VK_BUFFER_USAGE_ACCELERATION_STRUCTURE_BUILD_INPUT_READ_ONLY_BIT_KHR;
    if (flags & RenderBufferFlag::SHADER_BINDING_TABLE)
        usage |= VK_BUFFER_USAGE_SHADER_BINDING_TABLE_BIT_KHR;

    constexpr RenderBufferFlags addressed = RenderBufferFlag::CONSTANT | RenderBufferFlag::ACCELERATION_STRUCTURE |
                                            RenderBufferFlag::ACCELERATION_STRUCTURE_INPUT |
                                            RenderBufferFlag::ACCELERATION_STRUCTURE_SCRATCH |
                                            RenderBufferFlag::SHADER_BINDING_TABLE;
    // Device address usage is valid only when the feature is enabled, so without it these buffers
    // are created with no address usage.
    if ((flags & addressed) && bufferDeviceAddress)
        usage |= VK_BUFFER_USAGE_SHADER_DEVICE_ADDRESS_BIT;

    switch (heapType) {
    case RenderHeapType::DEFAULT:
    case RenderHeapType::GPU_UPLOAD:
        usage |= VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT;
        break;
    // Staging heaps copy in one direction: upload buffers are read by the GPU's copies and
    // readback buffers are written by them.
    case RenderHeapType::UPLOAD:
        usage |= VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
        break;
    case RenderHeapType::READBACK:
        usage |= VK_BUFFER_USAGE_TRANSFER_DST_BIT;
        break;
    default:
        break;
    }
    return usage;
}

// Copying and sampling are allowed for every texture, so the flags only add the attachment and
// storage uses.
VkImageUsageFlags textureUsage(RenderTextureFlags flags) {
    VkImageUsageFlags usage =
        VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
    if (flags & RenderTextureFlag::RENDER_TARGET)
        usage |= VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT;
    if (flags & RenderTextureFlag::DEPTH_TARGET)
        usage |= VK_IMAGE_USAGE_DEPTH_STENCIL_ATTACHMENT_BIT;
    if (flags & RenderTextureFlag::STORAGE)
        usage |= VK_IMAGE_USAGE_STORAGE_BIT;
    return usage;
}

// Vulkan rejects negative scissor offsets. The size is measured from the clamped corner, so left
// -10 and right 100 give offset 0 and width 100, not 110. A reversed rectangle ends up with size
// 0. Right and bottom are not limited to the target.
VkRect2D clampScissor(const RenderRect& rect) {
    const int32_t left = std::max(rect.left, 0);
    const int32_t top = std::max(rect.top, 0);
    VkRect2D result;
    result.offset = {left, top};
    result.extent = {static_cast<uint32_t>(std::max(rect.right - left, 0)),
                     static_cast<uint32_t>(std::max(rect.bottom - top, 0))};
    return result;
}

// Unlike clampScissor, this also cuts the rectangle at the target's right and bottom edges, since
// a clear must stay inside the render area. On a 64 by 200 target, left -5, top 10, right 50,
// bottom 300 becomes offset (0, 10) and size 50 by 190.
bool clipClearRect(const RenderRect& rect, uint32_t width, uint32_t height, VkRect2D* clipped) {
    const int32_t left = std::max(rect.left, 0);
    const int32_t top = std::max(rect.top, 0);
    const int32_t right = std::min(rect.right, static_cast<int32_t>(width));
    const int32_t bottom = std::min(rect.bottom, static_cast<int32_t>(height));
    // When nothing is left to clear, clipped is not written, so callers must check the result
    // before using it.
    if (right <= left || bottom <= top)
        return false;
    clipped->offset = {left, top};
    clipped->extent = {static_cast<uint32_t>(right - left), static_cast<uint32_t>(bottom - top)};
    return true;
}

// Limits the request to the levels that remain: with 10 levels, starting at 3, a request for
// 0xFFFFFFFF gives 7. firstLevel must not exceed textureLevels, because the unsigned subtraction
// would wrap round to a huge count.
uint32_t viewLevelCount(uint32_t textureLevels, uint32_t firstLevel, uint32_t requested) {
    return std::min(textureLevels - firstLevel, requested);
}

// Picks the array form of a view from the number of layers, compared after narrowing to 16 bits.
VkImageViewType textureViewType(RenderTextureViewDimension dimension, uint32_t layerCount) {
    const auto layers = static_cast<uint16_t>(layerCount);
    switch (dimension) {
    case RenderTextureViewDimension::TEXTURE_1D:
        return layers > 1 ? VK_IMAGE_VIEW_TYPE_1D_ARRAY : VK_IMAGE_VIEW_TYPE_1D;
    case RenderTextureViewDimension::TEXTURE_2D:
        return layers > 1 ? VK_IMAGE_VIEW_TYPE_2D_ARRAY : VK_IMAGE_VIEW_TYPE_2D;
    case RenderTextureViewDimension::TEXTURE_3D:
        return VK_IMAGE_VIEW_TYPE_3D;
    case RenderTextureViewDimension::TEXTURE_CUBE:
        // A cube takes six layers, so 6 is a single cube and 12 is an array of two.
        return layers > 6 ? VK_IMAGE_VIEW_TYPE_CUBE_ARRAY : VK_IMAGE_VIEW_TYPE_CUBE;
    default:
        return VK_IMAGE_VIEW_TYPE_2D;
    }
}

// The same choice for a view of the whole texture, where the dimension comes from the texture
// itself. Texture dimensions have no cube case here, so six layers give a 2D array.
VkImageViewType defaultViewType(RenderTextureDimension dimension, uint32_t arraySize) {
    const auto layers = static_cast<uint16_t>(arraySize);
    switch (dimension) {
    case RenderTextureDimension::TEXTURE_1D:
        return layers > 1 ? VK_IMAGE_VIEW_TYPE_1D_ARRAY : VK_IMAGE_VIEW_TYPE_1D;
    case RenderTextureDimension::TEXTURE_3D:
        return VK_IMAGE_VIEW_TYPE_3D;
    default:
        return layers > 1 ? VK_IMAGE_VIEW_TYPE_2D_ARRAY : VK_IMAGE_VIEW_TYPE_2D;
    }
}

// Spreads the 16 steps from -8 to 7 evenly over the range, with both ends included. For a range of
// 0 to 0.9375, -8 gives 0, 0 gives 8 * 0.9375 / 15 = 0.5, and 7 gives 0.9375.
float sampleLocationCoordinate(int8_t value, float rangeMin, float rangeMax) {
    return rangeMin + static_cast<float>(value + 8) * (rangeMax - rangeMin) / 15.0f;
}

// Stores the tick length as fixed point with 16 fraction bits, so that later conversions need
// integers only. A period of 0.5 ns becomes 32768. The factor is meant for ticksToNanoseconds,
// which shifts the 16 bits out again.
uint64_t timestampFactor(float periodNanoseconds) { return static_cast<uint64_t>(periodNanoseconds * 65536.0f); }

// 1000 ticks with a factor of 32768 give 32768000, and the shift by 16 turns that into 500 ns.
// Fractions of a nanosecond are cut off. At 1 ns per tick, a 64-bit product would overflow from
// 2^48 ticks on, which is about 78 hours.
uint64_t ticksToNanoseconds(uint64_t ticks, uint64_t factor) {
    // The product needs more than 64 bits for long-running timestamps.
    __extension__ typedef unsigned __int128 Product;
    return static_cast<uint64_t>((static_cast<Product>(ticks) * factor) >> 16);
}

// Each level halves the size, rounding down, but never below one texel: 1024 at level 3 gives 128,
// and 1 at level 3 gives 1 instead of 0. The level must be below 32, the width of the shifted
// value.
uint32_t mipExtent(uint32_t extent, uint32_t level) { return std::max(extent >> level, 1u); }

} // namespace gpu
