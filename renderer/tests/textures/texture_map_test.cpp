// The texture map: slots and their reuse, usage order and eviction by age,
// replacements with their scales and pool references, and a hash uploaded
// twice.
#include <lantern/common/lantern_statistics.hpp>
#include <lantern/textures/lantern_texture_map.hpp>

#include <gtest/gtest.h>

using namespace Lantern;

namespace {

// The size leaves mipmaps out: 8 x 8 gives 256 bytes and 16 x 16 gives 1024, the numbers behind
// the pool checks below. Widening before the multiplication keeps large sizes from overflowing 32
// bits.
std::unique_ptr<Texture> sized(uint32_t width, uint32_t height, uint32_t mipmaps = 1) {
    auto texture = std::make_unique<Texture>();
    texture->width = width;
    texture->height = height;
    texture->mipmaps = mipmaps;
    texture->memorySize = uint64_t(width) * height * 4;
    return texture;
}

// Collects what one lookup writes through its reference parameters. The index of 99 and the two
// flags that start as true are the opposite of what a miss reports, so a lookup that left them
// untouched would be noticed.
struct Use {
    bool found = false;
    uint32_t index = 99;
    interop::float2 scale;
    interop::float3 dimensions;
    bool replaced = false;
    bool hasMipmaps = true;
    bool shifted = true;
};

Use use(TextureMap& map, uint64_t hash, uint64_t frame) {
    Use u;
    u.found = map.use(hash, frame, u.index, u.scale, u.dimensions, u.replaced, u.hasMipmaps, u.shifted);
    return u;
}

// The list starts with a stray entry. The callers compare against lists without 12345, so this
// also checks that evicting clears what was there before.
std::vector<uint64_t> evict(TextureMap& map, uint64_t frame) {
    std::vector<uint64_t> hashes = {12345};
    map.evict(frame, hashes);
    return hashes;
}

} // namespace

TEST(TextureMap, TexturesLiveAsLongAfterTheirLastUseAsBefore) {
    TextureMap shortUse(TextureMapSettings{});
    shortUse.add(0xA, 100, sized(8, 8));
    // The statistics are shared by the whole process and other tests evict as well, so only the
    // difference is compared.
    const uint64_t evictionsBefore = statistics().evictions.load();
    // Added at frame 100 and not used since: at 107 the age is 7 and the texture stays, at 108 it
    // is 8 and the texture goes.
    EXPECT_EQ(evict(shortUse, 107), std::vector<uint64_t>{});
    EXPECT_EQ(evict(shortUse, 108), std::vector<uint64_t>{0xA});
    EXPECT_EQ(statistics().evictions.load() - evictionsBefore, 1u);
    // The evicted texture moves to this list while its slot empties and its hash becomes 0. The
    // slot itself stays, which is why the maximum index is still 1 below.
    EXPECT_EQ(shortUse.evictedTextures.size(), 1u);
    EXPECT_EQ(shortUse.get(0), nullptr);
    EXPECT_EQ(shortUse.slotHashes[0], 0u);
    EXPECT_FALSE(use(shortUse, 0xA, 109).found);
    EXPECT_EQ(shortUse.getMaxIndex(), 1u);

    // In use for 200 frames: kept for the longest time, 128 frames.
    TextureMap longUse(TextureMapSettings{});
    longUse.add(0xB, 100, sized(8, 8));
    longUse.markUsed(0, 300);
    // The last use was at 300, so 427 is 127 frames later and 428 is the full 128.
    EXPECT_EQ(evict(longUse, 427), std::vector<uint64_t>{});
    EXPECT_EQ(evict(longUse, 428), std::vector<uint64_t>{0xB});

    // A use stamped before the creation is no use at all: kept for the
    // shortest time after it.
    TextureMap earlyUse(TextureMapSettings{});
    earlyUse.add(0xC, 100, sized(8, 8));
    earlyUse.markUsed(0, 99);
    // The time runs from the stamped use and not from the creation: 99 + 8 = 107.
    EXPECT_EQ(evict(earlyUse, 106), std::vector<uint64_t>{});
    EXPECT_EQ(evict(earlyUse, 107), std::vector<uint64_t>{0xC});
}

