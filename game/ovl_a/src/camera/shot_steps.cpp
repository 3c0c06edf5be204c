// The scripted shots' shared steps and the glide planner, which moves the
// camera to its wish with constant acceleration for the first half of a
// glide and constant deceleration for the second.
#include "shot_steps.hpp"

#include "camera_math.hpp"

#include <ovl_a/camera_names.hpp>

#include <bit>
#include <cmath>

using namespace ovl_a;

namespace {

// Gives scripted shots their common steps and plans glides by writing accelerations for the camera
// to move by. The shot helpers work on whichever record they are passed, while the planner reads
// and writes the fixed camera and camera_aim. It acts at the start of a glide, at its midpoint and
// past its end, and leaves the fields alone on other ticks. It therefore has to be called on each
// tick of the glide, with the velocities and positions advanced elsewhere between calls.
constexpr float radians_per_unit = std::bit_cast<float>(0x3BC90FDBu); // π/512
constexpr float half_turn = std::bit_cast<float>(0x40490FDBu);
constexpr float quarter_turn = std::bit_cast<float>(0x3FC90FDBu);

float field(uint8_t* rdram, uint32_t record, uint32_t offset) { return read_float(rdram, record + offset); }
void set_field(uint8_t* rdram, uint32_t record, uint32_t offset, float value) {
    write_float(rdram, record + offset, value);
}

// The six channels the planner drives: wish, current, velocity and
// acceleration of the look-at point and the distance.
struct Channel {
    // Offset into camera_aim, whereas current is an offset into the camera record.
    uint32_t wish;
    uint32_t current;
};
constexpr Channel positions[] = {
    {aim_field::x, camera_field::target},
    {aim_field::y, camera_field::target + 4},
    {aim_field::z, camera_field::target + 8},
};
// Yaw and pitch are listed here but not in positions, because their goals lie in the camera record
// and yaw needs wrapping.
constexpr uint32_t accelerations[] = {camera_field::distance_acc,   camera_field::target_acc,
                                      camera_field::target_acc + 4, camera_field::target_acc + 8,
                                      camera_field::yaw_acc,        camera_field::pitch_acc};
constexpr uint32_t velocities[] = {camera_field::distance_vel,   camera_field::target_vel, camera_field::target_vel + 4,
                                   camera_field::target_vel + 8, camera_field::yaw_vel,    camera_field::pitch_vel};

// Sets each acceleration to k times the way still to go. A positive k speeds toward the wish; a
// negative one brakes against the remaining way.
void set_accelerations(uint8_t* rdram, float k) {
    for (const Channel& channel : positions)
        set_field(rdram, camera, camera_field::target_acc + (channel.current - camera_field::target),
                  k * (read_float(rdram, camera_aim + channel.wish) - field(rdram, camera, channel.current)));
    set_field(rdram, camera, camera_field::distance_acc,
              k * (read_float(rdram, camera_aim + aim_field::distance) - field(rdram, camera, camera_field::distance)));
    // Takes the short way round: a difference of 270 degrees becomes -90. One correction is enough
    // only while the two yaws are less than a turn and a half apart.
    float e = field(rdram, camera, camera_field::goal_yaw) - field(rdram, camera, camera_field::yaw);
    if (e > half_turn)
        e -= full_turn_radians;
    else if (e <= -half_turn)
        e += full_turn_radians;
    set_field(rdram, camera, camera_field::yaw_acc, k * e);
    set_field(rdram, camera, camera_field::pitch_acc,
              k * (field(rdram, camera, camera_field::goal_pitch) - field(rdram, camera, camera_field::pitch)));
}

} // namespace

