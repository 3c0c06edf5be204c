/*
 * Decodes the headers at the start of a DDS file into a Descriptor and computes where each mip
 * level of each slice lies in the data behind them. decode_header obtains a DXGI format number,
 * either from the DX10 extension or by mapping the legacy pixel-format block, and derives block
 * size, bit count and sRGB state from that number. get_mip_size and get_offset divide and multiply
 * by those derived fields, so they need a Descriptor that decode_header filled with Success. The
 * offsets count from the end of the headers, so a caller adds headerSize to get a file position.
 */
#include "lantern/textures/ddspp.hpp"

#include <algorithm>
#include <bit>

namespace ddspp {

namespace {

// readU32 puts the first byte of the file lowest, so the 'D' (0x44) is the low byte here.
constexpr uint32_t Magic = 0x20534444; // "DDS "
// Does not count the 4-byte magic before it, hence the sums of 4 + HeaderBytes = 128 below.
constexpr uint32_t HeaderBytes = 124;
constexpr uint32_t PixelFormatBytes = 32;
constexpr uint32_t Dx10HeaderBytes = 20;

constexpr uint32_t FlagMipMapCount = 0x20000;
constexpr uint32_t PixelAlphaPixels = 0x1;
constexpr uint32_t PixelAlpha = 0x2;
constexpr uint32_t PixelFourCC = 0x4;
constexpr uint32_t PixelRGB = 0x40;
constexpr uint32_t PixelLuminance = 0x20000;
constexpr uint32_t Caps2Cubemap = 0x200;
constexpr uint32_t Caps2Volume = 0x200000;
constexpr uint32_t Dx10MiscCube = 0x4;
constexpr uint32_t Dx10Texture1D = 2;
constexpr uint32_t Dx10Texture2D = 3;
constexpr uint32_t Dx10Texture3D = 4;

// Has to be constexpr to serve as a case label. Going through uint8_t keeps a negative char from
// sign-extending over the higher bytes.
constexpr uint32_t fourCC(char a, char b, char c, char d) {
    return uint32_t(uint8_t(a)) | (uint32_t(uint8_t(b)) << 8) | (uint32_t(uint8_t(c)) << 16) |
           (uint32_t(uint8_t(d)) << 24);
}

// DXGI format numbers used by the legacy header's mapping.
enum Dxgi : uint32_t {
    R32G32B32A32_FLOAT = 2,
    R16G16B16A16_FLOAT = 10,
    R16G16B16A16_UNORM = 11,
    R32G32_FLOAT = 16,
    R10G10B10A2_UNORM = 24,
    R8G8B8A8_UNORM = 28,
    R16G16_FLOAT = 34,
    R16G16_UNORM = 35,
    R32_FLOAT = 41,
    R8G8_UNORM = 49,
    R16_FLOAT = 54,
    R16_UNORM = 56,
    R8_UNORM = 61,
    A8_UNORM = 65,
    BC1_UNORM = 71,
    BC2_UNORM = 74,
    BC3_UNORM = 77,
    BC4_UNORM = 80,
    BC4_SNORM = 81,
    BC5_UNORM = 83,
    BC5_SNORM = 84,
    B5G6R5_UNORM = 85,
    B5G5R5A1_UNORM = 86,
    B8G8R8A8_UNORM = 87,
    B8G8R8X8_UNORM = 88,
    B4G4R4A4_UNORM = 115,
};

// Assembles the value byte by byte, so neither the alignment of data nor the host's byte order
// matters. It does not check bounds: offset + 4 must already be known to lie within the data.
uint32_t readU32(const uint8_t* data, size_t offset) {
    return uint32_t(data[offset]) | (uint32_t(data[offset + 1]) << 8) | (uint32_t(data[offset + 2]) << 16) |
           (uint32_t(data[offset + 3]) << 24);
}

// Holds the pixel-format block without its leading size field, which decode_header checks
// separately. The masks are in the order red, green, blue, alpha.
struct PixelFormat {
    uint32_t flags;
    uint32_t fourCC;
    uint32_t bitCount;
    uint32_t masks[4];
};

bool masksAre(const PixelFormat& pixel, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return pixel.masks[0] == r && pixel.masks[1] == g && pixel.masks[2] == b && pixel.masks[3] == a;
}

// The DXGI format of a legacy pixel-format block; 0 when it has none.
uint32_t legacyFormat(const PixelFormat& pixel) {
    // The four-character code takes precedence over the other flags: each path in this branch
    // returns, so an unknown code gives 0 without the masks being tried.
    if (pixel.flags & PixelFourCC) {
        switch (pixel.fourCC) {
        case fourCC('D', 'X', 'T', '1'):
            return BC1_UNORM;
        // DXT2 and DXT4 store premultiplied alpha but have the block layouts of DXT3 and DXT5. The
        // result carries no sign of the premultiplication.
        case fourCC('D', 'X', 'T', '2'):
        case fourCC('D', 'X', 'T', '3'):
            return BC2_UNORM;
        case fourCC('D', 'X', 'T', '4'):
        case fourCC('D', 'X', 'T', '5'):
            return BC3_UNORM;
        case fourCC('A', 'T', 'I', '1'):
        case fourCC('B', 'C', '4', 'U'):
            return BC4_UNORM;
        case fourCC('B', 'C', '4', 'S'):
            return BC4_SNORM;
        case fourCC('A', 'T', 'I', '2'):
        case fourCC('B', 'C', '5', 'U'):
            return BC5_UNORM;
        case fourCC('B', 'C', '5', 'S'):
            return BC5_SNORM;
        // Direct3D 9 format numbers stored as a four-character code.
        case 36:
            return R16G16B16A16_UNORM;
        case 111:
            return R16_FLOAT;
        case 112:
            return R16G16_FLOAT;
        case 113:
            return R16G16B16A16_FLOAT;
        case 114:
            return R32_FLOAT;
        case 115:
            return R32G32_FLOAT;
        case 116:
            return R32G32B32A32_FLOAT;
        default:
            return 0;
        }
    }
    if (pixel.flags & PixelRGB) {
        switch (pixel.bitCount) {
        case 32:
            if (masksAre(pixel, 0xFF, 0xFF00, 0xFF0000, 0xFF000000)) {
                return R8G8B8A8_UNORM;
            }
            if (masksAre(pixel, 0xFF0000, 0xFF00, 0xFF, 0xFF000000)) {
                return B8G8R8A8_UNORM;
            }
            // Same colour masks as the case above but no alpha mask, so the fourth byte is padding
            // rather than alpha.
            if (masksAre(pixel, 0xFF0000, 0xFF00, 0xFF, 0)) {
                return B8G8R8X8_UNORM;
            }
            if (masksAre(pixel, 0x3FF, 0xFFC00, 0x3FF00000, 0xC0000000)) {
                return R10G10B10A2_UNORM;
            }
            if (masksAre(pixel, 0xFFFF, 0xFFFF0000, 0, 0)) {
                return R16G16_UNORM;
            }
            if (masksAre(pixel, 0xFFFFFFFF, 0, 0, 0)) {
                return R32_FLOAT;
            }
            return 0;
        case 16:
            if (masksAre(pixel, 0xF800, 0x7E0, 0x1F, 0)) {
                return B5G6R5_UNORM;
            }
            if (masksAre(pixel, 0x7C00, 0x3E0, 0x1F, 0x8000)) {
                return B5G5R5A1_UNORM;
            }
            if (masksAre(pixel, 0xF00, 0xF0, 0xF, 0xF000)) {
                return B4G4R4A4_UNORM;
            }
            return 0;
        default:
            return 0;
        }
    }
    // Luminance ends up in the red channel alone.
    if (pixel.flags & PixelLuminance) {
        if (pixel.bitCount == 8) {
            return R8_UNORM;
        }
        if (pixel.bitCount == 16) {
            // Both layouts have 16 bits, so only the alpha flag tells them apart: with it, 8 bits
            // of luminance go to red and 8 bits of alpha to green; without it, red is one 16-bit
            // channel.
            return (pixel.flags & PixelAlphaPixels) ? R8G8_UNORM : R16_UNORM;
        }
        return 0;
    }
    if ((pixel.flags & PixelAlpha) && pixel.bitCount == 8) {
        return A8_UNORM;
    }
    return 0;
}

// An axis that has reached one texel stays there while a longer one still shrinks: 5 gives 5, 2,
// 1, 1. The shift must stay below 32, which the mip limit in decode_header ensures for levels
// below numMips.
uint32_t mipDimension(uint32_t size, uint32_t mip) { return std::max(size >> mip, 1u); }

} // namespace

// The ranges are BC1 to BC5 and BC6H to BC7. Other formats count as blocks of one texel, which
// lets the size computation treat compressed and plain formats alike.
void get_block_size(uint32_t format, uint32_t& blockWidth, uint32_t& blockHeight) {
    const bool blockCompressed = (format >= 70 && format <= 84) || (format >= 94 && format <= 99);
    blockWidth = blockCompressed ? 4 : 1;
    blockHeight = blockWidth;
}

// The result is per 4x4 block for compressed formats and per texel for the others. BC1 and BC4 use
// 8 bytes a block, the other compressed formats 16. A result of 0 means the format is not
// supported, and decode_header refuses the file because of it.
uint32_t get_bits_per_pixel_or_block(uint32_t format) {
    if ((format >= 70 && format <= 72) || (format >= 79 && format <= 81)) {
        return 64;
    }
    if ((format >= 73 && format <= 78) || (format >= 82 && format <= 84) || (format >= 94 && format <= 99)) {
        return 128;
    }
    if (format >= 1 && format <= 4) {
        return 128;
    }
    if (format >= 5 && format <= 8) {
        return 96;
    }
    if (format >= 9 && format <= 22) {
        return 64;
    }
    if ((format >= 23 && format <= 47) || format == 67 || (format >= 87 && format <= 93)) {
        return 32;
    }
    if ((format >= 48 && format <= 59) || format == 85 || format == 86 || format == 115) {
        return 16;
    }
    if (format >= 60 && format <= 65) {
        return 8;
    }
    return 0;
}

// These are the _SRGB variants of RGBA8, BC1 to BC3, BGRA8, BGRX8 and BC7. legacyFormat returns
// none of them, so only a file with the DX10 extension can be marked sRGB.
bool is_srgb(uint32_t format) {
    switch (format) {
    case 29:
    case 72:
    case 75:
    case 78:
    case 91:
    case 93:
    case 99:
        return true;
    default:
        return false;
    }
}

// Writes descriptor only on Success; after an Error the caller's object is as it was. Only the
// headers are checked against size, so whether the pixel data is complete remains for the caller
// to test.
Result decode_header(const uint8_t* data, size_t size, Descriptor& descriptor) {
    // The null and size tests must come first, since the reads after them rely on short-circuit
    // evaluation. The 128 bytes required here cover each offset read up to the DX10 extension.
    if (data == nullptr || size < 4 + HeaderBytes || readU32(data, 0) != Magic || readU32(data, 4) != HeaderBytes ||
        readU32(data, 76) != PixelFormatBytes) {
        return Error;
    }
    const uint32_t flags = readU32(data, 8);
    Descriptor result;
    result.height = readU32(data, 12);
    result.width = readU32(data, 16);
    result.depth = std::max(readU32(data, 24), 1u);
    // Without the flag the stored count is ignored; with it, a stored 0 still means one level.
    result.numMips = (flags & FlagMipMapCount) ? std::max(readU32(data, 28), 1u) : 1;
    const PixelFormat pixel = {readU32(data, 80),
                               readU32(data, 84),
                               readU32(data, 88),
                               {readU32(data, 92), readU32(data, 96), readU32(data, 100), readU32(data, 104)}};
    const uint32_t caps2 = readU32(data, 112);
    result.headerSize = 4 + HeaderBytes;
    result.arraySize = 1;
    // The extension adds 20 bytes at offset 128, beyond what the first size test covered, so 148
    // bytes are needed before its fields can be read.
    if ((pixel.flags & PixelFourCC) && pixel.fourCC == fourCC('D', 'X', '1', '0')) {
        if (size < size_t(result.headerSize) + Dx10HeaderBytes) {
            return Error;
        }
        result.format = readU32(data, 128);
        const uint32_t dimension = readU32(data, 132);
        const uint32_t misc = readU32(data, 136);
        result.arraySize = readU32(data, 140);
        result.headerSize += Dx10HeaderBytes;
        switch (dimension) {
        case Dx10Texture1D:
            result.type = TextureType::Texture1D;
            break;
        case Dx10Texture2D:
            result.type = (misc & Dx10MiscCube) ? TextureType::Cubemap : TextureType::Texture2D;
            break;
        case Dx10Texture3D:
            result.type = TextureType::Texture3D;
            break;
        default:
            return Error;
        }
    } else {
        // The legacy header has no array size and no way to name a one-dimensional image, so
        // arraySize stays 1 and the type comes from the caps bits, with cube map winning over
        // volume.
        result.format = legacyFormat(pixel);
        result.type = (caps2 & Caps2Cubemap)  ? TextureType::Cubemap
                      : (caps2 & Caps2Volume) ? TextureType::Texture3D
                                              : TextureType::Texture2D;
    }
    // A depth left in the header of a flat image would otherwise multiply its mip sizes and raise
    // the largest dimension used below.
    if (result.type != TextureType::Texture3D) {
        result.depth = 1;
    }
    // A 1D image may store a height of 0, which the zero test below would reject.
    if (result.type == TextureType::Texture1D) {
        result.height = std::max(result.height, 1u);
    }
    result.bitsPerPixelOrBlock = get_bits_per_pixel_or_block(result.format);
    const uint32_t largest = std::max({result.width, result.height, result.depth});
    // The bit width is the length of a full chain down to one texel: 256 allows 9 levels, 300 also
    // allows 9.
    const uint32_t mipsAllowed = uint32_t(std::bit_width(largest));
    // A zero bit count also catches the 0 that legacyFormat returns for a layout it cannot map.
    if (result.bitsPerPixelOrBlock == 0 || result.width == 0 || result.height == 0 || largest > MaxDimension ||
        result.numMips > mipsAllowed || result.arraySize == 0 || result.arraySize > 2048) {
        return Error;
    }
    get_block_size(result.format, result.blockWidth, result.blockHeight);
    result.srgb = is_srgb(result.format);
    descriptor = result;
    return Success;
}

// Partial blocks count as whole ones. A 10x10 BC1 image has 3 blocks across and 3 down at 64 bits
// each, so mip 0 takes 24 * 3 = 72 bytes and mip 1, at 5x5, takes 16 * 2 = 32. A volume's depth is
// halved per level too.
uint64_t get_mip_size(const Descriptor& descriptor, uint32_t mip) {
    const uint64_t blocksAcross =
        (mipDimension(descriptor.width, mip) + descriptor.blockWidth - 1) / descriptor.blockWidth;
    const uint64_t blocksDown =
        (mipDimension(descriptor.height, mip) + descriptor.blockHeight - 1) / descriptor.blockHeight;
    const uint64_t rowBytes = (blocksAcross * descriptor.bitsPerPixelOrBlock + 7) / 8;
    return rowBytes * blocksDown * mipDimension(descriptor.depth, mip);
}

// Each slice stores its whole mip chain before the next slice begins. With two levels of 72 and 32
// bytes a slice is 104 bytes, so mip 1 of slice 1 is at 104 + 72 = 176. The loop runs through all
// levels even after finding mip because the full slice size is needed. A mip at or beyond numMips
// gives the start of the slice.
uint64_t get_offset(const Descriptor& descriptor, uint32_t mip, uint32_t slice) {
    uint64_t sliceBytes = 0;
    uint64_t mipOffset = 0;
    for (uint32_t level = 0; level < descriptor.numMips; level++) {
        if (level == mip) {
            mipOffset = sliceBytes;
        }
        sliceBytes += get_mip_size(descriptor, level);
    }
    return sliceBytes * slice + mipOffset;
}

} // namespace ddspp
