/*
 * Lays out the mip levels of a DDS image's first slice for an upload buffer, then copies them
 * there. planDDSUpload does all the checking and records for each level where its rows come from
 * and where they go. fillDDSUpload follows that plan without checks, so it needs the same bytes
 * the plan was made from and a destination of at least bufferSize bytes.
 */
#include "lantern/textures/lantern_dds_upload.hpp"

#include "lantern/textures/ddspp.hpp"
#include "lantern/textures/lantern_replacement_image.hpp"

#include <algorithm>
#include <cstring>

namespace Lantern {

namespace {

// These match the row pitch and placement alignments Direct3D 12 requires of texture data in
// buffers.
constexpr uint64_t RowPitchAlignment = 256;
constexpr uint64_t MipAlignment = 512;

gpu::RenderTextureDimension dimensionOf(ddspp::TextureType type) {
    switch (type) {
    case ddspp::TextureType::Texture1D:
        return gpu::RenderTextureDimension::TEXTURE_1D;
    case ddspp::TextureType::Texture2D:
        return gpu::RenderTextureDimension::TEXTURE_2D;
    case ddspp::TextureType::Texture3D:
        return gpu::RenderTextureDimension::TEXTURE_3D;
    default:
        return gpu::RenderTextureDimension::UNKNOWN;
    }
}

} // namespace

std::optional<DDSUpload> planDDSUpload(const uint8_t* bytes, uint64_t byteCount) {
    ddspp::Descriptor dds;
    if (ddspp::decode_header(bytes, byteCount, dds) != ddspp::Success) {
        return std::nullopt;
    }
    DDSUpload upload;
    upload.format = toRenderFormat(dds.format);
    upload.dimension = dimensionOf(dds.type);
    // Cube maps, formats the GPU interface lacks and one-dimensional images
    // with rows cannot be drawn as a replacement.
    if (upload.format == gpu::RenderFormat::UNKNOWN || upload.dimension == gpu::RenderTextureDimension::UNKNOWN ||
        (dds.type == ddspp::TextureType::Texture1D && dds.height != 1)) {
        return std::nullopt;
    }
    // The top level is widened to whole blocks, so a 10x10 compressed image becomes 12x12.
    upload.width = uint32_t(alignUp(dds.width, dds.blockWidth));
    upload.height = uint32_t(alignUp(dds.height, dds.blockHeight));
    upload.mipmaps = dds.numMips;
    const uint32_t formatSize = gpu::RenderFormatSize(upload.format);
    uint64_t total = 0;
    for (uint32_t i = 0; i < dds.numMips; i++) {
        DDSLevel level;
        const uint64_t blocksAcross = (std::max(dds.width >> i, 1u) + dds.blockWidth - 1) / dds.blockWidth;
        level.rowBytes = (blocksAcross * dds.bitsPerPixelOrBlock + 7) / 8;
        level.rowPitch = alignUp(level.rowBytes, RowPitchAlignment);
        // Rows follow the widened height, which can exceed what the file holds: height 9 becomes
        // 12, so mip 1 has 6 >> 2 rounded up, or 2 block rows, while the file stores 1.
        level.rows = std::max<uint64_t>(((upload.height >> i) + dds.blockHeight - 1) / dds.blockHeight, 1);
        // The pitch expressed in texels: with 8-byte blocks, 256 bytes are 32 blocks or 128
        // texels.
        level.rowWidth = dds.blockWidth * uint32_t((level.rowPitch + formatSize - 1) / formatSize);
        level.start = alignUp(total, MipAlignment);
        total = level.start + level.rowPitch * level.rows;
        level.sourceOffset = dds.headerSize + ddspp::get_offset(dds, i, 0);
        // Limits the copy to rows the file has. For a volume the quotient spans all depth slices,
        // and the minimum cuts it to one.
        level.sourceRows = std::min(ddspp::get_mip_size(dds, i) / level.rowBytes, level.rows);
        // The first comparison keeps the subtraction in the second from wrapping.
        if (level.sourceOffset > byteCount || level.rowBytes * level.sourceRows > byteCount - level.sourceOffset) {
            return std::nullopt;
        }
        upload.levels.push_back(level);
    }
    if (total > ReplacementMaxUploadBytes) {
        return std::nullopt;
    }
    upload.bufferSize = total;
    return upload;
}

void fillDDSUpload(const DDSUpload& upload, const uint8_t* bytes, uint8_t* destination) {
    // Row padding and rows without source data stay zero.
    std::memset(destination, 0, upload.bufferSize);
    for (const DDSLevel& level : upload.levels) {
        // The pitch then equals the row size, so source and destination are both tightly packed
        // and one copy does.
        if (level.rowBytes % RowPitchAlignment == 0) {
            std::memcpy(destination + level.start, bytes + level.sourceOffset, level.rowBytes * level.sourceRows);
            continue;
        }
        for (uint64_t row = 0; row < level.sourceRows; row++) {
            std::memcpy(destination + level.start + row * level.rowPitch,
                        bytes + level.sourceOffset + row * level.rowBytes, level.rowBytes);
        }
    }
}

} // namespace Lantern
