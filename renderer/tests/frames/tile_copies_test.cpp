// The recording side of tile copies: framebuffer rectangles from texture
// loads, tile-copy ids per frame, and the TMEM words known to hold
// framebuffer contents.
#include <lantern/frames/lantern_framebuffer_manager.hpp>

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace Lantern;

namespace {

// High enough that the cases' negative offsets still give a positive address: the lowest, -1280,
// lands on 64256.
constexpr uint32_t Address = 0x10000;

// One load and the rectangle expected from it. The siz codes 0 to 3 stand for 4, 8, 16 and 32 bits
// a pixel. A lineWidth and rows of 0 leave the rectangle to the byte range alone. The last five
// fields count only when made is true.
struct TileCase {
    const char* name;
    uint8_t siz;
    uint32_t width;
    int32_t startOffset; // from the framebuffer's first byte
    int32_t endOffset;
    uint32_t lineWidth;
    uint32_t rows;
    bool made;
    // All in pixels or rows, with right and bottom exclusive. tileLineWidth is the load's own line
    // and can exceed right - left: the load cut at the right edge covers pixels 315 to 320 but
    // keeps its line of 64.
    uint32_t left = 0, top = 0, right = 0, bottom = 0, tileLineWidth = 0;
};

} // namespace

TEST(FramebufferTiles, RectanglesOfLoadedRanges) {
    // Offsets split into row and pixel by the bytes of a row. With 640 bytes a row, 1300 = 2 * 640
    // + 20 is row 2, pixel 10; a line of 16 and 4 rows then end at 26 and 6. At 4 bits, 64 pixels
    // take 32 bytes, so 64 bytes make two rows.
    const TileCase cases[] = {
        // 16-bit, 320 wide: 640 bytes a row.
        {"two rows from the middle of a row are no rectangle", 2, 320, 642, 1922, 0, 0, false},
        {"one row from its second pixel", 2, 320, 642, 1282, 0, 0, true, 1, 1, 320, 2, 319},
        {"a range before the framebuffer moves in by whole rows", 2, 320, -1280, 1280, 0, 0, true, 0, 0, 320, 2, 320},
        {"moved in by one row, it starts inside the first", 2, 320, -1000, 380, 0, 0, true, 140, 0, 320, 1, 180},
        {"a shorter range than a row still takes one row", 2, 320, 1280, 1300, 0, 0, true, 0, 2, 320, 3, 320},
        {"a load's own line width and rows", 2, 320, 1300, 1300 + 640 * 4, 16, 4, true, 10, 2, 26, 6, 16},
        {"the line width is cut at the right edge", 2, 320, 630, 630 + 640 * 2, 64, 2, true, 315, 0, 320, 2, 64},
        {"rows are cut at the framebuffer's height", 2, 320, 640 * 6, 640 * 20, 0, 0, true, 0, 6, 320, 8, 320},
        {"a range not on a pixel", 2, 320, 641, 1281, 0, 0, false},
        {"a range past the framebuffer", 2, 320, 640 * 8, 640 * 9, 0, 0, false},
        {"an empty range", 2, 320, 640, 640, 0, 0, false},
        // 32-bit, 16 wide: 64 bytes a row.
        {"32-bit pixels", 3, 16, 64 + 8, 64 + 48, 0, 0, true, 2, 1, 16, 2, 14},
        {"32-bit, not on a pixel", 3, 16, 66, 100, 0, 0, false},
        // 8-bit and 4-bit, 64 wide.
        {"8-bit pixels", 1, 64, 64 * 3 + 5, 64 * 3 + 40, 0, 0, true, 5, 3, 64, 4, 59},
        {"4-bit rows from the start", 0, 64, 0, 64, 0, 0, true, 0, 0, 64, 2, 64},
        {"4-bit rows from anywhere else", 0, 64, 32, 96, 0, 0, false},
    };
    for (const TileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new manager for each case, because all cases put their framebuffer at the same address
        // with differing sizes and widths.
        FramebufferManager manager;
        // The height of 8 rows is what the cut cases run into: bytes 640 * 6 to 640 * 20 would be
        // 14 rows, but only rows 6 and 7 exist.
        Framebuffer* f = manager.get(Address, c.siz, c.width, 8);
        f->lastWriteFmt = 3;
        // The largest count, 9, sits at index 2, and that index is what the tile must report as
        // its pattern.
        const uint32_t counts[4] = {0, 5, 9, 1};
        f->addDitherPatterns(counts);
        FramebufferTile tile = {};
        const bool made =
            manager.makeFramebufferTile(f, uint32_t(int32_t(Address) + c.startOffset),
                                        uint32_t(int32_t(Address) + c.endOffset), c.lineWidth, c.rows, tile);
        // An assertion that ends the test here, since the field checks below mean nothing when the
        // outcome itself differs.
        ASSERT_EQ(made, c.made);
        if (!made) {
            continue;
        }
        EXPECT_EQ(tile.left, c.left);
        EXPECT_EQ(tile.top, c.top);
        EXPECT_EQ(tile.right, c.right);
        EXPECT_EQ(tile.bottom, c.bottom);
        EXPECT_EQ(tile.lineWidth, c.tileLineWidth);
        EXPECT_EQ(tile.address, Address);
        EXPECT_EQ(tile.siz, c.siz);
        EXPECT_EQ(tile.fmt, 3u);
        EXPECT_EQ(tile.ditherPattern, 2u) << "the pattern drawn with most often";
    }
}

