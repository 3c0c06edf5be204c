/*
 * Turns descriptions of ray tracing inputs into the byte buffers and sizes that Vulkan needs
 * before a build or a trace. The two acceleration structure methods share a pattern: pack the
 * records into a byte vector, ask the driver for sizes through a matching build description, then
 * store the rounded sizes beside the options used. The shader binding table method fetches the
 * pipeline's group handles and lays them out at aligned offsets. No GPU work is recorded here; the
 * results stay in the caller's structures.
 */
#include "gpu/vulkan/vulkan_device.hpp"
#include "gpu/vulkan/vulkan_format.hpp"
#include "gpu/vulkan/vulkan_pipelines.hpp"

#include <cstring>

namespace gpu {

namespace {

// Dereferences ref, so meshes without an index buffer are sorted out before this is called for
// one.
uint64_t bufferAddress(const RenderBufferReference& reference) {
    return reference.ref->getDeviceAddress() + reference.offset;
}

// Vulkan forbids both preference bits in one build, so callers must ask for at most one; with
// neither, the driver picks its own balance.
VkBuildAccelerationStructureFlagsKHR buildFlags(bool preferFastBuild, bool preferFastTrace) {
    VkBuildAccelerationStructureFlagsKHR flags = 0;
    if (preferFastBuild)
        flags |= VK_BUILD_ACCELERATION_STRUCTURE_PREFER_FAST_BUILD_BIT_KHR;
    if (preferFastTrace)
        flags |= VK_BUILD_ACCELERATION_STRUCTURE_PREFER_FAST_TRACE_BIT_KHR;
    return flags;
}

// Formats other than the two listed are read as 16-bit indices.
VkIndexType meshIndexType(RenderFormat format) {
    switch (format) {
    case RenderFormat::R32_UINT:
        return VK_INDEX_TYPE_UINT32;
    case RenderFormat::R8_UINT:
        return VK_INDEX_TYPE_UINT8_EXT;
    default:
        return VK_INDEX_TYPE_UINT16;
    }
}

} // namespace

void VulkanDevice::setBottomLevelASBuildInfo(RenderBottomLevelASBuildInfo& buildInfo,
                                             const RenderBottomLevelASMesh* meshes, uint32_t meshCount,
                                             bool preferFastBuild, bool preferFastTrace) {
    static_assert(sizeof(VkAccelerationStructureGeometryKHR) == 96);
    thread_local std::vector<uint32_t> geometryPrimitiveCounts;
    // The vector outlives the call and keeps its capacity on this thread, so it must be emptied
    // before counts are appended.
    geometryPrimitiveCounts.clear();
    // The geometry records, then each mesh's primitive count: a build over
    // several meshes needs one range per mesh.
    buildInfo.buildData.resize((sizeof(VkAccelerationStructureGeometryKHR) + sizeof(uint32_t)) * meshCount);
    // Taken after the resize, since resizing could move the storage. With 3 meshes the buffer
    // holds 3 * (96 + 4) = 300 bytes, and the counts start at byte 288.
    auto* geometries = reinterpret_cast<VkAccelerationStructureGeometryKHR*>(buildInfo.buildData.data());
    uint32_t primitiveCount = 0;
    for (uint32_t i = 0; i < meshCount; i++) {
        const RenderBottomLevelASMesh& mesh = meshes[i];
        VkAccelerationStructureGeometryKHR geometry = {VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_GEOMETRY_KHR};
        geometry.geometryType = VK_GEOMETRY_TYPE_TRIANGLES_KHR;
        geometry.flags = VK_GEOMETRY_NO_DUPLICATE_ANY_HIT_INVOCATION_BIT_KHR;
        if (mesh.isOpaque)
            geometry.flags |= VK_GEOMETRY_OPAQUE_BIT_KHR;
        VkAccelerationStructureGeometryTrianglesDataKHR& triangles = geometry.geometry.triangles;
        triangles.sType = VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_GEOMETRY_TRIANGLES_DATA_KHR;
        triangles.vertexFormat = toVk(mesh.vertexFormat);
        triangles.vertexData.deviceAddress = bufferAddress(mesh.vertexBuffer);
        triangles.vertexStride = mesh.vertexStride;
        // The highest vertex index, not a count: 24 vertices give 23.
        triangles.maxVertex = mesh.vertexCount - 1;
        if (mesh.indexBuffer.ref != nullptr) {
            triangles.indexType = meshIndexType(mesh.indexFormat);
            triangles.indexData.deviceAddress = bufferAddress(mesh.indexBuffer);
        } else {
            triangles.indexType = VK_INDEX_TYPE_NONE_KHR;
        }
        std::memcpy(&geometries[i], &geometry, sizeof(geometry));
        // Three indices, or three vertices without an index buffer, make a triangle, and a
        // remainder is dropped: 36 indices give 12, 8 plain vertices give 2.
        const uint32_t count = mesh.indexBuffer.ref != nullptr ? mesh.indexCount / 3 : mesh.vertexCount / 3;
        geometryPrimitiveCounts.push_back(count);
        primitiveCount += count;
    }

    VkAccelerationStructureBuildGeometryInfoKHR geometryInfo = {
        VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_BUILD_GEOMETRY_INFO_KHR};
    geometryInfo.type = VK_ACCELERATION_STRUCTURE_TYPE_BOTTOM_LEVEL_KHR;
    geometryInfo.flags = buildFlags(preferFastBuild, preferFastTrace);
    geometryInfo.mode = VK_BUILD_ACCELERATION_STRUCTURE_MODE_BUILD_KHR;
    geometryInfo.geometryCount = meshCount;
    geometryInfo.pGeometries = geometries;
    VkAccelerationStructureBuildSizesInfoKHR sizes = {VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_BUILD_SIZES_INFO_KHR};
    vkGetAccelerationStructureBuildSizesKHR(vk, VK_ACCELERATION_STRUCTURE_BUILD_TYPE_DEVICE_KHR, &geometryInfo,
                                            geometryPrimitiveCounts.data(), &sizes);
    std::memcpy(buildInfo.buildData.data() + sizeof(VkAccelerationStructureGeometryKHR) * meshCount,
                geometryPrimitiveCounts.data(), sizeof(uint32_t) * meshCount);
    buildInfo.meshCount = meshCount;
    buildInfo.primitiveCount = primitiveCount;
    buildInfo.preferFastBuild = preferFastBuild;
    buildInfo.preferFastTrace = preferFastTrace;
    // Vulkan requires acceleration structures to start at multiples of 256 bytes, so rounded sizes
    // can be laid one after another in a buffer: 1000 becomes 1024.
    buildInfo.scratchSize = roundUp<uint64_t>(sizes.buildScratchSize, 256);
    buildInfo.accelerationStructureSize = roundUp<uint64_t>(sizes.accelerationStructureSize, 256);
}

// Packs the instances as the 64-byte records the GPU reads, so instancesBufferData can be copied
// into a buffer unchanged.
void VulkanDevice::setTopLevelASBuildInfo(RenderTopLevelASBuildInfo& buildInfo,
                                          const RenderTopLevelASInstance* instances, uint32_t instanceCount,
                                          bool preferFastBuild, bool preferFastTrace) {
    static_assert(sizeof(VkAccelerationStructureInstanceKHR) == 64);
    buildInfo.instancesBufferData.resize(sizeof(VkAccelerationStructureInstanceKHR) * instanceCount);
    for (uint32_t i = 0; i < instanceCount; i++) {
        const RenderTopLevelASInstance& instance = instances[i];
        VkAccelerationStructureInstanceKHR record = {};
        std::memcpy(record.transform.matrix, instance.transform, sizeof(record.transform.matrix));
        // The custom index and the table offset are 24-bit fields and the mask has 8 bits. Higher
        // bits are cut off, so an instanceID of 0x1000005 arrives as 5.
        record.instanceCustomIndex = instance.instanceID & 0xFFFFFF;
        record.mask = instance.instanceMask & 0xFF;
        record.instanceShaderBindingTableRecordOffset = instance.instanceContributionToHitGroupIndex & 0xFFFFFF;
        record.flags = instance.cullDisable ? VK_GEOMETRY_INSTANCE_TRIANGLE_FACING_CULL_DISABLE_BIT_KHR : 0;
        record.accelerationStructureReference = bufferAddress(instance.bottomLevelAS);
        std::memcpy(buildInfo.instancesBufferData.data() + i * sizeof(record), &record, sizeof(record));
    }

    VkAccelerationStructureGeometryKHR geometry = {VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_GEOMETRY_KHR};
    // One geometry covers the instances, whose number is passed as the primitive count. Their
    // buffer address stays unset because the size query ignores it; the real build has to supply
    // it.
    geometry.geometryType = VK_GEOMETRY_TYPE_INSTANCES_KHR;
    geometry.geometry.instances.sType = VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_GEOMETRY_INSTANCES_DATA_KHR;
    VkAccelerationStructureBuildGeometryInfoKHR geometryInfo = {
        VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_BUILD_GEOMETRY_INFO_KHR};
    geometryInfo.type = VK_ACCELERATION_STRUCTURE_TYPE_TOP_LEVEL_KHR;
    geometryInfo.flags = buildFlags(preferFastBuild, preferFastTrace);
    geometryInfo.mode = VK_BUILD_ACCELERATION_STRUCTURE_MODE_BUILD_KHR;
    geometryInfo.geometryCount = 1;
    geometryInfo.pGeometries = &geometry;
    VkAccelerationStructureBuildSizesInfoKHR sizes = {VK_STRUCTURE_TYPE_ACCELERATION_STRUCTURE_BUILD_SIZES_INFO_KHR};
    vkGetAccelerationStructureBuildSizesKHR(vk, VK_ACCELERATION_STRUCTURE_BUILD_TYPE_DEVICE_KHR, &geometryInfo,
                                            &instanceCount, &sizes);
    buildInfo.instanceCount = instanceCount;
    buildInfo.preferFastBuild = preferFastBuild;
    buildInfo.preferFastTrace = preferFastTrace;
    buildInfo.scratchSize = roundUp<uint64_t>(sizes.buildScratchSize, 256);
    buildInfo.accelerationStructureSize = roundUp<uint64_t>(sizes.accelerationStructureSize, 256);
}

// Writes the table as four regions in the order rayGen, miss, hitGroup, callable. The descriptor
// set arguments are ignored: a record holds just its group handle and zero padding. If the handles
// cannot be read, tableInfo keeps its earlier contents.
void VulkanDevice::setShaderBindingTableInfo(RenderShaderBindingTableInfo& tableInfo,
                                             const RenderShaderBindingGroups& groups, const RenderPipeline* pipeline,
                                             RenderDescriptorSet**, uint32_t) {
    const auto* raytracingPipeline = static_cast<const VulkanRaytracingPipeline*>(pipeline);
    const uint32_t handleSize = rtPipelineProperties.shaderGroupHandleSize;
    thread_local std::vector<uint8_t> groupHandles;
    groupHandles.resize(static_cast<size_t>(handleSize) * raytracingPipeline->groupCount);
    const VkResult result = vkGetRayTracingShaderGroupHandlesKHR(
        vk, raytracingPipeline->vk, 0, raytracingPipeline->groupCount, groupHandles.size(), groupHandles.data());
    if (result != VK_SUCCESS) {
        printFailure("vkGetRayTracingShaderGroupHandlesKHR", result);
        return;
    }

    // A group's start must meet the base alignment and a record's stride the handle alignment.
    // Applying both to the stride keeps group starts aligned too, as group sizes are multiples of
    // it: handle size 32 with alignments 32 and 64 gives 64.
    const uint32_t stride = roundUp(roundUp(handleSize, rtPipelineProperties.shaderGroupHandleAlignment),
                                    rtPipelineProperties.shaderGroupBaseAlignment);
    const RenderShaderBindingGroup* sources[] = {&groups.rayGen, &groups.miss, &groups.hitGroup, &groups.callable};
    RenderShaderBindingGroupInfo* targets[] = {&tableInfo.groups.rayGen, &tableInfo.groups.miss,
                                               &tableInfo.groups.hitGroup, &tableInfo.groups.callable};
    uint64_t offset = 0;
    for (int i = 0; i < 4; i++) {
        RenderShaderBindingGroupInfo& target = *targets[i];
        // With a stride of 64 and 1, 2, 2 and 0 programs, the offsets are 0, 64, 192 and 320. The
        // empty group gets size and stride 0, and the table is padded from 320 to 512 bytes.
        target.offset = offset;
        target.size = static_cast<uint64_t>(stride) * sources[i]->pipelineProgramsCount;
        target.stride = sources[i]->pipelineProgramsCount != 0 ? stride : 0;
        target.startIndex = 0;
        offset += target.size;
    }
    tableInfo.tableBufferData.assign(roundUp<uint64_t>(offset, 256), 0);
    for (int i = 0; i < 4; i++) {
        for (uint32_t j = 0; j < sources[i]->pipelineProgramsCount; j++) {
            const uint32_t program = sources[i]->pipelinePrograms[j].programIndex;
            // The source is packed at handleSize, the target at stride. programIndex selects one
            // of the pipeline's groups, so it must be below groupCount.
            std::memcpy(tableInfo.tableBufferData.data() + targets[i]->offset + static_cast<uint64_t>(stride) * j,
                        groupHandles.data() + static_cast<size_t>(handleSize) * program, handleSize);
        }
    }
}

} // namespace gpu