TEST(TextureMap, EvictionStopsAtATextureUsedThisFrame) {
    TextureMap map(TextureMapSettings{});
    map.add(0xA, 0, sized(4, 4));
    map.add(0xB, 0, sized(4, 4));
    map.markUsed(0, 200);
    map.markUsed(1, 200);
    std::vector<uint64_t> hashes;
    // Called directly and not through the helper, because the return value matters here: false
    // means that nothing was freed. Both textures have an age of 0 at frame 200.
    EXPECT_FALSE(map.evict(200, hashes));
    EXPECT_TRUE(hashes.empty());
}

TEST(TextureMap, LeanModeKeepsUnusedTexturesShortlyInALargeMap) {
    for (const uint32_t count : {121u, 120u}) {
        SCOPED_TRACE(count);
        TextureMap map(TextureMapSettings::parse("", nullptr));
        for (uint32_t i = 0; i < count; i++) {
            // Hashes start at 1 because 0 is what an emptied slot holds. In a new map the indices
            // are handed out in order, so texture i sits in slot i.
            map.add(i + 1, 0, sized(4, 4));
            map.markUsed(i, 100);
        }
        // Each texture was in use for 100 frames; only the lean rule frees
        // one 8 frames after its last use, and only while the map holds
        // more than 120 hashes.
        EXPECT_EQ(evict(map, 108).size(), count > 120 ? 1u : 0u);
    }
    // Null for both arguments gives the ordinary mode and a threshold of 120. The second argument
    // replaces that number.
    const TextureMapSettings plain = TextureMapSettings::parse(nullptr, nullptr);
    EXPECT_FALSE(plain.lean);
    EXPECT_EQ(plain.evictThreshold, 120u);
    EXPECT_EQ(TextureMapSettings::parse("1", "7").evictThreshold, 7u);
}

TEST(TextureMap, FreedIndicesAreReusedLastFirstOrSmallestFirstWhenLean) {
    // Freeing 5 and then 2 gives index 2 in both modes. Only the opposite order tells them apart:
    // the last one freed is 5, the smallest is 2.
    const struct {
        uint32_t firstFreed;
        uint32_t secondFreed;
        bool lean;
        uint32_t expected;
    } cases[] = {{5, 2, false, 2}, {5, 2, true, 2}, {2, 5, false, 5}, {2, 5, true, 2}};
    for (const auto& c : cases) {
        TextureMap map(TextureMapSettings::parse(c.lean ? "" : nullptr, nullptr));
        for (uint32_t i = 0; i < 6; i++) {
            map.add(0x10 + i, 0, sized(4, 4));
            map.markUsed(i, 59);
        }
        // Moves the last use of two slots back from 59 to 1 and 2, which works because monotonic
        // usage is off. At frame 60 they are 59 and 58 frames old and are freed oldest first,
        // while the other four have an age of 1 and stay.
        map.markUsed(c.firstFreed, 1);
        map.markUsed(c.secondFreed, 2);
        EXPECT_EQ(evict(map, 60), (std::vector<uint64_t>{0x10u + c.firstFreed, 0x10u + c.secondFreed}));
        map.add(0x99, 60, sized(4, 4));
        EXPECT_EQ(map.hashMap.at(0x99), c.expected) << c.firstFreed << " then " << c.secondFreed << " lean " << c.lean;
        EXPECT_EQ(statistics().textureSlots.load(), c.expected + 1);
    }
}

