/*
 * Translates one end of a texture copy into the Direct3D 12 structure, either as a subresource of
 * a texture or as a linear footprint inside a buffer. Sizes arrive in texels; for block-compressed
 * formats they are widened to whole blocks before the row pitch in bytes is worked out.
 */
#include "d3d12_copy_location.hpp"

#include "gpu/d3d12/d3d12_format.hpp"

#include "d3d12_buffer.hpp"
#include "d3d12_texture.hpp"

namespace gpu {

namespace {

constexpr uint32_t blockSize = 4;

// Integer division drops the remainder: 5 gives 8 / 4 * 4 = 8, while 8 stays 8 and 0 stays 0.
uint32_t roundUpToBlock(uint32_t texels) { return (texels + blockSize - 1) / blockSize * blockSize; }

} // namespace

D3D12_TEXTURE_COPY_LOCATION makeCopyLocation(const RenderTextureCopyLocation& location) {
    D3D12_TEXTURE_COPY_LOCATION copy = {};
    if (location.type == RenderTextureCopyType::SUBRESOURCE) {
        // The texture must not be null on this path, whereas the footprint path below accepts a
        // null buffer.
        copy.pResource = static_cast<const D3D12Texture*>(location.texture)->resource.Get();
        copy.Type = D3D12_TEXTURE_COPY_TYPE_SUBRESOURCE_INDEX;
        copy.SubresourceIndex = location.subresource.subresourceIndex;
        return copy;
    }
    const auto& footprint = location.placedFootprint;
    copy.pResource =
        location.buffer != nullptr ? static_cast<const D3D12Buffer*>(location.buffer)->resource.Get() : nullptr;
    copy.Type = D3D12_TEXTURE_COPY_TYPE_PLACED_FOOTPRINT;
    copy.PlacedFootprint.Offset = footprint.offset;
    copy.PlacedFootprint.Footprint.Format = static_cast<DXGI_FORMAT>(toDxgiFormat(footprint.format));
    copy.PlacedFootprint.Footprint.Depth = footprint.depth;
    const bool blocks = RenderFormatIsBlockCompressed(footprint.format);
    copy.PlacedFootprint.Footprint.Width = blocks ? roundUpToBlock(footprint.width) : footprint.width;
    copy.PlacedFootprint.Footprint.Height = blocks ? roundUpToBlock(footprint.height) : footprint.height;
    // The size of a block-compressed format is that of one block.
    const uint32_t rowUnits = blocks ? roundUpToBlock(footprint.rowWidth) / blockSize : footprint.rowWidth;
    // With 8-byte blocks, a row width of 126 rounds to 128, is 32 blocks and gives 256 bytes.
    // Direct3D 12 wants a multiple of 256 and nothing here rounds up to it, so the caller's
    // rowWidth has to provide that.
    copy.PlacedFootprint.Footprint.RowPitch = RenderFormatSize(footprint.format) * rowUnits;
    return copy;
}

} // namespace gpu
