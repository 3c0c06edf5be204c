// The ball drawn into the frame's display list on crafted console RAM: when
// it is drawn, its matrix from the ring, its size and its colour and combine
// modes with and without fog; and, run as processes, the two ghosts a fast
// ball leaves and the sparks it throws off.
#include "figure_console.hpp"
#include "main_console.hpp"
#include "match_fakes.hpp"
#include "resumed_runs.hpp"
#include "screen_fixture.hpp"

#include <ovl_a/ball_draw_names.hpp>
#include <ovl_a/effect_names.hpp>
#include <ovl_a/functions.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::single;
using dideve::memory::word;
using figure_test::List;
using figure_test::Words;

// Planted as the low byte of the ball's alpha word; the same byte must come back as the low byte
// of each expected colour word, for example 0xFFFFFF80 for a plain ball.
constexpr uint32_t alpha = 0x80;

// Both the fixture and the resume scenario craft their ball here, so the point (10, 4, -2), the
// radius 2 and the previous point at the origin are what the expected matrices, ghosts and sparks
// are worked out from.
void plant_ball(uint8_t* rdram) {
    figure_test::plant_sine_table(rdram);
    single(rdram, ball + ball_field::pos_x) = 10.0f;
    single(rdram, ball + ball_field::pos_y) = 4.0f;
    single(rdram, ball + ball_field::pos_z) = -2.0f;
    word(rdram, ball + ball_field::spin) = 0;
    word(rdram, ball + ball_field::pitch) = 0;
    word(rdram, ball + ball_field::spin_angle) = 0;
    word(rdram, ball + ball_field::alpha) = 0x1200 | alpha; // only the low byte counts
    single(rdram, ball + ball_field::radius) = 2.0f;
    for (uint32_t axis = 0; axis < 3; ++axis)
        single(rdram, ball_prev_pos + 4 * axis) = 0.0f;
    dideve::memory::write_double_word(rdram, 0x80338C00, std::bit_cast<uint64_t>(0.5));
}

class BallDrawing : public screen_test::ScreenTest {
protected:
    BallDrawing() : ScreenTest({section()}) {}

    // The crafted words go in after the section is loaded and the fakes are reset, so neither step
    // can overwrite them.
    void SetUp() override {
        ScreenTest::SetUp();
        console.console().load_section(section());
        match_test::reset_fakes();
        plant_ball(rdram());
        // All ones means nobody holds the ball; with a player's number here, and no released flag,
        // nothing would be drawn.
        word(rdram(), ball_carrier) = 0xFFFFFFFF;
        word(rdram(), ball_flags) = 0;
        word(rdram(), ball_matrix_index) = 0;
        word(rdram(), main_segment::frame_buffer_index) = 0;
    }

    // Starts a fresh list and returns just the commands this draw appended. The matrix index is
    // not reset, so repeated calls walk on through the ring.
    List draw_ball() {
        figure_test::start_list(rdram());
        console.call_on_console_thread(ovl_a_func_80327B50, {ball});
        return figure_test::appended(rdram());
    }

    // The ball-like records drawn by a callback now in the draw list.
    std::vector<uint32_t> drawn(uint32_t callback) {
        std::vector<uint32_t> found;
        // Walks the linked hooks from the head until a zero link. The order found is the order in
        // the list, which the ghost test relies on to tell the near ghost from the far one.
        for (uint32_t node = word(rdram(), main_segment::draw_hooks); node != 0;
             node = word(rdram(), node + main_segment::draw_hook::next))
            if (word(rdram(), node + main_segment::draw_hook::function) == callback)
                found.push_back(word(rdram(), node + main_segment::draw_hook::argument));
        return found;
    }
};

TEST_F(BallDrawing, ACarriedBallIsDrawnOnlyOnceItHasLeftTheHand) {
    word(rdram(), ball_carrier) = 3;
    EXPECT_TRUE(draw_ball().empty());
    EXPECT_EQ(word(rdram(), ball_matrix_index), 0u) << "no matrix taken";
    // The carrier is still 3 here, so the released flag alone makes the difference.
    word(rdram(), ball_flags) = ball_flag_released;
    EXPECT_FALSE(draw_ball().empty());
}

