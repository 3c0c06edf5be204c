// The framing the base views start from: which players and ball points
// matter at this moment of the play, measured across and in depth in the
// camera's yawed view, and the look-at point and two distances that take
// them in.
#include "camera_math.hpp"

#include <ovl_a/camera_names.hpp>
#include <ovl_a/control_names.hpp>
#include <ovl_a/display_names.hpp>
#include <ovl_a/names.hpp>

#include <algorithm>
#include <bit>
#include <cmath>

using namespace ovl_a;

namespace {

// Where the countdown over the framed points starts: at the players, at
// the ball, at the ball pulled toward the near side line, or at the way
// from the landing point to the ball and the landing point itself.
enum class Start { players, ball, ball_near, landing };

constexpr float near_side = 0.5576f;
constexpr float towards_landing = 0.75f;
constexpr float nearest_depth = 10.0f;
constexpr float screen_half_width = 0.38461536f;
constexpr float set_up_width = std::bit_cast<float>(0x402EB852u);
constexpr float play_width = std::bit_cast<float>(0x40500001u);
constexpr float view_angle_b = std::bit_cast<float>(0x40376640u);
constexpr float depth_scale = std::bit_cast<float>(0x3FD851ECu);

constexpr int32_t long_pass_kind = -2;
constexpr int32_t catch_kind = 5;
constexpr uint32_t flag_pass_in_air = 0x400;
constexpr uint32_t flag_kickoff_return = 0x8000;
constexpr uint32_t ball_flying_free = 0x20;
constexpr uint32_t ball_landing_framed = 0x100;
constexpr uint32_t kick_players[] = {3, 10};
constexpr uint32_t kickoff_players[] = {0, 7};

struct Framing {
    uint8_t* rdram;
    uint32_t record;
    uint32_t aim;
    uint32_t count;
    int32_t holder;
};

float aim_float(const Framing& f, uint32_t offset) { return read_float(f.rdram, f.aim + offset); }
void set_aim(const Framing& f, uint32_t offset, float value) { write_float(f.rdram, f.aim + offset, value); }
float camera_float(const Framing& f, uint32_t offset) { return read_float(f.rdram, f.record + offset); }
float ball_float(const Framing& f, uint32_t offset) { return read_float(f.rdram, ball + offset); }
uint32_t& ball_flag_word(const Framing& f) { return word(f.rdram, ball_flags); }
bool play_flag(const Framing& f, uint32_t bits) { return (word(f.rdram, play_flags) & bits) != 0; }

uint32_t team_of(const Framing& f, uint32_t index) { return word(f.rdram, player_at(index) + player::team); }

// Whether the pass target and the ball are both off the screen on one
// side, or one is about to pass the eye. A pass without a player for a
// target shows nothing to test.
bool landing_framed_now(const Framing& f) {
    const int32_t target = signed_word(f.rdram, ball_target);
    if (!camera_math::is_player(f.rdram, target))
        return false;
    const uint32_t record = player_at(static_cast<uint32_t>(target));
    const float target_depth = read_float(f.rdram, record + player::view_depth);
    const float ball_depth = ball_float(f, ball_field::view_depth);
    if (target_depth < nearest_depth || ball_depth < nearest_depth)
        return true;
    // The upward limit is the sideways one scaled by the screen's shape.
    const float width = read_float(f.rdram, screen_width);
    const float limit_y = read_float(f.rdram, screen_height) / width * screen_half_width;
    const float limit_x = width / width * screen_half_width;
    const auto beyond = [](float along, float depth, float limit) { return std::fabs(along / depth) > limit; };
    const bool above = beyond(read_float(f.rdram, record + player::view_y), target_depth, limit_y) &&
                       beyond(ball_float(f, ball_field::view_y), ball_depth, limit_y);
    const bool aside = beyond(read_float(f.rdram, record + player::view_x), target_depth, limit_x) &&
                       beyond(ball_float(f, ball_field::view_x), ball_depth, limit_x);
    return above || aside;
}

// The framed holder, or -1, and where the countdown starts.
Start choose_start(Framing& f) {
    const int32_t holder = signed_word(f.rdram, ball_carrier);
    const int32_t target = signed_word(f.rdram, ball_target);
    f.holder = -1;
    if (holder >= 0)
        f.holder = holder;
    else if (target >= 0 && word(f.rdram, end_reason) == result_incomplete && play_flag(f, flag_pass_in_air))
        f.holder = target;
    if (camera_math::is_player(f.rdram, f.holder)) {
        const uint32_t record = player_at(static_cast<uint32_t>(f.holder));
        word(f.rdram, f.aim + aim_field::subject_kind) = word(f.rdram, record + player::mode);
        const float side = static_cast<float>(2 * static_cast<int32_t>(word(f.rdram, record + player::team)) - 1);
        write_float(f.rdram, camera_holder_depth, read_float(f.rdram, record + player::pos_x) * side + half_field);
        ball_flag_word(f) &= ~ball_landing_framed;
        return Start::players;
    }
    f.holder = -1;
    const bool kickoff_view = word(f.rdram, f.record + camera_field::kickoff_view) != 0;
    if ((play_flag(f, flag_regular_kickoff) && kickoff_view) || play_flag(f, flag_kickoff_return))
        return Start::players;
    if (word(f.rdram, ball + ball_field::kind) != 0 || (ball_flag_word(f) & ball_flying_free) != 0)
        return Start::ball;
    if ((ball_flag_word(f) & ball_landing_framed) == 0 && as_signed(word(f.rdram, ball_ticks)) < 2 &&
        landing_framed_now(f))
        ball_flag_word(f) |= ball_landing_framed;
    return (ball_flag_word(f) & ball_landing_framed) != 0 ? Start::landing : Start::ball_near;
}

// The landing point lies short of the line: the points of the pass are
// pulled toward the near side line.
bool lands_short(const Framing& f) {
    return yard_line(f.rdram, ball_float(f, ball_field::land_x)) < signed_word(f.rdram, scrimmage_yard);
}

void widen(const Framing& f, float x, float z, float& u, float& w) {
    const float s = camera_float(f, camera_field::sin_yaw);
    const float c = camera_float(f, camera_field::cos_yaw);
    u = x * c - z * s;
    w = x * s + z * c;
    const float q = 0.5f * camera_float(f, camera_field::cos_pitch) * w;
    set_aim(f, aim_field::across_min, std::min(aim_float(f, aim_field::across_min), u + q));
    set_aim(f, aim_field::across_max, std::max(aim_float(f, aim_field::across_max), u - q));
    set_aim(f, aim_field::depth_min, std::min(aim_float(f, aim_field::depth_min), w));
    set_aim(f, aim_field::depth_max, std::max(aim_float(f, aim_field::depth_max), w));
}

bool one_of(uint32_t index, const uint32_t (&pair)[2]) { return index == pair[0] || index == pair[1]; }

bool player_framed(const Framing& f, uint32_t i) {
    const bool is_holder = static_cast<int32_t>(i) == f.holder;
    const bool on_next_team = team_of(f, i) == word(f.rdram, possession_next);
    const uint32_t phase = word(f.rdram, play_state);
    if (word(f.rdram, play_kind) == kind_kickoff) {
        if (f.holder >= 0)
            return is_holder;
        return one_of(i, play_flag(f, flag_regular_kickoff) ? kick_players : kickoff_players) && on_next_team;
    }
    if (phase == phase_over) {
        if (f.holder >= 0)
            return is_holder;
        return one_of(i, kick_players) && on_next_team && play_flag(f, flag_kick_play_b);
    }
    if (phase <= phase_set_up)
        return on_next_team;
    if (signed_word(f.rdram, f.aim + aim_field::subject_kind) >= 0)
        return is_holder;
    return play_flag(f, flag_kickoff_return) && one_of(i, kick_players) && on_next_team;
}

void visit_players(Framing& f, uint32_t& mask, uint32_t& framed) {
    for (uint32_t index = f.count; index-- > 0;) {
        mask <<= 1;
        if (!player_framed(f, index))
            continue;
        const uint32_t record = player_at(index);
        float z = read_float(f.rdram, record + player::pos_z);
        const bool catching = signed_word(f.rdram, f.aim + aim_field::subject_kind) == catch_kind;
        if (catching && static_cast<int32_t>(index) == f.holder)
            z *= near_side;
        float u = 0.0f;
        float w = 0.0f;
        widen(f, read_float(f.rdram, record + player::pos_x), z, u, w);
        set_aim(f, aim_field::player_across + 4 * index, u);
        set_aim(f, aim_field::player_depth + 4 * index, w);
        mask |= 1;
        framed += 1;
    }
}

// The ball's points the countdown starts with; the players follow.
void visit_ball_points(Framing& f, Start start) {
    float u = 0.0f;
    float w = 0.0f;
    const float land_x = ball_float(f, ball_field::land_x);
    const float land_z = ball_float(f, ball_field::land_z);
    const float ball_x = ball_float(f, ball_field::pos_x);
    const float ball_z = ball_float(f, ball_field::pos_z);
    const float pull = lands_short(f) ? near_side : 1.0f;
    switch (start) {
    case Start::landing:
        widen(f, land_x + towards_landing * (ball_x - land_x), (land_z + towards_landing * (ball_z - land_z)) * pull, u,
              w);
        word(f.rdram, f.aim + aim_field::subject_kind) = static_cast<uint32_t>(long_pass_kind);
        widen(f, land_x, land_z, u, w);
        break;
    case Start::ball_near:
        widen(f, ball_x, ball_z * pull, u, w);
        break;
    case Start::ball:
        widen(f, ball_x, ball_z, u, w);
        break;
    case Start::players:
        break;
    }
}

// The look-at point across and in depth, and the distance that takes the
// framed width in: before the snap on the team's side of the line, in play
// on the middle of what was framed.
void propose(const Framing& f) {
    const bool set_up = word(f.rdram, play_kind) != kind_kickoff && word(f.rdram, play_state) <= phase_set_up;
    const float min_u = aim_float(f, aim_field::across_min);
    const float max_u = aim_float(f, aim_field::across_max);
    const float min_w = aim_float(f, aim_field::depth_min);
    float half = 0.0f;
    float width = 0.0f;
    if (set_up) {
        const float across = aim_float(f, aim_field::team_across + 0x1C * word(f.rdram, possession_next));
        set_aim(f, aim_field::x, across);
        set_aim(f, aim_field::z, camera_math::scrimmage_x(f.rdram) * camera_float(f, camera_field::sin_yaw));
        half = std::max(max_u - across, across - min_u);
        width = set_up_width;
    } else {
        const float across = (min_u + max_u) * 0.5f;
        set_aim(f, aim_field::x, across);
        set_aim(f, aim_field::z,
                min_w - 0.5f * camera_float(f, camera_field::sin_pitch) * (aim_float(f, aim_field::depth_max) - min_w));
        half = max_u - across;
        width = play_width;
    }
    const double reach = static_cast<double>(camera_float(f, camera_field::cos_pitch)) *
                             static_cast<double>(aim_float(f, aim_field::z)) * 0.5 +
                         static_cast<double>(half);
    set_aim(f, aim_field::width_distance, static_cast<float>(static_cast<double>(width) * std::fabs(reach)));
}

} // namespace

// The framing: a0 = the camera record, a1 = the aim it fills.
extern "C" void ovl_a_func_80319D60(uint8_t* rdram, dideve_context* ctx) {
    Framing f{rdram, low(ctx->r4), low(ctx->r5), std::min(word(rdram, player_count), 2 * players_per_team), -1};
    copy_bytes(rdram, f.aim, camera_aim_template, camera_aim_size);
    visit_ball_points(f, choose_start(f));
    uint32_t mask = 0;
    uint32_t framed = 0;
    visit_players(f, mask, framed);
    word(rdram, f.aim + aim_field::framed_mask) = mask;
    word(rdram, f.aim + aim_field::framed_count) = framed;
    set_aim(f, aim_field::y, camera_float(f, camera_field::target + 4));
    propose(f);
    ctx->f12.fl = view_angle_b + camera_float(f, camera_field::pitch);
    __sinf_dideve(rdram, ctx);
    write_float(rdram, camera_view_sin_b, ctx->f0.fl);
    set_aim(f, aim_field::depth_distance,
            (aim_float(f, aim_field::z) - aim_float(f, aim_field::depth_min)) * ctx->f0.fl /
                read_float(rdram, camera_view_sin_a) * depth_scale);
}
