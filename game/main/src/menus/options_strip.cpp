// The options strip: a row of option names that slides sideways on its
// panel between two arrows. Left and right move along it, confirming starts
// the option's own process and waits for it, and backing out (or moving
// left past the first option) closes the strip.
#include "menu_code.hpp"

using namespace main_segment;

namespace {

constexpr uint32_t frame_size = 0x50;
// The first four slots follow the order of the strip's argument words, as func_8025B2C0 copies
// them in a loop; moving one of them breaks that copy.
constexpr uint32_t frame_record = 0x20;
constexpr uint32_t frame_x = 0x24;
constexpr uint32_t frame_y = 0x28;
constexpr uint32_t frame_player = 0x2C;
constexpr uint32_t frame_left_arrow = 0x30;
constexpr uint32_t frame_right_arrow = 0x34;
constexpr uint32_t frame_label = 0x38;
// Set by a down press on a strip that confirms on down, and cleared when the option is started.
constexpr uint32_t frame_pending = 0x3C;
constexpr uint32_t frame_close = 0x40; // close_now or close_after_frame
constexpr uint32_t frame_moved = 0x44;
// 1 once the selected option needs no more scrolling; the scroll loop runs while it is 0.
constexpr uint32_t frame_last_step = 0x48;
// The loop that creates the names calls a function that may suspend, so its counter is kept here.
// Loops that make plain calls use a C++ local.
constexpr uint32_t frame_index = 0x4C;

// close_now leaves the main loop on the spot, while close_after_frame lets the current pass finish
// with its sleep. The test at the end of the pass accepts any value but 0.
constexpr uint32_t close_now = 2;
constexpr uint32_t close_after_frame = 1;

constexpr uint32_t strip_font = 0x15;
constexpr uint32_t text_size = 8;
constexpr uint32_t option_colour = 0xFFA3A300;
constexpr uint32_t selected_colour = 0xFFFFFF00;
constexpr float text_z = 60.0f;
constexpr float arrow_z = 5.0f;
constexpr uint32_t left_arrow_image = 0x0A00058E;
constexpr uint32_t right_arrow_image = 0x0A00058F;
// The names start at X + 25 and the left arrow stands at X + 10: with X at 20 that is 45 and 30.
// The right arrow, the label and the right edge are fixed and don't follow X.
constexpr int32_t left_margin = 25;
constexpr int32_t left_arrow_offset = 10;
constexpr float right_arrow_x = 435.0f;
constexpr int32_t label_x = 420;
// The names are cropped 6 units short of the continuation label at 420, so a long row doesn't run
// into it.
constexpr int32_t right_edge = 414;
constexpr float scroll_step = 10.0f;
constexpr float snap_distance = 5.0f;
constexpr uint32_t legend_number = 3;
constexpr uint32_t panel_open = 1;
constexpr uint32_t panel_closed = 0;

// Compared as whole values and not tested as bits, so left and down together (6) match no branch
// in take_direction. The press values below come from a different function, which is why down and
// back can both be 2.
constexpr uint32_t direction_left = 4;
constexpr uint32_t direction_right = 8;
constexpr uint32_t direction_down = 2;
constexpr uint32_t press_confirm = 1;
constexpr uint32_t press_back = 2;

constexpr uint32_t cue_number = 0x11;
constexpr uint32_t cue_volume = 0xFF;
constexpr uint32_t cue_pan = 0x80;
constexpr uint32_t cue_control = 15;

// Reads a field of the strip's own record, whose address was the first argument. The count, the
// names, the actions and the tags all come from there, so one body serves different strips.
uint32_t record_word(uint8_t* rdram, dideve_context* ctx, uint32_t offset) {
    return word(rdram, frame_word(rdram, ctx, frame_record) + offset);
}
uint32_t option_count(uint8_t* rdram, dideve_context* ctx) { return record_word(rdram, ctx, strip::count); }
int32_t left_edge(uint8_t* rdram, dideve_context* ctx) {
    return as_signed(frame_word(rdram, ctx, frame_x)) + left_margin;
}
int32_t text_y(uint8_t* rdram, dideve_context* ctx) { return as_signed(frame_word(rdram, ctx, frame_y)) + 2; }
uint32_t handle(uint8_t* rdram, uint32_t index) { return word(rdram, strip_handles + 4 * index); }
uint32_t selected(uint8_t* rdram) { return word(rdram, selected_option); }

// Turns a name's text handle into the address of its sprite record. Callers must allow for 0,
// meaning no sprite. The call overwrites r2 and the argument registers, so use it before setting
// up another call.
uint32_t option_sprite(uint8_t* rdram, dideve_context* ctx, uint32_t index) {
    call_with(rdram, ctx, func_8027A960, handle(rdram, index));
    return low(ctx->r2);
}

// A missing sprite counts as lying at 0 with width 0, so callers can do their sums without a
// check.
float sprite_x(uint8_t* rdram, uint32_t record) { return record != 0 ? read_float(rdram, record + sprite::x) : 0.0f; }
float sprite_width(uint8_t* rdram, uint32_t record) {
    return record != 0 ? static_cast<float>(signed_half(rdram, record + sprite::image_width)) : 0.0f;
}

// Shifts the whole row by one amount, which keeps the names side by side. The cropping is not
// updated here; crop_options has to follow.
void move_options(uint8_t* rdram, dideve_context* ctx, float delta) {
    for (uint32_t i = 0; i < option_count(rdram, ctx); ++i) {
        const uint32_t record = option_sprite(rdram, ctx, i);
        if (record != 0)
            write_float(rdram, record + sprite::x, read_float(rdram, record + sprite::x) + delta);
    }
}

void crop_options(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, strip_handles, option_count(rdram, ctx), static_cast<uint32_t>(left_edge(rdram, ctx)),
                  static_cast<uint32_t>(right_edge));
    func_8025BF44(rdram, ctx);
}

