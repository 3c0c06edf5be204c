// One figure of the edited play on the panel: its start marker, a picture
// for every path point, a coloured segment between each two points and a box
// for every action a point carries. The figure under edit blinks where the
// user is working: its marker while the start is moved, else the point.
#include "editor_sprites.hpp"
#include "grid_screen.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

#include <array>

using namespace ovl_b;

namespace {

constexpr uint32_t role_two_mode_size = 36;
constexpr uint32_t other_mode_size = 84;
constexpr int32_t other_marker_count = 7;
constexpr uint32_t picture_entry_size = 12;
constexpr uint32_t normal_picture = 0;
constexpr uint32_t blink_picture = 4;
constexpr uint32_t dimmed_picture = 8;
constexpr uint32_t role_two = 2;

constexpr uint32_t point_kind_bits = 14;
constexpr uint32_t raised_point_bits = 0x3F00;
constexpr float raised_point_lift = 18.0f;
constexpr uint32_t action_bit = 0x200;
constexpr uint32_t action_kind_bits = 11;

// The lead figure's two extra pictures, dimmed while another figure is
// edited.
constexpr uint32_t lead_pictures = 0x0A00006F;
constexpr uint32_t dimmed_lead_pictures = 0x0A00006D;
constexpr uint32_t lead_picture_count = 2;
constexpr float lead_z = 12.0f;

constexpr float marker_z = 9.5f;
constexpr float dimmed_marker_z = 9.7f;
constexpr float edited_marker_z = 9.3f;
constexpr float point_z = 9.5f;
constexpr float dimmed_point_z = 9.8f;
constexpr float segment_z = 9.6f;
constexpr float dimmed_segment_z = 10.0f;

constexpr uint32_t edited_colour = 0x00FFA000;
constexpr uint32_t grey = 0x00969696;
// The colours of the first five figures after the leads: green, blue, red,
// yellow, purple.
constexpr uint32_t figure_colours[] = {0x0000FF00, 0x000000FF, 0x00FF0000, 0x00FFFF00, 0x008100BD};

// Frame: the calls' argument slots, then the figure, the marker state, the picture entry, the point, its picture object, a
// counter of the lead pictures and the segment or box record.
constexpr uint32_t frame_size = outgoing_area + 0x20;
constexpr uint32_t frame_figure = outgoing_area;
constexpr uint32_t frame_state = outgoing_area + 4;
constexpr uint32_t frame_entry = outgoing_area + 8;
constexpr uint32_t frame_point = outgoing_area + 12;
constexpr uint32_t frame_object = outgoing_area + 16;
constexpr uint32_t frame_lead = outgoing_area + 20;
constexpr uint32_t frame_record = outgoing_area + 24;

uint32_t point_address(uint8_t* rdram, dideve_context* ctx, uint32_t point) {
    return figure_path(play_edit_buffer, frame_word(rdram, ctx, frame_figure)) + player_path::point_size * point;
}

bool state_has(uint8_t* rdram, dideve_context* ctx, uint32_t bit) {
    return (frame_word(rdram, ctx, frame_state) & bit) != 0;
}

// The figures after the leads count from the first non-lead; a damaged
// play with leads after it would count below the table, and reads its
// nearest entry instead.
uint32_t marker_entry(uint8_t* rdram, uint32_t figure, uint32_t mode) {
    if (byte(rdram, play_edit_buffer + play_record::roles + figure) == role_two)
        return role_two_markers + role_two_mode_size * mode + picture_entry_size * figure;
    const int32_t after_leads = static_cast<int32_t>(figure) - as_signed(word(rdram, play_lead_count));
    const int32_t place = after_leads < 0                     ? 0
                          : after_leads >= other_marker_count ? other_marker_count - 1
                                                              : after_leads;
    return other_markers + other_mode_size * mode + picture_entry_size * static_cast<uint32_t>(place);
}

uint32_t segment_colour(uint8_t* rdram, dideve_context* ctx) {
    if (state_has(rdram, ctx, marker_state::edited))
        return edited_colour;
    if (state_has(rdram, ctx, marker_state::other_edited))
        return grey;
    const int32_t after_leads =
        static_cast<int32_t>(frame_word(rdram, ctx, frame_figure)) - as_signed(word(rdram, play_lead_count));
    return after_leads >= 0 && after_leads < static_cast<int32_t>(std::size(figure_colours))
               ? figure_colours[after_leads]
               : grey;
}

void set_picture_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t image, uint32_t point, float z, float lift) {
    const uint32_t address = point_address(rdram, ctx, point);
    set_owned_sprite_arguments(rdram, ctx, image, grid_screen(byte(rdram, address + player_path::x), grid_left),
                               grid_screen(byte(rdram, address + player_path::y), grid_bottom) + lift, z,
                               editor_sprite_flags, panel_owner);
}

