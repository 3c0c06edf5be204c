/*
 * Checks that the builders number descriptors flat across ranges and that finished descriptions
 * own the arrays they point to. The set tests call begin, the add methods and end, then read the
 * result through getDescriptorSetDesc. The layout test feeds two finished set builders into a
 * layout builder and restarts both before reading the layout's description. The last test goes
 * through RenderDescriptorSetBase without a device to see how a texture array gets its size.
 */
#include "gpu/render_builders.hpp"

#include <gtest/gtest.h>

namespace gpu {
namespace {

// Supplies samplers with distinct addresses; the tests compare only pointers, so nothing has to be
// created on a GPU.
struct FakeSampler : RenderSampler {};

TEST(RenderDescriptorSetBuilder, ReturnsFlatIndexOfEachRange) {
    RenderDescriptorSetBuilder builder;
    builder.begin();
    EXPECT_EQ(builder.addConstantBuffer(0), 0u);
    // A range's flat index is the sum of the counts before it: the constant buffer takes 0, four
    // textures take 1 to 4, two samplers take 5 and 6, and the next range starts at 7.
    EXPECT_EQ(builder.addTexture(1, 4), 1u);
    EXPECT_EQ(builder.addSampler(5, 2), 5u);
    // This range has to be added last, because end(true, 100) marks the last range as boundless
    // and passes on 100 as its size.
    EXPECT_EQ(builder.addTexture(7, 8192), 7u);
    builder.end(true, 100);

    const RenderDescriptorSetDesc& desc = builder.getDescriptorSetDesc();
    // An ASSERT stops the test here on a wrong count, before the lines below index into the
    // ranges.
    ASSERT_EQ(desc.descriptorRangesCount, 4u);
    EXPECT_EQ(desc.descriptorRanges[1].type, RenderDescriptorRangeType::TEXTURE);
    EXPECT_EQ(desc.descriptorRanges[1].binding, 1u);
    EXPECT_EQ(desc.descriptorRanges[1].count, 4u);
    EXPECT_TRUE(desc.lastRangeIsBoundless);
    EXPECT_EQ(desc.boundlessRangeSize, 100u);

    // Starting again forgets everything of the previous build.
    builder.begin();
    // Binding 3 but index 0: the flat index counts descriptors from the start of the set and is
    // independent of the binding number.
    EXPECT_EQ(builder.addStructuredBuffer(3), 0u);
    builder.end();
    EXPECT_EQ(builder.getDescriptorSetDesc().descriptorRangesCount, 1u);
    EXPECT_FALSE(builder.getDescriptorSetDesc().lastRangeIsBoundless);
}

TEST(RenderDescriptorSetBuilder, KeepsItsOwnCopyOfImmutableSamplers) {
    FakeSampler a, b;
    RenderDescriptorSetBuilder builder;
    builder.begin();
    {
        const RenderSampler* samplers[] = {&a, &b};
        EXPECT_EQ(builder.addImmutableSampler(2, samplers, 2), 0u);
        // Overwriting the caller's array, which also goes out of scope right after, shows that the
        // pointers were copied during the add call and not at end.
        samplers[0] = nullptr;
    }
    builder.end();
    const RenderDescriptorRange& range = builder.getDescriptorSetDesc().descriptorRanges[0];
    EXPECT_EQ(range.type, RenderDescriptorRangeType::SAMPLER);
    EXPECT_EQ(range.count, 2u);
    EXPECT_EQ(range.immutableSampler[0], &a);
    EXPECT_EQ(range.immutableSampler[1], &b);
}

TEST(RenderPipelineLayoutBuilder, GivesEachSetItsOwnSliceOfRanges) {
    FakeSampler sampler;
    const RenderSampler* samplers[] = {&sampler};
    RenderDescriptorSetBuilder first;
    first.begin();
    first.addImmutableSampler(0, samplers);
    first.addTexture(1, 3);
    first.end();
    RenderDescriptorSetBuilder second;
    second.begin();
    second.addReadWriteStructuredBuffer(4);
    second.end();

    RenderPipelineLayoutBuilder layout;
    layout.begin();
    layout.addPushConstant(0, 0, 16, RenderShaderStageFlag::VERTEX | RenderShaderStageFlag::PIXEL);
    layout.addDescriptorSet(first);
    layout.addDescriptorSet(second);
    layout.end();

    // The layout must not depend on the set builders once it is built.
    first.begin();
    second.begin();

    const RenderPipelineLayoutDesc& desc = layout.getPipelineLayoutDesc();
    ASSERT_EQ(desc.descriptorSetDescsCount, 2u);
    ASSERT_EQ(desc.pushConstantRangesCount, 1u);
    EXPECT_EQ(desc.pushConstantRanges[0].size, 16u);
    ASSERT_EQ(desc.descriptorSetDescs[0].descriptorRangesCount, 2u);
    EXPECT_EQ(desc.descriptorSetDescs[0].descriptorRanges[0].immutableSampler[0], &sampler);
    // The array of pointers must be a copy, while the sampler it points to is still the caller's
    // object.
    EXPECT_NE(desc.descriptorSetDescs[0].descriptorRanges[0].immutableSampler, samplers);
    EXPECT_EQ(desc.descriptorSetDescs[0].descriptorRanges[1].count, 3u);
    ASSERT_EQ(desc.descriptorSetDescs[1].descriptorRangesCount, 1u);
    // Range 0 of the second set is binding 4; a slice starting at the wrong place would show a
    // range of the first set.
    EXPECT_EQ(desc.descriptorSetDescs[1].descriptorRanges[0].binding, 4u);
    EXPECT_EQ(desc.descriptorSetDescs[1].descriptorRanges[0].type,
              RenderDescriptorRangeType::READ_WRITE_STRUCTURED_BUFFER);
}

class TextureArraySet : public RenderDescriptorSetBase {
public:
    explicit TextureArraySet(uint32_t arraySize) {
        builder.begin();
        // The sampler goes in before the texture array, since a boundless range must be the last
        // one; this puts the textures at flat index 1.
        sampler = builder.addSampler(0);
        textures = addTextureArray(1, arraySize);
        // With a null device only the description is built, so get() stays null.
        end(nullptr);
    }
    uint32_t sampler = 0;
    uint32_t textures = 0;
};

// A size of 358 becomes the exact count of an ordinary range, while 0 selects a boundless range
// with an upper bound of 8192.
TEST(RenderDescriptorSetBase, TextureArraySizeFollowsDevice) {
    TextureArraySet fixed(358);
    const RenderDescriptorSetDesc& fixedDesc = fixed.builder.getDescriptorSetDesc();
    EXPECT_EQ(fixed.textures, 1u);
    EXPECT_EQ(fixedDesc.descriptorRanges[1].count, 358u);
    EXPECT_FALSE(fixedDesc.lastRangeIsBoundless);

    TextureArraySet boundless(0);
    const RenderDescriptorSetDesc& boundlessDesc = boundless.builder.getDescriptorSetDesc();
    EXPECT_EQ(boundlessDesc.descriptorRanges[1].count, 8192u);
    EXPECT_TRUE(boundlessDesc.lastRangeIsBoundless);
    EXPECT_EQ(boundless.get(), nullptr);
}

} // namespace
} // namespace gpu
