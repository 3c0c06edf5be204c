// The camera's scripted shots on crafted console RAM: the glide planner,
// the orbit, the follow with its mirrored yaw, the swing and fly-by curves,
// the three path shots and how each hands back to the base view.
#include "library_data.hpp"
#include "main_console.hpp"
#include "seeded_draws.hpp"

#include <ovl_a/camera_names.hpp>
#include <ovl_a/functions.hpp>
#include <ovl_a/names.hpp>

#include <boot/console_library_names.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

namespace {

using namespace ovl_a;
using dideve::memory::word;
using game_code::read_float;
using game_code::write_float;

constexpr float pi = std::bit_cast<float>(0x40490FDBu);
constexpr float degree = pi / 180.0f;
constexpr uint32_t path = 0x806F8400;
constexpr uint32_t base_flags = 0x35;
constexpr float near = 1e-3f;

struct Point {
    float x;
    float y;
    float z;
};

uint32_t& base_view_calls() {
    static uint32_t calls;
    return calls;
}
void test_base_view(uint8_t*, dideve_context* ctx) {
    base_view_calls() += 1;
    ctx->r2 = base_flags;
}

class CameraShots : public testing::Test {
protected:
    void SetUp() override {
        base_view_calls() = 0;
        console.console().load_section(ovl_a::section());
        boot_test::plant_math_constants(rdram);
        for (uint32_t mode = 0; mode < base_views; ++mode)
            word(rdram, camera_mode_table + 4 * mode) = console.address_of(test_base_view);
        word(rdram, camera + camera_field::subject) = player_at(2);
        set(player_at(2), {40.0f, 2.0f, -10.0f});
        word(rdram, ball_carrier) = static_cast<uint32_t>(-1);
        word(rdram, frame_step) = 1;
    }

    void set(uint32_t address, Point p) {
        write_float(rdram, address, p.x);
        write_float(rdram, address + 4, p.y);
        write_float(rdram, address + 8, p.z);
    }
    Point get(uint32_t address) {
        return {read_float(rdram, address), read_float(rdram, address + 4), read_float(rdram, address + 8)};
    }
    float field(uint32_t offset) { return read_float(rdram, camera + offset); }
    void set_field(uint32_t offset, float value) { write_float(rdram, camera + offset, value); }
    uint32_t& field_word(uint32_t offset) { return word(rdram, camera + offset); }
    void set_path(const std::vector<Point>& entries) {
        for (uint32_t i = 0; i < entries.size(); ++i)
            set(path + 12 * i, entries[i]);
        field_word(camera_field::shot_path) = path;
    }
    void setting(uint32_t mode, uint32_t ticks, uint32_t glide, float yaw, float pitch, float distance) {
        field_word(camera_field::mode) = mode;
        field_word(camera_field::shot_ticks) = ticks;
        field_word(camera_field::glide_ticks) = glide;
        set_field(camera_field::shot_yaw, yaw);
        set_field(camera_field::shot_pitch, pitch);
        set_field(camera_field::shot_distance, distance);
        field_word(camera_field::shot_tick) = 0;
    }
    uint32_t shot(dideve_func_t* function) { return console.call(function, {camera, camera_aim}); }

