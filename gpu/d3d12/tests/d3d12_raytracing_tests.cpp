/*
 * Covers the CPU side of ray tracing: packing build data, describing the state object, laying out
 * and filling shader binding tables, and describing a dispatch. The functions under test mostly
 * turn descriptions into bytes or D3D12 structures, so the results can be compared field by field
 * without ray tracing support and without running GPU work. Buffers are created only for their GPU
 * addresses. For binding tables the order matters: the layout step sets offsets and sizes the
 * data, then the records are written into it.
 */
#include "d3d12_buffer.hpp"
#include "d3d12_descriptor_heap_allocator.hpp"
#include "d3d12_descriptor_set.hpp"
#include "d3d12_pipeline_layout.hpp"
#include "d3d12_pipelines.hpp"
#include "d3d12_raytracing.hpp"
#include "d3d12_raytracing_descriptions.hpp"
#include "d3d12_test_device.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace gpu;

// The cast holds only for buffers made by a D3D12 device. The address is that of the resource's
// start, so tests add the offset of a buffer reference themselves.
D3D12_GPU_VIRTUAL_ADDRESS addressOfBuffer(const std::unique_ptr<RenderBuffer>& buffer) {
    return static_cast<const D3D12Buffer*>(buffer.get())->resource->GetGPUVirtualAddress();
}

std::unique_ptr<RenderBuffer> defaultBuffer(uint64_t size) {
    return d3d12_test::device().createBuffer({size, RenderHeapType::DEFAULT, RenderBufferFlag::NONE, false});
}

// Optional export names may be null. Mapping null to a fixed text lets them be compared as strings
// along with the names that are set.
std::string narrow(const wchar_t* text) { return text != nullptr ? toUtf8(text) : std::string("(none)"); }

TEST(D3D12RaytracingBuildData, BuildFlagsAskForFastBuildsAndFastTraces) {
    EXPECT_EQ(raytracingBuildFlags(false, false), D3D12_RAYTRACING_ACCELERATION_STRUCTURE_BUILD_FLAG_NONE);
    EXPECT_EQ(raytracingBuildFlags(true, false), D3D12_RAYTRACING_ACCELERATION_STRUCTURE_BUILD_FLAG_PREFER_FAST_BUILD);
    EXPECT_EQ(raytracingBuildFlags(false, true), D3D12_RAYTRACING_ACCELERATION_STRUCTURE_BUILD_FLAG_PREFER_FAST_TRACE);
    // The flags are bits that combine: fast trace is 0x4 and fast build is 0x8, which gives 0xC.
    // The cast allows comparing with a plain number.
    EXPECT_EQ(static_cast<uint32_t>(raytracingBuildFlags(true, true)), 0xCu);
}

