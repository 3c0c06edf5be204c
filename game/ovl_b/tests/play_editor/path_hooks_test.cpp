// The panel's draw hooks on the canvas: a segment's line between the
// screen points of its cells, and an action box's four edges one unit
// outside the corners of its shape, each equal to the lines drawn by hand
// between the points the grid's rules give.
#include "main_console.hpp"

#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>
#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using dideve::memory::half;
using dideve::memory::word;
using Point = std::pair<int32_t, int32_t>;

constexpr uint32_t record = 0x806E0000;
constexpr uint32_t shape = 0x806E0100;
constexpr uint32_t canvas_pixels = 281 * 206;

class PathHooks : public testing::Test {
protected:
    void SetUp() override {
        console.start_image_files({});
        console.call_on_console_thread(func_80250200);
        word(rdram(), main_segment::frame_buffer_index) = 0;
    }
    uint8_t* rdram() { return console.rdram(); }
    std::vector<uint16_t> canvas() {
        const uint32_t sprite = word(rdram(), main_segment::canvases);
        const uint32_t pixels =
            word(rdram(), word(rdram(), sprite + main_segment::sprite::image) + main_segment::image::pixels);
        std::vector<uint16_t> found;
        for (uint32_t i = 0; i < canvas_pixels; ++i)
            found.push_back(half(rdram(), pixels + 2 * i));
        return found;
    }
    void start() { console.call_on_console_thread(ovl_b_func_80308C98); }
    // The canvas with the lines through `points` drawn by the line routine.
    std::vector<uint16_t> by_hand(const std::vector<Point>& points, uint32_t colour) {
        start();
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            word(rdram(), boot_test::test_stack_top + 0x10) = colour;
            console.call_on_console_thread(ovl_b_func_80308D18, {static_cast<uint32_t>(points[i].first),
                                                                 static_cast<uint32_t>(points[i].second),
                                                                 static_cast<uint32_t>(points[i + 1].first),
                                                                 static_cast<uint32_t>(points[i + 1].second)});
        }
        return canvas();
    }
    std::vector<uint16_t> hook(dideve_func_t* function) {
        start();
        console.call_on_console_thread(function, {record});
        return canvas();
    }

    main_test::MainConsole console;
};

TEST_F(PathHooks, ASegmentIsALineBetweenItsCellsScreenPoints) {
    struct Case {
        std::vector<uint32_t> cells;
        std::vector<Point> points;
    };
    // x: trunc(224 + 7x + 0.5); y: trunc(8 + 7y - 0.5).
    const Case cases[] = {
        {{10, 5, 12, 8}, {{294, 42}, {308, 63}}},
        {{1, 43, 39, 1}, {{231, 308}, {497, 14}}},
        {{12, 8, 12, 8}, {}},
    };
    for (const Case& test : cases) {
        console.ram().write_words(record, test.cells);
        word(rdram(), record + ovl_b::path_segment::colour) = 0x00FFA000;
        EXPECT_EQ(hook(ovl_b_func_80308EEC), by_hand(test.points, 0x00FFA000)) << test.cells[0];
    }
}

TEST_F(PathHooks, ABoxHasFourEdgesOneUnitOutsideItsCorners) {
    struct Case {
        const char* name;
        std::vector<uint32_t> corners;
        std::vector<Point> points;
    };
    // Corner k moves by (+1, +1), (+1, -1), (-1, -1), (-1, +1) before the
    // half-unit rounding of a line's end.
    const Case cases[] = {
        {"around a cell", {12, 20, 12, 16, 8, 16, 8, 20}, {{309, 148}, {309, 118}, {279, 118}, {279, 148}, {309, 148}}},
        {"all corners on cell (0, 0)", {0, 0, 0, 0, 0, 0, 0, 0}, {{225, 8}, {225, 6}, {223, 6}, {223, 8}, {225, 8}}},
    };
    for (const Case& test : cases) {
        console.ram().write_words(shape, test.corners);
        console.ram().write_words(record, std::vector<uint32_t>{shape, 3, 0x00FF0000});
        EXPECT_EQ(hook(ovl_b_func_8030D5BC), by_hand(test.points, 0x00FF0000)) << test.name;
    }
}

TEST_F(PathHooks, ABoxWithoutAShapeDrawsNothing) {
    console.ram().write_words(record, std::vector<uint32_t>{0, 3, 0x00FF0000});
    EXPECT_EQ(hook(ovl_b_func_8030D5BC), by_hand({}, 0));
}

} // namespace
