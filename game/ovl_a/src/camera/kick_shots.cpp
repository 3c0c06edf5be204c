// The kick shots: before the kick the look-at waits 2.5 yards behind the
// line; once kicked the camera takes a shot toward the posts whose glide
// lasts the ball's flight, then turns to the receiver and follows him.
#include "kick_shots.hpp"

#include "camera_math.hpp"
#include "shot_steps.hpp"

#include <ovl_a/camera_names.hpp>
#include <ovl_a/result_names.hpp>

#include <algorithm>
#include <cmath>

using namespace ovl_a;
using namespace ovl_a::camera_shots;
using ovl_a::camera_director::pick_setting;

namespace {

// Steers the camera through a kick with a state kept in console RAM, which follow_kick advances as
// it is called tick by tick. Waiting holds the aim on a saved spot, following moves a separate
// point along with the ball, and turning waits out the glide to the receiver. The spot saved
// during set-up later gives both the range to the posts and the start of the moving point, so
// set-up has to come before the kick. Each change of shot draws a setting first and then adjusts
// the camera record.
constexpr uint32_t kick_play_bits = 0x14;
constexpr uint32_t place_kick_bit = 0x4;
constexpr uint32_t play_record_flags = 4;
// Same value as ball_landed, but this one is tested in play_flags and the other in ball_flags, so
// the two are not interchangeable.
constexpr uint32_t ball_kicked = 0x200;
constexpr uint32_t ball_landed = 0x200;
constexpr uint32_t ball_point_frozen = 0x1000;
constexpr float behind_the_line = 19.5f;
constexpr float posts_x = 461.0f;
constexpr float posts_height = 65.25f;
constexpr float kicked_ball_rise = 1.75f;
constexpr int32_t turn_after = 30;

// Stored in an unsigned RAM word, so finished reads back as 0xFFFFFFFF until cast. Neither
// finished nor further has a case in follow_kick; both leave the camera and the flags alone.
enum KickState : int32_t { finished = -1, waiting = 0, following = 1, turning = 2, further = 3 };

// Behind depends on the side: a nonzero possession_next kicks toward negative x. With the line at
// 100 the spot is 119.5 for that side and 80.5 for the other.
float spot_x(uint8_t* rdram) {
    return camera_math::scrimmage_x(rdram) + (word(rdram, possession_next) != 0 ? behind_the_line : -behind_the_line);
}

// The spot is four floats in a row: x, y, z and the distance.
void aim_at_spot(uint8_t* rdram) {
    write_float(rdram, camera_aim + aim_field::x, read_float(rdram, camera_kick_spot));
    write_float(rdram, camera_aim + aim_field::y, read_float(rdram, camera_kick_spot + 4));
    write_float(rdram, camera_aim + aim_field::z, read_float(rdram, camera_kick_spot + 8));
    write_float(rdram, camera_aim + aim_field::distance, read_float(rdram, camera_kick_spot + 12));
}

// Runs once, on the tick the kick is first seen, since it leaves the waiting state.
void follow_the_kick(uint8_t* rdram, dideve_context* ctx) {
    const float posts = word(rdram, possession_next) != 0 ? -posts_x : posts_x;
    const float range = std::fabs(posts - read_float(rdram, camera_kick_spot));
    write_float(rdram, camera_kick_range, range);
    const double speed = std::fabs(read_float(rdram, ball + ball_field::vel_x));
    // Only the speed along x counts. Leaving out the margin, a range of 300 at speed 5 gives 60,
    // and a frame step of 2 makes that 30 ticks.
    const int32_t flight = truncate_to_word(static_cast<double>(range) / speed + read_double(rdram, flight_margin));
    // A frame step of 0 would divide by nothing: the flight is then counted
    // in ticks as they are.
    const int32_t step = std::max(as_signed(word(rdram, frame_step)), 1);
    word(rdram, camera_kick_ticks) = static_cast<uint32_t>(flight / step);
    // The setting goes in before the glide length, target and subject are written, so that these
    // values stand over what it put in the record.
    pick_setting(rdram, ctx, first_kick_shots);
    word(rdram, camera + camera_field::glide_ticks) = word(rdram, camera_kick_ticks);
    write_point(rdram, camera + camera_field::target, {posts, posts_height, 0.0f});
    word(rdram, camera + camera_field::subject) = camera_kick_point;
    word(rdram, camera_kick_state) = following;
    write_float(rdram, camera_height_bias, -posts_height);
}

// The turn to the receiver: the pitch taken from where the eye stands.
void turn_to_receiver(uint8_t* rdram, dideve_context* ctx) {
    pick_setting(rdram, ctx, second_kick_shots);
    const Point way = read_point(rdram, camera + camera_field::target) - read_point(rdram, camera + camera_field::eye);
    const float distance = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
    write_float(rdram, camera + camera_field::distance, distance);
    // An eye on its look-at point keeps the pitch it has.
    if (distance != 0.0f) {
        // For a way of (3, 4, 0) the distance is 5, the sine 0.8 and the cosine 0.6. The cosine
        // comes from a root, so it is never negative.
        const float sine_of_pitch = way.y / distance;
        write_float(rdram, camera + camera_field::sin_pitch, sine_of_pitch);
        write_float(rdram, camera + camera_field::cos_pitch, std::sqrt(way.x * way.x + way.z * way.z) / distance);
        // Rounding can carry the ratio just past 1, where no angle has that sine.
        ctx->f12.d = static_cast<double>(std::clamp(sine_of_pitch, -1.0f, 1.0f));
        func_80026050(rdram, ctx);
        write_float(rdram, camera + camera_field::pitch, static_cast<float>(ctx->f0.d));
    }
    write_float(rdram, camera_height_bias, 0.0f);
    // A negative holder means nobody has the ball, and ball_thrower is used instead. The result is
    // recorded even when it is no player; only the change of subject depends on that.
    const int32_t holder = signed_word(rdram, ball_carrier);
    const int32_t receiver = holder >= 0 ? holder : signed_word(rdram, ball_thrower);
    word(rdram, last_ball_holder) = static_cast<uint32_t>(receiver);
    word(rdram, camera_kick_state) = turning;
    if (camera_math::is_player(rdram, receiver))
        word(rdram, camera + camera_field::subject) = player_at(static_cast<uint32_t>(receiver));
}

// Moves the point by the ball's travel since its start, measured from the saved spot, with the
// height stretched. A ball gone from x 100 to 150 at height 20, with the spot at 80.5, puts it at
// x 130.5, height 35.
void carry_kick_point(uint8_t* rdram) {
    const Point spot = read_point(rdram, camera_kick_spot);
    const Point now = read_point(rdram, ball);
    write_point(rdram, camera_kick_point,
                {now.x - read_float(rdram, ball + ball_field::from_x) + spot.x, now.y * kicked_ball_rise,
                 now.z - read_float(rdram, ball + ball_field::from_z) + spot.z});
}

} // namespace

