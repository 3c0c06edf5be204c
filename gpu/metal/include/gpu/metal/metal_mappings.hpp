#pragma once

#include "gpu/metal/metal_constants.hpp"
#include "gpu/render_records.hpp"

#include <cstdint>
#include <optional>
#include <span>

// Pure translations of interface values into Metal values. None fails: a
// value outside an interface enumeration gives the stated fallback.

namespace gpu {

// Typeless formats take the float or unsigned-normalised member of their
// family; three-component 32-bit formats become four-component ones, since
// Metal has no three-component pixel formats.
MetalPixelFormat mapPixelFormat(RenderFormat format);
// The inverse, giving the typed member of a family; pixel formats that no
// interface format maps to (the sRGB colour formats among them) give UNKNOWN.
RenderFormat mapRenderFormat(MetalPixelFormat format);
MetalVertexFormat mapVertexFormat(RenderFormat format);
MetalIndexType mapIndexFormat(RenderFormat format);

MetalTextureType mapTextureType(RenderTextureDimension dimension, uint32_t sampleCount, uint32_t arraySize);
MetalTextureType mapTextureViewType(RenderTextureViewDimension dimension, uint32_t sampleCount, uint32_t arraySize);
// A view dimension and a texture dimension are the same when their values are.
constexpr bool operator==(RenderTextureDimension texture, RenderTextureViewDimension view) {
    return static_cast<uint32_t>(texture) == static_cast<uint32_t>(view);
}

MetalSamplerBorderColor mapSamplerBorderColor(RenderBorderColor color);
MetalSamplerMinMagFilter mapSamplerMinMagFilter(RenderFilter filter);
// Never NotMipmapped: every texture the renderer samples has its mip levels.
MetalSamplerMipFilter mapSamplerMipFilter(RenderMipmapMode mode);
MetalSamplerAddressMode mapSamplerAddressMode(RenderTextureAddressMode mode);
MetalCompareFunction mapCompareFunction(RenderComparisonFunction function);

MetalPrimitiveTopologyClass mapPrimitiveTopologyClass(RenderPrimitiveTopology topology);
MetalPrimitiveType mapPrimitiveType(RenderPrimitiveTopology topology);
MetalBlendOperation mapBlendOperation(RenderBlendOperation operation);
MetalBlendFactor mapBlendFactor(RenderBlend blend);
MetalStencilOperation mapStencilOperation(RenderStencilOp operation);
uint64_t mapColorWriteMask(uint8_t writeMask);
MetalClearColor mapClearColor(const RenderColor& color);

uint64_t mapResourceOption(RenderHeapType heapType);
MetalStorageMode mapStorageMode(RenderHeapType heapType);

MetalDataType mapDataType(RenderDescriptorRangeType type);
uint64_t mapResourceUsage(RenderDescriptorRangeType type);
uint64_t mapTextureUsage(RenderTextureFlags flags);
uint64_t mapTextureUsageFromBufferFlags(RenderBufferFlags flags);
MetalTextureSwizzle mapTextureSwizzle(RenderSwizzle swizzle);
MetalTextureSwizzleChannels mapTextureSwizzleChannels(const RenderComponentMapping& mapping);

RenderDeviceType mapDeviceType(MetalDeviceLocation location);

// The two answers a Metal device gives about linear textures.
class MetalLinearTextureQueries {
public:
    virtual ~MetalLinearTextureQueries() = default;
    virtual uint64_t minimumLinearTextureAlignment(MetalPixelFormat format) const = 0;
    // Empty when the device cannot answer the family query.
    virtual std::optional<bool> supportsFamily(MetalGPUFamily family) const = 0;
};

// The row alignment of a linear texture (or a formatted buffer view) of
// `format`. Devices that answer 0 get the alignment of their family.
uint64_t alignmentForRenderFormat(const MetalLinearTextureQueries& device, RenderFormat format);

// The size of a texture bound to a framebuffer's colour attachment.
struct MetalTextureExtent {
    uint64_t width = 0;
    uint64_t height = 0;
};

// Metal refuses a scissor that leaves its target, so the rectangle is cut
// to the origin and, given the textures of the framebuffer's colour
// attachments (attachments without a texture left out), to the smallest of
// them. An empty rectangle stays empty.
MetalScissorRect clampScissorRectIfNecessary(const RenderRect& rect,
                                             std::span<const MetalTextureExtent> colorTextures = {});

// What the cached clear pipelines are told apart by.
struct MetalClearPipelineDescriptor {
    uint64_t rasterSampleCount = 1;
    MetalPixelFormat colorAttachmentPixelFormats[8] = {};
    MetalPixelFormat depthAttachmentPixelFormat = MetalPixelFormat::Invalid;
};

// Packs the depth and stencil flags, the sample count and the formats of
// colour attachments 0 to 6 and of the depth attachment into one key.
uint64_t createClearPipelineKey(const MetalClearPipelineDescriptor& descriptor, bool depth, bool stencil);

} // namespace gpu