void set_sprite_shown(uint8_t* rdram, dideve_context* ctx, uint32_t record, bool shown) {
    if (record != 0)
        call_with(rdram, ctx, shown ? func_802788A0 : func_802787A8, record);
}

// No left arrow on the first option; no right arrow and no continuation
// label on the last.
void hide_ends(uint8_t* rdram, dideve_context* ctx) {
    // This only ever hides. When the selection has changed, go through redraw_ends, which first
    // brings back what an earlier selection had hidden. With a single option both tests hold and
    // both arrows go.
    if (selected(rdram) == 0)
        set_sprite_shown(rdram, ctx, frame_word(rdram, ctx, frame_left_arrow), false);
    if (selected(rdram) == option_count(rdram, ctx) - 1) {
        set_sprite_shown(rdram, ctx, frame_word(rdram, ctx, frame_right_arrow), false);
        call_with(rdram, ctx, func_8027A840, frame_word(rdram, ctx, frame_label));
    }
}

// Shows both arrows and the label, then lets hide_ends take away those that don't apply, so the
// result doesn't depend on what was visible before.
void redraw_ends(uint8_t* rdram, dideve_context* ctx) {
    set_sprite_shown(rdram, ctx, frame_word(rdram, ctx, frame_left_arrow), true);
    set_sprite_shown(rdram, ctx, frame_word(rdram, ctx, frame_right_arrow), true);
    call_with(rdram, ctx, func_8027A918, frame_word(rdram, ctx, frame_label));
    hide_ends(rdram, ctx);
}

void colour_options(uint8_t* rdram, dideve_context* ctx) {
    // The selected name is coloured after the loop, because the loop gives it the plain colour as
    // well.
    for (uint32_t i = 0; i < option_count(rdram, ctx); ++i)
        call_with(rdram, ctx, func_8027A808, handle(rdram, i), option_colour);
    call_with(rdram, ctx, func_8027A808, handle(rdram, selected(rdram)), selected_colour);
}

// Sets the font, the owner and the position that the next func_8027A374 calls use. The owner is
// the same value by which all the strip's texts are deleted at the end.
void set_text_style(uint8_t* rdram, dideve_context* ctx, int32_t x) {
    call_with(rdram, ctx, func_802796A4, strip_font);
    call_with(rdram, ctx, func_80279748, record_word(rdram, ctx, strip::owner));
    set_arguments(ctx, static_cast<uint32_t>(x), static_cast<uint32_t>(text_y(rdram, ctx)), float_bits(text_z));
    func_80279670(rdram, ctx);
}

// Opening and closing start the same process with the same arguments; the strip then watches
// panel_state to learn when the panel has arrived.
void set_panel_process_arguments(uint8_t* rdram, dideve_context* ctx) {
    set_process_arguments(rdram, ctx, strip_panel_name, strip_panel_id, 0x8025BD10,
                          {frame_word(rdram, ctx, frame_x), frame_word(rdram, ctx, frame_y), 0, 0});
}

bool confirms_on_down(uint8_t* rdram, dideve_context* ctx) {
    // Strips are told apart by the address of their record.
    for (uint32_t record : down_confirm_strips)
        if (frame_word(rdram, ctx, frame_record) == record)
            return true;
    return false;
}

