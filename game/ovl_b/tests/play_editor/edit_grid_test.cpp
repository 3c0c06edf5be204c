// The edit grid's rules on a crafted play in the edit buffer: the blocked
// directions of start points and paths, path shifts with their clamping and
// the mirror when a start crosses the centre column back, free cells, the
// label search and the labels' screen places.
#include "main_console.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace {

using dideve::memory::byte;
using dideve::memory::single;
using dideve::memory::word;
using Cell = std::pair<uint8_t, uint8_t>;

// Bits of the mask of blocked directions, added together when several are blocked: left and down
// give 5. Rows count downwards, so down means a higher row. Up and down have each other's values
// compared with the presses in the copy and delete test.
constexpr uint32_t down = 1;
constexpr uint32_t up = 2;
constexpr uint32_t left = 4;
constexpr uint32_t right = 8;

constexpr uint32_t buffer = 0x802CA670;
// This byte lies 0x12 into the edit buffer, just before the paths at 0x14. It holds the lead
// figure's number; the cases use 0xFF for no lead figure.
constexpr uint32_t lead_byte = 0x802CA682;
constexpr uint32_t lead_count = 0x802EFE64;
// Holds the side on which a path left the centre column: 0 for none yet, -1 after a step to the
// right, 1 after a step to the left.
constexpr uint32_t cross_side = 0x802EA410;
constexpr uint32_t entries = 0x80400000;
constexpr uint32_t results = 0x80400800;

// A path is eight points of four bytes, so figure 2 starts at buffer + 0x54.
uint32_t path_of(uint32_t figure) { return buffer + 0x14 + 32 * figure; }

class EditGrid : public testing::Test {
protected:
    uint8_t* rdram() { return console.rdram(); }
    uint32_t call(dideve_func_t* function, std::initializer_list<uint32_t> arguments) {
        return console.call_on_console_thread(function, arguments);
    }
    // Figure j starts at column 2 + 5j of row 25, far from the rows the
    // cases use; its path is empty.
    void spread_figures() {
        // The seven starts come out at columns 2, 7 and so on up to 32. Five columns between
        // neighbours is more than the two cells that spacing asks for, so figures a case does not
        // place block nothing.
        for (uint32_t figure = 0; figure < 7; ++figure)
            set_path(figure, {{static_cast<uint8_t>(2 + 5 * figure), 25}});
    }
    void set_path(uint32_t figure, const std::vector<Cell>& points) {
        // All eight points are written, so nothing of an earlier, longer path remains; a point of
        // 0,0 ends the path. Bytes 2 and 3 get marks that let a test see whether a shift leaves
        // them alone.
        for (uint32_t p = 0; p < 8; ++p) {
            const Cell point = p < points.size() ? points[p] : Cell{0, 0};
            byte(rdram(), path_of(figure) + 4 * p) = point.first;
            byte(rdram(), path_of(figure) + 4 * p + 1) = point.second;
            byte(rdram(), path_of(figure) + 4 * p + 2) = 0x5A;
            byte(rdram(), path_of(figure) + 4 * p + 3) = static_cast<uint8_t>(p);
        }
    }
    std::vector<Cell> path(uint32_t figure, uint32_t points) {
        std::vector<Cell> cells;
        for (uint32_t p = 0; p < points; ++p)
            cells.push_back({byte(rdram(), path_of(figure) + 4 * p), byte(rdram(), path_of(figure) + 4 * p + 1)});
        return cells;
    }
    // Only the given entries are written and older ones stay behind them, so the callers pass a
    // count or an anchor that bounds what is read.
    void set_entries(const std::vector<Cell>& cells) {
        for (uint32_t i = 0; i < cells.size(); ++i) {
            byte(rdram(), entries + 4 * i) = cells[i].first;
            byte(rdram(), entries + 4 * i + 1) = cells[i].second;
        }
    }

