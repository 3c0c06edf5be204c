// The stadium boards over console RAM made in the test: the digits of a
// table of match states read back from the boards' textures, every fifth
// frame; the three boards mirrored once a load; the board model turned at
// the chosen end; nothing in the 1999 game; and boards forgotten when their
// memory may hold something else.
#include <presentation/board_digits.hpp>
#include <presentation/play_log.hpp>

#include "play_log/play_state.hpp"

#include <divederirid/context.hpp>
#include <stadiums/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

namespace {

using play_log_test::Snap;
using Clock = quarn::board::Clock;

// The boards as the stadium lays them out.
struct BoardSpec {
    // The number of the board's file, which load() adds to 0x0A000000.
    uint32_t file;
    uint32_t address;
    int width;
    int rows;
    int glyph_h; // 0: a dot board
    // The 4-bit texel values of a glyph's set and clear pixels.
    uint8_t lit, unlit;
    bool mirrored;
};
// Where the test puts each board's texels.
constexpr uint32_t board_texels = dideve::memory::console_base + 0x341000;
// The index is the slot used throughout the tests and in the module's loaded_at. The largest
// texture takes 128 * 32 / 2 = 2048 bytes, so a spacing of 0x1000 keeps the boards apart.
constexpr BoardSpec specs[6] = {
    {1418, board_texels, 128, 32, 7, 5, 8, true},          {1183, board_texels + 0x1000, 128, 32, 7, 5, 3, true},
    {1584, board_texels + 0x2000, 128, 32, 7, 4, 1, true}, {1419, board_texels + 0x3000, 64, 44, 8, 10, 1, false},
    {128, board_texels + 0x4000, 128, 23, 0, 1, 2, false}, {366, board_texels + 0x5000, 128, 23, 0, 1, 2, false},
};

// The two fonts, rows from the top.
constexpr uint8_t board_font[11][7] = {
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},
    {0, 0, 0, 0, 0, 0, 0},
};
// Three bits a row, 4 being the left dot: 7 is a full row and 2 the middle dot alone.
constexpr uint8_t dot_font[11][5] = {
    {7, 5, 5, 5, 7}, {2, 2, 2, 2, 2}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {0, 0, 0, 0, 0},
};
// The index of the empty glyph that ends both fonts, so a blanked place reads back as a value of
// its own and not as an error.
constexpr int blank = 10;
constexpr int unreadable = -1;

// Plays the loader and the frame hook for the board module and reads its digits back out of
// console memory. The module's state outlives a test, so it is reset on both sides of each one.
class Boards : public testing::Test {
protected:
    void SetUp() override {
        quarn::board::reset_for_test();
        start_ = Clock::now();
    }
    void TearDown() override { quarn::board::reset_for_test(); }

    // Two texels share a byte, the even one in the high half. On a 128-wide board, t 5 in row 2 is
    // the low half of byte 2 + 128 = 130.
    uint8_t texel(int slot, int t, int row) const {
        const BoardSpec& spec = specs[slot];
        const uint8_t both = ram_.read_byte(spec.address + static_cast<uint32_t>(t / 2 + spec.width * row / 2));
        return t % 2 == 0 ? both >> 4 : both & 0x0F;
    }
    std::vector<uint8_t> texture(int slot) const {
        const BoardSpec& spec = specs[slot];
        return ram_.read_bytes(spec.address, static_cast<size_t>(spec.width * spec.rows / 2));
    }
    // With 0xFF each texel is 0xF, which is neither lit nor unlit on any board here, so a place
    // that was not drawn reads as unreadable.
    void fill(int slot, uint8_t byte) {
        const BoardSpec& spec = specs[slot];
        ram_.write_bytes(spec.address, std::vector<uint8_t>(static_cast<size_t>(spec.width * spec.rows / 2), byte));
    }
    // The time is handed over as an offset from the test's start, so gaps between loads need no
    // waiting.
    void load(int slot, Clock::duration after = {}) {
        quarn::board::loaded(0x0A000000 + specs[slot].file, specs[slot].address, start_ + after);
    }
    void load_all() {
        for (int slot = 0; slot < 6; ++slot) {
            fill(slot, 0xFF);
            load(slot);
        }
    }
    // Frames until the next fifth one, which draws.
    void frames(int count, bool original = false) {
        for (int i = 0; i < count; ++i) {
            quarn::board::frame(ram_.rdram(), original);
        }
    }

