/*
 * Parses a cache file of mip levels into records, then creates a texture for each newly seen path
 * and records the copies that fill it. The file goes into one upload buffer unchanged, so the
 * level offsets found while parsing serve directly as copy offsets. All records are checked before
 * any GPU object is made, and textures and totalMemory change only in the last step, so a failure
 * leaves both as they were. The copies read the upload buffer when the command list executes, so
 * the caller must keep it alive until then.
 */
#include "lantern/textures/lantern_low_mip_cache.hpp"

#include "lantern/textures/lantern_replacement_image.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace Lantern {

namespace {

// Applied to offsets from the start of the file, and still true of the buffer because the file is
// copied to its beginning.
constexpr uint64_t MipAlignment = 512;
// Seven 32-bit fields.
constexpr uint64_t HeaderBytes = 28;
constexpr uint32_t MaxPathLength = 4096;

using Record = LowMipCacheRecord;
using LevelRecord = LowMipCacheRecord::Level;

// Uses memcpy because a record can start at any byte, right after the previous one's data. The
// caller must have checked the bounds.
uint32_t readU32(const uint8_t* bytes, uint64_t offset) {
    uint32_t value;
    std::memcpy(&value, bytes + offset, sizeof(value));
    return value;
}

// The length of a full chain for the longer side: 256x64 allows 9 levels.
uint32_t mipLevelsAllowed(uint32_t width, uint32_t height) { return uint32_t(std::bit_width(std::max(width, height))); }

// A level's rows must fit its data: the copy reads rows of the given pitch.
bool levelFits(const Record& record, uint32_t mip, const LevelRecord& level) {
    const uint32_t block = gpu::RenderFormatIsBlockCompressed(record.format) ? 4 : 1;
    const uint64_t formatSize = gpu::RenderFormatSize(record.format);
    const uint64_t blocksAcross = (std::max(record.header.width >> mip, 1u) + block - 1) / block;
    const uint64_t rows = (std::max(record.header.height >> mip, 1u) + block - 1) / block;
    const uint64_t rowBytes = blocksAcross * formatSize;
    // The last row needs only its own bytes, not a full pitch. A 64x64 BC1 level has 16 rows of
    // 128 bytes, so at a pitch of 256 it needs 256 * 15 + 128 = 3968 bytes. The pitch must be a
    // whole number of blocks or texels because setLowMipCache converts it to a width in texels.
    return level.rowPitch % formatSize == 0 && level.rowPitch >= rowBytes &&
           uint64_t(level.rowPitch) * (rows - 1) + rowBytes <= level.size;
}

} // namespace

// Appends to records as it goes, so after false the vector can hold the records before the bad
// one. Empty input succeeds with no records.
bool readLowMipCacheRecords(const uint8_t* bytes, uint64_t byteCount, std::vector<LowMipCacheRecord>& records) {
    uint64_t position = 0;
    while (position < byteCount) {
        if (byteCount - position < HeaderBytes) {
            return false;
        }
        Record record;
        ReplacementMipmapCacheHeader& header = record.header;
        header.magic = readU32(bytes, position);
        header.version = readU32(bytes, position + 4);
        header.width = readU32(bytes, position + 8);
        header.height = readU32(bytes, position + 12);
        header.dxgiFormat = readU32(bytes, position + 16);
        header.mipCount = readU32(bytes, position + 20);
        header.pathLength = readU32(bytes, position + 24);
        record.format = toRenderFormat(header.dxgiFormat);
        // Older versions are accepted, newer ones are not. An unknown format has to be refused
        // here, before levelFits divides by its size.
        if (header.magic != ReplacementMipmapCacheHeaderMagic || header.version > ReplacementMipmapCacheHeaderVersion ||
            header.width == 0 || header.height == 0 || header.width > ReplacementMaxDimension ||
            header.height > ReplacementMaxDimension || header.mipCount == 0 ||
            header.mipCount > mipLevelsAllowed(header.width, header.height) || header.pathLength > MaxPathLength ||
            record.format == gpu::RenderFormat::UNKNOWN) {
            return false;
        }
        const uint64_t tables = position + HeaderBytes;
        // Two tables of mipCount 32-bit values follow the header, all sizes and then all row
        // pitches. For 3 levels in a record at 0, sizes start at 28, pitches at 40 and the path at
        // 52.
        const uint64_t pathStart = tables + 8 * uint64_t(header.mipCount);
        if (pathStart + header.pathLength > byteCount) {
            return false;
        }
        record.path.assign(reinterpret_cast<const char*>(bytes + pathStart), header.pathLength);
        // Paths are compared as plain strings later, so both separator styles must become one for
        // duplicates to be found.
        std::replace(record.path.begin(), record.path.end(), '\\', '/');
        position = pathStart + header.pathLength;
        for (uint32_t i = 0; i < header.mipCount; i++) {
            LevelRecord level;
            level.size = readU32(bytes, tables + 4 * uint64_t(i));
            level.rowPitch = readU32(bytes, tables + 4 * uint64_t(header.mipCount + i));
            // If the path ends at byte 90, the first level is at 512; with a size of 100 it ends
            // at 612 and the next level is at 1024.
            level.offset = alignUp(position, MipAlignment);
            if (level.offset > byteCount || level.size > byteCount - level.offset || !levelFits(record, i, level)) {
                return false;
            }
            // After the last level this is where the next record begins, without alignment.
            position = level.offset + level.size;
            record.levels.push_back(level);
        }
        records.push_back(std::move(record));
    }
    return true;
}

