// Replacement images reach the GPU: PNG and DDS files made here are loaded,
// copied and read back level by level, and a pack's low-mip cache enters
// its textures with the file's rules for repeated paths and bad records.
#include "dds_builder.hpp"
#include "velmor_test/vulkan_fixture.hpp"

#include <lantern/textures/lantern_low_mip_cache.hpp>
#include <lantern/textures/lantern_replacement_image.hpp>

#include <stb/stb_image_write.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace Lantern;
using gpu::RenderFormat;
using lantern_test::DDSFile;

namespace {

// Encodes tightly packed 8-bit pixels as a PNG in memory. The row stride handed to stb is width x
// channels with no padding, so pixels must hold at least width x height x channels bytes; nothing
// here checks that.
std::vector<uint8_t> pngFile(uint32_t width, uint32_t height, int channels, const std::vector<uint8_t>& pixels) {
    std::vector<uint8_t> bytes;
    // stb takes a plain function pointer, so the lambda captures nothing and gets the output
    // vector through the context argument. It appends, so the result is right however many pieces
    // the encoder delivers.
    const auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    stbi_write_png_to_func(append, &bytes, int(width), int(height), channels, pixels.data(), int(width) * channels);
    return bytes;
}

// One low-mip record: header, size and pitch tables, path, then each level
// on the next 512-byte boundary of the whole file.
void appendRecord(std::vector<uint8_t>& file, uint32_t version, uint32_t width, uint32_t height, uint32_t dxgi,
                  const std::string& path, const std::vector<std::vector<uint8_t>>& levels,
                  const std::vector<uint32_t>& pitches) {
    // Writes a value least significant byte first whatever the host's byte order: version 3
    // becomes 03 00 00 00.
    const auto u32 = [&](uint32_t value) {
        for (int i = 0; i < 4; i++) {
            file.push_back(uint8_t(value >> (8 * i)));
        }
    };
    u32(0x434D4F4C);
    u32(version);
    u32(width);
    u32(height);
    u32(dxgi);
    u32(uint32_t(levels.size()));
    u32(uint32_t(path.size()));
    // The size table comes from the levels themselves, while the pitches are written as given, so
    // a test can state a pitch that does not fit its level. The header counts only the levels;
    // pitches must therefore have as many elements, or whatever follows is read from the wrong
    // place.
    for (const auto& level : levels) {
        u32(uint32_t(level.size()));
    }
    for (const uint32_t pitch : pitches) {
        u32(pitch);
    }
    file.insert(file.end(), path.begin(), path.end());
    for (const auto& level : levels) {
        // Rounds the size of the whole file, not of the record, up to a multiple of 512 and fills
        // the gap with zeros. A first record with two levels and a nine-byte path takes 28 + 8 + 8
        // + 9 = 53 bytes, so its levels start at 512 and, after 64 bytes, at 1024. The next
        // record's header follows the last level directly, without alignment.
        file.resize((file.size() + 511) / 512 * 512);
        file.insert(file.end(), level.begin(), level.end());
    }
}

class ReplacementImageTest : public velmor_test::VulkanTest {
protected:
    // Only the device is supplied; the other two members are null, so the loaders under test have
    // to manage without them.
    UploadSource source() const { return {device.get(), nullptr, nullptr}; }

    // Runs the recorded copies, then reads mip `mip` back with rows of
    // rowBytes (the texture must be in the copy-destination layout).
    std::vector<uint8_t> readLevel(const Texture& texture, uint32_t mip, uint32_t width, uint32_t height,
                                   uint32_t rowTexels, uint32_t rowBytes, uint32_t rows) {
        // For block-compressed formats rows counts rows of blocks, not of texels: an 8 x 8 BC1
        // level is read with rowBytes 16 and rows 2, which makes 32 bytes. rowTexels stays in
        // texels and has to describe the same row as rowBytes.
        auto readback = makeBuffer(uint64_t(rowBytes) * rows, gpu::RenderHeapType::READBACK);
        list->begin();
        // Nothing moves the texture back afterwards: it stays in the copy-source layout once a
        // level has been read.
        const gpu::RenderTextureBarrier toRead = {texture.texture.get(), gpu::RenderTextureLayout::COPY_SOURCE};
        list->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toRead, 1);
        list->copyTextureRegion(gpu::RenderTextureCopyLocation::PlacedFootprint(readback.get(), texture.format, width,
                                                                                height, 1, rowTexels),
                                gpu::RenderTextureCopyLocation::Subresource(texture.texture.get(), mip));
        submitAndWait();
        return readBuffer<uint8_t>(readback.get(), size_t(rowBytes) * rows);
    }

