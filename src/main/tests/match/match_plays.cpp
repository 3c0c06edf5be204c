/*
 * Reads the match's state out of console RAM and turns it into controller input for one part of a
 * play: calling it, snapping, running, passing or kicking. A function that returns a Hold makes a
 * closure that is called with a count of reads and answers with what the pads hold at that read.
 * The running, passing and fielding closures keep choices such as a lane in captured variables
 * that nothing resets, so each play needs a new Hold. Side 0 has players 0 to 6 and side 1 has 7
 * to 13, so a holder divided by 7 gives his side.
 */
#include "match_plays.hpp"

#include "console_view.hpp"

#include <main_segment/names.hpp>
#include <ovl_a/ai_names.hpp>
#include <ovl_a/names.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

namespace match_test {

namespace {

constexpr uint16_t button_a = 0x8000;
constexpr uint16_t button_b = 0x4000;
constexpr uint16_t pad_down = 0x0400;
constexpr uint16_t pad_right = 0x0100;
constexpr float stick_reach = 80.0f;
// x is 0 at midfield: 50 yards of 7.8 units make the 390 to either goal line.
constexpr float units_per_yard = 7.8f;
constexpr float goal_line_x = 390.0f;
constexpr float beyond_sideline_z = 200.0f;
constexpr float widest_lane_z = 150.0f;
// The play menus open this many reads after the pre-snap screen.
constexpr long menus_open = 60;
constexpr long pass_press_every = 40;
// The snap may be asked for once the play clock has run a second, and
// both sides have picked by then.
constexpr long snap_asked_from = menus_open + 120;
constexpr long snap_ask_every = 30;
constexpr float avoid_reach = 30.0f;
// The ball's position and landing point, and the player each side's human
constexpr uint32_t ball_x = main_segment::ball + ovl_a::ball_field::pos_x;
constexpr uint32_t ball_z = main_segment::ball + ovl_a::ball_field::pos_z;
constexpr uint32_t ball_velocity_y = main_segment::ball + ovl_a::ball_field::vel_y;
constexpr uint32_t ball_land_x = main_segment::ball + ovl_a::ball_field::land_x;
constexpr uint32_t ball_land_z = main_segment::ball + ovl_a::ball_field::land_z;
// runs by controller slot: each side has two slots, the first its human's.
using main_segment::controlled_player;
uint32_t human_slot(int32_t side) { return 2 * static_cast<uint32_t>(side); }

float real_at(uint8_t* rdram, uint32_t address) { return std::bit_cast<float>(word_at(rdram, address)); }

// The stick toward the point, bent away from every opponent within reach
// so that the runner goes round them rather than into them.
Pads steer_clear(uint8_t* rdram, int32_t side, Spot from, Spot to) {
    float dx = to.x - from.x;
    float dz = to.z - from.z;
    const float length = std::sqrt(dx * dx + dz * dz);
    if (length < 1.0f)
        return Pads{};
    dx /= length;
    dz /= length;
    const int32_t first_opponent = side == 0 ? 7 : 0;
    for (int32_t k = 0; k < 7; ++k) {
        const Spot opponent = player_spot(rdram, first_opponent + k);
        const float ox = from.x - opponent.x;
        const float oz = from.z - opponent.z;
        const float distance = std::sqrt(ox * ox + oz * oz);
        if (distance < 1.0f || distance > avoid_reach)
            continue;
        // The push falls from nearly 2 close to the opponent to 0 at 30 units. At 15 units it is
        // 1, as strong as the unit-long heading it is added to, so nearer opponents can outweigh
        // the target.
        const float push = (avoid_reach - distance) / avoid_reach * 2.0f;
        dx += push * ox / distance;
        dz += push * oz / distance;
    }
    // Only the direction of this point counts, as steer gives full deflection at any distance from
    // one unit up; the factor of 10 keeps a heading shortened by the pushes above that limit.
    return steer(rdram, port_of(side), from, {from.x + dx * 10.0f, from.z + dz * 10.0f});
}

// The z across the field farthest from every defender.
float open_lane(uint8_t* rdram, int32_t offence) {
    // Tries 31 lanes and looks at z alone, however far upfield a defender stands. The comparison
    // is strict, so the first of equal lanes wins: with all seven defenders at z 0, both edges
    // have a gap of 150 and -150 is chosen.
    const int32_t first_defender = offence == 0 ? 7 : 0;
    float best = 0.0f;
    float best_gap = -1.0f;
    for (float z = -widest_lane_z; z <= widest_lane_z; z += 10.0f) {
        float gap = 1e9f;
        for (int32_t k = 0; k < 7; ++k)
            gap = std::min(gap, std::fabs(player_spot(rdram, first_defender + k).z - z));
        if (gap > best_gap) {
            best_gap = gap;
            best = z;
        }
    }
    return best;
}

} // namespace

// Fills in the one port and leaves the others at rest. Within one unit of the target the stick is
// centred.
Pads steer(uint8_t* rdram, size_t port, Spot from, Spot to) {
    Pads pads{};
    const float dx = to.x - from.x, dz = to.z - from.z;
    if (std::sqrt(dx * dx + dz * dz) < 1.0f)
        return pads;
    // The angle is measured from the +z axis and turned by the camera's yaw. With a yaw of 0 a
    // target along +x gives stick_x 80 and stick_y 0; with a yaw of a quarter turn the same target
    // gives stick_y 80.
    const float on_screen = std::atan2(dx, dz) - real_at(rdram, ovl_a::camera_yaw);
    pads[port].stick_y = static_cast<int8_t>(stick_reach * std::cos(on_screen));
    pads[port].stick_x = static_cast<int8_t>(stick_reach * std::sin(on_screen));
    return pads;
}

MatchState match_state(uint8_t* rdram) {
    MatchState state{};
    state.phase = signed_at(rdram, ovl_a::play_state);
    state.kind = signed_at(rdram, ovl_a::play_kind);
    state.period = signed_at(rdram, ovl_a::period_index);
    state.clock = signed_at(rdram, ovl_a::game_clock);
    state.possession = signed_at(rdram, ovl_a::offense_team);
    state.down = signed_at(rdram, ovl_a::down);
    state.line = signed_at(rdram, ovl_a::scrimmage_yard);
    state.to_gain = signed_at(rdram, ovl_a::first_down_yard);
    state.result = signed_at(rdram, ovl_a::end_reason);
    state.holder = signed_at(rdram, ovl_a::ball_carrier);
    for (uint32_t team = 0; team < 2; ++team) {
        const uint32_t stats = ovl_a::team_stats_at(team);
        state.rushes[team] = signed_at(rdram, stats + ovl_a::stats::rushes);
        state.completions[team] = signed_at(rdram, stats + ovl_a::stats::completions);
        state.returns[team] = signed_at(rdram, stats + ovl_a::stats::returns);
        state.field_goals[team] = signed_at(rdram, stats + ovl_a::stats::field_goals);
        state.touchdowns[team] = signed_at(rdram, stats + ovl_a::stats::touchdowns);
    }
    for (uint32_t team = 0; team < 2; ++team)
        for (uint32_t period = 0; period < ovl_a::score_periods; ++period)
            state.score[team] += signed_at(rdram, ovl_a::period_points + ovl_a::score_team_stride * team + 4 * period);
    return state;
}

std::string to_string(const MatchState& s) {
    char text[320];
    std::snprintf(text, sizeof text,
                  "period %d clock %d:%02d, score %d-%d, side %d has the ball, down %d at %d to gain %d, play kind %d "
                  "phase %d result %d; runs %d-%d, completions %d-%d, returns %d-%d, field goals %d-%d, "
                  "touchdowns %d-%d",
                  s.period + 1, clock_seconds(s) / 60, clock_seconds(s) % 60, s.score[0], s.score[1], s.possession,
                  s.down, s.line, s.to_gain, s.kind, s.phase, s.result, s.rushes[0], s.rushes[1], s.completions[0],
                  s.completions[1], s.returns[0], s.returns[1], s.field_goals[0], s.field_goals[1], s.touchdowns[0],
                  s.touchdowns[1]);
    return text;
}

int32_t clock_seconds(const MatchState& state) {
    // Minutes are in bits 16 to 23 and seconds in bits 8 to 15; the low byte is dropped. A clock
    // of 0x00021E00 is 2:30 and gives 150.
    return 60 * ((state.clock >> 16) & 0xFF) + ((state.clock >> 8) & 0xFF);
}

Spot player_spot(uint8_t* rdram, int32_t index) {
    const uint32_t record = ovl_a::player_at(static_cast<uint32_t>(index));
    return {real_at(rdram, record), real_at(rdram, record + 8)};
}

float attack_direction(int32_t side) { return side == 0 ? 1.0f : -1.0f; }

Hold call_plays(int downs, int rights, int defence_downs, int defence_rights) {
    return [=](uint8_t* rdram, long reads) {
        Pads pads{};
        const int32_t offence = match_state(rdram).possession;
        // Each side walks its cursor a step every 12 reads and then picks.
        const auto walk = [&](size_t port, int down_steps, int right_steps, uint16_t pick) {
            // With one down and one right, down is held at reads 72 to 77, right at 84 to 89 and
            // the pick at 96 to 101; the idle reads between keep the presses separate. Eight steps
            // put the pick at 168, the latest that is over before the snap is asked for at 180.
            long at = menus_open + 12;
            for (int k = 0; k < down_steps + right_steps; ++k, at += 12)
                if (reads >= at && reads < at + 6)
                    pads[port].buttons = k < down_steps ? pad_down : pad_right;
            if (reads >= at && reads < at + 6)
                pads[port].buttons = pick;
        };
        walk(port_of(1 - offence), defence_downs, defence_rights, button_a);
        walk(port_of(offence), downs, rights, button_b);
        return pads;
    };
}

Hold snap_in_time(Hold call) {
    return [=](uint8_t* rdram, long reads) {
        Pads pads = call(rdram, reads);
        // Presses fall at reads 180 to 185, 210 to 215 and so on. The button is added with |= so
        // that what the wrapped Hold presses at the same read stays held.
        if (reads >= snap_asked_from && reads % snap_ask_every < 6)
            pads[port_of(match_state(rdram).possession)].buttons |= button_b;
        return pads;
    };
}

Hold run_to_end_zone() {
    float lane = 0.0f;
    bool chosen = false;
    return [=](uint8_t* rdram, long) mutable {
        const MatchState state = match_state(rdram);
        // Nothing is held while nobody has the ball, and the lane is not chosen until someone
        // does.
        if (state.holder < 0)
            return Pads{};
        const Spot at = player_spot(rdram, state.holder);
        if (!chosen) {
            lane = open_lane(rdram, state.possession);
            chosen = true;
        }
        // The target is 30 units past the goal line, x 420 for side 0 and -420 for side 1, so the
        // stick is still held as he crosses it.
        const float goal = attack_direction(state.holder / 7) * (goal_line_x + 30.0f);
        // Across to the lane first, then along it.
        const Spot next = std::fabs(at.z - lane) > 6.0f ? Spot{at.x, lane} : Spot{goal, lane};
        return steer_clear(rdram, state.holder / 7, at, next);
    };
}

Hold run_out_of_bounds(float yards) {
    float target_x = 0.0f;
    bool chosen = false;
    return [=](uint8_t* rdram, long) mutable {
        const MatchState state = match_state(rdram);
        if (state.holder < 0)
            return Pads{};
        const Spot at = player_spot(rdram, state.holder);
        if (!chosen) {
            // Fixed where the carrier is first seen with the ball. Five yards for side 1 from x
            // 100 gives 100 - 39 = 61; zero yards sends him straight across.
            target_x = at.x + attack_direction(state.holder / 7) * yards * units_per_yard;
            chosen = true;
        }
        return steer_clear(rdram, state.holder / 7, at,
                           {target_x, at.z < 0.0f ? -beyond_sideline_z : beyond_sideline_z});
    };
}

Hold return_then_out_of_bounds(float yards) {
    float caught_x = 0.0f;
    bool caught = false;
    // This Hold fixes its own target when first called, which is after the gain, so the runner
    // heads out level with that spot and not with the catch.
    Hold out = run_out_of_bounds(0.0f);
    return [=](uint8_t* rdram, long reads) mutable {
        const MatchState state = match_state(rdram);
        if (state.holder < 0)
            return Pads{};
        const int32_t side = state.holder / 7;
        const Spot at = player_spot(rdram, state.holder);
        if (!caught) {
            caught_x = at.x;
            caught = true;
        }
        // Multiplying by the direction makes a gain positive for either side.
        if (attack_direction(side) * (at.x - caught_x) >= yards * units_per_yard)
            return out(rdram, reads);
        return steer_clear(rdram, side, at, {at.x + attack_direction(side) * units_per_yard, at.z});
    };
}

Hold run_to_yard(int32_t yard) {
    bool reached = false;
    float lane = 0.0f;
    bool chosen = false;
    return [=](uint8_t* rdram, long) mutable {
        const MatchState state = match_state(rdram);
        if (state.holder < 0)
            return Pads{};
        const int32_t side = state.holder / 7;
        const Spot at = player_spot(rdram, state.holder);
        if (!chosen) {
            lane = open_lane(rdram, state.possession);
            chosen = true;
        }
        // The yard is counted from the runner's own goal line: 60 gives 468 - 390 = 78 for side 0
        // and -78 for side 1.
        const float yard_x = attack_direction(side) * (static_cast<float>(yard) * units_per_yard - goal_line_x);
        // Latched, because dodging an opponent on the way to the sideline can take him back behind
        // the yard, and he would otherwise turn upfield again.
        if (attack_direction(side) * (at.x - yard_x) >= 0.0f)
            reached = true;
        if (reached)
            return steer_clear(rdram, side, at, {at.x, at.z < 0.0f ? -beyond_sideline_z : beyond_sideline_z});
        // Across to the lane first, then along it.
        const Spot next = std::fabs(at.z - lane) > 6.0f ? Spot{at.x, lane}
                                                        : Spot{yard_x + attack_direction(side) * units_per_yard, lane};
        return steer_clear(rdram, side, at, next);
    };
}

Hold run_for_a_first_down(int32_t yard) {
    Hold run;
    return [=](uint8_t* rdram, long reads) mutable {
        // Built at the first read, since the line to gain comes from console RAM. With that line
        // at 45, a yard of 40 becomes 46 and a yard of 60 stays 60.
        if (!run)
            run = run_to_yard(std::max(yard, match_state(rdram).to_gain + 1));
        return run(rdram, reads);
    };
}

Hold pass_then_out_of_bounds() {
    Hold run = run_out_of_bounds(0.0f);
    return [=](uint8_t* rdram, long reads) mutable {
        const MatchState state = match_state(rdram);
        Pads pads{};
        const int32_t quarterback = 7 * state.possession + 3;
        // The quarterback holds the ball: he throws, pressing B now and
        // again until the pass's wait after the snap has passed.
        if (state.holder == quarterback) {
            if (reads % pass_press_every < 6)
                pads[port_of(state.possession)].buttons = button_b;
            return pads;
        }
        // Any other holder runs out, an interceptor included, as the run takes its side from the
        // holder.
        if (state.holder >= 0)
            return run(rdram, reads);
        return pads;
    };
}

Hold kick() {
    return [](uint8_t* rdram, long reads) {
        Pads pads{};
        const int32_t offence = match_state(rdram).possession;
        // A is down for 4 reads in every 30, which makes repeated presses instead of one long
        // hold.
        if (reads % 30 < 4)
            pads[port_of(offence)].buttons = button_a;
        return pads;
    };
}

Hold field_the_kick() {
    Hold kicking = kick();
    Hold run = run_out_of_bounds(0.0f);
    // Has to be settled before the catch: a Hold first called after possession has changed would
    // take the kicking side for the receiving one.
    int32_t receiving = -1;
    return [=](uint8_t* rdram, long reads) mutable {
        const MatchState state = match_state(rdram);
        // The ball changes sides when it is caught: the receiving side is
        // the one without it at the snap.
        if (receiving < 0)
            receiving = 1 - state.possession;
        if (state.holder >= 0 && state.holder / 7 == receiving)
            return run(rdram, reads);
        Pads pads = kicking(rdram, reads);
        if (state.holder < 0) {
            // The receiving side's human goes where the ball comes down, or
            // to the ball once it lies there.
            const size_t port = port_of(receiving);
            const int32_t player = signed_at(rdram, controlled_player + 4 * human_slot(receiving));
            if (player >= 0) {
                // Until the vertical speed is exactly zero, the landing point is the target and
                // not the ball's own position.
                const bool landed = real_at(rdram, ball_velocity_y) == 0.0f;
                const Spot to = landed ? Spot{real_at(rdram, ball_x), real_at(rdram, ball_z)}
                                       : Spot{real_at(rdram, ball_land_x), real_at(rdram, ball_land_z)};
                // Only this port's entry is taken, as assigning the whole of steer's result would
                // wipe out the kicker's press.
                pads[port] = steer(rdram, port, player_spot(rdram, player), to)[port];
            }
        }
        return pads;
    };
}

} // namespace match_test
