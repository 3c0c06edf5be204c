#include "velmor_test/vulkan_fixture.hpp"

#include "gpu/render_builders.hpp"
#include "gpu/vulkan/vulkan_pipelines.hpp"
#include "velmor_shaders/RayGen.hpp"
#include "velmor_shaders/RayHit.hpp"
#include "velmor_shaders/RayMiss.hpp"

namespace gpu {
namespace {

class VulkanRaytracingTest : public velmor_test::VulkanTest {};

TEST_F(VulkanRaytracingTest, ProgramsByNameAndTheBindingTable) {
    if (!device->getCapabilities().raytracing)
        GTEST_SKIP() << "no ray-tracing pipelines on this device";
    auto rayGen = device->createShader(RayGenBlobSPIRV, RayGenBlobSPIRV_size, "main", RenderShaderFormat::SPIRV);
    auto miss = device->createShader(RayMissBlobSPIRV, RayMissBlobSPIRV_size, "main", RenderShaderFormat::SPIRV);
    auto hit = device->createShader(RayHitBlobSPIRV, RayHitBlobSPIRV_size, "main", RenderShaderFormat::SPIRV);
    const RenderRaytracingPipelineLibrarySymbol rayGenSymbol = {"main", RenderRaytracingPipelineLibrarySymbolType::RAYGEN, "A"};
    const RenderRaytracingPipelineLibrarySymbol missSymbol = {"main", RenderRaytracingPipelineLibrarySymbolType::MISS, "B"};
    const RenderRaytracingPipelineLibrarySymbol hitSymbol = {"main", RenderRaytracingPipelineLibrarySymbolType::CLOSEST_HIT, "C"};
    const RenderRaytracingPipelineLibrary libraries[] = {
        {rayGen.get(), &rayGenSymbol, 1},
        {miss.get(), &missSymbol, 1},
        {hit.get(), &hitSymbol, 1},
    };
    const RenderRaytracingPipelineHitGroup hitGroup = {"H", "C", nullptr, nullptr};

    RenderDescriptorSetBuilder setBuilder;
    setBuilder.begin();
    const uint32_t outputSlot = setBuilder.addReadWriteStructuredBuffer(0);
    setBuilder.end();
    RenderPipelineLayoutBuilder layoutBuilder;
    layoutBuilder.begin();
    layoutBuilder.addDescriptorSet(setBuilder);
    layoutBuilder.end();
    auto layout = layoutBuilder.create(device.get());
    auto set = setBuilder.create(device.get());
    auto output = makeBuffer(16, RenderHeapType::READBACK, RenderBufferFlag::STORAGE);
    set->setBuffer(outputSlot, output.get());

    RenderRaytracingPipelineDesc desc;
    desc.libraries = libraries;
    desc.librariesCount = 3;
    desc.hitGroups = &hitGroup;
    desc.hitGroupsCount = 1;
    desc.pipelineLayout = layout.get();
    desc.maxRecursionDepth = 1;
    auto pipeline = device->createRaytracingPipeline(desc, nullptr);
    EXPECT_EQ(static_cast<VulkanRaytracingPipeline*>(pipeline.get())->groupCount, 3u);
    EXPECT_EQ(pipeline->getProgram("A").programIndex, 0u);
    EXPECT_EQ(pipeline->getProgram("B").programIndex, 1u);
    EXPECT_EQ(pipeline->getProgram("H").programIndex, 2u);

    const RenderPipelineProgram rayGenProgram = pipeline->getProgram("A");
    const RenderPipelineProgram missProgram = pipeline->getProgram("B");
    const RenderPipelineProgram hitProgram = pipeline->getProgram("H");
    RenderShaderBindingGroups groups;
    groups.rayGen = {&rayGenProgram, 1};
    groups.miss = {&missProgram, 1};
    groups.hitGroup = {&hitProgram, 1};
    RenderShaderBindingTableInfo table;
    device->setShaderBindingTableInfo(table, groups, pipeline.get(), nullptr, 0);
    const uint32_t stride = table.groups.rayGen.stride;
    EXPECT_GT(stride, 0u);
    EXPECT_EQ(table.groups.miss.offset, stride);
    EXPECT_EQ(table.groups.hitGroup.offset, 2ull * stride);
    EXPECT_EQ(table.groups.callable.stride, 0u);
    EXPECT_EQ(table.groups.callable.size, 0u);
    EXPECT_EQ(table.tableBufferData.size() % 256, 0u);

    auto tableBuffer = uploadBuffer(table.tableBufferData.data(), table.tableBufferData.size(), RenderBufferFlag::SHADER_BINDING_TABLE);
    list->begin();
    list->setPipeline(pipeline.get());
    list->setRaytracingPipelineLayout(layout.get());
    list->setRaytracingDescriptorSet(set.get(), 0);
    list->traceRays(1, 1, 1, {tableBuffer.get(), 0}, table.groups);
    const RenderBufferBarrier toHost = {output.get(), RenderBufferAccess::READ};
    list->barriers(RenderBarrierStage::COPY, &toHost, 1, nullptr, 0);
    submitAndWait();
    EXPECT_EQ(readBuffer<uint32_t>(output.get(), 1)[0], 42u);
}

} // namespace
} // namespace gpu