    // The label search's steps: right, down, left, up.
    void plant_spiral() {
        // Pairs of column step and row step, stored as words; -1 becomes 0xFFFFFFFF.
        const int32_t steps[] = {1, 0, 0, 1, -1, 0, 0, -1};
        for (uint32_t i = 0; i < 8; ++i)
            word(rdram(), 0x8033B234 + 4 * i) = static_cast<uint32_t>(steps[i]);
    }

    main_test::MainConsole console;
};

// The place to check is passed in, and the figure asked about is always number 3. Its stored start
// does not have to match that place. The lead value 3 therefore means this very figure, and 1
// another one.
TEST_F(EditGrid, AStartPointIsKeptToItsRowsSidesCentreAndSpacing) {
    struct Case {
        const char* name;
        Cell at;
        uint32_t area;
        uint8_t lead;
        uint32_t leading;
        std::optional<Cell> figure_0;
        uint32_t mask;
    };
    // Spacing looks one step ahead. From 12,5 a step left would end at 11,5, within one cell of a
    // figure at 10,6, so left is blocked. With a figure at 14,3 a single step closes the gap on
    // one axis only and two cells remain on the other, so nothing is blocked.
    const Case cases[] = {
        {"row 7 may go on to row 8", {12, 7}, 0, 0xFF, 0, {}, 0},
        {"row 8 is the last", {12, 8}, 0, 0xFF, 0, {}, down},
        {"the lead figure stops on row 7", {12, 7}, 0, 3, 0, {}, down},
        {"another lead figure does not stop it", {12, 7}, 0, 1, 0, {}, 0},
        {"left side", {8, 5}, 0, 0xFF, 0, {}, left},
        {"right side", {32, 5}, 0, 0xFF, 0, {}, right},
        {"centre area's left edge on rows 7-8", {16, 7}, 0, 0xFF, 0, {}, right},
        {"centre area's right edge on row 8", {24, 8}, 0, 0xFF, 0, {}, left | down},
        {"a leading figure may enter", {16, 7}, 0, 0xFF, 4, {}, 0},
        {"the narrower edges on rows 4-6", {18, 5}, 0, 0xFF, 0, {}, right},
        {"", {22, 4}, 0, 0xFF, 0, {}, left},
        {"nothing past column 16 on row 6", {16, 6}, 0, 0xFF, 0, {}, 0},
        {"row 6 in front of the centre", {17, 6}, 0, 0xFF, 0, {}, down},
        {"", {23, 6}, 0, 0xFF, 0, {}, down},
        {"row 3 in front of the centre", {19, 3}, 0, 0xFF, 0, {}, down},
        {"row 3 beside it", {22, 3}, 0, 0xFF, 0, {}, 0},
        {"far area: row 12 is the first", {12, 12}, 1, 0xFF, 0, {}, up},
        {"far area: row 13 may go up", {12, 13}, 1, 0xFF, 0, {}, 0},
        {"far area has no side limits", {4, 30}, 1, 0xFF, 0, {}, 0},
        {"far area ignores the lead row", {12, 20}, 2, 3, 0, {}, 0},
        {"two rows above", {12, 5}, 0, 0xFF, 0, Cell{13, 3}, up},
        {"two rows below", {12, 5}, 0, 0xFF, 0, Cell{11, 7}, down},
        {"two columns left", {12, 5}, 0, 0xFF, 0, Cell{10, 6}, left},
        {"two columns right", {12, 5}, 0, 0xFF, 0, Cell{14, 4}, right},
        {"diagonal two away blocks nothing", {12, 5}, 0, 0xFF, 0, Cell{14, 3}, 0},
        {"spacing holds in the far area", {12, 20}, 1, 0xFF, 0, Cell{12, 18}, up},
    };
    for (const Case& test : cases) {
        // Puts figure 0 back in its row 25 place, which the spacing cases move it from.
        spread_figures();
        byte(rdram(), lead_byte) = test.lead;
        word(rdram(), lead_count) = test.leading;
        if (test.figure_0)
            set_path(0, {*test.figure_0});
        EXPECT_EQ(call(ovl_b_func_80308770, {test.at.first, test.at.second, 3, test.area}), test.mask) << test.name;
    }
}

