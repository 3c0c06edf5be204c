// A texture pack from end to end, as a folder and as a zip archive made
// here: its database resolves entries to PNG and DDS files, the images and
// the low-mip cache load onto the GPU, and the texture map draws the
// replacement of a cached texture with its scale.
#include "temp_directory.hpp"
#include "pack_images.hpp"
#include "velmor_test/vulkan_fixture.hpp"

#include <lantern/filesystem/lantern_filesystem_directory.hpp>
#include <lantern/filesystem/lantern_filesystem_zip.hpp>
#include <lantern/textures/lantern_replacement_image.hpp>
#include <lantern/textures/lantern_texture_map.hpp>

#include <nlohmann/json.hpp>
#include <zip.h>

#include <map>
#include <string>
#include <vector>

using namespace Lantern;
using lantern_test::ddsFile;
using lantern_test::pngFile;
namespace fs = std::filesystem;

namespace {

// Each entry covers one outcome of path resolution. The first names a file without its extension,
// the second is found by a file named after its hash, and the third has no file at all and must
// come back as missing. Only the second sets a shift, and only its file matches the preload
// filter, so the first shows the defaults: a half shift and streaming.
constexpr char Database[] = R"({
    "configuration": {"configurationVersion": 3, "hashVersion": 5, "autoPath": "lantern"},
    "textures": [
        {"path": "tex/grass", "hashes": {"lantern": "00000000000000a1", "rice": ""}},
        {"path": "", "hashes": {"lantern": "00000000000000a2", "rice": ""}, "shift": "none"},
        {"path": "tex/missing", "hashes": {"lantern": "00000000000000a3", "rice": ""}}
    ],
    "operationFilters": [{"wildcard": "ui/*", "operation": "preload"}],
    "shiftFilters": [],
    "extraFiles": []
})";

// One low-mip record of a 4 x 4 RGBA8 level for the given path.
std::vector<uint8_t> lowMipFile(const std::string& path) {
    std::vector<uint8_t> file;
    // Appends a value lowest byte first whatever the host's byte order, so 28 becomes 1C 00 00 00.
    const auto u32 = [&](uint32_t value) {
        for (int i = 0; i < 4; i++) {
            file.push_back(uint8_t(value >> (8 * i)));
        }
    };
    for (const uint32_t value : {0x434D4F4Cu, 3u, 4u, 4u, 28u, 1u, uint32_t(path.size()), 64u, 16u}) {
        u32(value);
    }
    file.insert(file.end(), path.begin(), path.end());
    // Pads with zeros so that the level starts at byte 512. The nine words take 36 bytes and the
    // 13 characters of tex\grass.dds end at 49. A path over 476 characters would be cut here.
    file.resize(512);
    const std::vector<uint8_t> level = lantern_test::patternBytes(64, 5);
    file.insert(file.end(), level.begin(), level.end());
    return file;
}

// Holds the same files as two packs, so one test body can check both file systems. The test has to
// call SetUpPacks itself before it uses the packs, as the name is not one that GoogleTest calls.
class TexturePackTest : public velmor_test::VulkanTest {
protected:
    void SetUpPacks() {
        // Both a PNG and a DDS exist for tex/grass, so resolving has to choose, and the test
        // expects the DDS. The size less one leaves the string's terminating zero out of the JSON
        // file.
        files = {
            {"lantern.json", std::vector<uint8_t>(Database, Database + sizeof(Database) - 1)},
            {"tex/grass.png", pngFile(8, 8)},
            {"tex/grass.dds", ddsFile()},
            {"ui/00000000000000A2.png", pngFile(16, 8)},
            {"lantern-low-mip-cache.bin", lowMipFile("tex\\grass.dds")},
        };
        const fs::path folder = directory / "pack";
        const fs::path archivePath = directory / "pack.ltz";
        int error = 0;
        zip_t* archive = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (const auto& [name, bytes] : files) {
            fs::create_directories((folder / name).parent_path());
            lantern_test::writeFile(folder / name, std::string(bytes.begin(), bytes.end()));
            // The final 0 leaves the bytes owned by the map. libzip reads them only in zip_close,
            // so the map must stay unchanged until then.
            zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
            // The pack/ prefix matches the base folder given to FileSystemZip below, so both packs
            // answer to the same relative paths.
            const zip_int64_t index = zip_file_add(archive, ("pack/" + name).c_str(), source, ZIP_FL_ENC_UTF_8);
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        }
        // Closing is what writes the archive, so it must come before the zip pack is opened.
        ASSERT_EQ(zip_close(archive), 0);
        packs.push_back(std::make_unique<FileSystemDirectory>(folder));
        packs.push_back(FileSystemZip::create(archivePath, "pack"));
        ASSERT_NE(packs.back(), nullptr);
    }

    // Returns only once the GPU has finished the copy. The caller owns the upload buffer. A failed
    // read is an EXPECT because ASSERT cannot be used in a function that returns a value; the
    // caller checks the texture for null.
    std::unique_ptr<Texture> load(const FileSystem& pack, const std::string& path,
                                  std::unique_ptr<gpu::RenderBuffer>& upload) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(pack.load(path, bytes)) << path;
        list->begin();
        std::unique_ptr<Texture> texture = loadTextureFromBytes({device.get()}, list.get(), bytes, upload);
        submitAndWait();
        return texture;
    }

    // Declared first so that it is destroyed last, after the packs that read from it.
    lantern_test::TempDirectory directory;
    std::map<std::string, std::vector<uint8_t>> files;
    std::vector<std::unique_ptr<FileSystem>> packs;
};

} // namespace

