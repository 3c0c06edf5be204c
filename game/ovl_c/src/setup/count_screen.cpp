// The entrant count screen: a pop-up grid of the counts 2..8 whose cursor
// the direction pad moves, left and right by one and up and down by three;
// confirm takes the count under the cursor.
#include "../ovl_c_code.hpp"

#include <ovl_c/names.hpp>

#include <main_segment/flow_screens.hpp>

using namespace ovl_c;

namespace {

// The screen builds its box, grid, cursor and texts, then loops once per sleep, reading buttons
// first and directions second, until confirm or back sets the done flag. The index in the frame is
// the one source of the count: the digit shown, the cursor image and the stored result all derive
// from it. Objects that are removed singly have their handles kept in the frame from creation to
// the clean-up at the end, while the count's text is found by its owner.
constexpr uint32_t instruction_formats[2] = {0x802F4A30, 0x802F4A44};
constexpr float instruction_rises[2] = {150.0f, 135.0f};
constexpr uint32_t box_height = 140;
constexpr uint32_t grid_image = 0x0A0004A9;
// The instructions do not share the count row's owner, so the deletion of that row on each pass
// leaves them standing.
constexpr uint32_t no_owner = 0;

// Index i stands for i + 1 entrants.
constexpr uint32_t first_index = 1;
// Index 7 gives 8 entrants, as many as the tournament record has room for.
constexpr uint32_t last_index = 7;
constexpr uint32_t row_step = 3;

// Frame: the calls' argument slots, then the port, the count's
// destination, the box, the grid image and the cursor, the index, the
// string's write position, the selections, the cancelled and done flags,
// the last buttons, the field read, whether it (or the index) changed, an
// instruction counter, the two instruction texts and the count's string.
constexpr uint32_t frame_port = outgoing_area;
constexpr uint32_t frame_destination = frame_port + 4;
constexpr uint32_t frame_box = frame_port + 8;
constexpr uint32_t frame_grid = frame_port + 12;
constexpr uint32_t frame_cursor = frame_port + 16;
constexpr uint32_t frame_index = frame_port + 20;
constexpr uint32_t frame_write = frame_port + 24;
constexpr uint32_t frame_selections = frame_port + 28;
constexpr uint32_t frame_cancelled = frame_port + 32;
constexpr uint32_t frame_done = frame_port + 36;
constexpr uint32_t frame_last_buttons = frame_port + 40;
constexpr uint32_t frame_pressed = frame_port + 44;
constexpr uint32_t frame_moved = frame_port + 48;
constexpr uint32_t frame_line = frame_port + 52;
constexpr uint32_t frame_instructions = frame_port + 56; // two words
constexpr uint32_t frame_string = frame_port + 64;       // a digit and zeros
constexpr uint32_t frame_size = frame_string + 8;

// The string lies in the open frame, so its address holds only between open_frame and close_frame.
uint32_t count_string(dideve_context* ctx) { return low(ctx->r29) + frame_string; }
uint8_t digit_of(uint8_t* rdram, uint32_t index) { return byte(rdram, digits + index); }
uint32_t image_of(uint8_t* rdram, uint32_t index) { return word(rdram, index_images + 4 * index); }

// The index a newly pressed direction field moves to.
uint32_t moved_index(uint32_t index, uint32_t directions) {
    // An empty field wraps to the largest value here and matches no case below.
    const uint32_t v = directions - 1;
    // Fields 4, 5 and 6 are left alone, left with up and left with down, so a diagonal counts as a
    // sideways step.
    if (v >= 3 && v <= 5)
        return index > first_index ? index - 1 : index;
    // Fields 8, 9 and 10 are right, alone or with up or down.
    if (v >= 7 && v <= 9)
        return index < last_index ? index + 1 : index;
    // Up needs a full row above: index 4 goes to 1, while index 3 stays.
    if (v == 0)
        return index >= first_index + row_step ? index - row_step : index;
    // Down needs a full row below: index 4 goes to 7, while index 5 stays.
    if (v == 1)
        return index <= last_index - row_step ? index + row_step : index;
    return index;
}

// This only loads the arguments; the caller must make the text call next, before anything else
// sets arguments.
void set_count_text(uint8_t* rdram, dideve_context* ctx) {
    const Place place = row_place(rdram, 1);
    set_text_at(rdram, ctx, screen::row_font, screen::count_row, place.x, place.y, place.z - 1.0f);
    set_arguments(ctx, count_format, screen::centred, screen::yellow, count_string(ctx));
}

} // namespace

