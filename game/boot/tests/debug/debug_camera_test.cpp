// The debug camera on crafted RAM, frame by frame through controller 1:
// switching on and off, the mode order, the steps that grow while keys are
// held, each mode's movement through the console library's matrices, the
// printout, and the triangle normaliser.
#include "boot_test_console.hpp"
#include "fakes.hpp"
#include "library_data.hpp"

#include <boot/names.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using boot_test::BootConsole;
using boot_test::fakes;
using boot_test::read_float;
using boot_test::write_float;
using dideve::memory::word;

// Button bits as the tests put them into the last_buttons word; frame() takes them ORed together,
// so RIGHT | UP holds both keys in one frame.
constexpr uint32_t L = 0x0020;
constexpr uint32_t R = 0x0010;
constexpr uint32_t Z = 0x2000;
constexpr uint32_t START = 0x1000;
constexpr uint32_t UP = 0x0800;
constexpr uint32_t DOWN = 0x0400;
constexpr uint32_t LEFT = 0x0200;
constexpr uint32_t RIGHT = 0x0100;
constexpr uint32_t C_UP = 0x0008;
constexpr uint32_t C_DOWN = 0x0004;

// Only compared, never called here: it marks the game's own camera function, so that a test can
// tell whether switching off put it back.
constexpr uint32_t game_camera = 0x80245670;
// Free RAM that serves as the camera record in one test and as the triangle's input and output
// floats in another.
constexpr uint32_t record = 0x80400000;

struct Vector {
    float x, y, z;
};

class DebugCamera : public testing::Test {
protected:
    // The constants, the two steps and the camera function have to be in RAM before the setup call
    // at the end. After that call the tests count on a camera that is off, with the eye at (0, 0,
    // -35) and the target at the origin.
    void SetUp() override {
        boot_test::reset_fakes();
        boot_test::plant_trigonometry_constants(rdram());
        boot_test::plant_math_constants(rdram());
        boot_test::write_double(rdram(), boot::debug_camera_threshold, 1e-4);
        boot_test::write_double(rdram(), boot::debug_camera_degrees, 180.0 / std::numbers::pi);
        write_float(rdram(), boot::debug_camera_position_step, 1.0f);
        write_float(rdram(), boot::debug_camera_angle_step, 1.0f);
        word(rdram(), boot::camera_function) = game_camera;
        console.call(func_80014EDC);
    }
    uint8_t* rdram() { return console.rdram(); }
    // One frame with these buttons held on controller 1.
    void frame(uint32_t buttons) {
        // The update compares this word with the buttons it remembered from the frame before, so a
        // key counts as newly pressed only if the previous frame lacked it. Two frames with L are
        // one press and a hold.
        word(rdram(), boot::last_buttons) = buttons;
        console.call(func_80015B54);
    }
    // Needs the camera to be off, because L toggles it. The empty frame releases L, so that the
    // next L or R counts as a new press. The mode is written directly since R cannot reach every
    // mode, and the prints are cleared to drop the switching-on message.
    void switch_on(uint32_t mode) {
        frame(L);
        frame(0);
        word(rdram(), boot::debug_camera_mode) = mode;
        fakes().prints.clear();
    }
    Vector vector(uint32_t address) {
        return {read_float(rdram(), address), read_float(rdram(), address + 4), read_float(rdram(), address + 8)};
    }
    float value(uint32_t address) { return read_float(rdram(), address); }
    // Messages are told apart by the address of their format, so the tests need no message text in
    // RAM.
    std::vector<uint32_t> printed_formats() {
        std::vector<uint32_t> formats;
        for (const boot_test::Print& print : fakes().prints)
            formats.push_back(print.format);
        return formats;
    }
    BootConsole console;
};

TEST_F(DebugCamera, ResetAndTheCameraFunctionHandTheBlockToTheCameraRecord) {
    console.call(func_80014CD0, {record});
    // The first nine words are three vectors of floats: the eye (0, 0, -35), the target (0, 0, 0)
    // and (0, 1, 0). The 10 and the 3000 after them are plain integers, while the last word is a
    // float again. The distance of 35 is the one between that eye and that target.
    const std::vector<uint32_t> expected{
        0,  0,    boot_test::float_bits(-35.0f), 0, 0, 0, 0, boot_test::float_bits(1.0f), 0,
        10, 3000, boot_test::float_bits(1.0f)};
    EXPECT_EQ(console.ram().read_words(record, 12), expected);
    EXPECT_EQ(value(boot::debug_camera_distance), 35.0f);
}

