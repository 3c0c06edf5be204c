// The texture cache on the GPU: TMEM uploads decoded by the upload thread
// and published by hash, eviction by age while holders keep textures alive,
// and texture packs made here (a folder and a zip archive, PNG and DDS
// images) replacing the cached textures, streamed within the pool, saved
// and edited.
#include "temp_directory.hpp"
#include "pack_images.hpp"
#include "vertex_pass_fixture.hpp"

#include <lantern/textures/lantern_texture_cache.hpp>
#include <lantern/textures/lantern_tmem_hasher.hpp>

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

using PackFiles = std::map<std::string, std::vector<uint8_t>>;

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

// The database keys textures by this text rather than by number; 0xB1 is stored as
// 00000000000000b1, padded to sixteen digits.
std::string hashText(uint64_t hash) { return ReplacementDatabase::hashToString(hash); }

// A database whose entries name files by path; operations by wildcard.
std::vector<uint8_t> database(uint32_t hashVersion, const std::vector<std::pair<uint64_t, std::string>>& entries,
                              const std::string& operationFilters = "[]") {
    nlohmann::json textures = nlohmann::json::array();
    // In a braced list nlohmann::json makes an object when each element is a pair starting with a
    // string, so an entry becomes an object with path and hashes. Starting from json::array()
    // keeps the list an array even when entries is empty.
    for (const auto& [hash, path] : entries) {
        textures.push_back({{"path", path}, {"hashes", {{"lantern", hashText(hash)}, {"rice", ""}}}});
    }
    // The filters arrive as JSON text and are parsed before being embedded; inserted as a string
    // they would be one quoted value instead of a list. Malformed text throws and fails the test.
    const nlohmann::json document = {
        {"configuration", {{"configurationVersion", 3}, {"hashVersion", hashVersion}, {"autoPath", "lantern"}}},
        {"textures", textures},
        {"operationFilters", nlohmann::json::parse(operationFilters)},
        {"shiftFilters", nlohmann::json::array()},
        {"extraFiles", nlohmann::json::array()}};
    return bytesOf(document.dump());
}

// The wildcard is pasted in without escaping, so it must not contain quotes or backslashes. With
// the operation set for a pack, the hash version test finds its replacements as soon as the
// uploads are waited for, without calling applyStreams.
std::string stall(const std::string& wildcard) {
    return R"([{"wildcard": ")" + wildcard + R"(", "operation": "stall"}])";
}

void writeFolder(const fs::path& folder, const PackFiles& files) {
    for (const auto& [name, bytes] : files) {
        // Names may contain subfolders, as in tex/one.png. Creating the parent of the full path
        // makes these and the pack's own folder, and does nothing when they exist.
        fs::create_directories((folder / name).parent_path());
        lantern_test::writeFile(folder / name, std::string(bytes.begin(), bytes.end()));
    }
}