// Returns true also when there is nothing to add, and then leaves uploadBuffer and the command
// list untouched.
bool setLowMipCache(const UploadSource& source, gpu::RenderCommandList* commandList, const uint8_t* bytes,
                    uint64_t byteCount, std::unique_ptr<gpu::RenderBuffer>& uploadBuffer,
                    LowMipCacheTextureMap& textures, uint64_t& totalMemory) {
    if (byteCount == 0) {
        return true;
    }
    std::vector<Record> records;
    if (byteCount > ReplacementMaxUploadBytes || !readLowMipCacheRecords(bytes, byteCount, records)) {
        return false;
    }
    // A path that an earlier pack's cache already gave is kept; of two
    // records of one path in this file, the later one is entered.
    std::unordered_map<std::string, const Record*> entered;
    for (const Record& record : records) {
        if (!textures.contains(record.path)) {
            // Points into records, which must not grow or be reordered from here on.
            entered[record.path] = &record;
        }
    }
    if (entered.empty()) {
        return true;
    }

    uploadBuffer = source.createUploadBuffer(byteCount);
    if (uploadBuffer == nullptr) {
        return false;
    }
    std::memcpy(uploadBuffer->map(), bytes, byteCount);
    uploadBuffer->unmap();

    std::vector<gpu::RenderTextureBarrier> barriers;
    std::vector<std::pair<const Record*, Texture*>> copies;
    LowMipCacheTextureMap made;
    for (const Record& record : records) {
        const auto chosen = entered.find(record.path);
        // Compares addresses, not paths, so that of two records with one path only the entered one
        // gets a texture.
        if (chosen == entered.end() || chosen->second != &record) {
            continue;
        }
        auto texture = std::make_unique<Texture>();
        texture->format = record.format;
        texture->width = record.header.width;
        texture->height = record.header.height;
        texture->mipmaps = record.header.mipCount;
        gpu::RenderTextureDesc desc;
        desc.dimension = gpu::RenderTextureDimension::TEXTURE_2D;
        desc.width = texture->width;
        desc.height = texture->height;
        desc.depth = 1;
        desc.mipLevels = texture->mipmaps;
        desc.arraySize = 1;
        desc.multisampling.sampleCount = 1;
        desc.format = texture->format;
        texture->texture = source.device->createTexture(desc);
        // Leaving here releases the textures gathered in made. Nothing has been recorded in the
        // command list yet, so no command refers to them.
        if (texture->texture == nullptr) {
            return false;
        }
        for (const LevelRecord& level : record.levels) {
            texture->memorySize += level.size;
        }
        barriers.push_back({texture->texture.get(), gpu::RenderTextureLayout::COPY_DEST});
        // The raw pointer outlives the move on the next line, since moving the unique_ptr does not
        // move the Texture it owns.
        copies.emplace_back(&record, texture.get());
        made[record.path] = {std::move(texture), false};
    }

    // One batch brings the new textures into the layout the copies need, so it must precede them.
    // No barrier follows the copies, so the textures are still in that layout on return.
    commandList->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, barriers.data(), uint32_t(barriers.size()));
    for (const auto& [record, texture] : copies) {
        const uint32_t formatSize = gpu::RenderFormatSize(record->format);
        const uint32_t block = gpu::RenderFormatIsBlockCompressed(record->format) ? 4 : 1;
        for (uint32_t i = 0; i < record->levels.size(); i++) {
            const LevelRecord& level = record->levels[i];
            // Turns the byte pitch into texels: 256 bytes of 8-byte blocks are 4 * 32 = 128.
            // levelFits made sure the division is exact.
            const uint32_t rowWidth = block * ((level.rowPitch + formatSize - 1) / formatSize);
            commandList->copyTextureRegion(gpu::RenderTextureCopyLocation::Subresource(texture->texture.get(), i),
                                           gpu::RenderTextureCopyLocation::PlacedFootprint(
                                               uploadBuffer.get(), record->format,
                                               std::max(record->header.width >> i, 1u),
                                               std::max(record->header.height >> i, 1u), 1, rowWidth, level.offset));
        }
    }
    // Replaces no existing texture, as paths already in the map were left out of entered.
    for (auto& [path, texture] : made) {
        totalMemory += texture.texture->memorySize;
        textures[path] = std::move(texture);
    }
    return true;
}

} // namespace Lantern
