// The football's process: it makes the ball's drawn object, then each tick
// keeps the ball in its carrier's hand or flies it: gravity, the goal posts
// and the crossbar, a place kick through the uprights, the bounces and
// their sounds, the side lines, the trails and the ball's turn in the air.
// The throws and kicks only launch the ball; from then on this process owns
// its flight.
#include "../ovl_a_code.hpp"

#include <ovl_a/ball_flight_names.hpp>
#include <ovl_a/contact_names.hpp>
#include <ovl_a/control_names.hpp>
#include <ovl_a/effect_names.hpp>
#include <ovl_a/result_names.hpp>

#include <resumable/resumable.hpp>

#include <bit>
#include <cmath>

namespace ovl_a {

namespace {

// The frame: the callees' stack arguments, the trail the ball draws (kept
// from tick to tick), whether it crossed the goal plane this tick, and a
// bounce's heading and speed across the ground.
constexpr uint32_t frame_size = outgoing_area + 0x10;
// The trail, the crossing and the speed are each written before a QUARN_CALL and read again after
// it, so they are kept in frame words and not in C++ locals. A new value that has to outlast a
// call needs a word here too, and frame_size must grow with it.
constexpr uint32_t frame_effect = outgoing_area;
constexpr uint32_t frame_crossing = outgoing_area + 0x04;
constexpr uint32_t frame_heading = outgoing_area + 0x08;
constexpr uint32_t frame_speed = outgoing_area + 0x0C;

// The new ball: still, above midfield, opaque.
constexpr float start_height = 10.0f;
constexpr float start_radius = 2.0f;
constexpr uint32_t opaque = 255;
constexpr uint32_t start_tumble_rate = 40;
constexpr uint32_t ball_object_kind = 1024;
constexpr uint32_t ball_object_flags = 0x70000;

// Half of gravity, as the path under constant pull requires: height changes by vy t - 0.04 t^2
// while vy changes by -0.08 t. The two must be changed together, or a step of several ticks no
// longer lands where the same number of single ticks would.
constexpr float fall = std::bit_cast<float>(0xBD23D70Au);    // -0.04
constexpr float gravity = std::bit_cast<float>(0xBDA3D70Au); // -0.08

// The posts stand from the ground's 25 up to 105.5, the crossbar from 25 to
// 29; no contact counts again within 15 frames of the last. A deflected ball
// is put back beside the post it hit.
constexpr int32_t contact_gap = 15;
constexpr float post_bottom = 25.0f;
constexpr float post_top = 105.5f;
constexpr float crossbar_top = 29.0f;
constexpr float beside_post = 22.0f;
constexpr float off_post = 4.0f;
constexpr uint32_t post_turn = 1024;
// A draw less crossbar_middle, times crossbar_share, is the factor a component is multiplied by: a
// draw of 0 gives -1, 100 gives 0 and 200 gives 1.
constexpr uint32_t crossbar_spread = 201;
constexpr int32_t crossbar_middle = 100;
constexpr float crossbar_share = std::bit_cast<float>(0x3C23D70Au); // 0.01
constexpr uint32_t contact_cue = 148;
constexpr uint32_t contact_volume = 225;
constexpr uint32_t contact_pan = 127;
constexpr uint32_t contact_control = 6;

// A place kick scores when it passes x = 461 (the kicking side's way) at the
// crossbar's height or above, inside the opening.
constexpr float scoring_plane = 461.0f;
constexpr float crossbar_height = 27.0f;

// The ground: the ball touches it at 0.8 of its radius. The first three
// bounces of a live loose ball are heard.
constexpr float ground_share = std::bit_cast<float>(0x3F4CCCCDu); // 0.8
constexpr int32_t heard_bounces = 3;
constexpr uint32_t bounce_cue = 108;
constexpr uint32_t bounce_volume = 135;
constexpr uint32_t bounce_pan = 127;
constexpr uint32_t bounce_control = 10;
constexpr uint32_t onside_turn = 513;
constexpr uint32_t wide_turn = 201;
constexpr uint32_t narrow_turn = 157;
constexpr float bounce_speed_share = 0.5f;
// Ticks in the air for each unit of upward speed, which follows from fall: vy t - 0.04 t^2 is back
// at 0 when t = vy / 0.04 = 25 vy. A bounce rising at 2 takes 50 ticks. A change to fall has to be
// carried over to this value.
constexpr float landing_ticks = 25.0f;

// play_flags bits the ball sets and clears beside the named ones.
constexpr uint32_t flag_ended_by_ball = 0x400;
constexpr uint32_t flag_snap_pending = 0x8000;
constexpr uint32_t kick_good_flags = flag_kick_good | flag_ended_by_ball;

// The trails: ghosts every tick, sparks every other tick, a pulse every ten.
constexpr uint32_t trail_none = 0;
constexpr uint32_t trail_ghosts = 1;
// Handled just like trail_ghosts: the process starts the same ghosts for either value.
constexpr uint32_t trail_ghosts_too = 2;
constexpr uint32_t trail_sparks = 3;
constexpr uint32_t trail_pulse = 4;
constexpr uint32_t ball_kinds = 7;
constexpr uint32_t ghost_order = 39;
constexpr uint32_t pulse_ticks = 10;
constexpr uint32_t ghosts_id = 0x900;

// The carrier holds the ball at this joint.
constexpr uint32_t carried_ball_bone = 7;

// The ball on the kickoff tee stands up, pointing at the receiving side.
constexpr uint32_t tee_pitch = 384;
constexpr uint32_t tee_yaw_side_0 = 256;
constexpr uint32_t tee_yaw_side_1 = 768;
constexpr uint32_t resting_spin = 80;
constexpr uint32_t resting_tilt = 5;
constexpr int32_t lying_pitch = 256;
constexpr uint32_t pass_spin = 60;

float& at(uint8_t* rdram, uint32_t field) { return single(rdram, ball + field); }
uint32_t& field_word(uint8_t* rdram, uint32_t field) { return word(rdram, ball + field); }
// Axis 0 is x, 1 is y and 2 is z. After move, this point and the current position are the two ends
// of the tick's path, which the goal plane and scoring tests compare.
float& previous(uint8_t* rdram, uint32_t axis) { return single(rdram, ball_prev_pos + 4 * axis); }
uint32_t kind_of(uint8_t* rdram) { return word(rdram, ball_mode); }
// True when at least one bit of the mask is set, so joined flags read as "either"; move relies on
// this.
bool has_flag(uint8_t* rdram, uint32_t flag) { return (word(rdram, ball_flags) & flag) != 0; }
bool live(uint8_t* rdram) { return word(rdram, play_state) == phase_live; }

// Calls a routine that takes an angle and leaves a float in f0. The callers use func_8024D348 for
// the cosine and func_8024D2C0 for the sine.
float table(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function, uint32_t angle) {
    call_with(rdram, ctx, function, angle);
    return ctx->f0.fl;
}

// Fills in the record and leaves the arguments for func_8027ACF0 in place; the caller must make
// that call next, before another call replaces them. The object is given the address of the ball
// record itself, so later changes to the record need no copying.
void make_ball(uint8_t* rdram, dideve_context* ctx) {
    at(rdram, ball_field::pos_x) = 0.0f;
    clear_bytes(rdram, ball + ball_field::pos_z, 16);
    field_word(rdram, ball_field::alpha) = opaque;
    field_word(rdram, ball_field::tumble_rate) = start_tumble_rate;
    field_word(rdram, ball_field::tumble_angle) = 0;
    at(rdram, ball_field::pos_y) = start_height;
    at(rdram, ball_field::radius) = start_radius;
    set_arguments(ctx, ball_descriptor, ball_object_kind, 0, ball_object_flags);
    set_stack_arguments(rdram, ctx, {ball, ball_draw});
}

// The released flag outweighs the carrier: a ball that still names a carrier is flown as soon as
// the flag is set.
bool carried(uint8_t* rdram) { return signed_word(rdram, ball_carrier) != -1 && !has_flag(rdram, ball_flag_released); }

void follow_carrier(uint8_t* rdram) {
    const uint32_t carrier = word(rdram, ball_carrier);
    // Written on each carried tick, so it still names the last carrier after ball_carrier has gone
    // back to -1.
    word(rdram, last_ball_holder) = carrier;
    copy_bytes(rdram, ball + ball_field::pos_x, bone_at(player_at(carrier), carried_ball_bone), bone_size);
}

int32_t ball_yard(uint8_t* rdram) { return yard_line(rdram, at(rdram, ball_field::pos_x)); }

// Sets the flag once, for a pass at or past the scrimmage yard. It runs only for a ball that is
// not carried, so with the released flag clear there is no carrier at all. It is called before
// move and therefore judges the position the last tick ended on.
void mark_scrimmage_reached(uint8_t* rdram) {
    if ((word(rdram, play_flags) & flag_forward_pass) == 0 && kind_of(rdram) == ball_pass &&
        !has_flag(rdram, ball_flag_released) && ball_yard(rdram) >= signed_word(rdram, scrimmage_yard))
        word(rdram, play_flags) |= flag_forward_pass;
}

void move(uint8_t* rdram) {
    // Saved before the early return, so a pinned or resting ball has equal previous and current
    // positions. That keeps the scoring test from seeing a crossing and from dividing by a
    // distance of zero.
    copy_bytes(rdram, ball_prev_pos, ball + ball_field::pos_x, 12);
    if (has_flag(rdram, ball_flag_pinned | ball_flag_resting))
        return;
    // One pass may cover several ticks. For a step of 2, height changes by 2 vy - 0.16 and vy by
    // -0.16, the same as two passes of one tick.
    const int32_t ticks = signed_word(rdram, frame_step);
    const float dt = static_cast<float>(ticks);
    const float dt_squared = static_cast<float>(ticks * ticks);
    at(rdram, ball_field::pos_x) += at(rdram, ball_field::vel_x) * dt;
    at(rdram, ball_field::pos_z) += at(rdram, ball_field::vel_z) * dt;
    // Uses the vertical speed from the start of the step, so it has to come before the line that
    // applies gravity to that speed.
    at(rdram, ball_field::pos_y) = fall * dt_squared + at(rdram, ball_field::vel_y) * dt + at(rdram, ball_field::pos_y);
    at(rdram, ball_field::vel_y) += gravity * dt;
}

double magnitude(float value) { return std::fabs(static_cast<double>(value)); }

// The tick in which the ball crosses the goal plane from inside, long
// enough after its last contact.
bool crossing_goal_plane(uint8_t* rdram) {
    // Magnitudes make one test serve both ends of the field. A ball coming back from beyond the
    // plane fails the last condition, since its previous position was outside. The counters are
    // subtracted first and then read as signed, which keeps the gap right when the frame counter
    // wraps.
    const double plane = read_double(rdram, goal_plane_x);
    return magnitude(at(rdram, ball_field::pos_x)) >= plane &&
           as_signed(word(rdram, frame_counter) - field_word(rdram, ball_field::last_contact)) >= contact_gap &&
           magnitude(previous(rdram, 0)) <= plane;
}

bool at_post(uint8_t* rdram) {
    // Dropping the sign of z lets one post position stand for both posts.
    const float z = std::fabs(at(rdram, ball_field::pos_z));
    const float y = at(rdram, ball_field::pos_y);
    return std::fabs(static_cast<double>(z) - read_double(rdram, goal_post_z)) <=
               read_double(rdram, goal_post_radius) &&
           y >= post_bottom && y <= post_top;
}

bool at_crossbar(uint8_t* rdram) {
    const float y = at(rdram, ball_field::pos_y);
    return magnitude(at(rdram, ball_field::pos_z)) <= read_double(rdram, crossbar_half_width) && y >= post_bottom &&
           y <= crossbar_top;
}

// Prepares the arguments only; the process makes the call to func_8027BF6C itself, right after
// this.
void set_contact_cue(uint8_t* rdram, dideve_context* ctx) {
    set_cue_arguments(rdram, ctx, effects_bank, contact_cue, contact_volume, contact_pan, contact_control);
}

// Shared by both deflections. Stamping last_contact is what makes crossing_goal_plane refuse
// another hit for the next 15 frames; touch_ground stamps the same field, so a bounce holds off
// post contact as well.
void note_contact(uint8_t* rdram) {
    word(rdram, ball_flags) |= ball_flag_deflected;
    field_word(rdram, ball_field::last_contact) = word(rdram, frame_counter);
}

// Off a post the ball turns at random across the ground and goes on from
// beside the post.
void deflect_off_post(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t turn = draw(rdram, ctx, post_turn);
    const float cosine = table(rdram, ctx, func_8024D348, turn);
    const float sine = table(rdram, ctx, func_8024D2C0, turn);
    // Both old components are copied out first because each new one needs the two of them. The
    // turn keeps the speed across the ground: with cosine 0 and sine 1, (3, 1) becomes (1, -3).
    // The vertical speed is left as it was.
    const float vx = at(rdram, ball_field::vel_x);
    const float vz = at(rdram, ball_field::vel_z);
    const float turned_x = vx * cosine + vz * sine;
    const float turned_z = vz * cosine - vx * sine;
    at(rdram, ball_field::vel_x) = turned_x;
    at(rdram, ball_field::vel_z) = turned_z;
    // The saved z is replaced by a point on the side of the post the ball is on, then shifted the
    // way it now moves. With z at 24 and turned_z at -1.5 this gives 22 - 4 = 18, and the ball
    // ends at 16.5.
    previous(rdram, 2) = at(rdram, ball_field::pos_z) >= 0.0f ? beside_post : -beside_post;
    previous(rdram, 2) += turned_z < 0.0f ? -off_post : off_post;
    // x restarts from its value before the plane was crossed, so the ball is put back by its old x
    // plus one tick of the new speed; height stays where move left it.
    at(rdram, ball_field::pos_x) = previous(rdram, 0) + turned_x;
    at(rdram, ball_field::pos_z) = previous(rdram, 2) + turned_z;
    note_contact(rdram);
}

// Off the crossbar each component keeps a random share of itself, either
// way.
void deflect_off_crossbar(uint8_t* rdram, dideve_context* ctx) {
    // The three draws are taken into locals one statement at a time, which fixes the order in
    // which the random sequence is used up: x, y, z.
    const uint32_t share_x = draw(rdram, ctx, crossbar_spread);
    const uint32_t share_y = draw(rdram, ctx, crossbar_spread);
    const uint32_t share_z = draw(rdram, ctx, crossbar_spread);
    const auto spread = [](uint32_t share) { return static_cast<float>(as_signed(share) - crossbar_middle); };
    // A speed of 5 with a draw of 160 becomes 5 * 0.01 * 60 = 3, and with a draw of 40 it becomes
    // -3. A draw of 100 stops the component.
    at(rdram, ball_field::vel_x) = at(rdram, ball_field::vel_x) * crossbar_share * spread(share_x);
    at(rdram, ball_field::vel_y) = crossbar_share * at(rdram, ball_field::vel_y) * spread(share_y);
    at(rdram, ball_field::vel_z) = at(rdram, ball_field::vel_z) * crossbar_share * spread(share_z);
    at(rdram, ball_field::pos_x) = previous(rdram, 0) + at(rdram, ball_field::vel_x);
    // Repeats a single tick of move from the previous height, taking the new speed as the one at
    // the tick's end: subtracting gravity gives back the speed at its start. From 27 with a new
    // speed of -1 the height is 27 - 1 + 0.08 - 0.04 = 26.04.
    at(rdram, ball_field::pos_y) = (at(rdram, ball_field::vel_y) - gravity) + previous(rdram, 1) + fall;
    at(rdram, ball_field::pos_z) = previous(rdram, 2) + at(rdram, ball_field::vel_z);
    note_contact(rdram);
}

// Once this has run, live() is false for the rest of the tick, so the steps that follow treat the
// play as over: no bounce flag, no out of bounds spot and no trail.
void end_play(uint8_t* rdram, uint32_t column) {
    word(rdram, play_state) = phase_over;
    word(rdram, play_result_column) = column;
}

void score_place_kick(uint8_t* rdram) {
    // Team 1 kicks toward negative x. Mirroring x for it lets the rest of the test look at one
    // plane, at +461.
    const float side = word(rdram, offense_team) == 1 ? -1.0f : 1.0f;
    const float from = side * previous(rdram, 0);
    const float to = side * at(rdram, ball_field::pos_x);
    if (!(from < scoring_plane && to >= scoring_plane))
        return;
    // The condition above guarantees that to is greater than from, so t lies above 0 and at most
    // at 1. From 455 to 465, t is 0.6; a ball dropping from 30 to 28 over that tick is at 28.8 in
    // the plane, which clears 27.
    const float t = (scoring_plane - from) / (to - from);
    const float height = t * (at(rdram, ball_field::pos_y) - previous(rdram, 1)) + previous(rdram, 1);
    const float across = t * (at(rdram, ball_field::pos_z) - previous(rdram, 2)) + previous(rdram, 2);
    if (height >= crossbar_height && magnitude(across) <= read_double(rdram, scoring_half_width)) {
        end_play(rdram, column_ball_dead_in_air);
        word(rdram, play_flags) |= flag_kick_good;
        word(rdram, play_flags) |= kick_good_flags;
    }
}

// With the starting radius of 2 the ball is down at a height of 1.6 or less.
bool on_ground(uint8_t* rdram) { return ground_share * at(rdram, ball_field::radius) >= at(rdram, ball_field::pos_y); }
bool in_bounds(uint8_t* rdram, dideve_context* ctx) { return call_with(rdram, ctx, ovl_a_func_802FA884, ball) != 0; }

// A live loose ball down in bounds: a pass, a place kick or a deflected ball
// is dead; a kickoff is only down.
void grounded_in_play(uint8_t* rdram, dideve_context* ctx) {
    // A ball down outside the lines is left for out_of_bounds, which the process reaches later in
    // the same tick and which records the spot.
    if (!in_bounds(rdram, ctx))
        return;
    switch (kind_of(rdram)) {
    case ball_pass:
    case ball_place_kick:
    case ball_deflected:
        end_play(rdram, column_ball_dead_in_air);
        word(rdram, play_flags) |= flag_ended_by_ball;
        break;
    case ball_kickoff:
        word(rdram, clock_word_b9cc) = 1;
        word(rdram, catch_reset_count) = 0;
        break;
    // Other kinds, such as a punt or a snap, may touch the ground without ending the play.
    default:
        break;
    }
}

// The contact's mark, and the bounce's loss of height speed.
void touch_ground(uint8_t* rdram) {
    word(rdram, ball_flags) |= ball_flag_grounded;
    // Asked after grounded_in_play, which may just have ended the play: a pass that died on this
    // contact does not get the flag, while a kickoff does and changes its trail to the pulse.
    if (live(rdram))
        word(rdram, ball_flags) |= ball_flag_bounced_live;
    const bool resting = has_flag(rdram, ball_flag_resting);
    if (!resting) {
        at(rdram, ball_field::pos_y) = ground_share * at(rdram, ball_field::radius);
        field_word(rdram, ball_field::last_contact) = word(rdram, frame_counter);
    }
    // A resting ball keeps its height and contact time, and its vertical speed too, except on an
    // onside kickoff, where the bounce is still worked out.
    const bool onside = (word(rdram, play_flags) & flag_onside_kickoff) != 0 && kind_of(rdram) == ball_kickoff;
    if (!onside && resting)
        return;
    const double factor = read_double(rdram, onside ? onside_bounce_factor : bounce_factor);
    const double loss = read_double(rdram, onside ? onside_bounce_loss : bounce_loss);
    // The product is narrowed to float before the loss is taken off; computing it all in double
    // could round differently. Because the loss is a fixed amount, a weak rebound can come out at
    // or below 0, which the process takes as the ball staying down.
    const float scaled = static_cast<float>(static_cast<double>(at(rdram, ball_field::vel_y)) * factor);
    at(rdram, ball_field::vel_y) = static_cast<float>(static_cast<double>(scaled) - loss);
}

void set_landing(uint8_t* rdram, float x, float z) {
    at(rdram, ball_field::land_x) = x;
    at(rdram, ball_field::land_y) = 0.0f;
    at(rdram, ball_field::land_z) = z;
}

// Sets no resting flag, so unless the ball is pinned or resting gravity acts again on the next
// tick: a ball stopped at 1.6 sinks to 1.56 after one tick, counts as grounded and is set back by
// touch_ground.
void stop_ball(uint8_t* rdram) {
    at(rdram, ball_field::vel_x) = 0.0f;
    at(rdram, ball_field::vel_y) = 0.0f;
    at(rdram, ball_field::vel_z) = 0.0f;
}

// Leaves height speed out. The result can be 0, and both places that divide by it rule that out
// first.
float ground_speed(uint8_t* rdram) {
    const float vx = at(rdram, ball_field::vel_x);
    const float vz = at(rdram, ball_field::vel_z);
    return std::sqrt(vx * vx + vz * vz);
}

// The bounce's new heading across the ground: the old one turned by random
// draws, an onside kick's widely.
void bounce_on(uint8_t* rdram, dideve_context* ctx) {
    // Needs the heading and speed the process has just written to the frame, and a vertical speed
    // that touch_ground has already turned into the rebound's.
    uint32_t heading = frame_word(rdram, ctx, frame_heading);
    if ((word(rdram, play_flags) & flag_onside_kickoff) != 0 && kind_of(rdram) == ball_kickoff) {
        const uint32_t ahead = draw(rdram, ctx, onside_turn);
        const uint32_t back = draw(rdram, ctx, onside_turn);
        heading = heading + ahead - back;
    } else {
        // Three draws are added and three with the same bounds taken away, so the turn centres on
        // no change. If a draw stays below its bound, the extremes are 200 + 156 + 156 = 512
        // either way, as for the onside kick, but six draws gather much more closely around the
        // middle than two.
        const uint32_t d1 = draw(rdram, ctx, wide_turn);
        const uint32_t d2 = draw(rdram, ctx, narrow_turn);
        const uint32_t d3 = draw(rdram, ctx, narrow_turn);
        const uint32_t d4 = draw(rdram, ctx, wide_turn);
        const uint32_t d5 = draw(rdram, ctx, narrow_turn);
        const uint32_t d6 = draw(rdram, ctx, narrow_turn);
        heading = heading + d1 + d2 + d3 - d4 - d5 - d6;
    }
    const float speed = bits_float(frame_word(rdram, ctx, frame_speed));
    const float cosine = table(rdram, ctx, func_8024D348, heading);
    const float sine = table(rdram, ctx, func_8024D2C0, heading);
    // Half the speed across the ground is lost at each bounce, whatever the new heading: 6 becomes
    // 3. The speed comes from the frame because the velocity is being overwritten here.
    at(rdram, ball_field::vel_x) = cosine * bounce_speed_share * speed;
    at(rdram, ball_field::vel_z) = sine * bounce_speed_share * speed;
    const float vy = at(rdram, ball_field::vel_y);
    // The rebound lasts 25 vy ticks, so with vy at 2 and vel_x at 1.5 the ball is expected to land
    // 75 further along x. The estimate uses the halved speeds set just above.
    set_landing(rdram, at(rdram, ball_field::pos_x) + landing_ticks * vy * at(rdram, ball_field::vel_x),
                at(rdram, ball_field::pos_z) + landing_ticks * vy * at(rdram, ball_field::vel_z));
}

// Over a side line or an end line during a live play the play ends where
// the ball went out; the ball itself stops at its third bounce.
void out_of_bounds(uint8_t* rdram) {
    // Ending the play makes this test fail on later ticks, so the spot is that of the first tick
    // outside and is not moved as the ball rolls on.
    if (live(rdram)) {
        end_play(rdram, column_out_of_bounds_early);
        word(rdram, play_flags) |= flag_ended_by_ball;
        single(rdram, ball_spot_x) = at(rdram, ball_field::pos_x);
        single(rdram, dead_ball_z) = at(rdram, ball_field::pos_z);
    }
    // The count rises only during a live play with no carrier, so once the play is over this tests
    // the number reached by then.
    if (as_signed(field_word(rdram, ball_field::bounces)) >= heard_bounces)
        stop_ball(rdram);
}

// The trail the ball draws: it follows the kind of flight, and none once
// the play is over.
uint32_t trail_of(uint8_t* rdram, uint32_t trail) {
    // A kind without a case, such as ball_deflected, keeps the trail passed in, which is last
    // tick's. The process therefore stores the result in its frame and hands it back on the next
    // tick.
    const uint32_t kind = kind_of(rdram);
    if (as_signed(kind) < static_cast<int32_t>(ball_kinds)) {
        switch (kind) {
        case ball_pass:
            // The sparks flag wins when both pass flags are set.
            trail = has_flag(rdram, ball_flag_pass_sparks)   ? trail_sparks
                    : has_flag(rdram, ball_flag_pass_ghosts) ? trail_ghosts_too
                                                             : trail_ghosts;
            break;
        case ball_pop_up:
        case ball_snap_or_pitch:
            trail = trail_none;
            break;
        case ball_punt:
        case ball_kickoff:
            trail = !live(rdram) ? trail_none : has_flag(rdram, ball_flag_bounced_live) ? trail_pulse : trail_ghosts;
            break;
        case ball_place_kick:
            trail = has_flag(rdram, ball_flag_bounced_live)                      ? trail_pulse
                    : team_word(rdram, team_hot, word(rdram, offense_team)) != 0 ? trail_sparks
                                                                                 : trail_none;
            break;
        default:
            break;
        }
    }
    // Applied last so that it overrides each kind's own choice, including a trail carried over
    // from the tick before.
    return word(rdram, play_state) == phase_over ? trail_none : trail;
}

void set_ghosts(uint8_t* rdram, dideve_context* ctx) {
    set_process_arguments(rdram, ctx, ball_ghosts_name, ghosts_id, ball_ghosts_entry, {0, 0, 0, 0});
}

// The values go out as three argument words, in the order in which ovl_a_func_80328178 reads them.
// Height and side are signed there, so a caller passes -1 as 0xFFFFFFFF.
void set_sparks(uint8_t* rdram, dideve_context* ctx, uint32_t spread, uint32_t height, uint32_t side) {
    set_process_arguments(rdram, ctx, ball_sparks_name, joint_effect_id, ball_sparks_entry, {spread, height, side, 0});
}

bool even_tick(uint8_t* rdram) { return as_signed(field_word(rdram, ball_field::ticks_in_flight)) % 2 == 0; }

// Slow movement across the ground stops.
void snap_still(uint8_t* rdram) {
    // Each axis is judged alone: a ball moving fast along x with a slight drift in z loses the
    // drift and runs straight. Slow values become exactly 0, which is what lets
    // still_across_ground compare with ==.
    const double stop = read_double(rdram, ball_stop_speed);
    for (uint32_t field : {ball_field::vel_x, ball_field::vel_z})
        if (magnitude(at(rdram, field)) < stop)
            at(rdram, field) = 0.0f;
}

bool still_across_ground(uint8_t* rdram) {
    return at(rdram, ball_field::vel_x) == 0.0f && at(rdram, ball_field::vel_z) == 0.0f;
}

// A ball that does not move across the ground: on the kickoff tee it stands
// up; lying still it rolls over onto its side; otherwise it lies flat.
void still_turn(uint8_t* rdram) {
    const uint32_t phase = word(rdram, play_state);
    if ((phase == phase_set_up || phase == phase_onside) && word(rdram, play_kind) == kind_kickoff) {
        field_word(rdram, ball_field::pitch) = tee_pitch;
        field_word(rdram, ball_field::spin) = word(rdram, offense_team) != 0 ? tee_yaw_side_1 : tee_yaw_side_0;
    } else if (has_flag(rdram, ball_flag_resting)) {
        field_word(rdram, ball_field::spin_angle) += resting_spin;
        // Pitch climbs by 5 a tick and is then held: from 0 it reaches 260 after 52 ticks and is
        // set to 256 on the next. A pitch that starts above 256 drops there at once.
        const int32_t pitch = as_signed(field_word(rdram, ball_field::pitch));
        field_word(rdram, ball_field::pitch) =
            pitch >= lying_pitch ? static_cast<uint32_t>(lying_pitch) : static_cast<uint32_t>(pitch) + resting_tilt;
    } else {
        field_word(rdram, ball_field::pitch) = 0;
    }
}

void tumble(uint8_t* rdram) {
    // The running angle is not wrapped; only the pitch taken from it is reduced to one turn. The
    // remainder is signed, so a negative angle would give a negative pitch.
    field_word(rdram, ball_field::tumble_angle) += field_word(rdram, ball_field::tumble_rate);
    field_word(rdram, ball_field::pitch) =
        static_cast<uint32_t>(as_signed(field_word(rdram, ball_field::tumble_angle)) % static_cast<int32_t>(full_turn));
}

void spin_pass(uint8_t* rdram) {
    if (kind_of(rdram) == ball_pass && !has_flag(rdram, ball_flag_no_spin))
        field_word(rdram, ball_field::spin_angle) += pass_spin;
}

void mark_beyond_line(uint8_t* rdram) {
    if (word(rdram, play_kind) == kind_kickoff || (word(rdram, play_flags) & flag_holder_event) != 0)
        return;
    // Strictly past the line, whereas mark_scrimmage_reached accepts the line itself.
    if (ball_yard(rdram) > signed_word(rdram, scrimmage_yard))
        word(rdram, play_flags) |= flag_holder_event;
}

} // namespace

} // namespace ovl_a