// A change of direction: moves the selection, notes a pending
// confirmation, or asks the strip to close.
void take_direction(uint8_t* rdram, dideve_context* ctx, uint32_t direction) {
    // Storing the direction as the previous one makes a held direction count once. Letting go is a
    // change too: it comes through here, matches no branch and readies the strip for the next
    // press.
    word(rdram, strip_direction) = direction;
    word(rdram, strip_previous_direction) = direction;
    func_8025A454(rdram, ctx);
    const uint32_t current = selected(rdram);
    if (direction == direction_left) {
        // The subtraction is done signed so that option 0 gives -1 and closes the strip; unsigned,
        // it would wrap to a huge index.
        if (as_signed(current) - 1 < 0) {
            word(rdram, selected_option) = 0;
            frame_word(rdram, ctx, frame_close) = close_now;
        } else {
            word(rdram, selected_option) = current - 1;
            frame_word(rdram, ctx, frame_moved) = 1;
        }
    } else if (direction == direction_right) {
        // On the last option (or on a strip without options) nothing moves.
        if (current + 1 < option_count(rdram, ctx)) {
            // With 4 options, option 2 moves to 3, and at 3 the test 4 < 4 fails and the selection
            // stays.
            word(rdram, selected_option) = current + 1;
            frame_word(rdram, ctx, frame_moved) = 1;
        }
    } else if (direction == direction_down && confirms_on_down(rdram, ctx)) {
        // Only noted here; the main loop starts the option later in the same pass, just as for a
        // press of the confirm button.
        frame_word(rdram, ctx, frame_pending) = 1;
    }
}

// One frame's scroll toward the selected option: steps of 10, and the last
// one puts it at the left edge.
void scroll_step_once(uint8_t* rdram, dideve_context* ctx) {
    const auto left = static_cast<float>(left_edge(rdram, ctx));
    // Uses the sprite record that the main loop looked up when the selection moved, so
    // strip_looked_up must be set before the first step.
    const float x = sprite_x(rdram, word(rdram, strip_looked_up));
    float step;
    if (word(rdram, strip_direction) == direction_left) {
        // Going left, the row slides right until the name is at most 5 short of the edge. With the
        // edge at 45, a name at 22 goes to 32, 42 and then 45. One at 39 is still too far away, so
        // it goes to 49 and the last step takes it back by 4.
        step = x + snap_distance >= left ? left - x : scroll_step;
        frame_word(rdram, ctx, frame_last_step) = x + snap_distance >= left ? 1 : 0;
    } else {
        // Going right, the row slides left and never passes the edge: from 68 a name goes to 58,
        // 48 and then 45, because a full step would have ended at 38.
        step = x - scroll_step <= left ? left - x : -scroll_step;
        frame_word(rdram, ctx, frame_last_step) = x - scroll_step <= left ? 1 : 0;
    }
    move_options(rdram, ctx, step);
    crop_options(rdram, ctx);
}

} // namespace