TEST(FramebufferTiles, IdsAreUniqueWithinAFrameAndReusedInTheNext) {
    FramebufferManager manager;
    const uint64_t first = manager.findTileCopyId(20, 20);
    // The same size as the first request, so only the first id being in use this frame can force a
    // new one.
    const uint64_t second = manager.findTileCopyId(20, 20);
    EXPECT_EQ(first, 1u);
    EXPECT_EQ(second, 2u) << "an id is handed out once a frame";
    // The render side gave the first copy a texture.
    manager.tileCopies[first].textureWidth = 32;
    manager.tileCopies[first].textureHeight = 32;

    // Starts the next frame: ids may be handed out again, while the entries keep their texture
    // sizes for matching.
    manager.clearUsedTileCopies();
    EXPECT_EQ(manager.findTileCopyId(30, 17), first) << "the same texture size, 32 x 32";
    // The used size follows the new request, not the texture: 30 x 17 inside 32 x 32.
    EXPECT_EQ(manager.tileCopies[first].usedWidth, 30u);
    EXPECT_EQ(manager.tileCopies[first].usedHeight, 17u);
    // Copy 1 is already taken in this frame and copy 2 is not picked for this size, so a third
    // entry is added.
    EXPECT_EQ(manager.findTileCopyId(40, 20), 3u) << "64 x 32 fits no copy";
    EXPECT_EQ(manager.tileCopies[3].usedWidth, 40u);
}

TEST(FramebufferTiles, IdsStayBoundedWhenCopiesNeverGetTextures) {
    // The recording side never makes textures; frame after frame the same
    // loads must not keep adding copies for the render side to keep.
    FramebufferManager manager;
    // Collects the ids of all frames, so any id beyond the first frame's three would show up in
    // the final comparison.
    std::set<uint64_t> ids;
    for (int frame = 0; frame < 50; frame++) {
        std::set<uint64_t> frameIds;
        // The repeated 16 checks that equal sizes get separate ids within a frame; the 100 adds a
        // size that differs from both.
        for (const uint32_t size : {16u, 16u, 100u}) {
            frameIds.insert(manager.findTileCopyId(size, size));
        }
        EXPECT_EQ(frameIds.size(), 3u) << "ids stay unique within a frame";
        ids.insert(frameIds.begin(), frameIds.end());
        manager.clearUsedTileCopies();
    }
    // 50 frames with three requests each make 150 requests, yet they must all be served by the
    // same three entries.
    EXPECT_EQ(ids, (std::set<uint64_t>{1, 2, 3}));
    EXPECT_EQ(manager.tileCopies.size(), 3u);
}