TEST(D3D12RaytracingBuildData, MeshesBecomeTriangleGeometriesOf56Bytes) {
    const std::unique_ptr<RenderBuffer> indices = defaultBuffer(1024);
    const std::unique_ptr<RenderBuffer> vertices = defaultBuffer(4096);
    RenderBottomLevelASMesh meshes[2];
    // An indexed, opaque mesh: indices start 64 bytes into their buffer and vertices 128 bytes
    // into theirs, with 36 indices, 24 vertices and a stride of 12. The two different offsets
    // reveal a mix-up of the buffers.
    meshes[0] = {{indices.get(), 64},
                 {vertices.get(), 128},
                 RenderFormat::R32_UINT,
                 RenderFormat::R32G32B32_FLOAT,
                 36,
                 24,
                 12,
                 true};
    // A mesh without an index buffer must give index address 0 and an unknown index format. It is
    // not opaque, so only the flag that both geometries share remains.
    meshes[1] = {{}, {vertices.get(), 0}, RenderFormat::UNKNOWN, RenderFormat::R16G16B16A16_FLOAT, 0, 9, 8, false};

    // The vector starts with 7 stale bytes. A size of exactly 2 * 56 = 112 afterwards shows that
    // the data is replaced and not appended.
    std::vector<uint8_t> buildData(7, 0xAA);
    describeMeshes(meshes, 2, buildData);
    ASSERT_EQ(buildData.size(), 112u);
    D3D12_RAYTRACING_GEOMETRY_DESC geometries[2];
    // The build data is a plain byte vector, so it is copied into typed records before its fields
    // are read.
    std::memcpy(geometries, buildData.data(), sizeof(geometries));

    EXPECT_EQ(geometries[0].Type, D3D12_RAYTRACING_GEOMETRY_TYPE_TRIANGLES);
    EXPECT_EQ(geometries[0].Flags,
              D3D12_RAYTRACING_GEOMETRY_FLAG_NO_DUPLICATE_ANYHIT_INVOCATION | D3D12_RAYTRACING_GEOMETRY_FLAG_OPAQUE);
    // A zero address means that the geometry has no transform of its own.
    EXPECT_EQ(geometries[0].Triangles.Transform3x4, 0u);
    EXPECT_EQ(geometries[0].Triangles.IndexFormat, DXGI_FORMAT_R32_UINT);
    EXPECT_EQ(geometries[0].Triangles.VertexFormat, DXGI_FORMAT_R32G32B32_FLOAT);
    EXPECT_EQ(geometries[0].Triangles.IndexCount, 36u);
    EXPECT_EQ(geometries[0].Triangles.VertexCount, 24u);
    EXPECT_EQ(geometries[0].Triangles.IndexBuffer, addressOfBuffer(indices) + 64);
    EXPECT_EQ(geometries[0].Triangles.VertexBuffer.StartAddress, addressOfBuffer(vertices) + 128);
    EXPECT_EQ(geometries[0].Triangles.VertexBuffer.StrideInBytes, 12u);

    EXPECT_EQ(geometries[1].Flags, D3D12_RAYTRACING_GEOMETRY_FLAG_NO_DUPLICATE_ANYHIT_INVOCATION);
    EXPECT_EQ(geometries[1].Triangles.IndexFormat, DXGI_FORMAT_UNKNOWN);
    EXPECT_EQ(geometries[1].Triangles.VertexFormat, DXGI_FORMAT_R16G16B16A16_FLOAT);
    EXPECT_EQ(geometries[1].Triangles.IndexBuffer, 0u);
    EXPECT_EQ(geometries[1].Triangles.VertexBuffer.StartAddress, addressOfBuffer(vertices));
    EXPECT_EQ(geometries[1].Triangles.VertexBuffer.StrideInBytes, 8u);
}

TEST(D3D12RaytracingBuildData, InstancesTakeWholeUnitsAndTheirBitFields) {
    // A record takes 64 bytes and the total is rounded up to 256. Four records fill one unit
    // exactly, five need 320 bytes and so get 512, and none stay at 0.
    const struct {
        uint32_t count;
        size_t bytes;
    } sizes[] = {{0, 0}, {1, 256}, {3, 256}, {4, 256}, {5, 512}};
    for (const auto& size : sizes) {
        std::vector<RenderTopLevelASInstance> instances(size.count);
        std::vector<uint8_t> data;
        describeInstances(instances.data(), size.count, data);
        EXPECT_EQ(data.size(), size.bytes) << size.count;
    }

    const std::unique_ptr<RenderBuffer> storage = defaultBuffer(65536);
    RenderTopLevelASInstance instances[2];
    instances[0].bottomLevelAS = {storage.get(), 4096};
    // The ID and the hit group contribution have 24 bits in the record and the mask has 8. The
    // values here are wider on purpose: 0x1234567 must become 0x234567 and 0x1FE must become 0xFE,
    // with no bits spilling into the field that shares the same word.
    instances[0].instanceID = 0x1234567;
    instances[0].instanceMask = 0x1FE;
    instances[0].instanceContributionToHitGroupIndex = 0xABCDEF1;
    instances[0].cullDisable = true;
    for (int row = 0; row < 3; row++) {
        for (int column = 0; column < 4; column++) {
            // Every element gets a different value, so swapped rows and columns would show: [1][2]
            // holds 6, while a transposed copy would have 9 there.
            instances[0].transform[row][column] = static_cast<float>(row * 4 + column);
        }
    }
    // This instance leaves the cull setting at its default, so its flags must be 0. Its offset of
    // 0 gives the bare address of the buffer.
    instances[1].bottomLevelAS = {storage.get(), 0};
    instances[1].instanceID = 7;
    instances[1].instanceMask = 0xFF;

    std::vector<uint8_t> data;
    describeInstances(instances, 2, data);
    ASSERT_EQ(data.size(), 256u);
    D3D12_RAYTRACING_INSTANCE_DESC records[2];
    std::memcpy(records, data.data(), sizeof(records));
    EXPECT_EQ(records[0].Transform[1][2], 6.0f);
    EXPECT_EQ(records[0].Transform[2][3], 11.0f);
    EXPECT_EQ(records[0].InstanceID, 0x234567u);
    EXPECT_EQ(records[0].InstanceMask, 0xFEu);
    EXPECT_EQ(records[0].InstanceContributionToHitGroupIndex, 0xBCDEF1u);
    EXPECT_EQ(records[0].Flags, static_cast<UINT>(D3D12_RAYTRACING_INSTANCE_FLAG_TRIANGLE_CULL_DISABLE));
    EXPECT_EQ(records[0].AccelerationStructure, addressOfBuffer(storage) + 4096);
    EXPECT_EQ(records[1].InstanceID, 7u);
    EXPECT_EQ(records[1].Flags, 0u);
    EXPECT_EQ(records[1].AccelerationStructure, addressOfBuffer(storage));
    // The rest of the unit stays zero.
    for (size_t i = sizeof(records); i < data.size(); i++) {
        ASSERT_EQ(data[i], 0) << i;
    }
}

