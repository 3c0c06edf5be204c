#pragma once

#include "gpu/render_records.hpp"

#include "d3d12_system.hpp"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// The Direct3D 12 records of ray tracing, built from the GPU interface's:
// geometry and instance descriptions, the state object of a pipeline, the
// shader binding table's layout and records, and a dispatch of rays. None
// of them calls the device.

namespace gpu {

// Build data and table sizes come in whole 256-byte units.
inline constexpr uint64_t raytracingSizeUnit = 256;
// A shader identifier, then one 8-byte local root argument per root
// parameter, in records of whole 64-byte units.
inline constexpr uint32_t shaderIdentifierSize = 32;
uint32_t shaderRecordSize(uint32_t rootParameterCount);

D3D12_RAYTRACING_ACCELERATION_STRUCTURE_BUILD_FLAGS raytracingBuildFlags(bool preferFastBuild, bool preferFastTrace);

// One triangle geometry description per mesh, as bytes.
void describeMeshes(const RenderBottomLevelASMesh* meshes, uint32_t meshCount, std::vector<uint8_t>& buildData);
// One instance description per instance, the bytes rounded up to whole
// units; the caller uploads them before the build.
void describeInstances(const RenderTopLevelASInstance* instances, uint32_t instanceCount,
                       std::vector<uint8_t>& instancesData);

// The root signatures a ray-tracing state object is made with.
struct D3D12RaytracingRootSignatures {
    // The description's pipeline layout: the programs' local root signature.
    ID3D12RootSignature* programs = nullptr;
    // The device's empty global and local root signatures.
    ID3D12RootSignature* emptyGlobal = nullptr;
    ID3D12RootSignature* emptyLocal = nullptr;
};

// The subobjects of a ray-tracing pipeline, in the order the system takes
// them: libraries, hit groups, shader configuration and its association,
// the programs' local root signature and its association, the empty global
// and local root signatures, the state-object and pipeline configurations.
// It holds what the subobjects point at, so it neither moves nor copies.
class D3D12RaytracingStateDescription {
public:
    D3D12RaytracingStateDescription(const RenderRaytracingPipelineDesc& desc,
                                    const D3D12RaytracingRootSignatures& roots, bool allowAdditions);
    D3D12RaytracingStateDescription(const D3D12RaytracingStateDescription&) = delete;
    D3D12RaytracingStateDescription& operator=(const D3D12RaytracingStateDescription&) = delete;

    D3D12_STATE_OBJECT_DESC description() const;
    const std::vector<D3D12_STATE_SUBOBJECT>& getSubobjects() const { return subobjects; }
    // The programs with a shader identifier of their own, in name order:
    // the library symbols no hit group takes, and the hit groups.
    const std::vector<std::string>& getProgramNames() const { return programNames; }

private:
    const wchar_t* wide(const char* name);

    std::deque<std::wstring> wideNames;
    std::vector<D3D12_EXPORT_DESC> exports;
    std::vector<D3D12_DXIL_LIBRARY_DESC> libraries;
    std::vector<D3D12_HIT_GROUP_DESC> hitGroups;
    D3D12_RAYTRACING_SHADER_CONFIG shaderConfig = {};
    std::vector<const wchar_t*> programExports;
    std::vector<const wchar_t*> symbolExports;
    D3D12_SUBOBJECT_TO_EXPORTS_ASSOCIATION shaderConfigAssociation = {};
    D3D12_LOCAL_ROOT_SIGNATURE programsRoot = {};
    D3D12_SUBOBJECT_TO_EXPORTS_ASSOCIATION programsRootAssociation = {};
    D3D12_GLOBAL_ROOT_SIGNATURE emptyGlobalRoot = {};
    D3D12_LOCAL_ROOT_SIGNATURE emptyLocalRoot = {};
    D3D12_STATE_OBJECT_CONFIG stateConfig = {};
    D3D12_RAYTRACING_PIPELINE_CONFIG pipelineConfig = {};
    std::vector<D3D12_STATE_SUBOBJECT> subobjects;
    std::vector<std::string> programNames;
};

// The four groups laid out one after the other with records of the given
// size; a group without programs takes no room. The table's bytes come
// zeroed, whole units long.
void layoutShaderBindingTable(const RenderShaderBindingGroups& groups, uint32_t recordSize,
                              RenderShaderBindingTableInfo& tableInfo);
// Every record: its program's identifier, then the same local root
// arguments. A program index without an identifier leaves its record
// zero, the null identifier that runs no shader.
void writeShaderRecords(const RenderShaderBindingGroups& groups, const std::vector<const void*>& identifiers,
                        const uint64_t* arguments, uint32_t argumentCount, RenderShaderBindingTableInfo& tableInfo);

D3D12_DISPATCH_RAYS_DESC describeDispatchRays(D3D12_GPU_VIRTUAL_ADDRESS table,
                                              const RenderShaderBindingGroupsInfo& groups, uint32_t width,
                                              uint32_t height, uint32_t depth);

} // namespace gpu