TEST_F(DebugCamera, LSwitchesTheCameraOnAndOffAndOnlyAnOnCameraRemembersTheButtons) {
    frame(L);
    EXPECT_EQ(word(rdram(), boot::debug_camera_on), 1u);
    // The address of func_80014CD0, the function the test above calls directly.
    EXPECT_EQ(word(rdram(), boot::camera_function), 0x80014CD0u);
    EXPECT_EQ(word(rdram(), boot::debug_camera_previous_buttons), L);
    frame(L);
    EXPECT_EQ(word(rdram(), boot::debug_camera_on), 1u) << "held, not newly pressed";
    // Without this release the next L would still count as held and the camera would stay on.
    frame(0);
    frame(L);
    EXPECT_EQ(word(rdram(), boot::debug_camera_on), 0u);
    EXPECT_EQ(word(rdram(), boot::camera_function), game_camera);
    EXPECT_EQ(word(rdram(), boot::debug_camera_previous_buttons), 0u) << "the switching-off frame stores nothing";
    frame(RIGHT);
    EXPECT_EQ(word(rdram(), boot::debug_camera_previous_buttons), 0u);
    EXPECT_EQ(vector(boot::debug_camera_eye).x, 0.0f) << "an off camera does not steer";
    EXPECT_EQ(printed_formats(), (std::vector<uint32_t>{boot::message_camera_on, boot::message_camera_off}));
}

TEST_F(DebugCamera, RWalksTheModesAndPrintsTheNewOne) {
    struct Step {
        uint32_t from;
        uint32_t to;
        uint32_t message;
    };
    // From mode 0, R only alternates between 0 and 1. Mode 2 leads to 3 and mode 3 back to 1, so
    // no step here arrives at 2.
    for (const Step& step : {Step{0, 1, boot::message_camera_mode_1}, Step{1, 0, boot::message_camera_mode_0},
                             Step{2, 3, boot::message_camera_mode_3}, Step{3, 1, boot::message_camera_mode_1}}) {
        switch_on(step.from);
        frame(R);
        EXPECT_EQ(word(rdram(), boot::debug_camera_mode), step.to) << step.from;
        EXPECT_EQ(printed_formats(), (std::vector<uint32_t>{step.message}));
        frame(L); // off again
        // Releases L, or the next switch_on would begin with a held key and leave the camera off.
        frame(0);
    }
}

TEST_F(DebugCamera, HoldingRightInModeOneGrowsTheAngleStepToTenAndWrapsTheYaw) {
    switch_on(1);
    write_float(rdram(), boot::debug_camera_yaw, 300.0f);
    float expected_yaw = 300.0f;
    float step = 1.0f;
    // Each frame turns by the current step and grows it afterwards. 1.05 to the 47th is about 9.91
    // and to the 48th about 10.40, so the limit of 10 is first met after frame 48. The 60 frames
    // add about 188 + 12 * 10 = 308 degrees: 300 becomes 608 and wraps once to about 248.
    for (int held = 1; held <= 60; ++held) {
        frame(RIGHT);
        expected_yaw += step;
        if (expected_yaw >= 360.0f)
            expected_yaw -= 360.0f;
        step = std::fmin(static_cast<float>(step * 1.05), 10.0f);
        EXPECT_EQ(value(boot::debug_camera_angle_step) == 10.0f, held >= 48) << held;
    }
    EXPECT_NEAR(value(boot::debug_camera_yaw), expected_yaw, 1e-3);
    EXPECT_LT(value(boot::debug_camera_yaw), 360.0f);
    frame(0);
    EXPECT_EQ(value(boot::debug_camera_angle_step), 1.0f) << "back to 1 without the keys";
}

TEST_F(DebugCamera, PitchNeverReachesNinetyInModesOneAndThree) {
    for (uint32_t mode : {1u, 3u}) {
        // At a constant step of 1 the 80 frames would lift a level camera only to 80 degrees;
        // reaching 89 relies on the step growing while the key is held.
        switch_on(mode);
        for (int i = 0; i < 80; ++i)
            frame(UP);
        EXPECT_EQ(value(boot::debug_camera_pitch), 89.0f) << mode;
        for (int i = 0; i < 80; ++i)
            frame(DOWN);
        EXPECT_EQ(value(boot::debug_camera_pitch), -89.0f) << mode;
        frame(L);
        frame(0);
    }
}