TEST(D3D12RaytracingState, SubobjectsComeInTheirOrderAndHitGroupsHideTheirShaders) {
    D3D12Device& device = d3d12_test::device();
    // The test only describes a state object and never creates one, so these bytes are compared
    // but not compiled.
    const uint8_t program[] = {'D', 'X', 'B', 'C', 1, 2, 3, 4};
    const std::unique_ptr<RenderShader> shader =
        device.createShader(program, sizeof(program), nullptr, RenderShaderFormat::DXIL);
    // The third field is the name under which a symbol is exported. Where it is null the symbol
    // keeps its own name; MissFunction is exported as Miss.
    const RenderRaytracingPipelineLibrarySymbol symbols[] = {
        {"RayGen", RenderRaytracingPipelineLibrarySymbolType::RAYGEN, nullptr, nullptr, 0},
        {"MissFunction", RenderRaytracingPipelineLibrarySymbolType::MISS, "Miss", nullptr, 0},
        {"ClosestHit", RenderRaytracingPipelineLibrarySymbolType::CLOSEST_HIT, nullptr, nullptr, 0},
        {"AnyHit", RenderRaytracingPipelineLibrarySymbolType::ANY_HIT, nullptr, nullptr, 0},
    };
    const RenderRaytracingPipelineLibrary library = {shader.get(), symbols, 4};
    // The hit group refers to its shaders by their export names. It has no intersection shader, so
    // that import must stay null in the description.
    const RenderRaytracingPipelineHitGroup hitGroup = {"HitGroup", "ClosestHit", "AnyHit", nullptr};
    RenderRaytracingPipelineDesc desc;
    desc.libraries = &library;
    desc.librariesCount = 1;
    desc.hitGroups = &hitGroup;
    desc.hitGroupsCount = 1;
    desc.maxPayloadSize = 16;
    desc.maxAttributeSize = 8;
    desc.maxRecursionDepth = 2;

    const std::unique_ptr<RenderPipelineLayout> programs = device.createPipelineLayout({});
    const std::unique_ptr<RenderPipelineLayout> global = device.createPipelineLayout({});
    // This layout is constructed directly with its last argument set, because it supplies the
    // local root signature; the two above come from the device and supply the other signatures.
    const D3D12PipelineLayout local(&device, {}, true);
    EXPECT_TRUE(local.isValid());
    // Get() lends a pointer without adding a reference. The three layouts are therefore kept in
    // scope until the loop below has finished.
    D3D12RaytracingRootSignatures roots;
    roots.programs = static_cast<const D3D12PipelineLayout*>(programs.get())->rootSignature.Get();
    roots.emptyGlobal = static_cast<const D3D12PipelineLayout*>(global.get())->rootSignature.Get();
    roots.emptyLocal = local.rootSignature.Get();

    // Allowing additions may change only the flag in the state object configuration. Running all
    // checks for both values shows that the rest stays the same.
    for (const bool additions : {false, true}) {
        const D3D12RaytracingStateDescription state(desc, roots, additions);
        // The description points at the subobjects stored in state, so it is usable only while
        // state lives.
        const D3D12_STATE_OBJECT_DESC stateDesc = state.description();
        EXPECT_EQ(stateDesc.Type, D3D12_STATE_OBJECT_TYPE_RAYTRACING_PIPELINE);
        const std::vector<D3D12_STATE_SUBOBJECT>& subobjects = state.getSubobjects();
        ASSERT_EQ(stateDesc.NumSubobjects, 10u);
        ASSERT_EQ(stateDesc.pSubobjects, subobjects.data());
        // Each association directly follows the subobject it refers to: 3 names 2, and 5 names 4.
        // Local root signatures appear twice, first the programs' signature with its association,
        // then the empty one without any.
        const D3D12_STATE_SUBOBJECT_TYPE order[] = {
            D3D12_STATE_SUBOBJECT_TYPE_DXIL_LIBRARY,
            D3D12_STATE_SUBOBJECT_TYPE_HIT_GROUP,
            D3D12_STATE_SUBOBJECT_TYPE_RAYTRACING_SHADER_CONFIG,
            D3D12_STATE_SUBOBJECT_TYPE_SUBOBJECT_TO_EXPORTS_ASSOCIATION,
            D3D12_STATE_SUBOBJECT_TYPE_LOCAL_ROOT_SIGNATURE,
            D3D12_STATE_SUBOBJECT_TYPE_SUBOBJECT_TO_EXPORTS_ASSOCIATION,
            D3D12_STATE_SUBOBJECT_TYPE_GLOBAL_ROOT_SIGNATURE,
            D3D12_STATE_SUBOBJECT_TYPE_LOCAL_ROOT_SIGNATURE,
            D3D12_STATE_SUBOBJECT_TYPE_STATE_OBJECT_CONFIG,
            D3D12_STATE_SUBOBJECT_TYPE_RAYTRACING_PIPELINE_CONFIG,
        };
        for (int i = 0; i < 10; i++) {
            EXPECT_EQ(subobjects[i].Type, order[i]) << i;
        }

        // Exports go by their program names; a renamed symbol takes its
        // library function under the new name.
        const auto& libraryDesc = *static_cast<const D3D12_DXIL_LIBRARY_DESC*>(subobjects[0].pDesc);
        // The library has to carry the shader's whole program, so both the length and the contents
        // are compared.
        EXPECT_EQ(libraryDesc.DXILLibrary.BytecodeLength, sizeof(program));
        EXPECT_EQ(std::memcmp(libraryDesc.DXILLibrary.pShaderBytecode, program, sizeof(program)), 0);
        ASSERT_EQ(libraryDesc.NumExports, 4u);
        const char* exportNames[] = {"RayGen", "Miss", "ClosestHit", "AnyHit"};
        // Only the renamed symbol gives a source name here. For the others the field stays null,
        // which narrow() turns into its placeholder.
        const char* renamed[] = {"(none)", "MissFunction", "(none)", "(none)"};
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(narrow(libraryDesc.pExports[i].Name), exportNames[i]);
            EXPECT_EQ(narrow(libraryDesc.pExports[i].ExportToRename), renamed[i]);
        }

        const auto& hitGroupDesc = *static_cast<const D3D12_HIT_GROUP_DESC*>(subobjects[1].pDesc);
        EXPECT_EQ(narrow(hitGroupDesc.HitGroupExport), "HitGroup");
        EXPECT_EQ(hitGroupDesc.Type, D3D12_HIT_GROUP_TYPE_TRIANGLES);
        EXPECT_EQ(narrow(hitGroupDesc.ClosestHitShaderImport), "ClosestHit");
        EXPECT_EQ(narrow(hitGroupDesc.AnyHitShaderImport), "AnyHit");
        EXPECT_EQ(hitGroupDesc.IntersectionShaderImport, nullptr);

        const auto& shaderConfig = *static_cast<const D3D12_RAYTRACING_SHADER_CONFIG*>(subobjects[2].pDesc);
        EXPECT_EQ(shaderConfig.MaxPayloadSizeInBytes, 16u);
        EXPECT_EQ(shaderConfig.MaxAttributeSizeInBytes, 8u);

        // The hit group's shaders have no program of their own.
        const std::vector<std::string> programNames = {"HitGroup", "Miss", "RayGen"};
        // The names come out as HitGroup, Miss, RayGen, which is alphabetical and not the order of
        // declaration. ClosestHit and AnyHit are absent since the hit group stands for them.
        EXPECT_EQ(state.getProgramNames(), programNames);
        const auto& configAssociation =
            *static_cast<const D3D12_SUBOBJECT_TO_EXPORTS_ASSOCIATION*>(subobjects[3].pDesc);
        // The association must point at the element inside the same array that the description
        // hands out. Moving the subobjects to other storage after the pointers are set would leave
        // them pointing at the old place.
        EXPECT_EQ(configAssociation.pSubobjectToAssociate, &subobjects[2]);
        ASSERT_EQ(configAssociation.NumExports, 3u);
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(narrow(configAssociation.pExports[i]), programNames[i]);
        }

        EXPECT_EQ(static_cast<const D3D12_LOCAL_ROOT_SIGNATURE*>(subobjects[4].pDesc)->pLocalRootSignature,
                  roots.programs);
        const auto& layoutAssociation =
            *static_cast<const D3D12_SUBOBJECT_TO_EXPORTS_ASSOCIATION*>(subobjects[5].pDesc);
        EXPECT_EQ(layoutAssociation.pSubobjectToAssociate, &subobjects[4]);
        // Unlike the shader configuration, which goes to the three programs, the programs' root
        // signature goes to all four library exports. The hit shaders are thus listed themselves
        // and the group name is not.
        ASSERT_EQ(layoutAssociation.NumExports, 4u);
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(narrow(layoutAssociation.pExports[i]), exportNames[i]);
        }
        EXPECT_EQ(static_cast<const D3D12_GLOBAL_ROOT_SIGNATURE*>(subobjects[6].pDesc)->pGlobalRootSignature,
                  roots.emptyGlobal);
        EXPECT_EQ(static_cast<const D3D12_LOCAL_ROOT_SIGNATURE*>(subobjects[7].pDesc)->pLocalRootSignature,
                  roots.emptyLocal);
        EXPECT_EQ(static_cast<const D3D12_STATE_OBJECT_CONFIG*>(subobjects[8].pDesc)->Flags,
                  additions ? D3D12_STATE_OBJECT_FLAG_ALLOW_STATE_OBJECT_ADDITIONS : D3D12_STATE_OBJECT_FLAG_NONE);
        EXPECT_EQ(static_cast<const D3D12_RAYTRACING_PIPELINE_CONFIG*>(subobjects[9].pDesc)->MaxTraceRecursionDepth,
                  2u);
    }
}

