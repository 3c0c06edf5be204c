// The slot-marker process: each frame every slot in play points at the
// player it steers, with a pointer beside him while he is in the picture,
// or with an arrow at the edge of the screen turned toward him while he is
// not.
#include "slot_hud.hpp"

#include <resumable/resumable.hpp>

#include <bit>
#include <cmath>

using namespace ovl_a;
using namespace ovl_a::slot_hud;

namespace {

// How long the markers stay up after a play state starts (ticks), by the
// first period and later ones, and after the slot's player changed.
constexpr int32_t set_up_hold_first = 171;
constexpr int32_t set_up_hold_later = 200;
constexpr int32_t onside_hold_first = 684;
constexpr int32_t onside_hold_later = 513;
constexpr int32_t change_hold_first = 171;
constexpr int32_t change_hold_later = 114;
constexpr int32_t no_hold = -1;

constexpr uint32_t ball_kind_pass = 0;
constexpr uint32_t ball_kind_kickoff = 3;
constexpr float kickoff_ball_low = 10.0f;

// The edge test: a player is in the picture when his depth, a little
// shortened, reaches past both sides' limits; a little lengthened it only
// decides whether the arrow shows.
constexpr float width_factor = std::bit_cast<float>(0x3BDDDDDFu);
constexpr float in_picture_depth = 0.96f;
constexpr float near_edge_depth = 1.05f;
constexpr float least_depth = 10.0f;

constexpr float screen_middle_y = 192.0f;
constexpr float edge_margin = 30.0f;
constexpr float bottom_edge = 354.0f;
constexpr float arrow_reach = 162.0f;
constexpr float diagonal_degrees = 45.0f;
constexpr float pointer_stretch_x = 1.3f;
constexpr float pointer_stretch_y = 1.15f;
constexpr float pointer_gap = 15.0f;
constexpr float side_pointer_shift = 30.0f;

// The draw record's anchor of the image.
constexpr uint32_t draw_anchor_x = 0x14;
constexpr uint32_t draw_anchor_y = 0x16;
constexpr uint32_t rotation = main_segment::sprite::channel_values[5];
constexpr uint32_t arrow_class = 0x708;
// The arrow's mirror flags, a quarter turn each.
constexpr uint32_t quarter_flips[4] = {8, 24, 16, 0};

// The frame: the slot, the hold value of the frame, the first-period flag
// and the camera's distance as the frame found it.
constexpr uint32_t frame_size = outgoing_area + 0x10;
constexpr uint32_t frame_slot = outgoing_area;
constexpr uint32_t frame_hold = outgoing_area + 0x04;
constexpr uint32_t frame_first_period = outgoing_area + 0x08;
constexpr uint32_t frame_camera_distance = outgoing_area + 0x0C;

struct Marker {
    uint8_t* rdram;
    uint32_t slot;
    uint32_t& field(uint32_t offset) const { return marker_word(rdram, slot, offset); }
    float real(uint32_t offset) const { return read_float(rdram, slot_markers + slot_marker_size * slot + offset); }
    uint32_t arrow() const { return field(slot_marker::arrow); }
    uint32_t pointer() const { return field(slot_marker::pointer); }
    uint32_t team() const { return word(rdram, field(slot_marker::player_record) + player::team); }
};

uint32_t draw_record(uint8_t* rdram, uint32_t sprite) {
    return word(rdram, sprite + main_segment::sprite::extension_address);
}

void set_anchor(uint8_t* rdram, uint32_t sprite, uint32_t field, float value) {
    half(rdram, draw_record(rdram, sprite) + field) = static_cast<uint16_t>(truncate_to_word(value));
}

float screen_width_of(uint8_t* rdram) { return read_float(rdram, screen_width); }

bool first_period(uint8_t* rdram) { return word(rdram, period_index) == 0; }

int32_t change_hold(uint8_t* rdram) { return first_period(rdram) ? change_hold_first : change_hold_later; }

void hold_at_least(const Marker& marker, int32_t hold) {
    if (as_signed(marker.field(slot_marker::hold)) < hold)
        marker.field(slot_marker::hold) = static_cast<uint32_t>(hold);
}

// The hold value of the frame by the play's state; the markers' off bits
// are cleared while a play is set up.
void start_frame(uint8_t* rdram, dideve_context* ctx) {
    frame_word(rdram, ctx, frame_camera_distance) = word(rdram, camera_distance);
    int32_t hold = 0;
    switch (word(rdram, play_state)) {
    case 0:
    case phase_set_up:
        hold = first_period(rdram) ? set_up_hold_first : set_up_hold_later;
        for (uint32_t slot = 0; slot < slots; ++slot)
            marker_word(rdram, slot, slot_marker::flags) &= ~marker_flag::off;
        break;
    case phase_over:
        hold = no_hold;
        frame_word(rdram, ctx, frame_first_period) = 1;
        break;
    case phase_match_over:
        hold = no_hold;
        break;
    case phase_onside:
        hold = first_period(rdram) ? onside_hold_first : onside_hold_later;
        break;
    default:
        break;
    }
    frame_word(rdram, ctx, frame_hold) = static_cast<uint32_t>(hold);
}

void count_hold(uint8_t* rdram, dideve_context* ctx, const Marker& marker) {
    const int32_t hold = as_signed(frame_word(rdram, ctx, frame_hold));
    int32_t counter = as_signed(marker.field(slot_marker::hold));
    if (frame_word(rdram, ctx, frame_first_period) == 0)
        counter = 1;
    else if (hold > counter)
        counter = hold;
    else if (counter != 0)
        counter -= 1;
    if (hold < 0 || counter < 0)
        counter = 0;
    marker.field(slot_marker::hold) = static_cast<uint32_t>(counter);
}

// The arrow at the screen's edge, turned toward the player outside the
// picture.
void place_arrow(const Marker& marker, float near_limit, float distance) {
    uint8_t* const rdram = marker.rdram;
    const float width = screen_width_of(rdram);
    const float x = marker.real(slot_marker::view_x);
    const float y = marker.real(slot_marker::view_y);
    const float depth = marker.real(slot_marker::view_depth);
    float reach = depth;
    if (depth < near_limit) {
        const float side = y > 0.0f ? 1.0f : -1.0f;
        reach = std::fabs(y * distance / (y + side * (distance - depth) * screen_middle_y / width));
    }
    const float a = (y / reach) * width;
    const float b = (-x / reach) * width;
    const uint32_t arrow = marker.arrow();
    float arrow_x = 0.0f;
    float arrow_y = 0.0f;
    float turn = 0.0f;
    if (std::fabs(b) < std::fabs(a)) {
        const float r = b / a;
        turn = r * diagonal_degrees;
        if (a < 0.0f) {
            arrow_y = edge_margin;
            arrow_x = width * 0.5f - r * arrow_reach;
        } else {
            arrow_y = bottom_edge;
            arrow_x = width * 0.5f + r * arrow_reach;
            turn += 180.0f;
        }
    } else {
        const float r = a / b;
        turn = r * -diagonal_degrees + (b < 0.0f ? 90.0f : 270.0f);
        if (b < 0.0f) {
            arrow_x = edge_margin;
            arrow_y = screen_middle_y - (width * 0.5f - edge_margin) * r;
        } else {
            arrow_x = width - edge_margin;
            arrow_y = screen_middle_y + (width * 0.5f - edge_margin) * r;
        }
        // Beyond the top or bottom the arrow slides along that edge.
        if (arrow_y < edge_margin || arrow_y > bottom_edge) {
            arrow_y = a < 0.0f ? edge_margin : bottom_edge;
            arrow_x = a < 0.0f ? width * 0.5f - b * arrow_reach / a : width * 0.5f + b * arrow_reach / a;
        }
    }
    write_float(rdram, arrow + rotation, turn);
    write_float(rdram, arrow + main_segment::sprite::x, arrow_x);
    write_float(rdram, arrow + main_segment::sprite::y, arrow_y);
    if (half(rdram, draw_record(rdram, arrow) + draw_anchor_y) != 0)
        return;
    set_anchor(rdram, arrow, draw_anchor_y, marker.real(slot_marker::arrow_anchor_y));
    set_anchor(rdram, marker.pointer(), draw_anchor_x, marker.real(slot_marker::pointer_anchor_x));
    set_anchor(rdram, marker.pointer(), draw_anchor_y, marker.real(slot_marker::pointer_anchor_y));
}

enum class Pose { down, quarter, three_quarters };

// The pointer beside the player: down over him, or to his side toward the
// goal his team attacks.
void place_pointer(const Marker& marker, Pose pose) {
    uint8_t* const rdram = marker.rdram;
    const uint32_t arrow = marker.arrow();
    const uint32_t pointer = marker.pointer();
    const float arrow_anchor_y = marker.real(slot_marker::arrow_anchor_y);
    const float pointer_x = marker.real(slot_marker::pointer_anchor_x);
    const float pointer_y = marker.real(slot_marker::pointer_anchor_y);
    float dx = 0.0f;
    float dy = 0.0f;
    switch (pose) {
    case Pose::down:
        write_float(rdram, arrow + rotation, 0.0f);
        set_anchor(rdram, arrow, draw_anchor_y, 0.0f);
        set_anchor(rdram, pointer, draw_anchor_x, pointer_x);
        set_anchor(rdram, pointer, draw_anchor_y, pointer_y - arrow_anchor_y + pointer_gap);
        dy = -12.0f;
        break;
    case Pose::quarter:
        write_float(rdram, arrow + rotation, 90.0f);
        set_anchor(rdram, pointer, draw_anchor_x, pointer_x + arrow_anchor_y - side_pointer_shift);
        set_anchor(rdram, arrow, draw_anchor_y, 0.0f);
        set_anchor(rdram, pointer, draw_anchor_y, pointer_y);
        dx = 25.0f;
        dy = 40.0f;
        break;
    case Pose::three_quarters:
        write_float(rdram, arrow + rotation, 270.0f);
        set_anchor(rdram, pointer, draw_anchor_x, pointer_x - arrow_anchor_y + pointer_gap);
        set_anchor(rdram, arrow, draw_anchor_y, 0.0f);
        set_anchor(rdram, pointer, draw_anchor_y, pointer_y);
        dx = -40.0f;
        dy = 40.0f;
        break;
    }
    const float width = screen_width_of(rdram);
    const uint32_t record = marker.field(slot_marker::player_record);
    const float seen_x = read_float(rdram, record + player::screen_x);
    const float seen_y = read_float(rdram, record + player::screen_y);
    write_float(rdram, arrow + main_segment::sprite::x,
                width * 0.5f + (dx + seen_x - width * 0.5f) * pointer_stretch_x);
    const float lowered = screen_middle_y + (dy + seen_y - screen_middle_y) * pointer_stretch_y;
    write_float(rdram, arrow + main_segment::sprite::y,
                static_cast<float>(read_double(rdram, marker_bottom) - static_cast<double>(lowered)));
}

// Before a pass is caught, while the line of scrimmage is at most the yard
// the ball is thrown to, and after a forward pass, the pointer points down.
bool pointer_points_down(uint8_t* rdram) {
    if ((word(rdram, play_flags) & flag_forward_pass) != 0)
        return true;
    if (as_signed(word(rdram, ball_carrier)) >= 0 || word(rdram, play_state) != phase_live ||
        word(rdram, ball_mode) != ball_kind_pass)
        return false;
    const float target = read_float(rdram, ball + ball_field::land_x);
    const float from_goal = word(rdram, offense_team) == 0 ? half_field + target : half_field - target;
    return as_signed(word(rdram, scrimmage_yard)) <= truncate_to_word(from_goal * yards_per_unit);
}

Pose choose_pose(uint8_t* rdram, dideve_context* ctx, const Marker& marker) {
    if (pointer_points_down(rdram))
        return Pose::down;
    const uint32_t team = marker.team();
    if (frame_word(rdram, ctx, frame_first_period) != 0) {
        const uint32_t offence = word(rdram, offense_team);
        if (team != offence)
            return Pose::down;
        return offence == 0 ? Pose::three_quarters : Pose::quarter;
    }
    const uint32_t snap_offence = word(rdram, snap_offense_team);
    if (team != other_team(snap_offence))
        return Pose::down;
    return snap_offence == 1 ? Pose::three_quarters : Pose::quarter;
}

// Whether the player's place decides between the pointer and an edge
// arrow: always while a play runs and the display is on (but not while a
// kickoff is in the air for the kicking side), otherwise only while the
// markers are held up.
bool edge_tested(uint8_t* rdram, dideve_context* ctx, const Marker& marker) {
    const bool kickoff_in_air = word(rdram, ball_mode) == ball_kind_kickoff;
    if (word(rdram, slot_hud_enabled) != 0 && word(rdram, play_state) == phase_live &&
        !(kickoff_in_air && marker.team() == word(rdram, snap_offense_team) &&
          as_signed(word(rdram, ball_carrier)) < 0))
        return true;
    if (marker.field(slot_marker::hold) == 0)
        return false;
    return frame_word(rdram, ctx, frame_first_period) != 0 ||
           (kickoff_in_air && read_float(rdram, ball + ball_field::pos_y) <= kickoff_ball_low);
}

// Decides the slot's visibility (-1 hide, 0 leave, 1 show) and places its
// markers.
void decide_slot(uint8_t* rdram, dideve_context* ctx, const Marker& marker) {
    uint32_t& visibility = marker.field(slot_marker::visibility);
    visibility = static_cast<uint32_t>(-1);
    count_hold(rdram, ctx, marker);
    if (as_signed(marker.field(slot_marker::player_index)) < 0 || word(rdram, camera_markers_off) != 0 ||
        (marker.field(slot_marker::flags) & marker_flag::off) != 0 || as_signed(word(rdram, screen_handshake)) < 0)
        return;
    if (marker.field(slot_marker::player_index) != marker.field(slot_marker::seen_index) ||
        (marker.team() == word(rdram, offense_team) && word(rdram, play_state) == phase_live &&
         word(rdram, ball_mode) == ball_kind_pass))
        hold_at_least(marker, change_hold(rdram));
    const float width_part = screen_width_of(rdram) * width_factor;
    const float side_limit = static_cast<float>(static_cast<double>(std::fabs(marker.real(slot_marker::view_x))) *
                                                read_double(rdram, marker_side_factor));
    const float near_limit = static_cast<float>(static_cast<double>(width_part) *
                                                static_cast<double>(std::fabs(marker.real(slot_marker::view_y))));
    if (edge_tested(rdram, ctx, marker)) {
        const float depth = marker.real(slot_marker::view_depth);
        const auto reaches = [&](float d) { return d >= side_limit && d >= near_limit && d >= least_depth; };
        if (!reaches(depth * in_picture_depth)) {
            if (reaches(depth * near_edge_depth)) {
                visibility = 0;
            } else {
                visibility = 1;
                marker.field(slot_marker::flags) |= marker_flag::arrow_shown;
            }
            place_arrow(marker, near_limit, std::bit_cast<float>(frame_word(rdram, ctx, frame_camera_distance)));
            return;
        }
    }
    if ((marker.field(slot_marker::flags) & marker_flag::pointer_wanted) == 0)
        return;
    visibility = 1;
    if ((marker.field(slot_marker::flags) & marker_flag::arrow_shown) != 0) {
        hold_at_least(marker, change_hold(rdram));
        marker.field(slot_marker::flags) &= ~marker_flag::arrow_shown;
    }
    place_pointer(marker, choose_pose(rdram, ctx, marker));
}

// Shows or hides both markers as decided, sets them on whole pixels and
// sets the arrow's image and mirror flags by its turn; the image change's
// arguments are left for the caller.
void apply_slot(uint8_t* rdram, dideve_context* ctx, const Marker& marker) {
    const uint32_t arrow = marker.arrow();
    const uint32_t pointer = marker.pointer();
    const int32_t visibility = as_signed(marker.field(slot_marker::visibility));
    if (visibility != 0) {
        call_with(rdram, ctx, visibility < 0 ? func_802787A8 : func_802788A0, arrow);
        call_with(rdram, ctx, visibility < 0 ? func_802787A8 : func_802788A0, pointer);
    }
    const float x = static_cast<float>(truncate_to_word(read_float(rdram, arrow + main_segment::sprite::x)));
    const float y = static_cast<float>(truncate_to_word(read_float(rdram, arrow + main_segment::sprite::y)));
    write_float(rdram, arrow + main_segment::sprite::x, x);
    write_float(rdram, arrow + main_segment::sprite::y, y);
    write_float(rdram, pointer + main_segment::sprite::x, x);
    write_float(rdram, pointer + main_segment::sprite::y, y);
    const int64_t whole_turns = int64_t{truncate_to_word(read_float(rdram, arrow + rotation))} + 360;
    const int32_t turn = static_cast<int32_t>((whole_turns % 360 + 360) % 360);
    word(rdram, arrow + main_segment::sprite::flags) = quarter_flips[turn / 90];
    const int32_t eighth = turn / 45;
    const uint32_t images = word(rdram, marker_arrow_images + 4 * marker.slot);
    const uint32_t image = eighth % 2 != 0 ? 1 : (eighth == 2 || eighth == 6 ? 2 : 0);
    set_arguments(ctx, arrow, word(rdram, images + 4 * image), arrow_class);
}

// A slot whose marker sprites could not be made (0) is left alone: its
// markers would be written at address 0. Whether the arrow's image change
// is due.
bool place_slot(uint8_t* rdram, dideve_context* ctx) {
    const Marker marker{rdram, frame_word(rdram, ctx, frame_slot)};
    if (marker.arrow() == 0 || marker.pointer() == 0)
        return false;
    decide_slot(rdram, ctx, marker);
    apply_slot(rdram, ctx, marker);
    return true;
}

} // namespace

// The slot-marker process (id 0xF83): no arguments; it waits out the match's
// start and then runs until it is killed.
extern "C" void ovl_a_func_803094BC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803094BC, 0x803094BC) {
        open_frame(ctx, frame_size);
        while (word(rdram, play_state) == phase_match_start) {
            set_arguments(ctx, 1);
            QUARN_CALL(match_start, process_sleep);
        }
        frame_word(rdram, ctx, frame_first_period) = word(rdram, period_index);
        for (;;) {
            start_frame(rdram, ctx);
            for (frame_word(rdram, ctx, frame_slot) = 0; frame_word(rdram, ctx, frame_slot) < slots_in_play(rdram);
                 frame_word(rdram, ctx, frame_slot) += 1) {
                if (place_slot(rdram, ctx)) {
                    QUARN_CALL(arrow_image, func_8024D6B0);
                }
                marker_word(rdram, frame_word(rdram, ctx, frame_slot), slot_marker::seen_index) =
                    marker_word(rdram, frame_word(rdram, ctx, frame_slot), slot_marker::player_index);
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
    }
}
