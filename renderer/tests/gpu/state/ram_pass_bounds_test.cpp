// Colour images of every shape a display list can set go through a whole
// frame rendered into console memory: the full sync returns, the render
// thread draws the workload, and exactly the image's bytes that lie in
// console memory take the fill. An image whose rows hold no byte (a 4-bit
// image one pixel wide), one past the end of console memory and one that
// runs over its end change nothing outside it, and a draw before any
// colour image changes nothing.
#include "display_list_app.hpp"

#include <lantern/common/lantern_statistics.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace Lantern;
using namespace lantern_test::f3dex2;

namespace {

constexpr uint8_t untouched = 0xA5;
// White in every pixel size: all ones in a 16-bit fill colour's halves.
constexpr uint32_t whiteFill = 0xFFFFFFFFu;
constexpr uint32_t cycleFill = 3u << 20;
constexpr uint32_t ditherOff = 0x3u << 6 | 0x3u << 4;

class RAMPassBounds : public lantern_test::DisplayListAppTest {
protected:
    void SetUp() override {
        DisplayListAppTest::SetUp();
        savedMode = renderToRAMMode.load();
        renderToRAMMode = 1;
    }

    void TearDown() override {
        renderToRAMMode = savedMode;
        DisplayListAppTest::TearDown();
    }

    uint8_t readByte(uint32_t physical) const { return ram.read_byte(0x80000000u | physical); }

    int32_t savedMode = 1;
};

TEST_F(RAMPassBounds, EveryImageShapeLandsOnlyOnItsOwnBytesInConsoleMemory) {
    struct Case {
        const char* name;
        uint32_t siz;
        uint32_t width;
        uint32_t rows;
        uint32_t filledColumns; // from the left of each row
        uint32_t address;
        // The image's bytes that take the fill where they lie in console
        // memory: per row, the first filledBytes of rowBytes.
        uint32_t rowBytes;
        uint32_t filledBytes;
    };
    constexpr uint32_t ramEnd = uint32_t(ramSize);
    const Case cases[] = {
        // Two 4-bit pixels share a byte and a row's odd pixel has none.
        {"4-bit, one pixel wide", 0, 1, 4, 1, 0x100000, 0, 0},
        {"4-bit, seven pixels wide, two filled", 0, 7, 4, 2, 0x100000, 3, 1},
        {"8-bit, one pixel wide", 1, 1, 4, 1, 0x100000, 1, 1},
        {"16-bit, one pixel wide", 2, 1, 4, 1, 0x100000, 2, 2},
        {"32-bit, one pixel wide", 3, 1, 4, 1, 0x100000, 4, 4},
        {"8-bit at an odd address", 1, 3, 2, 3, 0x100001, 3, 3},
        {"16-bit past console memory", 2, 16, 4, 16, ramEnd + 0x1000, 32, 32},
        {"16-bit over the end of console memory", 2, 16, 4, 16, ramEnd - 2 * 32 - 6, 32, 32},
        {"8-bit at an odd address up to the end", 1, 5, 1, 5, ramEnd - 5, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Console memory around the image, and its last bytes, hold a
        // mark; the image's own bytes start at zero, which every size reads
        // back as black.
        const uint32_t around = 64;
        const uint64_t imageBytes = uint64_t(c.rowBytes) * c.rows;
        const uint64_t from = std::min(c.address - around, ramEnd - around);
        const uint64_t to = std::min<uint64_t>(ramEnd, c.address + imageBytes + around);
        for (uint64_t a = from; a < to; a++) {
            const bool inImage = a >= c.address && a < c.address + imageBytes;
            ram.write_byte(0x80000000u | uint32_t(a), inImage ? 0 : untouched);
        }
        writeList({
            colorImage(0, c.siz, c.width, c.address),
            scissor(0, 0, c.width << 2, c.rows << 2),
            otherMode(cycleFill | ditherOff, 0),
            {0xF7000000u, whiteFill},
            {0xF6000000u | (c.filledColumns - 1) << 14 | (c.rows - 1) << 2, 0},
            {0xE9000000u, 0},
            end(),
        });
        const uint64_t passes = statistics().ramPasses.load();
        runList();
        EXPECT_EQ(statistics().ramPasses.load(), passes + 1);
        app->workloadQueue->waitForWorkloadId(app->state->workloadId);

        for (uint64_t a = from; a < to; a++) {
            uint8_t expected = untouched;
            if (a >= c.address && a < c.address + imageBytes) {
                expected = (a - c.address) % c.rowBytes < c.filledBytes ? 0xFF : 0;
            }
            EXPECT_EQ(readByte(uint32_t(a)), expected) << "at 0x" << std::hex << a;
        }
    }
}

TEST_F(RAMPassBounds, ADrawBeforeAnyColourImageTakesNoTarget) {
    // The RDP starts with a colour image of no pixel a row: a rectangle
    // drawn into it (a depth image set first opens its pair) makes no
    // render target of no width, on the pass or on the render thread.
    writeList({
        depthImage(0x200000),
        {0xF6000000u | 319u << 14 | 63u << 2, 0},
        {0xE9000000u, 0},
        end(),
    });
    const uint64_t passes = statistics().ramPasses.load();
    runList();
    EXPECT_EQ(statistics().ramPasses.load(), passes + 1);
    app->workloadQueue->waitForWorkloadId(app->state->workloadId);
}

} // namespace