// A failed ASSERT in here returns from this helper only; the calling test is marked as failed but
// carries on.
void writeZip(const fs::path& path, const PackFiles& files) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : files) {
        // The last argument, 0, leaves ownership of the bytes with the caller. libzip reads them
        // when the archive is closed, so files must stay unchanged until zip_close below returns.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

// An I8 load of 8 x 2 texels, one 64-bit word per row.
LoadTile intensityTile() {
    // The braces zero the fields that are not set here. One 64-bit word per line is 8 bytes, just
    // what 8 one-byte texels need, so the rows lie back to back in TMEM.
    LoadTile tile{};
    tile.fmt = 4;
    tile.siz = 1;
    tile.line = 1;
    return tile;
}

// What one lookup returned. The texture pointer is borrowed from the cache and holds nothing
// alive: once the texture is evicted it stays valid only while the cache is locked.
struct Use {
    bool found = false;
    uint32_t index = 0;
    interop::float2 scale;
    interop::float3 dimensions;
    bool replaced = false;
    bool hasMipmaps = false;
    bool shifted = false;
    Texture* texture = nullptr;
};

class TextureCacheTest : public lantern_test::VertexPassTest {
protected:
    // The base class goes first because the cache is built from its device, worker and shader
    // library. The copy worker comes before the cache, which is given a plain pointer to it.
    void SetUp() override {
        VertexPassTest::SetUp();
        copyWorker = std::make_unique<RenderWorker>(device.get(), "Texture Copy", gpu::RenderCommandListType::COPY);
        cache = std::make_unique<TextureCache>(worker.get(), copyWorker.get(), 1, library.get());
    }

    // The reverse of SetUp: the cache goes while both workers it points to still exist, and the
    // device is left to the base class at the end.
    void TearDown() override {
        cache.reset();
        copyWorker.reset();
        VertexPassTest::TearDown();
    }

    // A decoded texture of 8 x 2 texels (or given bytes) published at frame.
    void uploadDecoded(uint64_t hash, uint64_t frame, const std::vector<uint8_t>& tmem) {
        // The final true asks for decoding on the GPU; with false, as the tests below pass for raw
        // TMEM, the entry is published without a decoded image. The hash is whatever the caller
        // says and is not compared with the bytes here.
        cache->queueGPUUploadTMEM(hash, frame, tmem.data(), int32_t(tmem.size()), 8, 2, 0, intensityTile(), true);
        cache->waitForGPUUploads();
    }

    // Whatever the stream threads finished is applied by the time this
    // returns: their results are queued before they go idle, and the pass
    // of a later upload comes after the pass that takes them.
    void applyStreams() {
        cache->waitForAllStreamThreads(false);
        // The upload only serves to make the upload thread run one more pass, so it carries no
        // bytes. Its hash must be new each time, hence the increment: the first call uses the
        // start value and the second one more. The fillers stay in the cache as 1 x 1 entries of
        // frame 1.
        cache->queueGPUUploadTMEM(nextFillerHash++, 1, nullptr, 0, 1, 1, 0, LoadTile{}, false);
        cache->waitForGPUUploads();
    }

    // Looking a texture up also counts as using it in that frame, which postpones its eviction.
    // Tests that depend on age therefore have to pass the frame themselves instead of taking the
    // default.
    Use use(uint64_t hash, uint64_t frame = 1) {
        Use result;
        result.found = cache->useTextureHeld(hash, frame, result.index, result.scale, result.dimensions,
                                             result.replaced, result.hasMipmaps, result.shifted, result.texture);
        return result;
    }

    std::vector<uint8_t> readRGBA(const Texture& texture, uint32_t width, uint32_t height) {
        // Rows are 64 texels of 4 bytes, 256 bytes apart, so texel x, y is found at y * 256 + x *
        // 4. The width must not exceed 64, and bytes past it in a row are not written by the copy.
        auto readback = makeBuffer(uint64_t(256) * height, gpu::RenderHeapType::READBACK);
        list->begin();
        const gpu::RenderTextureBarrier toRead = {texture.texture.get(), gpu::RenderTextureLayout::COPY_SOURCE};
        list->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &toRead, 1);
        list->copyTextureRegion(gpu::RenderTextureCopyLocation::PlacedFootprint(
                                    readback.get(), gpu::RenderFormat::R8G8B8A8_UNORM, width, height, 1, 64),
                                gpu::RenderTextureCopyLocation::Subresource(texture.texture.get(), 0));
        // The cache still owns this texture, so it is returned to the shader-read layout after the
        // copy.
        const gpu::RenderTextureBarrier back = {texture.texture.get(), gpu::RenderTextureLayout::SHADER_READ};
        list->barriers(gpu::RenderBarrierStage::COPY, nullptr, 0, &back, 1);
        submitAndWait();
        return readBuffer<uint8_t>(readback.get(), size_t(256) * height);
    }

    uint64_t poolUsed() {
        uint64_t used = 0, cached = 0, limit = 0;
        cache->getReplacementPoolStats(used, cached, limit);
        return used;
    }

    // Takes its own snapshot of the pool, as poolUsed does. Comparing the two only makes sense
    // while nothing is streaming, which is why the tests call applyStreams before it.
    uint64_t poolCached() {
        uint64_t used = 0, cached = 0, limit = 0;
        cache->getReplacementPoolStats(used, cached, limit);
        return cached;
    }

    std::unique_ptr<RenderWorker> copyWorker;
    std::unique_ptr<TextureCache> cache;
    // Destroyed with the fixture, after TearDown has released the cache, so the packs' files
    // outlast the cache that reads them.
    lantern_test::TempDirectory directory;
    // Starts far above the hashes the tests use, so that a filler never takes the place of a
    // texture under test.
    uint64_t nextFillerHash = 0xF000000000000000ull;
};

} // namespace