// Mode 1 places the eye on the orbit; mode 0, moving nothing, reads the
// same orbit back from the eye and the target.
TEST_F(DebugCamera, TheOrbitOfModeOneIsTheOneModeZeroMeasures) {
    switch_on(1);
    const Vector target{3.0f, -2.0f, 5.0f};
    for (uint32_t i = 0; i < 3; ++i)
        write_float(rdram(), boot::debug_camera_target + 4 * i, (&target.x)[i]);
    write_float(rdram(), boot::debug_camera_yaw, 30.0f);
    write_float(rdram(), boot::debug_camera_pitch, 20.0f);
    write_float(rdram(), boot::debug_camera_distance, 50.5f);
    // C-down lengthens the orbit by the position step of 1, from 50.5 to 51.5, before the eye is
    // placed.
    frame(C_DOWN);
    EXPECT_EQ(value(boot::debug_camera_distance), 51.5f);
    const Vector eye = vector(boot::debug_camera_eye);
    EXPECT_NEAR(std::hypot(eye.x - target.x, eye.y - target.y, eye.z - target.z), 51.5f, 1e-3);

    word(rdram(), boot::debug_camera_mode) = 0;
    // The angles are overwritten so that the expected 30 and 20 can only come from measuring the
    // eye against the target; the roll of 7 shows that mode 0 clears it.
    write_float(rdram(), boot::debug_camera_yaw, 0.0f);
    write_float(rdram(), boot::debug_camera_pitch, 0.0f);
    write_float(rdram(), boot::debug_camera_roll, 7.0f);
    frame(0);
    EXPECT_NEAR(value(boot::debug_camera_yaw), 30.0f, 1e-3);
    EXPECT_NEAR(value(boot::debug_camera_pitch), 20.0f, 1e-3);
    EXPECT_EQ(value(boot::debug_camera_roll), 0.0f);
    EXPECT_NEAR(value(boot::debug_camera_distance), 51.5f, 1e-3);
    // 3000 plus the distance of 51.5, with the fraction dropped.
    EXPECT_EQ(word(rdram(), boot::debug_camera_far), 3051u);
}

TEST_F(DebugCamera, ModeZeroMovesTheEyeAlongTheAxesAndGrowsOnlyTheDirectionPadsStep) {
    switch_on(0);
    // Both axes move by 1, yet the step grows once per frame, not once per key: the second frame
    // adds 1.05 to x, and the step ends at 1.1025.
    frame(RIGHT | UP);
    frame(RIGHT);
    Vector eye = vector(boot::debug_camera_eye);
    EXPECT_FLOAT_EQ(eye.x, 1.0f + 1.05f);
    EXPECT_FLOAT_EQ(eye.y, 1.0f);
    EXPECT_NEAR(value(boot::debug_camera_position_step), 1.05 * 1.05, 1e-6);
    // The move still uses the grown step of 1.1025; only afterwards does the step fall back to 1,
    // as no direction key is held.
    frame(C_UP);
    eye = vector(boot::debug_camera_eye);
    EXPECT_NEAR(eye.z, -35.0f + 1.05f * 1.05f, 1e-5);
    EXPECT_EQ(value(boot::debug_camera_position_step), 1.0f) << "the C buttons do not grow mode 0's step";
    // The eye is above the target now: the camera pitches down at it.
    EXPECT_GT(value(boot::debug_camera_pitch), 0.0f);

    // 999 * 1.05 would be 1048.95, which is above the limit.
    write_float(rdram(), boot::debug_camera_position_step, 999.0f);
    frame(LEFT);
    EXPECT_EQ(value(boot::debug_camera_position_step), 1000.0f) << "limited to 1000";
}

TEST_F(DebugCamera, ModeTwoFliesEyeAndTargetTogetherAlongTheCamerasAxes) {
    switch_on(2);
    frame(C_UP);
    Vector eye = vector(boot::debug_camera_eye);
    Vector target = vector(boot::debug_camera_target);
    EXPECT_NEAR(eye.z, -34.0f, 1e-5) << "forward is toward the target at rest";
    EXPECT_NEAR(target.z, 1.0f, 1e-5);
    EXPECT_EQ(value(boot::debug_camera_position_step), 1.0f) << "the C buttons do not grow mode 2's step";

    // Turned a quarter about y, the camera's own x is the world's -z.
    write_float(rdram(), boot::debug_camera_yaw, 90.0f);
    frame(RIGHT);
    const Vector moved_eye = vector(boot::debug_camera_eye);
    const Vector moved_target = vector(boot::debug_camera_target);
    EXPECT_NEAR(moved_eye.x - eye.x, 0.0f, 1e-5);
    // The size of the move is checked without its sign; the next check makes the target shift by
    // the same signed amount.
    EXPECT_NEAR(std::fabs(moved_eye.z - eye.z), 1.0f, 1e-5);
    EXPECT_NEAR(moved_target.z - target.z, moved_eye.z - eye.z, 1e-5);
    EXPECT_NEAR(value(boot::debug_camera_position_step), 1.05f, 1e-6);
}