TEST(TextureMap, UseReportsTheReplacementOnlyWhileEnabled) {
    TextureMap map(TextureMapSettings{});
    map.add(0xA, 0, sized(32, 16));
    // A miss still writes its outputs: index 0 and cleared flags in place of the values the struct
    // starts with.
    Use absent = use(map, 0xB, 1);
    EXPECT_FALSE(absent.found);
    EXPECT_EQ(absent.index, 0u);
    EXPECT_FALSE(absent.hasMipmaps);
    EXPECT_FALSE(absent.shifted);

    auto replacement = sized(128, 32, 3);
    // The map gets a plain pointer here, and the unique_ptr in this test remains the owner. The
    // texture has to live as long as the map may report it.
    map.replace(0xA, replacement.get(), true, false);
    Use replaced = use(map, 0xA, 2);
    EXPECT_TRUE(replaced.found && replaced.replaced && replaced.hasMipmaps && replaced.shifted);
    // The scale is the replacement's size over the original's: 128 / 32 = 4 across and 32 / 16 = 2
    // down. The third dimension is the number of mipmaps.
    EXPECT_EQ(replaced.scale.x, 4.0f);
    EXPECT_EQ(replaced.scale.y, 2.0f);
    EXPECT_EQ(replaced.dimensions.x, 128.0f);
    EXPECT_EQ(replaced.dimensions.z, 3.0f);

    // Switching replacements off does not lose the texture: the lookup still succeeds, but answers
    // with the original's size and a scale of 1.
    map.replacementMapEnabled = false;
    Use plain = use(map, 0xA, 3);
    EXPECT_TRUE(plain.found);
    EXPECT_FALSE(plain.replaced);
    EXPECT_EQ(plain.scale.x, 1.0f);
    EXPECT_EQ(plain.dimensions.x, 32.0f);
    EXPECT_EQ(plain.dimensions.y, 16.0f);
    EXPECT_EQ(plain.dimensions.z, 1.0f);
}

TEST(TextureMap, MonotonicUsageNeverMovesALastUseBack) {
    TextureMap map(TextureMapSettings{});
    map.add(0xA, 0, sized(4, 4));
    map.add(0xB, 0, sized(4, 4));
    map.monotonicUsage = true;
    map.markUsed(0, 50);
    // Slot 1 is marked later but with an earlier frame, so it has to stay behind slot 0. The front
    // of the list is the latest use, as a pair of index and frame.
    map.markUsed(1, 40);
    // Frame 10 lies before the 50 already recorded for slot 0, so this mark changes nothing.
    map.markUsed(0, 10);
    EXPECT_EQ(map.accessList.front(), (std::pair<uint32_t, uint64_t>{0, 50}));
    EXPECT_EQ(map.accessList.back(), (std::pair<uint32_t, uint64_t>{1, 40}));
}

TEST(TextureMap, ReplacementsTakeAndReleasePoolReferences) {
    TextureMap map(TextureMapSettings{});
    ReplacementMap& pool = map.replacementMap;
    // The pack is registered before textures are added under index 0.
    pool.addPack(nullptr, {}, 5, {});
    std::vector<std::unique_ptr<Texture>> discarded;
    Texture* first = pool.addLoadedTexture(sized(16, 16), 0, "a.png", true, discarded);
    Texture* second = pool.addLoadedTexture(sized(8, 8), 0, "b.png", true, discarded);
    map.add(0xA, 0, sized(8, 8));
    const uint32_t version = map.versions[0];
    const uint32_t globalVersion = map.globalVersion;

    map.replace(0xA, first, false, true);
    // Only referenced textures count as used: 16 x 16 x 4 = 1024 bytes.
    EXPECT_EQ(pool.usedPoolSize, first->memorySize);
    EXPECT_EQ(map.versions[0], version + 1);
    EXPECT_EQ(map.globalVersion, globalVersion + 1);

    // The same replacement again changes only the shifted bit.
    map.replace(0xA, first, true, false);
    EXPECT_TRUE(map.replacementShifted[0]);
    // The reference taken by the first call is kept, although this call passes false for it.
    EXPECT_TRUE(map.replacementReferenced[0]);
    EXPECT_EQ(map.versions[0], version + 1);

    // The swap releases the old reference and takes the new one, so the used size falls from 1024
    // to 256 bytes and does not add up to 1280.
    map.replace(0xA, second, false, true);
    EXPECT_EQ(pool.usedPoolSize, second->memorySize);
    // The map has no texture with hash 0xB. The call must not leave a reference behind, or the
    // pool could never free that texture.
    map.replace(0xB, first, false, true);
    EXPECT_EQ(pool.usedPoolSize, second->memorySize);

    // Freeing the slot also gives its pool reference back. Only after that can the pool evict both
    // textures and bring its cached size to 0.
    EXPECT_EQ(evict(map, 8), std::vector<uint64_t>{0xA});
    EXPECT_EQ(pool.usedPoolSize, 0u);
    EXPECT_EQ(map.replacements[0], nullptr);
    pool.evict(discarded);
    EXPECT_EQ(pool.cachedPoolSize, 0u);
}