TEST_F(TextureCacheTest, UploadsAreDecodedOnTheGPUAndPublishedByHash) {
    std::vector<uint8_t> tmem(TextureCache::TMEMBytes);
    // The sixteen bytes of the two rows all differ, 0x03, 0x13 and so on to 0xF3, so a texel taken
    // from the wrong place shows up. The rest of TMEM stays zero.
    for (uint32_t i = 0; i < 16; i++) {
        tmem[i] = uint8_t(0x10 * i + 3);
    }
    uploadDecoded(0xA1, 5, tmem);
    // A raw TMEM texture and a placeholder without bytes are published, but
    // nothing is decoded for them.
    cache->queueGPUUploadTMEM(0xB2, 5, tmem.data(), int32_t(tmem.size()), 8, 2, 0, LoadTile{}, false);
    cache->queueGPUUploadTMEM(0xC3, 5, nullptr, 0, 16, 16, 0, LoadTile{}, false);
    cache->waitForGPUUploads();

    const Use decoded = use(0xA1);
    ASSERT_TRUE(decoded.found);
    EXPECT_FALSE(decoded.replaced);
    EXPECT_EQ(decoded.dimensions.x, 8.0f);
    EXPECT_EQ(decoded.dimensions.y, 2.0f);
    ASSERT_NE(decoded.texture, nullptr);
    EXPECT_EQ(decoded.texture->creationFrame, 5u);
    EXPECT_EQ(decoded.texture->format, gpu::RenderFormat::R8G8B8A8_UNORM);
    // An intensity texel fills all four channels; the odd row's words are
    // swapped in TMEM, so its texel s lies at byte 8 + (s ^ 4).
    const std::vector<uint8_t> pixels = readRGBA(*decoded.texture, 8, 2);
    for (uint32_t t = 0; t < 2; t++) {
        for (uint32_t s = 0; s < 8; s++) {
            // For texel 2 of row 1 this is byte 8 + (2 ^ 4) = 14, which holds 0xE3. Row 0 is read
            // in plain order.
            const uint8_t intensity = tmem[t * 8 + (t == 1 ? (s ^ 4) : s)];
            for (uint32_t channel = 0; channel < 4; channel++) {
                EXPECT_EQ(pixels[t * 256 + s * 4 + channel], intensity) << "texel " << s << "," << t;
            }
        }
    }

    const Use raw = use(0xB2);
    ASSERT_TRUE(raw.found);
    // The raw entry has its TMEM texture but no decoded one, while the placeholder after it has
    // neither and still reports the dimensions it was queued with.
    EXPECT_EQ(raw.texture->texture, nullptr);
    EXPECT_NE(raw.texture->tmem, nullptr);
    const Use empty = use(0xC3);
    ASSERT_TRUE(empty.found);
    EXPECT_EQ(empty.texture->texture, nullptr);
    EXPECT_TRUE(empty.texture->bytesTMEM.empty());
    EXPECT_EQ(empty.dimensions.x, 16.0f);

    // A miss must leave nothing usable behind: no texture, and index 0.
    const Use absent = use(0xD4);
    EXPECT_FALSE(absent.found);
    EXPECT_EQ(absent.texture, nullptr);
    EXPECT_EQ(absent.index, 0u);
}