    // Returns only when the GPU has finished. The callers declare their upload buffers outside the
    // lambda, so the memory being copied from outlives the copies.
    void run(const std::function<void()>& record) {
        list->begin();
        record();
        submitAndWait();
    }
};

} // namespace

TEST_F(ReplacementImageTest, PNGsBecomeRGBA8WithRowsPaddedTo256Bytes) {
    // The expected sizes count four bytes per texel and round each row up to 256: 100 texels are
    // 400 bytes, padded to 512, times 50 rows is 25600. 64 texels fill 256 exactly, and the
    // three-channel image takes 12 bytes padded to 256, times 2 rows is 512.
    const struct {
        uint32_t width;
        uint32_t height;
        int channels;
        uint64_t memorySize;
    } cases[] = {{100, 50, 4, 25600}, {64, 64, 4, 16384}, {3, 2, 3, 512}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const std::vector<uint8_t> pixels = lantern_test::patternBytes(size_t(c.width) * c.height * c.channels, 5);
        std::unique_ptr<gpu::RenderBuffer> upload;
        std::unique_ptr<Texture> texture;
        run([&] {
            texture =
                loadTextureFromBytes(source(), list.get(), pngFile(c.width, c.height, c.channels, pixels), upload);
        });
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->format, RenderFormat::R8G8B8A8_UNORM);
        EXPECT_EQ(texture->width, c.width);
        EXPECT_EQ(texture->height, c.height);
        EXPECT_EQ(texture->mipmaps, 1u);
        EXPECT_EQ(texture->memorySize, c.memorySize);
        // The readback asks for unpadded rows of width x 4 bytes, so the upload's padding must not
        // show up among the texels.
        const std::vector<uint8_t> read = readLevel(*texture, 0, c.width, c.height, c.width, c.width * 4, c.height);
        for (size_t i = 0; i < size_t(c.width) * c.height; i++) {
            for (int k = 0; k < 4; k++) {
                // A three-channel file has no alpha, which must arrive as 255. The source index
                // steps by the file's channel count and the read index by four: blue of texel 1 is
                // pixels[5] but read[6].
                const uint8_t expected = k < c.channels ? pixels[i * c.channels + k] : 0xFF;
                ASSERT_EQ(read[i * 4 + k], expected) << "texel " << i << " channel " << k;
            }
        }
    }
}

TEST_F(ReplacementImageTest, DDSLevelsArriveAsStored) {
    // 6 x 6 BC1 with three levels becomes an 8 x 8 texture.
    DDSFile bc1;
    bc1.width = 6;
    bc1.height = 6;
    bc1.mips = 3;
    bc1.fourCC = DDSFile::fourCCOf("DXT1");
    // Block counts round up: 6 x 6 needs 2 x 2 blocks of 8 bytes, 3 x 3 and 1 x 1 need one block
    // each, so 32 + 8 + 8 = 48 bytes.
    bc1.data = lantern_test::patternBytes(48, 6);
    std::unique_ptr<gpu::RenderBuffer> upload;
    std::unique_ptr<Texture> texture;
    run([&] { texture = loadTextureFromBytes(source(), list.get(), bc1.build(), upload); });
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->format, RenderFormat::BC1_UNORM);
    EXPECT_EQ(texture->width, 8u);
    EXPECT_EQ(texture->height, 8u);
    EXPECT_EQ(texture->mipmaps, 3u);
    EXPECT_EQ(texture->memorySize, 1280u);
    // Growing the texture to whole blocks must not move any data: level 0 is bytes 0 to 31 of the
    // file and level 1 bytes 32 to 39, compared without decoding them.
    EXPECT_EQ(readLevel(*texture, 0, 8, 8, 8, 16, 2), std::vector<uint8_t>(bc1.data.begin(), bc1.data.begin() + 32));
    EXPECT_EQ(readLevel(*texture, 1, 4, 4, 4, 8, 1),
              std::vector<uint8_t>(bc1.data.begin() + 32, bc1.data.begin() + 40));

    // 5 x 3 RGBA8 with two levels, rows copied one by one.
    DDSFile rgba;
    rgba.width = 5;
    rgba.height = 3;
    rgba.mips = 2;
    rgba.dxgiFormat = 28;
    // Level 0 is 5 x 3 x 4 = 60 bytes and level 1, halved and rounded down to 2 x 1, another 8.
    rgba.data = lantern_test::patternBytes(68, 7);
    // Reuses the texture and upload variables of the BC1 case. Replacing their contents is
    // possible here because run has already waited for the earlier copies.
    run([&] { texture = loadTextureFromBytes(source(), list.get(), rgba.build(), upload); });
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->format, RenderFormat::R8G8B8A8_UNORM);
    EXPECT_EQ(readLevel(*texture, 0, 5, 3, 5, 20, 3), std::vector<uint8_t>(rgba.data.begin(), rgba.data.begin() + 60));
    EXPECT_EQ(readLevel(*texture, 1, 2, 1, 2, 8, 1), std::vector<uint8_t>(rgba.data.begin() + 60, rgba.data.end()));
}