TEST(TextureMap, APooledReplacementIsNeverDrawnWithoutAReference) {
    TextureMap map(TextureMapSettings{});
    ReplacementMap& pool = map.replacementMap;
    pool.addPack(nullptr, {}, 5, {});
    std::vector<std::unique_ptr<Texture>> discarded;
    Texture* pooled = pool.addLoadedTexture(sized(16, 16), 0, "a.png", true, discarded);
    // False keeps this texture out of the pool's eviction, so a slot that shows it needs no
    // reference.
    Texture* preload = pool.addLoadedTexture(sized(16, 16), 0, "b.png", false, discarded);
    map.add(0xA, 0, sized(8, 8));
    map.add(0xB, 0, sized(8, 8));
    // Neither call asks for a reference, yet the map takes one for the pooled texture. Without it,
    // the eviction below could free a texture that a slot still shows.
    map.replace(0xA, pooled, false, false);
    map.replace(0xB, preload, false, false);
    EXPECT_TRUE(map.replacementReferenced[0]);
    EXPECT_FALSE(map.replacementReferenced[1]);
    std::vector<std::unique_ptr<Texture>> evicted;
    pool.evict(evicted);
    EXPECT_TRUE(evicted.empty());
    EXPECT_EQ(pool.getFromRelativePath(0, "a.png"), pooled);

    // Once the slot lets go, the texture can leave the pool.
    map.replace(0xA, preload, false, false);
    pool.evict(evicted);
    // Stops the test here on a mismatch, since the next line reads the first element.
    ASSERT_EQ(evicted.size(), 1u);
    EXPECT_EQ(evicted[0].get(), pooled);
}

TEST(TextureMap, ClearingReplacementsRaisesTheVersionsOfReplacedSlots) {
    TextureMap map(TextureMapSettings{});
    map.add(0xA, 0, sized(4, 4));
    map.add(0xB, 0, sized(4, 4));
    auto replacement = sized(8, 8);
    map.replace(0xB, replacement.get(), true, false);
    // A copy, because clearing changes the versions in place. Slot 0 never had a replacement and
    // keeps its version, so its users have nothing to refresh.
    const std::vector<uint32_t> versions = map.versions;
    const uint32_t globalVersion = map.globalVersion;
    map.clearReplacements();
    EXPECT_EQ(map.versions[0], versions[0]);
    EXPECT_EQ(map.versions[1], versions[1] + 1);
    EXPECT_EQ(map.globalVersion, globalVersion + 1);
    EXPECT_EQ(map.replacements[1], nullptr);
    EXPECT_FALSE(map.replacementShifted[1]);
}

TEST(TextureMap, FreeingTheOlderSlotOfAHashKeepsTheNewerOne) {
    TextureMap map(TextureMapSettings{});
    map.add(0xA, 0, sized(4, 4));
    map.add(0xA, 45, sized(4, 4));
    // Slot 0 is 50 frames old and goes, slot 1 is only 5 frames old and stays. Both carry the same
    // hash, so erasing the lookup entry by hash alone would make the living slot impossible to
    // find.
    EXPECT_EQ(evict(map, 50), std::vector<uint64_t>{0xA});
    const Use newer = use(map, 0xA, 50);
    EXPECT_TRUE(newer.found);
    EXPECT_EQ(newer.index, 1u);
    EXPECT_NE(map.get(1), nullptr);
}
