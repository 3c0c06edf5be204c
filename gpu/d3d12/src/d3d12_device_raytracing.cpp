/*
 * Creates ray-tracing pipelines and acceleration structures, and computes the sizes and shader
 * records they need before any GPU work is recorded. The two build-info methods turn meshes or
 * instances into Direct3D descriptions, then ask the driver how much scratch and result memory a
 * build takes; the caller allocates from those numbers. The shader binding table is laid out first
 * and filled second, from the pipeline's identifiers and the descriptor sets' root arguments.
 */
#include "d3d12_device.hpp"

#include "d3d12_pipeline_layout.hpp"
#include "d3d12_raytracing.hpp"
#include "d3d12_raytracing_descriptions.hpp"

#include <vector>

// Ray tracing's objects and the sizes and tables its builds and traces
// need. A device without ray tracing makes none of its objects: the
// renderer asks the capability first, and a pipeline could not be built
// without the device's empty root signatures.

namespace gpu {

namespace {

// Integer division drops the remainder, so adding the unit less one first rounds up, and it works
// for units that are not powers of two. With a unit of 256, for instance, 257 would become 512,
// while 0 and 256 would stay as they are.
uint64_t roundUpToUnit(uint64_t value) {
    return (value + raytracingSizeUnit - 1) / raytracingSizeUnit * raytracingSizeUnit;
}

// The local root arguments of the thread's table being written.
thread_local std::vector<uint64_t> rootArgumentScratch;

} // namespace

std::unique_ptr<RenderPipeline> D3D12Device::createRaytracingPipeline(const RenderRaytracingPipelineDesc& desc,
                                                                      const RenderPipeline* previousPipeline) {
    if (!capabilities.raytracing || d3d5 == nullptr) {
        return nullptr;
    }
    return std::make_unique<D3D12RaytracingPipeline>(this, desc, previousPipeline);
}

std::unique_ptr<RenderAccelerationStructure>
D3D12Device::createAccelerationStructure(const RenderAccelerationStructureDesc& desc) {
    if (!capabilities.raytracing) {
        return nullptr;
    }
    return std::make_unique<D3D12AccelerationStructure>(this, desc);
}

void D3D12Device::setBottomLevelASBuildInfo(RenderBottomLevelASBuildInfo& buildInfo,
                                            const RenderBottomLevelASMesh* meshes, uint32_t meshCount,
                                            bool preferFastBuild, bool preferFastTrace) {
    describeMeshes(meshes, meshCount, buildInfo.buildData);
    buildInfo.meshCount = meshCount;
    buildInfo.preferFastBuild = preferFastBuild;
    buildInfo.preferFastTrace = preferFastTrace;
    // Cleared before the early return below, so a reused buildInfo reports zero on a device
    // without ray tracing instead of the sizes of its last build.
    buildInfo.scratchSize = 0;
    buildInfo.accelerationStructureSize = 0;
    if (d3d5 == nullptr) {
        return;
    }
    D3D12_BUILD_RAYTRACING_ACCELERATION_STRUCTURE_INPUTS inputs = {};
    inputs.Type = D3D12_RAYTRACING_ACCELERATION_STRUCTURE_TYPE_BOTTOM_LEVEL;
    // The sizes hold only for a build with the same flags and geometry, which is why both
    // preferences are also stored in buildInfo.
    inputs.Flags = raytracingBuildFlags(preferFastBuild, preferFastTrace);
    inputs.NumDescs = meshCount;
    inputs.DescsLayout = D3D12_ELEMENTS_LAYOUT_ARRAY;
    // Points into buildData's own storage, so buildData must not grow or be replaced while inputs
    // is in use.
    inputs.pGeometryDescs = reinterpret_cast<const D3D12_RAYTRACING_GEOMETRY_DESC*>(buildInfo.buildData.data());
    D3D12_RAYTRACING_ACCELERATION_STRUCTURE_PREBUILD_INFO prebuild = {};
    d3d5->GetRaytracingAccelerationStructurePrebuildInfo(&inputs, &prebuild);
    buildInfo.scratchSize = roundUpToUnit(prebuild.ScratchDataSizeInBytes);
    // The driver reports an upper bound for the result; a finished structure may need less.
    buildInfo.accelerationStructureSize = roundUpToUnit(prebuild.ResultDataMaxSizeInBytes);
}

void D3D12Device::setTopLevelASBuildInfo(RenderTopLevelASBuildInfo& buildInfo,
                                         const RenderTopLevelASInstance* instances, uint32_t instanceCount,
                                         bool preferFastBuild, bool preferFastTrace) {
    // Fills CPU memory only. The bytes have to be copied to a GPU buffer before a build can read
    // them.
    describeInstances(instances, instanceCount, buildInfo.instancesBufferData);
    buildInfo.instanceCount = instanceCount;
    buildInfo.preferFastBuild = preferFastBuild;
    buildInfo.preferFastTrace = preferFastTrace;
    buildInfo.scratchSize = 0;
    buildInfo.accelerationStructureSize = 0;
    if (d3d5 == nullptr) {
        return;
    }
    D3D12_BUILD_RAYTRACING_ACCELERATION_STRUCTURE_INPUTS inputs = {};
    inputs.Type = D3D12_RAYTRACING_ACCELERATION_STRUCTURE_TYPE_TOP_LEVEL;
    inputs.Flags = raytracingBuildFlags(preferFastBuild, preferFastTrace);
    // The instance address stays zero: for a top level the driver sizes the build from the count
    // and flags and does not read the instances.
    inputs.NumDescs = instanceCount;
    inputs.DescsLayout = D3D12_ELEMENTS_LAYOUT_ARRAY;
    D3D12_RAYTRACING_ACCELERATION_STRUCTURE_PREBUILD_INFO prebuild = {};
    d3d5->GetRaytracingAccelerationStructurePrebuildInfo(&inputs, &prebuild);
    buildInfo.scratchSize = roundUpToUnit(prebuild.ScratchDataSizeInBytes);
    buildInfo.accelerationStructureSize = roundUpToUnit(prebuild.ResultDataMaxSizeInBytes);
}

void D3D12Device::setShaderBindingTableInfo(RenderShaderBindingTableInfo& tableInfo,
                                            const RenderShaderBindingGroups& groups, const RenderPipeline* pipeline,
                                            RenderDescriptorSet** descriptorSets, uint32_t descriptorSetCount) {
    // The cast is unchecked, so the pipeline must be a ray-tracing pipeline of this backend and
    // not null.
    const auto* raytracingPipeline = static_cast<const D3D12RaytracingPipeline*>(pipeline);
    const D3D12PipelineLayout* layout = raytracingPipeline->pipelineLayout;
    // Without a layout there are no root arguments, and the record size is worked out for zero
    // parameters.
    const uint32_t parameterCount = layout != nullptr ? layout->rootParameterCount : 0;
    // Must come before the records are written, since writeShaderRecords works on the table this
    // call has laid out. Both get the same parameterCount; a different one would put arguments
    // outside the space reserved for them.
    layoutShaderBindingTable(groups, shaderRecordSize(parameterCount), tableInfo);

    // Arguments are taken from the sets as they are now, so using other sets means filling the
    // table again.
    collectShaderRecordArguments(layout, descriptorSets, descriptorSetCount, rootArgumentScratch);
    writeShaderRecords(groups, raytracingPipeline->shaderIdentifiers, rootArgumentScratch.data(), parameterCount,
                       tableInfo);
}

} // namespace gpu
