// Tracking framebuffers by address: their size history, the newest write
// over a range, and CPU writes found by hashing their RAM.
#include <lantern/frames/lantern_framebuffer_manager.hpp>

#include <gtest/gtest.h>

#include <vector>

using namespace Lantern;

// With siz 2 a pixel takes two bytes, so a row of 320 pixels is 640 bytes and 240 rows end at
// 0x26800.
TEST(FramebufferManager, GetTracksWidthSizeAndHeight) {
    FramebufferManager manager;
    Framebuffer* framebuffer = manager.get(0x1000, 2, 320, 240);
    EXPECT_TRUE(framebuffer->widthChanged && framebuffer->sizChanged);
    EXPECT_EQ(framebuffer->addressEnd, 0x1000u + 240 * 640);
    // Set by hand so that the later calls to get show when the count is kept and when it is
    // cleared.
    framebuffer->loadedRows = 240;

    // Same width and size, smaller height: the largest height stays.
    EXPECT_EQ(manager.get(0x1000, 2, 320, 100), framebuffer) << "records stay where they are";
    // Each get works the flags out again: both were raised by the first call and are down here
    // although nothing cleared them in between.
    EXPECT_FALSE(framebuffer->widthChanged || framebuffer->sizChanged);
    EXPECT_EQ(framebuffer->maxHeight, 240u);
    // The end address follows the height of the latest call, 100 rows, even though maxHeight still
    // holds 240.
    EXPECT_EQ(framebuffer->addressEnd, 0x1000u + 100 * 640);
    EXPECT_EQ(framebuffer->loadedRows, 240u);

    // A new width restarts the height and the loaded rows.
    manager.get(0x1000, 2, 640, 50);
    EXPECT_TRUE(framebuffer->widthChanged);
    EXPECT_EQ(framebuffer->maxHeight, 50u);
    EXPECT_EQ(framebuffer->loadedRows, 0u);
    EXPECT_EQ(framebuffer->addressStart, 0x1000u);

    // The lookup goes by exact start address: 0x2000 lies inside this framebuffer's range, which
    // now ends at 0x10A00, and still finds nothing.
    EXPECT_EQ(manager.find(0x1000), framebuffer);
    EXPECT_EQ(manager.find(0x2000), nullptr);
}

TEST(FramebufferManager, MostRecentWriteOverARange) {
    FramebufferManager manager;
    Framebuffer* big = manager.get(0x0000, 2, 320, 100); // ends at 0xFA00
    Framebuffer* small = manager.get(0xFA00, 2, 16, 16); // right after it
    // The timestamps are handed out in increasing order from 1, so the small framebuffer gets 1
    // and the big one 2.
    small->lastWriteTimestamp = manager.nextWriteTimestamp();
    big->lastWriteTimestamp = manager.nextWriteTimestamp();
    EXPECT_EQ(big->lastWriteTimestamp, 2u);
    // The range lies mostly in the small one, but the big one was drawn last.
    EXPECT_EQ(manager.findMostRecentContaining(0xF9FE, 0xFB00), big);
    // End addresses are exclusive. This range starts exactly where the big framebuffer ends, so
    // the big one is no candidate despite its newer write.
    EXPECT_EQ(manager.findMostRecentContaining(0xFA00, 0xFB00), small);
    EXPECT_EQ(manager.findMostRecentContaining(0x20000, 0x20010), nullptr);
}

TEST(FramebufferManager, RAMChangesAreFoundByHash) {
    FramebufferManager manager;
    std::vector<uint8_t> rdram(0x4000, 0);
    Framebuffer* a = manager.get(0x1000, 2, 16, 16);
    Framebuffer* b = manager.get(0x2000, 2, 16, 16);
    // b's tracked range reaches past the end of RAM: it is cut there.
    b->ramBytes = 0x4000;
    a->ramBytes = 0x200;
    // Records the hashes that checkRAM compares against, so it has to run after the tracked sizes
    // are set and before RAM changes.
    manager.hashTracking(rdram.data(), rdram.size());

    std::vector<Framebuffer*> changed;
    manager.checkRAM(rdram.data(), rdram.size(), changed, true);
    EXPECT_TRUE(changed.empty());

    // This is byte 0x10 of a's range 0x1000 to 0x1200 and lies below b, so only a's hash can
    // differ.
    rdram[0x1010] = 7;
    manager.checkRAM(rdram.data(), rdram.size(), changed, false);
    ASSERT_EQ(changed, std::vector<Framebuffer*>{a});
    // The list still holds a once after this second call, so checkRAM replaces its contents
    // instead of appending to them.
    manager.checkRAM(rdram.data(), rdram.size(), changed, false);
    EXPECT_EQ(changed, std::vector<Framebuffer*>{a}) << "without updating the hashes it is reported again";
    manager.checkRAM(rdram.data(), rdram.size(), changed, true);
    manager.checkRAM(rdram.data(), rdram.size(), changed, true);
    EXPECT_TRUE(changed.empty());

    FramebufferStorage storage;
    // The snapshots are filed under index 3 and take their sizes from ramBytes; b's 0x4000 bytes
    // from 0x2000 are cut to the 0x2000 that RAM still holds.
    manager.storeRAM(storage, rdram.data(), rdram.size(), 3);
    ASSERT_NE(storage.get(3, 0x1000), nullptr);
    EXPECT_EQ(storage.get(3, 0x1000)->size, 0x200u);
    EXPECT_EQ(storage.get(3, 0x2000)->size, 0x2000u);
    EXPECT_EQ(storage.getRDRAM(*storage.get(3, 0x1000))[0x10], 7);
}

TEST(FramebufferManager, TrackingResetsAndDiscards) {
    FramebufferManager manager;
    Framebuffer* a = manager.get(0x1000, 2, 16, 16);
    Framebuffer* b = manager.get(0x1100, 2, 16, 16);
    Framebuffer* c = manager.get(0x8000, 2, 16, 16);
    a->ditherPatterns = {1, 2, 3, 4};

    // The range is a's own 512 bytes. It overlaps b, which starts at 0x1100, and ends well before
    // c.
    manager.changeRAM(*a, 0x1000, 0x1200);
    EXPECT_FALSE(a->rdramChanged) << "the written framebuffer itself is not marked";
    EXPECT_TRUE(b->rdramChanged);
    EXPECT_FALSE(c->rdramChanged);
    b->clearChanged();
    EXPECT_FALSE(b->rdramChanged || b->widthChanged || b->sizChanged);

    manager.resetTracking();
    EXPECT_EQ(a->maxHeight, 0u);
    // The counts 1, 2, 3, 4 would have made pattern 3 the best; with all of them zero the lowest
    // index wins the tie.
    EXPECT_EQ(a->bestDitherPattern(), 0u);
    EXPECT_EQ(a->ditherPatterns[3], 0u);

    manager.reinterpretationIds[5] = 6;
    manager.clearUsedTileCopies();
    EXPECT_TRUE(manager.reinterpretationIds.empty());
    EXPECT_EQ(manager.getUsedTimestamp(), 1u);

    // An address without a framebuffer is passed over, so a and c remain.
    manager.performDiscards({0x1100, 0x9999});
    EXPECT_EQ(manager.find(0x1100), nullptr);
    EXPECT_EQ(manager.framebuffers.size(), 2u);
}