TEST(D3D12ShaderBindingTable, RecordsAreWholeUnitsAndEmptyGroupsTakeNoRoom) {
    const struct {
        // A record is a 32-byte identifier plus 8 bytes for each parameter, rounded up to 64. Four
        // parameters fill 64 bytes exactly, five need 72 and get 128, and thirteen need 136 and
        // get 192.
        uint32_t parameters;
        uint32_t recordSize;
    } records[] = {{0, 64}, {3, 64}, {4, 64}, {5, 128}, {12, 128}, {13, 192}};
    for (const auto& record : records) {
        EXPECT_EQ(shaderRecordSize(record.parameters), record.recordSize) << record.parameters;
    }

    const RenderPipelineProgram rayGen[] = {{2}};
    // Index 9 lies past the three identifiers supplied below, so the second miss record has to
    // stay empty.
    const RenderPipelineProgram miss[] = {{0}, {9}};
    const RenderPipelineProgram callable[] = {{1}};
    RenderShaderBindingGroups groups;
    groups.rayGen = {rayGen, 1};
    groups.miss = {miss, 2};
    groups.callable = {callable, 1};
    RenderShaderBindingTableInfo table;
    // The hit group gets no programs but starts with stale values. The layout has to reset them to
    // zero, or a dispatch could take the group for a present one.
    table.groups.hitGroup = {5, 5, 5, 5};
    // Groups are packed in the order ray generation, miss, hit, callable. With 64-byte records
    // they start at 0, 64 and 192, the empty hit group adding nothing, and 64 + 128 + 64 gives the
    // total of 256 bytes.
    layoutShaderBindingTable(groups, 64, table);
    const struct {
        const RenderShaderBindingGroupInfo& group;
        uint64_t offset;
        uint64_t size;
        uint32_t stride;
    } expected[] = {
        {table.groups.rayGen, 0, 64, 64},
        {table.groups.miss, 64, 128, 64},
        {table.groups.hitGroup, 0, 0, 0},
        {table.groups.callable, 192, 64, 64},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(e.group.offset, e.offset);
        EXPECT_EQ(e.group.size, e.size);
        EXPECT_EQ(e.group.stride, e.stride);
        EXPECT_EQ(e.group.startIndex, 0u);
    }
    ASSERT_EQ(table.tableBufferData.size(), 256u);

    // Identifiers of three programs, each byte telling its program.
    uint8_t identifierBytes[3][32];
    std::vector<const void*> identifiers;
    for (uint8_t program = 0; program < 3; program++) {
        // The bytes are 0x10, 0x11 and 0x12 for programs 0, 1 and 2, so a record's content tells
        // which program was written there.
        std::memset(identifierBytes[program], 0x10 + program, 32);
        identifiers.push_back(identifierBytes[program]);
    }
    const uint64_t arguments[] = {0x1111222233334444ull, 0x5555666677778888ull, 0x99990000AAAABBBBull};
    // This has to follow the layout, since it writes at the offsets and into the data prepared
    // there. Every record gets the same three arguments: 32 + 3 * 8 = 56 bytes, which fits the
    // 64-byte record.
    writeShaderRecords(groups, identifiers, arguments, 3, table);

    auto recordAt = [&](uint64_t offset) { return table.tableBufferData.data() + offset; };
    const struct {
        uint64_t offset;
        int identifier;
    } written[] = {{0, 0x12}, {64, 0x10}, {128, 0}, {192, 0x11}};
    // Ray generation uses program 2, hence 0x12 at offset 0. The miss records at 64 and 128 use
    // programs 0 and 9, hence 0x10 and zeros, and the callable record at 192 uses program 1, hence
    // 0x11.
    for (const auto& w : written) {
        const uint8_t* record = recordAt(w.offset);
        for (int i = 0; i < 32; i++) {
            ASSERT_EQ(record[i], w.identifier) << w.offset;
        }
        uint64_t stored[3];
        // The arguments begin right after the 32 identifier bytes.
        std::memcpy(stored, record + 32, sizeof(stored));
        // A program without an identifier leaves its whole record zero.
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(stored[i], w.identifier != 0 ? arguments[i] : 0) << w.offset;
        }
    }
}

