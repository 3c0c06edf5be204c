// The play diagram's canvases: a drawing clears and shows the frame's canvas
// and hides the other; lines are written two pixels wide without their end
// pixel, in the canvas's 5-5-5-1 colour, and points off the canvas leave
// the memory beside it alone.
#include "main_console.hpp"

#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace {

using dideve::memory::half;
using dideve::memory::word;
using Pixel = std::pair<int32_t, int32_t>;

constexpr uint32_t width = 281;
constexpr uint32_t height = 206;

class PathCanvas : public testing::Test {
protected:
    void SetUp() override {
        console.start_image_files({});
        console.call_on_console_thread(func_80250200);
    }
    uint8_t* rdram() { return console.rdram(); }
    uint32_t canvas(uint32_t index) { return word(rdram(), main_segment::canvases + 4 * index); }
    uint32_t pixels(uint32_t index) {
        return word(rdram(), word(rdram(), canvas(index) + main_segment::sprite::image) + main_segment::image::pixels);
    }
    bool hidden(uint32_t index) {
        const uint32_t node = word(rdram(), canvas(index) + main_segment::sprite::node);
        return (word(rdram(), node + main_segment::sprite_node::flags) & main_segment::sprite_node::hidden) != 0;
    }
    void draw(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
        word(rdram(), boot_test::test_stack_top + 0x10) = colour;
        console.call_on_console_thread(ovl_b_func_80308D18, {static_cast<uint32_t>(x0), static_cast<uint32_t>(y0),
                                                             static_cast<uint32_t>(x1), static_cast<uint32_t>(y1)});
    }
    // The pixels of the canvas that are set, with the colour of the last.
    std::set<Pixel> set_pixels(uint32_t index, uint16_t* colour = nullptr) {
        std::set<Pixel> found;
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                const uint16_t value = half(rdram(), pixels(index) + 2 * (width * y + x));
                if (value == 0)
                    continue;
                found.insert({static_cast<int32_t>(x), static_cast<int32_t>(y)});
                if (colour)
                    *colour = value;
            }
        return found;
    }

    main_test::MainConsole console;
};

TEST_F(PathCanvas, LinesAreTwoPixelsWideWithoutTheirEndPixel) {
    struct Case {
        const char* name;
        int32_t x0, y0, x1, y1;
        std::set<Pixel> expected;
    };
    // Screen y 309 is canvas row 0; screen y 300 is row trunc(9 x 0.6667) = 6.
    const Case cases[] = {
        {"ten to the right",
         250,
         309,
         260,
         309,
         {{25, 0}, {26, 0}, {27, 0}, {28, 0}, {29, 0}, {30, 0}, {31, 0}, {32, 0}, {33, 0}, {34, 0}, {35, 0}}},
        {"one pixel", 250, 300, 251, 300, {{25, 6}, {26, 6}}},
        {"a point draws nothing", 250, 300, 250, 300, {}},
        {"straight down three rows", 240, 309, 240, 304, {{15, 0}, {16, 0}, {15, 1}, {16, 1}, {15, 2}, {16, 2}}},
        {"a diagonal", 240, 309, 237, 304, {{15, 0}, {16, 0}, {14, 1}, {15, 1}, {13, 2}, {14, 2}}},
    };
    for (const Case& test : cases) {
        word(rdram(), main_segment::frame_buffer_index) = 1;
        console.call_on_console_thread(ovl_b_func_80308C98);
        draw(test.x0, test.y0, test.x1, test.y1, 0x00FFFFFF);
        EXPECT_EQ(set_pixels(1), test.expected) << test.name;
        EXPECT_TRUE(set_pixels(0).empty()) << test.name << ": only the frame's canvas";
    }
}

TEST_F(PathCanvas, ColoursBecomeOpaqueFiveBitPixels) {
    const std::pair<uint32_t, uint16_t> cases[] = {{0x00FFA000, 0xFD01}, {0x00969696, 0x94A5}, {0, 0x0001}};
    for (auto [colour, pixel] : cases) {
        word(rdram(), main_segment::frame_buffer_index) = 0;
        console.call_on_console_thread(ovl_b_func_80308C98);
        draw(250, 300, 251, 300, colour);
        uint16_t written = 0;
        EXPECT_EQ(set_pixels(0, &written).size(), 2u);
        EXPECT_EQ(written, pixel) << std::hex << colour;
    }
}

TEST_F(PathCanvas, ADrawingClearsAndShowsTheFramesCanvasAndHidesTheOther) {
    word(rdram(), main_segment::frame_buffer_index) = 0;
    draw(250, 300, 260, 300, 0x00FF0000);
    ASSERT_FALSE(set_pixels(0).empty());
    for (uint32_t current : {0u, 1u, 0u}) {
        word(rdram(), main_segment::frame_buffer_index) = current;
        console.call_on_console_thread(ovl_b_func_80308C98);
        EXPECT_TRUE(set_pixels(current).empty()) << current;
        EXPECT_FALSE(hidden(current)) << current;
        EXPECT_TRUE(hidden(1 - current)) << current;
    }
}

TEST_F(PathCanvas, PointsOffTheCanvasWriteOnlyTheCanvasPixelsOfTheirLine) {
    word(rdram(), main_segment::frame_buffer_index) = 0;
    console.call_on_console_thread(ovl_b_func_80308C98);
    // Guards after the canvas's last pixel and before its first.
    const uint32_t end = pixels(0) + 2 * width * height;
    word(rdram(), end) = 0x12345678;
    word(rdram(), pixels(0) - 4) = 0x9ABCDEF0;
    // From far left of the canvas to column 2 on row 0; from row 0 up past
    // the top; from the canvas's right edge past it; from below its bottom.
    draw(100, 309, 226, 309, 0x00FFFFFF);
    draw(230, 309, 230, 400, 0x00FFFFFF);
    draw(504, 200, 600, 200, 0x00FFFFFF);
    draw(300, 0, 300, -100, 0x00FFFFFF);
    EXPECT_EQ(word(rdram(), end), 0x12345678u);
    EXPECT_EQ(word(rdram(), pixels(0) - 4), 0x9ABCDEF0u);
    const std::set<Pixel> on = set_pixels(0);
    EXPECT_TRUE(on.count({0, 0}) && on.count({1, 0})) << "the part on the canvas is drawn";
    EXPECT_TRUE(on.count({280, 72})) << "the right edge column";
}

} // namespace