TEST(FramebufferTiles, OperationsCarryTheirFields) {
    FramebufferManager manager;
    FramebufferTile tile = {};
    tile.address = Address;
    tile.right = 8;
    tile.bottom = 4;
    const FramebufferOperation copy = manager.makeTileCopyTMEM(7, tile);
    EXPECT_EQ(copy.type, FramebufferOperation::Type::TileCopyTMEM);
    EXPECT_EQ(copy.address, Address);
    EXPECT_EQ(copy.id, 7u);
    // Comparing hashes stands in for comparing the tile field by field.
    EXPECT_EQ(copy.tile.hash(), tile.hash());

    const uint32_t shift[2] = {3, 0};
    const uint32_t mask[2] = {0xFFFFFFFCu, 0xFFFFFFFFu};
    // The arguments run source id, siz and fmt, then destination id, siz and fmt, then the two
    // scale flags. Ids 7 and 9, sizes 2 and 1 and opposite flags make a swapped pair fail the
    // checks below.
    const FramebufferOperation op =
        manager.makeTileReintepretation(7, 2, 0, 9, 1, 2, false, true, shift, mask, 0xABC, 15);
    const FramebufferOperation::Reinterpretation& r = op.reinterpret;
    EXPECT_EQ(op.type, FramebufferOperation::Type::TileReinterpretation);
    EXPECT_EQ(r.sourceId, 7u);
    EXPECT_EQ(r.destinationId, 9u);
    EXPECT_EQ(r.sourceSiz, 2u);
    EXPECT_EQ(r.destinationSiz, 1u);
    EXPECT_EQ(r.destinationFmt, 2u);
    EXPECT_FALSE(r.applyScaleX);
    EXPECT_TRUE(r.applyScaleY);
    EXPECT_EQ(r.texelShift[0], 3u);
    EXPECT_EQ(r.texelMask[0], 0xFFFFFFFCu);
    EXPECT_EQ(r.tlutHash, 0xABCu);
    EXPECT_EQ(r.tlutLast, 15u);
}

namespace {

using Region = FramebufferManager::RegionTMEM;

// Left and top stay 0, so right and bottom are simply the width and height.
FramebufferTile tileOf(uint8_t siz, uint8_t fmt, uint32_t width, uint32_t height, uint32_t lineWidth) {
    FramebufferTile tile = {};
    tile.address = Address;
    tile.siz = siz;
    tile.fmt = fmt;
    tile.right = width;
    tile.bottom = height;
    tile.lineWidth = lineWidth;
    return tile;
}

// Regions as loads leave them: inserted, then given a tile and an id.
void load(FramebufferManager& manager, uint32_t start, uint32_t words, bool upperHalf, const FramebufferTile& tile,
          uint64_t id, bool dirty = false) {
    std::vector<FramebufferManager::RegionIterator> inserted;
    // With an upper half, the start is masked to the lower 256 words and a second region is added
    // 256 words higher, so the list receives two iterators instead of one.
    manager.insertRegionsTMEM(Address, start, words, upperHalf ? 255 : 511, upperHalf, dirty, &inserted);
    // Insertion fills in only the tile's address. Both halves get the same tile and id here, which
    // a 32-bit read later depends on.
    for (auto region : inserted) {
        region->tile = tile;
        region->tileCopyId = id;
    }
}

// Start and exclusive end of each region in list order, so comparisons with the result also check
// the order.
std::vector<std::pair<uint32_t, uint32_t>> spans(const FramebufferManager& manager) {
    std::vector<std::pair<uint32_t, uint32_t>> result;
    for (const Region& region : manager.regionsTMEM) {
        result.emplace_back(region.tmemStart, region.tmemEnd);
    }
    return result;
}

} // namespace

TEST(TMEMRegions, InsertedRegionsAndTheirUpperHalves) {
    FramebufferManager manager;
    // Filled beforehand to show that the call empties the list even when it inserts nothing.
    std::vector<FramebufferManager::RegionIterator> inserted(3);
    manager.insertRegionsTMEM(Address, 300, 0, 511, false, false, &inserted);
    EXPECT_TRUE(inserted.empty()) << "no words, no region";
    EXPECT_TRUE(manager.regionsTMEM.empty());

    // The start 456 masked with 255 is 200, and 100 words end at 300. The twin lies 256 higher, at
    // 456 to 556.
    manager.insertRegionsTMEM(Address, 0x100 + 200, 100, 255, true, true, &inserted);
    ASSERT_EQ(inserted.size(), 2u);
    EXPECT_EQ(spans(manager), (std::vector<std::pair<uint32_t, uint32_t>>{{200, 300}, {456, 556}}))
        << "masked start; the region is not split where it passes the mask";
    for (const Region& region : manager.regionsTMEM) {
        EXPECT_EQ(region.tile.address, Address);
        EXPECT_FALSE(region.tile.valid());
        EXPECT_EQ(region.tileCopyId, 0u);
        EXPECT_TRUE(region.dirty);
    }
}