TEST_F(ReplacementImageTest, OtherAndDamagedFilesGiveNoTexture) {
    // A complete 4 x 4 level of 64 bytes, so the format number is the reason for refusing this
    // file. The truncated copy goes back to 28, the number that loads in the test above, and lacks
    // only its last byte.
    DDSFile srgb;
    srgb.width = srgb.height = 4;
    srgb.dxgiFormat = 29;
    srgb.data = lantern_test::patternBytes(64, 8);
    DDSFile truncated = srgb;
    truncated.dxgiFormat = 28;
    truncated.data.resize(63);
    // The signature takes 8 bytes and the first chunk's length and type 4 each, which puts the
    // width at byte 16. 0x4E20 is 78 x 256 + 32 = 20000, while the pixel data remains that of a 4
    // x 4 image.
    std::vector<uint8_t> hugePNG = pngFile(4, 4, 4, lantern_test::patternBytes(64, 9));
    // The PNG header's width, big-endian at byte 16, set to 20000.
    hugePNG[16] = 0;
    hugePNG[17] = 0;
    hugePNG[18] = 0x4E;
    hugePNG[19] = 0x20;
    std::vector<uint8_t> brokenPNG = pngFile(4, 4, 4, lantern_test::patternBytes(64, 9));
    // Signature and header chunk end at byte 33, so the dimensions can still be read; the cut
    // falls inside the length and type of the chunk after them.
    brokenPNG.resize(40);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"GIF", {'G', 'I', 'F', '8', '9', 'a'}},
        {"JPEG", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'}},
        {"empty", {}},
        {"sRGB RGBA8 DDS", srgb.build()},
        {"DDS a byte short", truncated.build()},
        {"PNG of 20000 texels across", hugePNG},
        {"PNG cut short", brokenPNG},
    };
    // The list is begun and submitted although no texture is expected: the next case needs a list
    // it can begin again, and anything recorded before the refusal has finished before upload is
    // destroyed.
    for (const auto& c : cases) {
        std::unique_ptr<gpu::RenderBuffer> upload;
        list->begin();
        EXPECT_EQ(loadTextureFromBytes(source(), list.get(), c.bytes, upload), nullptr) << c.name;
        submitAndWait();
    }

    // Pixels fewer than the rows they claim.
    Texture texture;
    std::unique_ptr<gpu::RenderBuffer> upload;
    // Two rows with a pitch of 8 need 16 bytes, one more than there are. No list has been begun at
    // this point, so the size has to be refused before any command is recorded.
    const std::vector<uint8_t> pixels(15);
    EXPECT_FALSE(setRGBA32(&texture, source(), list.get(), pixels.data(), pixels.size(), 2, 2, 8, upload));
    EXPECT_EQ(texture.texture, nullptr);
}