// The points from the index on move together, and those before it stay fixed. The mask joins what
// blocks any of the moving points.
TEST_F(EditGrid, APathFromPointIIsKeptOnTheGridAndClearOfTheFixedPoints) {
    struct Case {
        const char* name;
        std::vector<Cell> points;
        uint32_t index;
        uint32_t mask;
    };
    // Columns run from 1 to 39 and rows from 1 to 43, so 1,1 blocks left and up, and 39,43 right
    // and down. In the third case a step up would take 10,7 to 10,6, next to the fixed 10,5. In
    // the fifth the point 1,1 would block two directions if the path did not end before it.
    const Case cases[] = {
        {"room everywhere", {{10, 5}, {12, 9}, {13, 12}}, 1, 0},
        {"the grid's four edges", {{10, 5}, {1, 1}, {39, 43}}, 1, left | up | right | down},
        {"a later point two rows below a fixed one", {{10, 5}, {12, 20}, {10, 7}}, 2, up},
        {"a moving point two columns left of a fixed one", {{10, 5}, {8, 6}}, 1, right},
        {"points after the end do not count", {{10, 5}, {12, 9}, {0, 0}, {1, 1}}, 1, 0},
        {"moving points are not checked against each other", {{10, 5}, {12, 9}, {12, 11}}, 1, 0},
        {"point 0 adds the start point's rules", {{8, 8}, {20, 30}}, 0, left | down},
    };
    for (const Case& test : cases) {
        spread_figures();
        byte(rdram(), lead_byte) = 0xFF;
        word(rdram(), lead_count) = 0;
        set_path(2, test.points);
        // The function gets the address of the point as well as its index, and the two must name
        // the same point.
        EXPECT_EQ(call(ovl_b_func_8030861C, {path_of(2) + 4 * test.index, test.index, 2, 0}), test.mask) << test.name;
    }
}

TEST_F(EditGrid, AStartThatCrossesTheCentreBackCarriesItsPathMirrored) {
    word(rdram(), cross_side) = 0;
    // The start stands on column 20, the centre. The fourth point ends the path, so the fifth,
    // 33,3, has to keep its place through shifts and mirroring alike.
    set_path(4, {{20, 5}, {25, 10}, {27, 12}, {0, 0}, {33, 3}});
    // The steps are signed but travel as words, so -1 is passed as 0xFFFFFFFF.
    auto shift = [&](int32_t dx, int32_t dy) {
        call(ovl_b_func_80308978, {path_of(4), 0, static_cast<uint32_t>(dx), static_cast<uint32_t>(dy)});
    };
    shift(1, 0);
    EXPECT_EQ(path(4, 5), (std::vector<Cell>{{21, 5}, {26, 10}, {28, 12}, {0, 0}, {33, 3}}));
    EXPECT_EQ(word(rdram(), cross_side), static_cast<uint32_t>(-1));
    // Back on column 20 nothing is mirrored and the recorded side stays; what counts is the side
    // on which the start leaves the column next.
    shift(-1, 0);
    EXPECT_EQ(path(4, 3), (std::vector<Cell>{{20, 5}, {25, 10}, {27, 12}}));
    EXPECT_EQ(word(rdram(), cross_side), static_cast<uint32_t>(-1));
    // Leaving on the other side shifts the path first and then mirrors it about the new start.
    // Column 25 becomes 24, and 2 * 19 - 24 gives 14; column 27 becomes 26 and then 12. Rows are
    // not affected.
    shift(-1, 0);
    EXPECT_EQ(path(4, 5), (std::vector<Cell>{{19, 5}, {14, 10}, {12, 12}, {0, 0}, {33, 3}}));
    EXPECT_EQ(word(rdram(), cross_side), 1u);
    shift(0, 1);
    EXPECT_EQ(path(4, 3), (std::vector<Cell>{{19, 6}, {14, 11}, {12, 13}}));
    // Two steps are needed, 19 to 20 and 20 to 21, and the second one mirrors: column 14 has moved
    // to 16, and 2 * 21 - 16 is 26.
    shift(1, 0);
    shift(1, 0);
    EXPECT_EQ(path(4, 3), (std::vector<Cell>{{21, 6}, {26, 11}, {28, 13}})) << "crossing back mirrors it again";
    EXPECT_EQ(word(rdram(), cross_side), static_cast<uint32_t>(-1));
    // The point flags go along untouched.
    EXPECT_EQ(byte(rdram(), path_of(4) + 4 + 2), 0x5A);
    EXPECT_EQ(byte(rdram(), path_of(4) + 4 + 3), 1);
}