    // The board-font digit whose glyph starts at (x, y), or -1.
    int board_digit(int slot, int x, int y) const {
        // Turns the texels back into font rows and looks them up. On a mirrored 128-wide board, x
        // 29 starts at column 98 and runs leftwards; the first texel row read is the glyph's
        // lowest.
        const BoardSpec& spec = specs[slot];
        uint8_t rows[8] = {};
        for (int i = 0; i < spec.glyph_h; ++i) {
            const int r = spec.glyph_h - 1 - i; // the glyph lies upside down
            for (int k = 0; k < 5; ++k) {
                const int column = spec.mirrored ? spec.width - 1 - x - k : x + k;
                const uint8_t nibble = texel(slot, column, y + i);
                if (nibble != spec.lit && nibble != spec.unlit) {
                    return unreadable;
                }
                rows[r] |= static_cast<uint8_t>((nibble == spec.lit ? 1 : 0) << (4 - k));
            }
        }
        // An 8-high glyph has one row more than the font. It is the first one read, at y, and has
        // to be all unlit.
        if (spec.glyph_h == 8 && rows[7] != 0) {
            return unreadable;
        }
        for (int digit = 0; digit <= blank; ++digit) {
            if (std::equal(rows, rows + 7, board_font[digit])) {
                return digit;
            }
        }
        return unreadable;
    }
    // The dot digit in the column from x, or -1; the gaps between the dots
    // must keep the 0xF the test filled them with.
    int dot_digit(int slot, int x) const {
        // A digit is three by five dots, each two texels square and one texel apart. The dots
        // start at x, x + 3 and x + 6, which leaves x + 2 and x + 5 as the gaps, and the lowest
        // row of dots comes first.
        uint8_t rows[5] = {};
        for (int k = 0; k < 5; ++k) {
            for (const int row : {9 + 3 * k, 10 + 3 * k}) {
                uint8_t bits = 0;
                for (const auto& [offset, bit] : {std::pair{0, 4}, std::pair{3, 2}, std::pair{6, 1}}) {
                    const uint8_t a = texel(slot, x + offset, row);
                    if (a != texel(slot, x + offset + 1, row) || (a != 1 && a != 2)) {
                        return unreadable;
                    }
                    bits |= static_cast<uint8_t>(a == 1 ? bit : 0);
                }
                if (texel(slot, x + 2, row) != 0xF || texel(slot, x + 5, row) != 0xF) {
                    return unreadable;
                }
                rows[4 - k] = bits;
            }
        }
        for (int digit = 0; digit <= blank; ++digit) {
            if (std::equal(rows, rows + 5, dot_font[digit])) {
                return digit;
            }
        }
        return unreadable;
    }

    velmor_test::ConsoleRam ram_;
    Clock::time_point start_;
};

using Pair = std::array<int, 2>;

