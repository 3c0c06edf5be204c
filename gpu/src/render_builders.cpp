/*
 * Collects descriptor ranges, descriptor sets and push constants in growing vectors, then exposes
 * them to a device as plain description structs that point into those vectors. The order of calls
 * is begin, the add methods, end and then create, because end stores the pointers and a later add
 * could move the storage. The builder owns that storage, so it must outlive use of its
 * description. Immutable sampler lists are copied into the builders, and a layout builder also
 * copies the ranges of the sets it is given.
 */
#include "gpu/render_builders.hpp"

namespace gpu {

// Resets the builder for a new set. This drops the storage behind a description handed out
// earlier, which must not be used afterwards.
void RenderDescriptorSetBuilder::begin() {
    samplerPointerArrays.clear();
    descriptorRanges.clear();
    descriptorSetDesc = {};
    open = true;
    descriptorIndex = 0;
}

// Appends a range and returns the index of its first descriptor within the set. Indices count
// descriptors and not bindings: after a range of 4, which starts at 0, a range of 2 starts at 4
// and the next one at 6.
uint32_t RenderDescriptorSetBuilder::addRange(RenderDescriptorRangeType type, uint32_t binding, uint32_t count,
                                              const RenderSampler* const* immutableSamplers) {
    RenderDescriptorRange range;
    range.type = type;
    range.count = count;
    range.binding = binding;
    range.immutableSampler = immutableSamplers;
    descriptorRanges.push_back(range);
    const uint32_t start = descriptorIndex;
    descriptorIndex += count;
    return start;
}

// Like the other typed methods below, this differs only in the range type and returns the first
// descriptor index.
uint32_t RenderDescriptorSetBuilder::addConstantBuffer(uint32_t binding, uint32_t count) {
    return addRange(RenderDescriptorRangeType::CONSTANT_BUFFER, binding, count);
}

uint32_t RenderDescriptorSetBuilder::addFormattedBuffer(uint32_t binding, uint32_t count) {
    return addRange(RenderDescriptorRangeType::FORMATTED_BUFFER, binding, count);
}

uint32_t RenderDescriptorSetBuilder::addReadWriteFormattedBuffer(uint32_t binding, uint32_t count) {
    return addRange(RenderDescriptorRangeType::READ_WRITE_FORMATTED_BUFFER, binding, count);
}

uint32_t RenderDescriptorSetBuilder::addTexture(uint32_t binding, uint32_t count) {
    return addRange(RenderDescriptorRangeType::TEXTURE, binding, count);
}

uint32_t RenderDescriptorSetBuilder::addReadWriteTexture(uint32_t binding, uint32_t count) {
    return addRange(RenderDescriptorRangeType::READ_WRITE_TEXTURE, binding, count);
}

uint32_t RenderDescriptorSetBuilder::addSampler(uint32_t binding, uint32_t count) {
    return addRange(RenderDescriptorRangeType::SAMPLER, binding, count);
}

// Copies the pointer list, so the caller's array may go away after the call. The sampler objects
// themselves are not copied and must stay alive.
uint32_t RenderDescriptorSetBuilder::addImmutableSampler(uint32_t binding, const RenderSampler* const* samplers,
                                                         uint32_t count) {
    // The list keeps each copy at a stable address while later ones are added.
    auto& copy = samplerPointerArrays.emplace_back(samplers, samplers + count);
    return addRange(RenderDescriptorRangeType::SAMPLER, binding, count, copy.data());
}

uint32_t RenderDescriptorSetBuilder::addStructuredBuffer(uint32_t binding, uint32_t count) {
    return addRange(RenderDescriptorRangeType::STRUCTURED_BUFFER, binding, count);
}

uint32_t RenderDescriptorSetBuilder::addReadWriteStructuredBuffer(uint32_t binding, uint32_t count) {
    return addRange(RenderDescriptorRangeType::READ_WRITE_STRUCTURED_BUFFER, binding, count);
}

uint32_t RenderDescriptorSetBuilder::addByteAddressBuffer(uint32_t binding, uint32_t count) {
    return addRange(RenderDescriptorRangeType::BYTE_ADDRESS_BUFFER, binding, count);
}

uint32_t RenderDescriptorSetBuilder::addReadWriteByteAddressBuffer(uint32_t binding, uint32_t count) {
    return addRange(RenderDescriptorRangeType::READ_WRITE_BYTE_ADDRESS_BUFFER, binding, count);
}

uint32_t RenderDescriptorSetBuilder::addAccelerationStructure(uint32_t binding, uint32_t count) {
    return addRange(RenderDescriptorRangeType::ACCELERATION_STRUCTURE, binding, count);
}

// Fills in the description once the ranges are complete. The boundless flag applies to whichever
// range was added last.
void RenderDescriptorSetBuilder::end(bool lastRangeIsBoundless, uint32_t boundlessRangeSize) {
    descriptorSetDesc.descriptorRanges = descriptorRanges.data();
    descriptorSetDesc.descriptorRangesCount = static_cast<uint32_t>(descriptorRanges.size());
    descriptorSetDesc.lastRangeIsBoundless = lastRangeIsBoundless;
    descriptorSetDesc.boundlessRangeSize = boundlessRangeSize;
    open = false;
}

// Needs end to have run, since that is what sets the range pointer and count passed here.
std::unique_ptr<RenderDescriptorSet> RenderDescriptorSetBuilder::create(RenderDevice* device) const {
    return device->createDescriptorSet(descriptorSetDesc);
}

void RenderPipelineLayoutBuilder::begin() {
    samplerPointerArrays.clear();
    descriptorRanges.clear();
    descriptorSetDescs.clear();
    descriptorSetFirstRanges.clear();
    pushConstantRanges.clear();
    pipelineLayoutDesc = {};
}

void RenderPipelineLayoutBuilder::addPushConstant(uint32_t binding, uint32_t set, uint32_t size,
                                                  RenderShaderStageFlags stageFlags, uint32_t offset) {
    RenderPushConstantRange range;
    range.binding = binding;
    range.set = set;
    range.offset = offset;
    range.size = size;
    range.stageFlags = stageFlags;
    pushConstantRanges.push_back(range);
}

// Appends the set's ranges to one vector shared by all sets and notes where they start. Sets with
// 2 and 3 ranges get starts 0 and 2. Indices are kept instead of pointers because later sets may
// reallocate the vector.
void RenderPipelineLayoutBuilder::addDescriptorSet(const RenderDescriptorSetDesc& descriptorSetDesc) {
    descriptorSetFirstRanges.push_back(static_cast<uint32_t>(descriptorRanges.size()));
    descriptorSetDescs.push_back(descriptorSetDesc);
    for (uint32_t i = 0; i < descriptorSetDesc.descriptorRangesCount; i++) {
        RenderDescriptorRange range = descriptorSetDesc.descriptorRanges[i];
        // The copied range still points at the caller's sampler list, so it is redirected to a
        // copy that this builder owns. Null means the range has no immutable samplers.
        if (range.immutableSampler != nullptr) {
            auto& copy =
                samplerPointerArrays.emplace_back(range.immutableSampler, range.immutableSampler + range.count);
            range.immutableSampler = copy.data();
        }
        descriptorRanges.push_back(range);
    }
}

// The set builder must already have been ended, as its description has no ranges to copy before
// that.
void RenderPipelineLayoutBuilder::addDescriptorSet(const RenderDescriptorSetBuilder& descriptorSetBuilder) {
    addDescriptorSet(descriptorSetBuilder.getDescriptorSetDesc());
}

void RenderPipelineLayoutBuilder::end() {
    // The range vector has stopped growing, so the slices can be pointed at now.
    for (size_t i = 0; i < descriptorSetDescs.size(); i++)
        descriptorSetDescs[i].descriptorRanges = descriptorRanges.data() + descriptorSetFirstRanges[i];

    // These arrays belong to the builder too, so the finished description stays valid only until
    // the next begin or add.
    pipelineLayoutDesc.pushConstantRanges = pushConstantRanges.data();
    pipelineLayoutDesc.pushConstantRangesCount = static_cast<uint32_t>(pushConstantRanges.size());
    pipelineLayoutDesc.descriptorSetDescs = descriptorSetDescs.data();
    pipelineLayoutDesc.descriptorSetDescsCount = static_cast<uint32_t>(descriptorSetDescs.size());
}

std::unique_ptr<RenderPipelineLayout> RenderPipelineLayoutBuilder::create(RenderDevice* device) const {
    return device->createPipelineLayout(pipelineLayoutDesc);
}

// A size of 0 asks for a boundless array, declared with BoundlessTextureCount descriptors. It has
// to be the last range added, because the flag is passed to the builder as a property of the final
// range.
uint32_t RenderDescriptorSetBase::addTextureArray(uint32_t binding, uint32_t arraySize) {
    boundless = arraySize == 0;
    return builder.addTexture(binding, boundless ? BoundlessTextureCount : arraySize);
}

// Finishes the description and, given a device, creates the set from it. With a null device only
// the description is completed and descriptorSet keeps its previous value.
void RenderDescriptorSetBase::end(RenderDevice* device) {
    builder.end(boundless, boundless ? BoundlessTextureCount : 0);
    if (device != nullptr)
        descriptorSet = builder.create(device);
}

} // namespace gpu
