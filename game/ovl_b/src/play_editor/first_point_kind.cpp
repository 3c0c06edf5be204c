// The kind of a figure's first path point: the point opens on top of the
// start, a three-line list beside it offers its kinds, and a kind that goes
// on to a route end hands over to the route-end action picker.
#include "choice_screen.hpp"
#include "help_box.hpp"

#include <ovl_b/functions.hpp>
#include <ovl_b/play_editor_names.hpp>

#include <main_segment/engine_calls.hpp>
#include <main_segment/flow_functions.hpp>
#include <main_segment/functions.hpp>
#include <main_segment/names.hpp>

#include <resumable/resumable.hpp>

#include "../ovl_b_code.hpp"

using namespace ovl_b;

namespace {

// Runs one list choice from start to finish inside a resumable call. The entry routine keeps its
// state in frame words, and the small helpers read those words afresh, so they work only once the
// frame is open and filled. The list's place is worked out once, before the pictures and help that
// are set from it. Each accepted press rewrites the point's flags and calls the panel again, so
// the choice takes effect while the user moves, and select just ends the loop.
constexpr uint32_t kinds = 3;
// A kind with this flag goes on to the route-end picker; a point that has
// it opens on the list's second line.
constexpr uint16_t route_end_flag = 0x200;
constexpr uint32_t route_end_line = 1;

// The screen's data by mode: mode 1 places a figure in both axes, any
// other mode only across.
struct KindList {
    uint32_t kinds;
    uint32_t instructions;
    uint32_t help_texts;
    uint32_t back;
    uint32_t front;
    uint32_t highlight;
};
constexpr KindList both_axes{0x8032F524, 0x8032F644, 0x8032F954, 0x0A000152, 0x0A000155, 0x0A000153};
constexpr KindList across_only{0x8032F530, 0x8032F650, 0x8032F97C, 0x0A0000A7, 0x0A0000AB, 0x0A0000A8};
constexpr uint32_t both_axes_mode = 1;

constexpr float back_z = 4.3f;
constexpr float front_z = 4.1f;
// Keep this between back_z and front_z, or the highlight no longer lies between the list's two
// pictures.
constexpr float highlight_z = 4.2f;
constexpr float line_step = 15.0f;
constexpr uint32_t list_owner = 0xC03;

constexpr uint32_t up = 0x01;
constexpr uint32_t down = 0x02;
constexpr uint32_t select_button = 0x10;
constexpr uint32_t move_cue = 0x57;
constexpr uint32_t select_cue = 0x5B;
constexpr uint32_t cue_volume = 0xFF;
constexpr uint32_t cue_priority = 15;

// Frame: the calls' argument slots, the path, the point's index, the mode,
// the list's place (two floats), the line chosen, whether the user
// answered, the highlight, the buttons of the tick, the help line being
// printed and the help box's description.
constexpr uint32_t frame_path = outgoing_area;
constexpr uint32_t frame_index = frame_path + 4;
constexpr uint32_t frame_mode = frame_path + 8;
// The place is two floats stored as raw bits, so it is read through bits_float and written through
// float_bits.
constexpr uint32_t frame_x = frame_path + 12;
constexpr uint32_t frame_y = frame_path + 16;
constexpr uint32_t frame_line = frame_path + 20;
constexpr uint32_t frame_answered = frame_path + 24;
constexpr uint32_t frame_highlight = frame_path + 28;
constexpr uint32_t frame_buttons = frame_path + 32;
constexpr uint32_t frame_help_line = frame_path + 36;
constexpr uint32_t frame_help = frame_path + 40;
// The offsets above are counted from frame_path by hand; a new word means moving frame_help, the
// last block, and the size follows it.
constexpr uint32_t frame_size = frame_help + 4 * help_box::frame_words + 4;

// The mode is looked up on each use, so the result holds on either side of a resumable call once
// frame_mode is written.
const KindList& list(uint8_t* rdram, dideve_context* ctx) {
    return frame_word(rdram, ctx, frame_mode) == both_axes_mode ? both_axes : across_only;
}
uint32_t point_address(uint8_t* rdram, dideve_context* ctx) {
    return frame_word(rdram, ctx, frame_path) + player_path::point_size * frame_word(rdram, ctx, frame_index);
}
uint16_t& point_flags(uint8_t* rdram, dideve_context* ctx) {
    return half(rdram, point_address(rdram, ctx) + player_path::point_flags);
}
uint32_t kind_value(uint8_t* rdram, dideve_context* ctx, uint32_t line) {
    return word(rdram, list(rdram, ctx).kinds + 4 * line);
}

// The list beside the point's cell: right of points up to the centre
// column, left of the others, and kept on the screen.
void place_list(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t point = point_address(rdram, ctx);
    const uint32_t sp = low(ctx->r29);
    const uint8_t column = byte(rdram, point + player_path::x);
    call_with(rdram, ctx, ovl_b_func_80308FD0, sp + frame_x, sp + frame_y, column, byte(rdram, point + player_path::y));
    const float x = bits_float(frame_word(rdram, ctx, frame_x));
    const float y = bits_float(frame_word(rdram, ctx, frame_y));
    // The centre column itself sends the list right: x 100 becomes 185 there, and 25 in a column
    // past the centre.
    frame_word(rdram, ctx, frame_x) = float_bits(column <= edit_grid::centre_column ? x + 85.0f : x - 75.0f);
    // Three bands of height: y 100 gives the fixed 150, y 200 gives 270 and y 300 gives 230.
    frame_word(rdram, ctx, frame_y) = float_bits(y < 125.0f ? 150.0f : y < 225.0f ? y + 70.0f : y - 70.0f);
}

// Needs the place that place_list leaves. With y 150 the four text lines go to 174, 162, 142 and
// 129.
void keep_list_help(uint8_t* rdram, dideve_context* ctx) {
    const float x = bits_float(frame_word(rdram, ctx, frame_x)) - 190.0f;
    const float y = bits_float(frame_word(rdram, ctx, frame_y));
    const auto line = [y](float offset) { return truncate_to_word(y + offset); };
    keep_help_box(
        rdram, ctx, frame_help,
        {x, y, 1.8f, 1.6f, {line(24.0f), line(12.0f), line(-8.0f), line(-21.0f)}, list(rdram, ctx).help_texts});
}

void set_list_sprite_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t image, float y, float z) {
    set_owned_sprite_arguments(rdram, ctx, image, bits_float(frame_word(rdram, ctx, frame_x)), y, z,
                               editor_sprite_flags, list_owner);
}

