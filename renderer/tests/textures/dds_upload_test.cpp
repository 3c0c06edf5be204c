// DDS headers and the upload layout of their mip levels: formats by DXGI
// number, the padding to whole blocks, rows 256 bytes apart, levels on
// 512-byte boundaries, and files whose sizes do not add up.
#include "dds_builder.hpp"

#include <lantern/textures/ddspp.hpp>
#include <lantern/textures/lantern_dds_upload.hpp>
#include <lantern/textures/lantern_replacement_image.hpp>

#include <gtest/gtest.h>

#include <vector>

using namespace Lantern;
using gpu::RenderFormat;
using lantern_test::DDSFile;

namespace {

// The number of data bytes is given separately from the size in the header, so a test can leave
// the data out or make it disagree with the header.
DDSFile bc1(uint32_t width, uint32_t height, uint32_t mips, size_t dataBytes) {
    DDSFile file;
    file.width = width;
    file.height = height;
    file.mips = mips;
    file.fourCC = DDSFile::fourCCOf("DXT1");
    file.data = lantern_test::patternBytes(dataBytes, 1);
    return file;
}

// Names its format by DXGI number in the DX10 extension, which puts the data at byte 148 instead
// of 128. The different pattern seed keeps its bytes distinct from those of bc1.
DDSFile dx10(uint32_t format, uint32_t width, uint32_t height, uint32_t mips, size_t dataBytes) {
    DDSFile file;
    file.width = width;
    file.height = height;
    file.mips = mips;
    file.dxgiFormat = format;
    file.data = lantern_test::patternBytes(dataBytes, 2);
    return file;
}

// Takes the bytes by value, so the built file of the caller is not shortened.
std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

} // namespace

// The table mixes numbers that have a counterpart with the gaps between them, since a wrong offset
// in the mapping would show first next to a gap. Plain sRGB formats such as 29 have none, while
// the block-compressed sRGB formats 72 and 99 do. The last entries lie beyond the mapped numbers.
TEST(DDSFormats, DXGINumbersMapToFormatsOfTheSameName) {
    const struct {
        uint32_t dxgi;
        RenderFormat format;
    } cases[] = {
        {0, RenderFormat::UNKNOWN},
        {1, RenderFormat::R32G32B32A32_TYPELESS},
        {2, RenderFormat::R32G32B32A32_FLOAT},
        {6, RenderFormat::R32G32B32_FLOAT},
        {11, RenderFormat::R16G16B16A16_UNORM},
        {18, RenderFormat::R32G32_SINT},
        {19, RenderFormat::UNKNOWN},
        {20, RenderFormat::UNKNOWN},
        {24, RenderFormat::UNKNOWN},
        {26, RenderFormat::UNKNOWN},
        {27, RenderFormat::R8G8B8A8_TYPELESS},
        {28, RenderFormat::R8G8B8A8_UNORM},
        {29, RenderFormat::UNKNOWN},
        {32, RenderFormat::R8G8B8A8_SINT},
        {35, RenderFormat::R16G16_UNORM},
        {39, RenderFormat::R32_TYPELESS},
        {40, RenderFormat::D32_FLOAT},
        {41, RenderFormat::R32_FLOAT},
        {45, RenderFormat::UNKNOWN},
        {49, RenderFormat::R8G8_UNORM},
        {54, RenderFormat::R16_FLOAT},
        {55, RenderFormat::D16_UNORM},
        {56, RenderFormat::R16_UNORM},
        {61, RenderFormat::R8_UNORM},
        {65, RenderFormat::UNKNOWN},
        {67, RenderFormat::UNKNOWN},
        {68, RenderFormat::UNKNOWN},
        {70, RenderFormat::BC1_TYPELESS},
        {72, RenderFormat::BC1_UNORM_SRGB},
        {77, RenderFormat::BC3_UNORM},
        {81, RenderFormat::BC4_SNORM},
        {84, RenderFormat::BC5_SNORM},
        {85, RenderFormat::UNKNOWN},
        {86, RenderFormat::UNKNOWN},
        {87, RenderFormat::B8G8R8A8_UNORM},
        {88, RenderFormat::UNKNOWN},
        {89, RenderFormat::UNKNOWN},
        {90, RenderFormat::UNKNOWN},
        {91, RenderFormat::UNKNOWN},
        {95, RenderFormat::BC6H_UF16},
        {98, RenderFormat::BC7_UNORM},
        {99, RenderFormat::BC7_UNORM_SRGB},
        {100, RenderFormat::UNKNOWN},
        {115, RenderFormat::UNKNOWN},
        {0xFFFFFFFF, RenderFormat::UNKNOWN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toRenderFormat(c.dxgi), c.format) << c.dxgi;
    }
}

