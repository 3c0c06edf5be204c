/*
 * Turns the bytes of a PNG or DDS file into a GPU texture by filling an upload buffer and
 * recording the copy into a command list. loadTextureFromBytes picks the format from the leading
 * bytes; PNG goes through the decoder and setRGBA32, DDS through a planned layout in setDDS.
 * Nothing is submitted here: the caller must execute the list and keep the upload buffer alive
 * until the GPU has finished the copy. UploadSource decides whether upload buffers come from the
 * device or from a locked pool.
 */
#include "lantern/textures/lantern_replacement_image.hpp"

#include "lantern/textures/lantern_dds_upload.hpp"

#include <stb/stb_image.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>

namespace Lantern {

namespace {

// Rows in the upload buffer are padded to a multiple of this many bytes: a row of 100 RGBA pixels
// has 400 bytes and takes 512.
constexpr uint64_t RowPitchAlignment = 256;

// Creates a single-sampled texture with one array layer. Callers test the result for null together
// with the upload buffer.
std::unique_ptr<gpu::RenderTexture> createTexture(const UploadSource& source, gpu::RenderTextureDimension dimension,
                                                  uint32_t width, uint32_t height, uint32_t mipLevels,
                                                  gpu::RenderFormat format) {
    gpu::RenderTextureDesc desc;
    desc.dimension = dimension;
    desc.width = width;
    desc.height = height;
    desc.depth = 1;
    desc.mipLevels = mipLevels;
    desc.arraySize = 1;
    desc.multisampling.sampleCount = 1;
    desc.format = format;
    return source.device->createTexture(desc);
}

bool isPNG(const std::vector<uint8_t>& bytes) {
    // Compares the first four bytes of the signature; the decoder judges the rest. The size test
    // comes first so that short files are not read past their end.
    return bytes.size() >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
}

bool isDDS(const std::vector<uint8_t>& bytes) { return bytes.size() >= 4 && std::memcmp(bytes.data(), "DDS ", 4) == 0; }

bool loadPNG(Texture* texture, const UploadSource& source, gpu::RenderCommandList* commandList,
             const std::vector<uint8_t>& fileBytes, std::unique_ptr<gpu::RenderBuffer>& uploadBuffer) {
    // The decoder takes the length as an int, so a larger size would not survive the casts below.
    if (fileBytes.size() > size_t(INT_MAX)) {
        return false;
    }
    // The header's size is checked before anything is decoded, so a small
    // file cannot make the decoder allocate gigabytes.
    int width = 0;
    int height = 0;
    int channels = 0;
    if (stbi_info_from_memory(fileBytes.data(), int(fileBytes.size()), &width, &height, &channels) == 0 || width <= 0 ||
        height <= 0 || uint32_t(width) > ReplacementMaxDimension || uint32_t(height) > ReplacementMaxDimension) {
        return false;
    }
    // The last argument asks for four channels whatever the file holds, which is why the row pitch
    // is the width times 4 and not times channels.
    stbi_uc* pixels = stbi_load_from_memory(fileBytes.data(), int(fileBytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        return false;
    }
    const uint64_t rowPitch = uint64_t(width) * 4;
    const bool recorded = setRGBA32(texture, source, commandList, pixels, rowPitch * uint64_t(height), uint32_t(width),
                                    uint32_t(height), uint32_t(rowPitch), uploadBuffer);
    // The pixels can be freed at once, since setRGBA32 has already copied them into the upload
    // buffer.
    stbi_image_free(pixels);
    return recorded;
}

} // namespace

std::unique_ptr<gpu::RenderBuffer> UploadSource::createUploadBuffer(uint64_t size) const {
    gpu::RenderBufferDesc desc;
    desc.size = size;
    desc.heapType = gpu::RenderHeapType::UPLOAD;
    // Without a pool the device allocates directly. With one, poolMutex must be set too, as it is
    // locked around the allocation.
    if (pool == nullptr) {
        return device->createBuffer(desc);
    }
    std::scoped_lock lock(*poolMutex);
    return pool->createBuffer(desc);
}

// Gives null when neither signature matches or the loader fails; a texture that was partly filled
// in is then destroyed here. On success the copy is recorded but not yet executed.
std::unique_ptr<Texture> loadTextureFromBytes(const UploadSource& source, gpu::RenderCommandList* commandList,
                                              const std::vector<uint8_t>& fileBytes,
                                              std::unique_ptr<gpu::RenderBuffer>& uploadBuffer) {
    auto texture = std::make_unique<Texture>();
    bool loaded = false;
    if (isPNG(fileBytes)) {
        loaded = loadPNG(texture.get(), source, commandList, fileBytes, uploadBuffer);
    } else if (isDDS(fileBytes)) {
        loaded = setDDS(texture.get(), source, commandList, fileBytes.data(), fileBytes.size(), uploadBuffer);
    }
    return loaded ? std::move(texture) : nullptr;
}

bool setRGBA32(Texture* texture, const UploadSource& source, gpu::RenderCommandList* commandList, const uint8_t* pixels,
               uint64_t byteCount, uint32_t width, uint32_t height, uint32_t rowPitch,
               std::unique_ptr<gpu::RenderBuffer>& uploadBuffer) {
    const uint64_t paddedPitch = alignUp(rowPitch, RowPitchAlignment);
    const uint64_t bufferSize = paddedPitch * height;
    // For 100 by 50 pixels the row pitch must be at least 400 and, at 400, the input at least
    // 20000 bytes, while the padded buffer takes 512 * 50 = 25600. These tests come before any
    // allocation and guarantee that the row copies below stay within pixels.
    if (width == 0 || height == 0 || width > ReplacementMaxDimension || height > ReplacementMaxDimension ||
        rowPitch < uint64_t(width) * 4 || byteCount < uint64_t(rowPitch) * height ||
        bufferSize > ReplacementMaxUploadBytes) {
        return false;
    }
    texture->format = gpu::RenderFormat::R8G8B8A8_UNORM;
    texture->width = width;
    texture->height = height;
    texture->mipmaps = 1;
    texture->texture =
        createTexture(source, gpu::RenderTextureDimension::TEXTURE_2D, width, height, 1, texture->format);
    texture->memorySize = bufferSize;

    uploadBuffer = source.createUploadBuffer(bufferSize);
    if (uploadBuffer == nullptr || texture->texture == nullptr) {
        return false;
    }
    uint8_t* destination = static_cast<uint8_t*>(uploadBuffer->map());
    // Rows that need no padding, such as 64 pixels at 256 bytes, are copied in one go. Otherwise
    // each row moves to its padded start and the gap after it is left unwritten.
    if (rowPitch == paddedPitch) {
        std::memcpy(destination, pixels, bufferSize);
    } else {
        for (uint32_t row = 0; row < height; row++) {
            std::memcpy(destination + row * paddedPitch, pixels + uint64_t(row) * rowPitch, rowPitch);
        }
    }
    uploadBuffer->unmap();

    // The texture must be in the copy layout before the copy is recorded. It stays in that layout,
    // as no later transition is recorded here.
    const gpu::RenderTextureBarrier toCopy = {texture->texture.get(), gpu::RenderTextureLayout::COPY_DEST};
    commandList->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
    // The footprint wants its row width in pixels, hence the padded pitch divided by 4: 512 bytes
    // are 128 pixels.
    commandList->copyTextureRegion(gpu::RenderTextureCopyLocation::Subresource(texture->texture.get(), 0),
                                   gpu::RenderTextureCopyLocation::PlacedFootprint(uploadBuffer.get(), texture->format,
                                                                                   width, height, 1,
                                                                                   uint32_t(paddedPitch / 4), 0));
    return true;
}

bool setDDS(Texture* texture, const UploadSource& source, gpu::RenderCommandList* commandList, const uint8_t* bytes,
            uint64_t byteCount, std::unique_ptr<gpu::RenderBuffer>& uploadBuffer) {
    // The plan settles format, size, mip levels and buffer layout before anything is created; an
    // empty result means the file was refused.
    const std::optional<DDSUpload> upload = planDDSUpload(bytes, byteCount);
    if (!upload) {
        return false;
    }
    texture->format = upload->format;
    texture->width = upload->width;
    texture->height = upload->height;
    texture->mipmaps = upload->mipmaps;
    texture->texture =
        createTexture(source, upload->dimension, upload->width, upload->height, upload->mipmaps, upload->format);
    texture->memorySize = upload->bufferSize;
    uploadBuffer = source.createUploadBuffer(upload->bufferSize);
    if (uploadBuffer == nullptr || texture->texture == nullptr) {
        return false;
    }
    // The same plan drives the filling here and the copies below, so the level offsets agree on
    // both sides.
    fillDDSUpload(*upload, bytes, static_cast<uint8_t*>(uploadBuffer->map()));
    uploadBuffer->unmap();

    const gpu::RenderTextureBarrier toCopy = {texture->texture.get(), gpu::RenderTextureLayout::COPY_DEST};
    commandList->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toCopy, 1);
    for (uint32_t i = 0; i < upload->mipmaps; i++) {
        const DDSLevel& level = upload->levels[i];
        // Halved sizes are clamped to 1 for the small levels: at 256 by 64, level 7 has a width of
        // 2 and a height of 64 >> 7 = 0, which becomes 1.
        commandList->copyTextureRegion(gpu::RenderTextureCopyLocation::Subresource(texture->texture.get(), i),
                                       gpu::RenderTextureCopyLocation::PlacedFootprint(
                                           uploadBuffer.get(), upload->format, std::max(upload->width >> i, 1u),
                                           std::max(upload->height >> i, 1u), 1, level.rowWidth, level.start));
    }
    return true;
}

} // namespace Lantern
