// The button configuration screen: the three actions one above the other,
// each with the row of button pictures that produce it. Up and down choose
// an action, pressing a button moves it to or from that action, and Start
// rewrites the controller's button map from the three sets and hands back
// to the controller select.
#include "controller_chain.hpp"

#include <main_segment/menu_names.hpp>

using namespace main_segment;
using namespace main_segment::dropdown;
using namespace main_segment::controller_chain;

namespace {

constexpr uint32_t actions = 3;
// The map word that stands for each row's action. The sets are read from the map with these values
// on entry and written back with the same ones on exit, and label_formats follows the same row
// order.
constexpr uint32_t action_bits[actions] = {0x10, 0x20, 0x40};
constexpr uint32_t title_formats[3] = {0x802AC360, 0x802AC38C, 0x802AC3B4};
constexpr int32_t title_x = 256;
constexpr int32_t title_top = 324;
// Subtracted once per line, so the three title lines stand at y 324, 309 and 294.
constexpr int32_t title_step = 15;
constexpr float title_z = 98.0f;
constexpr uint32_t label_formats[actions] = {0x802AC3E0, 0x802AC3F4, 0x802AC408};
constexpr int32_t row_right = 64;
constexpr int32_t label_up = 152;
constexpr int32_t glyph_up = 116;
// Subtracted once per row from both the label and the picture height: with Y = 200 the labels are
// at y 352, 292 and 232, and their pictures 36 below them at 316, 256 and 196.
constexpr int32_t row_step = 60;
constexpr float screen_z = 39.0f;
constexpr float glyph_z = 40.0f;
constexpr uint32_t left_marker = 0x0A00058F;
constexpr uint32_t right_marker = 0x0A00058E;
constexpr int32_t left_marker_left = 5;
constexpr int32_t right_marker_right = 115;
constexpr int32_t marker_up = 150;
constexpr uint32_t settle_ticks = 2;

// Button status words: one of these buttons alone, and Start alone.
constexpr uint32_t accepted_buttons[5] = {0x8000, 0x4000, 0x2000, 0x0020, 0x0010};
constexpr uint32_t start_button = 0x1000;
// Limits adding only; a set read from the map may already be empty or larger than this.
constexpr uint32_t most_buttons = 3;

constexpr uint32_t toggle_cue = 0x1B;
constexpr uint32_t toggle_volume = 0xB4;
constexpr uint32_t button_cue_control = 10;

// Frame offsets. Whatever is needed after a QUARN_CALL is kept in these words and not in a C++
// local, loop counters included. The space below 0x20 is left to outgoing arguments, such as the
// fifth one at sp+0x10.
constexpr uint32_t screen_size = 0x70;
// This word and the next three must stay adjacent and in this order, because entry copies {c, k,
// X, Y} into them with one loop.
constexpr uint32_t screen_controller = 0x20; // c, whose controller drives the screen
constexpr uint32_t screen_configured = 0x24; // k, whose map is set
constexpr uint32_t screen_x = 0x28;
constexpr uint32_t screen_y = 0x2C;
constexpr uint32_t screen_tag = 0x30;
constexpr uint32_t screen_owner = 0x34;
constexpr uint32_t screen_action = 0x38; // the selected action row
constexpr uint32_t screen_previous = 0x3C;
constexpr uint32_t screen_buttons = 0x40;
constexpr uint32_t screen_done = 0x44;
// One word per row at 0x48, 0x4C and 0x50, indexed by row number; a fourth action would run into
// screen_markers.
constexpr uint32_t screen_masks = 0x48;   // m0, m1, m2
constexpr uint32_t screen_markers = 0x54; // two sprites
// Shared by the drawing and deleting loops, which therefore must not be nested.
// set_glyph_row_arguments also takes its row from here.
constexpr uint32_t screen_index = 0x5C;
constexpr uint32_t screen_cue = 0x60;
// Kept in the frame because it is tested again after the cue call, together with screen_pressed.
constexpr uint32_t screen_change = 0x64; // what the button press does
constexpr uint32_t screen_pressed = 0x68;

constexpr uint32_t no_change = 0;
constexpr uint32_t starts = 1;
constexpr uint32_t toggles = 2;

// Counts by way of func_802606F8, so bits that belong to none of the nine button masks add
// nothing. The call replaces the argument registers and r2, so set up no other call's arguments
// before it.
uint32_t count_of(uint8_t* rdram, dideve_context* ctx, uint32_t buttons) {
    call_with(rdram, ctx, func_802606F8, buttons);
    return low(ctx->r2);
}

// Whether a press of button b changes the selected action's set: an action
// keeps one to three buttons, and a button that is the only one of its
// action stays there.
bool may_toggle(uint8_t* rdram, dideve_context* ctx, uint32_t b) {
    // Here the name holds the selected row's button set; in toggle the same name holds the row
    // number.
    const uint32_t selected = frame_word(rdram, ctx, screen_masks + 4 * frame_word(rdram, ctx, screen_action));
    const bool adding = (b & selected) == 0;
    // Looks at every row, not just the selected one, since toggle takes the button away from the
    // others. With row 0 = {0x8000} and row 1 selected, pressing 0x8000 is refused, as row 0 would
    // be left empty.
    for (uint32_t row = 0; row < actions; ++row)
        if ((b & frame_word(rdram, ctx, screen_masks + 4 * row)) != 0 &&
            count_of(rdram, ctx, frame_word(rdram, ctx, screen_masks + 4 * row)) == 1)
            return false;
    const uint32_t n = count_of(rdram, ctx, selected);
    // A full set refuses a fourth button (3 < 3 is false) until one is taken out. An action that
    // came from the map with no button at all can still be given one.
    return adding ? n < most_buttons : n >= 2;
}

// Call only after may_toggle agreed. Flipping the bit in the selected row and clearing it in the
// others keeps a button in at most one set: with sets 0xC000, 0x2000, 0x0020 and row 1 selected,
// 0x4000 gives 0x8000, 0x6000, 0x0020.
void toggle(uint8_t* rdram, dideve_context* ctx, uint32_t b) {
    const uint32_t selected = frame_word(rdram, ctx, screen_action);
    for (uint32_t row = 0; row < actions; ++row) {
        if (row == selected)
            frame_word(rdram, ctx, screen_masks + 4 * row) ^= b;
        else
            frame_word(rdram, ctx, screen_masks + 4 * row) &= ~b;
    }
}

// What a change of the button status word does.
uint32_t change_of(uint32_t status) {
    // The whole word is compared, so Start together with another button is not Start, and two
    // accepted buttons at once, 0x8000 with 0x4000 = 0xC000, match nothing. Neither does 0, when
    // everything is released.
    if (status == start_button)
        return starts;
    for (uint32_t accepted : accepted_buttons)
        if (status == accepted)
            return toggles;
    return no_change;
}

// Needs screen_index and that row's set in place. Loads the registers for func_80260768, with the
// position as float bits.
void set_glyph_row_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t row = frame_word(rdram, ctx, screen_index);
    const float x = static_cast<float>(as_signed(frame_word(rdram, ctx, screen_x)) + row_right);
    const float y =
        static_cast<float>(as_signed(frame_word(rdram, ctx, screen_y)) + glyph_up - row_step * as_signed(row));
    set_arguments(ctx, frame_word(rdram, ctx, screen_masks + 4 * row), float_bits(x), float_bits(y),
                  float_bits(glyph_z));
    // A tag per row lets func_80260768 replace one row's pictures without deleting those of the
    // other rows.
    set_stack_arguments(rdram, ctx, {word(rdram, glyph_row_tags + 4 * row)});
}