TEST(D3D12ShaderBindingTable, RecordArgumentsPointAtTheSetsTables) {
    D3D12Device& device = d3d12_test::device();
    const RenderDescriptorRange viewAndSampler[] = {{RenderDescriptorRangeType::TEXTURE, 2, 0, nullptr},
                                                    {RenderDescriptorRangeType::SAMPLER, 1, 2, nullptr}};
    const RenderDescriptorRange viewsOnly[] = {{RenderDescriptorRangeType::CONSTANT_BUFFER, 1, 0, nullptr}};
    const RenderDescriptorSetDesc sets[] = {{viewAndSampler, 2, false, 0}, {viewsOnly, 1, false, 0}};
    const RenderPushConstantRange constants[] = {{0, 0, 0, 16, RenderShaderStageFlag::COMPUTE}};
    RenderPipelineLayoutDesc layoutDesc;
    layoutDesc.pushConstantRanges = constants;
    layoutDesc.pushConstantRangesCount = 1;
    layoutDesc.descriptorSetDescs = sets;
    layoutDesc.descriptorSetDescsCount = 2;
    const std::unique_ptr<RenderPipelineLayout> layout = device.createPipelineLayout(layoutDesc);
    const auto* d3d12Layout = static_cast<const D3D12PipelineLayout*>(layout.get());
    // One parameter for the constants, two for set 0 and one for set 1. Set 0 needs two tables
    // because D3D12 keeps samplers in a heap separate from the other views.
    ASSERT_EQ(d3d12Layout->rootParameterCount, 4u);

    const std::unique_ptr<RenderDescriptorSet> first = device.createDescriptorSet(sets[0]);
    const std::unique_ptr<RenderDescriptorSet> second = device.createDescriptorSet(sets[1]);
    const auto* firstSet = static_cast<const D3D12DescriptorSet*>(first.get());
    const auto* secondSet = static_cast<const D3D12DescriptorSet*>(second.get());
    // The run's first element is a slot index in the heap. Records need the GPU handle of that
    // slot, because shaders reach the table through it.
    const uint64_t firstViews = device.getViewHeap().getGPUHandleAt(static_cast<uint32_t>(firstSet->viewRun.first)).ptr;
    const uint64_t firstSamplers =
        device.getSamplerHeap().getGPUHandleAt(static_cast<uint32_t>(firstSet->samplerRun.first)).ptr;
    const uint64_t secondViews =
        device.getViewHeap().getGPUHandleAt(static_cast<uint32_t>(secondSet->viewRun.first)).ptr;

    // Root parameters: the constants, set 0's views and samplers, set 1's
    // views. A missing set leaves its table's argument zero.
    RenderDescriptorSet* both[] = {first.get(), second.get()};
    std::vector<uint64_t> arguments;
    collectShaderRecordArguments(d3d12Layout, both, 2, arguments);
    // The argument at the place of the push constants is 0. The vector is reused for the calls
    // below, so each of them must replace the previous contents.
    EXPECT_EQ(arguments, (std::vector<uint64_t>{0, firstViews, firstSamplers, secondViews}));
    RenderDescriptorSet* secondOnly[] = {nullptr, second.get()};
    collectShaderRecordArguments(d3d12Layout, secondOnly, 2, arguments);
    EXPECT_EQ(arguments, (std::vector<uint64_t>{0, 0, 0, secondViews}));
    // With a count of 1 the second set is ignored although the array holds it, and its argument
    // becomes zero like that of a null set.
    collectShaderRecordArguments(d3d12Layout, both, 1, arguments);
    EXPECT_EQ(arguments, (std::vector<uint64_t>{0, firstViews, firstSamplers, 0}));
    // Without a layout there are no root parameters to fill, so even the arguments left by the
    // previous call must go.
    collectShaderRecordArguments(nullptr, both, 2, arguments);
    EXPECT_TRUE(arguments.empty());
}

