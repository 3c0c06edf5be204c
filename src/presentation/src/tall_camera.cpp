// The tall view's camera: the game's camera pulled back and, during a play,
// turned to follow the action by framing the human players, so that the
// taller picture shows the play well; and the projection that carries a
// point of the game's screen into the tall picture.
#include "tall_settings.hpp"
#include "tall_state.hpp"

#include <presentation/ds_mode.hpp>

#include <boot/names.hpp>
#include <divederirid/context.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/names.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

using dideve::memory::single;
using dideve::memory::word;
using namespace quarn::tall;

using main_segment::player_record_size;
using main_segment::player_records;
constexpr uint32_t record_index = 0xB14;
constexpr uint32_t controller = 0xB20;
constexpr int player_count = 14;
using boot::port_players;
using main_segment::ball_carrier;
using main_segment::offense_team;
using main_segment::play_state;
using ovl_a::ball_target;

constexpr int settings_reread_calls = 30;
constexpr int eye_log_calls = 90;
constexpr int follow_log_steps = 30;
constexpr float game_aspect = 4.0f / 3.0f;
// How far a framed player's head is above his feet.
constexpr float head_height = 22.0f;
// Scales the half-width and half-height limits alike, so a point counts as shown only within 92%
// of the way from the middle to an edge.
constexpr float fit_margin = 0.92f;
// Distances are tried at start, start + 8, start + 16 and so on, so the answer can lie up to a
// step beyond the tightest fit.
constexpr float fit_step = 8.0f;

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
// A zero-length vector comes back unchanged, which avoids a division by zero.
Vec3 normalize(Vec3 a) {
    const float length = std::sqrt(dot(a, a));
    return length > 0 ? a * (1.0f / length) : a;
}
// Called once a step with the same share, this closes a fixed part of the remaining gap: at 0.1 a
// gap of 100 becomes 90, then 81.
Vec3 toward(Vec3 from, Vec3 to, float share) { return from + (to - from) * share; }
float toward(float from, float to, float share) { return from + (to - from) * share; }
float radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

Vec3 read_vec(uint8_t* rdram, uint32_t at) { return {single(rdram, at), single(rdram, at + 4), single(rdram, at + 8)}; }
void write_vec(uint8_t* rdram, uint32_t at, Vec3 v) {
    single(rdram, at) = v.x;
    single(rdram, at + 4) = v.y;
    single(rdram, at + 8) = v.z;
}

// The right vector is built from the level part of forward, so the view has no roll. Looking along
// +x gives right (0, 0, 1) and up (0, 1, 0). Looking straight up or down leaves right and up zero.
View view_of(Vec3 eye, Vec3 at) {
    View v;
    v.eye = eye;
    v.forward = normalize(at - eye);
    v.right = normalize({-v.forward.z, 0, v.forward.x});
    v.up = cross(v.right, v.forward);
    return v;
}

uint32_t record(int i) { return player_records + player_record_size * static_cast<uint32_t>(i); }
Vec3 position(uint8_t* rdram, int i) { return read_vec(rdram, record(i)); }

// The smoothed follow camera, kept between frames. `mix` is its weight against the game's camera,
// 0 to 1, and `valid` tells whether the smoothed values may be continued or must be set afresh
// from the next goal.
struct Follow {
    float mix = 0;
    bool valid = false;
    Vec3 center;
    float shift = 0;
    float pitch = 35;
    float dist = 165;
    // The sign along x in which the offense plays, 1 or -1.
    float downfield = 1;
    float scrimmage = 0;
    bool read_this_play = false;
    bool open_wide = false;
    bool stepped = false;
    int steps = 0;
};

Follow& follow() {
    static Follow f;
    return f;
}

// The vertical half-height tangent of the tall picture.
float tall_tangent() {
    const State& s = state();
    // `widen` enlarges both axes while `k` enlarges the height alone, which is why the horizontal
    // limits elsewhere leave `k` out.
    return s.game_tan * s.widen * settings().k.load();
}