TEST_F(TextureCacheTest, UploadsQueuedDuringAPassAreWaitedForToo) {
    std::vector<uint8_t> tmem(TextureCache::TMEMBytes, 9);
    // Forty uploads queued one by one are likely to spread over several passes, and the single
    // wait must cover them all. Their bytes are identical, but entries are kept by hash, so forty
    // are expected.
    for (uint64_t hash = 1; hash <= 40; hash++) {
        cache->queueGPUUploadTMEM(hash, 1, tmem.data(), int32_t(tmem.size()), 8, 2, 0, intensityTile(), true);
    }
    cache->waitForGPUUploads();
    for (uint64_t hash = 1; hash <= 40; hash++) {
        EXPECT_TRUE(use(hash).found) << hash;
    }
}

TEST_F(TextureCacheTest, EvictionFollowsUseAndWaitsForHolders) {
    const std::vector<uint8_t> tmem(TextureCache::TMEMBytes, 1);
    uploadDecoded(0xE1, 100, tmem);
    uploadDecoded(0xE2, 100, tmem);
    // The first texture is in use for 0 frames and the second for 4, both below the minimum of 8.
    // They would expire at 100 + 8 = 108 and 104 + 8 = 112, so frame 108 takes only the first.
    use(0xE1, 100);
    use(0xE2, 104);
    std::vector<uint64_t> evicted;
    // Unused textures live on for as long as they were in use before, at
    // least 8 frames and at most 128.
    EXPECT_FALSE(cache->evict(107, evicted));
    EXPECT_TRUE(cache->evict(108, evicted));
    // The list holds the result of the latest call alone: further down it contains just 0xE2,
    // without the 0xE1 found here.
    EXPECT_EQ(evicted, std::vector<uint64_t>{0xE1});

    // In use from frame 100 to 300, the texture has earned 200 frames, which are cut to 128. It
    // therefore survives frame 427 and goes at 300 + 128 = 428.
    const Use held = use(0xE2, 300);
    ASSERT_TRUE(held.found);
    // Taken before the eviction: while the lock count is above zero, an evicted texture leaves the
    // hash lookup but its object is kept in a list. That is what keeps held.texture valid below.
    cache->incrementLock();
    EXPECT_FALSE(cache->evict(427, evicted));
    EXPECT_TRUE(cache->evict(428, evicted));
    EXPECT_EQ(evicted, std::vector<uint64_t>{0xE2});
    uint32_t index = 7;
    EXPECT_FALSE(cache->useTexture(0xE2, 428, index));
    {
        // The inner block gives the mutex back before decrementLock, which empties the very list
        // that is examined here.
        std::lock_guard lock(cache->textureMapMutex);
        ASSERT_FALSE(cache->textureMap.evictedTextures.empty());
        EXPECT_EQ(cache->textureMap.evictedTextures.back().get(), held.texture) << "kept while held";
    }
    cache->decrementLock();
    std::lock_guard lock(cache->textureMapMutex);
    EXPECT_TRUE(cache->textureMap.evictedTextures.empty());
}