// Each draw gives a matrix command, a pipe sync, the state commands of the case and a call of the
// ball's own list.
TEST_F(BallDrawing, ColourAndCombineFollowTheFlagsAndTheFog) {
    struct Case {
        const char* name;
        uint32_t flags;
        uint32_t fog;
        List state; // after the pipe sync, before the ball's list
    };
    const Words plain_blend{0xE200001C, 0x00504A50};
    // Fog puts four commands where the plain blend has one, so with colour and combine the state
    // is six commands long instead of three.
    const List fogged{
        {figure_test::fog_marker, 0}, {0xE3000A01, 0x00100000}, {0xE200001C, 0xC8104A50}, {0xD9FFFFFF, 0x00210405}};
    // Takes the head by value, so the shared fogged list stays as it is for the next case.
    const auto with = [](List head, const List& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // The pulse in fog carries 0x41, both the pulse and the ghost bit, and still expects the
    // pulse's colour: 0x1 wins over 0x40. The plain ball in fog carries 0x800, which changes
    // nothing in the list.
    const Case cases[] = {
        {"pulse", 0x1, 0, {plain_blend, {0xFA000000, 0xFFFFFF00 | alpha}, {0xFCFFFFFF, 0xFFFDF6FB}}},
        {"pulse in fog", 0x41, 1, with(fogged, {{0xFA000000, 0xFFFFFF00 | alpha}, {0xFCFFFFFF, 0xFFFDF638}})},
        {"ghost", 0x40, 0, {plain_blend, {0xFA000040, 0xC0A00000 | alpha}, {0xFC177E2E, 0xFFFDF6FB}}},
        {"ghost in fog", 0x40, 1, with(fogged, {{0xFA000040, 0xC0A00000 | alpha}, {0xFC177FFF, 0xFFFDF638}})},
        {"plain", 0x0, 0, {plain_blend, {0xFA000000, 0xFFFFFF00 | alpha}, {0xFCFFFFFF, 0xFFFCF67B}}},
        {"plain in fog", 0x800, 1, with(fogged, {{0xFA000000, 0xFFFFFF00 | alpha}, {0xFCFFFFFF, 0xFFFCF638}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        word(rdram(), ball + ball_field::flags) = c.flags;
        word(rdram(), main_segment::fog_option) = c.fog;
        const List list = draw_ball();
        // Stops the test before the fixed indexes below can run off a short list: 3 + 3 = 6
        // commands without fog, 3 + 6 = 9 with it.
        ASSERT_EQ(list.size(), 3 + c.state.size());
        // The second word is left out of the comparison, since it is the matrix address and moves
        // on with every draw.
        EXPECT_EQ(list[0].w0, 0xDA380003u);
        EXPECT_EQ(list[1], (Words{0xE7000000, 0}));
        EXPECT_EQ(List(list.begin() + 2, list.end() - 1), c.state);
        EXPECT_EQ(list.back(), (Words{0xDE000000, 0x802A2C80}));
    }
}

TEST_F(BallDrawing, TheMatrixPlacesAndSizesTheBall) {
    // Unturned: a scale of radius x 0.008 (x 1.5 for the big ball) on the
    // diagonal, the ball's point as the translation. Fixed point: integer
    // halves in the first eight words, fractions in the last eight, of the
    // value times 65535 as the console's conversion makes it.
    const auto fixed = [](float value) { return static_cast<uint32_t>(static_cast<int32_t>(value * 65535.0f)); };
    // Packs two fixed point values into one matrix word, either their upper or their lower halves.
    // For 10 (0x9FFF6) and 4 (0x3FFFC) that is 0x00090003 high and 0xFFF6FFFC low.
    const auto halves = [](uint32_t a, uint32_t b, bool high) {
        return high ? (a & 0xFFFF0000) | (b >> 16) : (a << 16) | (b & 0xFFFF);
    };
    struct Case {
        uint32_t big;
        uint32_t fraction;
    };
    // The conversion cuts off instead of rounding: 0.016 x 65535 = 1048.56 gives 1048, and 0.024 x
    // 65535 = 1572.84 gives 1572.
    const Case cases[] = {{0, 1048}, {1, 1572}}; // 0.016 and 0.024 of 65535
    for (const Case& c : cases) {
        word(rdram(), big_ball_option) = c.big;
        // Read anew for each case, because the second draw takes the next matrix of the ring.
        const uint32_t matrix = draw_ball()[0].w1;
        EXPECT_EQ(word(rdram(), matrix), 0u);
        EXPECT_EQ(word(rdram(), matrix + 32), c.fraction << 16) << "big " << c.big;
        EXPECT_EQ(word(rdram(), matrix + 24), halves(fixed(10.0f), fixed(4.0f), true));
        // The corner element is a true 0x10000, not the 65535 that the conversion would make of
        // 1.0.
        EXPECT_EQ(word(rdram(), matrix + 28), halves(fixed(-2.0f), 0x10000, true));
        EXPECT_EQ(word(rdram(), matrix + 56), halves(fixed(10.0f), fixed(4.0f), false));
        EXPECT_EQ(word(rdram(), matrix + 60), halves(fixed(-2.0f), 0x10000, false));
    }
}

// A matrix is 64 bytes, so one frame's ten take 640; with frame buffer index 1 the first slot lies
// 640 past the base and the fourth at 640 + 192 = 832.
TEST_F(BallDrawing, TheRingOfTenMatricesWrapsInEachFrameHalf) {
    word(rdram(), main_segment::frame_buffer_index) = 1;
    std::vector<uint32_t> slots;
    for (uint32_t draw = 0; draw < 11; ++draw)
        slots.push_back(draw_ball()[0].w1);
    for (uint32_t draw = 0; draw < 10; ++draw)
        EXPECT_EQ(slots[draw], ball_matrices + 640 + 64 * draw);
    EXPECT_EQ(slots[10], slots[0]) << "the eleventh reuses the first";
}

TEST_F(BallDrawing, TwoGhostsFadeAndShrinkForThreeTicks) {
    struct Ghost {
        float x;
        uint32_t alpha;
        float radius;
        uint32_t flags;
    };
    // One inner list for each tick, so the outer size gives the ghosts' lifetime and the inner
    // size their number.
    std::vector<std::vector<Ghost>> seen;
    each_tick = [this, &seen](uint32_t) {
        std::vector<Ghost> ghosts;
        for (uint32_t record : drawn(ball_draw))
            ghosts.push_back({single(rdram(), record + ball_field::pos_x), word(rdram(), record + ball_field::alpha),
                              single(rdram(), record + ball_field::radius), word(rdram(), record + ball_field::flags)});
        seen.push_back(ghosts);
    };
    run_entry(ovl_a_func_80327ED0, 0);
    // The near ghost halfway from where the ball was (0) to where it is
    // (10), the far one where it was; the near one is drawn first.
    ASSERT_EQ(seen.size(), 3u);
    // Rows are ticks, columns the drawing order. The near ghost begins larger and stronger than
    // the far one but loses more on its first step (0.3 against 0.1 of radius, 45 against 15 of
    // alpha), so from the second tick it is the smaller.
    const float radii[3][2] = {{2.25f, 2.15f}, {1.95f, 2.05f}, {1.75f, 1.85f}};
    const uint32_t alphas[3][2] = {{215, 200}, {170, 185}, {140, 155}};
    for (uint32_t tick = 0; tick < 3; ++tick) {
        ASSERT_EQ(seen[tick].size(), 2u);
        for (uint32_t g = 0; g < 2; ++g) {
            EXPECT_EQ(seen[tick][g].x, g == 0 ? 5.0f : 0.0f);
            EXPECT_EQ(seen[tick][g].alpha, alphas[tick][g]) << "tick " << tick;
            EXPECT_EQ(seen[tick][g].radius, radii[tick][g]) << "tick " << tick;
            EXPECT_EQ(seen[tick][g].flags, ball_flag_ghost);
        }
    }
    // Once the process has ended, its records must be out of the draw list as well.
    EXPECT_TRUE(drawn(ball_draw).empty());
}

TEST_F(BallDrawing, SparksRiseFromTheBallForSevenToNineTicks) {
    constexpr uint32_t arguments = 0x806F3000;
    // The second word matches the height the spark starts above the ball, 4 + 2, and the third, -2
    // as a signed word, its offset in z: -2 - 2 = -4.
    console.ram().write_words(arguments, std::vector<uint32_t>{4, 2, 0xFFFFFFFE, 0});
    struct Spark {
        float x, y, z;
        uint32_t frame;
    };
    std::vector<Spark> seen;
    each_tick = [this, &seen](uint32_t) {
        for (uint32_t record : drawn(rise_draw))
            seen.push_back({single(rdram(), record + effect_block::x), single(rdram(), record + effect_block::y),
                            single(rdram(), record + effect_block::z), word(rdram(), record + effect_block::frame)});
    };
    run_entry(ovl_a_func_80328178, arguments);
    // Checked first, since the lines below read the first and the last element. With one record
    // drawn a tick, the size is also the spark's life in ticks.
    ASSERT_GE(seen.size(), 7u);
    ASSERT_LE(seen.size(), 9u);
    EXPECT_LE(seen[0].frame, 1u);
    EXPECT_GE(seen.back().frame, 7u);
    for (uint32_t tick = 0; tick < seen.size(); ++tick) {
        EXPECT_GE(seen[tick].x, 7.0f);
        EXPECT_LE(seen[tick].x, 10.0f);
        // The rise counts from the first tick seen: 6.35, then 6.7, and 8.45 on the seventh. The
        // tolerance covers the rounding of repeated float additions.
        EXPECT_NEAR(seen[tick].y, 4.0f + 2.0f + 0.35f * static_cast<float>(tick + 1), 1e-4);
        EXPECT_EQ(seen[tick].z, -4.0f);
        EXPECT_EQ(seen[tick].frame, seen[0].frame + tick);
    }
    EXPECT_TRUE(drawn(rise_draw).empty());
}

// A trail and a spark put back from a save state taken while both wait.
constexpr uint32_t spark_arguments = 0x806F3000;
// Runs outside the fixture, so its first function plants the ball itself. Both processes are
// handed the same argument block.
const main_test::Scenario trail_and_spark{
    [](main_test::MainConsole& console) {
        plant_ball(console.rdram());
        console.ram().write_words(spark_arguments, std::vector<uint32_t>{4, 2, 0, 0});
    },
    {{0x80327ED0, spark_arguments}, {0x80328178, spark_arguments}},
    [](uint32_t) {
        return std::pair<uint32_t, uint32_t>{0, 0};
    },
    nullptr,
    {main_segment::draw_hooks, 0},
};

TEST(BallDrawingResume, TheTrailAndASparkResumeWhileTheyWait) {
    main_test::expect_resumed_run(trail_and_spark, 2, 4, 16, {ovl_a::section()});
}

} // namespace