// The shortest distance from `start` up at which every point, feet and
// head, shows inside the tall picture with a margin, the camera pitched
// down along the field.
float fit_distance(const std::vector<Vec3>& points, Vec3 centre, float downfield, float pitch, float shift,
                   float start) {
    const Settings& set = settings();
    const float widest = set.dist_wide.load();
    // Also caps the result when the caller's start already lies beyond the widest distance.
    if (start >= widest)
        return widest;
    if (points.empty())
        return start;
    const State& s = state();
    const float p = radians(pitch);
    const Vec3 level{downfield, 0, 0};
    const Vec3 forward{downfield * std::cos(p), -std::sin(p), 0};
    const Vec3 up{downfield * std::sin(p), std::cos(p), 0};
    const Vec3 across{0, 0, 1};
    const float horizontal_limit = fit_margin * s.game_tan * s.widen * game_aspect;
    const float vertical_limit = fit_margin * tall_tangent();
    for (float distance = start; distance < widest; distance += fit_step) {
        // Aims ahead of the centre so that it sits lower in the picture, by about `shift` of the
        // half-height. With tangent 0.8, shift 0.25 and distance 200, the offset across the view
        // is 40 of a half-height of 160. The camera step places its target with the same formula,
        // so the two must change together. The pitch must not be zero, since its sine divides.
        const Vec3 eye = centre + level * (tall_tangent() * shift * distance / std::sin(p)) - forward * distance;
        const bool all_fit = std::all_of(points.begin(), points.end(), [&](Vec3 point) {
            for (const Vec3 q : {point, point + Vec3{0, head_height, 0}}) {
                const Vec3 offset = q - eye;
                const float depth = dot(offset, forward);
                // The limits are multiplied by depth instead of dividing the offsets, and points
                // beside or behind the eye are rejected first.
                if (depth <= 1 || std::fabs(dot(offset, across)) >= horizontal_limit * depth ||
                    std::fabs(dot(offset, up)) >= vertical_limit * depth)
                    return false;
            }
            return true;
        });
        if (all_fit)
            return distance;
    }
    return widest;
}

// Each record must hold its own index. Otherwise the caller does not let the follow step read
// positions from the records.
bool players_in_place(uint8_t* rdram) {
    for (int i = 0; i < player_count; ++i) {
        if (word(rdram, record(i) + record_index) != static_cast<uint32_t>(i))
            return false;
    }
    return true;
}

std::vector<Vec3> humans(uint8_t* rdram) {
    std::vector<Vec3> found;
    for (int i = 0; i < player_count && found.size() < 4; ++i) {
        const uint32_t steering = word(rdram, record(i) + controller);
        // The value is unsigned, so a negative number stored there is skipped here too.
        if (steering > 3)
            continue;
        for (uint32_t port = 0; port < 4; ++port) {
            if (word(rdram, port_players + 4 * port) == steering) {
                found.push_back(position(rdram, i));
                // Stops at the first matching port, so a player is added once even if two ports
                // hold the same value.
                break;
            }
        }
    }
    return found;
}

struct Goal {
    Vec3 centre;
    float dist;
    float shift;
    float pitch;
    bool wide;
    float rate;
};