TEST(D3D12ShaderBindingTable, ADispatchStartsEachGroupInTheTableOrAtZero) {
    RenderShaderBindingGroupsInfo groups;
    groups.rayGen = {0, 64, 64, 0};
    // The fields are offset, size, stride and start index. Start index 1 moves the miss table one
    // record on: 0x10000 + 64 + 1 * 64 = 0x10080. The hit group is not set at all and must give
    // address 0, not the start of the table.
    groups.miss = {64, 128, 64, 1};
    groups.callable = {192, 64, 64, 0};
    // An invented address is enough, because the function only calculates with it and no rays are
    // dispatched.
    const D3D12_GPU_VIRTUAL_ADDRESS table = 0x10000;
    const D3D12_DISPATCH_RAYS_DESC dispatch = describeDispatchRays(table, groups, 640, 480, 2);
    EXPECT_EQ(dispatch.RayGenerationShaderRecord.StartAddress, table);
    EXPECT_EQ(dispatch.RayGenerationShaderRecord.SizeInBytes, 64u);
    EXPECT_EQ(dispatch.MissShaderTable.StartAddress, table + 64 + 64);
    EXPECT_EQ(dispatch.MissShaderTable.SizeInBytes, 128u);
    EXPECT_EQ(dispatch.MissShaderTable.StrideInBytes, 64u);
    EXPECT_EQ(dispatch.HitGroupTable.StartAddress, 0u);
    EXPECT_EQ(dispatch.HitGroupTable.SizeInBytes, 0u);
    EXPECT_EQ(dispatch.CallableShaderTable.StartAddress, table + 192);
    EXPECT_EQ(dispatch.Width, 640u);
    EXPECT_EQ(dispatch.Height, 480u);
    EXPECT_EQ(dispatch.Depth, 2u);
}