    main_test::MainConsole console{{test_base_view}, {ovl_a::section()}};
    uint8_t* rdram = console.rdram();
};

void expect_point(Point got, Point want, const char* what) {
    EXPECT_NEAR(got.x, want.x, near) << what;
    EXPECT_NEAR(got.y, want.y, near) << what;
    EXPECT_NEAR(got.z, want.z, near) << what;
}

TEST_F(CameraShots, ThePlannerAcceleratesForHalfTheGlideAndBrakesForTheRest) {
    struct Case {
        int32_t n;
        int32_t t;
        float k; // 0: the accelerations untouched
        bool negated;
        bool cleared;
    };
    const Case cases[] = {
        {4, 0, 0.25f, false, false},        {4, 3, 0.0f, true, false}, {4, 2, 0.0f, false, false},
        {5, 3, -2.0f / 9.0f, false, false}, {5, 6, 0.0f, false, true}, {1, 0, 0.0f, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "n " << test.n << " t " << test.t);
        set(camera_aim + aim_field::x, {10.0f, 20.0f, 30.0f});
        write_float(rdram, camera_aim + aim_field::distance, 150.0f);
        set(camera + camera_field::target, {0.0f, 0.0f, 0.0f});
        set_field(camera_field::distance, 100.0f);
        set_field(camera_field::yaw, 0.1f);
        set_field(camera_field::goal_yaw, 2 * pi - 0.1f);
        set_field(camera_field::pitch, -0.5f);
        set_field(camera_field::goal_pitch, -0.3f);
        set(camera + camera_field::target_acc, {1.0f, 2.0f, 3.0f});
        set_field(camera_field::distance_vel, 7.0f);
        console.call(ovl_a_func_8031A6C0, {static_cast<uint32_t>(test.t), static_cast<uint32_t>(test.n)});
        const Point acc = get(camera + camera_field::target_acc);
        if (test.k != 0.0f) {
            expect_point(acc, {test.k * 10.0f, test.k * 20.0f, test.k * 30.0f}, "look-at");
            EXPECT_NEAR(field(camera_field::distance_acc), test.k * 50.0f, near);
            EXPECT_NEAR(field(camera_field::yaw_acc), test.k * -0.2f, 1e-5f) << "the short way round";
            EXPECT_NEAR(field(camera_field::pitch_acc), test.k * 0.2f, 1e-5f);
        } else if (test.negated) {
            expect_point(acc, {-1.0f, -2.0f, -3.0f}, "negated");
        } else if (test.cleared) {
            expect_point(acc, {0.0f, 0.0f, 0.0f}, "cleared");
        } else {
            expect_point(acc, {1.0f, 2.0f, 3.0f}, "untouched");
        }
        EXPECT_EQ(field(camera_field::distance_vel), test.t == 0 && test.n > 1 ? 0.0f : 7.0f);
    }
}

// The follow shot turns its relative yaw into an absolute one; mode 4
// keeps the new view within a quarter turn of the present one, mode 6
// turns from the goal yaw.
TEST_F(CameraShots, TheFollowShotCutsOrGlidesToItsMirroredAngle) {
    struct Case {
        uint32_t mode;
        float heading_units;
        float goal;
        float relative;
        float expected;
    };
    const Case cases[] = {
        {4, 0.0f, 0.0f, 120.0f * degree, 60.0f * degree},
        {4, 0.0f, 0.0f, -120.0f * degree, 2 * pi - 60.0f * degree},
        {4, 384.0f, 0.0f, 0.0f, 45.0f * degree}, // a heading of 135 degrees
        {6, 256.0f, 1.0f, 0.5f, 1.5f},
        {8, 512.0f, 0.0f, 0.25f, pi + 0.25f},
    };
    for (const Case& test : cases) {
        word(rdram, player_at(2) + player::facing) = static_cast<uint32_t>(test.heading_units);
        set_field(camera_field::goal_yaw, test.goal);
        setting(test.mode, 10, 0, test.relative, -0.3f, 80.0f);
        EXPECT_EQ(shot(ovl_a_func_8031B93C), motion::snap | motion::eye_from_angles);
        EXPECT_NEAR(field(camera_field::yaw), test.expected, 1e-5f) << test.mode << " " << test.relative;
        EXPECT_NEAR(field(camera_field::pitch), -0.3f, 1e-6f);
        EXPECT_EQ(field_word(camera_field::shot_tick), 1u);
        expect_point(get(camera_aim + aim_field::x), {40.0f, 15.0f, -10.0f}, "13 above the subject");
        EXPECT_EQ(read_float(rdram, camera_aim + aim_field::distance), 80.0f);
    }
}

TEST_F(CameraShots, TheFollowShotGlidesAlongWithItsSubjectAndReturnsWhenItsTimeIsUp) {
    set_field(camera_field::goal_yaw, 0.0f);
    set(camera_aim + aim_field::x, {40.0f, 15.0f, -10.0f});
    setting(6, 3, 4, 0.5f, -0.4f, 90.0f);
    EXPECT_EQ(shot(ovl_a_func_8031B93C), motion::eye_from_angles);
    EXPECT_NEAR(field(camera_field::goal_yaw), 0.5f, 1e-6f);
    EXPECT_EQ(field(camera_field::goal_pitch), -0.4f);
    // The subject runs 3 along x: the look-at moves with it.
    set(camera + camera_field::target, {1.0f, 1.0f, 1.0f});
    set(player_at(2), {43.0f, 2.0f, -10.0f});
    EXPECT_EQ(shot(ovl_a_func_8031B93C), motion::move_position | motion::move_angles | motion::eye_from_angles);
    expect_point(get(camera + camera_field::target), {4.0f, 1.0f, 1.0f}, "look-at carried");
    shot(ovl_a_func_8031B93C);
    // Time up: the base view's flags; the glide of 4 returns without a cut.
    EXPECT_EQ(shot(ovl_a_func_8031B93C), base_flags);
    EXPECT_EQ(base_view_calls(), 1u);
    EXPECT_EQ(field_word(camera_field::shot_tick), 4u);
}

TEST_F(CameraShots, TheOrbitPicksARandomViewOfTheHolderAndTrailsHimByHalf) {
    word(rdram, ball_carrier) = 2;
    word(rdram, play_state) = phase_set_up;
    field_word(camera_field::after_play) = 1;
    word(rdram, boot::rand_state) = 99;
    match_test::Generator generator{99};
    const uint32_t reach = generator.draw(195);
    const uint32_t bearing = generator.draw(360);
    const uint32_t slope = generator.draw(40);
    EXPECT_EQ(shot(ovl_a_func_8031B704), motion::snap | motion::eye_from_angles);
    EXPECT_EQ(read_float(rdram, camera_aim + aim_field::distance), static_cast<float>(reach) + 93.6f);
    EXPECT_NEAR(field(camera_field::goal_yaw), static_cast<float>(bearing) * degree, 1e-5f);
    EXPECT_NEAR(field(camera_field::goal_pitch), -(static_cast<float>(slope) + 20.0f) * degree, 1e-5f);
    expect_point(get(camera_aim + aim_field::x), {40.0f, 2.0f, -10.0f}, "the holder");
    EXPECT_EQ(word(rdram, camera_aim + aim_field::dead_zones), 0x80334A4Cu);

    // In play the eye moves half as far as the look-at has since.
    word(rdram, play_state) = phase_live;
    set(camera + camera_field::eye, {0.0f, 50.0f, 0.0f});
    set(camera + camera_field::target, {40.0f, 2.0f, -10.0f});
    set_field(camera_field::yaw, 1.25f);
    EXPECT_EQ(shot(ovl_a_func_8031B704), 0x94u);
    expect_point(get(camera + camera_field::eye), {0.0f, 50.0f, 0.0f}, "the start saved");
    set(camera + camera_field::target, {50.0f, 2.0f, -4.0f});
    shot(ovl_a_func_8031B704);
    expect_point(get(camera + camera_field::eye), {5.0f, 50.0f, 3.0f}, "half of the look-at's way");
    EXPECT_EQ(field(camera_field::goal_yaw), 1.25f);
}

// The swing runs from the eye to a view of the subject; with flat path
// points its curve is the straight way. Without a glide the eye stays.
TEST_F(CameraShots, TheSwingRunsFromTheEyeToTheShotsView) {
    set_path({{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}});
    set(camera + camera_field::eye, {-100.0f, 40.0f, 0.0f});
    set_field(camera_field::goal_yaw, 0.0f);
    setting(8, 5, 2, 0.0f, -0.5f, 60.0f);
    EXPECT_EQ(shot(ovl_a_func_8031BC70), 0x94u);
    expect_point(get(camera + camera_field::eye), {-100.0f, 40.0f, 0.0f}, "u = 0: the start");
    // The end: the subject less the view (cos p × d × sin y, d × sin p, cos p × d × cos y).
    const Point end{40.0f, 2.0f - 60.0f * std::sin(-0.5f), -10.0f - std::cos(-0.5f) * 60.0f};
    expect_point(get(camera + camera_field::shot_work + 36), end, "the curve's end");
    EXPECT_EQ(read_float(rdram, shot_swing_height), 2.0f);
    shot(ovl_a_func_8031BC70);
    // u = 1/2 on a curve whose inner points lie on its start: (1 - u³) of
    // the start and u³ of the end.
    expect_point(get(camera + camera_field::eye),
                 {0.875f * -100.0f + 0.125f * end.x, 0.875f * 40.0f + 0.125f * end.y, 0.125f * end.z}, "halfway");
    expect_point(get(camera_aim + aim_field::x), {40.0f, 2.0f + 10.4f, -10.0f}, "the subject, raised");

    // A setting without a glide: the eye is left where it is.
    set(camera + camera_field::eye, {-100.0f, 40.0f, 0.0f});
    setting(8, 5, 0, 0.0f, -0.5f, 60.0f);
    shot(ovl_a_func_8031BC70);
    expect_point(get(camera + camera_field::eye), {-100.0f, 40.0f, 0.0f}, "no glide");
}

TEST_F(CameraShots, TheFlyByPlacesItsControlPointsAroundTheSubject) {
    set_path({{1.0f, 0.5f, 0.0f}, {0.0f, 1.0f, 1.0f}, {-1.0f, 1.0f, 0.0f}, {0.0f, 0.5f, -1.0f}});
    set_field(camera_field::goal_yaw, pi / 2);
    setting(11, 4, 3, 0.0f, 0.0f, 10.0f);
    EXPECT_EQ(shot(ovl_a_func_8031C314), motion::yaw_from_eye);
    // Yaw π/2: s = 1, c = 0: (d z, d y, -d x) about the subject.
    expect_point(get(camera + camera_field::eye), {40.0f, 7.0f, -20.0f}, "the first control point");
    expect_point(get(camera + camera_field::shot_work + 12), {50.0f, 12.0f, -10.0f}, "the second");
    expect_point(get(camera + camera_field::target), {40.0f, 15.0f, -10.0f}, "13 above the subject");
    shot(ovl_a_func_8031C314);
    shot(ovl_a_func_8031C314);
    shot(ovl_a_func_8031C314);
    expect_point(get(camera + camera_field::eye), {30.0f, 7.0f, -10.0f}, "the last at the glide's end");
    EXPECT_EQ(shot(ovl_a_func_8031C314), base_flags) << "time up";

    // Mode 12 keeps the points where the path puts them.
    setting(12, 4, 3, 0.0f, 0.0f, 10.0f);
    shot(ovl_a_func_8031C314);
    expect_point(get(camera + camera_field::eye), {0.0f, 5.0f, -10.0f}, "in place");
}

TEST_F(CameraShots, TheEyePathWalksItsEntriesAndCutsBackAtItsEnd) {
    set_path({{0.0f, 1.0f, -1.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}});
    set_field(camera_field::goal_yaw, 0.0f);
    setting(14, 0, 9, 0.0f, 0.0f, 20.0f);
    EXPECT_EQ(shot(ovl_a_func_8031C614), motion::yaw_from_eye);
    expect_point(get(camera + camera_field::eye), {40.0f, 22.0f, -30.0f}, "behind the subject");
    expect_point(get(camera + camera_field::target), {40.0f, 15.0f, -10.0f}, "13 above");
    EXPECT_EQ(field_word(camera_field::shot_path), path + 12);
    shot(ovl_a_func_8031C614);
    expect_point(get(camera + camera_field::eye), {60.0f, 22.0f, -10.0f}, "beside");
    EXPECT_EQ(shot(ovl_a_func_8031C614), base_flags | 0x42u) << "the end marker: a cut back";
    EXPECT_EQ(field_word(camera_field::glide_ticks), 0u);

    // Mode 15 stands the eye at the path's own places; a path that starts
    // with its end marker ends at once.
    set_path({{0.0f, 1.0f, -1.0f}, {0.0f, 0.0f, 0.0f}});
    set_field(camera_field::goal_yaw, 0.0f);
    setting(15, 0, 9, 0.0f, 0.0f, 20.0f);
    shot(ovl_a_func_8031C614);
    expect_point(get(camera + camera_field::eye), {0.0f, 20.0f, -20.0f}, "fixed place");
    expect_point(get(camera + camera_field::target), {40.0f, 1.0f + 13.0f, -10.0f}, "half the subject's height");
    set_path({{0.0f, 0.0f, 0.0f}});
    setting(14, 0, 9, 0.0f, 0.0f, 20.0f);
    base_view_calls() = 0;
    EXPECT_EQ(shot(ovl_a_func_8031C614), base_flags | 0x42u);
    EXPECT_EQ(base_view_calls(), 1u);
}

// The path turned to the view: started with the eye 100 behind the
// look-at and a first entry (50, 20, 0), the eye stays on the first tick
// and the rest of the path is scaled by 2.
TEST_F(CameraShots, TheTurnedPathStartsWhereTheEyeIs) {
    set_path({{50.0f, 20.0f, 0.0f}, {30.0f, 10.0f, 20.0f}, {0.0f, 0.0f, 0.0f}});
    set(camera + camera_field::target, {0.0f, 10.0f, 0.0f});
    set(camera + camera_field::eye, {0.0f, 40.0f, -100.0f});
    setting(18, 0, 0, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(shot(ovl_a_func_8031C890), motion::yaw_from_eye);
    expect_point(get(camera + camera_field::eye), {0.0f, 40.0f, -100.0f}, "unchanged");
    shot(ovl_a_func_8031C890);
    // In the first entry's frame (1, 0) the entry is f = 30 along and g =
    // -20 across; turned to the eye's direction (0, -1) that is (20, -30),
    // scaled by 2 across and by 30 / 20 in height.
    expect_point(get(camera + camera_field::eye), {20.0f * 2.0f, 10.0f + 10.0f * 1.5f, -30.0f * 2.0f}, "scaled by 2");
    EXPECT_EQ(shot(ovl_a_func_8031C890), base_flags | 0x42u);
}

TEST_F(CameraShots, TheOffsetPathLeadsTheEyeToTheWantedView) {
    // The eye at the look-at's level 100 along -z; the wanted view 100
    // along -x: the way is (-100, 0, 100).
    set(camera + camera_field::target, {0.0f, 0.0f, 0.0f});
    set(camera + camera_field::eye, {0.0f, 0.0f, -100.0f});
    set_field(camera_field::goal_yaw, 0.0f);
    const float length = std::sqrt(2.0f) * 100.0f;
    set_path({{0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 2.0f}, {0.0f, 0.0f, 0.0f}});
    setting(19, 0, 9, pi / 2, 0.0f, 100.0f);
    EXPECT_EQ(shot(ovl_a_func_8031CE50), 0x94u);
    expect_point(get(camera + camera_field::eye), {0.0f, 0.0f, -100.0f}, "the start");
    EXPECT_NEAR(read_float(rdram, shot_offset_frame + 16), length / 2.0f, near) << "the way over the last depth";
    shot(ovl_a_func_8031CE50);
    expect_point(get(camera + camera_field::eye), {-50.0f, 0.0f, -50.0f}, "halfway");
    shot(ovl_a_func_8031CE50);
    expect_point(get(camera + camera_field::eye), {-100.0f, 0.0f, 0.0f}, "the wanted view");
    EXPECT_EQ(word(rdram, camera_aim + aim_field::gains), 0x80334A9Cu);
    EXPECT_EQ(shot(ovl_a_func_8031CE50), base_flags) << "the end glides back";
    EXPECT_EQ(field_word(camera_field::glide_ticks), 2u);

    // A path without an end marker within 2001 entries gives up at once.
    for (uint32_t i = 0; i < 2001; ++i)
        set(path + 12 * i, {0.0f, 0.0f, 1.0f});
    field_word(camera_field::shot_path) = path;
    setting(19, 0, 9, pi / 2, 0.0f, 100.0f);
    base_view_calls() = 0;
    EXPECT_EQ(shot(ovl_a_func_8031CE50), base_flags);
    EXPECT_EQ(base_view_calls(), 1u);
}

} // namespace