// a0 = the controller port, a1 = the s16 that receives the count; v0 = 1
// when a count was chosen, 0 when the player backed out (nothing stored).
extern "C" void ovl_c_func_802F09B8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F09B8, 0x802F09B8) {
        {
            // The arguments are taken from their registers before any call can reuse them, and go
            // into the frame for the rest of the run.
            const uint32_t port = low(ctx->r4);
            const uint32_t destination = low(ctx->r5);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_destination) = destination;
            frame_word(rdram, ctx, frame_index) = first_index;
            frame_word(rdram, ctx, frame_write) = 0;
            frame_word(rdram, ctx, frame_selections) = 0;
            frame_word(rdram, ctx, frame_cancelled) = 0;
            frame_word(rdram, ctx, frame_done) = 0;
            // The zeros after the digit end the string when it is printed.
            clear_bytes(rdram, count_string(ctx), 8);
            byte(rdram, count_string(ctx)) = digit_of(rdram, first_index);
        }
        set_arguments(ctx, screen::count_row, screen::every);
        QUARN_CALL(old_count_gone, func_8027A010);
        set_pop_up_panel(rdram, ctx, box_height);
        QUARN_CALL(box, func_80266560);
        // The result register is overwritten by the next call, so each handle is saved at once.
        frame_word(rdram, ctx, frame_box) = low(ctx->r2);
        set_pop_up_image(rdram, ctx, grid_image, 0.0f, screen::screen_images);
        QUARN_CALL(grid, func_8027785C);
        frame_word(rdram, ctx, frame_grid) = low(ctx->r2);
        // The cursor lies one unit in front of the grid, and the instructions below lie two in
        // front of the box.
        set_pop_up_image(rdram, ctx, image_of(rdram, first_index), 1.0f, screen::pop_up_cursors);
        QUARN_CALL(cursor, func_8027785C);
        frame_word(rdram, ctx, frame_cursor) = low(ctx->r2);
        for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < 2;
             ++frame_word(rdram, ctx, frame_line)) {
            {
                const uint32_t line = frame_word(rdram, ctx, frame_line);
                const Place box = pop_up_place(rdram);
                set_text_at(rdram, ctx, screen::prompt_font, no_owner, box.x + 5.0f, box.y + instruction_rises[line],
                            box.z - 2.0f);
                set_arguments(ctx, instruction_formats[line], screen::centred, screen::yellow);
            }
            QUARN_CALL(instruction, func_8027A374);
            frame_word(rdram, ctx, frame_instructions + 4 * frame_word(rdram, ctx, frame_line)) = low(ctx->r2);
        }
        set_count_text(rdram, ctx);
        QUARN_CALL(first_count, func_8027A374);
        // The field at entry becomes the last value, so a confirm still showing from the previous
        // screen is no change. It must first read differently: 1, then 0, then 1 again confirms.
        frame_word(rdram, ctx, frame_last_buttons) = new_buttons(rdram, ctx, frame_word(rdram, ctx, frame_port));

        while (frame_word(rdram, ctx, frame_done) == 0) {
            {
                const uint32_t buttons = new_buttons(rdram, ctx, frame_word(rdram, ctx, frame_port));
                // The comparison also stores the new value and restarts the idle countdown. The
                // moved flag serves here as the changed flag until the directions reuse it.
                frame_word(rdram, ctx, frame_moved) = field_changed(rdram, ctx, frame_last_buttons, buttons) ? 1 : 0;
                frame_word(rdram, ctx, frame_pressed) = buttons;
            }
            // Any change of the buttons plays the select cue, a release too.
            if (frame_word(rdram, ctx, frame_moved) != 0) {
                set_select_cue(rdram, ctx);
                QUARN_CALL(select_cue, func_8027BF6C);
                // The whole field is compared, so confirm and back together (3) choose neither.
                if (frame_word(rdram, ctx, frame_pressed) == screen::confirm) {
                    byte(rdram, count_string(ctx) + frame_word(rdram, ctx, frame_write)) =
                        digit_of(rdram, frame_word(rdram, ctx, frame_index));
                    frame_word(rdram, ctx, frame_selections) += 1;
                    set_arguments(ctx, frame_word(rdram, ctx, frame_cursor), screen::pop_up_cursors);
                    QUARN_CALL(flash, func_8024F8AC);
                    // From here the write position is 1, past the digit, so another digit write
                    // would make the string two characters long.
                    frame_word(rdram, ctx, frame_write) += 1;
                    frame_word(rdram, ctx, frame_done) = 1;
                    set_select_cue(rdram, ctx);
                    QUARN_CALL(chosen_cue, func_8027BF6C);
                } else if (frame_word(rdram, ctx, frame_pressed) == screen::back) {
                    frame_word(rdram, ctx, frame_done) = 1;
                    frame_word(rdram, ctx, frame_cancelled) = 1;
                    set_select_cue(rdram, ctx);
                    QUARN_CALL(back_cue, func_8027BF6C);
                }
            }
            // Once the screen is left a direction pressed in the same frame
            // moves nothing: the count stays the one confirmed, and the
            // digit is not written over its string's end.
            {
                const uint32_t directions = frame_word(rdram, ctx, frame_done) == 0
                                                ? new_directions(rdram, ctx, frame_word(rdram, ctx, frame_port))
                                                : 0;
                // The pressed word now holds directions; the buttons of this pass are gone.
                frame_word(rdram, ctx, frame_pressed) = directions;
            }
            if (frame_word(rdram, ctx, frame_pressed) != 0) {
                // Directions have no kept last value, so field_changed is not used and the
                // countdown is restarted directly. Each pass that reads a nonzero field counts as
                // a move.
                call_with(rdram, ctx, func_8025A454);
                set_move_cue(rdram, ctx);
                QUARN_CALL(move_cue, func_8027BF6C);
                {
                    const uint32_t index = frame_word(rdram, ctx, frame_index);
                    const uint32_t moved = moved_index(index, frame_word(rdram, ctx, frame_pressed));
                    // A press against the grid's edge leaves the index as it was: it plays the cue
                    // but skips the redraw of the cursor.
                    frame_word(rdram, ctx, frame_moved) = moved != index ? 1 : 0;
                    frame_word(rdram, ctx, frame_index) = moved;
                }
                if (frame_word(rdram, ctx, frame_moved) != 0) {
                    byte(rdram, count_string(ctx) + frame_word(rdram, ctx, frame_write)) =
                        digit_of(rdram, frame_word(rdram, ctx, frame_index));
                    // The existing cursor object is given another image, so its handle stays valid
                    // for the clean-up.
                    set_arguments(ctx, frame_word(rdram, ctx, frame_cursor),
                                  image_of(rdram, frame_word(rdram, ctx, frame_index)), screen::pop_up_cursors);
                    QUARN_CALL(cursor_image, func_8024D6B0);
                }
            }
            // The old text must go before the new one is drawn, or one more would pile up on each
            // pass.
            set_arguments(ctx, screen::count_row, screen::every);
            QUARN_CALL(count_gone, func_8027A010);
            set_count_text(rdram, ctx);
            QUARN_CALL(count, func_8027A374);
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }

        // The count is one more than the index, so index 3 stores 4. It is written as a halfword,
        // the width the caller provides.
        if (frame_word(rdram, ctx, frame_cancelled) == 0)
            half(rdram, frame_word(rdram, ctx, frame_destination)) =
                static_cast<uint16_t>(frame_word(rdram, ctx, frame_index) + 1);
        set_arguments(ctx, screen::count_row, screen::every);
        QUARN_CALL(last_count_gone, func_8027A010);
        // The instructions have no owner of their own to be deleted by, so each goes by its saved
        // handle.
        set_arguments(ctx, frame_word(rdram, ctx, frame_instructions));
        QUARN_CALL(first_instruction_gone, func_80279EB0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_instructions + 4));
        QUARN_CALL(second_instruction_gone, func_80279EB0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_grid));
        QUARN_CALL(grid_gone, func_80277DE0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_box));
        QUARN_CALL(box_gone, func_80277DE0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_cursor));
        QUARN_CALL(cursor_gone, func_80277DE0);
        // The result is set after the last engine call, which could overwrite the register, and
        // before the frame that holds the flag is closed.
        set_result(ctx, 1 - frame_word(rdram, ctx, frame_cancelled));
        close_frame(ctx, frame_size);
    }
}
