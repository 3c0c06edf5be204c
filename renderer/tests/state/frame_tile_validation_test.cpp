// The end-of-frame review of texture tiles: the texels a tile's draws
// sample decide whether a framebuffer copy covers them and whether a tile
// with a large mask or clamp fits TMEM after all; developer mode reports
// the tiles that cannot be drawn as meant.
#include "renderer_harness.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace Lantern;
using lantern_test::RendererHarness;

namespace {

// The expected warning texts below spell this index out as "#2", so a new value here must be
// changed in those strings as well.
constexpr uint32_t tileIndex = 2; // tiles before it are unused
constexpr uint8_t clamp = 2;

const char* const horizontalClamp = "Texture tile #2: The tile uses horizontal clamp, but the left coordinate is a "
                                    "higher value than the right coordinate. Only one column of pixels can be used.";
const char* const verticalClamp = "Texture tile #2: The tile uses vertical clamp, but the top coordinate is a higher "
                                  "value than the bottom coordinate. Only one row of pixels can be used.";
const char* const beyondTMEM = "Texture tile #2: The tile can sample more bytes than what TMEM can hold due to using "
                               "a big mask or big clamp coordinates. Unable to provide a fast path for texture "
                               "sampling.";

// One texture axis of a tile, filled by position in the cases, so the order of the fields matters.
// The corners are in quarter texels (31 << 2 is texel 31), while the sampled coordinates are whole
// texels, taken before the shift and before the corner is subtracted. The defaults describe an
// axis of 32 texels, all of them sampled. A minimum above the maximum, as with INT_MAX and
// INT_MIN, stands for an axis on which nothing was sampled.
struct Axis {
    uint8_t mask = 0;
    uint8_t clampMode = 0;
    uint8_t shift = 0;
    uint16_t upperLeft = 0;
    uint16_t lowerRight = 31 << 2;
    int32_t minCoord = 0;
    int32_t maxCoord = 31;
};

// Inputs come first, then the expected results. Cases are filled by position and may stop early:
// what they leave out keeps its default, here a 32 x 32 size and no warnings.
struct TileCase {
    const char* name;
    Axis s;
    Axis t;
    uint16_t copyWidth = 0; // 0: no framebuffer copy
    uint16_t copyHeight = 0;
    bool rawTMEM = false;
    uint16_t line = 4;
    uint16_t sampleWidth = 32;
    uint16_t sampleHeight = 32;
    // Expected.
    bool copyKept = false;
    // Raw TMEM sampling is the slow way for tiles that do not fit. The review may clear the flag
    // that a case sets in rawTMEM: the first case starts with it set and loses it because its copy
    // is kept.
    bool rawAfter = false;
    uint16_t widthAfter = 32;
    uint16_t heightAfter = 32;
    std::vector<const char*> warnings = {};
};

// Builds the tile as it stands before the review, with 16-bit texels (size code 2). Only the
// inputs of the case are used, so an expectation cannot leak into what is tested.
DrawCallTile makeTile(const TileCase& c) {
    DrawCallTile tile{};
    tile.valid = 1;
    tile.loadTile.siz = 2;
    tile.loadTile.line = c.line;
    tile.loadTile.masks = c.s.mask;
    tile.loadTile.cms = c.s.clampMode;
    tile.loadTile.shifts = c.s.shift;
    tile.loadTile.uls = c.s.upperLeft;
    tile.loadTile.lrs = c.s.lowerRight;
    tile.loadTile.maskt = c.t.mask;
    tile.loadTile.cmt = c.t.clampMode;
    tile.loadTile.shiftt = c.t.shift;
    tile.loadTile.ult = c.t.upperLeft;
    tile.loadTile.lrt = c.t.lowerRight;
    tile.minTexcoordS = c.s.minCoord;
    tile.maxTexcoordS = c.s.maxCoord;
    tile.minTexcoordT = c.t.minCoord;
    tile.maxTexcoordT = c.t.maxCoord;
    tile.sampleWidth = c.sampleWidth;
    tile.sampleHeight = c.sampleHeight;
    tile.rawTMEM = c.rawTMEM;
    // The id 77 is one that the review would not produce itself: afterwards 77 means the copy was
    // kept and 0 that it was dropped. Without a copy the id and the copy flags stay zero.
    if (c.copyWidth != 0) {
        tile.tileCopyUsed = 1;
        tile.tmemHashOrID = 77;
        tile.tileCopyWidth = c.copyWidth;
        tile.tileCopyHeight = c.copyHeight;
        tile.reinterpretTile = 1;
    }
    return tile;
}

// Collects the messages in the order they were raised and checks on the way that each one belongs
// to the tile under test. It uses EXPECT because the ASSERT macros return without a value, which a
// function with a result cannot do.
std::vector<std::string> tileWarnings(const Workload& workload) {
    std::vector<std::string> messages;
    for (const CommandWarning& warning : workload.commandWarnings) {
        EXPECT_EQ(warning.kind, uint32_t(CommandWarning::TextureTile));
        EXPECT_EQ(warning.indices[0], tileIndex);
        messages.push_back(warning.message);
    }
    return messages;
}

} // namespace