// Picks a goal from the phase and the ball, then eases the kept state towards it. It must run at
// most once a frame, because each call advances the smoothing.
void step_follow(uint8_t* rdram, int phase, Vec3 look_at) {
    Follow& f = follow();
    const Settings& set = settings();
    // Uses the `open_wide` left by the previous step, so a change of goal starts to move the blend
    // one step later.
    f.mix = f.open_wide ? toward(f.mix, 1.0f, set.wide_out.load()) : toward(f.mix, 0.0f, set.wide_in.load());
    const int side = static_cast<int>(word(rdram, offense_team) & 1);
    // The mask keeps the side at 0 or 1, so the offense's records start at 0 or 7.
    const int base = 7 * side;
    const float w = (position(rdram, base).x + position(rdram, base + 1).x + position(rdram, base + 2).x) / 3;
    const Vec3 quarterback = position(rdram, base + 3);
    // Equal positions give no direction, so the earlier one stays. After phase 1 it is frozen for
    // the rest of the play.
    if (phase == 1 && w != quarterback.x)
        f.downfield = w > quarterback.x ? 1.0f : -1.0f;
    std::vector<Vec3> points = humans(rdram);
    const std::size_t human_count = points.size();
    const auto ball = static_cast<int32_t>(word(rdram, ball_carrier));
    const auto focus = static_cast<int32_t>(word(rdram, ball_target));
    Goal goal{};
    if (phase == 1) {
        f.scrimmage = w;
        f.read_this_play = false;
        goal = {{(quarterback.x + w) / 2, 0, quarterback.z},
                set.dist_near.load(),
                set.shift.load(),
                set.pitch_line.load(),
                false,
                0.1f};
    } else if (ball >= 0 && ball == focus && f.downfield * (quarterback.x - f.scrimmage) <= 0) {
        // Holds until the quarterback passes the line stored in phase 1: playing towards +x with
        // the line at 100, x = 95 gives -5 and stays here, while 103 gives 3 and leaves.
        f.read_this_play = true;
        const int team = ball < 7 ? 0 : 7;
        // The box round records 3 to 6 of the ball's team gives the centre. Its heights become 0
        // in the loop, so the centre lies on the ground.
        Vec3 low = position(rdram, team + 3);
        Vec3 high = low;
        for (int i = team + 3; i <= team + 6; ++i) {
            const Vec3 p = position(rdram, i);
            points.push_back(p);
            low = {std::min(low.x, p.x), 0, std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), 0, std::max(high.z, p.z)};
        }
        const Vec3 centre = (low + high) * 0.5f;
        const float pitch = set.pitch_read.load();
        goal = {centre, fit_distance(points, centre, f.downfield, pitch, 0, set.dist_near.load()), 0, pitch, true,
                0.1f};
    } else {
        Vec3 centre = look_at;
        // An index outside the records leaves the game's look-at point as the centre.
        if (focus >= 0 && focus < player_count) {
            const Vec3 p = position(rdram, focus);
            centre = {p.x, 0, p.z};
        }
        const float pitch = set.pitch_carry.load();
        if (ball == -1) {
            // Makes the fit include the centre itself, and gives it a point to test when no human
            // player was found.
            points.push_back(centre);
            goal = {centre,
                    fit_distance(points, centre, f.downfield, pitch, set.shift.load(), set.dist_hold.load()),
                    set.shift.load(),
                    pitch,
                    f.read_this_play,
                    0.22f};
        } else {
            // Keeps the present distance and drops `wide`, so the blend fades back to the game's
            // camera.
            goal = {centre, f.dist, set.shift.load(), pitch, false, 0.1f};
        }
    }
    if (log_on() && f.steps++ % follow_log_steps == 0) {
        float widest = 0;
        for (std::size_t i = 0; i < human_count; ++i)
            widest = std::max(widest, std::fabs(points[i].z - goal.centre.z));
        std::fprintf(
            stderr,
            "[camera] phase %d who %d owner %d offense %d humans %d (%.0f,%.0f) dist %.0f goal %.0f pitch %.0f "
            "across %.0f\n",
            phase, ball, focus, side, static_cast<int>(human_count),
            static_cast<double>(human_count > 0 ? points[0].x : 0),
            static_cast<double>(human_count > 0 ? points[0].z : 0), static_cast<double>(f.dist),
            static_cast<double>(goal.dist), static_cast<double>(f.pitch), static_cast<double>(widest));
    }
    // Starts at the goal itself instead of gliding in from values left by an earlier play.
    if (!f.valid) {
        f.center = goal.centre;
        f.shift = goal.shift;
        f.pitch = goal.pitch;
        f.dist = goal.dist;
        f.valid = true;
    }
    f.center = toward(f.center, goal.centre, goal.rate);
    f.shift = toward(f.shift, goal.shift, 0.08f);
    f.pitch = toward(f.pitch, goal.pitch, 0.08f);
    // Pulls back faster than it closes in: from 200 towards 300 the first step gives 212, from 300
    // towards 200 it gives 295.
    f.dist = toward(f.dist, goal.dist, goal.dist > f.dist ? 0.12f : 0.05f);
    f.open_wide = goal.wide;
}

void follow_idle() {
    Follow& f = follow();
    f.open_wide = false;
    f.mix = toward(f.mix, 0.0f, settings().wide_in.load());
    // Below this weight the follow camera is not applied, so its values can be dropped without a
    // visible jump.
    if (f.mix < 0.01f)
        f.valid = false;
}

} // namespace

namespace quarn::tall {

// Lets the camera hook run several times in a frame while the smoothing advances once.
void follow_frame_begin() { follow().stepped = false; }

} // namespace quarn::tall

namespace {

// Over two screens the eye stands back by the zoom, and the view looks up
// as far as the sky limit lets the top of the taller picture reach, so the
// upper screen shows the field ahead rather than the sky.
void tilt_for_two_screens(Vec3& eye, Vec3& at) {
    const Settings& set = settings();
    const State& s = state();
    const float distance = std::sqrt(dot(at - eye, at - eye));
    if (distance <= 0)
        return;
    const Vec3 forward = (at - eye) * (1 / distance);
    const float zoomed = set.zoom.load() * distance;
    eye = at - forward * zoomed;
    const float half_height = s.game_tan * s.widen * set.k.load();
    float sky = set.sky_limit.load();
    if (s.widen > 1.001f) {
        // Widening also raises the top edge, so the sky limit is lowered by twice the angle gained
        // over a half-height of two game tangents, scaled by `sky_fit`.
        const float gained = std::atan(half_height) - std::atan(2 * s.game_tan);
        sky -= set.sky_fit.load() * 2 * gained * 180 / std::numbers::pi_v<float>;
    }
    // The angle left before the top edge reaches the sky limit: limit 10, view at -30 and
    // half-angle 35 leave 5 degrees. A negative result gives no lift. The clamp keeps rounding
    // from pushing the sine outside what asin accepts.
    const float room = radians(sky) - std::asin(std::clamp(forward.y, -1.0f, 1.0f)) - std::atan(half_height);
    const float lift = std::min(std::tan(std::max(0.0f, room)), set.tilt.load() * half_height);
    const Vec3 tilted = normalize(forward + view_of(eye, at).up * lift);
    at = eye + tilted * zoomed;
}

} // namespace