// a0 the address of the strip's arguments: record, X, Y, player.
extern "C" void func_8025B2C0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8025B2C0, 0x8025B2C0) {
        {
            // The argument address is read and its four words are copied first, since the calls
            // below reuse r4.
            const uint32_t arguments = low(ctx->r4);
            open_frame(ctx, frame_size);
            for (uint32_t i = 0; i < 4; ++i)
                frame_word(rdram, ctx, frame_record + 4 * i) = word(rdram, arguments + 4 * i);
            // Cleared before the main loop, which reads both before anything there need have set
            // them.
            frame_word(rdram, ctx, frame_pending) = 0;
            frame_word(rdram, ctx, frame_close) = 0;
            set_panel_process_arguments(rdram, ctx);
        }
        QUARN_CALL(open_panel, func_802740D4);
        // Nothing is put on the panel until its process reports it open.
        while (word(rdram, panel_state) != panel_open) {
            set_arguments(ctx, 1);
            QUARN_CALL(wait_open, process_sleep);
        }
        if (word(rdram, instant_open) != 1)
            call_with(rdram, ctx, func_802741B0, 1);

        set_sprite_arguments(rdram, ctx, left_arrow_image,
                             static_cast<float>(as_signed(frame_word(rdram, ctx, frame_x)) + left_arrow_offset),
                             static_cast<float>(as_signed(frame_word(rdram, ctx, frame_y))), arrow_z,
                             record_word(rdram, ctx, strip::arrow_tag));
        QUARN_CALL(left_arrow, func_8027785C);
        // The new sprite's address comes back in r2 and has to be saved before the next call
        // overwrites it.
        frame_word(rdram, ctx, frame_left_arrow) = low(ctx->r2);
        set_sprite_arguments(rdram, ctx, right_arrow_image, right_arrow_x,
                             static_cast<float>(as_signed(frame_word(rdram, ctx, frame_y))), arrow_z,
                             record_word(rdram, ctx, strip::arrow_tag));
        QUARN_CALL(right_arrow, func_8027785C);
        frame_word(rdram, ctx, frame_right_arrow) = low(ctx->r2);
        set_text_style(rdram, ctx, label_x);
        set_arguments(ctx, strip_format, text_size, option_colour, strip_more_label);
        QUARN_CALL(label, func_8027A374);
        frame_word(rdram, ctx, frame_label) = low(ctx->r2);
        hide_ends(rdram, ctx);

        // The X of 0 is a placeholder: the names get their real places once all of them exist and
        // their widths can be read.
        set_text_style(rdram, ctx, 0);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < option_count(rdram, ctx);
             ++frame_word(rdram, ctx, frame_index)) {
            set_arguments(ctx, strip_format, text_size, option_colour,
                          word(rdram, record_word(rdram, ctx, strip::names) + 4 * frame_word(rdram, ctx, frame_index)));
            QUARN_CALL(name, func_8027A374);
            word(rdram, strip_handles + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
            // Each name is hidden as soon as it is made and shown again after it has been placed,
            // so none appears at the placeholder position.
            call_with(rdram, ctx, func_8027A840, low(ctx->r2));
        }
        call_with(rdram, ctx, func_8027A808, handle(rdram, selected(rdram)), selected_colour);

        // Side by side from the left edge, then the selected option at it.
        write_float(rdram, strip_running_x, static_cast<float>(left_edge(rdram, ctx)));
        // With the left edge at 45 and widths of 40 and 30, the names land at 45, 85 and 115. A
        // name without a sprite takes up no room.
        for (uint32_t i = 0; i < option_count(rdram, ctx); ++i) {
            const uint32_t record = option_sprite(rdram, ctx, i);
            if (record != 0) {
                write_float(rdram, record + sprite::x, read_float(rdram, strip_running_x));
                write_float(rdram, strip_running_x, read_float(rdram, strip_running_x) + sprite_width(rdram, record));
            }
            call_with(rdram, ctx, func_8027A918, handle(rdram, i));
        }
        // The selection is a global word and may be other than 0 on opening. The row then takes
        // the same steps as a scroll to the right, but without sleeping, so it appears already in
        // place: a name at 85 goes to 75, 65, 55 and 45.
        if (selected(rdram) != 0) {
            const auto left = static_cast<float>(left_edge(rdram, ctx));
            for (bool last = false; !last;) {
                const float x = sprite_x(rdram, option_sprite(rdram, ctx, selected(rdram)));
                last = x - scroll_step <= left;
                move_options(rdram, ctx, last ? left - x : -scroll_step);
            }
        }
        crop_options(rdram, ctx);

        set_process_arguments(rdram, ctx, strip_legend_name, legend_id, 0x80259CE0, {legend_number, 0, 0, 0});
        QUARN_CALL(legend, func_80274160);
        // With the previous direction at 0, a direction already held when the strip opens counts
        // as a new press.
        word(rdram, strip_direction) = 0;
        word(rdram, strip_previous_direction) = 0;

        for (;;) {
            frame_word(rdram, ctx, frame_moved) = 0;
            call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_player));
            if (low(ctx->r2) != word(rdram, strip_previous_direction)) {
                take_direction(rdram, ctx, low(ctx->r2));
                // Moving left past the first option skips the rest of the pass, including the
                // confirm test and the sleep.
                if (frame_word(rdram, ctx, frame_close) == close_now)
                    break;
                // When nothing moved, the direction is simply read again. After a move it must
                // stay as it was, because scroll_step_once uses it to choose which way to slide.
                if (frame_word(rdram, ctx, frame_moved) == 0) {
                    call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_player));
                    word(rdram, strip_direction) = low(ctx->r2);
                }
            }
            if (frame_word(rdram, ctx, frame_moved) != 0) {
                colour_options(rdram, ctx);
                {
                    const uint32_t record = option_sprite(rdram, ctx, selected(rdram));
                    // Kept in a global word because the scroll steps run after sleeps and need the
                    // same record.
                    word(rdram, strip_looked_up) = record;
                    const float x = sprite_x(rdram, record);
                    // A name that already lies wholly between the left edge and the visible limit
                    // is just recoloured. Otherwise the loop below scrolls until it stands at the
                    // left edge.
                    const bool visible = static_cast<float>(left_edge(rdram, ctx)) <= x &&
                                         x + sprite_width(rdram, record) < read_float(rdram, strip_visible_limit);
                    frame_word(rdram, ctx, frame_last_step) = visible ? 1 : 0;
                    set_cue_arguments(rdram, ctx, menu_bank_name, cue_number, cue_volume, cue_pan, cue_control);
                }
                QUARN_CALL(move_cue, func_8027BF6C);
                while (frame_word(rdram, ctx, frame_last_step) == 0) {
                    set_arguments(ctx, 1);
                    QUARN_CALL(scroll, process_sleep);
                    scroll_step_once(rdram, ctx);
                }
                // Waits until the scrolling is over, so the arrows and the label change when the
                // row has come to rest.
                redraw_ends(rdram, ctx);
            }

            // A strip without options confirms nothing: it has no action to
            // start.
            call_with(rdram, ctx, func_8024D548, frame_word(rdram, ctx, frame_player));
            // r2 still holds the presses from func_8024D548: the tests here only read memory, and
            // the back test below relies on the same value.
            if ((frame_word(rdram, ctx, frame_pending) != 0 || low(ctx->r2) == press_confirm) &&
                selected(rdram) < option_count(rdram, ctx)) {
                func_8025A454(rdram, ctx);
                set_cue_arguments(rdram, ctx, menu_bank_name, cue_number, cue_volume, cue_pan, cue_control);
                QUARN_CALL(confirm_cue, func_8027BF6C);
                // Cleared so that one down press starts the option once.
                frame_word(rdram, ctx, frame_pending) = 0;
                // The process entry comes from the record's action table, at the same index as the
                // name. The option gets the player first, then the left edge of the names instead
                // of the strip's X.
                set_process_arguments(rdram, ctx, strip_option_name, strip_option_id,
                                      word(rdram, record_word(rdram, ctx, strip::actions) + 4 * selected(rdram)),
                                      {frame_word(rdram, ctx, frame_player),
                                       static_cast<uint32_t>(left_edge(rdram, ctx)), frame_word(rdram, ctx, frame_y),
                                       0});
                QUARN_CALL(option, func_802740D4);
                word(rdram, option_running) = 1;
                // The strip reads no input while the option runs; the option's process ends the
                // wait by clearing the word.
                while (word(rdram, option_running) == 1) {
                    // A wrapper shows everything when its screen is done, including names and
                    // arrows that should be cropped or hidden. This puts them right and clears the
                    // request, so each request is served once.
                    if (word(rdram, strip_redraw) == 1) {
                        crop_options(rdram, ctx);
                        redraw_ends(rdram, ctx);
                        word(rdram, strip_redraw) = 0;
                    }
                    set_arguments(ctx, 1);
                    QUARN_CALL(option_wait, process_sleep);
                }
            } else if (low(ctx->r2) == press_back) {
                func_8025A454(rdram, ctx);
                set_cue_arguments(rdram, ctx, menu_bank_name, cue_number, cue_volume, cue_pan, cue_control);
                QUARN_CALL(back_cue, func_8027BF6C);
                // Leaves the strip open for the rest of this pass; the test after the sleep ends
                // the loop.
                frame_word(rdram, ctx, frame_close) = close_after_frame;
            }
            set_arguments(ctx, 1);
            QUARN_CALL(frame, process_sleep);
            if (frame_word(rdram, ctx, frame_close) != 0)
                break;
        }

        // The next strip to open starts at its first option unless something else sets the word.
        word(rdram, selected_option) = 0;
        // The arrows are hidden at once but deleted only after the panel has closed, at the very
        // end.
        set_sprite_shown(rdram, ctx, frame_word(rdram, ctx, frame_left_arrow), false);
        set_sprite_shown(rdram, ctx, frame_word(rdram, ctx, frame_right_arrow), false);
        set_arguments(ctx, record_word(rdram, ctx, strip::owner), 0xFFFFFFFF);
        QUARN_CALL(delete_texts, func_8027A010);
        // The names are gone before the panel starts to close, and the strip stays until
        // panel_state says it has finished.
        set_panel_process_arguments(rdram, ctx);
        QUARN_CALL(close_panel, func_802740D4);
        while (word(rdram, panel_state) != panel_closed) {
            set_arguments(ctx, 1);
            QUARN_CALL(wait_closed, process_sleep);
        }
        set_arguments(ctx, record_word(rdram, ctx, strip::arrow_tag), 0xFFFFFFFF);
        QUARN_CALL(delete_arrows, func_80278088);
        close_frame(ctx, frame_size);
    }
}
