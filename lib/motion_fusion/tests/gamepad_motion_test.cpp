#include <motion_fusion/gamepad_motion.hpp>

#include <gtest/gtest.h>

#include <cmath>

using motion_fusion::GamepadMotion;

TEST(GamepadMotion, FirstSampleTakesGravityFromTheAccelerometer) {
    GamepadMotion motion;
    motion.process_motion(0, 0, 0, 0, 0, 1, 0.01f);
    const auto down = motion.gravity();
    EXPECT_FLOAT_EQ(down[2], -1.0f);
    EXPECT_FLOAT_EQ(down[1], 0.0f);
}

TEST(GamepadMotion, TurningTracksGravityAndTheAccelerometerCorrectsDrift) {
    GamepadMotion motion;
    motion.process_motion(0, 0, 0, 0, 1, 0, 0.01f);
    // A quarter turn about Z in one second, with the accelerometer silent
    // (free fall reads nothing), turns gravity the other way: from -Y to -X.
    for (int step = 0; step < 100; ++step) {
        motion.process_motion(0, 0, 90, 0, 0, 0, 0.01f);
    }
    EXPECT_NEAR(motion.gravity()[0], -1.0f, 0.02f);
    // Still again, the accelerometer pulls gravity back where it reads it.
    for (int step = 0; step < 400; ++step) {
        motion.process_motion(0, 0, 0, 0, 1, 0, 0.01f);
    }
    EXPECT_NEAR(motion.gravity()[1], -1.0f, 0.01f);
}

TEST(GamepadMotion, PlayerSpaceYawFollowsTheWorldsUpAxis) {
    GamepadMotion flat;
    flat.process_motion(0, 40, 0, 0, 1, 0, 0.01f);
    EXPECT_FLOAT_EQ(flat.player_space_gyro(1.41f)[1], 40.0f);
    flat.process_motion(10, -30, 0, 0, 1, 0, 0.0f);
    EXPECT_FLOAT_EQ(flat.player_space_gyro(1.41f)[0], 10.0f);
    EXPECT_FLOAT_EQ(flat.player_space_gyro(1.41f)[1], -30.0f);

    // Held upright, yaw about the world's up axis is a turn about Z.
    GamepadMotion upright;
    upright.process_motion(0, 0, 20, 0, 0, 1, 0.01f);
    EXPECT_FLOAT_EQ(upright.player_space_gyro(1.41f)[1], 20.0f);
}