// Each case varies one axis or the copy and leaves the rest plain. With mask 5 an axis wraps after
// 1 << 5 = 32 texels, so coordinates 0 to 100 still fit a copy 32 wide; mask 6 with nothing
// sampled counts as 64 texels and drops the same copy. Without a copy, mask 13 gives a limit of
// 8192, above 4096, so the sampled coordinates are consulted and the width falls to 15. Mask 12
// gives exactly 4096 and is left as it was.
TEST(FrameTileValidation, SampledTexelsDecideCopiesTMEMAndWarnings) {
    // The plain axis: no mask, clamped, texels 0 to 31 sampled. Paired with a copy at least 32
    // long it never causes a drop, so the other axis decides the result.
    const Axis clamped31 = {0, clamp};
    const TileCase cases[] = {
        {"a copy that covers the sampled texels is kept", clamped31, clamped31, 32, 32, true, 4, 32, 32, true, false},
        {"a copy narrower than the sampled texels is dropped", clamped31, clamped31, 16, 32, false, 4, 32, 32, false,
         false},
        {"a copy shorter than the sampled rows is dropped", clamped31, clamped31, 32, 30, false, 4, 32, 32, false,
         false},
        {"a shift halves the texels sampled",
         {0, clamp, 1, 0, 63 << 2, 0, 62},
         clamped31,
         32,
         32,
         false,
         4,
         32,
         32,
         true,
         false},
        {"texels count from the tile's left edge",
         {0, clamp, 0, 16 << 2, 47 << 2, 16, 47},
         clamped31,
         32,
         32,
         false,
         4,
         32,
         32,
         true,
         false},
        {"a wrapping mask bounds what is sampled",
         {5, 0, 0, 0, 31 << 2, 0, 100},
         clamped31,
         32,
         32,
         false,
         4,
         32,
         32,
         true,
         false},
        {"no sampled texels: a clamped axis takes its clamp extent",
         {0, clamp, 0, 0, 31 << 2, INT_MAX, INT_MIN},
         clamped31,
         32,
         32,
         false,
         4,
         32,
         32,
         true,
         false},
        {"no sampled texels: a wrapping axis takes its mask size",
         {6, 0, 0, 0, 31 << 2, INT_MAX, INT_MIN},
         clamped31,
         32,
         32,
         false,
         4,
         32,
         32,
         false,
         false},
        // Without a copy: tiles whose limits seemed to reach beyond TMEM.
        {"a big mask sampled over few texels fits TMEM",
         {13, 0, 0, 0, 15 << 2, 0, 15},
         {0, clamp, 0, 0, 15 << 2, 0, 15},
         0,
         0,
         true,
         4,
         8192,
         16,
         false,
         false,
         15,
         15},
        {"a big mask sampled left of its edge keeps the mask size",
         {13, 0, 0, 0, 15 << 2, -4, 15},
         {0, clamp, 0, 0, 15 << 2, 0, 15},
         0,
         0,
         true,
         4,
         8192,
         16,
         false,
         true,
         8192,
         15,
         {beyondTMEM}},
        {"limits within 4096 are not measured again",
         {12, 0, 0, 0, 15 << 2, 0, 15},
         {0, clamp, 0, 0, 15 << 2, 0, 15},
         0,
         0,
         true,
         4,
         4096,
         16,
         false,
         true,
         4096,
         16,
         {beyondTMEM}},
        // Clamps whose corners are the wrong way round.
        {"a horizontal clamp from right to left",
         {5, clamp, 0, 8 << 2, 4 << 2, 0, 0},
         clamped31,
         0,
         0,
         false,
         4,
         32,
         32,
         false,
         false,
         32,
         32,
         {horizontalClamp}},
        {"no mask clamps too, vertically",
         clamped31,
         {0, 0, 0, 8 << 2, 4 << 2, 0, 0},
         0,
         0,
         false,
         4,
         32,
         32,
         false,
         false,
         32,
         32,
         {verticalClamp}},
        {"a wrapping axis may run from right to left",
         {5, 0, 0, 8 << 2, 4 << 2, 0, 0},
         clamped31,
         0,
         0,
         false,
         4,
         32,
         32,
         false,
         false,
         32,
         32},
    };
    for (const TileCase& c : cases) {
        // The tile must come out the same in both modes; only the warnings depend on developer
        // mode.
        for (const bool developerMode : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (developerMode ? ", developer mode" : ""));
            // A fresh harness for each mode keeps the warnings of one run out of the next one's
            // list.
            RendererHarness h;
            h.userConfig.developerMode = developerMode;
            DrawData& data = h.drawData();
            // Two empty tiles go first so that the pushed tile lands at index 2. The RDP tiles are
            // a parallel list and need an entry at that index too.
            data.callTiles.assign(tileIndex, DrawCallTile{});
            data.callTiles.push_back(makeTile(c));
            data.rdpTiles.assign(tileIndex + 1, interop::RDPTile{});

            h.state.validateFrameTiles(h.workload());
            // Taken after the push_back above, because growth of the vector would leave an earlier
            // reference dangling.
            const DrawCallTile& tile = data.callTiles[tileIndex];
            EXPECT_EQ(tile.tileCopyUsed != 0, c.copyKept);
            if (c.copyWidth != 0) {
                EXPECT_EQ(tile.tmemHashOrID, c.copyKept ? 77u : 0u) << "a dropped copy samples TMEM";
                EXPECT_EQ(tile.reinterpretTile != 0, c.copyKept);
            }
            EXPECT_EQ(tile.rawTMEM != 0, c.rawAfter);
            EXPECT_EQ(tile.sampleWidth, c.widthAfter);
            EXPECT_EQ(tile.sampleHeight, c.heightAfter);
            // Outside developer mode the list must be empty, even for the cases that name a
            // warning.
            const std::vector<std::string> expected =
                developerMode ? std::vector<std::string>(c.warnings.begin(), c.warnings.end())
                              : std::vector<std::string>{};
            EXPECT_EQ(tileWarnings(h.workload()), expected);
        }
    }
}