// Each case plants a match state, runs to the drawing frame and compares what the six boards show.
TEST_F(Boards, EveryFifthFrameTheBoardsShowTheMatch) {
    struct Case {
        const char* what;
        Snap snap;
        int period, down;
        Pair to_go, ball_on, score_a, score_b, minutes, seconds;
    };
    // The base case: 55 - 45 gives 10 to go, and period 1 is expected as a 2 because the state
    // counts periods from zero.
    Snap own_45;
    own_45.period = 1;
    own_45.minutes = 12;
    own_45.seconds = 34;
    own_45.down = 2;
    own_45.line = 45;
    own_45.first_down = 55;
    own_45.scores[0] = 7;
    own_45.scores[1] = 13;
    Snap their_8 = own_45;
    their_8.line = 92;
    their_8.first_down = 97;
    // The first-down line at 105 lies beyond the goal at 100, so 3 to go is expected, not 8.
    Snap goal_to_go = own_45;
    goal_to_go.line = 97;
    goal_to_go.first_down = 105;
    // Covers the two-digit limits: a score of 105 shows as 99, zero minutes as a blank and a 0,
    // and 7 seconds keeps its leading zero.
    Snap late = own_45;
    late.minutes = 0;
    late.seconds = 7;
    late.down = 4;
    late.scores[0] = 105;
    // Period 4 and down 0 have no digit to show and are expected blank.
    Snap overtime = own_45;
    overtime.period = 4;
    overtime.down = 0;
    overtime.first_down = 40;
    const Case cases[] = {
        {"the offense's 45", own_45, 2, 2, {1, 0}, {4, 5}, {blank, 7}, {1, 3}, {1, 2}, {3, 4}},
        {"the opponent's 8", their_8, 2, 2, {blank, 5}, {blank, 8}, {blank, 7}, {1, 3}, {1, 2}, {3, 4}},
        {"goal to go from the 97", goal_to_go, 2, 2, {blank, 3}, {blank, 3}, {blank, 7}, {1, 3}, {1, 2}, {3, 4}},
        {"0:07 left, 105 points", late, 2, 4, {1, 0}, {4, 5}, {9, 9}, {1, 3}, {blank, 0}, {0, 7}},
        // The first-down line behind the ball: 5 to go below zero.
        {"overtime", overtime, blank, blank, {blank, 0}, {4, 5}, {blank, 7}, {1, 3}, {1, 2}, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        quarn::board::reset_for_test();
        load_all();
        play_log_test::plant(ram_, c.snap);
        // The first four frames must leave the unmirrored boards as filled; the fifth, run below,
        // draws.
        frames(4);
        for (int slot = 0; slot < 6; ++slot) {
            if (!specs[slot].mirrored) {
                EXPECT_EQ(texture(slot), std::vector<uint8_t>(texture(slot).size(), 0xFF)) << "slot " << slot;
            }
        }
        frames(1);
        // The first three boards share one layout. The positions are given as a viewer reads them;
        // board_digit does the mirroring.
        for (int slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(slot);
            EXPECT_EQ(board_digit(slot, 29, 18), c.period);
            EXPECT_EQ(board_digit(slot, 11, 7), c.down);
            EXPECT_EQ((Pair{board_digit(slot, 55, 7), board_digit(slot, 62, 7)}), c.to_go);
            EXPECT_EQ((Pair{board_digit(slot, 105, 7), board_digit(slot, 112, 7)}), c.ball_on);
            EXPECT_EQ((Pair{board_digit(slot, 72, 18), board_digit(slot, 79, 18)}), c.score_a);
            EXPECT_EQ((Pair{board_digit(slot, 89, 18), board_digit(slot, 96, 18)}), c.score_b);
        }
        // The fourth board has its own layout and no scores checked. The two dot boards split the
        // rest: slot 4 has the ball's place and the clock, slot 5 the down, the distance and the
        // period.
        EXPECT_EQ(board_digit(3, 28, 36), c.period);
        EXPECT_EQ(board_digit(3, 9, 26), c.down);
        EXPECT_EQ((Pair{board_digit(3, 44, 26), board_digit(3, 50, 26)}), c.to_go);
        EXPECT_EQ((Pair{board_digit(3, 26, 15), board_digit(3, 31, 15)}), c.ball_on);
        EXPECT_EQ((Pair{dot_digit(4, 47), dot_digit(4, 58)}), c.ball_on);
        EXPECT_EQ((Pair{dot_digit(4, 78), dot_digit(4, 89)}), c.minutes);
        EXPECT_EQ((Pair{dot_digit(4, 103), dot_digit(4, 114)}), c.seconds);
        EXPECT_EQ(dot_digit(5, 4), c.down);
        EXPECT_EQ((Pair{dot_digit(5, 70), dot_digit(5, 81)}), c.to_go);
        EXPECT_EQ(dot_digit(5, 96), c.period);
    }
}

TEST_F(Boards, ThreeBoardsAreMirroredOnceAfterEachLoad) {
    // A pattern whose every texel differs from its mirror image.
    for (int slot = 0; slot < 4; ++slot) {
        const BoardSpec& spec = specs[slot];
        for (int row = 0; row < spec.rows; ++row) {
            for (int t = 0; t < spec.width; t += 2) {
                // Column t and its mirror 127 - t differ by an odd number, so their values modulo
                // 16 cannot be equal.
                const uint8_t left = static_cast<uint8_t>((t + row) % 16);
                const uint8_t right = static_cast<uint8_t>((t + 1 + row) % 16);
                ram_.write_byte(spec.address + static_cast<uint32_t>((t + spec.width * row) / 2),
                                static_cast<uint8_t>(left << 4 | right));
            }
        }
        load(slot);
    }
    const auto expect_mirrored = [&](bool mirrored) {
        for (int slot = 0; slot < 4; ++slot) {
            const BoardSpec& spec = specs[slot];
            const bool flipped = mirrored && spec.mirrored;
            for (int row = 0; row < spec.rows; ++row) {
                for (int t = 0; t < spec.width; ++t) {
                    // The value expected at a column is the one first written at its mirror
                    // column: after the flip, column 0 of row 0 holds 127 % 16 = 15.
                    const int stored = flipped && row < 32 ? spec.width - 1 - t : t;
                    ASSERT_EQ(texel(slot, t, row), (stored + row) % 16) << "slot " << slot << " row " << row;
                }
            }
        }
    };
    // Out of a match: only the mirror, at the fifth frame.
    frames(4);
    expect_mirrored(false);
    frames(1);
    expect_mirrored(true);
    // Four more drawing frames, which must not flip the texels back.
    frames(20);
    expect_mirrored(true);
    // The same boards loaded again are mirrored again.
    load(0, std::chrono::milliseconds(100));
    // Memory is not rewritten for this load, so the second mirror undoes the first and the
    // original pattern returns.
    frames(5);
    for (int t = 0; t < 128; ++t) {
        ASSERT_EQ(texel(0, t, 0), t % 16) << "back as loaded, after two mirrors";
    }
}

// The board model's display list and its 16 vertices: eight at each end,
// each end's nearest vertex (smallest z) deciding which way its art reads.
void plant_model(velmor_test::ConsoleView& ram, int16_t minus_s, int16_t plus_s) {
    // Lays out the words by which the module recognises the model, then vertices of 16 bytes with
    // x at 0, z at 4 and s at 8. Odd vertices get a positive x and even ones a negative x. The
    // depth falls by 10 a pair, so vertices 14 and 15, at 30, are the nearest of their ends.
    ram.write_word(stadiums::board_model_texture_command, 0xFD500000);
    ram.write_word(stadiums::board_model_vertex_command, 0x01010020);
    ram.write_word(0x80378C0C, stadiums::board_model_vertices);
    for (uint32_t v = 0; v < 16; ++v) {
        const uint32_t at = stadiums::board_model_vertices + 16 * v;
        const bool plus = v % 2 == 1;
        ram.write_half(at, static_cast<uint16_t>(plus ? 300 + v : -300 - static_cast<int>(v)));
        ram.write_half(at + 4, static_cast<uint16_t>(100 - 10 * static_cast<int>(v / 2)));
        // Adding the index gives each vertex its own s, so a value written to the wrong vertex
        // would show.
        ram.write_half(at + 8, static_cast<uint16_t>((plus ? plus_s : minus_s) + static_cast<int16_t>(v)));
    }
}

std::vector<int16_t> s_values(velmor_test::ConsoleView& ram) {
    std::vector<int16_t> out;
    for (uint32_t v = 0; v < 16; ++v) {
        out.push_back(static_cast<int16_t>(ram.read_half(stadiums::board_model_vertices + 16 * v + 8)));
    }
    return out;
}

// Turning replaces s by 0x3FF0 - s, which undoes itself when repeated: 0x201 becomes 0x3DEF and
// then 0x201 again.
std::vector<int16_t> expected_s(int16_t minus_s, int16_t plus_s, bool minus_turned, bool plus_turned) {
    std::vector<int16_t> out;
    for (int v = 0; v < 16; ++v) {
        const bool plus = v % 2 == 1;
        const int s = (plus ? plus_s : minus_s) + v;
        out.push_back(static_cast<int16_t>((plus ? plus_turned : minus_turned) ? 0x3FF0 - s : s));
    }
    return out;
}

// Follows one model through the default choice, no choice and the other end. The steps build on
// each other, as neither the vertices nor the module is reset between them.
TEST_F(Boards, TheChosenEndsModelIsTurnedAndTurnedBack) {
    ASSERT_EQ(std::getenv("QUARN_BOARD_FLIP"), nullptr) << "the test expects the switch unset";
    plant_model(ram_, 0x100, 0x200);
    testing::internal::CaptureStderr();
    frames(5);
    // Ten frames more must neither turn the end again nor repeat the message, as the captured text
    // has to be a single line.
    frames(10);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[board] the +x end's board turned to read the right way\n");
    EXPECT_EQ(s_values(ram_), expected_s(0x100, 0x200, false, true));

    quarn::board::set_flip(0);
    testing::internal::CaptureStderr();
    frames(10);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[board] the +x end's board back as shipped\n");
    EXPECT_EQ(s_values(ram_), expected_s(0x100, 0x200, false, false));

    quarn_board_flip(-1);
    testing::internal::CaptureStderr();
    frames(5);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[board] the -x end's board turned to read the right way\n");
    EXPECT_EQ(s_values(ram_), expected_s(0x100, 0x200, true, false));

    // Another display list there: the vertices are not the board's.
    plant_model(ram_, 0x100, 0x200);
    // The -x end is still chosen here, so unchanged vertices show that the model was not
    // recognised rather than that no turn was wanted.
    ram_.write_word(0x80378C0C, stadiums::board_model_vertices + 0x10);
    frames(5);
    EXPECT_EQ(s_values(ram_), expected_s(0x100, 0x200, false, false));
}

TEST_F(Boards, TheGameAsShippedIsLeftAlone) {
    load_all();
    plant_model(ram_, 0x100, 0x200);
    play_log_test::plant(ram_, Snap{});
    // The flag marks the game as shipped; twenty frames hold four that would otherwise draw.
    frames(20, true);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(texture(slot), std::vector<uint8_t>(texture(slot).size(), 0xFF)) << "slot " << slot;
    }
    EXPECT_EQ(s_values(ram_), expected_s(0x100, 0x200, false, false));
}

