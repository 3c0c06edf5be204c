/*
 * Builds ray-tracing pipelines from precompiled SPIR-V, launches rays and reads the words the
 * shaders wrote. The first test follows program names through to group indices and the layout of
 * the shader binding table, then traces a single ray without any scene. The second builds a
 * bottom-level structure from one triangle, a top-level structure from one instance of it, and
 * traces two rays against that. In both, the table data must be generated from the finished
 * pipeline and uploaded before the trace is recorded. Each test skips itself when the device
 * reports no ray-tracing support.
 */
#include "velmor_test/vulkan_fixture.hpp"

#include "gpu/render_builders.hpp"
#include "gpu/vulkan/vulkan_pipelines.hpp"
#include "velmor_shaders/RayGen.hpp"
#include "velmor_shaders/RayHit.hpp"
#include "velmor_shaders/RayMiss.hpp"
#include "velmor_shaders/RayTrace.hpp"

namespace gpu {
namespace {

class VulkanRaytracingTest : public velmor_test::VulkanTest {};

TEST_F(VulkanRaytracingTest, ProgramsByNameAndTheBindingTable) {
    if (!device->getCapabilities().raytracing)
        GTEST_SKIP() << "no ray-tracing pipelines on this device";
    auto rayGen = device->createShader(RayGenBlobSPIRV, RayGenBlobSPIRV_size, "main", RenderShaderFormat::SPIRV);
    auto miss = device->createShader(RayMissBlobSPIRV, RayMissBlobSPIRV_size, "main", RenderShaderFormat::SPIRV);
    auto hit = device->createShader(RayHitBlobSPIRV, RayHitBlobSPIRV_size, "main", RenderShaderFormat::SPIRV);
    // The three shaders share the entry point name main, so each symbol also gets an export name
    // of its own, and that is the name used for lookups and hit groups.
    const RenderRaytracingPipelineLibrarySymbol rayGenSymbol = {"main",
                                                                RenderRaytracingPipelineLibrarySymbolType::RAYGEN, "A"};
    const RenderRaytracingPipelineLibrarySymbol missSymbol = {"main", RenderRaytracingPipelineLibrarySymbolType::MISS,
                                                              "B"};
    const RenderRaytracingPipelineLibrarySymbol hitSymbol = {
        "main", RenderRaytracingPipelineLibrarySymbolType::CLOSEST_HIT, "C"};
    const RenderRaytracingPipelineLibrary libraries[] = {
        {rayGen.get(), &rayGenSymbol, 1},
        {miss.get(), &missSymbol, 1},
        {hit.get(), &hitSymbol, 1},
    };
    // Group H takes its closest-hit shader by the export name C; the two null fields leave its
    // other shader places empty.
    const RenderRaytracingPipelineHitGroup hitGroup = {"H", "C", nullptr, nullptr};

    RenderDescriptorSetBuilder setBuilder;
    setBuilder.begin();
    // The builder returns the slot's index within the set, which setBuffer needs later; it is kept
    // instead of being written out by hand.
    const uint32_t outputSlot = setBuilder.addReadWriteStructuredBuffer(0);
    setBuilder.end();
    RenderPipelineLayoutBuilder layoutBuilder;
    layoutBuilder.begin();
    layoutBuilder.addDescriptorSet(setBuilder);
    layoutBuilder.end();
    auto layout = layoutBuilder.create(device.get());
    auto set = setBuilder.create(device.get());
    // The shaders write straight into a readback buffer, so no copy is needed before the host
    // reads it.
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
    // Ray generation, miss and the hit group make three groups. The closest-hit shader C is
    // counted through H and gets no group of its own.
    EXPECT_EQ(static_cast<VulkanRaytracingPipeline*>(pipeline.get())->groupCount, 3u);
    // Indices follow the library order for the general shaders, with the hit group after them: A
    // is 0, B is 1 and H is 2.
    EXPECT_EQ(pipeline->getProgram("A").programIndex, 0u);
    EXPECT_EQ(pipeline->getProgram("B").programIndex, 1u);
    EXPECT_EQ(pipeline->getProgram("H").programIndex, 2u);

    const RenderPipelineProgram rayGenProgram = pipeline->getProgram("A");
    const RenderPipelineProgram missProgram = pipeline->getProgram("B");
    const RenderPipelineProgram hitProgram = pipeline->getProgram("H");
    // The groups point at the program variables above instead of holding them, so those locals
    // must outlive the call that fills the table.
    RenderShaderBindingGroups groups;
    groups.rayGen = {&rayGenProgram, 1};
    groups.miss = {&missProgram, 1};
    groups.hitGroup = {&hitProgram, 1};
    RenderShaderBindingTableInfo table;
    device->setShaderBindingTableInfo(table, groups, pipeline.get(), nullptr, 0);
    const uint32_t stride = table.groups.rayGen.stride;
    EXPECT_GT(stride, 0u);
    // There is one record per group and all share a stride, so the sections follow one another
    // directly. With a stride of 64, miss would start at 64 and the hit group at 128.
    EXPECT_EQ(table.groups.miss.offset, stride);
    EXPECT_EQ(table.groups.hitGroup.offset, 2ull * stride);
    // No callable programs were passed in, so that section has to come out empty.
    EXPECT_EQ(table.groups.callable.stride, 0u);
    EXPECT_EQ(table.groups.callable.size, 0u);
    EXPECT_EQ(table.tableBufferData.size() % 256, 0u);

    // The table data is generated in host memory; the trace reads it from this buffer, and the
    // offsets in table.groups count from the start given to traceRays.
    auto tableBuffer = uploadBuffer(table.tableBufferData.data(), table.tableBufferData.size(),
                                    RenderBufferFlag::SHADER_BINDING_TABLE);
    list->begin();
    list->setPipeline(pipeline.get());
    list->setRaytracingPipelineLayout(layout.get());
    list->setRaytracingDescriptorSet(set.get(), 0);
    list->traceRays(1, 1, 1, {tableBuffer.get(), 0}, table.groups);
    // Makes the shader's write visible to later reads before the list is submitted and the host
    // looks at the buffer.
    const RenderBufferBarrier toHost = {output.get(), RenderBufferAccess::READ};
    list->barriers(RenderBarrierStage::COPY, &toHost, 1, nullptr, 0);
    submitAndWait();
    EXPECT_EQ(readBuffer<uint32_t>(output.get(), 1)[0], 42u);
}

TEST_F(VulkanRaytracingTest, RaysHitABuiltTriangle) {
    if (!device->getCapabilities().raytracing)
        GTEST_SKIP() << "no ray-tracing pipelines on this device";
    // A right triangle in the plane z = 0, with corners at the origin, at x = 1 and at y = 1.
    const float positions[] = {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    const uint32_t indices[] = {0, 1, 2};
    constexpr RenderBufferFlags input = RenderBufferFlag::ACCELERATION_STRUCTURE_INPUT;
    auto vertexBuffer = uploadBuffer(positions, sizeof(positions), input);
    auto indexBuffer = uploadBuffer(indices, sizeof(indices), input);

    RenderBottomLevelASMesh mesh;
    mesh.indexBuffer = {indexBuffer.get(), 0};
    mesh.vertexBuffer = {vertexBuffer.get(), 0};
    mesh.indexFormat = RenderFormat::R32_UINT;
    mesh.vertexFormat = RenderFormat::R32G32B32_FLOAT;
    mesh.indexCount = 3;
    mesh.vertexCount = 3;
    // Three 4-byte floats per vertex with no padding, matching the vertex format.
    mesh.vertexStride = 12;
    mesh.isOpaque = true;
    // The build info supplies the sizes for the buffers below, so it has to be filled in before
    // they are created.
    RenderBottomLevelASBuildInfo bottomInfo;
    device->setBottomLevelASBuildInfo(bottomInfo, &mesh, 1, true, false);
    EXPECT_EQ(bottomInfo.primitiveCount, 1u);
    EXPECT_EQ(bottomInfo.scratchSize % 256, 0u);
    EXPECT_EQ(bottomInfo.accelerationStructureSize % 256, 0u);

    auto bottomBuffer = makeBuffer(bottomInfo.accelerationStructureSize, RenderHeapType::DEFAULT,
                                   RenderBufferFlag::ACCELERATION_STRUCTURE);
    // The structure lives inside bottomBuffer, which therefore has to stay alive as long as the
    // structure is used.
    auto bottom = device->createAccelerationStructure(
        {RenderAccelerationStructureType::BOTTOM_LEVEL, {bottomBuffer.get(), 0}, bottomInfo.accelerationStructureSize});
    RenderTopLevelASInstance instance;
    // The instance names the bottom level by its buffer and offset, not by the acceleration
    // structure object.
    instance.bottomLevelAS = {bottomBuffer.get(), 0};
    // Nine bits are set on purpose while a Vulkan instance has room for an 8-bit mask, so 0x1FF
    // has to be cut to 0xFF and must not spill into neighbouring fields.
    instance.instanceMask = 0x1FF;
    instance.cullDisable = true;
    instance.transform[0][0] = instance.transform[1][1] = instance.transform[2][2] = 1.0f;
    RenderTopLevelASBuildInfo topInfo;
    device->setTopLevelASBuildInfo(topInfo, &instance, 1, true, false);
    // One Vulkan instance record takes 64 bytes: 48 for the 3x4 transform, then two packed 32-bit
    // words and a 64-bit reference. The mask is the top byte of the first word, at offset 48 + 3 =
    // 51.
    ASSERT_EQ(topInfo.instancesBufferData.size(), 64u);
    EXPECT_EQ(topInfo.instancesBufferData[51], 0xFF); // the mask keeps its low 8 bits
    auto instances = uploadBuffer(topInfo.instancesBufferData.data(), topInfo.instancesBufferData.size(), input);
    auto topBuffer = makeBuffer(topInfo.accelerationStructureSize, RenderHeapType::DEFAULT,
                                RenderBufferFlag::ACCELERATION_STRUCTURE);
    auto top = device->createAccelerationStructure(
        {RenderAccelerationStructureType::TOP_LEVEL, {topBuffer.get(), 0}, topInfo.accelerationStructureSize});
    // The two builds run one after the other, so one scratch buffer serves both if it fits the
    // larger need: sizes of 1024 and 512 would take 1024.
    auto scratch = makeBuffer(std::max(bottomInfo.scratchSize, topInfo.scratchSize), RenderHeapType::DEFAULT,
                              RenderBufferFlag::ACCELERATION_STRUCTURE_SCRATCH);

    RenderDescriptorSetBuilder setBuilder;
    setBuilder.begin();
    const uint32_t outputSlot = setBuilder.addReadWriteStructuredBuffer(0);
    const uint32_t sceneSlot = setBuilder.addAccelerationStructure(1);
    setBuilder.end();
    RenderPipelineLayoutBuilder layoutBuilder;
    layoutBuilder.begin();
    layoutBuilder.addDescriptorSet(setBuilder);
    layoutBuilder.end();
    auto layout = layoutBuilder.create(device.get());
    auto set = setBuilder.create(device.get());
    // Two 32-bit results, one for each ray of the 2x1x1 launch.
    auto output = makeBuffer(8, RenderHeapType::READBACK, RenderBufferFlag::STORAGE);
    set->setBuffer(outputSlot, output.get());
    // The top level is still unbuilt here. The set only refers to it; its contents have to be
    // ready when the trace executes.
    set->setAccelerationStructure(sceneSlot, top.get());

    auto rayGen = device->createShader(RayTraceBlobSPIRV, RayTraceBlobSPIRV_size, "main", RenderShaderFormat::SPIRV);
    auto miss = device->createShader(RayMissBlobSPIRV, RayMissBlobSPIRV_size, "main", RenderShaderFormat::SPIRV);
    auto hit = device->createShader(RayHitBlobSPIRV, RayHitBlobSPIRV_size, "main", RenderShaderFormat::SPIRV);
    const RenderRaytracingPipelineLibrarySymbol rayGenSymbol = {
        "main", RenderRaytracingPipelineLibrarySymbolType::RAYGEN, "trace"};
    const RenderRaytracingPipelineLibrarySymbol missSymbol = {"main", RenderRaytracingPipelineLibrarySymbolType::MISS,
                                                              "miss"};
    const RenderRaytracingPipelineLibrarySymbol hitSymbol = {
        "main", RenderRaytracingPipelineLibrarySymbolType::CLOSEST_HIT, "hit"};
    const RenderRaytracingPipelineLibrary libraries[] = {
        {rayGen.get(), &rayGenSymbol, 1}, {miss.get(), &missSymbol, 1}, {hit.get(), &hitSymbol, 1}};
    const RenderRaytracingPipelineHitGroup hitGroup = {"triangles", "hit", nullptr, nullptr};
    RenderRaytracingPipelineDesc desc;
    desc.libraries = libraries;
    desc.librariesCount = 3;
    desc.hitGroups = &hitGroup;
    desc.hitGroupsCount = 1;
    desc.pipelineLayout = layout.get();
    desc.maxRecursionDepth = 1;
    auto pipeline = device->createRaytracingPipeline(desc, nullptr);
    // The array order fixes which entry goes to which section below: 0 ray generation, 1 miss, 2
    // hit group.
    const RenderPipelineProgram programs[] = {pipeline->getProgram("trace"), pipeline->getProgram("miss"),
                                              pipeline->getProgram("triangles")};
    RenderShaderBindingGroups groups;
    groups.rayGen = {&programs[0], 1};
    groups.miss = {&programs[1], 1};
    groups.hitGroup = {&programs[2], 1};
    RenderShaderBindingTableInfo table;
    device->setShaderBindingTableInfo(table, groups, pipeline.get(), nullptr, 0);
    auto tableBuffer = uploadBuffer(table.tableBufferData.data(), table.tableBufferData.size(),
                                    RenderBufferFlag::SHADER_BINDING_TABLE);

    list->begin();
    list->buildBottomLevelAS(bottom.get(), {scratch.get(), 0}, bottomInfo);
    // Both builds use the scratch buffer from offset 0, so the second must wait until the first is
    // done with it. The access covers reading and writing because a build does both.
    const RenderBufferBarrier afterBottom = {scratch.get(), RenderBufferAccess::READ | RenderBufferAccess::WRITE};
    list->barriers(RenderBarrierStage::COMPUTE, &afterBottom, 1, nullptr, 0);
    list->buildTopLevelAS(top.get(), {scratch.get(), 0}, {instances.get(), 0}, topInfo);
    // Rays may walk the top level only after its build has finished writing, so this has to come
    // before traceRays.
    const RenderBufferBarrier afterTop = {topBuffer.get(), RenderBufferAccess::READ};
    list->barriers(RenderBarrierStage::COMPUTE, &afterTop, 1, nullptr, 0);
    list->setPipeline(pipeline.get());
    list->setRaytracingPipelineLayout(layout.get());
    list->setRaytracingDescriptorSet(set.get(), 0);
    list->traceRays(2, 1, 1, {tableBuffer.get(), 0}, table.groups);
    const RenderBufferBarrier toHost = {output.get(), RenderBufferAccess::READ};
    list->barriers(RenderBarrierStage::COPY, &toHost, 1, nullptr, 0);
    submitAndWait();
    // The two expected words differ, so a launch that gave both rays the same result would fail.
    EXPECT_EQ(readBuffer<uint32_t>(output.get(), 2), (std::vector<uint32_t>{2, 1}));
}

} // namespace
} // namespace gpu