void move_markers(uint8_t* rdram, dideve_context* ctx) {
    // The height comes from a table with one offset per row, added to Y; x stays as it was when
    // the markers were made.
    const auto y =
        static_cast<float>(as_signed(frame_word(rdram, ctx, screen_y)) +
                           as_signed(word(rdram, marker_offsets + 4 * frame_word(rdram, ctx, screen_action))));
    move_sprite_y(rdram, frame_word(rdram, ctx, screen_markers), y);
    move_sprite_y(rdram, frame_word(rdram, ctx, screen_markers + 4), y);
}

// Reads controller c, which drives the screen, even when the map being set belongs to another
// controller k.
uint32_t status_word(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_80000A50, frame_word(rdram, ctx, screen_controller));
    return low(ctx->r2);
}

} // namespace

// a0 the address of {c, k, X, Y}: the button configuration process.
extern "C" void func_8025FE14(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025FE14, 0x8025FE14) {
        {
            // Taken before any call can overwrite a0; the words are then copied so that nothing
            // later depends on the caller's memory.
            const uint32_t arguments = low(ctx->r4);
            open_frame(ctx, screen_size);
            for (uint32_t i = 0; i < 4; ++i)
                frame_word(rdram, ctx, screen_controller + 4 * i) = word(rdram, arguments + 4 * i);
            // Tag and owner both derive from c. Markers are made under the tag, titles and labels
            // under the owner, and the deletes at the end find them by these values.
            frame_word(rdram, ctx, screen_tag) = tag_of(rdram, frame_word(rdram, ctx, screen_controller));
            frame_word(rdram, ctx, screen_owner) = owner_of(rdram, frame_word(rdram, ctx, screen_controller));
            frame_word(rdram, ctx, screen_action) = 0;
            frame_word(rdram, ctx, screen_done) = 0;
        }
        for (frame_word(rdram, ctx, screen_index) = 0; frame_word(rdram, ctx, screen_index) < 3;
             ++frame_word(rdram, ctx, screen_index)) {
            // Set again for every line, since each one has its own height.
            set_text(rdram, ctx, small_font, frame_word(rdram, ctx, screen_owner), title_x,
                     title_top - title_step * as_signed(frame_word(rdram, ctx, screen_index)), title_z);
            set_arguments(ctx, title_formats[frame_word(rdram, ctx, screen_index)], title_size, white);
            QUARN_CALL(title, func_8027A374);
        }
        set_sprite_arguments(rdram, ctx, left_marker,
                             static_cast<float>(as_signed(frame_word(rdram, ctx, screen_x)) - left_marker_left),
                             static_cast<float>(as_signed(frame_word(rdram, ctx, screen_y)) + marker_up), screen_z,
                             frame_word(rdram, ctx, screen_tag));
        QUARN_CALL(left_marker, func_8027785C);
        // The sprite has to be saved before the next call, which returns its own result in r2.
        frame_word(rdram, ctx, screen_markers) = low(ctx->r2);
        set_sprite_arguments(rdram, ctx, right_marker,
                             static_cast<float>(as_signed(frame_word(rdram, ctx, screen_x)) + right_marker_right),
                             static_cast<float>(as_signed(frame_word(rdram, ctx, screen_y)) + marker_up), screen_z,
                             frame_word(rdram, ctx, screen_tag));
        QUARN_CALL(right_marker, func_8027785C);
        frame_word(rdram, ctx, screen_markers + 4) = low(ctx->r2);
        for (frame_word(rdram, ctx, screen_index) = 0; frame_word(rdram, ctx, screen_index) < actions;
             ++frame_word(rdram, ctx, screen_index)) {
            set_text(rdram, ctx, small_font, frame_word(rdram, ctx, screen_owner),
                     as_signed(frame_word(rdram, ctx, screen_x)) + row_right,
                     as_signed(frame_word(rdram, ctx, screen_y)) + label_up -
                         row_step * as_signed(frame_word(rdram, ctx, screen_index)),
                     screen_z);
            set_arguments(ctx, label_formats[frame_word(rdram, ctx, screen_index)], title_size, current_colour);
            QUARN_CALL(action_label, func_8027A374);
        }

        // A direction or button held on entry does nothing until it changes.
        frame_word(rdram, ctx, screen_previous) = direction(rdram, ctx, frame_word(rdram, ctx, screen_controller));
        frame_word(rdram, ctx, screen_buttons) = status_word(rdram, ctx);
        // A button joins a row when its map word equals that row's bits exactly. One word cannot
        // equal two of them, so the sets start out without a common button. func_80260620 also
        // makes k the owner of the button pictures, so this has to come before the first row is
        // drawn.
        for (uint32_t row = 0; row < actions; ++row) {
            set_arguments(ctx, frame_word(rdram, ctx, screen_configured), action_bits[row]);
            func_80260620(rdram, ctx);
            frame_word(rdram, ctx, screen_masks + 4 * row) = low(ctx->r2);
        }
        for (frame_word(rdram, ctx, screen_index) = 0; frame_word(rdram, ctx, screen_index) < actions;
             ++frame_word(rdram, ctx, screen_index)) {
            set_glyph_row_arguments(rdram, ctx);
            QUARN_CALL(glyph_row, func_80260768);
        }
        // Undone by the same call with 0 once the loop has ended.
        call_with(rdram, ctx, func_802741B0, 1);
        set_arguments(ctx, settle_ticks);
        QUARN_CALL(settle, process_sleep);

        // Tested once per pass, so after Start the rest of that pass still runs, with its cue and
        // redraw.
        while (frame_word(rdram, ctx, screen_done) == 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(frame, process_sleep);
            {
                const uint32_t held = direction(rdram, ctx, frame_word(rdram, ctx, screen_controller));
                const uint32_t row = frame_word(rdram, ctx, screen_action);
                // Cleared every pass; otherwise one move would sound its cue again on each later
                // frame.
                frame_word(rdram, ctx, screen_cue) = 0;
                // Acts on a change only: holding a direction moves one row and does not repeat.
                if (held != frame_word(rdram, ctx, screen_previous)) {
                    frame_word(rdram, ctx, screen_previous) = held;
                    func_8025A454(rdram, ctx);
                    // The selection stops at both ends without wrapping: down on row 2 or up on
                    // row 0 changes nothing and sounds no cue.
                    if (held == direction_down && row < actions - 1) {
                        frame_word(rdram, ctx, screen_action) = row + 1;
                        frame_word(rdram, ctx, screen_cue) = 1;
                    } else if (held == direction_up && row > 0) {
                        frame_word(rdram, ctx, screen_action) = row - 1;
                        frame_word(rdram, ctx, screen_cue) = 1;
                    }
                    // Moved on every change, to the same place when the row stays.
                    move_markers(rdram, ctx);
                }
            }
            // The call waits until the block above is closed, since its locals must not be used
            // across it.
            if (frame_word(rdram, ctx, screen_cue) != 0) {
                set_menu_cue(rdram, ctx);
                QUARN_CALL(move_cue, func_8027BF6C);
            }

            {
                const uint32_t status = status_word(rdram, ctx);
                frame_word(rdram, ctx, screen_change) = no_change;
                // A release is a change too and is recorded here, though change_of finds nothing
                // to do for it. A refused press is also recorded, so it is not tried again while
                // held.
                if (status != frame_word(rdram, ctx, screen_buttons)) {
                    func_8025A454(rdram, ctx);
                    frame_word(rdram, ctx, screen_buttons) = status;
                    const uint32_t change = change_of(status);
                    if (change == starts) {
                        frame_word(rdram, ctx, screen_change) = starts;
                        frame_word(rdram, ctx, screen_done) = 1;
                        set_cue_arguments(rdram, ctx, menu_bank_name, select_cue, cue_volume, select_cue_pan,
                                          button_cue_control);
                    } else if (change == toggles && may_toggle(rdram, ctx, status)) {
                        frame_word(rdram, ctx, screen_change) = toggles;
                        frame_word(rdram, ctx, screen_pressed) = status;
                        set_cue_arguments(rdram, ctx, menu_bank_name, toggle_cue, toggle_volume, select_cue_pan,
                                          button_cue_control);
                    }
                }
            }
            if (frame_word(rdram, ctx, screen_change) != no_change) {
                // Uses the cue arguments set in the block above, so no other call may come between
                // them.
                QUARN_CALL(button_cue, func_8027BF6C);
                if (frame_word(rdram, ctx, screen_change) == toggles)
                    toggle(rdram, ctx, frame_word(rdram, ctx, screen_pressed));
                // All three rows are rebuilt because a toggle can also take the button out of a
                // row that is not selected. For Start the sets are unchanged and the same pictures
                // are drawn again.
                for (frame_word(rdram, ctx, screen_index) = 0; frame_word(rdram, ctx, screen_index) < actions;
                     ++frame_word(rdram, ctx, screen_index)) {
                    set_glyph_row_arguments(rdram, ctx);
                    QUARN_CALL(rebuild_row, func_80260768);
                }
            }
        }

        // The map is cleared whole: a button in none of the sets produces
        // nothing afterwards.
        call_with(rdram, ctx, func_802741B0, 0);
        // Must come before the loop below, which writes only the buttons found in a set. The order
        // of the rows does not matter, as no button is in two sets.
        call_with(rdram, ctx, func_802605EC, frame_word(rdram, ctx, screen_configured));
        for (uint32_t row = 0; row < actions; ++row) {
            set_arguments(ctx, frame_word(rdram, ctx, screen_configured),
                          frame_word(rdram, ctx, screen_masks + 4 * row), action_bits[row]);
            func_80260694(rdram, ctx);
        }
        set_arguments(ctx, frame_word(rdram, ctx, screen_owner), all);
        QUARN_CALL(delete_texts, func_8027A010);
        set_arguments(ctx, frame_word(rdram, ctx, screen_tag), all);
        QUARN_CALL(delete_sprites, func_80278088);
        // The picture rows carry their own tags, so deleting by screen_tag does not reach them.
        for (frame_word(rdram, ctx, screen_index) = 0; frame_word(rdram, ctx, screen_index) < actions;
             ++frame_word(rdram, ctx, screen_index)) {
            set_arguments(ctx, word(rdram, glyph_row_tags + 4 * frame_word(rdram, ctx, screen_index)), all);
            QUARN_CALL(delete_row, func_80278088);
        }
        set_arguments(ctx, handover_ticks);
        QUARN_CALL(hand_back_wait, process_sleep);
        // Only c goes back to the controller select; the other three argument words are 0.
        set_process_arguments(rdram, ctx, chain_name, chain_id, select_entry,
                              {frame_word(rdram, ctx, screen_controller), 0, 0, 0});
        QUARN_CALL(hand_back, func_80274118);
        // Comes last because the arguments of the calls above are still read from the frame.
        close_frame(ctx, screen_size);
    }
}