namespace ovl_a::camera_director {

bool kick_followed(uint8_t* rdram) {
    const uint32_t play = team_word(rdram, side_play, word(rdram, possession_next));
    // Before the first play is chosen there is no play to look at.
    return play != 0 && (word(rdram, play + play_record_flags) & kick_play_bits) != 0;
}

bool pick_setting(uint8_t* rdram, dideve_context* ctx, uint32_t list) {
    return call_with(rdram, ctx, func_8027F554, list) != 0;
}

uint32_t follow_kick(uint8_t* rdram, dideve_context* ctx, uint32_t flags) {
    const uint32_t play = team_word(rdram, side_play, word(rdram, possession_next));
    switch (as_signed(word(rdram, camera_kick_state))) {
    case waiting:
        if (word(rdram, play_state) == phase_set_up) {
            // Saved anew on each set-up tick, so the values of the last one are kept for the kick.
            write_point(rdram, camera_kick_spot, {spot_x(rdram), 0.0f, read_float(rdram, camera_aim + aim_field::z)});
            write_float(rdram, camera_kick_spot + 12, read_float(rdram, camera_aim + aim_field::distance));
            aim_at_spot(rdram);
        } else if ((word(rdram, play + play_record_flags) & place_kick_bit) != 0) {
            if ((word(rdram, play_flags) & ball_kicked) == 0)
                aim_at_spot(rdram);
            else
                follow_the_kick(rdram, ctx);
        }
        break;
    case following:
        // Tested before the turn, so a ball that lands early ends the shots without one.
        if ((word(rdram, ball_flags) & ball_landed) != 0) {
            word(rdram, camera_kick_state) = static_cast<uint32_t>(finished);
            return return_to_base(rdram, ctx, camera, camera_aim);
        }
        if ((word(rdram, ball_flags) & ball_point_frozen) == 0)
            carry_kick_point(rdram);
        // The signed casts matter: at tick 10 of a 60-tick glide the difference is -50, which
        // unsigned would pass the test at once. Here the turn comes at tick 91.
        if (as_signed(word(rdram, camera + camera_field::shot_tick)) -
                as_signed(word(rdram, camera + camera_field::glide_ticks)) >
            turn_after)
            turn_to_receiver(rdram, ctx);
        break;
    case turning:
        // Once the glide is over a tackle setting is tried; whether or not one is applied, the
        // state leaves turning, so this happens once.
        if (as_signed(word(rdram, camera + camera_field::shot_tick)) >=
            as_signed(word(rdram, camera + camera_field::glide_ticks)))
            word(rdram, camera_kick_state) =
                static_cast<uint32_t>(pick_setting(rdram, ctx, tackle_camera_settings) ? further : finished);
        break;
    default:
        break;
    }
    return flags;
}

} // namespace ovl_a::camera_director
