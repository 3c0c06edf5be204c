// The replacement map: entry keys, the memory pool's accounting and its
// eviction order, duplicate loads of one file, per-pack tables and the
// database kept for editing.
#include <lantern/filesystem/lantern_filesystem_directory.hpp>
#include <lantern/textures/lantern_replacement_map.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <xxhash.h>

#include <algorithm>
#include <sstream>

using namespace Lantern;

namespace {

// Takes the map through loads, reference changes, eviction and clearing, and checks its two pool
// counters along the way. The map owns a texture once it is loaded, and the tests keep raw
// pointers to compare with. Textures that leave the map are moved into the caller's vectors, so
// they stay alive for those comparisons. cachedPoolSize covers loaded textures whether referenced
// or not, and usedPoolSize the part that is referenced or preloaded.
constexpr uint64_t MiB = 1 << 20;

std::unique_ptr<Texture> texture(uint64_t memorySize) {
    auto made = std::make_unique<Texture>();
    made->memorySize = memorySize;
    return made;
}

// Compares addresses only and never dereferences `wanted`.
bool contains(const std::vector<std::unique_ptr<Texture>>& textures, const Texture* wanted) {
    return std::any_of(textures.begin(), textures.end(), [&](const auto& t) { return t.get() == wanted; });
}

class ReplacementMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        map.addPack(std::make_unique<FileSystemDirectory>("pack0"), {}, 5, {});
        map.addPack(std::make_unique<FileSystemDirectory>("pack1"), {}, 5, {});
    }

    // The path is entered as streamed before the load, so that tests can see eviction take it out
    // again. Passing false for `inPool` makes the texture a preload.
    Texture* load(uint32_t pack, const std::string& path, uint64_t size, bool inPool = true) {
        map.streamedPaths[pack].insert(path);
        return map.addLoadedTexture(texture(size), pack, path, inPool, discarded);
    }

    ReplacementMap map;
    std::vector<std::unique_ptr<Texture>> discarded;
    // evict appends to this vector, so counts add up over several calls in one test.
    std::vector<std::unique_ptr<Texture>> evicted;
};

} // namespace

TEST_F(ReplacementMapTest, EntryKeysHashThePackIndexAndPath) {
    const std::string path = "a/b.dds";
    // The key covers the pack index as four little-endian bytes and then the path without a
    // terminator, 4 + 7 = 11 bytes here.
    const uint8_t bytes[] = {3, 0, 0, 0, 'a', '/', 'b', '.', 'd', 'd', 's'};
    EXPECT_EQ(ReplacementMap::hashFromRelativePath(3, path), XXH3_64bits(bytes, sizeof(bytes)));
    Texture* loaded = load(1, path, 10);
    EXPECT_EQ(map.getFromRelativePath(1, path), loaded);
    EXPECT_EQ(map.getFromRelativePath(0, path), nullptr);
}

TEST_F(ReplacementMapTest, PoolSizesFollowReferences) {
    Texture* pooled = load(0, "a.png", MiB);
    EXPECT_EQ(map.usedPoolSize, 0u);
    EXPECT_EQ(map.cachedPoolSize, MiB);
    // Only the first reference adds the size and only the last release takes it off, so two
    // references to 1 MiB still count as 1 MiB.
    map.incrementReference(pooled);
    map.incrementReference(pooled);
    EXPECT_EQ(map.usedPoolSize, MiB);
    EXPECT_EQ(map.cachedPoolSize, MiB);
    map.decrementReference(pooled);
    EXPECT_EQ(map.usedPoolSize, MiB);
    map.decrementReference(pooled);
    EXPECT_EQ(map.usedPoolSize, 0u);
    EXPECT_EQ(map.cachedPoolSize, MiB);
    // A release too many changes nothing.
    map.decrementReference(pooled);
    EXPECT_EQ(map.usedPoolSize, 0u);

    map.maxPoolSize = 0;
    map.evict(evicted);
    EXPECT_EQ(map.cachedPoolSize, 0u);
    ASSERT_EQ(evicted.size(), 1u);
    EXPECT_EQ(evicted[0].get(), pooled);
    // Eviction has to drop the streamed path along with the texture.
    EXPECT_FALSE(map.streamedPaths[0].contains("a.png"));
    EXPECT_EQ(map.getFromRelativePath(0, "a.png"), nullptr);
}

