// DDS headers of replacement images: the legacy header with its pixel-format
// block and the DX10 extension, decoded into a descriptor in the DXGI format
// numbers that DDS files store. Only what the replacement loader needs: the
// format, dimensions, mip count, where the data start and how big each mip
// level of the first array slice is.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ddspp {

enum Result { Success, Error };

enum class TextureType : uint32_t { Texture1D, Texture2D, Texture3D, Cubemap };

// The largest width, height or depth a header may give.
inline constexpr uint32_t MaxDimension = 16384;

struct Descriptor {
    uint32_t format = 0; // DXGI format number
    TextureType type = TextureType::Texture2D;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    uint32_t numMips = 0;
    uint32_t arraySize = 0;
    uint32_t bitsPerPixelOrBlock = 0;
    uint32_t blockWidth = 1;
    uint32_t blockHeight = 1;
    bool srgb = false;
    // Bytes from the start of the file to the first mip level.
    uint32_t headerSize = 0;
};

// Success only for a header that lies within the size given, with nonzero
// dimensions up to MaxDimension, a mip count the largest dimension allows
// and a format whose texel or block size is known.
Result decode_header(const uint8_t* data, size_t size, Descriptor& descriptor);
// Block width and height of a format: 4 x 4 for BC1 to BC7, 1 x 1 otherwise.
void get_block_size(uint32_t format, uint32_t& blockWidth, uint32_t& blockHeight);
// Bits of one texel, or of one block for block-compressed formats; 0 when
// the format is unknown.
uint32_t get_bits_per_pixel_or_block(uint32_t format);
bool is_srgb(uint32_t format);
// Bytes of mip level `mip` of one array slice (all depth slices).
uint64_t get_mip_size(const Descriptor& descriptor, uint32_t mip);
// Offset of a mip level of an array slice from the first data byte, in the
// DDS order: slice after slice, each with all its mip levels.
uint64_t get_offset(const Descriptor& descriptor, uint32_t mip, uint32_t slice);

} // namespace ddspp