TEST_F(TextureCacheTest, FolderAndZippedPacksReplaceByHashTheLastPackWinning) {
    const fs::path folder = directory / "first";
    const fs::path archive = directory / "second.ltz";
    // Database paths leave out the extension: tex/one finds tex/one.png and tex/two finds
    // tex/two.dds. Both packs have an entry for 0xA1, while only this one has 0xA2.
    writeFolder(folder, {{"lantern.json", database(5, {{0xA1, "tex/one"}, {0xA2, "tex/two"}}, stall("*"))},
                         {"tex/one.png", pngFile(16, 4)},
                         {"tex/two.dds", ddsFile()}});
    writeZip(archive, {{"lantern.json", database(5, {{0xA1, "b/one"}}, stall("*"))}, {"b/one.png", pngFile(32, 8)}});
    const std::vector<uint8_t> tmem(TextureCache::TMEMBytes, 2);
    // One texture is cached before the packs load, one after.
    uploadDecoded(0xA1, 1, tmem);
    // Order in the list is priority: for a hash found in both packs the archive wins, because it
    // comes last.
    ASSERT_TRUE(cache->loadReplacementDirectories({{folder, ""}, {archive, ""}}));
    uploadDecoded(0xA2, 1, tmem);
    applyStreams();

    const Use one = use(0xA1);
    ASSERT_TRUE(one.replaced) << "the later pack's image";
    // The images differ in size to show which pack was used. The original is 8 x 2, so the
    // archive's 32 x 8 gives a scale of 4 both ways; the folder's 16 x 4 would give 2.
    EXPECT_EQ(one.texture->width, 32u);
    EXPECT_EQ(one.scale.x, 4.0f);
    EXPECT_EQ(one.scale.y, 4.0f);
    EXPECT_TRUE(one.shifted) << "half a texel by default";
    const Use two = use(0xA2);
    ASSERT_TRUE(two.replaced) << "the earlier pack still replaces what the later one lacks";
    EXPECT_EQ(two.texture->format, gpu::RenderFormat::BC1_UNORM);
    EXPECT_TRUE(two.hasMipmaps);
    EXPECT_EQ(two.scale.x, 8.0f);
    EXPECT_EQ(two.scale.y, 16.0f);
    EXPECT_TRUE(cache->hasReplacement(0xA1));
    EXPECT_TRUE(cache->hasReplacement(0xA2));
    EXPECT_FALSE(cache->hasReplacement(0xA3));

    // Unloading drops the replacements and the packs' tables with them.
    cache->clearReplacementDirectories();
    // The cached texture itself survives the unloading; only its replacement goes, so the lookup
    // after this pass still works but is no longer marked as replaced.
    applyStreams();
    EXPECT_FALSE(use(0xA1).replaced);
    EXPECT_FALSE(cache->hasReplacement(0xA1));
    EXPECT_EQ(poolCached(), 0u);
}

TEST_F(TextureCacheTest, OlderPacksFindTexturesByTheirOwnHashVersion) {
    std::vector<uint8_t> tmem = lantern_test::patternBytes(TextureCache::TMEMBytes, 11);
    // Rows further apart than they are long hash differently since version 2.
    LoadTile tile = intensityTile();
    // Two words make a row stride of 16 bytes, while 8 one-byte texels fill only 8.
    tile.line = 2;
    const uint64_t current = TMEMHasher::hash(tmem.data(), tile, 8, 2, 0, TMEMHasher::CurrentHashVersion);
    const uint64_t version1 = TMEMHasher::hash(tmem.data(), tile, 8, 2, 0, 1);
    // Without a difference between the two hashes the pack's entry would match directly and the
    // rehashing would not be exercised.
    ASSERT_NE(current, version1);
    const uint64_t rawHash = 0x5151;
    const fs::path folder = directory / "old";
    writeFolder(folder, {{"lantern.json", database(1, {{version1, "decoded"}, {rawHash, "raw"}}, stall("*"))},
                         {"decoded.png", pngFile(16, 4)},
                         {"raw.png", pngFile(8, 8)}});
    // The database declares hash version 1, so a texture queued under its current hash can only be
    // matched by computing the version 1 hash from its TMEM bytes and tile.
    ASSERT_TRUE(cache->loadReplacementDirectory({folder, ""}));
    cache->queueGPUUploadTMEM(current, 1, tmem.data(), int32_t(tmem.size()), 8, 2, 0, tile, true);
    cache->queueGPUUploadTMEM(rawHash, 1, tmem.data(), int32_t(tmem.size()), 8, 8, 0, LoadTile{}, false);
    cache->waitForGPUUploads();

    EXPECT_TRUE(use(current).replaced) << "a decoded texture is rehashed in the pack's version";
    EXPECT_TRUE(use(rawHash).replaced) << "a raw TMEM texture keeps its own hash";
    // This lookup has just the number to go by, with no bytes to rehash, and the pack lists only
    // the version 1 hash.
    EXPECT_FALSE(cache->hasReplacement(current)) << "only the hash itself is asked";
}