// Only headers are decoded here, so the compressed files carry no data. The expected bits are for
// a whole 4 x 4 block in compressed formats (64 for DXT1, 128 for DXT5) and for one pixel in the
// others.
TEST(DDSFormats, LegacyHeadersGiveTheirDXGIFormat) {
    DDSFile rgba = {};
    rgba.width = rgba.height = 4;
    rgba.bitCount = 32;
    // The masks are in the order red, green, blue, alpha. With 32 bits in both files, only the
    // exchanged red and blue masks separate DXGI format 28 from 87.
    const uint32_t rgbaMasks[] = {0xFF, 0xFF00, 0xFF0000, 0xFF000000};
    std::copy(std::begin(rgbaMasks), std::end(rgbaMasks), rgba.masks);
    DDSFile bgra = rgba;
    const uint32_t bgraMasks[] = {0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    std::copy(std::begin(bgraMasks), std::end(bgraMasks), bgra.masks);
    DDSFile dxt5 = bc1(4, 4, 1, 0);
    dxt5.fourCC = DDSFile::fourCCOf("DXT5");
    DDSFile ati2 = bc1(4, 4, 1, 0);
    ati2.fourCC = DDSFile::fourCCOf("ATI2");
    DDSFile halfFloat = bc1(4, 4, 1, 0);
    // Not four characters but a plain Direct3D 9 format number in the same field: 113 is four half
    // floats, DXGI format 10.
    halfFloat.fourCC = 113;
    const struct {
        const char* name;
        DDSFile file;
        uint32_t dxgi;
        uint32_t bits;
    } cases[] = {
        {"DXT1", bc1(4, 4, 1, 0), 71, 64},
        {"DXT5", dxt5, 77, 128},
        {"ATI2", ati2, 83, 128},
        {"RGBA", rgba, 28, 32},
        {"BGRA", bgra, 87, 32},
        {"D3D9 113", halfFloat, 10, 64},
        {"DX10 sRGB", dx10(72, 4, 4, 1, 0), 72, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = c.file.build();
        ddspp::Descriptor descriptor;
        ASSERT_EQ(ddspp::decode_header(bytes.data(), bytes.size(), descriptor), ddspp::Success);
        EXPECT_EQ(descriptor.format, c.dxgi);
        EXPECT_EQ(descriptor.bitsPerPixelOrBlock, c.bits);
    }
    ddspp::Descriptor srgb;
    const std::vector<uint8_t> srgbBytes = dx10(72, 4, 4, 1, 0).build();
    ASSERT_EQ(ddspp::decode_header(srgbBytes.data(), srgbBytes.size(), srgb), ddspp::Success);
    EXPECT_TRUE(srgb.srgb);
    // 4 bytes of magic, 124 of header and 20 of DX10 extension.
    EXPECT_EQ(srgb.headerSize, 148u);
}

TEST(DDSUpload, BlockCompressedLevelsArePaddedAndAligned) {
    // 6 x 6 BC1 with three levels: 2 x 2, 1 x 1 and 1 x 1 blocks of 8 bytes.
    const DDSFile file = bc1(6, 6, 3, 32 + 8 + 8);
    const std::vector<uint8_t> bytes = file.build();
    const std::optional<DDSUpload> upload = planDDSUpload(bytes.data(), bytes.size());
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->format, RenderFormat::BC1_UNORM);
    // 6 is not a multiple of the block size, so each side is padded to 8 texels, or two blocks.
    EXPECT_EQ(upload->width, 8u);
    EXPECT_EQ(upload->height, 8u);
    EXPECT_EQ(upload->mipmaps, 3u);
    ASSERT_EQ(upload->levels.size(), 3u);
    // Level 0 has two rows of 256 bytes and ends at 512, where level 1 can start. That one ends at
    // 768, which is rounded up to 1024 for level 2.
    const uint64_t starts[] = {0, 512, 1024};
    const uint64_t rows[] = {2, 1, 1};
    // In the file the levels follow each other without gaps after the 128 header bytes: level 0
    // takes 4 blocks of 8 bytes, so level 1 is at 160 and level 2 at 168.
    const uint64_t sources[] = {128, 160, 168};
    for (size_t i = 0; i < 3; i++) {
        EXPECT_EQ(upload->levels[i].start, starts[i]) << i;
        EXPECT_EQ(upload->levels[i].rows, rows[i]) << i;
        EXPECT_EQ(upload->levels[i].rowPitch, 256u) << i;
        EXPECT_EQ(upload->levels[i].sourceOffset, sources[i]) << i;
        // The row pitch in texels: 256 bytes hold 32 blocks of 8 bytes, each 4 texels wide.
        EXPECT_EQ(upload->levels[i].rowWidth, 128u) << i;
    }
    EXPECT_EQ(upload->levels[0].rowBytes, 16u);
    // The last level ends at 1024 + 256; the end of the buffer is not rounded up to 512.
    EXPECT_EQ(upload->bufferSize, 1280u);

    // Filled with a value other than zero, so the zero expected at byte 16 proves that the gap
    // behind a row is cleared and not just left alone.
    std::vector<uint8_t> buffer(upload->bufferSize, 0xEE);
    fillDDSUpload(*upload, bytes.data(), buffer.data());
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 16, bytes.begin() + 128));
    // The second block row comes from byte 128 + 16 of the file but goes to byte 256 of the
    // buffer.
    EXPECT_TRUE(std::equal(buffer.begin() + 256, buffer.begin() + 272, bytes.begin() + 144));
    EXPECT_EQ(buffer[16], 0);
    EXPECT_TRUE(std::equal(buffer.begin() + 512, buffer.begin() + 520, bytes.begin() + 160));
    EXPECT_TRUE(std::equal(buffer.begin() + 1024, buffer.begin() + 1032, bytes.begin() + 168));

    // One byte short of the last level: refused.
    std::vector<uint8_t> shortFile = bytes;
    shortFile.pop_back();
    EXPECT_FALSE(planDDSUpload(shortFile.data(), shortFile.size()));
}