TEST(D3D12RayTracing, WithoutTheDeviceInterfaceBuildInfoHasDataButNoSizes) {
    D3D12Device& device = d3d12_test::device();
    // Wine's Direct3D 12 has neither ray tracing nor its device interface.
    ASSERT_EQ(device.getD3D12Device5(), nullptr);
    EXPECT_EQ(device.getRaytracingGlobalLayout(), nullptr);
    EXPECT_EQ(device.getRaytracingLocalLayout(), nullptr);
    const std::unique_ptr<RenderBuffer> vertices = defaultBuffer(1024);
    RenderBottomLevelASMesh mesh;
    mesh.vertexBuffer = {vertices.get(), 0};
    mesh.vertexFormat = RenderFormat::R32G32B32_FLOAT;
    mesh.vertexCount = 3;
    mesh.vertexStride = 12;
    RenderBottomLevelASBuildInfo bottom;
    // A stale size shows that the call resets it to 0 when no sizes can be queried.
    bottom.scratchSize = 99;
    device.setBottomLevelASBuildInfo(bottom, &mesh, 1, true, true);
    EXPECT_EQ(bottom.meshCount, 1u);
    // One mesh gives one 56-byte geometry. The data and the preferences are filled in even though
    // the sizes stay zero.
    EXPECT_EQ(bottom.buildData.size(), 56u);
    EXPECT_TRUE(bottom.preferFastBuild);
    EXPECT_TRUE(bottom.preferFastTrace);
    EXPECT_EQ(bottom.scratchSize, 0u);
    EXPECT_EQ(bottom.accelerationStructureSize, 0u);

    RenderTopLevelASInstance instance;
    // The vertex buffer stands in for a structure's storage, since describing an instance needs
    // just an address and nothing is built.
    instance.bottomLevelAS = {vertices.get(), 0};
    RenderTopLevelASBuildInfo top;
    device.setTopLevelASBuildInfo(top, &instance, 1, false, true);
    EXPECT_EQ(top.instanceCount, 1u);
    // One 64-byte record still takes a whole unit of 256 bytes.
    EXPECT_EQ(top.instancesBufferData.size(), 256u);
    EXPECT_FALSE(top.preferFastBuild);
    EXPECT_EQ(top.scratchSize, 0u);
}

TEST(D3D12RayTracing, AStructureLivesAtItsBuffersAddressPlusItsOffset) {
    const std::unique_ptr<RenderBuffer> storage = defaultBuffer(65536);
    RenderAccelerationStructureDesc desc;
    desc.type = RenderAccelerationStructureType::BOTTOM_LEVEL;
    desc.buffer = {storage.get(), 512};
    desc.size = 2048;
    // Constructed directly because the device's factory returns null without ray tracing support.
    // The structure lies inside the given buffer, which is declared first and so outlives it.
    const D3D12AccelerationStructure structure(&d3d12_test::device(), desc);
    EXPECT_EQ(structure.getGPUAddress(), addressOfBuffer(storage) + 512);
    EXPECT_EQ(structure.size, 2048u);
    EXPECT_EQ(structure.type, RenderAccelerationStructureType::BOTTOM_LEVEL);
}

} // namespace