// Blinks the picture object between the entry's normal and blink pictures.
void set_blink_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t entry = frame_word(rdram, ctx, frame_entry);
    main_segment::set_process_arguments(rdram, ctx, marker_blink_name, blink_process_id, 0x80308590,
                                        {frame_word(rdram, ctx, frame_object), word(rdram, entry + normal_picture),
                                         word(rdram, entry + blink_picture), blink_ticks});
}

// The next record of a panel list, or 0 when the list's `capacity` are all
// taken.
uint32_t next_record(uint8_t* rdram, uint32_t count_word, uint32_t records, uint32_t size, uint32_t capacity) {
    const uint32_t count = word(rdram, count_word);
    if (count >= capacity)
        return 0;
    word(rdram, count_word) = count + 1;
    return records + size * count;
}

// The segment from the point before to this one; 0 when none is left.
uint32_t add_segment(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record =
        next_record(rdram, path_segment_count, path_segments, path_segment::size, panel_drawing_capacity);
    if (record == 0)
        return 0;
    const uint32_t point = frame_word(rdram, ctx, frame_point);
    const uint32_t from = point_address(rdram, ctx, point - 1);
    const uint32_t to = point_address(rdram, ctx, point);
    word(rdram, record + path_segment::from_x) = byte(rdram, from + player_path::x);
    word(rdram, record + path_segment::from_y) = byte(rdram, from + player_path::y);
    word(rdram, record + path_segment::to_x) = byte(rdram, to + player_path::x);
    word(rdram, record + path_segment::to_y) = byte(rdram, to + player_path::y);
    write_float(rdram, record + path_segment::depth,
                state_has(rdram, ctx, marker_state::other_edited) ? dimmed_segment_z : segment_z);
    word(rdram, record + path_segment::colour) = segment_colour(rdram, ctx);
    return record;
}

// The action box of this point, from the kind of the point after it; 0
// when the point has none, when it is the path's last (no point follows
// it) or when the panel's boxes are all taken.
uint32_t add_action_box(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t point = frame_word(rdram, ctx, frame_point);
    if ((half(rdram, point_address(rdram, ctx, point) + player_path::point_flags) & action_bit) == 0 ||
        point + 1 >= player_path::points)
        return 0;
    const uint32_t kind =
        call_with(rdram, ctx, func_802502EC,
                  half(rdram, point_address(rdram, ctx, point + 1) + player_path::point_flags), action_kind_bits);
    if (kind == 0)
        return 0;
    const uint32_t record = next_record(rdram, action_box_count, action_boxes, action_box::size, action_box_capacity);
    if (record == 0)
        return 0;
    word(rdram, record + action_box::shape) = word(rdram, action_shapes + 4 * kind);
    word(rdram, record + action_box::figure) = frame_word(rdram, ctx, frame_figure);
    word(rdram, record + action_box::colour) = frame_word(rdram, ctx, frame_object);
    return record;
}

bool is_edited_point(uint8_t* rdram, dideve_context* ctx) {
    return state_has(rdram, ctx, marker_state::edited) &&
           word(rdram, edited_point) == frame_word(rdram, ctx, frame_point);
}

// Whether the picture just made is the edited point's and blinks; one the
// engine could not make (a kind without a picture) has nothing to blink.
bool blinks(uint8_t* rdram, dideve_context* ctx) {
    return is_edited_point(rdram, ctx) && frame_word(rdram, ctx, frame_object) != 0;
}

} // namespace

