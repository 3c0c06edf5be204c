/*
 * Sets ray-tracing pipelines, dispatches rays and builds acceleration structures through list4.
 * Without that interface each method returns with nothing recorded, so callers need no check of
 * their own. A dispatch relies on the pipeline and the compute-root bindings set before it, and a
 * top-level build on finished bottom-level structures. No barrier is recorded here, so the caller
 * has to put one between a build and the work that reads its result.
 */
#include "d3d12_command_list.hpp"

#include "d3d12_raytracing.hpp"
#include "d3d12_raytracing_descriptions.hpp"

// Builds and traces record on the list's ray-tracing interface; a list
// without it (a system without ray tracing, whose device makes no
// ray-tracing objects) records none of them.

namespace gpu {

void D3D12CommandList::setRaytracingPipeline(const D3D12RaytracingPipeline* pipeline) {
    if (list4 != nullptr) {
        // Ray-tracing pipelines are state objects, which the plain SetPipelineState does not
        // accept. The call replaces whatever pipeline the list had.
        list4->SetPipelineState1(pipeline->stateObject.Get());
    }
}

void D3D12CommandList::traceRays(uint32_t width, uint32_t height, uint32_t depth,
                                 RenderBufferReference shaderBindingTable,
                                 const RenderShaderBindingGroupsInfo& shaderBindingGroupsInfo) {
    if (list4 == nullptr) {
        return;
    }
    // The shader tables are passed by GPU address, so the binding table buffer has to stay alive
    // until the GPU has run the dispatch.
    const D3D12_DISPATCH_RAYS_DESC dispatch =
        describeDispatchRays(addressOf(shaderBindingTable), shaderBindingGroupsInfo, width, height, depth);
    list4->DispatchRays(&dispatch);
}

void D3D12CommandList::buildBottomLevelAS(const RenderAccelerationStructure* dstAccelerationStructure,
                                          RenderBufferReference scratchBuffer,
                                          const RenderBottomLevelASBuildInfo& buildInfo) {
    if (list4 == nullptr) {
        return;
    }
    // Zeroed first so that fields not assigned below hold no stray values.
    D3D12_BUILD_RAYTRACING_ACCELERATION_STRUCTURE_DESC build = {};
    build.DestAccelerationStructureData =
        static_cast<const D3D12AccelerationStructure*>(dstAccelerationStructure)->getGPUAddress();
    build.Inputs.Type = D3D12_RAYTRACING_ACCELERATION_STRUCTURE_TYPE_BOTTOM_LEVEL;
    build.Inputs.Flags = raytracingBuildFlags(buildInfo.preferFastBuild, buildInfo.preferFastTrace);
    // Has to match the number of geometry descriptions stored in buildData, as D3D12 reads that
    // many from the pointer below.
    build.Inputs.NumDescs = buildInfo.meshCount;
    build.Inputs.DescsLayout = D3D12_ELEMENTS_LAYOUT_ARRAY;
    // buildData holds ready-made geometry descriptions as raw bytes. The list reads them while
    // recording, so they can go once this returns; the vertex and index buffers they point to must
    // last until the build has run.
    build.Inputs.pGeometryDescs = reinterpret_cast<const D3D12_RAYTRACING_GEOMETRY_DESC*>(buildInfo.buildData.data());
    // No source structure: this is a full build, not an update of an earlier one.
    build.SourceAccelerationStructureData = 0;
    // The GPU works in this memory during the build, so builds that may overlap need separate
    // scratch regions.
    build.ScratchAccelerationStructureData = addressOf(scratchBuffer);
    // The 0 and null ask for no post-build information, such as a compacted size.
    list4->BuildRaytracingAccelerationStructure(&build, 0, nullptr);
}

void D3D12CommandList::buildTopLevelAS(const RenderAccelerationStructure* dstAccelerationStructure,
                                       RenderBufferReference scratchBuffer, RenderBufferReference instancesBuffer,
                                       const RenderTopLevelASBuildInfo& buildInfo) {
    if (list4 == nullptr) {
        return;
    }
    D3D12_BUILD_RAYTRACING_ACCELERATION_STRUCTURE_DESC build = {};
    build.DestAccelerationStructureData =
        static_cast<const D3D12AccelerationStructure*>(dstAccelerationStructure)->getGPUAddress();
    build.Inputs.Type = D3D12_RAYTRACING_ACCELERATION_STRUCTURE_TYPE_TOP_LEVEL;
    build.Inputs.Flags = raytracingBuildFlags(buildInfo.preferFastBuild, buildInfo.preferFastTrace);
    build.Inputs.NumDescs = buildInfo.instanceCount;
    build.Inputs.DescsLayout = D3D12_ELEMENTS_LAYOUT_ARRAY;
    // Unlike the geometry descriptions of a bottom-level build, the instances are read from GPU
    // memory when the build executes. The buffer has to hold instanceCount of them by then and
    // stay unchanged until it is done.
    build.Inputs.InstanceDescs = addressOf(instancesBuffer);
    build.SourceAccelerationStructureData = 0;
    build.ScratchAccelerationStructureData = addressOf(scratchBuffer);
    list4->BuildRaytracingAccelerationStructure(&build, 0, nullptr);
}

} // namespace gpu