TEST_F(TextureCacheTest, StreamingStaysWithinThePoolAndPreloadsStay) {
    // With no room in the pool, a replacement can only stay because it is drawn or preloaded, so
    // the two reasons can be told apart.
    cache->setReplacementPoolMaxSize(0);
    const fs::path folder = directory / "streamed";
    writeFolder(folder, {{"lantern.json", database(5, {{0x51, "tex/streamed"}, {0x52, "ui/preloaded"}},
                                                   R"([{"wildcard": "ui/*", "operation": "preload"}])")},
                         {"tex/streamed.png", pngFile(16, 4)},
                         {"ui/preloaded.png", pngFile(32, 8)}});
    ASSERT_TRUE(cache->loadReplacementDirectory({folder, ""}));
    applyStreams();
    const uint64_t preloadBytes = poolCached();
    EXPECT_GT(preloadBytes, 0u) << "preloaded when the pack loaded";
    EXPECT_EQ(poolUsed(), preloadBytes);

    const std::vector<uint8_t> tmem(TextureCache::TMEMBytes, 3);
    uploadDecoded(0x51, 1, tmem);
    uploadDecoded(0x52, 1, tmem);
    applyStreams();
    const Use streamed = use(0x51);
    const Use preloaded = use(0x52);
    ASSERT_TRUE(streamed.replaced);
    ASSERT_TRUE(preloaded.replaced);
    // The streamed texture is drawn, so the pool keeps it over its limit.
    EXPECT_EQ(poolCached(), preloadBytes + streamed.texture->memorySize);
    EXPECT_EQ(poolUsed(), poolCached());

    // Once no slot draws it, the next pass evicts it; the preloaded one,
    // outside the pool, stays while drawn.
    std::vector<uint64_t> evicted;
    // Only the preloaded texture is refreshed. The other was last used in frame 1, so at frame 500
    // it is 499 frames old, past the longest allowance of 128. The fillers are as old, which is
    // why the evicted list is not compared as a whole.
    cache->markTexturesUsed({0x52}, 500);
    ASSERT_TRUE(cache->evict(500, evicted));
    // Evicting the cached texture does not yet show in the pool's figures; the pass run here
    // brings them up to date.
    applyStreams();
    EXPECT_EQ(poolCached(), preloadBytes);
    EXPECT_FALSE(use(0x51).found);
    const Use still = use(0x52, 500);
    ASSERT_TRUE(still.replaced);
    // The same pointer as before shows that the image was kept and not loaded a second time.
    EXPECT_EQ(still.texture, preloaded.texture);
}

TEST_F(TextureCacheTest, LoadFailuresLeaveNoPackLoaded) {
    const fs::path folder = directory / "good";
    writeFolder(folder, {{"lantern.json", database(5, {{0xA1, "one"}})}, {"one.png", pngFile(8, 8)}});
    lantern_test::writeFile(directory / "damaged.ltz", "not an archive");
    struct Case {
        const char* name;
        std::vector<ReplacementDirectory> directories;
        const char* message;
    };
    // The good folder comes first in both lists, so the failure happens after a usable pack and
    // has to discard that one as well.
    const Case cases[] = {
        {"missing",
         {{folder, ""}, {directory / "missing", ""}},
         "Failed to identify what type of filesystem the path is.\n"},
        {"damaged zip",
         {{folder, ""}, {directory / "damaged.ltz", ""}},
         "Failed to load file system as a pack for replacements.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case, because the failed load before it has emptied the cache of
        // packs. The check after it makes sure there is something to lose.
        ASSERT_TRUE(cache->loadReplacementDirectory({folder, ""}));
        ASSERT_TRUE(cache->hasReplacement(0xA1));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(cache->loadReplacementDirectories(c.directories));
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        EXPECT_FALSE(cache->hasReplacement(0xA1));
    }

    // A database that does not parse leaves the pack loaded without
    // replacements.
    const fs::path broken = directory / "broken";
    // The text stops inside an array, so parsing fails. Unlike an unreadable pack this is only
    // reported, and the load still succeeds.
    writeFolder(broken, {{"lantern.json", bytesOf("{\"textures\": [")}});
    testing::internal::CaptureStderr();
    EXPECT_TRUE(cache->loadReplacementDirectory({broken, ""}));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("JSON parsing error: "), std::string::npos);
}

TEST_F(TextureCacheTest, SavingWritesTheDatabaseAndKeepsThePreviousOne) {
    const fs::path folder = directory / "editable";
    const std::vector<uint8_t> original = database(5, {{0xA1, "one"}});
    // A backup is already there, so saving has to replace it: afterwards the .old file holds the
    // previous database byte for byte and no .new file remains.
    writeFolder(folder,
                {{"lantern.json", original}, {"lantern.json.old", bytesOf("stale")}, {"one.png", pngFile(8, 8)}});
    ASSERT_TRUE(cache->loadReplacementDirectory({folder, ""}));
    ASSERT_TRUE(cache->saveReplacementDatabase());
    EXPECT_EQ(lantern_test::readFile(folder / "lantern.json.old"), original);
    EXPECT_FALSE(fs::exists(folder / "lantern.json.new"));
    const std::string saved = lantern_test::readText(folder / "lantern.json");
    EXPECT_EQ(saved.substr(0, 6), "{\n    ") << "indented by four spaces";
    EXPECT_EQ(saved.back(), '\n');
    // Reading the file back compares the content and not the text, since the saved file is laid
    // out differently from the compact original.
    const ReplacementDatabase reread = nlohmann::json::parse(saved).get<ReplacementDatabase>();
    ASSERT_EQ(reread.textures.size(), 1u);
    EXPECT_EQ(reread.textures[0].path, "one");
    EXPECT_EQ(reread.textures[0].hashes.lantern, hashText(0xA1));

    // Only a single folder pack is editable.
    writeZip(directory / "pack.ltz", {{"lantern.json", original}});
    // One list is a single pack in a zip archive, the other has two folders, which are the same
    // folder twice: the number of packs decides, not whether they differ. Both load normally and
    // only the edits are refused.
    const std::vector<std::vector<ReplacementDirectory>> notEditable = {{{directory / "pack.ltz", ""}},
                                                                        {{folder, ""}, {folder, ""}}};
    for (const std::vector<ReplacementDirectory>& directories : notEditable) {
        ASSERT_TRUE(cache->loadReplacementDirectories(directories));
        EXPECT_FALSE(cache->saveReplacementDatabase());
        EXPECT_FALSE(cache->addReplacement(0xA1, "one.png", ReplacementShift::None));
    }
}

TEST_F(TextureCacheTest, EditsShowWithoutReloadingThePack) {
    const fs::path folder = directory / "edited";
    // The three entries cover the ways to resolve a file: 0xA2 has no path but a file named after
    // its hash, 0xA3 has a path without a file, and 0xA4 has neither.
    writeFolder(folder, {{"lantern.json", database(5, {{0xA2, ""}, {0xA3, "tex/missing"}, {0xA4, ""}})},
                         {"sub/new.png", pngFile(16, 4)},
                         {"ui/00000000000000a2.png", pngFile(8, 8)}});
    ASSERT_TRUE(cache->loadReplacementDirectory({folder, ""}));
    const std::vector<uint8_t> tmem(TextureCache::TMEMBytes, 4);
    uploadDecoded(0xB1, 1, tmem);
    uploadDecoded(0xB2, 1, tmem);
    EXPECT_FALSE(use(0xB1).replaced);

    // The path is given with a backslash and an extension. The database stores it as sub/new,
    // while the resolved path keeps the extension, sub/new.png.
    ASSERT_TRUE(cache->addReplacement(0xB1, "sub\\new.png", ReplacementShift::None));
    applyStreams();
    const Use added = use(0xB1);
    ASSERT_TRUE(added.replaced);
    EXPECT_FALSE(added.shifted);
    {
        std::lock_guard lock(cache->textureMapMutex);
        const ReplacementMap& map = cache->textureMap.replacementMap;
        const ReplacementTexture entry = map.database.getReplacement(0xB1);
        EXPECT_EQ(entry.path, "sub/new");
        EXPECT_EQ(entry.hashes.lantern, "00000000000000b1");
        EXPECT_EQ(map.resolvedPathMaps[0].at(0xB1).relativePath, "sub/new.png");
    }
    // A file already loaded is used as it is.
    ASSERT_TRUE(cache->addReplacement(0xB2, "sub/new.png", ReplacementShift::None));
    applyStreams();
    // Two hashes naming one file share a single texture object, so the pointers are equal.
    EXPECT_EQ(use(0xB2).texture, added.texture);
    EXPECT_FALSE(cache->addReplacement(0xB3, "sub/absent.png", ReplacementShift::None));

    // Changes a replacement that is already loaded, without its file being added again; the lookup
    // after the next pass has to show it.
    cache->setReplacementShift(0xB1, ReplacementShift::Half);
    applyStreams();
    EXPECT_TRUE(use(0xB1).shifted);

    // An entry that leaves its shift to the default follows a new default.
    uploadDecoded(0xA2, 1, tmem);
    // The upload is new, but its replacement comes from a file in the pack that may still be
    // streaming, so it is waited for before the shift is looked at.
    applyStreams();
    ASSERT_TRUE(use(0xA2).replaced);
    EXPECT_TRUE(use(0xA2).shifted);
    cache->setReplacementDefaultShift(ReplacementShift::None);
    applyStreams();
    EXPECT_FALSE(use(0xA2).shifted);
    // 0xB1 was given Half explicitly above, so the new default does not reach it.
    EXPECT_TRUE(use(0xB1).shifted) << "its own shift stays";

    // Hashes without an entry change nothing; an entry without a file
    // changes in the database only.
    cache->setReplacementShift(0xC1, ReplacementShift::Half);
    cache->setReplacementOperation(0xA3, ReplacementOperation::Stall);
    {
        std::lock_guard lock(cache->textureMapMutex);
        const ReplacementDatabase& edited = cache->textureMap.replacementMap.database;
        // A lookup without a match returns an entry with no hash text, which is how these checks
        // recognise a missing entry. Setting a shift for 0xC1 must not create one.
        EXPECT_TRUE(edited.getReplacement(0xC1).hashes.lantern.empty());
        EXPECT_EQ(edited.getReplacement(0xA3).operation, ReplacementOperation::Stall);
        EXPECT_FALSE(cache->textureMap.replacementMap.resolvedPathMaps[0].contains(0xA3));
    }

    // Entries without a path that no file resolves go; one resolved
    // through its file name stays, and so does one with a path.
    cache->removeUnusedEntriesFromDatabase();
    // Taken after the clean-up call, to read its result. Of the original entries 0xA2 stays for
    // its resolved file and 0xA3 for its path; 0xA4 has neither and is removed.
    std::lock_guard lock(cache->textureMapMutex);
    const ReplacementDatabase& cleaned = cache->textureMap.replacementMap.database;
    EXPECT_FALSE(cleaned.getReplacement(0xA2).hashes.lantern.empty());
    EXPECT_FALSE(cleaned.getReplacement(0xA3).hashes.lantern.empty());
    EXPECT_TRUE(cleaned.getReplacement(0xA4).hashes.lantern.empty());
    EXPECT_FALSE(cleaned.getReplacement(0xB1).hashes.lantern.empty());
}