void set_cue(uint8_t* rdram, dideve_context* ctx, uint32_t cue) {
    main_segment::set_cue_arguments(rdram, ctx, main_segment::menu_bank_name, cue, cue_volume,
                                    choice_screen::pan_centre, cue_priority);
}

} // namespace

// a0 = the figure's path, a1 = the new point (1-7), a2 = the mode of the
// start-point screen. A point outside 1-7 is refused, untouched.
extern "C" void ovl_b_func_8030B57C(uint8_t* rdram, dideve_context* ctx) {
    // What must last past a QUARN_CALL sits in frame words; the few locals are held in inner
    // blocks that contain no such call. Keep new locals the same way.
    QUARN_RESUMABLE(ovl_b_func_8030B57C, 0x8030B57C) {
        {
            const uint32_t path = low(ctx->r4);
            const uint32_t index = low(ctx->r5);
            const uint32_t mode = low(ctx->r6);
            // Tested before open_frame, so this return has no frame to close. The index is
            // unsigned, so a negative argument counts as a large one and is refused too.
            if (index == 0 || index >= player_path::points)
                return;
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_path) = path;
            frame_word(rdram, ctx, frame_index) = index;
            frame_word(rdram, ctx, frame_mode) = mode;
            frame_word(rdram, ctx, frame_answered) = 0;
            frame_word(rdram, ctx, frame_highlight) = 0;
            // The point opens on the start: its column and row together.
            half(rdram, point_address(rdram, ctx) + player_path::x) = half(rdram, path + player_path::x);
            // Reads the point's old flags, which the next line replaces; in the other order the
            // earlier kind could not choose the opening line.
            frame_word(rdram, ctx, frame_line) = (point_flags(rdram, ctx) & route_end_flag) != 0 ? route_end_line : 0;
            // The opening line's kind is stored before any press, so confirming at once keeps it.
            point_flags(rdram, ctx) = static_cast<uint16_t>(kind_value(rdram, ctx, frame_word(rdram, ctx, frame_line)));
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_mode));
        QUARN_CALL(first_panel, ovl_b_func_803074B4);
        place_list(rdram, ctx);
        set_list_sprite_arguments(rdram, ctx, list(rdram, ctx).back, bits_float(frame_word(rdram, ctx, frame_y)),
                                  back_z);
        QUARN_CALL(list_back, func_8024D610);
        set_list_sprite_arguments(rdram, ctx, list(rdram, ctx).front, bits_float(frame_word(rdram, ctx, frame_y)),
                                  front_z);
        QUARN_CALL(list_front, func_8024D610);
        set_arguments(ctx, help_box::text_owner, 0xFFFFFFFF);
        QUARN_CALL(old_help_texts_gone, func_8027A010);
        set_arguments(ctx, help_box::sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(old_help_gone, func_80278088);
        keep_list_help(rdram, ctx);
        set_help_frame_arguments(rdram, ctx, frame_help);
        QUARN_CALL(help_frame, func_8024D610);
        // r2 is the result of the call just made; another call in between would replace it.
        stretch_help_frame(rdram, ctx, frame_help, low(ctx->r2));
        for (frame_word(rdram, ctx, frame_help_line) = 0; frame_word(rdram, ctx, frame_help_line) < help_box::lines;
             ++frame_word(rdram, ctx, frame_help_line)) {
            set_help_line_arguments(rdram, ctx, frame_help, frame_word(rdram, ctx, frame_help_line));
            QUARN_CALL(help_line, func_8027A374);
        }

        // Each pass makes the highlight, waits for a press and stores the kind. Only select ends
        // the loop, so there is no way to back out to the earlier flags.
        while (frame_word(rdram, ctx, frame_answered) == 0) {
            if (frame_word(rdram, ctx, frame_highlight) != 0) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_highlight));
                QUARN_CALL(highlight_gone, func_80277DE0);
            }
            // With y 150 the three lines put the highlight at 149, 134 and 119.
            set_list_sprite_arguments(rdram, ctx, list(rdram, ctx).highlight,
                                      bits_float(frame_word(rdram, ctx, frame_y)) -
                                          line_step * static_cast<float>(frame_word(rdram, ctx, frame_line)) - 1.0f,
                                      highlight_z);
            QUARN_CALL(highlight, func_8024D610);
            frame_word(rdram, ctx, frame_highlight) = low(ctx->r2);
            set_arguments(ctx, word(rdram, list(rdram, ctx).instructions + 4 * frame_word(rdram, ctx, frame_line)));
            QUARN_CALL(instructions, ovl_b_func_803068DC);
            do {
                set_arguments(ctx, 1);
                QUARN_CALL(tick, process_sleep);
                frame_word(rdram, ctx, frame_buttons) = user_presses(rdram) & (up | down | select_button);
            } while (frame_word(rdram, ctx, frame_buttons) == 0);

            // Select wins over a direction pressed in the same tick, so the confirmed line is the
            // highlighted one.
            if ((frame_word(rdram, ctx, frame_buttons) & select_button) != 0) {
                frame_word(rdram, ctx, frame_answered) = 1;
                set_cue(rdram, ctx, select_cue);
                QUARN_CALL(select_cue, func_8027BF6C);
            } else {
                {
                    const uint32_t line = frame_word(rdram, ctx, frame_line);
                    frame_word(rdram, ctx, frame_line) = (frame_word(rdram, ctx, frame_buttons) & up) != 0
                                                             ? (line == 0 ? kinds : line) - 1
                                                             : (line + 1) % kinds;
                }
                set_cue(rdram, ctx, move_cue);
                QUARN_CALL(move_cue, func_8027BF6C);
            }
            {
                const uint32_t value = kind_value(rdram, ctx, frame_word(rdram, ctx, frame_line));
                // Compares with the flags still in the point, so it must come before the store.
                // The mark is set only for a nonzero kind that shares no bit with the old flags;
                // after select the line has not moved and the same value is written back.
                if (value != 0 && (point_flags(rdram, ctx) & value) == 0)
                    word(rdram, play_changed) = 1;
                point_flags(rdram, ctx) = static_cast<uint16_t>(value);
            }
            set_arguments(ctx, frame_word(rdram, ctx, frame_mode));
            QUARN_CALL(panel, ovl_b_func_803074B4);
        }

        // The last highlight is still up here; it was made under list_owner like the back and
        // front, so it gets no call of its own.
        set_arguments(ctx, list_owner, 0xFFFFFFFF);
        QUARN_CALL(list_gone, func_80278088);
        set_arguments(ctx, help_box::sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(help_gone, func_80278088);
        set_arguments(ctx, help_box::text_owner, 0xFFFFFFFF);
        QUARN_CALL(help_texts_gone, func_8027A010);
        // The flags already hold the confirmed kind, so they decide the hand-over. For point 3 the
        // picker is given 4.
        if ((point_flags(rdram, ctx) & route_end_flag) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_path), frame_word(rdram, ctx, frame_index) + 1);
            QUARN_CALL(route_end, ovl_b_func_8030CAF8);
        }
        close_frame(ctx, frame_size);
    }
}
