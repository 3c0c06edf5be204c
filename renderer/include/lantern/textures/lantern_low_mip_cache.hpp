// A pack's low-mip cache: small pre-built mip chains that stand in for
// streamed replacements until their full images have loaded. The file is a
// sequence of records, each a header, the image's relative path and its mip
// levels, every level on a 512-byte boundary from the start of the file.
#pragma once

#include "lantern/textures/lantern_texture.hpp"

#include <gpu/render_interface.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Lantern {

struct UploadSource;

inline constexpr uint32_t ReplacementMipmapCacheHeaderMagic = 0x434D4F4C; // "LOMC"
inline constexpr uint32_t ReplacementMipmapCacheHeaderVersion = 3;

// The fixed part of a record; mip sizes, row pitches and the path follow.
struct ReplacementMipmapCacheHeader {
    uint32_t magic = ReplacementMipmapCacheHeaderMagic;
    uint32_t version = ReplacementMipmapCacheHeaderVersion;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t dxgiFormat = 0;
    uint32_t mipCount = 0;
    uint32_t pathLength = 0;
};

// One record as read from the file: its levels' data offsets from the start
// of the file, sizes and row pitches.
struct LowMipCacheRecord {
    struct Level {
        uint64_t offset = 0;
        uint64_t size = 0;
        uint32_t rowPitch = 0;
    };

    std::string path;
    ReplacementMipmapCacheHeader header;
    gpu::RenderFormat format = gpu::RenderFormat::UNKNOWN;
    std::vector<Level> levels;
};

// Reads every record of a cache file; false at the first damaged one: a
// wrong magic, a newer version, a size out of range or a format the GPU
// interface lacks, or levels that do not lie within the file or are too
// small for their rows.
bool readLowMipCacheRecords(const uint8_t* bytes, uint64_t byteCount, std::vector<LowMipCacheRecord>& records);

struct LowMipCacheTexture {
    std::unique_ptr<Texture> texture;
    bool transitioned = false;
};

using LowMipCacheTextureMap = std::unordered_map<std::string, LowMipCacheTexture>;

// Enters a texture for every record whose path the map lacks and records
// their copies; the textures stay in the copy-destination layout. False,
// with nothing entered or recorded, when any record is damaged: a wrong
// magic, a newer version, or sizes that do not fit the file or the image.
bool setLowMipCache(const UploadSource& source, gpu::RenderCommandList* commandList, const uint8_t* bytes,
                    uint64_t byteCount, std::unique_ptr<gpu::RenderBuffer>& uploadBuffer,
                    LowMipCacheTextureMap& textures, uint64_t& totalMemory);

} // namespace Lantern
