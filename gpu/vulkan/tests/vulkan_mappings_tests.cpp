/*
 * Pins down how the renderer's own enums and flags translate to Vulkan values, and checks the
 * small calculations beside them for barriers, rectangles, views, timestamps and mip sizes. The
 * tests call free functions with literal input and compare the results with literal values, so
 * they need no device and share no state. Many include a value outside the known range or on a
 * boundary, because the fallback given there is part of what callers get.
 */
#include "gpu/vulkan/vulkan_format.hpp"
#include "gpu/vulkan/vulkan_mappings.hpp"

#include <gtest/gtest.h>

namespace gpu {
namespace {

// Typeless formats have no Vulkan counterpart, so each must settle on one concrete member of its
// family: float for the 32-bit and 16-bit ones here, UNORM for R8G8B8A8 and BC1, unsigned float
// for BC6H.
TEST(VulkanFormat, MapsFamiliesAndTypelessMembers) {
    struct Case {
        RenderFormat format;
        VkFormat expected;
    };
    const Case cases[] = {
        {RenderFormat::UNKNOWN, VK_FORMAT_UNDEFINED},
        {RenderFormat::R32G32B32A32_TYPELESS, VK_FORMAT_R32G32B32A32_SFLOAT},
        {RenderFormat::R32G32B32A32_FLOAT, VK_FORMAT_R32G32B32A32_SFLOAT},
        {RenderFormat::R32_TYPELESS, VK_FORMAT_R32_SFLOAT},
        {RenderFormat::R32_FLOAT, VK_FORMAT_R32_SFLOAT},
        {RenderFormat::R16_TYPELESS, VK_FORMAT_R16_SFLOAT},
        {RenderFormat::R8G8B8A8_TYPELESS, VK_FORMAT_R8G8B8A8_UNORM},
        {RenderFormat::B8G8R8A8_UNORM, VK_FORMAT_B8G8R8A8_UNORM},
        {RenderFormat::D32_FLOAT, VK_FORMAT_D32_SFLOAT},
        {RenderFormat::D32_FLOAT_S8_UINT, VK_FORMAT_D32_SFLOAT_S8_UINT},
        {RenderFormat::D16_UNORM, VK_FORMAT_D16_UNORM},
        {RenderFormat::R8_SINT, VK_FORMAT_R8_SINT},
        {RenderFormat::BC1_TYPELESS, VK_FORMAT_BC1_RGBA_UNORM_BLOCK},
        {RenderFormat::BC1_UNORM_SRGB, VK_FORMAT_BC1_RGBA_SRGB_BLOCK},
        {RenderFormat::BC4_SNORM, VK_FORMAT_BC4_SNORM_BLOCK},
        {RenderFormat::BC6H_TYPELESS, VK_FORMAT_BC6H_UFLOAT_BLOCK},
        {RenderFormat::BC6H_SF16, VK_FORMAT_BC6H_SFLOAT_BLOCK},
        {RenderFormat::BC7_UNORM_SRGB, VK_FORMAT_BC7_SRGB_BLOCK},
        {static_cast<RenderFormat>(75), VK_FORMAT_UNDEFINED},
    };
    // The numeric value is printed on failure because the rows carry no names of their own.
    for (const Case& c : cases)
        EXPECT_EQ(toVk(c.format), c.expected) << "format " << static_cast<uint32_t>(c.format);
}

TEST(VulkanMappings, TextureLayouts) {
    EXPECT_EQ(toVk(RenderTextureLayout::UNKNOWN), VK_IMAGE_LAYOUT_UNDEFINED);
    EXPECT_EQ(toVk(RenderTextureLayout::SHADER_READ), VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL);
    EXPECT_EQ(toVk(RenderTextureLayout::RESOLVE_SOURCE), VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL);
    EXPECT_EQ(toVk(RenderTextureLayout::RESOLVE_DEST), VK_IMAGE_LAYOUT_TRANSFER_DST_OPTIMAL);
    EXPECT_EQ(toVk(RenderTextureLayout::PRESENT), VK_IMAGE_LAYOUT_PRESENT_SRC_KHR);
    // A value without a mapping becomes UNDEFINED, the same result as UNKNOWN.
    EXPECT_EQ(toVk(static_cast<RenderTextureLayout>(11)), VK_IMAGE_LAYOUT_UNDEFINED);
}

// Takes samples from each enum, several of them well past its start. Where a translation goes by
// position in a table, a lost or doubled row shifts the entries after it and shows up in these.
TEST(VulkanMappings, PipelineAndSamplerTablesFollowValueOrder) {
    EXPECT_EQ(toVk(RenderBlend::ZERO), VK_BLEND_FACTOR_ZERO);
    EXPECT_EQ(toVk(RenderBlend::INV_DEST_ALPHA), VK_BLEND_FACTOR_ONE_MINUS_DST_ALPHA);
    EXPECT_EQ(toVk(RenderBlend::BLEND_FACTOR), VK_BLEND_FACTOR_CONSTANT_COLOR);
    EXPECT_EQ(toVk(RenderBlend::INV_SRC1_ALPHA), VK_BLEND_FACTOR_ONE_MINUS_SRC1_ALPHA);
    EXPECT_EQ(toVk(RenderBlendOperation::REV_SUBTRACT), VK_BLEND_OP_REVERSE_SUBTRACT);
    EXPECT_EQ(toVk(RenderLogicOperation::NOOP), VK_LOGIC_OP_NO_OP);
    EXPECT_EQ(toVk(RenderLogicOperation::EQUIV), VK_LOGIC_OP_EQUIVALENT);
    EXPECT_EQ(toVk(RenderLogicOperation::OR_INVERTED), VK_LOGIC_OP_OR_INVERTED);
    EXPECT_EQ(toVk(RenderComparisonFunction::NEVER), VK_COMPARE_OP_NEVER);
    EXPECT_EQ(toVk(RenderComparisonFunction::LESS_EQUAL), VK_COMPARE_OP_LESS_OR_EQUAL);
    EXPECT_EQ(toVk(RenderComparisonFunction::ALWAYS), VK_COMPARE_OP_ALWAYS);
    EXPECT_EQ(toVk(RenderStencilOp::KEEP), VK_STENCIL_OP_KEEP);
    EXPECT_EQ(toVk(RenderStencilOp::DECREMENT_AND_WRAP), VK_STENCIL_OP_DECREMENT_AND_WRAP);
    EXPECT_EQ(toVk(RenderTextureAddressMode::BORDER), VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_BORDER);
    EXPECT_EQ(toVk(RenderTextureAddressMode::MIRROR_ONCE), VK_SAMPLER_ADDRESS_MODE_MIRROR_CLAMP_TO_EDGE);
    EXPECT_EQ(toVk(RenderBorderColor::OPAQUE_BLACK), VK_BORDER_COLOR_FLOAT_OPAQUE_BLACK);
    EXPECT_EQ(toVk(RenderSwizzle::ZERO), VK_COMPONENT_SWIZZLE_ZERO);
    EXPECT_EQ(toVk(RenderSwizzle::A), VK_COMPONENT_SWIZZLE_A);
    // An unmapped swizzle falls back to IDENTITY, which leaves the channel as it is.
    EXPECT_EQ(toVk(static_cast<RenderSwizzle>(7)), VK_COMPONENT_SWIZZLE_IDENTITY);
    EXPECT_EQ(toVk(RenderFrontFace::CLOCKWISE), VK_FRONT_FACE_CLOCKWISE);
    EXPECT_EQ(toVk(RenderFrontFace::COUNTER_CLOCKWISE), VK_FRONT_FACE_COUNTER_CLOCKWISE);
    // UNKNOWN does not fail but counts as clockwise.
    EXPECT_EQ(toVk(RenderFrontFace::UNKNOWN), VK_FRONT_FACE_CLOCKWISE);
    // Restart is on for strips, where an index can end one strip and begin the next, and off for
    // triangle lists.
    EXPECT_TRUE(primitiveRestartEnabled(RenderPrimitiveTopology::TRIANGLE_STRIP));
    EXPECT_TRUE(primitiveRestartEnabled(RenderPrimitiveTopology::LINE_STRIP));
    EXPECT_FALSE(primitiveRestartEnabled(RenderPrimitiveTopology::TRIANGLE_LIST));
}

TEST(VulkanMappings, DescriptorTypesShareStorageBuffers) {
    EXPECT_EQ(toVk(RenderDescriptorRangeType::CONSTANT_BUFFER), VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER);
    EXPECT_EQ(toVk(RenderDescriptorRangeType::READ_WRITE_FORMATTED_BUFFER), VK_DESCRIPTOR_TYPE_STORAGE_TEXEL_BUFFER);
    // Read-only and writable buffers share one descriptor type, since Vulkan has no separate type
    // for read-only storage buffers. A descriptor type therefore does not tell which of the four
    // it came from.
    for (auto type :
         {RenderDescriptorRangeType::STRUCTURED_BUFFER, RenderDescriptorRangeType::READ_WRITE_STRUCTURED_BUFFER,
          RenderDescriptorRangeType::BYTE_ADDRESS_BUFFER, RenderDescriptorRangeType::READ_WRITE_BYTE_ADDRESS_BUFFER})
        EXPECT_EQ(toVk(type), VK_DESCRIPTOR_TYPE_STORAGE_BUFFER);
    EXPECT_EQ(toVk(RenderDescriptorRangeType::ACCELERATION_STRUCTURE), VK_DESCRIPTOR_TYPE_ACCELERATION_STRUCTURE_KHR);
}

TEST(VulkanMappings, ShaderStagesAndIndexTypes) {
    EXPECT_EQ(toVkShaderStages(RenderShaderStageFlag::VERTEX | RenderShaderStageFlag::PIXEL),
              static_cast<VkShaderStageFlags>(VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT));
    // A bit without a Vulkan stage is dropped, so the result can be an empty mask.
    EXPECT_EQ(toVkShaderStages(0x100), 0u);
    EXPECT_EQ(toVkShaderStages(RenderShaderStageFlag::CALLABLE),
              static_cast<VkShaderStageFlags>(VK_SHADER_STAGE_CALLABLE_BIT_KHR));
    EXPECT_EQ(toVkIndexType(RenderFormat::R32_UINT), VK_INDEX_TYPE_UINT32);
    EXPECT_EQ(toVkIndexType(RenderFormat::R16_UINT), VK_INDEX_TYPE_UINT16);
    // 8-bit indices come from an extension, so this result is only usable on a device that has it
    // enabled.
    EXPECT_EQ(toVkIndexType(RenderFormat::R8_UINT), VK_INDEX_TYPE_UINT8_EXT);
    // MAX_ENUM marks a format that cannot serve as an index type. It is not a value Vulkan
    // accepts, so it must not reach a bind call.
    EXPECT_EQ(toVkIndexType(RenderFormat::R32_FLOAT), VK_INDEX_TYPE_MAX_ENUM);
}

TEST(VulkanMappings, AspectsOfTextures) {
    // The flag decides before the format does: a render target has the color aspect even with a
    // depth format.
    EXPECT_EQ(textureAspect(RenderTextureFlag::RENDER_TARGET, RenderFormat::D32_FLOAT),
              static_cast<VkImageAspectFlags>(VK_IMAGE_ASPECT_COLOR_BIT));
    EXPECT_EQ(textureAspect(RenderTextureFlag::DEPTH_TARGET, RenderFormat::D32_FLOAT),
              static_cast<VkImageAspectFlags>(VK_IMAGE_ASPECT_DEPTH_BIT));
    // 6 is the depth bit, 2, together with the stencil bit, 4.
    EXPECT_EQ(textureAspect(RenderTextureFlag::DEPTH_TARGET, RenderFormat::D32_FLOAT_S8_UINT), 6u);
}

// The two booleans tell whether geometry shaders and ray tracing are available, since a mask may
// only name stages whose feature is enabled.
TEST(VulkanMappings, BarrierStageMasks) {
    struct Case {
        RenderBarrierStages stages;
        bool geometry;
        bool raytracing;
        VkPipelineStageFlags expected;
    };
    // Geometry adds 0x40 to the graphics mask, turning 0x78E into 0x7CE. Ray tracing adds
    // 0x2200000 to compute, for ray tracing shaders and acceleration structure builds. Copy is
    // 0x5000, the transfer and host stages, and neither boolean changes it. Combined stages are
    // joined by OR: 0x78E and 0x5000 give 0x578E.
    const Case cases[] = {
        {RenderBarrierStage::NONE, true, true, 0},
        {RenderBarrierStage::GRAPHICS, false, false, 0x78E},
        {RenderBarrierStage::GRAPHICS, true, false, 0x7CE},
        {RenderBarrierStage::COMPUTE, false, false, 0x800},
        {RenderBarrierStage::COMPUTE, false, true, 0x2200800},
        {RenderBarrierStage::COPY, true, true, 0x5000},
        {RenderBarrierStage::GRAPHICS | RenderBarrierStage::COPY, false, false, 0x578E},
    };
    for (const Case& c : cases)
        EXPECT_EQ(barrierStageMask(c.stages, c.geometry, c.raytracing), c.expected) << "stages " << c.stages;
}

// The fourth argument turns narrowing on. The mask then names only the stages that the target
// layouts call for, and it returns to the full set whenever the layouts do not tell the whole
// story.
TEST(VulkanMappings, NarrowBarriersFollowTargetLayouts) {
    // The texture pointers are null, so in these calls the mask has to come from the layouts
    // alone.
    const RenderTextureBarrier shaderRead[] = {{nullptr, RenderTextureLayout::SHADER_READ}};
    const RenderTextureBarrier colorAndDepth[] = {{nullptr, RenderTextureLayout::COLOR_WRITE},
                                                  {nullptr, RenderTextureLayout::DEPTH_READ}};
    const RenderTextureBarrier readThenCopy[] = {{nullptr, RenderTextureLayout::SHADER_READ},
                                                 {nullptr, RenderTextureLayout::COPY_DEST}};
    // 0x2000 is the bottom-of-pipe stage, which every result below contains, narrowed or not.
    constexpr VkPipelineStageFlags full = 0x78E | 0x2000;
    constexpr auto graphics = RenderBarrierStage::GRAPHICS;

    EXPECT_EQ(barrierDestinationMask(graphics, false, false, false, 0, shaderRead, 1), full);
    // Shader reads alone leave just the fragment shader stage, 0x80, beside the bottom of the
    // pipe.
    EXPECT_EQ(barrierDestinationMask(graphics, false, false, true, 0, shaderRead, 1), 0x80u | 0x2000u);
    // Several barriers add up: 0x400 is color output for the first, and 0x300 is the early and
    // late depth tests for the second.
    EXPECT_EQ(barrierDestinationMask(graphics, false, false, true, 0, colorAndDepth, 2), 0x400u | 0x300u | 0x2000u);
    // One layout that cannot be narrowed, here the copy target, brings the full mask back for the
    // whole call.
    EXPECT_EQ(barrierDestinationMask(graphics, false, false, true, 0, readThenCopy, 2), full);
    // A buffer barrier in the same call, or another stage set, keeps the full mask.
    EXPECT_EQ(barrierDestinationMask(graphics, false, false, true, 1, shaderRead, 1), full);
    EXPECT_EQ(barrierDestinationMask(graphics | RenderBarrierStage::COMPUTE, false, false, true, 0, shaderRead, 1),
              full | 0x800u);
}

TEST(VulkanMappings, BufferAndTextureUsage) {
    // Compared exactly, so the true passed last does not by itself add a device address. The
    // default heap gets both transfer directions.
    const VkBufferUsageFlags vertex = bufferUsage(0x205, RenderHeapType::DEFAULT, true);
    EXPECT_EQ(vertex,
              static_cast<VkBufferUsageFlags>(VK_BUFFER_USAGE_VERTEX_BUFFER_BIT | VK_BUFFER_USAGE_STORAGE_BUFFER_BIT |
                                              VK_BUFFER_USAGE_TRANSFER_SRC_BIT | VK_BUFFER_USAGE_TRANSFER_DST_BIT));
    const VkBufferUsageFlags formatted = bufferUsage(0x214, RenderHeapType::UPLOAD, false);
    EXPECT_TRUE(formatted & VK_BUFFER_USAGE_STORAGE_TEXEL_BUFFER_BIT);
    EXPECT_TRUE(formatted & VK_BUFFER_USAGE_UNIFORM_TEXEL_BUFFER_BIT);
    // An upload heap is written by the CPU, so its buffers are not marked as copy destinations.
    EXPECT_FALSE(formatted & VK_BUFFER_USAGE_TRANSFER_DST_BIT);
    EXPECT_TRUE(bufferUsage(RenderBufferFlag::CONSTANT, RenderHeapType::READBACK, true) &
                VK_BUFFER_USAGE_SHADER_DEVICE_ADDRESS_BIT);
    // The same constant buffer as above: only the last argument differs, and with false the
    // address bit is gone.
    EXPECT_FALSE(bufferUsage(RenderBufferFlag::CONSTANT, RenderHeapType::READBACK, false) &
                 VK_BUFFER_USAGE_SHADER_DEVICE_ADDRESS_BIT);
    // Scratch memory gets no transfer bits at all, only storage.
    EXPECT_EQ(bufferUsage(RenderBufferFlag::ACCELERATION_STRUCTURE_SCRATCH, RenderHeapType::UNKNOWN, false),
              static_cast<VkBufferUsageFlags>(VK_BUFFER_USAGE_STORAGE_BUFFER_BIT));

    const VkImageUsageFlags base =
        VK_IMAGE_USAGE_TRANSFER_SRC_BIT | VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT;
    // UNORDERED_ACCESS adds nothing to the base usage. It is the STORAGE flag, tested next, that
    // brings the storage bit.
    EXPECT_EQ(textureUsage(RenderTextureFlag::UNORDERED_ACCESS), base);
    EXPECT_EQ(textureUsage(RenderTextureFlag::RENDER_TARGET | RenderTextureFlag::STORAGE),
              base | VK_IMAGE_USAGE_COLOR_ATTACHMENT_BIT | VK_IMAGE_USAGE_STORAGE_BIT);
}

// Vulkan rejects negative scissor offsets, and extents are unsigned, so a negative difference
// would turn into a huge size unless it is clamped to zero.
TEST(VulkanMappings, ScissorClamps) {
    struct Case {
        RenderRect rect;
        int32_t x, y;
        uint32_t width, height;
    };
    // Rectangles are given as left, top, right, bottom. In the first row left moves from -5 to 0
    // and the width is 100 - 0 = 100, not 105. In the second row both horizontal edges are
    // negative, so the width is 0 while the height stays 5 - 0 = 5. The third row is inverted on
    // both axes and ends up empty at its own corner.
    const Case cases[] = {
        {{-5, 10, 100, 50}, 0, 10, 100, 40},
        {{-20, -20, -30, 5}, 0, 0, 0, 5},
        {{4, 8, 2, 6}, 4, 8, 0, 0},
        {{1, 2, 3, 4}, 1, 2, 2, 2},
    };
    for (const Case& c : cases) {
        const VkRect2D result = clampScissor(c.rect);
        EXPECT_EQ(result.offset.x, c.x);
        EXPECT_EQ(result.offset.y, c.y);
        EXPECT_EQ(result.extent.width, c.width);
        EXPECT_EQ(result.extent.height, c.height);
    }
}

TEST(VulkanMappings, ClearRectanglesAreClippedToTheFramebuffer) {
    VkRect2D clipped;
    // Against 32 by 64, x runs from 0 to 32 and y from 5 to 64, which leaves 32 by 59.
    ASSERT_TRUE(clipClearRect({-10, 5, 50, 200}, 32, 64, &clipped));
    EXPECT_EQ(clipped.offset.x, 0);
    EXPECT_EQ(clipped.offset.y, 5);
    EXPECT_EQ(clipped.extent.width, 32u);
    EXPECT_EQ(clipped.extent.height, 59u);
    // The return value tells whether anything is left to clear. This rectangle begins at x = 40,
    // beyond the width of 32, and the next one has no width.
    EXPECT_FALSE(clipClearRect({40, 0, 50, 10}, 32, 64, &clipped));
    EXPECT_FALSE(clipClearRect({10, 10, 10, 20}, 32, 64, &clipped));
}

TEST(VulkanMappings, ViewCountsAndTypes) {
    // All bits set asks for all remaining levels: 5 levels from level 2 on leave 3.
    EXPECT_EQ(viewLevelCount(5, 2, 0xFFFFFFFF), 3u);
    EXPECT_EQ(viewLevelCount(5, 2, 1), 1u);
    EXPECT_EQ(textureViewType(RenderTextureViewDimension::TEXTURE_CUBE, 6), VK_IMAGE_VIEW_TYPE_CUBE);
    // A cube takes six layers, so 12 layers are two cubes and need the array type.
    EXPECT_EQ(textureViewType(RenderTextureViewDimension::TEXTURE_CUBE, 12), VK_IMAGE_VIEW_TYPE_CUBE_ARRAY);
    EXPECT_EQ(textureViewType(RenderTextureViewDimension::TEXTURE_2D, 1), VK_IMAGE_VIEW_TYPE_2D);
    EXPECT_EQ(textureViewType(RenderTextureViewDimension::TEXTURE_1D, 3), VK_IMAGE_VIEW_TYPE_1D_ARRAY);
    // Layer counts are read as 16-bit values.
    EXPECT_EQ(textureViewType(RenderTextureViewDimension::TEXTURE_2D, 0x10000), VK_IMAGE_VIEW_TYPE_2D);
    // Without an explicit view, the type follows from the texture's dimension and layer count:
    // four layers make a 2D array.
    EXPECT_EQ(defaultViewType(RenderTextureDimension::TEXTURE_2D, 4), VK_IMAGE_VIEW_TYPE_2D_ARRAY);
    EXPECT_EQ(defaultViewType(RenderTextureDimension::TEXTURE_3D, 1), VK_IMAGE_VIEW_TYPE_3D);
}

// The 16 steps from -8 to 7 are spread evenly over the given range, with both ends reached
// exactly. Here one step is 0.9375 / 15 = 0.0625, so 0 lies eight steps up, at 0.5.
TEST(VulkanMappings, SampleLocationsSpreadOverTheRange) {
    EXPECT_FLOAT_EQ(sampleLocationCoordinate(-8, 0.0f, 0.9375f), 0.0f);
    EXPECT_FLOAT_EQ(sampleLocationCoordinate(7, 0.0f, 0.9375f), 0.9375f);
    EXPECT_FLOAT_EQ(sampleLocationCoordinate(0, 0.0f, 0.9375f), 0.5f);
}

// The factor is the tick length in nanoseconds as a fixed-point number with 16 fraction bits, so
// 1.0 becomes 65536.
TEST(VulkanMappings, TimestampsInNanoseconds) {
    EXPECT_EQ(timestampFactor(1.0f), 65536u);
    EXPECT_EQ(ticksToNanoseconds(123456789, timestampFactor(1.0f)), 123456789u);
    EXPECT_EQ(timestampFactor(41.666f), 2730623u);
    // 24000000 * 2730623 / 65536 is about 999984008.8, and the fraction is cut off, not rounded.
    EXPECT_EQ(ticksToNanoseconds(24000000, 2730623), 999984008u);
    // The product of a long run's ticks and the factor passes 64 bits.
    EXPECT_EQ(ticksToNanoseconds(0x0001000000000000ull, 2730623), 0x0001000000000000ull / 65536 * 2730623);
}

TEST(VulkanMappings, MipExtents) {
    EXPECT_EQ(mipExtent(64, 0), 64u);
    EXPECT_EQ(mipExtent(64, 2), 16u);
    // Halving rounds down, so 5 becomes 2.
    EXPECT_EQ(mipExtent(5, 1), 2u);
    // The size never shrinks below 1, because a texture's shorter side reaches 1 before the longer
    // one does.
    EXPECT_EQ(mipExtent(1, 3), 1u);
}

} // namespace
} // namespace gpu
