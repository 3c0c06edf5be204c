/*
 * Translates the interface's ray-tracing descriptions into Direct3D 12 structures. Geometry and
 * instance records are written as raw bytes for acceleration structure builds. The state
 * description links libraries, hit groups and configuration by pointers into its own members, so
 * it must stay alive, with the shaders and root signatures given to it, until the state object has
 * been created. For a shader table, layoutShaderBindingTable runs first, because
 * writeShaderRecords fills the bytes it sized at the offsets it set; describeDispatchRays turns
 * such offsets into GPU addresses.
 */
#include "d3d12_raytracing_descriptions.hpp"

#include "gpu/d3d12/d3d12_format.hpp"

#include "d3d12_command_list.hpp"
#include "d3d12_pipelines.hpp"

#include <cstring>
#include <set>

namespace gpu {

namespace {

// Direct3D 12 wants shader tables to start on 64-byte boundaries. With records a multiple of 64
// bytes long, each group placed behind another still starts on one, provided the buffer itself
// does.
constexpr uint32_t shaderRecordUnit = 64;
constexpr uint32_t rootArgumentSize = sizeof(uint64_t);

// Integer division drops the remainder: 257 in units of 256 gives 512 / 256 * 256 = 512, 256 stays
// 256 and 0 stays 0. The unit must not be zero.
uint64_t roundUp(uint64_t value, uint64_t unit) { return (value + unit - 1) / unit * unit; }

// A library symbol is a program under its export name when it has one, the
// name of its function in the library otherwise.
const char* programNameOf(const RenderRaytracingPipelineLibrarySymbol& symbol) {
    return symbol.exportName != nullptr ? symbol.exportName : symbol.importName;
}

D3D12_STATE_SUBOBJECT subobject(D3D12_STATE_SUBOBJECT_TYPE type, const void* desc) { return {type, desc}; }

} // namespace

// Four parameters need 32 + 8 * 4 = 64 bytes and fit one unit; a fifth makes 72 and takes the
// record to 128. The count given here has to cover the arguments later passed to
// writeShaderRecords, which copies them without checking the room.
uint32_t shaderRecordSize(uint32_t rootParameterCount) {
    return static_cast<uint32_t>(
        roundUp(shaderIdentifierSize + rootArgumentSize * rootParameterCount, shaderRecordUnit));
}

D3D12_RAYTRACING_ACCELERATION_STRUCTURE_BUILD_FLAGS raytracingBuildFlags(bool preferFastBuild, bool preferFastTrace) {
    uint32_t flags = D3D12_RAYTRACING_ACCELERATION_STRUCTURE_BUILD_FLAG_NONE;
    if (preferFastBuild) {
        flags |= D3D12_RAYTRACING_ACCELERATION_STRUCTURE_BUILD_FLAG_PREFER_FAST_BUILD;
    }
    if (preferFastTrace) {
        flags |= D3D12_RAYTRACING_ACCELERATION_STRUCTURE_BUILD_FLAG_PREFER_FAST_TRACE;
    }
    return static_cast<D3D12_RAYTRACING_ACCELERATION_STRUCTURE_BUILD_FLAGS>(flags);
}

void describeMeshes(const RenderBottomLevelASMesh* meshes, uint32_t meshCount, std::vector<uint8_t>& buildData) {
    buildData.assign(sizeof(D3D12_RAYTRACING_GEOMETRY_DESC) * meshCount, 0);
    for (uint32_t i = 0; i < meshCount; i++) {
        const RenderBottomLevelASMesh& mesh = meshes[i];
        D3D12_RAYTRACING_GEOMETRY_DESC geometry = {};
        geometry.Type = D3D12_RAYTRACING_GEOMETRY_TYPE_TRIANGLES;
        // Traversal may otherwise report the same triangle to an any-hit shader more than once for
        // one ray. Opaque meshes go further and skip any-hit shaders, unless the ray or the
        // instance overrides that.
        uint32_t flags = D3D12_RAYTRACING_GEOMETRY_FLAG_NO_DUPLICATE_ANYHIT_INVOCATION;
        if (mesh.isOpaque) {
            flags |= D3D12_RAYTRACING_GEOMETRY_FLAG_OPAQUE;
        }
        geometry.Flags = static_cast<D3D12_RAYTRACING_GEOMETRY_FLAGS>(flags);
        D3D12_RAYTRACING_GEOMETRY_TRIANGLES_DESC& triangles = geometry.Triangles;
        // A zero address means no transform: the vertices are used as they stand in the buffer.
        triangles.Transform3x4 = 0;
        triangles.IndexFormat = static_cast<DXGI_FORMAT>(toDxgiFormat(mesh.indexFormat));
        triangles.VertexFormat = static_cast<DXGI_FORMAT>(toDxgiFormat(mesh.vertexFormat));
        triangles.IndexCount = mesh.indexCount;
        triangles.VertexCount = mesh.vertexCount;
        triangles.IndexBuffer = addressOf(mesh.indexBuffer);
        triangles.VertexBuffer = {addressOf(mesh.vertexBuffer), mesh.vertexStride};
        std::memcpy(buildData.data() + sizeof(geometry) * i, &geometry, sizeof(geometry));
    }
}

void describeInstances(const RenderTopLevelASInstance* instances, uint32_t instanceCount,
                       std::vector<uint8_t>& instancesData) {
    // An instance record is 64 bytes, so five of them take 320 and the array becomes 512, the tail
    // staying zero. Without instances the array is empty.
    instancesData.assign(roundUp(sizeof(D3D12_RAYTRACING_INSTANCE_DESC) * instanceCount, raytracingSizeUnit), 0);
    for (uint32_t i = 0; i < instanceCount; i++) {
        const RenderTopLevelASInstance& instance = instances[i];
        D3D12_RAYTRACING_INSTANCE_DESC record = {};
        std::memcpy(record.Transform, instance.transform, sizeof(record.Transform));
        // The record packs these values into bit fields of 24, 8 and 24 bits. The masks keep the
        // low bits, so an ID of 0x1000002 becomes 2.
        record.InstanceID = instance.instanceID & 0xFFFFFF;
        record.InstanceMask = instance.instanceMask & 0xFF;
        record.InstanceContributionToHitGroupIndex = instance.instanceContributionToHitGroupIndex & 0xFFFFFF;
        record.Flags = instance.cullDisable ? D3D12_RAYTRACING_INSTANCE_FLAG_TRIANGLE_CULL_DISABLE
                                            : D3D12_RAYTRACING_INSTANCE_FLAG_NONE;
        record.AccelerationStructure = addressOf(instance.bottomLevelAS);
        std::memcpy(instancesData.data() + sizeof(record) * i, &record, sizeof(record));
    }
}

// Works in three passes: collect the exports, hit groups and program names, fill the configuration
// members, then push the subobjects that point at all of them. The libraries come before the hit
// groups because a hit group removes the names of its shaders from the set the libraries filled.
D3D12RaytracingStateDescription::D3D12RaytracingStateDescription(const RenderRaytracingPipelineDesc& desc,
                                                                 const D3D12RaytracingRootSignatures& roots,
                                                                 bool allowAdditions) {
    // The subobjects point at each other and the exports at their names:
    // every array is sized before anything points into it.
    uint32_t symbolCount = 0;
    for (uint32_t i = 0; i < desc.librariesCount; i++) {
        symbolCount += desc.libraries[i].symbolsCount;
    }
    // Each library's pExports points into this array while later libraries still append to it, so
    // it must never reallocate.
    exports.reserve(symbolCount);
    libraries.reserve(desc.librariesCount);
    hitGroups.reserve(desc.hitGroupsCount);
    // The 8 covers the fixed subobjects pushed after the libraries and hit groups. Both
    // associations keep the address of an element of this array, which a reallocation would leave
    // dangling, so another fixed subobject needs a larger number here.
    subobjects.reserve(desc.librariesCount + desc.hitGroupsCount + 8);

    // The set drops duplicates and sorts the names, which gives programNames its order. Symbols
    // gen, miss and chit with a hit group hg that uses chit end up as gen, hg, miss.
    std::set<std::string> programs;
    for (uint32_t i = 0; i < desc.librariesCount; i++) {
        const RenderRaytracingPipelineLibrary& library = desc.libraries[i];
        const size_t firstExport = exports.size();
        for (uint32_t j = 0; j < library.symbolsCount; j++) {
            const RenderRaytracingPipelineLibrarySymbol& symbol = library.symbols[j];
            D3D12_EXPORT_DESC exported = {};
            exported.Name = wide(programNameOf(symbol));
            // Only a renamed symbol needs its old name: main exported as shadowMiss has Name
            // shadowMiss and ExportToRename main. Without an export name, Name already is the
            // function's name in the library.
            exported.ExportToRename = symbol.exportName != nullptr ? wide(symbol.importName) : nullptr;
            exported.Flags = D3D12_EXPORT_FLAG_NONE;
            exports.push_back(exported);
            symbolExports.push_back(exported.Name);
            programs.insert(programNameOf(symbol));
        }
        D3D12_DXIL_LIBRARY_DESC libraryDesc = {};
        if (library.shader != nullptr) {
            // The description refers to the shader's own bytes and takes no copy of them.
            const std::vector<uint8_t>& bytes = static_cast<const D3D12Shader*>(library.shader)->bytes;
            libraryDesc.DXILLibrary = {bytes.data(), bytes.size()};
        }
        libraryDesc.NumExports = static_cast<UINT>(exports.size() - firstExport);
        // This library's exports are the ones added since firstExport: if two were there before
        // and three were added, it gets a count of 3 and a pointer to element 2.
        libraryDesc.pExports = libraryDesc.NumExports != 0 ? exports.data() + firstExport : nullptr;
        libraries.push_back(libraryDesc);
    }
    for (uint32_t i = 0; i < desc.hitGroupsCount; i++) {
        const RenderRaytracingPipelineHitGroup& hitGroup = desc.hitGroups[i];
        D3D12_HIT_GROUP_DESC hitGroupDesc = {};
        hitGroupDesc.HitGroupExport = wide(hitGroup.hitGroupName);
        hitGroupDesc.Type = D3D12_HIT_GROUP_TYPE_TRIANGLES;
        hitGroupDesc.ClosestHitShaderImport =
            hitGroup.closestHitName != nullptr ? wide(hitGroup.closestHitName) : nullptr;
        hitGroupDesc.AnyHitShaderImport = hitGroup.anyHitName != nullptr ? wide(hitGroup.anyHitName) : nullptr;
        hitGroupDesc.IntersectionShaderImport =
            hitGroup.intersectionName != nullptr ? wide(hitGroup.intersectionName) : nullptr;
        hitGroups.push_back(hitGroupDesc);
        // The hit group is the program; the shaders inside it have no
        // identifier of their own.
        programs.insert(hitGroup.hitGroupName);
        for (const char* member : {hitGroup.closestHitName, hitGroup.anyHitName, hitGroup.intersectionName}) {
            // Erasing a name that is no longer there does nothing, so several hit groups can share
            // a shader.
            if (member != nullptr) {
                programs.erase(member);
            }
        }
    }
    programNames.assign(programs.begin(), programs.end());
    for (const std::string& name : programNames) {
        // The association below needs an array of wide string pointers, so the final names are
        // converted once more. The array's data is taken only after this loop, which is why it
        // needs no reservation.
        programExports.push_back(wide(name.c_str()));
    }

    shaderConfig.MaxPayloadSizeInBytes = desc.maxPayloadSize;
    shaderConfig.MaxAttributeSizeInBytes = desc.maxAttributeSize;
    programsRoot.pLocalRootSignature = roots.programs;
    emptyGlobalRoot.pGlobalRootSignature = roots.emptyGlobal;
    emptyLocalRoot.pLocalRootSignature = roots.emptyLocal;
    stateConfig.Flags =
        allowAdditions ? D3D12_STATE_OBJECT_FLAG_ALLOW_STATE_OBJECT_ADDITIONS : D3D12_STATE_OBJECT_FLAG_NONE;
    pipelineConfig.MaxTraceRecursionDepth = desc.maxRecursionDepth;

    for (const D3D12_DXIL_LIBRARY_DESC& library : libraries) {
        subobjects.push_back(subobject(D3D12_STATE_SUBOBJECT_TYPE_DXIL_LIBRARY, &library));
    }
    for (const D3D12_HIT_GROUP_DESC& hitGroup : hitGroups) {
        subobjects.push_back(subobject(D3D12_STATE_SUBOBJECT_TYPE_HIT_GROUP, &hitGroup));
    }
    subobjects.push_back(subobject(D3D12_STATE_SUBOBJECT_TYPE_RAYTRACING_SHADER_CONFIG, &shaderConfig));
    // An association must point at the subobject inside the array handed to the system, not at
    // shaderConfig itself; back() is the one just pushed. Its exports are the programs, so a hit
    // group is listed in place of its shaders.
    shaderConfigAssociation = {&subobjects.back(), static_cast<UINT>(programExports.size()),
                               programExports.empty() ? nullptr : programExports.data()};
    subobjects.push_back(
        subobject(D3D12_STATE_SUBOBJECT_TYPE_SUBOBJECT_TO_EXPORTS_ASSOCIATION, &shaderConfigAssociation));
    subobjects.push_back(subobject(D3D12_STATE_SUBOBJECT_TYPE_LOCAL_ROOT_SIGNATURE, &programsRoot));
    // This list differs from the one above: it holds every library symbol, including the shaders
    // inside hit groups, and no hit group names.
    programsRootAssociation = {&subobjects.back(), static_cast<UINT>(symbolExports.size()),
                               symbolExports.empty() ? nullptr : symbolExports.data()};
    subobjects.push_back(
        subobject(D3D12_STATE_SUBOBJECT_TYPE_SUBOBJECT_TO_EXPORTS_ASSOCIATION, &programsRootAssociation));
    subobjects.push_back(subobject(D3D12_STATE_SUBOBJECT_TYPE_GLOBAL_ROOT_SIGNATURE, &emptyGlobalRoot));
    subobjects.push_back(subobject(D3D12_STATE_SUBOBJECT_TYPE_LOCAL_ROOT_SIGNATURE, &emptyLocalRoot));
    subobjects.push_back(subobject(D3D12_STATE_SUBOBJECT_TYPE_STATE_OBJECT_CONFIG, &stateConfig));
    subobjects.push_back(subobject(D3D12_STATE_SUBOBJECT_TYPE_RAYTRACING_PIPELINE_CONFIG, &pipelineConfig));
}

const wchar_t* D3D12RaytracingStateDescription::wide(const char* name) {
    // A deque leaves its existing elements in place when it grows at the end, so pointers returned
    // earlier stay valid. In a vector, growth would move the strings, and short ones keep their
    // characters inside the moved object.
    return wideNames.emplace_back(toUtf16(name)).c_str();
}

D3D12_STATE_OBJECT_DESC D3D12RaytracingStateDescription::description() const {
    // The result only points into this object and must not be used after it is gone.
    return {D3D12_STATE_OBJECT_TYPE_RAYTRACING_PIPELINE, static_cast<UINT>(subobjects.size()), subobjects.data()};
}

// With 64-byte records and 1, 3, 0 and 1 programs, ray generation starts at 0, miss at 64 and
// callable at 256; the hit group is all zero. The total of 320 bytes rounds up to 512.
void layoutShaderBindingTable(const RenderShaderBindingGroups& groups, uint32_t recordSize,
                              RenderShaderBindingTableInfo& tableInfo) {
    const RenderShaderBindingGroup* sources[] = {&groups.rayGen, &groups.miss, &groups.hitGroup, &groups.callable};
    RenderShaderBindingGroupInfo* targets[] = {&tableInfo.groups.rayGen, &tableInfo.groups.miss,
                                               &tableInfo.groups.hitGroup, &tableInfo.groups.callable};
    uint64_t offset = 0;
    for (int i = 0; i < 4; i++) {
        RenderShaderBindingGroupInfo& target = *targets[i];
        if (sources[i]->pipelineProgramsCount == 0) {
            // Clears whatever an earlier layout left in the structure. The zero size is also what
            // makes describeDispatchRays give the group a null address.
            target = {};
            continue;
        }
        target.stride = recordSize;
        target.offset = offset;
        target.size = static_cast<uint64_t>(recordSize) * sources[i]->pipelineProgramsCount;
        target.startIndex = 0;
        offset += target.size;
    }
    tableInfo.tableBufferData.assign(roundUp(offset, raytracingSizeUnit), 0);
}

void writeShaderRecords(const RenderShaderBindingGroups& groups, const std::vector<const void*>& identifiers,
                        const uint64_t* arguments, uint32_t argumentCount, RenderShaderBindingTableInfo& tableInfo) {
    // Sources and targets must list the groups in the same order, since one index pairs them.
    const RenderShaderBindingGroup* sources[] = {&groups.rayGen, &groups.miss, &groups.hitGroup, &groups.callable};
    const RenderShaderBindingGroupInfo* targets[] = {&tableInfo.groups.rayGen, &tableInfo.groups.miss,
                                                     &tableInfo.groups.hitGroup, &tableInfo.groups.callable};
    for (int i = 0; i < 4; i++) {
        for (uint32_t k = 0; k < sources[i]->pipelineProgramsCount; k++) {
            const uint32_t program = sources[i]->pipelinePrograms[k].programIndex;
            // Skipping keeps the zeros written by the layout, and the record still takes its
            // place, so the indices of the following records do not shift.
            if (program >= identifiers.size() || identifiers[program] == nullptr) {
                continue;
            }
            // In a group at offset 64 with a stride of 64, record 2 begins at byte 64 + 64 * 2 =
            // 192.
            uint8_t* record =
                tableInfo.tableBufferData.data() + targets[i]->offset + static_cast<uint64_t>(targets[i]->stride) * k;
            std::memcpy(record, identifiers[program], shaderIdentifierSize);
            if (argumentCount != 0) {
                std::memcpy(record + shaderIdentifierSize, arguments, rootArgumentSize * argumentCount);
            }
        }
    }
}

D3D12_DISPATCH_RAYS_DESC describeDispatchRays(D3D12_GPU_VIRTUAL_ADDRESS table,
                                              const RenderShaderBindingGroupsInfo& groups, uint32_t width,
                                              uint32_t height, uint32_t depth) {
    // An empty group has to yield 0, because the table's own address would point at another
    // group's records. Otherwise a table at 0x10000 with offset 256, stride 64 and start index 2
    // gives 0x10180.
    auto startOf = [table](const RenderShaderBindingGroupInfo& group) -> D3D12_GPU_VIRTUAL_ADDRESS {
        return group.size != 0 ? table + group.offset + static_cast<uint64_t>(group.stride) * group.startIndex : 0;
    };
    D3D12_DISPATCH_RAYS_DESC dispatch = {};
    dispatch.RayGenerationShaderRecord = {startOf(groups.rayGen), groups.rayGen.size};
    dispatch.MissShaderTable = {startOf(groups.miss), groups.miss.size, groups.miss.stride};
    dispatch.HitGroupTable = {startOf(groups.hitGroup), groups.hitGroup.size, groups.hitGroup.stride};
    dispatch.CallableShaderTable = {startOf(groups.callable), groups.callable.size, groups.callable.stride};
    dispatch.Width = width;
    dispatch.Height = height;
    dispatch.Depth = depth;
    return dispatch;
}

} // namespace gpu
