#pragma once

#include "gpu/render_records.hpp"

#include <volk.h>

#include <cstdint>

// Pure translations of interface values into Vulkan values. Every table
// follows the value order of the interface enumerations one for one; values
// outside them give the Vulkan zero value (or the stated fallback).

namespace gpu {

VkImageLayout toVk(RenderTextureLayout layout);
VkDescriptorType toVk(RenderDescriptorRangeType type);
VkBlendFactor toVk(RenderBlend blend);
VkBlendOp toVk(RenderBlendOperation operation);
VkLogicOp toVk(RenderLogicOperation operation);
VkCompareOp toVk(RenderComparisonFunction function);
VkStencilOp toVk(RenderStencilOp operation);
VkPrimitiveTopology toVk(RenderPrimitiveTopology topology);
VkCullModeFlags toVk(RenderCullMode mode);
VkFrontFace toVk(RenderFrontFace face);
VkFilter toVk(RenderFilter filter);
VkSamplerMipmapMode toVk(RenderMipmapMode mode);
VkSamplerAddressMode toVk(RenderTextureAddressMode mode);
VkBorderColor toVk(RenderBorderColor color);
VkComponentSwizzle toVk(RenderSwizzle swizzle);
VkVertexInputRate toVk(RenderInputSlotClassification classification);
VkShaderStageFlags toVkShaderStages(RenderShaderStageFlags flags);
VkIndexType toVkIndexType(RenderFormat format);

bool primitiveRestartEnabled(RenderPrimitiveTopology topology);

// Aspect of a texture: depth (with stencil for D32_FLOAT_S8_UINT) for depth
// targets, colour otherwise.
VkImageAspectFlags textureAspect(RenderTextureFlags flags, RenderFormat format);

// Pipeline stages that a RenderBarrierStages set stands for on a device with
// or without geometry shaders and ray tracing.
VkPipelineStageFlags barrierStageMask(RenderBarrierStages stages, bool geometryShader, bool raytracing);

// The destination stages of a barrier call: the full mask of the stage set,
// or in narrow mode (graphics only, texture barriers only) just the stages
// the target layouts need. Bottom-of-pipe is always added.
VkPipelineStageFlags barrierDestinationMask(RenderBarrierStages stages, bool geometryShader, bool raytracing,
                                            bool narrow, uint32_t bufferBarrierCount,
                                            const RenderTextureBarrier* textureBarriers, uint32_t textureBarrierCount);

VkBufferUsageFlags bufferUsage(RenderBufferFlags flags, RenderHeapType heapType, bool bufferDeviceAddress);
VkImageUsageFlags textureUsage(RenderTextureFlags flags);

// A negative left or top edge is clamped to 0 and the extent shrinks with it;
// an edge left of the clamped edge gives an empty extent.
VkRect2D clampScissor(const RenderRect& rect);

// A clear rectangle clipped to the framebuffer; false when nothing is left.
bool clipClearRect(const RenderRect& rect, uint32_t width, uint32_t height, VkRect2D* clipped);

// Counts of a texture view: the request cut to what remains after the first
// level or layer.
uint32_t viewLevelCount(uint32_t textureLevels, uint32_t firstLevel, uint32_t requested);
VkImageViewType textureViewType(RenderTextureViewDimension dimension, uint32_t layerCount);
VkImageViewType defaultViewType(RenderTextureDimension dimension, uint32_t arraySize);

// A sample position in sixteenths (-8..7) spread over the device's range.
float sampleLocationCoordinate(int8_t value, float rangeMin, float rangeMax);

// Timestamp ticks to nanoseconds through a 16.16 fixed-point factor.
uint64_t timestampFactor(float periodNanoseconds);
uint64_t ticksToNanoseconds(uint64_t ticks, uint64_t factor);

// Extent of a mip level: halved per level, never below 1.
uint32_t mipExtent(uint32_t extent, uint32_t level);

} // namespace gpu