TEST_F(ReplacementMapTest, EvictionTakesTheLongestIdleFirstAndStopsWithinTheLimit) {
    Texture* first = load(0, "first.png", 100);
    Texture* second = load(0, "second.png", 100);
    Texture* third = load(1, "third.png", 100);
    Texture* held = load(1, "held.png", 100);
    // All four are referenced first, so that the order of release and not the order of loading
    // decides which has been idle longest.
    for (Texture* t : {first, second, third, held}) {
        map.incrementReference(t);
    }
    // Released in the order second, first, third: second has been idle
    // longest.
    map.decrementReference(second);
    map.decrementReference(first);
    map.decrementReference(third);
    EXPECT_EQ(map.usedPoolSize, 100u);

    // Of 400 bytes cached, evicting second leaves 300, still above 250, and evicting first leaves
    // 200. That is within the limit, so third stays although it is idle.
    map.maxPoolSize = 250;
    map.evict(evicted);
    ASSERT_EQ(evicted.size(), 2u);
    EXPECT_EQ(evicted[0].get(), second);
    EXPECT_EQ(evicted[1].get(), first);
    EXPECT_EQ(map.cachedPoolSize, 200u);
    EXPECT_TRUE(map.streamedPaths[1].contains("third.png"));

    // With no limit left, only the referenced texture stays.
    map.maxPoolSize = 0;
    map.evict(evicted);
    EXPECT_EQ(evicted.size(), 3u);
    EXPECT_EQ(map.getFromRelativePath(1, "held.png"), held);
    EXPECT_EQ(map.cachedPoolSize, 100u);
    EXPECT_EQ(map.usedPoolSize, 100u);
}

TEST_F(ReplacementMapTest, PreloadsCountAsUsedAndAreNeverEvicted) {
    Texture* preload = load(0, "ui.png", 300, false);
    EXPECT_EQ(map.usedPoolSize, 300u);
    EXPECT_EQ(map.cachedPoolSize, 300u);
    map.incrementReference(preload);
    // A preload counts as used from loading on, so a reference must not add its size again.
    EXPECT_EQ(map.usedPoolSize, 300u);
    map.evict(evicted);
    EXPECT_TRUE(evicted.empty());
    EXPECT_EQ(map.getFromRelativePath(0, "ui.png"), preload);
}

TEST_F(ReplacementMapTest, ASecondLoadOfOneFileKeepsTheLiveTexture) {
    Texture* streamed = load(0, "a.png", 100);
    map.incrementReference(streamed);
    auto later = texture(100);
    Texture* laterPointer = later.get();
    // The second load asks for a preload, but the live texture is returned and the new one goes to
    // `discarded`. Pointers already handed out stay valid and the size is counted once.
    EXPECT_EQ(map.addLoadedTexture(std::move(later), 0, "a.png", false, discarded), streamed);
    ASSERT_EQ(discarded.size(), 1u);
    EXPECT_EQ(discarded[0].get(), laterPointer);
    EXPECT_EQ(map.getFromRelativePath(0, "a.png"), streamed);
    EXPECT_EQ(map.cachedPoolSize, 100u);
    EXPECT_EQ(map.usedPoolSize, 100u);
    map.decrementReference(streamed);
    // The live texture has kept its place in the pool, so once released it can be evicted despite
    // the later preload request.
    map.evict(evicted);
    EXPECT_TRUE(contains(evicted, streamed));
    EXPECT_EQ(map.cachedPoolSize, 0u);
}

