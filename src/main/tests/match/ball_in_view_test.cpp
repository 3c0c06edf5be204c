// The match camera keeps the ball in the picture: at every controller read
// of a kick return (a live kickoff, from the catch on) and of a live play
// from scrimmage, the ball's position goes through the projection and
// look-at matrices of the frame the game built last, as they stand in
// console RAM for the graphics task, and must land inside the picture. The
// opening drives give two kickoffs returned, a run for a touchdown and a
// pass.
#include "console_view.hpp"
#include "exhibition.hpp"
#include "flow.hpp"

#include <boot/names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/names.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

using namespace match_test;

constexpr int32_t phase_live = 2;
constexpr int32_t kind_scrimmage = 0;
constexpr int32_t kind_kickoff = 1;
// The matrix area of a frame: the projection, then the look-at.
constexpr uint32_t projection_matrix = 0x00;
constexpr uint32_t look_at_matrix = 0x40;

using Matrix = double[4][4];

// A console matrix: sixteen whole parts as halfwords row by row, then
// sixteen fractions, each element s15.16 fixed point.
void read_matrix(uint8_t* rdram, uint32_t at, Matrix& m) {
    for (uint32_t row = 0; row < 4; ++row)
        for (uint32_t column = 0; column < 4; ++column) {
            const uint32_t element = 2 * (4 * row + column);
            const auto whole = static_cast<int16_t>(half_at(rdram, at + element));
            const uint16_t fraction = half_at(rdram, at + 32 + element);
            m[row][column] = whole + fraction / 65536.0;
        }
}

// A point as a row vector times the matrix, w the fourth.
struct Clip {
    double x, y, z, w;
};
Clip times(const Clip& v, const Matrix& m) {
    double out[4];
    for (uint32_t column = 0; column < 4; ++column)
        out[column] = v.x * m[0][column] + v.y * m[1][column] + v.z * m[2][column] + v.w * m[3][column];
    return {out[0], out[1], out[2], out[3]};
}

float real_at(uint8_t* rdram, uint32_t address) { return std::bit_cast<float>(word_at(rdram, address)); }

// Where the ball lies in the picture, -1 to 1 across and up inside it; its
// distance from the eye's plane is w, positive in front of the eye.
Clip ball_in_picture(uint8_t* rdram) {
    const uint32_t matrices = word_at(rdram, boot::building_matrices);
    Matrix look_at{}, projection{};
    read_matrix(rdram, matrices + look_at_matrix, look_at);
    read_matrix(rdram, matrices + projection_matrix, projection);
    const uint32_t ball = main_segment::ball;
    const Clip world{real_at(rdram, ball + ovl_a::ball_field::pos_x), real_at(rdram, ball + ovl_a::ball_field::pos_y),
                     real_at(rdram, ball + ovl_a::ball_field::pos_z), 1.0};
    return times(times(world, look_at), projection);
}

// Checks the ball at every read of a kick return or a live scrimmage play
// and keeps, for each, the reads checked, those that had it outside and the
// furthest it stood from the picture's centre.
class BallInView : public Watch {
public:
    bool step(uint8_t* rdram, Pads& pads) override {
        if (signed_at(rdram, main_segment::play_state) == phase_live && word_at(rdram, boot::building_matrices) != 0) {
            const int32_t kind = signed_at(rdram, ovl_a::play_kind);
            const bool returned = kind == kind_kickoff && signed_at(rdram, main_segment::ball_carrier) >= 0;
            if (returned || kind == kind_scrimmage) {
                Tally& tally = kind == kind_kickoff ? returns_ : scrimmage_;
                const Clip at = ball_in_picture(rdram);
                const double reach = at.w > 0.0 ? std::max(std::fabs(at.x), std::fabs(at.y)) / at.w : INFINITY;
                ++tally.checked;
                tally.furthest = std::max(tally.furthest, reach);
                if (!(reach <= 1.0)) {
                    if (tally.outside++ == 0)
                        std::fprintf(stderr, "[headless] the ball left the picture at (%.2f, %.2f), w %.1f\n",
                                     at.x / at.w, at.y / at.w, at.w);
                }
            }
        }
        return steps_->step(rdram, pads);
    }

    bool finish() override {
        report("kick returns", returns_);
        report("scrimmage plays", scrimmage_);
        return returns_.checked > 0 && scrimmage_.checked > 0 && returns_.outside == 0 && scrimmage_.outside == 0;
    }

private:
    struct Tally {
        long checked = 0;
        long outside = 0;
        double furthest = 0.0;
    };
    static void report(const char* what, const Tally& tally) {
        std::fprintf(stderr,
                     "[headless] %s: the ball outside the picture at %ld of %ld reads, at most %.2f of the way "
                     "to its edge\n",
                     what, tally.outside, tally.checked, tally.furthest);
    }
    Tally returns_;
    Tally scrimmage_;
};

TEST(WholeGame, KeepsTheBallInThePictureThroughKickReturnsAndRuns) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    BallInView watch;
    EXPECT_EXIT(run_steps("ball-in-view", start_up() + front_end() + match({opening_drives}), &watch),
                testing::ExitedWithCode(0),
                "kick returns: the ball outside the picture at 0 of [1-9][0-9]* reads(.|\n)*"
                "scrimmage plays: the ball outside the picture at 0 of [1-9][0-9]* reads");
}

} // namespace
