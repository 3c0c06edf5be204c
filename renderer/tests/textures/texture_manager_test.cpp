// Texture uploads keyed by hash, and the dump files for pack authors.
#include "renderer_harness.hpp"
#include "temp_directory.hpp"

#include <lantern/textures/lantern_texture_manager.hpp>
#include <lantern/textures/lantern_tmem_hasher.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cinttypes>
#include <cstdio>

using namespace Lantern;
using lantern_test::RendererHarness;
using lantern_test::TempDirectory;

namespace {

// The fields left at zero place the tile at TMEM word 0. A line counts 8-byte words: 8 texels of
// 16 bits take 16 bytes, so a width of 8 goes with a line of 2.
LoadTile tile16(uint16_t line) {
    LoadTile tile{};
    tile.siz = 2;
    tile.line = line;
    return tile;
}

} // namespace

TEST(TextureManagerTest, EachTextureIsQueuedOnceUntilEvicted) {
    RendererHarness h;
    TextureManager& manager = h.state.textureManager;
    h.rdp().tmem[0] = 0x42;
    // The argument after nullptr goes from 1 to 2 to 3 over the uploads below, while TMEM, tile
    // and size stay the same. The hash therefore has to stay the same too, and the set keeps a
    // single entry.
    const uint64_t hash = manager.uploadTexture(&h.state, tile16(2), nullptr, 1, 8, 4, 0);
    EXPECT_EQ(hash, TMEMHasher::hash(h.rdp().tmem, tile16(2), 8, 4, 0, TMEMHasher::CurrentHashVersion));
    EXPECT_EQ(manager.uploadTexture(&h.state, tile16(2), nullptr, 2, 8, 4, 0), hash);
    EXPECT_EQ(manager.hashSet.size(), 1u);

    // The hash 12345 was never uploaded. Removing it along with a known one must do no harm.
    manager.removeHashes({hash, 12345});
    EXPECT_TRUE(manager.hashSet.empty());
    manager.uploadTexture(&h.state, tile16(2), nullptr, 3, 8, 4, 0);
    EXPECT_EQ(manager.hashSet.count(hash), 1u);

    // A raw upload is identified by its byte range, here 256 bytes from 2048, and not by the tile
    // handed in with it.
    const uint64_t raw = manager.uploadTMEM(&h.state, tile16(2), nullptr, 3, 2048, 256, 0, 0, 0);
    EXPECT_EQ(raw, TMEMHasher::hashRaw(h.rdp().tmem, 2048, 256));
    manager.uploadEmpty(&h.state, nullptr, 3, 16, 16, 0xABCD);
    // One entry each for the tile texture, the raw range and the empty texture.
    EXPECT_EQ(manager.hashSet.size(), 3u);
}

TEST(TextureManagerTest, DumpsTheTextureItsSourceAndItsTileOnce) {
    RendererHarness h;
    TempDirectory dumps;
    h.state.textureDumpDirectory = dumps.path;
    // Each word gets a different value, so bytes dumped from a wrong address would fail the
    // comparison with console memory further down.
    for (uint32_t i = 0; i < 4096; i += 4) {
        h.writeWord(0x10000 + i, 0x01020304u + i);
    }
    // The texture came from a block load of 64 texels at 16 bits.
    LoadOperation& op = h.rdp().tmemLoadOperations[0];
    op.type = LoadOperation::Type::Block;
    op.texture = {0x10000, 0, 2, 64};
    op.tile = tile16(4);
    // The last texel is counted in: 0 to 63 makes the 64 texels of the load.
    op.tile.lrs = 63;

    const LoadTile tile = tile16(4);
    const uint64_t hash = h.state.textureManager.uploadTexture(&h.state, tile, nullptr, 1, 32, 8, 0);
    char name[32];
    std::snprintf(name, sizeof(name), "%016" PRIx64 ".v5", hash);
    const std::string base = name;

    EXPECT_EQ(lantern_test::readFile(dumps / (base + ".tmem")).size(), 4096u);
    // Console memory as it lies there: height rows of the image's 128-byte
    // rows, more than height × line × 8.
    const std::vector<uint8_t> ram = lantern_test::readFile(dumps / (base + ".rice.rdram"));
    EXPECT_EQ(ram.size(), 8u * 128);
    EXPECT_TRUE(std::equal(ram.begin(), ram.end(), h.ram.rdram() + 0x10000));

    const std::string source = lantern_test::readText(dumps / (base + ".rice.json"));
    const nlohmann::json parsed = nlohmann::json::parse(source);
    EXPECT_EQ(parsed["type"], "Block");
    EXPECT_EQ(parsed["texture"]["width"], 64);
    EXPECT_EQ(parsed["tile"]["lrs"], 63);
    // The 18 characters are the brace, the line break, four spaces, the quoted key, the colon, a
    // space and the second brace. They pin the indentation to four spaces, which parsing alone
    // would not notice.
    EXPECT_EQ(source.substr(0, 18), "{\n    \"texture\": {");
    EXPECT_EQ(source.back(), '\n');
    const nlohmann::json described = nlohmann::json::parse(lantern_test::readText(dumps / (base + ".tile.json")));
    // The upload passed 0 as its last argument, so no palette is described and no palette file may
    // appear.
    EXPECT_EQ(described["tlut"], "None");
    EXPECT_EQ(described["height"], 8);
    EXPECT_FALSE(std::filesystem::exists(dumps / (base + ".rice.palette.json")));

    // A second upload of the same texture writes nothing again.
    std::filesystem::remove(dumps / (base + ".tmem"));
    h.state.textureManager.uploadTexture(&h.state, tile, nullptr, 2, 32, 8, 0);
    EXPECT_FALSE(std::filesystem::exists(dumps / (base + ".tmem")));
}