TEST_F(ReplacementMapTest, ClearHandsOutEveryTextureAndKeepsOneTablePerPack) {
    Texture* pooled = load(0, "a.png", 10);
    Texture* preload = load(1, "b.png", 20, false);
    map.lowMipCacheTextures["c.png"] = {texture(5), true};
    Texture* lowMip = map.lowMipCacheTextures["c.png"].texture.get();
    map.waitingResolvedPaths[1].emplace("d.png", ReplacementResolvedPath());
    map.directories.emplace_back("pack0", "");
    map.databaseEditable = true;
    map.resolvedPathMaps[0][7] = ReplacementResolvedPath();

    map.clear(evicted);
    // The low-mip texture was put straight into its table, yet it is handed out with the two
    // loaded ones.
    EXPECT_EQ(evicted.size(), 3u);
    for (const Texture* t : {pooled, preload, lowMip}) {
        EXPECT_TRUE(contains(evicted, t));
    }
    EXPECT_EQ(map.usedPoolSize, 0u);
    EXPECT_EQ(map.cachedPoolSize, 0u);
    EXPECT_FALSE(map.databaseEditable);
    EXPECT_TRUE(map.directories.empty());
    EXPECT_TRUE(map.lowMipCacheTextures.empty());
    EXPECT_EQ(map.packCount(), 2u);
    // The tables are emptied but not removed, so indexing them by pack still works after clear.
    EXPECT_EQ(map.waitingResolvedPaths.size(), 2u);
    EXPECT_TRUE(map.waitingResolvedPaths[1].empty());
    EXPECT_EQ(map.streamedPaths.size(), 2u);
    // Resolved paths outlive clear; only removePacks drops them.
    EXPECT_EQ(map.resolvedPathMaps[0].size(), 1u);

    map.removePacks();
    EXPECT_EQ(map.packCount(), 0u);
    EXPECT_TRUE(map.resolvedPathMaps.empty() && map.fileSystemHashVersions.empty() && map.streamedPaths.empty() &&
                map.waitingResolvedPaths.empty());
    // Pack indexes start again at 0, and the last argument fills the pack's streamed paths.
    EXPECT_EQ(map.addPack(nullptr, {}, 4, {"p.png"}), 0u);
    EXPECT_TRUE(map.streamedPaths[0].contains("p.png"));
}

TEST_F(ReplacementMapTest, TheEditableDatabaseSavesAndDropsEntriesThatLeadNowhere) {
    ReplacementTexture withPath;
    withPath.path = "tex/a";
    withPath.hashes.lantern = "0000000000000001";
    ReplacementTexture found;
    found.hashes.lantern = "0000000000000002";
    ReplacementTexture lost;
    lost.hashes.lantern = "0000000000000003";
    // The first entry is kept for its path although nothing resolves hash 1, the second because
    // pack 0 resolves hash 2. The third has neither and is dropped.
    map.database.textures = {withPath, found, lost};
    map.database.buildHashMaps();
    ReplacementResolvedPath resolved;
    resolved.relativePath = "0000000000000002.png";
    map.resolvedPathMaps[0][2] = resolved;

    map.removeUnusedEntriesFromDatabase();
    ASSERT_EQ(map.database.textures.size(), 2u);
    EXPECT_EQ(map.database.textures[1].hashes.lantern, "0000000000000002");
    EXPECT_EQ(map.database.getReplacement(uint64_t(3)).hashes.lantern, "");

    std::ostringstream saved;
    EXPECT_TRUE(map.saveDatabase(saved));
    const std::string text = saved.str();
    // The 24 characters cover the opening brace, a four-space indent and the first key.
    EXPECT_EQ(text.substr(0, 24), "{\n    \"configuration\": {");
    EXPECT_EQ(text.back(), '\n');
    // nlohmann's default object type sorts its keys, which gives the saved file a stable order.
    EXPECT_LT(text.find("\"extraFiles\""), text.find("\"textures\""));
    EXPECT_EQ(nlohmann::json::parse(text).get<ReplacementDatabase>().textures.size(), 2u);
}