TEST(TMEMRegions, OverwrittenWordsAreCutOut) {
    FramebufferManager manager;
    const FramebufferTile tile = tileOf(2, 0, 32, 4, 32);
    load(manager, 64, 128, false, tile, 5, true);
    // Words 100 to 109 fall inside the region 64 to 192, so one region becomes two.
    manager.discardRegionsTMEM(100, 10, 511);
    ASSERT_EQ(spans(manager), (std::vector<std::pair<uint32_t, uint32_t>>{{64, 100}, {110, 192}}));
    // Both parts keep the address, copy id and dirty flag of the region they came from; only the
    // rectangle is lost.
    for (const Region& region : manager.regionsTMEM) {
        EXPECT_FALSE(region.tile.valid()) << "a part no longer forms the rectangle";
        EXPECT_EQ(region.tile.address, Address);
        EXPECT_EQ(region.tileCopyId, 5u);
        EXPECT_TRUE(region.dirty);
    }

    struct Case {
        const char* name;
        uint32_t start, words;
        std::vector<std::pair<uint32_t, uint32_t>> left;
    };
    // Starts are masked with 511 and ranges wrap at 512. From 500, 80 words cover 500 to 511 and
    // then 0 to 67, which takes 64 to 67 off the region; 512 + 64 masks to 64 and cuts the same
    // four words.
    const Case cases[] = {
        {"covering the whole region removes it", 0, 300, {}},
        {"the front is cut", 0, 80, {{80, 128}}},
        {"the back is cut", 100, 100, {{64, 100}}},
        {"untouched words stay", 128, 10, {{64, 128}}},
        {"wrapping past the end cuts the start too", 500, 80, {{68, 128}}},
        {"words above the mask wrap", 512 + 64, 4, {{68, 128}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramebufferManager cut;
        load(cut, 64, 64, false, tile, 1);
        cut.discardRegionsTMEM(c.start, c.words, 511);
        EXPECT_EQ(spans(cut), c.left);
        // Only a region still spanning 64 to 128 keeps its rectangle; a trimmed one loses it even
        // if a single piece remains.
        for (const Region& region : cut.regionsTMEM) {
            EXPECT_EQ(region.tile.valid(), region.tmemStart == 64 && region.tmemEnd == 128);
        }
    }
}

TEST(TMEMRegions, ADrawFindsTheCopyServingItsWords) {
    struct Case {
        const char* name;
        FramebufferTile tile;
        uint32_t tmemStart, tmemEnd, lineWidth;
        uint8_t siz, fmt;
        uint64_t id;
        uint32_t width, height, resultLineWidth;
        bool reinterpret;
    };
    // Lines must match in bytes. 32 pixels of 16 bits are 64 bytes, which is 64 pixels at 8 bits
    // or 128 at 4 bits; the width scales alike and the height stays. A line of 48 at 8 bits does
    // not match, so the id is 0, meaning no copy.
    const Case cases[] = {
        {"the same format", tileOf(2, 0, 32, 4, 32), 0, 32, 32, 2, 0, 7, 32, 4, 32, false},
        {"16-bit colour read as depth", tileOf(2, 0, 32, 4, 32), 0, 32, 32, 2, 5, 7, 32, 4, 32, false},
        {"16-bit depth read as colour", tileOf(2, 5, 32, 4, 32), 0, 32, 32, 2, 0, 7, 32, 4, 32, false},
        {"16-bit colour read as IA", tileOf(2, 0, 32, 4, 32), 0, 32, 32, 2, 3, 7, 32, 4, 32, true},
        {"16-bit read as 8-bit, twice the line", tileOf(2, 0, 32, 4, 32), 0, 32, 64, 1, 2, 7, 64, 4, 64, true},
        {"16-bit read as 4-bit, four times the line", tileOf(2, 0, 32, 4, 32), 0, 32, 128, 0, 2, 7, 128, 4, 128, true},
        {"16-bit read as 8-bit with another line", tileOf(2, 0, 32, 4, 32), 0, 32, 48, 1, 2, 0, 0, 0, 0, false},
        {"8-bit read as 16-bit, half the line", tileOf(1, 0, 64, 4, 64), 0, 32, 32, 2, 0, 7, 32, 4, 32, true},
        {"an 8-bit framebuffer is always reinterpreted", tileOf(1, 2, 64, 4, 64), 0, 32, 64, 1, 2, 7, 64, 4, 64, true},
        {"words beyond the region", tileOf(2, 0, 32, 4, 32), 0, 40, 32, 2, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramebufferManager manager;
        // 32 TMEM words of 8 bytes are 256 bytes, exactly a 32 x 4 tile at 16 bits or a 64 x 4
        // tile at 8 bits.
        load(manager, 0, 32, false, c.tile, 7);
        const RegionCheckResult result =
            manager.checkRegionsTMEM(c.tmemStart, c.tmemEnd, c.lineWidth, c.siz, c.fmt, 0, false, 0);
        EXPECT_EQ(result.tileCopyId, c.id);
        EXPECT_EQ(result.width, c.width);
        if (c.id != 0) {
            EXPECT_EQ(result.height, c.height);
            EXPECT_EQ(result.lineWidth, c.resultLineWidth);
            EXPECT_EQ(result.sourceSiz, c.tile.siz);
            EXPECT_EQ(result.sourceFmt, c.tile.fmt);
            EXPECT_EQ(result.reinterpret, c.reinterpret);
        }
        // The region was loaded clean and no palette is checked, so nothing can ask for
        // synchronization, whether or not a copy was found.
        EXPECT_FALSE(result.syncRequired);
    }
}

TEST(TMEMRegions, ThirtyTwoBitLoadsNeedBothHalvesFromOneCopy) {
    const FramebufferTile tile = tileOf(3, 0, 16, 4, 16);
    FramebufferManager both;
    // Gives two regions, words 0 to 32 and 256 to 288, with the same tile and id.
    load(both, 0, 32, true, tile, 4);
    EXPECT_EQ(both.checkRegionsTMEM(0, 32, 16, 3, 0, 0, false, 0).tileCopyId, 4u);

    FramebufferManager lowerOnly;
    load(lowerOnly, 0, 32, false, tile, 4);
    EXPECT_EQ(lowerOnly.checkRegionsTMEM(0, 32, 16, 3, 0, 0, false, 0).tileCopyId, 0u);

    FramebufferManager otherCopy;
    load(otherCopy, 0, 32, true, tile, 4);
    // The last region is the upper half, so the two halves now name different copies and neither
    // may serve the draw.
    otherCopy.regionsTMEM.back().tileCopyId = 5;
    EXPECT_EQ(otherCopy.checkRegionsTMEM(0, 32, 16, 3, 0, 0, false, 0).tileCopyId, 0u);

    // A 32-bit read of a 16-bit framebuffer at half the line width.
    FramebufferManager narrower;
    load(narrower, 0, 32, true, tileOf(2, 0, 32, 4, 32), 6);
    const RegionCheckResult result = narrower.checkRegionsTMEM(0, 32, 16, 3, 0, 0, false, 0);
    EXPECT_EQ(result.tileCopyId, 6u);
    EXPECT_EQ(result.width, 16u);
    EXPECT_EQ(result.lineWidth, 16u);
    EXPECT_TRUE(result.reinterpret);
}

TEST(TMEMRegions, DirtyWordsAskForSynchronization) {
    FramebufferManager manager;
    // An older load, dirty, partly under the draw's words but no rectangle.
    manager.insertRegionsTMEM(Address, 0, 16, 511, false, true, nullptr);
    // This clean region is added beside the older one without cutting it. The older one holds just
    // 16 of the 64 words and cannot serve the draw, but its dirty flag still counts.
    load(manager, 0, 64, false, tileOf(2, 0, 32, 8, 32), 3);
    RegionCheckResult result = manager.checkRegionsTMEM(0, 64, 32, 2, 0, 0, false, 0);
    EXPECT_EQ(result.tileCopyId, 3u) << "the first region holding the words decides";
    EXPECT_TRUE(result.syncRequired);

    manager.synchronizeRegionsTMEM();
    // The same draw as before, so only the synchronization can account for the changed answer.
    EXPECT_FALSE(manager.checkRegionsTMEM(0, 64, 32, 2, 0, 0, false, 0).syncRequired);

    // A colour-indexed draw from RAM whose palette came from a dirty load.
    struct Case {
        const char* name;
        uint8_t siz, palette;
        bool checkPalette, sync;
    };
    // Palettes lie in the upper half from word 256, 16 words for each 4-bit palette. Palette 2
    // starts at 256 + 2 * 16 = 288, right where the dirty load sits; palette 3 starts at 304, just
    // past its end.
    const Case cases[] = {
        {"a 4-bit draw with that palette", 0, 2, true, true},
        {"a 4-bit draw with another palette", 0, 3, true, false},
        {"an 8-bit draw reads the whole upper half", 1, 0, true, true},
        {"no palette in use", 0, 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FramebufferManager palettes;
        palettes.insertRegionsTMEM(Address, 256 + 32, 16, 511, false, true, nullptr);
        // No region covers words 0 to 64, so there is no copy to find and the answer on
        // synchronization comes from the palette alone.
        const RegionCheckResult check = palettes.checkRegionsTMEM(0, 64, 64, c.siz, 2, 0, c.checkPalette, c.palette);
        EXPECT_EQ(check.tileCopyId, 0u);
        EXPECT_EQ(check.syncRequired, c.sync);
    }
}