TEST(DDSUpload, PaddedRowsBeyondTheFileStayZero) {
    // 4 x 9 BC1 pads to 4 x 12; its second level is 2 x 4 texels in the
    // file (one block row) but 2 x 6 in the padded image (two rows).
    const DDSFile file = bc1(4, 9, 2, 3 * 8 + 8);
    const std::vector<uint8_t> bytes = file.build();
    const std::optional<DDSUpload> upload = planDDSUpload(bytes.data(), bytes.size());
    ASSERT_TRUE(upload);
    EXPECT_EQ(upload->height, 12u);
    EXPECT_EQ(upload->levels[1].rows, 2u);
    // Only this many rows may be read from the file. Level 1 is the last one, so reading its
    // second row as well would run past the end of the data.
    EXPECT_EQ(upload->levels[1].sourceRows, 1u);
    std::vector<uint8_t> buffer(upload->bufferSize, 0xEE);
    fillDDSUpload(*upload, bytes.data(), buffer.data());
    const uint64_t second = upload->levels[1].start;
    EXPECT_TRUE(std::equal(buffer.begin() + long(second), buffer.begin() + long(second) + 8, bytes.end() - 8));
    // The row that exists only through padding must be zero, not the 0xEE put there before.
    EXPECT_EQ(std::vector<uint8_t>(buffer.begin() + long(second) + 256, buffer.begin() + long(second) + 264),
              std::vector<uint8_t>(8, 0));
}

