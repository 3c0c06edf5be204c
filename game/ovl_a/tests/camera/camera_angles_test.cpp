// The camera's angle routines and its view basis on crafted console RAM.
#include <ovl_a/camera_names.hpp>
#include <ovl_a/functions.hpp>

#include <boot/console_libraries.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace ovl_a;
using game_code::read_float;
using game_code::write_float;

// Calls the angle routines on a block of console RAM, passing the angle in f12 and taking the
// result from f0. Two of them turn one float into another, by wrapping a yaw or limiting a pitch;
// two more store such a result in the camera record with its sine and cosine; the last builds the
// view basis from three points in that record. Context and RAM last for a whole test, so a test
// can check what an earlier call left.
class CameraAngles : public testing::Test {
protected:
    float call(dideve_func_t* function, float angle) {
        ctx.f12.fl = angle;
        function(rdram, &ctx);
        return ctx.f0.fl;
    }
    float field(uint32_t offset) { return read_float(rdram, camera + offset); }
    void set_point(uint32_t offset, float x, float y, float z) {
        write_float(rdram, camera + offset, x);
        write_float(rdram, camera + offset + 4, y);
        write_float(rdram, camera + offset + 8, z);
    }

    velmor_test::ConsoleRam ram;
    // Members are initialised in the order they are declared, so ram has to stand above the
    // pointer taken from it.
    uint8_t* rdram = ram.rdram();
    dideve_context ctx = velmor_test::make_call_context({}, 0x80600000);
};

TEST_F(CameraAngles, AYawIsBroughtIntoOneTurn) {
    const float turn = full_turn_radians;
    struct Case {
        float angle;
        float expected;
    };
    // The range takes in 0 but not the full turn, which wraps to 0.
    const Case cases[] = {
        {0.0f, 0.0f},
        {turn, 0.0f},
        {-0.1f, -0.1f + turn},
        {7.0f, 7.0f - turn},
    };
    for (const Case& test : cases)
        EXPECT_EQ(call(ovl_a_func_80318FF8, test.angle), test.expected) << test.angle;
    EXPECT_NEAR(call(ovl_a_func_80318FF8, -2 * turn - 1.0f), turn - 1.0f, 1e-5f) << "three turns added";
    EXPECT_EQ(ctx.f12.fl, -2 * turn - 1.0f) << "the argument is left as it was";
    // Angles no turn a time can reach still end in one turn; no angle at
    // all is none.
    const float huge = call(ovl_a_func_80318FF8, 1.0e30f);
    // Floats near 1e30 lie about 7.6e22 apart, so taking off 6.28 leaves the angle unchanged and a
    // plain loop of subtractions would not end.
    EXPECT_TRUE(huge >= 0.0f && huge < turn) << huge;
    EXPECT_EQ(call(ovl_a_func_80318FF8, std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(call(ovl_a_func_80318FF8, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST_F(CameraAngles, APitchStaysWithin89Degrees) {
    EXPECT_EQ(call(ovl_a_func_8031904C, -1.5620698f), -pitch_limit) << "-89.5 degrees";
    EXPECT_EQ(call(ovl_a_func_8031904C, 2.0f), pitch_limit);
    // About -25 degrees is inside the limit and has to come back unchanged.
    EXPECT_EQ(call(ovl_a_func_8031904C, -0.43633235f), -0.43633235f);
}

TEST_F(CameraAngles, AppliedAnglesCarryTheirSinesAndCosines) {
    call(ovl_a_func_80318DF4, -0.1f);
    const float yaw = -0.1f + full_turn_radians;
    EXPECT_EQ(field(camera_field::goal_yaw), yaw);
    EXPECT_EQ(field(camera_field::yaw), yaw);
    // The expected sine is taken of the wrapped yaw, which checks that the wrap comes before the
    // sine.
    EXPECT_EQ(field(camera_field::sin_yaw), call(__sinf_dideve, yaw));
    EXPECT_EQ(field(camera_field::cos_yaw), call(__cosf_dideve, yaw));
    call(ovl_a_func_80318E48, -1.5620698f);
    EXPECT_EQ(field(camera_field::goal_pitch), -pitch_limit);
    EXPECT_EQ(field(camera_field::pitch), -pitch_limit);
    EXPECT_EQ(field(camera_field::sin_pitch), call(__sinf_dideve, -pitch_limit));
    EXPECT_EQ(field(camera_field::cos_pitch), call(__cosf_dideve, -pitch_limit));
    EXPECT_EQ(field(camera_field::yaw), yaw) << "the yaw is kept";
}

TEST_F(CameraAngles, TheBasisIsSideUpAndForward) {
    // Looking along z from a raised eye, down at 3 in 5: the side row is
    // (up point - eye) x (target - eye).
    set_point(camera_field::eye, 0.0f, 3.0f, -4.0f);
    set_point(camera_field::target, 0.0f, 0.0f, 0.0f);
    set_point(camera_field::up_point, 0.0f, 10.0f, 0.0f);
    for (uint32_t w = 0; w < 12; ++w)
        write_float(rdram, camera + camera_field::basis + 4 * w, 9.0f);
    ovl_a_func_80318E9C(rdram, &ctx);
    // target - eye is (0, -3, 4), of length 5, so forward is (0, -0.6, 0.8). (0, 7, 4) x (0, -3,
    // 4) is (40, 0, 0), which gives side (1, 0, 0), and forward x side gives up (0, 0.8, 0.6). The
    // fourth word of each row has to be written as 0, or a planted 9 would show.
    const float expected[12] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.8f, 0.6f, 0.0f, 0.0f, -0.6f, 0.8f, 0.0f};
    for (uint32_t w = 0; w < 12; ++w)
        EXPECT_NEAR(field(camera_field::basis + 4 * w), expected[w], 1e-6f) << w;
    // An eye on the look-at point leaves zero rows, never a division by
    // nothing.
    set_point(camera_field::eye, 0.0f, 0.0f, 0.0f);
    ovl_a_func_80318E9C(rdram, &ctx);
    for (uint32_t w = 0; w < 12; ++w)
        EXPECT_FALSE(std::isnan(field(camera_field::basis + 4 * w))) << w;
}

} // namespace