TEST_F(EditGrid, ShiftsStopPointsAtTheEdgesAndMirrorOnlyFromTheStart) {
    struct Case {
        const char* name;
        std::vector<Cell> points;
        uint32_t index;
        int32_t dx;
        int32_t dy;
        uint32_t side_before;
        std::vector<Cell> after;
        uint32_t side_after;
    };
    // Clamping works on each axis and each point alone. In the first case 1,1 is held at column 1
    // but still goes down to row 2, and 5,43 is held at row 43 but still goes left to column 4. A
    // path pushed against an edge can therefore change its shape.
    const Case cases[] = {
        {"edges clamp, the rest still moves",
         {{10, 5}, {1, 1}, {5, 43}, {39, 20}},
         1,
         -1,
         1,
         0,
         {{10, 5}, {1, 2}, {4, 43}, {38, 21}},
         0},
        {"the far edges", {{10, 5}, {39, 43}, {6, 6}}, 1, 1, 1, 0, {{10, 5}, {39, 43}, {7, 7}}, 0},
        {"a later point on the centre records the side",
         {{10, 5}, {20, 9}, {22, 9}},
         1,
         1,
         0,
         0,
         {{10, 5}, {21, 9}, {23, 9}},
         static_cast<uint32_t>(-1)},
        {"a later point never mirrors", {{10, 5}, {20, 9}, {22, 9}}, 1, 1, 0, 1, {{10, 5}, {21, 9}, {23, 9}}, 1},
        {"an upright move on the centre never mirrors", {{20, 5}, {25, 9}}, 0, 0, 1, 1, {{20, 6}, {25, 10}}, 1},
    };
    for (const Case& test : cases) {
        // The side outlasts a call, so every case sets its own. A side of 1 before a step right
        // would mirror a path moved from its start, and the fourth case shows that a later point
        // leaves both path and side alone.
        word(rdram(), cross_side) = test.side_before;
        set_path(5, test.points);
        call(ovl_b_func_80308978,
             {path_of(5) + 4 * test.index, test.index, static_cast<uint32_t>(test.dx), static_cast<uint32_t>(test.dy)});
        EXPECT_EQ(path(5, static_cast<uint32_t>(test.after.size())), test.after) << test.name;
        EXPECT_EQ(word(rdram(), cross_side), test.side_after) << test.name;
    }
}

TEST_F(EditGrid, ACellIsFreeOnTheGridAndTwoCellsFromEachEntry) {
    set_entries({{10, 10}, {20, 20}});
    struct Case {
        uint32_t count;
        int32_t x;
        int32_t y;
        uint32_t free;
    };
    // Two cells of distance on one axis are enough: 12,10 is free although it shares a row with
    // 10,10, while 11,11 is one away on both axes. With a count of 1 the entry at 20,20 is not
    // looked at, so 21,21 is free.
    const Case cases[] = {
        {2, 12, 10, 1}, {2, 11, 11, 0}, {2, 9, 9, 0}, {2, 21, 21, 0}, {1, 21, 21, 1}, {0, 10, 10, 1},
        {2, 0, 5, 0},   {2, 40, 5, 0},  {2, 5, 0, 0}, {2, 5, 44, 0},  {2, 39, 43, 1}, {2, 1, 1, 1},
    };
    for (const Case& test : cases)
        EXPECT_EQ(call(ovl_b_func_80308C10,
                       {entries, test.count, static_cast<uint32_t>(test.x), static_cast<uint32_t>(test.y)}),
                  test.free)
            << test.count << " " << test.x << "," << test.y;
}