TEST_F(TexturePackTest, FolderAndZippedPacksReplaceTexturesByHash) {
    SetUpPacks();
    for (const std::unique_ptr<FileSystem>& pack : packs) {
        SCOPED_TRACE(pack == packs.front() ? "folder" : "zip");
        std::vector<uint8_t> databaseBytes;
        ASSERT_TRUE(pack->load(ReplacementDatabaseFilename, databaseBytes));
        const ReplacementDatabase database =
            nlohmann::json::parse(databaseBytes.begin(), databaseBytes.end()).get<ReplacementDatabase>();

        ReplacementResolvedPathMap resolved;
        std::vector<uint64_t> missing;
        std::unordered_set<std::string> preload;
        database.resolvePaths(*pack, 0, resolved, false, &missing, &preload);
        ASSERT_EQ(resolved.size(), 2u);
        EXPECT_EQ(resolved.at(0xA1).relativePath, "tex/grass.dds");
        EXPECT_EQ(resolved.at(0xA1).operation, ReplacementOperation::Stream);
        EXPECT_EQ(resolved.at(0xA1).shift, ReplacementShift::Half);
        EXPECT_EQ(resolved.at(0xA2).relativePath, "ui/00000000000000A2.png");
        EXPECT_EQ(resolved.at(0xA2).operation, ReplacementOperation::Preload);
        EXPECT_EQ(resolved.at(0xA2).shift, ReplacementShift::None);
        EXPECT_EQ(missing, std::vector<uint64_t>{0xA3});
        EXPECT_EQ(preload, std::unordered_set<std::string>{"ui/00000000000000A2.png"});

        // A new map for each pack, so the pool sizes checked at the end count this pack's textures
        // alone.
        TextureMap textureMap(TextureMapSettings{});
        ReplacementMap& replacementMap = textureMap.replacementMap;
        replacementMap.addPack(nullptr, resolved, database.configuration.hashVersion, preload);

        std::vector<uint8_t> lowMipBytes;
        ASSERT_TRUE(pack->load(ReplacementLowMipCacheFilename, lowMipBytes));
        std::unique_ptr<gpu::RenderBuffer> lowMipUpload;
        uint64_t lowMipTotal = 0;
        list->begin();
        ASSERT_TRUE(setLowMipCache({device.get()}, list.get(), lowMipBytes.data(), lowMipBytes.size(), lowMipUpload,
                                   replacementMap.lowMipCacheTextures, lowMipTotal));
        submitAndWait();
        // The record was written with a backslash in its path, yet it is found under the forward
        // slash that the resolved paths use.
        ASSERT_TRUE(replacementMap.lowMipCacheTextures.contains("tex/grass.dds"));
        // Counts the level's 4 x 4 x 4 bytes, not the 576 bytes of the whole file.
        EXPECT_EQ(lowMipTotal, 64u);

        std::unique_ptr<gpu::RenderBuffer> uploads[2];
        std::vector<std::unique_ptr<Texture>> discarded;
        std::unique_ptr<Texture> grassImage = load(*pack, "tex/grass.dds", uploads[0]);
        std::unique_ptr<Texture> uiImage = load(*pack, "ui/00000000000000A2.png", uploads[1]);
        ASSERT_NE(grassImage, nullptr);
        ASSERT_NE(uiImage, nullptr);
        EXPECT_EQ(grassImage->format, gpu::RenderFormat::BC1_UNORM);
        EXPECT_EQ(grassImage->mipmaps, 2u);
        EXPECT_EQ(uiImage->format, gpu::RenderFormat::R8G8B8A8_UNORM);
        // Ownership moves into the map; the plain pointers returned are used below for the
        // replacement and the memory sums.
        Texture* grass = replacementMap.addLoadedTexture(std::move(grassImage), 0, "tex/grass.dds", true, discarded);
        Texture* ui =
            replacementMap.addLoadedTexture(std::move(uiImage), 0, "ui/00000000000000A2.png", false, discarded);

        auto cached = std::make_unique<Texture>();
        // The scale checked below depends on this size. Its sides differ, so mixing up width and
        // height would show.
        cached->width = 32;
        cached->height = 16;
        textureMap.add(0xA1, 1, std::move(cached));
        textureMap.replace(0xA1, grass, resolved.at(0xA1).shift == ReplacementShift::Half, true);
        uint32_t index = 0;
        interop::float2 scale;
        interop::float3 dimensions;
        bool replaced = false;
        bool hasMipmaps = false;
        bool shifted = false;
        ASSERT_TRUE(textureMap.use(0xA1, 2, index, scale, dimensions, replaced, hasMipmaps, shifted));
        EXPECT_TRUE(replaced && hasMipmaps && shifted);
        EXPECT_EQ(scale.x, 2.0f);
        EXPECT_EQ(scale.y, 2.0f);
        // The UI image counts in both pools although no cached texture was replaced by it.
        EXPECT_EQ(replacementMap.usedPoolSize, grass->memorySize + ui->memorySize);
        EXPECT_EQ(replacementMap.cachedPoolSize, grass->memorySize + ui->memorySize);
        EXPECT_TRUE(discarded.empty());
    }
}