using namespace ovl_a;

// Makes the ball once and then loops for good, one pass for each sleep, so the frame is not
// closed. A flown ball is moved, tested against posts, crossbar and scoring plane, then ground and
// lines, and is given its trail and turn last. Each step works on the position and speed the one
// before it left, so their order decides the outcome.
extern "C" void ovl_a_func_80326A30(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_80326A30, 0x80326A30) {
        open_frame(ctx, frame_size);
        // trail_of reads this word before the loop first writes it, and for some kinds returns it
        // unchanged, so it needs a starting value.
        frame_word(rdram, ctx, frame_effect) = trail_none;
        make_ball(rdram, ctx);
        QUARN_CALL(object, func_8027ACF0);
        for (;;) {
            // A carried ball takes none of the flight steps: its previous position, tick count,
            // trail and turn stay as they were. The first flown tick then saves the hand's
            // position as the previous one.
            if (carried(rdram)) {
                follow_carrier(rdram);
            } else {
                mark_scrimmage_reached(rdram);
                move(rdram);
                // Worked out once for both tests. A post hit moves the ball and stamps
                // last_contact, so asking again before the crossbar test would give a different
                // answer.
                frame_word(rdram, ctx, frame_crossing) = crossing_goal_plane(rdram) ? 1 : 0;
                if (frame_word(rdram, ctx, frame_crossing) != 0 && at_post(rdram)) {
                    set_contact_cue(rdram, ctx);
                    QUARN_CALL(post_cue, func_8027BF6C);
                    deflect_off_post(rdram, ctx);
                }
                if (frame_word(rdram, ctx, frame_crossing) != 0 && at_crossbar(rdram)) {
                    set_contact_cue(rdram, ctx);
                    QUARN_CALL(crossbar_cue, func_8027BF6C);
                    deflect_off_crossbar(rdram, ctx);
                }
                // Comes after the deflections, so a kick that hit a post or the crossbar is judged
                // by the path it was given there.
                if (kind_of(rdram) == ball_place_kick)
                    score_place_kick(rdram);
                if (on_ground(rdram)) {
                    word(rdram, play_flags) &= ~flag_snap_pending;
                    // A released ball that still names a carrier touches the ground without
                    // counting a bounce or ending the play.
                    if (live(rdram) && signed_word(rdram, ball_carrier) == -1) {
                        // Raised before the comparison, so bounces 1, 2 and 3 are heard and the
                        // fourth is silent.
                        field_word(rdram, ball_field::bounces) += 1;
                        if (as_signed(field_word(rdram, ball_field::bounces)) <= heard_bounces) {
                            set_cue_arguments(rdram, ctx, effects_bank, bounce_cue, bounce_volume, bounce_pan,
                                              bounce_control);
                            QUARN_CALL(bounce_cue, func_8027BF6C);
                        }
                        grounded_in_play(rdram, ctx);
                    }
                    touch_ground(rdram);
                    // This is the speed after touch_ground has worked out the rebound, not the
                    // speed of the fall.
                    if (at(rdram, ball_field::vel_y) <= 0.0f) {
                        stop_ball(rdram);
                        set_landing(rdram, at(rdram, ball_field::pos_x), at(rdram, ball_field::pos_z));
                    } else {
                        frame_word(rdram, ctx, frame_speed) = float_bits(ground_speed(rdram));
                        // Stands in for the call's result when there is no speed across the
                        // ground: the division is skipped and the heading below becomes 0.
                        ctx->r2 = 0;
                        if (bits_float(frame_word(rdram, ctx, frame_speed)) > 0.0f) {
                            ctx->f12.fl =
                                at(rdram, ball_field::vel_z) / bits_float(frame_word(rdram, ctx, frame_speed));
                            QUARN_CALL(bounce_heading, func_802811EC);
                        }
                        // The call is given vz over speed, a sine, and its angle tells only half
                        // of the directions apart; the sign of vx picks the other half. For a
                        // velocity of (-3, 4) the sine is 0.8, about 53 degrees, and the heading
                        // is 180 - 53 = 127.
                        frame_word(rdram, ctx, frame_heading) =
                            at(rdram, ball_field::vel_x) < 0.0f ? half_turn - low(ctx->r2) : low(ctx->r2);
                        bounce_on(rdram, ctx);
                    }
                }
                if (!in_bounds(rdram, ctx))
                    out_of_bounds(rdram);
                field_word(rdram, ball_field::ticks_in_flight) += word(rdram, frame_step);
                word(rdram, ball_flags) &= ~ball_flag_pulse;
                frame_word(rdram, ctx, frame_effect) = trail_of(rdram, frame_word(rdram, ctx, frame_effect));
                if (frame_word(rdram, ctx, frame_effect) == trail_ghosts ||
                    frame_word(rdram, ctx, frame_effect) == trail_ghosts_too) {
                    set_ghosts(rdram, ctx);
                    QUARN_CALL(ghosts, func_80274160);
                    // Passes on the result of the call just made, so it has to be read from r2
                    // before anything else is called.
                    call_with(rdram, ctx, func_802754A0, low(ctx->r2), ghost_order);
                } else if (frame_word(rdram, ctx, frame_effect) == trail_sparks && even_tick(rdram)) {
                    // The three sparks form a triangle around the ball. With the ball at height 30
                    // and z 10 they start at height 32 and z 10, height 29 and z 12, and height 29
                    // and z 8.
                    set_sparks(rdram, ctx, 4, 2, 0);
                    QUARN_CALL(sparks_up, func_80274118);
                    set_sparks(rdram, ctx, 3, 0xFFFFFFFF, 2);
                    QUARN_CALL(sparks_left, func_80274118);
                    set_sparks(rdram, ctx, 3, 0xFFFFFFFF, 0xFFFFFFFE);
                    QUARN_CALL(sparks_right, func_80274118);
                } else if (frame_word(rdram, ctx, frame_effect) == trail_pulse &&
                           as_signed(field_word(rdram, ball_field::ticks_in_flight)) % pulse_ticks == 0) {
                    // The flag was cleared earlier in this pass, so it stays up for one pass at a
                    // time.
                    word(rdram, ball_flags) |= ball_flag_pulse;
                }
                snap_still(rdram);
                if (still_across_ground(rdram)) {
                    still_turn(rdram);
                } else {
                    // The still case was taken out above, so the divisor is not 0. Here vx is the
                    // sine, so this angle is measured from the z axis, unlike the bounce's
                    // heading, which is measured from x.
                    ctx->f12.fl = at(rdram, ball_field::vel_x) / ground_speed(rdram);
                    QUARN_CALL(yaw, func_802811EC);
                    field_word(rdram, ball_field::spin) =
                        at(rdram, ball_field::vel_z) < 0.0f ? (half_turn - low(ctx->r2)) & angle_mask : low(ctx->r2);
                    if (has_flag(rdram, ball_flag_follows_flight)) {
                        {
                            const float vx = at(rdram, ball_field::vel_x);
                            const float vy = at(rdram, ball_field::vel_y);
                            const float vz = at(rdram, ball_field::vel_z);
                            // Height speed over full speed is the sine of the climb, so the pitch
                            // rises and falls with the path. The block ends the three locals
                            // before the call that follows.
                            ctx->f12.fl = vy / std::sqrt(vz * vz + vx * vx + vy * vy);
                        }
                        QUARN_CALL(pitch, func_802811EC);
                        field_word(rdram, ball_field::pitch) = low(ctx->r2);
                    } else {
                        tumble(rdram);
                    }
                    spin_pass(rdram);
                }
            }
            // Reached by carried and flying balls alike, so a runner taking the ball past the line
            // sets the flag too.
            mark_beyond_line(rdram);
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
    }
}

// Makes the same ball and object as the process above but returns straight afterwards, so it
// neither follows a carrier nor flies the ball, and it closes its frame.
extern "C" void ovl_a_func_8032A5A4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8032A5A4, 0x8032A5A4) {
        open_frame(ctx, frame_size);
        make_ball(rdram, ctx);
        QUARN_CALL(object, func_8027ACF0);
        close_frame(ctx, frame_size);
    }
}