TEST_F(EditGrid, ALabelGoesThreeRowsBelowItsPointOrAlongASpiralFromThere) {
    plant_spiral();
    struct Case {
        const char* name;
        std::vector<Cell> cells;
        uint32_t anchor;
        Cell label;
    };
    // The anchor is an index, and the entries up to and including it are the ones to keep clear
    // of. Row 41 plus three would be 44, below the grid, so the search starts on row 43 instead.
    const Case cases[] = {
        {"three rows below", {{10, 10}}, 0, {10, 13}},
        {"row 41 starts on row 43", {{10, 41}}, 0, {10, 43}},
        {"entries after the anchor do not count", {{10, 10}, {10, 13}}, 0, {10, 13}},
        // (10,13) and the first seven spiral cells lie within one cell of
        // entry 0; the eighth, (12,12), is two columns away from both.
        {"the spiral's first free cell", {{10, 13}, {10, 10}}, 1, {12, 12}},
    };
    for (const Case& test : cases) {
        set_entries(test.cells);
        call(ovl_b_func_80308A94, {entries, test.anchor, results});
        EXPECT_EQ((Cell{byte(rdram(), results), byte(rdram(), results + 1)}), test.label) << test.name;
    }
}

TEST_F(EditGrid, ALabelSearchOverAFullGridEnds) {
    plant_spiral();
    // Every cell lies within one cell of an entry, so none is free; the
    // label stays where the search started.
    std::vector<Cell> cells;
    // Entries three apart cover one cell to either side: columns 2 to 38 reach 1 to 39, and rows 2
    // to 44 reach past 43. That makes 195 entries of four bytes, 780 in all, which end before the
    // results 0x800 bytes further on.
    for (uint8_t y = 2; y <= 44; y += 3)
        for (uint8_t x = 2; x <= 38; x += 3)
            cells.push_back({x, y});
    set_entries(cells);
    // The anchor is the last entry, 38,44. Three rows below it is off the grid, so the search
    // starts at 38,43, and that is what comes back when no cell is free.
    call(ovl_b_func_80308A94, {entries, static_cast<uint32_t>(cells.size() - 1), results});
    EXPECT_EQ((Cell{byte(rdram(), results), byte(rdram(), results + 1)}), (Cell{38, 43}));
}

TEST_F(EditGrid, ALabelsScreenPlaceClampsOnlyItsRow) {
    struct Case {
        int32_t column;
        int32_t row;
        float x;
        float y;
    };
    // Column 45 is beyond the grid and still gets its own place, 280 further right than column 5,
    // or 7 for each column. Rows 2 and -3 both end at 50, the upper limit, and row 40 at 274.
    const Case cases[] = {
        {5, 2, 259.0f, 50.0f},
        {5, 20, 259.0f, 148.0f},
        {5, 40, 259.0f, 274.0f},
        {45, -3, 539.0f, 50.0f},
    };
    for (const Case& test : cases) {
        call(ovl_b_func_80308FD0,
             {results, results + 4, static_cast<uint32_t>(test.column), static_cast<uint32_t>(test.row)});
        // The places are small whole numbers, which a float holds exactly, so they can be compared
        // without a tolerance.
        EXPECT_EQ(single(rdram(), results), test.x) << test.column << "," << test.row;
        EXPECT_EQ(single(rdram(), results + 4), test.y) << test.column << "," << test.row;
    }
}

} // namespace
