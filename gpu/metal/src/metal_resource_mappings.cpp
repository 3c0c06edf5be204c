/*
 * Turns heap types, descriptor range types, usage flags, swizzles and device locations into their
 * Metal values. Each result depends on the arguments alone. Two small predicates, one for writable
 * ranges and one for heaps the CPU can reach, carry decisions that the public functions build on.
 * Unlisted values do not raise errors but end at a fixed fallback, such as None, Red or UNKNOWN.
 */
#include "gpu/metal/metal_mappings.hpp"

namespace gpu {

namespace {

// A new writable range type has to be listed here, or mapResourceUsage will declare it as
// read-only.
bool is_read_write(RenderDescriptorRangeType type) {
    switch (type) {
    case RenderDescriptorRangeType::READ_WRITE_FORMATTED_BUFFER:
    case RenderDescriptorRangeType::READ_WRITE_TEXTURE:
    case RenderDescriptorRangeType::READ_WRITE_STRUCTURED_BUFFER:
    case RenderDescriptorRangeType::READ_WRITE_BYTE_ADDRESS_BUFFER:
        return true;
    default:
        return false;
    }
}

// GPU_UPLOAD is left out on purpose of the shared test: mapResourceOption adds it itself, while
// mapStorageMode treats it as private.
bool is_cpu_visible(RenderHeapType heapType) {
    return heapType == RenderHeapType::UPLOAD || heapType == RenderHeapType::READBACK;
}

} // namespace

// Every buffer is untracked: the command lists order their work with fences
// of their own.
uint64_t mapResourceOption(RenderHeapType heapType) {
    const bool shared = is_cpu_visible(heapType) || heapType == RenderHeapType::GPU_UPLOAD;
    // Storage mode and hazard tracking use separate bits of the option word, so they can be joined
    // with a plain or.
    return (shared ? MetalResourceOption::StorageModeShared : MetalResourceOption::StorageModePrivate) |
           MetalResourceOption::HazardTrackingModeUntracked;
}

// Differs from mapResourceOption for GPU_UPLOAD, which is Private here and shared there. The CPU
// cannot access the contents of Private storage directly.
MetalStorageMode mapStorageMode(RenderHeapType heapType) {
    return is_cpu_visible(heapType) ? MetalStorageMode::Shared : MetalStorageMode::Private;
}

// Buffers reach the shaders through argument buffers as plain pointers.
MetalDataType mapDataType(RenderDescriptorRangeType type) {
    // Formatted buffers go with the textures, as their elements are converted by a pixel format on
    // access. Structured and byte-address buffers need no conversion and stay pointers.
    switch (type) {
    case RenderDescriptorRangeType::FORMATTED_BUFFER:
    case RenderDescriptorRangeType::READ_WRITE_FORMATTED_BUFFER:
    case RenderDescriptorRangeType::TEXTURE:
    case RenderDescriptorRangeType::READ_WRITE_TEXTURE:
        return MetalDataType::Texture;
    case RenderDescriptorRangeType::SAMPLER:
        return MetalDataType::Sampler;
    case RenderDescriptorRangeType::ACCELERATION_STRUCTURE:
        return MetalDataType::PrimitiveAccelerationStructure;
    case RenderDescriptorRangeType::CONSTANT_BUFFER:
    case RenderDescriptorRangeType::STRUCTURED_BUFFER:
    case RenderDescriptorRangeType::READ_WRITE_STRUCTURED_BUFFER:
    case RenderDescriptorRangeType::BYTE_ADDRESS_BUFFER:
    case RenderDescriptorRangeType::READ_WRITE_BYTE_ADDRESS_BUFFER:
        return MetalDataType::Pointer;
    default:
        return MetalDataType::None;
    }
}

uint64_t mapResourceUsage(RenderDescriptorRangeType type) {
    const auto value = static_cast<uint32_t>(type);
    // Without this check an unknown type would come out as Read, because is_read_write answers
    // false for it. A range type numbered 12 gets None until the upper bound is raised.
    if (value < 1 || value > 11)
        return MetalResourceUsage::None;
    return is_read_write(type) ? (MetalResourceUsage::Read | MetalResourceUsage::Write) : MetalResourceUsage::Read;
}

// Shader reads are allowed for every texture, even a plain render target; the flags only add to
// that. RENDER_TARGET with UNORDERED_ACCESS gives all three usages.
uint64_t mapTextureUsage(RenderTextureFlags flags) {
    uint64_t usage = MetalTextureUsage::ShaderRead;
    // Metal has one usage bit for both colour and depth attachments.
    if ((flags & (RenderTextureFlag::RENDER_TARGET | RenderTextureFlag::DEPTH_TARGET)) != 0)
        usage |= MetalTextureUsage::RenderTarget;
    if ((flags & RenderTextureFlag::UNORDERED_ACCESS) != 0)
        usage |= MetalTextureUsage::ShaderWrite;
    return usage;
}

// For a texture laid over a buffer. Only shader access is considered, so RenderTarget is never
// set.
uint64_t mapTextureUsageFromBufferFlags(RenderBufferFlags flags) {
    uint64_t usage = MetalTextureUsage::ShaderRead;
    if ((flags & RenderBufferFlag::UNORDERED_ACCESS) != 0)
        usage |= MetalTextureUsage::ShaderWrite;
    return usage;
}

// IDENTITY has no case and would end at Red, so callers that may pass it go through
// channel_swizzle.
MetalTextureSwizzle mapTextureSwizzle(RenderSwizzle swizzle) {
    switch (swizzle) {
    case RenderSwizzle::ZERO:
        return MetalTextureSwizzle::Zero;
    case RenderSwizzle::ONE:
        return MetalTextureSwizzle::One;
    case RenderSwizzle::G:
        return MetalTextureSwizzle::Green;
    case RenderSwizzle::B:
        return MetalTextureSwizzle::Blue;
    case RenderSwizzle::A:
        return MetalTextureSwizzle::Alpha;
    default:
        return MetalTextureSwizzle::Red;
    }
}

namespace {

// IDENTITY depends on the position of the channel, which the swizzle value alone does not tell. In
// the green position, IDENTITY gives Green while R gives Red.
MetalTextureSwizzle channel_swizzle(RenderSwizzle swizzle, MetalTextureSwizzle own) {
    return swizzle == RenderSwizzle::IDENTITY ? own : mapTextureSwizzle(swizzle);
}

} // namespace

// A mapping of four IDENTITY values yields Red, Green, Blue, Alpha, which leaves the texture
// unchanged.
MetalTextureSwizzleChannels mapTextureSwizzleChannels(const RenderComponentMapping& mapping) {
    return {
        channel_swizzle(mapping.r, MetalTextureSwizzle::Red), channel_swizzle(mapping.g, MetalTextureSwizzle::Green),
        channel_swizzle(mapping.b, MetalTextureSwizzle::Blue), channel_swizzle(mapping.a, MetalTextureSwizzle::Alpha)};
}

// An external GPU counts as discrete, just like one in a slot; any other location is UNKNOWN.
RenderDeviceType mapDeviceType(MetalDeviceLocation location) {
    switch (location) {
    case MetalDeviceLocation::BuiltIn:
        return RenderDeviceType::INTEGRATED;
    case MetalDeviceLocation::Slot:
    case MetalDeviceLocation::External:
        return RenderDeviceType::DISCRETE;
    default:
        return RenderDeviceType::UNKNOWN;
    }
}

} // namespace gpu
