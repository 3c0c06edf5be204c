#include "gpu/metal/metal_mappings.hpp"

namespace gpu {

namespace {

// Every interface format value fits in seven bits.
constexpr unsigned format_bits = 7;
constexpr unsigned first_color_shift = 6;
constexpr unsigned keyed_color_attachments = 7;
constexpr unsigned depth_shift = first_color_shift + format_bits * keyed_color_attachments;

uint64_t format_field(MetalPixelFormat format, unsigned shift) {
    return (static_cast<uint64_t>(mapRenderFormat(format)) & ((1u << format_bits) - 1)) << shift;
}

} // namespace

// The eighth colour attachment finds no room beside the depth format: clears
// that differ only there get the same key.
uint64_t createClearPipelineKey(const MetalClearPipelineDescriptor& descriptor, bool depth, bool stencil) {
    uint64_t key = (depth ? 1u : 0u) | (stencil ? 2u : 0u);
    key |= (descriptor.rasterSampleCount & 0xF) << 2;
    for (unsigned i = 0; i < keyed_color_attachments; i++)
        key |= format_field(descriptor.colorAttachmentPixelFormats[i], first_color_shift + format_bits * i);
    key |= format_field(descriptor.depthAttachmentPixelFormat, depth_shift);
    return key;
}

} // namespace gpu
