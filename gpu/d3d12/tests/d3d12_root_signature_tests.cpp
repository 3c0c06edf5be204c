/*
 * Checks how a pipeline layout description becomes a root signature. The first two tests examine
 * the result of layoutRootSignature without a device: parameter order, table ranges, static
 * samplers and the indices that lead from a set to its tables. The other two create layouts on the
 * test device; one binds its layout on a command list and submits it, and one expects creation to
 * fail with a message.
 */
#include "d3d12_command_list.hpp"
#include "d3d12_pipeline_layout.hpp"
#include "d3d12_root_signature.hpp"
#include "d3d12_sampler.hpp"
#include "d3d12_test_device.hpp"

#include <gtest/gtest.h>

namespace {

using namespace gpu;
using T = RenderDescriptorRangeType;

TEST(D3D12RootSignature, PushConstantsFirstThenEachSetsViewAndSamplerTables) {
    // Sizes are in bytes, but root constants are counted in 32-bit values and rounded up: 16 bytes
    // give 4 values and 6 bytes give 2. The second range also shows that its first two fields
    // become register 1 and space 2.
    const RenderPushConstantRange constants[] = {{0, 0, 0, 16, RenderShaderStageFlag::NONE},
                                                 {1, 2, 16, 6, RenderShaderStageFlag::NONE}};
    // Direct3D 12 does not allow samplers in the same table as other descriptors, so this one set
    // needs two tables.
    const RenderDescriptorRange ranges[] = {
        {T::CONSTANT_BUFFER, 1, 3, nullptr}, {T::TEXTURE, 1, 4, nullptr}, {T::SAMPLER, 1, 5, nullptr}};
    const RenderDescriptorSetDesc set{ranges, 3, false, 0};
    const RenderPipelineLayoutDesc desc{constants, 2, &set, 1};
    const D3D12RootSignatureLayout layout = layoutRootSignature(desc);

    // Two constant ranges, one view table and one sampler table make four. The checks below index
    // into the vector, so a wrong count must end the test.
    ASSERT_EQ(layout.parameters.size(), 4u);
    EXPECT_EQ(layout.parameters[0].ParameterType, D3D12_ROOT_PARAMETER_TYPE_32BIT_CONSTANTS);
    EXPECT_EQ(layout.parameters[0].Constants.Num32BitValues, 4u);
    EXPECT_EQ(layout.parameters[1].Constants.ShaderRegister, 1u);
    EXPECT_EQ(layout.parameters[1].Constants.RegisterSpace, 2u);
    EXPECT_EQ(layout.parameters[1].Constants.Num32BitValues, 2u);

    const D3D12_ROOT_PARAMETER& views = layout.parameters[2];
    EXPECT_EQ(views.ParameterType, D3D12_ROOT_PARAMETER_TYPE_DESCRIPTOR_TABLE);
    // A table holds only a pointer to its ranges, so the storage behind it must still be alive
    // after layoutRootSignature has returned.
    ASSERT_EQ(views.DescriptorTable.NumDescriptorRanges, 2u);
    EXPECT_EQ(views.DescriptorTable.pDescriptorRanges[0].RangeType, D3D12_DESCRIPTOR_RANGE_TYPE_CBV);
    EXPECT_EQ(views.DescriptorTable.pDescriptorRanges[0].OffsetInDescriptorsFromTableStart, 0u);
    EXPECT_EQ(views.DescriptorTable.pDescriptorRanges[1].RangeType, D3D12_DESCRIPTOR_RANGE_TYPE_SRV);
    // Offsets count descriptors within the table: the one constant buffer takes slot 0, so the
    // texture starts at slot 1.
    EXPECT_EQ(views.DescriptorTable.pDescriptorRanges[1].OffsetInDescriptorsFromTableStart, 1u);
    EXPECT_EQ(views.DescriptorTable.pDescriptorRanges[1].BaseShaderRegister, 4u);
    const D3D12_ROOT_PARAMETER& samplers = layout.parameters[3];
    ASSERT_EQ(samplers.DescriptorTable.NumDescriptorRanges, 1u);
    EXPECT_EQ(samplers.DescriptorTable.pDescriptorRanges[0].RangeType, D3D12_DESCRIPTOR_RANGE_TYPE_SAMPLER);
    EXPECT_EQ(layout.viewTableIndices, std::vector<uint32_t>{2});
    EXPECT_EQ(layout.samplerTableIndices, std::vector<uint32_t>{3});
}

TEST(D3D12RootSignature, ImmutableSamplersAreStaticAndBoundlessRangesUnbounded) {
    RenderSamplerDesc samplerDesc;
    samplerDesc.borderColor = RenderBorderColor::OPAQUE_WHITE;
    // A null device is enough here, because the layout only reads the sampler's description and
    // border colour.
    const D3D12Sampler sampler(nullptr, samplerDesc);
    const RenderSampler* immutable[] = {&sampler};
    const RenderDescriptorRange onlyImmutable[] = {{T::SAMPLER, 1, 7, immutable}};
    const RenderDescriptorRange textures[] = {{T::READ_WRITE_TEXTURE, 2, 0, nullptr}, {T::TEXTURE, 1, 2, nullptr}};
    // A set's position in this array becomes its register space: the immutable sampler ends in
    // space 0 and the read-write textures in space 1.
    const RenderDescriptorSetDesc sets[] = {{onlyImmutable, 1, false, 0}, {textures, 2, true, 4096}};
    const RenderPipelineLayoutDesc desc{nullptr, 0, sets, 2};
    const D3D12RootSignatureLayout layout = layoutRootSignature(desc);

    ASSERT_EQ(layout.staticSamplers.size(), 1u);
    EXPECT_EQ(layout.staticSamplers[0].ShaderRegister, 7u);
    EXPECT_EQ(layout.staticSamplers[0].RegisterSpace, 0u);
    EXPECT_EQ(layout.staticSamplers[0].BorderColor, D3D12_STATIC_BORDER_COLOR_OPAQUE_WHITE);
    // The first set has no table: both its indices name the next parameter.
    EXPECT_EQ(layout.viewTableIndices, (std::vector<uint32_t>{0, 0}));
    // The second set's view table is parameter 0, so its sampler index is 1 although there is only
    // one parameter. An index by itself therefore does not prove that the table exists.
    EXPECT_EQ(layout.samplerTableIndices, (std::vector<uint32_t>{0, 1}));
    ASSERT_EQ(layout.parameters.size(), 1u);
    const D3D12_ROOT_PARAMETER& table = layout.parameters[0];
    ASSERT_EQ(table.DescriptorTable.NumDescriptorRanges, 2u);
    EXPECT_EQ(table.DescriptorTable.pDescriptorRanges[0].RangeType, D3D12_DESCRIPTOR_RANGE_TYPE_UAV);
    EXPECT_EQ(table.DescriptorTable.pDescriptorRanges[0].NumDescriptors, 2u);
    EXPECT_EQ(table.DescriptorTable.pDescriptorRanges[0].RegisterSpace, 1u);
    // In a boundless set the last range becomes unbounded, and the 4096 from the description does
    // not appear in it. The range before it keeps its count of 2, which is why the unbounded one
    // starts at offset 2.
    EXPECT_EQ(table.DescriptorTable.pDescriptorRanges[1].NumDescriptors, UINT_MAX);
    EXPECT_EQ(table.DescriptorTable.pDescriptorRanges[1].OffsetInDescriptorsFromTableStart, 2u);
}

TEST(D3D12PipelineLayout, RootSignaturesAreCreatedAndBoundWithTheirSets) {
    D3D12Device& device = d3d12_test::device();
    const RenderPushConstantRange constants[] = {{0, 0, 0, 8, RenderShaderStageFlag::NONE}};
    const RenderDescriptorRange ranges[] = {{T::CONSTANT_BUFFER, 1, 0, nullptr}, {T::SAMPLER, 1, 0, nullptr}};
    const RenderDescriptorSetDesc set{ranges, 2, false, 0};
    const RenderPipelineLayoutDesc desc{constants, 1, &set, 1};
    const std::unique_ptr<RenderPipelineLayout> layout = device.createPipelineLayout(desc);
    ASSERT_TRUE(static_cast<D3D12PipelineLayout*>(layout.get())->isValid());
    // One parameter for the push constants, one for the view table and one for the sampler table.
    EXPECT_EQ(static_cast<D3D12PipelineLayout*>(layout.get())->rootParameterCount, 3u);

    const std::unique_ptr<RenderDescriptorSet> descriptorSet = device.createDescriptorSet(set);
    const std::unique_ptr<RenderCommandQueue> queue = device.createCommandQueue(RenderCommandListType::DIRECT);
    const std::unique_ptr<RenderCommandList> list = queue->createCommandList();
    auto* d3d12List = static_cast<D3D12CommandList*>(list.get());
    const uint32_t values[2] = {1, 2};
    // The second round shows that begin() clears what the first one left behind: a freshly reset
    // list has no descriptor heaps bound, so the flag must be false again until a set is bound.
    for (int recording = 0; recording < 2; recording++) {
        list->begin();
        EXPECT_FALSE(d3d12List->descriptorHeapsSet);
        list->setGraphicsPipelineLayout(layout.get());
        list->setGraphicsPushConstants(0, values);
        list->setGraphicsDescriptorSet(descriptorSet.get(), 0);
        EXPECT_TRUE(d3d12List->descriptorHeapsSet);
        list->setComputePipelineLayout(layout.get());
        list->setComputePushConstants(0, values, 4, 4);
        list->setComputeDescriptorSet(descriptorSet.get(), 0);
        list->end();
        const std::unique_ptr<RenderCommandFence> fence = device.createCommandFence();
        const RenderCommandList* lists[] = {list.get()};
        queue->executeCommandLists(lists, 1, nullptr, 0, nullptr, 0, fence.get());
        // The list may only begin again when the GPU has finished with the memory of its last
        // recording.
        queue->waitForCommandFence(fence.get());
    }
}

TEST(D3D12PipelineLayout, AnInvalidRootSignatureSaysWhy) {
    // 80 root constants: more than the 64 values a root signature holds.
    const RenderPushConstantRange constants[] = {{0, 0, 0, 4 * 80, RenderShaderStageFlag::NONE}};
    const RenderPipelineLayoutDesc desc{constants, 1, nullptr, 0};
    testing::internal::CaptureStderr();
    const std::unique_ptr<RenderPipelineLayout> layout = d3d12_test::device().createPipelineLayout(desc);
    // The wording is left open; the test only requires that some explanation was written.
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(static_cast<D3D12PipelineLayout*>(layout.get())->isValid());
    EXPECT_FALSE(errors.empty());
}

} // namespace