TEST_F(DebugCamera, ModeThreeTurnsTheViewAboutTheEye) {
    switch_on(3);
    const Vector eye = vector(boot::debug_camera_eye);
    frame(RIGHT);
    EXPECT_EQ(value(boot::debug_camera_yaw), 1.0f);
    const Vector after = vector(boot::debug_camera_eye);
    EXPECT_EQ(after.x, eye.x);
    EXPECT_EQ(after.z, eye.z);
    const Vector target = vector(boot::debug_camera_target);
    // The target is placed anew at the old distance of 35 from the unmoved eye. One degree of yaw
    // shifts it sideways by about 35 * sin(1°) = 0.61, well over the 0.1 asked for below.
    EXPECT_NEAR(std::hypot(target.x - eye.x, target.y - eye.y, target.z - eye.z), 35.0f, 1e-3);
    EXPECT_GT(std::fabs(target.x), 0.1f) << "the target moved off the axis";
}

TEST_F(DebugCamera, ZPrintsTheBlockAndStartOrTheResetRequestResetsIt) {
    switch_on(0);
    frame(Z);
    // Three groups, for eye, angles and target, with one print per component; the second and third
    // components share their formats across the groups.
    EXPECT_EQ(
        printed_formats(),
        (std::vector<uint32_t>{boot::message_camera_eye, boot::message_camera_second, boot::message_camera_third,
                               boot::message_camera_angles, boot::message_camera_second, boot::message_camera_third,
                               boot::message_camera_target, boot::message_camera_second, boot::message_camera_third}));
    // The eye's z goes as a double in the argument pair after the format.
    EXPECT_EQ(fakes().prints[2].slots[0], 0xC0418000u);

    write_float(rdram(), boot::debug_camera_yaw, 45.0f);
    frame(START);
    EXPECT_EQ(value(boot::debug_camera_yaw), 0.0f);
    // Turned away again, so that the second reset has to come from the request word alone, without
    // a button. The word is cleared once served, so one request gives one reset.
    write_float(rdram(), boot::debug_camera_yaw, 45.0f);
    word(rdram(), boot::debug_camera_reset_request) = 1;
    frame(0);
    EXPECT_EQ(value(boot::debug_camera_yaw), 0.0f);
    EXPECT_EQ(word(rdram(), boot::debug_camera_reset_request), 0u);
}

struct TriangleCase {
    const char* name;
    std::vector<float> points;     // x0, y0, x1, y1, x2, y2
    std::vector<float> normalised; // the same order
};

void PrintTo(const TriangleCase& test, std::ostream* out) { *out << test.name; }

class TriangleNormaliser : public DebugCamera, public testing::WithParamInterface<TriangleCase> {};

// Each axis is scaled on its own as (value - smallest) / (largest - smallest): y values of 10, 20
// and 15 become 0, 1 and 0.5. The results land at record + 0x18, directly behind the six input
// floats.
TEST_P(TriangleNormaliser, MapsThePointsIntoTheirBoundingBox) {
    const TriangleCase& test = GetParam();
    for (uint32_t i = 0; i < 6; ++i)
        write_float(rdram(), record + 4 * i, test.points[i]);
    console.call(func_8001473C, {0, record});
    for (uint32_t i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(read_float(rdram(), record + 0x18 + 4 * i), test.normalised[i]) << i;
}

// With all x equal the range is zero, and the expected result is 0 rather than the NaN of 0 / 0.
// In the negative case x = -2 between -4 and 0 gives 2 / 4 = 0.5.
INSTANTIATE_TEST_SUITE_P(Cases, TriangleNormaliser,
                         testing::Values(TriangleCase{"spread", {2, 10, 6, 20, 4, 15}, {0, 0, 1, 1, 0.5f, 0.5f}},
                                         TriangleCase{"all_x_equal", {3, 0, 3, 4, 3, 8}, {0, 0, 0, 0.5f, 0, 1}},
                                         TriangleCase{"negative", {-4, -1, 0, -3, -2, -2}, {0, 1, 1, 0, 0.5f, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