// A board is drawn once, then its memory is overwritten, and later frames must leave the new bytes
// alone whether or not the module was told of the change.
TEST_F(Boards, BoardsWhoseMemoryMayHoldOtherDataAreNotWritten) {
    const std::vector<uint8_t> other(2048, 0x5A);
    play_log_test::plant(ram_, Snap{});
    const struct {
        const char* what;
        void (*after_first_draw)();
    } cases[] = {
        // The shell's hook at an overlay load, within two seconds.
        {"an overlay loaded", [] { quarn_board_forget(); }},
        // A state without boards of its own.
        {"a state loaded", [] { quarn::board::restore({}, Clock::now()); }},
        // Nothing told: the memory changed under the digits.
        {"nothing told", [] {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        quarn::board::reset_for_test();
        fill(3, 0xFF);
        load(3);
        frames(5);
        ASSERT_EQ(board_digit(3, 9, 26), 1) << "drawn while the board is there";
        c.after_first_draw();
        // 1408 bytes is the whole of slot 3's texture, 64 * 44 / 2.
        ram_.write_bytes(specs[3].address, std::span<const uint8_t>(other.data(), 1408));
        testing::internal::CaptureStderr();
        // Ten frames hold two drawing ones, so the exact text compared below also shows that the
        // message comes once.
        frames(10);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ram_.read_bytes(specs[3].address, 1408), std::vector<uint8_t>(1408, 0x5A));
        if (std::string(c.what) == "nothing told") {
            EXPECT_EQ(log, "[board] file 1419 at 80344000 holds something else now: left alone\n");
        }
    }
}

// The second load comes 1900 ms after the first, and the third 2100 ms after the second. That last
// gap starts a new set, in which the two earlier boards are forgotten and just slot 3 is drawn.
TEST_F(Boards, ALoadLongAfterTheLastStartsANewSet) {
    fill(0, 0xFF);
    fill(3, 0xFF);
    fill(4, 0xFF);
    play_log_test::plant(ram_, Snap{});
    load(0);
    load(4, std::chrono::milliseconds(1900));
    load(3, std::chrono::milliseconds(4000));
    frames(5);
    EXPECT_EQ(texture(0), std::vector<uint8_t>(texture(0).size(), 0xFF)) << "an earlier stadium's board";
    EXPECT_EQ(texture(4), std::vector<uint8_t>(texture(4).size(), 0xFF));
    EXPECT_EQ(board_digit(3, 9, 26), 1);
    // A forgotten board has address 0. This also covers slot 0, whose uniform fill would look the
    // same after a mirror.
    EXPECT_EQ(quarn::board::boards().loaded_at, (std::array<uint32_t, 6>{0, 0, 0, 0x80344000, 0, 0}));
}

TEST_F(Boards, AStateBringsTheBoardsOfItsOwnMemory) {
    load_all();
    frames(5);
    // A copy, so the later changes to the module's boards do not reach it.
    const quarn::board::Boards saved = quarn::board::boards();
    // There are entries for the first four slots only; the dot boards have none.
    EXPECT_EQ(saved.turned, (std::array<bool, 4>{true, true, true, false}));
    // Loaded back: the boards are written again, and the mirrored ones are
    // not mirrored a second time.
    quarn::board::restore(saved, Clock::now());
    play_log_test::plant(ram_, Snap{});
    frames(5);
    EXPECT_EQ(board_digit(0, 11, 7), 1);
    EXPECT_EQ(board_digit(3, 9, 26), 1);
    // Addresses outside console RAM, as a damaged state could hold, are
    // dropped; so is a load the loader placed there.
    quarn::board::Boards damaged = saved;
    // The first address is inside console RAM, but a 2048-byte texture from there would run past
    // its end at 0x80800000; the second lies below the console's address range.
    damaged.loaded_at[0] = 0x807FFF00;
    damaged.loaded_at[1] = 0x00001000;
    quarn::board::restore(damaged, Clock::now());
    EXPECT_EQ(quarn::board::boards().loaded_at[0], 0u);
    EXPECT_EQ(quarn::board::boards().loaded_at[1], 0u);
    // Just four bytes are left before the end of RAM, so the load is not recorded.
    quarn::board::loaded(0x0A000000 + 1418, 0x807FFFFC, Clock::now());
    EXPECT_EQ(quarn::board::boards().loaded_at[0], 0u);
}

// The file and its address arrive in two calls: quarn_loader_enter gives the file, and the
// following quarn_board_image gives where it went. File 367 is no board, so the second pair must
// log nothing.
TEST_F(Boards, TheImageLoaderNamesTheFileItLoaded) {
    quarn_loader_enter(0x0A000000 + 366, 0);
    testing::internal::CaptureStderr();
    quarn_board_image(0x80346000);
    quarn_loader_enter(0x0A000000 + 367, 0);
    quarn_board_image(0x80347000);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[board] file 366 at 80346000\n");
    EXPECT_EQ(quarn::board::boards().loaded_at[5], 0x80346000u);
}

} // namespace