TEST_F(ReplacementImageTest, LowMipCacheEntersNewPathsAndTheLaterRecordOfOne) {
    // The different pattern seeds make the readback show which record a level came from. The
    // blocks are four BC1 blocks of 8 bytes, a full 8 x 8 level.
    const std::vector<uint8_t> first = lantern_test::patternBytes(4 * 4 * 4, 10);
    const std::vector<uint8_t> later = lantern_test::patternBytes(4 * 4 * 4, 11);
    const std::vector<uint8_t> small = lantern_test::patternBytes(2 * 2 * 4, 12);
    const std::vector<uint8_t> blocks = lantern_test::patternBytes(2 * 2 * 8, 13);
    std::vector<uint8_t> file;
    // The first and third records name one path, once with a backslash and once with a slash, and
    // also mix versions 3 and 2. They have to meet under tex/a.png, with the third record's
    // contents.
    appendRecord(file, 3, 4, 4, 28, "tex\\a.png", {first, small}, {16, 8});
    appendRecord(file, 3, 8, 8, 71, "known.dds", {blocks}, {16});
    appendRecord(file, 2, 4, 4, 28, "tex/a.png", {later, small}, {16, 8});
    appendRecord(file, 3, 8, 8, 71, "bc.dds", {blocks}, {16});

    LowMipCacheTextureMap textures;
    // An entry that exists before the cache file is read. Its texture object is empty and must
    // remain the same object, although the file has a record for that path.
    textures["known.dds"] = {std::make_unique<Texture>(), true};
    Texture* known = textures["known.dds"].texture.get();
    // Starts above zero to show that the loader adds to the total instead of setting it.
    uint64_t total = 7;
    std::unique_ptr<gpu::RenderBuffer> upload;
    bool loaded = false;
    run([&] { loaded = setLowMipCache(source(), list.get(), file.data(), file.size(), upload, textures, total); });
    ASSERT_TRUE(loaded);
    ASSERT_EQ(textures.size(), 3u);
    EXPECT_EQ(textures["known.dds"].texture.get(), known);
    const Texture& a = *textures["tex/a.png"].texture;
    EXPECT_FALSE(textures["tex/a.png"].transitioned);
    // Low-mip textures count the bytes stored in the file, 64 and 16, not rows padded to 256 as
    // the PNG sizes do.
    EXPECT_EQ(a.memorySize, 64u + 16u);
    EXPECT_EQ(a.mipmaps, 2u);
    EXPECT_EQ(textures["bc.dds"].texture->format, RenderFormat::BC1_UNORM);
    // Only what ends up in the map is added: 80 for the later tex/a.png and 32 for bc.dds. The
    // replaced first record and the skipped known.dds add nothing.
    EXPECT_EQ(total, 7u + 80u + 32u);
    // Level 0 is the one that tells the two records apart, as both carry the same small level.
    EXPECT_EQ(readLevel(a, 0, 4, 4, 4, 16, 4), later);
    EXPECT_EQ(readLevel(a, 1, 2, 2, 2, 8, 2), small);
    EXPECT_EQ(readLevel(*textures["bc.dds"].texture, 0, 8, 8, 8, 16, 2), blocks);
}

TEST_F(ReplacementImageTest, ADamagedLowMipRecordDropsTheWholeFile) {
    const std::vector<uint8_t> level = lantern_test::patternBytes(64, 14);
    std::vector<uint8_t> good;
    // This record is valid and comes first in the file, so the cases that append to it also show
    // that a good record is not kept when a later one is damaged.
    appendRecord(good, 3, 4, 4, 28, "a.png", {level}, {16});
    const auto withSecond = [&](uint32_t version, uint32_t width, uint32_t dxgi, uint32_t pitch,
                                std::vector<uint8_t> second) {
        std::vector<uint8_t> file = good;
        appendRecord(file, version, width, 4, dxgi, "b.png", {std::move(second)}, {pitch});
        return file;
    };
    std::vector<uint8_t> truncated = withSecond(3, 4, 28, 16, level);
    truncated.pop_back();
    // With four RGBA8 texels a row needs 16 bytes, so a pitch of 8 is too short, and four such
    // rows need 64 bytes, so 48 are too few. The last case keeps 20 bytes of a 28-byte header.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"version 4", withSecond(4, 4, 28, 16, level)},
        {"level past the file's end", truncated},
        {"pitch shorter than a row", withSecond(3, 4, 28, 8, level)},
        {"level smaller than its rows", withSecond(3, 4, 28, 16, std::vector<uint8_t>(48))},
        {"sRGB RGBA8", withSecond(3, 4, 29, 16, level)},
        {"wider than 16384", withSecond(3, 20000, 28, 80000, level)},
        {"header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 20)},
    };
    for (const auto& c : cases) {
        LowMipCacheTextureMap textures;
        uint64_t total = 0;
        std::unique_ptr<gpu::RenderBuffer> upload;
        list->begin();
        EXPECT_FALSE(setLowMipCache(source(), list.get(), c.bytes.data(), c.bytes.size(), upload, textures, total))
            << c.name;
        submitAndWait();
        // A refused file must leave both outputs as they were: no texture from the good first
        // record and nothing added to the total.
        EXPECT_TRUE(textures.empty()) << c.name;
        EXPECT_EQ(total, 0u) << c.name;
    }
    LowMipCacheTextureMap textures;
    uint64_t total = 0;
    std::unique_ptr<gpu::RenderBuffer> upload;
    // No bytes at all count as a file without records, which succeeds. The list has not been begun
    // here, so nothing may be recorded either.
    EXPECT_TRUE(setLowMipCache(source(), list.get(), nullptr, 0, upload, textures, total));
}
