#pragma once

#include "gpu/render_interface.hpp"

#include <list>
#include <memory>
#include <vector>

namespace gpu {

// Fills a RenderDescriptorSetDesc range by range. Each add returns the flat
// descriptor index at which its range starts, the index RenderDescriptorSet
// operations take. The builder owns what the desc points at, so it must
// outlive every use of the desc.
class RenderDescriptorSetBuilder {
public:
    void begin();
    uint32_t addConstantBuffer(uint32_t binding, uint32_t count = 1);
    uint32_t addFormattedBuffer(uint32_t binding, uint32_t count = 1);
    uint32_t addReadWriteFormattedBuffer(uint32_t binding, uint32_t count = 1);
    uint32_t addTexture(uint32_t binding, uint32_t count = 1);
    uint32_t addReadWriteTexture(uint32_t binding, uint32_t count = 1);
    uint32_t addSampler(uint32_t binding, uint32_t count = 1);
    uint32_t addImmutableSampler(uint32_t binding, const RenderSampler* const* samplers, uint32_t count = 1);
    uint32_t addStructuredBuffer(uint32_t binding, uint32_t count = 1);
    uint32_t addReadWriteStructuredBuffer(uint32_t binding, uint32_t count = 1);
    uint32_t addByteAddressBuffer(uint32_t binding, uint32_t count = 1);
    uint32_t addReadWriteByteAddressBuffer(uint32_t binding, uint32_t count = 1);
    uint32_t addAccelerationStructure(uint32_t binding, uint32_t count = 1);
    uint32_t addRange(RenderDescriptorRangeType type, uint32_t binding, uint32_t count,
                      const RenderSampler* const* immutableSamplers = nullptr);
    void end(bool lastRangeIsBoundless = false, uint32_t boundlessRangeSize = 0);

    const RenderDescriptorSetDesc& getDescriptorSetDesc() const { return descriptorSetDesc; }
    std::unique_ptr<RenderDescriptorSet> create(RenderDevice* device) const;

private:
    std::list<std::vector<const RenderSampler*>> samplerPointerArrays;
    std::vector<RenderDescriptorRange> descriptorRanges;
    RenderDescriptorSetDesc descriptorSetDesc;
    bool open = false;
    uint32_t descriptorIndex = 0;
};

// Collects descriptor sets (copying their ranges and immutable samplers) and
// push-constant ranges into a RenderPipelineLayoutDesc that stays valid while
// the builder lives.
class RenderPipelineLayoutBuilder {
public:
    void begin();
    void addPushConstant(uint32_t binding, uint32_t set, uint32_t size, RenderShaderStageFlags stageFlags,
                         uint32_t offset = 0);
    void addDescriptorSet(const RenderDescriptorSetDesc& descriptorSetDesc);
    void addDescriptorSet(const RenderDescriptorSetBuilder& descriptorSetBuilder);
    void end();

    const RenderPipelineLayoutDesc& getPipelineLayoutDesc() const { return pipelineLayoutDesc; }
    std::unique_ptr<RenderPipelineLayout> create(RenderDevice* device) const;

private:
    std::list<std::vector<const RenderSampler*>> samplerPointerArrays;
    std::vector<RenderDescriptorRange> descriptorRanges;
    std::vector<RenderDescriptorSetDesc> descriptorSetDescs;
    std::vector<uint32_t> descriptorSetFirstRanges;
    std::vector<RenderPushConstantRange> pushConstantRanges;
    RenderPipelineLayoutDesc pipelineLayoutDesc;
};

// Base of the renderer's own descriptor-set classes: a derived class adds its
// ranges in its constructor, keeps the returned indices as its named slots
// and calls end().
class RenderDescriptorSetBase {
public:
    virtual ~RenderDescriptorSetBase() = default;

    static constexpr uint32_t BoundlessTextureCount = 8192;

    RenderDescriptorSetBuilder builder;
    std::unique_ptr<RenderDescriptorSet> descriptorSet;

    RenderDescriptorSet* get() const { return descriptorSet.get(); }

protected:
    // A texture array sized by the device: a fixed range when arraySize is
    // non-zero, otherwise a boundless last range of 8192.
    uint32_t addTextureArray(uint32_t binding, uint32_t arraySize);
    void end(RenderDevice* device);

private:
    bool boundless = false;
};

} // namespace gpu
