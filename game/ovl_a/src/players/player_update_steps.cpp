/*
 * Breaks a player's tick into steps on one shared record: choosing who supplies his inputs,
 * filling the stick and button words, ageing timers, then bounding and moving him. The history
 * must shift before new buttons are latched, and `age_counters` needs both done, because it finds
 * presses by comparing the new button word with the saved one. `keep_on_field` only alters
 * velocities inside its outer clamp and `move_and_test` spends them, so a push counts in the same
 * tick only when it comes first.
 */
#include "player_update_steps.hpp"

#include <ovl_a/player_names.hpp>

#include <algorithm>
#include <cmath>

namespace ovl_a {

namespace {

constexpr uint32_t computer = 0xFFFFFFFF;
constexpr uint32_t onside_play = phase_onside;
constexpr uint32_t held_buttons = 0x70;
constexpr uint32_t turbo_button = 0x40;
constexpr uint32_t first_button = 0x10;
constexpr uint32_t second_button = 0x20;
constexpr uint32_t pass_history = 5;

constexpr uint32_t flag_turbo = 0x08;
constexpr uint32_t flag_turbo_before = 0x10;
constexpr uint32_t flag_on_field = 0x80;
constexpr uint32_t flag_script_value = 0x100;
constexpr uint32_t flag_backpedal = 0x800;
constexpr uint32_t flag_min_speed = 0x8000;
constexpr int32_t backpedal_hold = 20;
constexpr int32_t double_press_ticks = 8;

constexpr uint32_t off_feet = 0x2;
constexpr uint32_t no_field_limits = 0x800000;
constexpr uint32_t standing_move = 0x37;
constexpr uint32_t team_1_held_mode = 8;

// The first pair is a hard limit on position; the smaller `sideline` and `end_line` bounds turn
// velocity back during a live play.
constexpr float field_z = 302.85f;
constexpr float field_x = 503.0f;
constexpr float sideline = 178.85f;
constexpr float end_line = 463.0f;
constexpr float walk_back = 0.5f;
constexpr float fall = 0.04f;
constexpr float fall_speed = 0.08f;
constexpr float resting_speed = 0.01f;

uint32_t& field(uint8_t* rdram, uint32_t record, uint32_t offset) { return word(rdram, record + offset); }
int32_t signed_field(uint8_t* rdram, uint32_t record, uint32_t offset) {
    return as_signed(word(rdram, record + offset));
}
float& real(uint8_t* rdram, uint32_t record, uint32_t offset) { return single(rdram, record + offset); }

// A controller's byte (or nibble) of a pad word.
uint32_t controller_byte(uint32_t value, uint32_t controller) { return (value >> (8 * controller)) & 0xFF; }

// The human is the target of a pass in the air.
bool target_of_pass(uint8_t* rdram, uint32_t record, bool any_snap_or_pass) {
    const uint32_t mode = word(rdram, ball_mode);
    const bool kind = any_snap_or_pass ? mode == ball_snap_or_pitch || mode == ball_pass : mode == ball_pass;
    return signed_word(rdram, ball_carrier) == -1 && kind &&
           word(rdram, ball_target) == field(rdram, record, player::index);
}

// The per-port option bits of a player's team.
bool team_option(uint8_t* rdram, uint32_t option, uint32_t team) {
    const uint32_t value = word(rdram, option);
    if (word(rdram, four_player_mode) == 0)
        return ((value >> team) & 1) != 0;
    // With four players each team has two neighbouring bits, and either one turns the option on. A
    // value of 4 is on for team 1 here (4 >> 2 = 1) but off for both teams in the one-bit layout
    // above.
    return ((value >> (2 * team)) & 3) != 0;
}

// A timer counted down by the frame step, never below 0; true when it ran
// out this tick.
bool count_down(uint8_t* rdram, uint32_t record, uint32_t offset) {
    const int32_t value = signed_field(rdram, record, offset);
    // A timer already at zero reports false, so the caller's expiry action happens once. With a
    // frame step of 2, a value of 3 goes to 1, then to 0 with true, then stays put.
    if (value <= 0)
        return false;
    const int32_t left = value - signed_word(rdram, frame_step);
    field(rdram, record, offset) = static_cast<uint32_t>(left < 0 ? 0 : left);
    return left <= 0;
}

// A button's release counter: -1 marks a second press within 8 ticks.
void count_release(uint8_t* rdram, uint32_t record, uint32_t offset, bool held) {
    const int32_t value = signed_field(rdram, record, offset);
    // Released ticks count 1, 2, 3 and so on after a hold, so a press after three of them stores
    // -1. Holding on stores 0 at the next call, which leaves the double press visible for a single
    // call.
    if (held)
        field(rdram, record, offset) = value >= 1 && value <= double_press_ticks ? 0xFFFFFFFF : 0;
    else
        field(rdram, record, offset) = static_cast<uint32_t>(value + 1);
}

// A push back over one bound: toward the field at least `walk_back` a
// tick, and no farther than the bound.
bool push_inside(float position, float& velocity, float bound) {
    if (position + velocity > bound) {
        velocity = std::min(velocity, -walk_back);
        // Keeps the push from overshooting the line. With a bound of 178.85, a player at 180
        // moving out at 1 gets -0.5 and is still outside; from 179 the same push would reach
        // 178.5, so velocity becomes -0.15 instead.
        if (position + velocity <= bound)
            velocity = bound - position;
        return true;
    }
    if (position + velocity < -bound) {
        velocity = std::max(velocity, walk_back);
        if (position + velocity >= -bound)
            velocity = -bound - position;
        return true;
    }
    return false;
}

// Governs both the bounds in `keep_on_field` and the motion in `move_and_test`; friction and the
// in-bounds test still run for a skipped player.
bool field_steps_skipped(uint8_t* rdram, uint32_t record) {
    if ((field(rdram, record, player::anim_flags) & no_field_limits) != 0)
        return true;
    return field(rdram, record, player::index) >= players_per_team && word(rdram, game_phase) == team_1_held_mode;
}

} // namespace

InputSource input_source(uint8_t* rdram, uint32_t record) {
    if (field(rdram, record, player::controller) == computer)
        return InputSource::computer;
    const uint32_t flags = word(rdram, play_flags);
    // Until the kicked ball has a carrier or leaves kickoff mode, even a human's player is driven
    // by the computer.
    const bool kickoff_in_air = word(rdram, play_kind) == kind_kickoff && signed_word(rdram, ball_carrier) == -1 &&
                                (flags & flag_onside_kickoff) == 0 && word(rdram, ball_mode) == ball_kickoff;
    const bool onside_kick = (flags & flag_onside_kickoff) != 0 && word(rdram, play_state) == onside_play;
    if (kickoff_in_air || onside_kick)
        return InputSource::computer;
    return target_of_pass(rdram, record, true) ? InputSource::pass_target : InputSource::controller;
}

bool shift_input_history(uint8_t* rdram, uint32_t record) {
    if (field(rdram, record, player::stick_zone) == field(rdram, record, player::stick_zone_prev))
        field(rdram, record, player::stick_hold_ticks) += 1;
    else
        field(rdram, record, player::stick_hold_ticks) = 0;
    field(rdram, record, player::stick_zone_prev) = field(rdram, record, player::stick_zone);
    field(rdram, record, player::ctl_flags_prev) = field(rdram, record, player::ctl_flags);
    // Copies from the oldest slot down, so no word is overwritten before it has moved on. Slot 0
    // then takes `ctl_flags` as it stands before this tick's latch.
    for (uint32_t k = pass_history - 1; k > 0; --k)
        field(rdram, record, player::pass_words + 4 * k) = field(rdram, record, player::pass_words + 4 * (k - 1));
    field(rdram, record, player::pass_words) = field(rdram, record, player::ctl_flags);
    const bool had = (field(rdram, record, player::draw_flags) & flag_backpedal) != 0;
    field(rdram, record, player::draw_flags) &= ~flag_backpedal;
    return had;
}

void latch_target_buttons(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t controller = field(rdram, record, player::controller) & 3;
    field(rdram, record, player::ctl_flags) =
        controller_byte(call_with(rdram, ctx, func_80276ED8), controller) & held_buttons;
}

void latch_controller(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t controller = field(rdram, record, player::controller) & 3;
    field(rdram, record, player::stick_zone) = controller_byte(call_with(rdram, ctx, func_80276ECC), controller);
    uint32_t buttons = controller_byte(call_with(rdram, ctx, func_80276ED8), controller) & held_buttons;
    const uint32_t system = call_with(rdram, ctx, func_80276EF8);
    uint32_t extra = (system >> (4 * controller + 4)) & 1;
    const uint32_t second = (system >> (controller + 20)) & 1;
    if (extra != 0)
        buttons &= ~controller_byte(call_with(rdram, ctx, func_80276EE8), controller);
    extra |= (call_with(rdram, ctx, func_80276F20) >> (4 * controller + 4)) & 0xF;
    // The low half holds the buttons, bits 16 to 19 the merged nibble and bit 20 the second system
    // bit, so `event_flags` reports new presses of these too.
    field(rdram, record, player::ctl_flags) = buttons | (((second << 4) | extra) << 16);
}

void age_counters(uint8_t* rdram, uint32_t record, bool had_backpedal) {
    uint32_t& flags = field(rdram, record, player::draw_flags);
    // A bit found here was set again after `shift_input_history` cleared it, so the hold restarts
    // at 20. Otherwise the bit is restored while time remains: with a frame step of 2, for nine
    // more ticks (18 down to 2), and it stays off on the tenth.
    if ((flags & flag_backpedal) != 0) {
        field(rdram, record, player::backpedal_ticks) = backpedal_hold;
    } else if (had_backpedal) {
        const int32_t left = signed_field(rdram, record, player::backpedal_ticks) - signed_word(rdram, frame_step);
        if (left > 0) {
            field(rdram, record, player::backpedal_ticks) = static_cast<uint32_t>(left);
            flags |= flag_backpedal;
        } else {
            field(rdram, record, player::backpedal_ticks) = 0;
        }
    }
    const uint32_t buttons = field(rdram, record, player::ctl_flags);
    field(rdram, record, player::event_flags) = buttons & ~field(rdram, record, player::ctl_flags_prev);

    if (count_down(rdram, record, player::hit_aux))
        field(rdram, record, player::hit_kind) = 0;
    if (count_down(rdram, record, player::script_value))
        flags &= ~flag_script_value;
    if (count_down(rdram, record, player::delay_timer))
        flags |= flag_min_speed;
    count_down(rdram, record, player::ball_cooldown);

    // Saves the previous turbo state before the branch below rewrites it.
    flags = (flags & ~flag_turbo_before) | ((flags & flag_turbo) != 0 ? flag_turbo_before : 0);
    const uint32_t controller = field(rdram, record, player::controller);
    // The computer test has to come first: its controller value masked with 3 would otherwise pick
    // the fourth port's meter.
    const bool turbo_left = controller == computer || target_of_pass(rdram, record, false) ||
                            read_float(rdram, turbo_meters + turbo_meter_stride * (controller & 3)) > 0.0f;
    if ((buttons & turbo_button) != 0 && turbo_left) {
        flags |= flag_turbo;
        count_release(rdram, record, player::b54, true);
    } else {
        flags &= ~flag_turbo;
        count_release(rdram, record, player::b54, false);
    }
    count_release(rdram, record, player::b7c, (buttons & first_button) != 0);
    count_release(rdram, record, player::b80, (buttons & second_button) != 0);
}

bool keep_on_field(uint8_t* rdram, uint32_t record) {
    if (field_steps_skipped(rdram, record))
        return false;
    float& x = real(rdram, record, player::pos_x);
    float& z = real(rdram, record, player::pos_z);
    z = std::clamp(z, -field_z, field_z);
    x = std::clamp(x, -field_x, field_x);
    // Move 0x37 counts as standing even while the off-feet bit is set.
    const bool on_feet = (field(rdram, record, player::anim_flags) & off_feet) == 0 ||
                         field(rdram, record, player::anim_move) == standing_move;
    if (!on_feet || word(rdram, play_state) != phase_live ||
        team_option(rdram, boundary_push_off, field(rdram, record, player::team) & 1))
        return false;
    // Both axes are worked out before the results are combined; with the calls inside the `||`, a
    // sideline push would skip the end-line one.
    const bool across = push_inside(z, real(rdram, record, player::vel_z), sideline);
    const bool along = push_inside(x, real(rdram, record, player::vel_x), end_line);
    return across || along;
}

void move_and_test(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const float step = static_cast<float>(signed_word(rdram, frame_step));
    float& vx = real(rdram, record, player::vel_x);
    float& vz = real(rdram, record, player::vel_z);
    if (!field_steps_skipped(rdram, record)) {
        float& y = real(rdram, record, player::pos_y);
        float& vy = real(rdram, record, player::vel_y);
        real(rdram, record, player::pos_x) += vx * step;
        real(rdram, record, player::pos_z) += vz * step;
        // Height must use the old vertical speed, before the next line lowers it. As 0.04 is half
        // of 0.08, the path in the air doesn't depend on step size: from speed v, one step of 2
        // and two steps of 1 both give y + 2v - 0.16.
        y = y + vy * step - fall * step * step;
        vy -= fall_speed * step;
        if (y <= 0.0f) {
            y = 0.0f;
            vy = 0.0f;
        }
    }
    float& friction = real(rdram, record, player::ground_friction);
    if (friction != 0.0f) {
        const float speed = std::sqrt(vx * vx + vz * vz);
        // Coming to rest also clears the friction, so a later slide needs it set again. This
        // branch also keeps a zero speed out of the divisions below.
        if (speed < resting_speed || speed < friction) {
            vx = 0.0f;
            vz = 0.0f;
            friction = 0.0f;
        } else {
            const float factor = read_float(rdram, friction_factors + 4 * word(rdram, sky_set));
            vx -= friction * vx / speed * factor * step;
            vz -= friction * vz / speed * factor * step;
        }
    }
    // The bit is set before the call and taken back on a result of 0; the test runs after the
    // motion, so it sees the new position.
    field(rdram, record, player::draw_flags) |= flag_on_field;
    if (call_with(rdram, ctx, ovl_a_func_802FA884, record) == 0)
        field(rdram, record, player::draw_flags) &= ~flag_on_field;
}

} // namespace ovl_a