// Rewrites the camera in place: the eye is three floats at offset 0 and the look-at point three at
// offset 12.
extern "C" void quarn_tall_camera(uint8_t* rdram, uint32_t camera) {
    if (!view_possible())
        return;
    static int calls = 0;
    if (calls++ % settings_reread_calls == 0 && !settings_path().empty())
        read_settings_file(settings_path());
    State& s = state();
    // The field-of-view and far-plane hooks read this flag, so they follow the choice made here.
    s.active = tall_aspect();
    if (!s.active)
        return;
    const Settings& set = settings();
    Vec3 eye = read_vec(rdram, camera);
    Vec3 at = read_vec(rdram, camera + 12);
    static int eye_logs = 0;
    if (log_on() && eye_logs++ % eye_log_calls == 0)
        std::fprintf(stderr, "[tall] eye %.1f %.1f %.1f  at %.1f %.1f %.1f\n", static_cast<double>(eye.x),
                     static_cast<double>(eye.y), static_cast<double>(eye.z), static_cast<double>(at.x),
                     static_cast<double>(at.y), static_cast<double>(at.z));
    // Taken before any change, because `quarn_tall_carry` needs the rays of the game's own camera.
    s.game_view = view_of(eye, at);
    const Vec3 level{at.x - eye.x, 0, at.z - eye.z};
    // A camera looking straight down has no level direction to move along.
    if (std::sqrt(dot(level, level)) > 0.001f) {
        const Vec3 along = normalize(level);
        eye = eye - along * set.back.load();
        at = at + along * set.look.load();
    }
    eye.y += set.eye_lift.load();
    if (quarn_ds_active() && set.tilt.load() != 0 && s.game_tan > 0)
        tilt_for_two_screens(eye, at);

    Follow& f = follow();
    const auto phase = static_cast<int32_t>(word(rdram, play_state));
    const bool may_run = players_in_place(rdram) && set.auto_on.load() != 0 && (phase == 1 || phase == 2);
    if (!f.stepped) {
        f.stepped = true;
        // The fit depends on the game's tangent, which the field-of-view hook stores only while
        // the view is active, so it can still be zero on early calls.
        if (may_run && s.game_tan > 0)
            step_follow(rdram, phase, at);
        else
            follow_idle();
    }
    if (f.mix >= 0.01f && f.valid) {
        const float p = radians(f.pitch);
        const Vec3 target = f.center + Vec3{f.downfield * f.shift * f.dist * tall_tangent() / std::sin(p), 0, 0};
        const Vec3 d = normalize({f.downfield * std::cos(p), -std::sin(p), 0});
        const Vec3 follow_eye = target - d * f.dist;
        eye = toward(eye, follow_eye, f.mix);
        at = toward(at, target, f.mix);
    }
    // Stored after the blend, so carried points match the camera written back below.
    s.tall_view = view_of(eye, at);
    s.have_views = true;
    write_vec(rdram, camera, eye);
    write_vec(rdram, camera + 12, at);
}

// A point of the game's own 4:3 screen carried into the tall picture: the
// game camera's ray through it meets the plane at the height, and the hit
// is seen through the tall camera.
extern "C" bool quarn_tall_carry(float* x_out, float* y_out, float x, float y, float height, float lift) {
    const State& s = state();
    if (!s.have_views || s.game_tan <= 0)
        return false;
    const View& game = s.game_view;
    const Vec3 ray = game.forward + game.right * (x * s.game_tan * game_aspect) + game.up * (y * s.game_tan);
    // A level or rising ray does not meet the plane ahead, so the point cannot be carried and the
    // outputs stay untouched.
    if (ray.y >= -0.0001f)
        return false;
    // With the eye at 100, the plane at 0 and ray.y at -0.5, the ray is followed 200 times its
    // length.
    Vec3 hit = game.eye + ray * ((height - game.eye.y) / ray.y);
    hit.y += lift;
    const View& tall = s.tall_view;
    const Vec3 offset = hit - tall.eye;
    const float depth = dot(offset, tall.forward);
    if (depth < 1)
        return false;
    *x_out = dot(offset, tall.right) / (depth * s.game_tan * s.widen * game_aspect);
    *y_out = dot(offset, tall.up) / (depth * tall_tangent());
    // Results of -1 and 1 are the picture's edges. They are not clamped, so a point outside the
    // picture also returns true.
    return true;
}