TEST(DDSUpload, PlainLevelsAreCopiedRowByRow) {
    // 5 x 3 RGBA8 with two levels: rows of 20 and 8 bytes.
    const DDSFile file = dx10(28, 5, 3, 2, 60 + 8);
    const std::vector<uint8_t> bytes = file.build();
    const std::optional<DDSUpload> upload = planDDSUpload(bytes.data(), bytes.size());
    ASSERT_TRUE(upload);
    // For plain formats the pitch in texels is 256 / 4 = 64.
    EXPECT_EQ(upload->levels[0].rowWidth, 64u);
    // Three rows of 256 bytes end at 768, and the next 512-byte boundary is 1024. Level 1 has a
    // single row, which makes the buffer 1280 bytes.
    EXPECT_EQ(upload->levels[1].start, 1024u);
    EXPECT_EQ(upload->bufferSize, 1280u);
    std::vector<uint8_t> buffer(upload->bufferSize, 0xEE);
    fillDDSUpload(*upload, bytes.data(), buffer.data());
    for (size_t row = 0; row < 3; row++) {
        // The file's rows are 20 bytes apart from byte 148 on, while the buffer's are 256 apart.
        // The byte after each row has to be cleared.
        EXPECT_TRUE(std::equal(buffer.begin() + long(row * 256), buffer.begin() + long(row * 256 + 20),
                               bytes.begin() + long(148 + row * 20)))
            << row;
        EXPECT_EQ(buffer[row * 256 + 20], 0);
    }
    // Level 1 starts in the file at 148 + 3 * 20 = 208.
    EXPECT_TRUE(std::equal(buffer.begin() + 1024, buffer.begin() + 1032, bytes.begin() + 208));
}

// Each file has one thing wrong and is otherwise complete, so a refusal points to the check meant.
// The cube maps, for example, have data for all six faces, and the file that is too wide really
// holds 16385 texels.
TEST(DDSUpload, DamagedOrUnusableFilesAreRefused) {
    DDSFile tooWide = dx10(28, 16385, 1, 1, 16385 * 4);
    DDSFile noWidth = dx10(28, 0, 4, 1, 64);
    // An 8 x 8 image has four levels, of 8, 4, 2 and 1 texels; the data is long enough for the
    // fifth, so only the count is at fault.
    DDSFile tooManyLevels = bc1(8, 8, 5, 64);
    DDSFile cube = bc1(4, 4, 1, 48);
    cube.caps2 = 0x200 | 0xFC00;
    DDSFile dx10Cube = dx10(28, 4, 4, 1, 6 * 64);
    dx10Cube.dx10Misc = 0x4;
    DDSFile badDimension = dx10(28, 4, 4, 1, 64);
    badDimension.dx10Dimension = 7;
    // The header decodes, but format 29 has no render format to map to.
    DDSFile srgbPlain = dx10(29, 4, 4, 1, 64);
    DDSFile unknownFourCC = bc1(4, 4, 1, 8);
    unknownFourCC.fourCC = DDSFile::fourCCOf("ABCD");
    // 16384 * 16384 * 16 bytes is exactly 1 << 32, which wraps to 0 in 32 bits. Sizes have to be
    // computed in 64 bits, or this file without data would look complete.
    DDSFile huge = dx10(2, 16384, 16384, 1, 0);
    // Dimension 2 means a one-dimensional texture, which contradicts the height of 4.
    DDSFile rows1D = dx10(28, 8, 4, 1, 128);
    rows1D.dx10Dimension = 2;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"too wide", tooWide.build()},
        {"no width", noWidth.build()},
        {"more levels than the size has", tooManyLevels.build()},
        {"cube map", cube.build()},
        {"DX10 cube map", dx10Cube.build()},
        {"DX10 dimension 7", badDimension.build()},
        {"sRGB RGBA8", srgbPlain.build()},
        {"unknown four-character code", unknownFourCC.build()},
        {"a 4 GiB image in a small file", huge.build()},
        {"one-dimensional with rows", rows1D.build()},
        {"header cut short", cut(bc1(4, 4, 1, 8).build(), 100)},
        {"DX10 extension cut short", cut(dx10(28, 1, 1, 1, 4).build(), 140)},
        {"not a DDS", {'G', 'I', 'F', '8'}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(planDDSUpload(c.bytes.data(), c.bytes.size())) << c.name;
    }
    // With no bytes at all the length has to be checked before the pointer is read.
    EXPECT_FALSE(planDDSUpload(nullptr, 0));
}