namespace ovl_a::camera_shots {

bool all_zero(Point p) { return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f; }

Point subject_position(uint8_t* rdram, uint32_t record) {
    // The subject word holds an address whose first three floats are the position, so a moving
    // subject is read afresh on each call.
    return read_point(rdram, word(rdram, record + camera_field::subject));
}

float subject_heading(uint8_t* rdram, uint32_t record) {
    const uint32_t subject = word(rdram, record + camera_field::subject);
    // A full turn is 1024 units, so a facing of 256 is a quarter turn. The subject must be a
    // record with a facing word, not a bare point.
    return static_cast<float>(as_signed(word(rdram, subject + player::facing))) * radians_per_unit;
}

float sine(uint8_t* rdram, dideve_context* ctx, float angle) {
    // The angle goes in through f12 and the result comes back in f0, so both registers are
    // overwritten.
    ctx->f12.fl = angle;
    __sinf_dideve(rdram, ctx);
    return ctx->f0.fl;
}

float cosine(uint8_t* rdram, dideve_context* ctx, float angle) {
    ctx->f12.fl = angle;
    __cosf_dideve(rdram, ctx);
    return ctx->f0.fl;
}

// Replaces the relative yaw in place, so it must run once per shot; a second call would add the
// base again.
void make_shot_yaw_absolute(uint8_t* rdram, uint32_t record, bool from_heading) {
    const float base = from_heading ? subject_heading(rdram, record) : field(rdram, record, camera_field::goal_yaw);
    set_field(rdram, record, camera_field::shot_yaw,
              camera_math::one_turn(field(rdram, record, camera_field::shot_yaw) + base));
}

// Reflects the yaw about the quarter turn: 120 degrees off the goal becomes 60, and -150 becomes
// -30. Offsets already within a quarter turn stay as they are.
void mirror_shot_yaw(uint8_t* rdram, uint32_t record) {
    float e = field(rdram, record, camera_field::shot_yaw) - field(rdram, record, camera_field::goal_yaw);
    if (e <= -half_turn)
        e += full_turn_radians;
    else if (e >= half_turn)
        e -= full_turn_radians;
    const float yaw = field(rdram, record, camera_field::shot_yaw);
    if (e > quarter_turn)
        set_field(rdram, record, camera_field::shot_yaw, yaw - 2.0f * (e - quarter_turn));
    else if (e < -quarter_turn)
        set_field(rdram, record, camera_field::shot_yaw, yaw - 2.0f * (e + quarter_turn));
}

void place_on_curve(uint8_t* rdram, uint32_t record, const Point (&control)[4]) {
    const int32_t tick = as_signed(word(rdram, record + camera_field::shot_tick));
    const int32_t glide = as_signed(word(rdram, record + camera_field::glide_ticks));
    // Stops a division by zero, and keeps u from passing 1 once the glide is over.
    if (glide == 0 || tick > glide)
        return;
    const float u = static_cast<float>(tick) / static_cast<float>(glide);
    const float v = 1.0f - u;
    // Starts at control[0] and ends at control[3]; the middle two only pull the curve. Halfway the
    // weights are 1/8, 3/8, 3/8 and 1/8.
    const Point eye = (v * v * v) * control[0] + (3.0f * u * v * v) * control[1] + (3.0f * u * u * v) * control[2] +
                      (u * u * u) * control[3];
    write_point(rdram, record + camera_field::eye, eye);
}

void clear_position_accelerations(uint8_t* rdram, uint32_t record) {
    // One clear of 16 bytes covers four floats, so it depends on the distance and look-at
    // accelerations lying side by side.
    clear_bytes(rdram, record + camera_field::distance_acc, 16);
}

void plan_glide(uint8_t* rdram, int32_t t, int32_t n) {
    // Comes before the length test, so that a glide of 0 or 1 ticks also has its accelerations
    // cleared once it is past.
    if (t > n) {
        for (uint32_t acceleration : accelerations)
            set_field(rdram, camera, acceleration, 0.0f);
        return;
    }
    if (n <= 1)
        return;
    if (t == 0) {
        for (uint32_t velocity : velocities)
            set_field(rdram, camera, velocity, 0.0f);
        // Half the way is covered in the first half of the glide. For 20 ticks and a wish 100 away
        // the acceleration is 4 / 400 * 100 = 1.
        set_accelerations(rdram, 4.0f / (static_cast<float>(n) * static_cast<float>(n)));
        return;
    }
    // The braking tick: 11 for a glide of 20 ticks, 10 for one of 19.
    if (t != n / 2 + 1)
        return;
    // An even glide has two equal halves, so changing the signs is enough and the wish is not read
    // again.
    if (n % 2 == 0) {
        for (uint32_t acceleration : accelerations)
            set_field(rdram, camera, acceleration, -field(rdram, camera, acceleration));
        return;
    }
    // An odd glide has no exact middle, so braking is worked out from the way left. With 19 ticks,
    // t is 10, and 50 still to go gives -2 / 100 * 50 = -1.
    set_accelerations(rdram, -2.0f / (static_cast<float>(t) * static_cast<float>(t)));
}

uint32_t return_to_base(uint8_t* rdram, dideve_context* ctx, uint32_t record, uint32_t aim) {
    set_arguments(ctx, record, aim);
    ovl_a_func_8031A900(rdram, ctx);
    return low(ctx->r2);
}

} // namespace ovl_a::camera_shots

// The glide planner: a0 = the tick of the glide, a1 = its length in ticks.
extern "C" void ovl_a_func_8031A6C0(uint8_t* rdram, dideve_context* ctx) {
    // Both words are taken as signed, which the planner's comparisons and its halving of n rely
    // on.
    ovl_a::camera_shots::plan_glide(rdram, as_signed(low(ctx->r4)), as_signed(low(ctx->r5)));
}