// a0 = the figure 0-6, a1 = the diagram mode 0 or 1.
extern "C" void ovl_b_func_80307734(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_80307734, 0x80307734) {
        {
            const uint32_t figure = low(ctx->r4);
            const uint32_t mode = low(ctx->r5);
            if (figure >= play_record::figures)
                return;
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_figure) = figure;
            frame_word(rdram, ctx, frame_state) = word(rdram, path_marker_state + 4 * figure);
            frame_word(rdram, ctx, frame_entry) = marker_entry(rdram, figure, mode);
        }
        {
            const uint32_t entry = frame_word(rdram, ctx, frame_entry);
            const bool edited = state_has(rdram, ctx, marker_state::edited);
            const bool dimmed = !edited && state_has(rdram, ctx, marker_state::other_edited);
            set_picture_arguments(rdram, ctx, word(rdram, entry + (dimmed ? dimmed_picture : normal_picture)), 0,
                                  edited   ? edited_marker_z
                                  : dimmed ? dimmed_marker_z
                                           : marker_z,
                                  0.0f);
        }
        QUARN_CALL(marker, func_8024D610);
        frame_word(rdram, ctx, frame_object) = low(ctx->r2);
        if (byte(rdram, play_edit_buffer + play_record::lead_figure) == frame_word(rdram, ctx, frame_figure)) {
            for (frame_word(rdram, ctx, frame_lead) = 0; frame_word(rdram, ctx, frame_lead) < lead_picture_count;
                 ++frame_word(rdram, ctx, frame_lead)) {
                {
                    const bool dimmed = !state_has(rdram, ctx, marker_state::edited) &&
                                        state_has(rdram, ctx, marker_state::other_edited);
                    set_picture_arguments(rdram, ctx,
                                          (dimmed ? dimmed_lead_pictures : lead_pictures) +
                                              frame_word(rdram, ctx, frame_lead),
                                          0, lead_z, 0.0f);
                }
                QUARN_CALL(lead, func_8024D610);
            }
        }
        frame_word(rdram, ctx, frame_point) = 0;
        if (blinks(rdram, ctx)) {
            set_blink_arguments(rdram, ctx);
            QUARN_CALL(marker_blink, func_802740D4);
        }

        for (frame_word(rdram, ctx, frame_point) = 1; frame_word(rdram, ctx, frame_point) < player_path::points;
             ++frame_word(rdram, ctx, frame_point)) {
            {
                const uint32_t point = frame_word(rdram, ctx, frame_point);
                const uint32_t address = point_address(rdram, ctx, point);
                if (byte(rdram, address + player_path::x) == 0)
                    break;
                const uint32_t flags = half(rdram, address + player_path::point_flags);
                const uint32_t entry =
                    point_pictures + picture_entry_size * call_with(rdram, ctx, func_802502EC, flags, point_kind_bits);
                frame_word(rdram, ctx, frame_entry) = entry;
                const bool dimmed =
                    !state_has(rdram, ctx, marker_state::edited) && state_has(rdram, ctx, marker_state::other_edited);
                set_picture_arguments(rdram, ctx, word(rdram, entry + (dimmed ? dimmed_picture : normal_picture)),
                                      point, dimmed ? dimmed_point_z : point_z,
                                      (flags & raised_point_bits) != 0 ? raised_point_lift : 0.0f);
            }
            QUARN_CALL(point, func_8024D610);
            frame_word(rdram, ctx, frame_object) = low(ctx->r2);
            if (blinks(rdram, ctx)) {
                set_blink_arguments(rdram, ctx);
                QUARN_CALL(point_blink, func_802740D4);
            }
            frame_word(rdram, ctx, frame_record) = add_segment(rdram, ctx);
            if (frame_word(rdram, ctx, frame_record) != 0) {
                set_panel_hook_arguments(rdram, ctx, segment_hook_name, frame_word(rdram, ctx, frame_record),
                                         0x80308EEC);
                QUARN_CALL(segment_hook, func_8027ACF0);
            }
            frame_word(rdram, ctx, frame_record) = add_action_box(rdram, ctx);
            if (frame_word(rdram, ctx, frame_record) != 0 && is_edited_point(rdram, ctx)) {
                main_segment::set_process_arguments(rdram, ctx, box_blink_name, blink_process_id, 0x8030CEC0,
                                                    {frame_word(rdram, ctx, frame_record), 0, 0, blink_ticks});
                QUARN_CALL(box_blink, func_802740D4);
            } else if (frame_word(rdram, ctx, frame_record) != 0) {
                set_panel_hook_arguments(rdram, ctx, action_box_hook_name, frame_word(rdram, ctx, frame_record),
                                         0x8030D5BC);
                QUARN_CALL(box_hook, func_8027ACF0);
            }
        }
        close_frame(ctx, frame_size);
    }
}

// The draw hook of one segment: its line on the canvas, none for a segment
// that starts where it ends.
extern "C" void ovl_b_func_80308EEC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    const int32_t from_x = as_signed(word(rdram, record + path_segment::from_x));
    const int32_t from_y = as_signed(word(rdram, record + path_segment::from_y));
    const int32_t to_x = as_signed(word(rdram, record + path_segment::to_x));
    const int32_t to_y = as_signed(word(rdram, record + path_segment::to_y));
    if (from_x == to_x && from_y == to_y)
        return;
    draw_grid_line(rdram, ctx, {grid_point_x(from_x, 0.0f), grid_point_y(from_y, 0.0f)},
                   {grid_point_x(to_x, 0.0f), grid_point_y(to_y, 0.0f)}, word(rdram, record + path_segment::colour));
}
