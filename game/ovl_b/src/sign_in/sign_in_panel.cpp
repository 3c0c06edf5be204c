// A controller port's panel of the sign-in screen, a process: its player
// answers whether to take part, types a name and a PIN on a character grid,
// picks the Controller Pak that holds the records, and the screen's record
// operation runs for the player. A port without a controller, or a player
// who answers no, closes the panel at once.
#include "sign_in_code.hpp"

using namespace ovl_b;
using namespace ovl_b::sign_in;

namespace {

constexpr float plate_z = 14.0f;
constexpr float pin_plate_z = 15.0f;
constexpr float marker_z = 10.0f;
constexpr float stage_plate_y = 192.0f;
constexpr float entry_frame_z = 1.3f;
constexpr uint32_t answer_owner = 20020;
constexpr uint32_t empty_plate = 0x0A0003AC;
constexpr float empty_plate_z = 16.0f;
constexpr uint32_t closed_plate = 0x0A0003FE;
constexpr uint32_t ended_plate = 0x0A000405;
constexpr float closed_plate_z = 15.0f;
constexpr uint16_t plate_draw_flags = 8;

constexpr uint32_t question_seconds = 7;
// The values are also offsets: added to 2 * port they pick the marker's picture, no first and yes
// second.
constexpr uint32_t no = 0;
constexpr uint32_t yes = 1;
constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
constexpr uint32_t confirm = 1;
constexpr uint32_t answer_cue = 17;
constexpr uint32_t type_cue = 27;
constexpr uint32_t type_volume = 180;
constexpr uint32_t type_priority = 10;
constexpr uint32_t move_cue = 87;
constexpr uint32_t move_priority = 15;
constexpr uint32_t loud = 0xFF;

constexpr uint32_t entry_size = main_segment::player_record::size;
// The entry buffer takes name and PIN back to back: positions 0 to 5 are the name, 6 to 9 the PIN,
// and position 10 ends the entry.
constexpr uint32_t pin_start = entry::pin;
constexpr uint32_t entry_end = entry::key_size;
// The cursor's first picture of a port in the name and the PIN grid.
constexpr uint32_t name_pictures_per_port = 32;
// A port's pictures follow those of the port before: port 2 starts at 64 in the name grid and at
// 24 in the PIN grid. Cursor moves compute the same start from rows times columns, so the grids in
// memory have to hold 32 and 12 cells for the two to agree.
constexpr uint32_t pin_pictures_per_port = 12;
constexpr uint32_t entry_line_font = 6;
constexpr int32_t entry_line_y = 46;
constexpr float entry_line_z = 1.2f;

constexpr uint32_t panel_style = 0x481;
constexpr uint32_t panel_width = 110;
constexpr uint32_t panel_height = 160;
constexpr float pak_panel_y = 242.0f;
constexpr float panel_z = 98.0f;
constexpr float pak_list_z = 15.0f;
constexpr uint32_t pak_error_y = 242;

// Shares frame_result with the operations' own results; store returns 0 or 1, so a refusal there
// is not taken for giving up.
constexpr uint32_t given_up = 0xFFFFFFFF;
constexpr uint32_t end_ticks = 120;

// Frame: the outgoing stack words, then the panel's state.
constexpr uint32_t frame_size = 0x50;
constexpr uint32_t frame_port = 0x20;
constexpr uint32_t frame_plate = 0x24;
constexpr uint32_t frame_marker = 0x28;
constexpr uint32_t frame_answer = 0x2C;
constexpr uint32_t frame_ticks = 0x30;
constexpr uint32_t frame_position = 0x34;
constexpr uint32_t frame_cursor = 0x38;
constexpr uint32_t frame_panel = 0x3C;
constexpr uint32_t frame_pak = 0x40;
constexpr uint32_t frame_result = 0x44;
constexpr uint32_t frame_error = 0x48;
constexpr uint32_t frame_changed = 0x4C;

uint32_t port(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_port); }
float x_of(uint8_t* rdram, dideve_context* ctx) { return panel_x(rdram, port(rdram, ctx)); }
float y_of(uint8_t* rdram) { return static_cast<float>(as_signed(word(rdram, ovl_b::panel_y))); }
uint32_t owner(uint8_t* rdram, dideve_context* ctx) { return panel_owner(rdram, port(rdram, ctx)); }
uint32_t buffer(uint8_t* rdram, dideve_context* ctx) { return entry_buffer(rdram, port(rdram, ctx)); }
// The position alone tells the stage; there is no separate flag, so changing the position is what
// switches the grid.
bool in_name(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_position) < pin_start; }

// The grid of the stage the entry is in: its columns, rows and cells.
struct Grid {
    uint32_t columns;
    uint32_t rows;
    uint32_t cells;
};
// Columns and rows are read from memory at each call, and `cells` is the address of the
// characters, one byte a cell. The result must not be kept across take_typed, which can change the
// stage.
Grid grid_of(uint8_t* rdram, dideve_context* ctx) {
    if (in_name(rdram, ctx))
        return {word(rdram, name_grid_columns), word(rdram, name_grid_rows), name_grid_cells};
    return {word(rdram, pin_grid_columns), word(rdram, pin_grid_rows), pin_grid_cells};
}
uint32_t stage_of(uint8_t* rdram, dideve_context* ctx) {
    return in_name(rdram, ctx) ? sign_in_stage::name : sign_in_stage::pin;
}

void set_panel_sprite(uint8_t* rdram, dideve_context* ctx, uint32_t image, float y, float z, uint32_t sprite_owner) {
    set_sprite_arguments(rdram, ctx, image, x_of(rdram, ctx), y, z, sprite_owner);
}

// The port's name line as typed so far (func_8024D880).
void set_name_line(uint8_t* rdram, dideve_context* ctx) {
    // Each port's label position is a pair of words, and the + 4 picks the second; the x comes
    // from the panel instead.
    set_arguments(ctx, port(rdram, ctx), float_bits(x_of(rdram, ctx)),
                  word(rdram, label_positions + 8 * port(rdram, ctx) + 4), buffer(rdram, ctx));
    set_stack_arguments(rdram, ctx, {0});
}

// The cell typed at the entry's position, by the grids' rules: the delete
// cell takes the character before back, the end cell ends a short name
// with blanks, any other cell is entered; neither rule acts at the first
// position of the name or of the PIN.
void take_typed(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t position = frame_word(rdram, ctx, frame_position);
    // The loop has already put the cell under the cursor into the buffer at this position, so the
    // typed character is read from there and an ordinary one needs no further storing.
    const uint32_t at_position = buffer(rdram, ctx) + position;
    const uint8_t typed = byte(rdram, at_position);
    // The PIN has its own first position, 6, so deleting there cannot lead back into the name.
    const uint32_t first = position < pin_start ? 0 : pin_start;
    if (typed == delete_cell) {
        // At position 3 the byte there becomes unset and the position 2; the character at 2 then
        // gives way to the cell under the cursor on the next pass.
        if (position > first) {
            byte(rdram, at_position) = entry::unset;
            frame_word(rdram, ctx, frame_position) = position - 1;
        }
        return;
    }
    if (typed == end_cell && position < pin_start) {
        // An end at position 4 overwrites bytes 4 and 5 with blanks, the end cell itself included,
        // and jumps to 6. At position 0 it is ignored, so no name is left without a typed
        // character.
        if (position > 0) {
            fill_bytes(rdram, at_position, ' ', pin_start - position);
            frame_word(rdram, ctx, frame_position) = pin_start;
        }
        return;
    }
    // Position 5 leads on to 6, the first PIN digit, and 9 to 10, which ends the entry.
    frame_word(rdram, ctx, frame_position) = position + 1;
}

// The cursor moved over the grid by a newly pressed direction; whether it
// moved. A diagonal moves it sideways only.
bool moved_cursor(uint8_t* rdram, dideve_context* ctx, uint32_t direction) {
    const Grid grid = grid_of(rdram, ctx);
    const uint32_t cells = grid.columns * grid.rows;
    const uint32_t cursor = frame_word(rdram, ctx, frame_cursor);
    uint32_t next = cursor;
    // The values are bit sums: 1 up, 2 down, 4 left, 8 right, so 5 and 6 are left with up or down,
    // and 9 and 10 right with up or down.
    switch (direction) {
    case 1:
        // The top row stays put. In a grid eight columns wide the cursor goes from 11 to 3, and
        // from 3 nowhere.
        if (cursor >= grid.columns)
            next = cursor - grid.columns;
        break;
    case 2:
        // The test for rows keeps rows - 1 from wrapping round to a huge number when the grid is
        // empty.
        if (grid.rows > 0 && cursor < (grid.rows - 1) * grid.columns)
            next = cursor + grid.columns;
        break;
    case 4:
    case 5:
    case 6:
        // Sideways moves run through the cells in order, so left from the start of a row lands on
        // the end of the row above; only cell 0 stops it.
        if (cursor > 0)
            next = cursor - 1;
        break;
    case 8:
    case 9:
    case 10:
        if (cells > 0 && cursor < cells - 1)
            next = cursor + 1;
        break;
    default:
        break;
    }
    frame_word(rdram, ctx, frame_cursor) = next;
    return next != cursor;
}

// These are the arguments of ovl_b_func_802F82B8, which the caller has to run next. The picture
// counts within the stage's pictures of all ports, not within one port's.
void set_marker_picture(uint8_t* rdram, dideve_context* ctx, uint32_t stage, uint32_t picture) {
    set_arguments(ctx, frame_word(rdram, ctx, frame_marker), stage, picture, owner(rdram, ctx));
}

void set_end_plate(uint8_t* rdram, uint32_t sprite) {
    if (sprite != 0)
        half(rdram, sprite + sprite_draw_flags) = plate_draw_flags;
}

} // namespace

// a0: its argument block, word 0 the port.
extern "C" void ovl_b_func_802F5C2C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F5C2C, 0x802F5C2C) {
        {
            const uint32_t p = bounded(word(rdram, low(ctx->r4)), ports);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = p;
            // Each port has one bit here, port 2 the value 4, set while its panel runs. Both ways
            // out clear it again, and a further way out would have to do so too.
            half(rdram, play_select_active) |= static_cast<uint16_t>(1u << p);
        }
        set_panel_sprite(rdram, ctx, word(rdram, question_plates + 4 * port(rdram, ctx)), y_of(rdram), plate_z,
                         owner(rdram, ctx));
        QUARN_CALL(question_plate, func_8027785C);
        frame_word(rdram, ctx, frame_plate) = low(ctx->r2);
        // There are two pictures a port, hence the step of 8; the first is the one for no,
        // matching the answer set below.
        set_panel_sprite(rdram, ctx, word(rdram, answer_markers + 8 * port(rdram, ctx)), y_of(rdram), marker_z,
                         owner(rdram, ctx));
        QUARN_CALL(answer_marker, func_8027785C);
        frame_word(rdram, ctx, frame_marker) = low(ctx->r2);

        // The question: up marks yes, down no; the answer marked when the
        // player confirms, or when the time is up, counts.
        frame_word(rdram, ctx, frame_answer) = no;
        // Without bit 0 the whole question is skipped and the answer stays no, which closes the
        // panel.
        if ((call_with(rdram, ctx, func_80000A40, port(rdram, ctx)) & 1) != 0) {
            // At 60 ticks a second the limit is 420 and the body runs at most 419 times, for ticks
            // 0 to 418. Adding 1 to the ticks, not taking it from the limit, avoids wrapping round
            // at a limit of 0.
            for (frame_word(rdram, ctx, frame_ticks) = 0;
                 frame_word(rdram, ctx, frame_ticks) + 1 < question_seconds * word(rdram, boot::tick_rate);
                 frame_word(rdram, ctx, frame_ticks) += 1) {
                {
                    const uint32_t direction = call_with(rdram, ctx, func_8024D5B0, port(rdram, ctx));
                    const uint32_t answer = direction == up     ? yes
                                            : direction == down ? no
                                                                : frame_word(rdram, ctx, frame_answer);
                    // Pushing towards the answer already marked changes nothing, so neither the
                    // picture nor the sound is repeated.
                    frame_word(rdram, ctx, frame_changed) = answer != frame_word(rdram, ctx, frame_answer) ? 1 : 0;
                    frame_word(rdram, ctx, frame_answer) = answer;
                }
                if (frame_word(rdram, ctx, frame_changed) != 0) {
                    set_marker_picture(rdram, ctx, sign_in_stage::question,
                                       2 * port(rdram, ctx) + frame_word(rdram, ctx, frame_answer));
                    QUARN_CALL(answer_picture, ovl_b_func_802F82B8);
                    set_cue_arguments(rdram, ctx, menu_bank_name, answer_cue, loud, centre_pan, move_priority);
                    QUARN_CALL(answer_cue, func_8027BF6C);
                }
                // The press is read after the direction, so pressing both in one tick confirms the
                // newly marked answer.
                if ((call_with(rdram, ctx, func_8024D548, port(rdram, ctx)) & confirm) != 0)
                    break;
                set_arguments(ctx, one_tick);
                QUARN_CALL(question_tick, process_sleep);
            }
            set_arguments(ctx, frame_word(rdram, ctx, frame_marker), float_bits(x_of(rdram, ctx)),
                          float_bits(y_of(rdram)), port(rdram, ctx));
            set_stack_arguments(rdram, ctx, {frame_word(rdram, ctx, frame_answer)});
            QUARN_CALL(answer_shown, func_8024FA80);
        }

        if (frame_word(rdram, ctx, frame_answer) == no) {
            half(rdram, play_select_active) &= static_cast<uint16_t>(~(1u << port(rdram, ctx)));
            set_arguments(ctx, answer_owner, every_bit);
            QUARN_CALL(answer_gone, func_80278088);
            set_panel_sprite(rdram, ctx, empty_plate, y_of(rdram), empty_plate_z, screen_owner);
            QUARN_CALL(empty_plate, func_8027785C);
            set_panel_sprite(rdram, ctx, closed_plate, y_of(rdram), closed_plate_z, screen_owner);
            QUARN_CALL(closed_plate, func_8027785C);
            // The question plate and its marker belong to the panel's owner and go here, while the
            // two plates just made belong to the screen and stay.
            set_arguments(ctx, owner(rdram, ctx), every_bit);
            QUARN_CALL(panel_gone, func_80278088);
            close_frame(ctx, frame_size);
            return;
        }

        set_arguments(ctx, answer_owner, every_bit);
        QUARN_CALL(answer_done, func_80278088);
        call_with(rdram, ctx, func_8024D48C, word(rdram, slot_play_stats + 4 * port(rdram, ctx)));
        // The whole record is cleared first and then its ten key bytes are marked unset; the marks
        // have to come second, or the clearing would go over them.
        call_with(rdram, ctx, func_8024A1F0, buffer(rdram, ctx), entry_size);
        fill_bytes(rdram, buffer(rdram, ctx), entry::unset, entry_end);
        frame_word(rdram, ctx, frame_position) = 0;
        frame_word(rdram, ctx, frame_cursor) = 0;
        set_marker_picture(rdram, ctx, sign_in_stage::name, name_pictures_per_port * port(rdram, ctx));
        QUARN_CALL(name_marker, ovl_b_func_802F82B8);
        set_arguments(ctx, frame_word(rdram, ctx, frame_plate));
        QUARN_CALL(question_plate_gone, func_80277DE0);
        set_panel_sprite(rdram, ctx, word(rdram, name_plates + 4 * port(rdram, ctx)), stage_plate_y, plate_z,
                         owner(rdram, ctx));
        QUARN_CALL(name_plate, func_8027785C);
        frame_word(rdram, ctx, frame_plate) = low(ctx->r2);
        // The frame belongs to the screen and its handle is not kept, so this panel's clean-up
        // leaves it standing.
        set_panel_sprite(rdram, ctx, word(rdram, entry_frames + 4 * port(rdram, ctx)), y_of(rdram), entry_frame_z,
                         screen_owner);
        QUARN_CALL(entry_frame, func_8027785C);

        // The entry, a tick at a time: the cell under the cursor shows at the
        // entry's position until a press takes it.
        while (frame_word(rdram, ctx, frame_position) < entry_end) {
            {
                const Grid grid = grid_of(rdram, ctx);
                // This write makes the preview and also feeds take_typed, so it has to come before
                // the press is looked at. A cell that was refused or deleted is simply overwritten
                // on the next pass.
                byte(rdram, buffer(rdram, ctx) + frame_word(rdram, ctx, frame_position)) =
                    byte(rdram, grid.cells + frame_word(rdram, ctx, frame_cursor));
            }
            if ((call_with(rdram, ctx, func_8024D548, port(rdram, ctx)) & confirm) != 0) {
                set_cue_arguments(rdram, ctx, menu_bank_name, type_cue, type_volume, centre_pan, type_priority);
                QUARN_CALL(type_cue, func_8027BF6C);
                call_with(rdram, ctx, func_8025A454);
                set_arguments(ctx, frame_word(rdram, ctx, frame_marker), owner(rdram, ctx));
                QUARN_CALL(typed_flash, func_8024F8AC);
                // The stage before the press is remembered, because take_typed moves the position;
                // the pair of tests below then catches the one press that crosses from name to
                // PIN.
                frame_word(rdram, ctx, frame_changed) = in_name(rdram, ctx) ? 1 : 0;
                take_typed(rdram, ctx);
                if (frame_word(rdram, ctx, frame_changed) != 0 && !in_name(rdram, ctx)) {
                    set_arguments(ctx, word(rdram, port_name_owners + 4 * port(rdram, ctx)), every_bit);
                    QUARN_CALL(name_line_gone, func_8027A010);
                    // The name cursor may lie beyond the smaller PIN grid, so it starts again at
                    // cell 0.
                    frame_word(rdram, ctx, frame_cursor) = 0;
                    set_marker_picture(rdram, ctx, sign_in_stage::pin, pin_pictures_per_port * port(rdram, ctx));
                    QUARN_CALL(pin_marker, ovl_b_func_802F82B8);
                    set_arguments(ctx, frame_word(rdram, ctx, frame_plate));
                    QUARN_CALL(name_plate_gone, func_80277DE0);
                    set_panel_sprite(rdram, ctx, word(rdram, pin_plates + 4 * port(rdram, ctx)), stage_plate_y,
                                     pin_plate_z, owner(rdram, ctx));
                    QUARN_CALL(pin_plate, func_8027785C);
                    frame_word(rdram, ctx, frame_plate) = low(ctx->r2);
                }
            }
            // The position is tested first: after the last digit there is no cell left to choose,
            // and the direction is not even read.
            if (frame_word(rdram, ctx, frame_position) < entry_end &&
                moved_cursor(rdram, ctx, call_with(rdram, ctx, func_8024D5B0, port(rdram, ctx)))) {
                {
                    const Grid grid = grid_of(rdram, ctx);
                    set_marker_picture(rdram, ctx, stage_of(rdram, ctx),
                                       port(rdram, ctx) * grid.rows * grid.columns +
                                           frame_word(rdram, ctx, frame_cursor));
                }
                QUARN_CALL(cursor_picture, ovl_b_func_802F82B8);
                set_cue_arguments(rdram, ctx, menu_bank_name, move_cue, loud, centre_pan, move_priority);
                QUARN_CALL(cursor_cue, func_8027BF6C);
            }
            if (in_name(rdram, ctx)) {
                set_name_line(rdram, ctx);
                QUARN_CALL(name_line, func_8024D880);
            } else if (frame_word(rdram, ctx, frame_position) < entry_end) {
                // The line of the digits typed so far; once the fourth is in
                // the entry closes, and the table has no line for four.
                set_arguments(ctx, word(rdram, entry_line_owners + 4 * port(rdram, ctx)), every_bit);
                QUARN_CALL(entry_line_gone, func_8027A010);
                set_text(rdram, ctx, entry_line_font, word(rdram, entry_line_owners + 4 * port(rdram, ctx)),
                         panel_column(rdram, port(rdram, ctx)), entry_line_y, entry_line_z);
                set_arguments(ctx, string_line_format, text_layout, bright,
                              word(rdram, pin_lines + 4 * (frame_word(rdram, ctx, frame_position) - pin_start)));
                QUARN_CALL(entry_line, func_8027A374);
            }
            set_arguments(ctx, one_tick);
            QUARN_CALL(entry_tick, process_sleep);
        }

        set_arguments(ctx, word(rdram, entry_line_owners + 4 * port(rdram, ctx)), every_bit);
        QUARN_CALL(entry_done, func_8027A010);
        set_arguments(ctx, frame_word(rdram, ctx, frame_marker));
        QUARN_CALL(marker_gone, func_80277DE0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_plate));
        QUARN_CALL(plate_gone, func_80277DE0);
        // The title's handle is kept outside the frame. The first panel that finishes its entry
        // removes the title, and the zero stored afterwards keeps a panel that comes later from
        // removing it again.
        if (word(rdram, sign_in_title) != 0) {
            set_arguments(ctx, word(rdram, sign_in_title));
            QUARN_CALL(title_gone, func_80279EB0);
            word(rdram, sign_in_title) = 0;
        }
        set_name_line(rdram, ctx);
        QUARN_CALL(entered_name, func_8024D880);
        set_panel_arguments(rdram, ctx, panel_style, panel_width, panel_height, x_of(rdram, ctx), pak_panel_y, panel_z,
                            owner(rdram, ctx));
        QUARN_CALL(pak_panel, func_80266560);
        frame_word(rdram, ctx, frame_panel) = low(ctx->r2);

        set_arguments(ctx, port(rdram, ctx), float_bits(x_of(rdram, ctx)), float_bits(pak_panel_y),
                      float_bits(pak_list_z));
        QUARN_CALL(pak_list, ovl_b_func_802F7E70);
        frame_word(rdram, ctx, frame_pak) = bounded(low(ctx->r2), ports);
        QUARN_CALL(pak_probe, func_802649D4);
        frame_word(rdram, ctx, frame_result) = 0;
        // Only a zero answer leads to the request; the loop repeats it until it returns 0 or the
        // player gives up on the error screen.
        if (call_with(rdram, ctx, func_80003224, frame_word(rdram, ctx, frame_pak)) == 0) {
            for (;;) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_pak));
                QUARN_CALL(pak_request, func_80003394);
                frame_word(rdram, ctx, frame_error) = low(ctx->r2);
                if (frame_word(rdram, ctx, frame_error) == 0)
                    break;
                set_error_arguments(rdram, ctx, port(rdram, ctx), frame_word(rdram, ctx, frame_pak),
                                    frame_word(rdram, ctx, frame_error), pak_error_y);
                QUARN_CALL(pak_request_error, func_80268F38);
                if (low(ctx->r2) == 0) {
                    frame_word(rdram, ctx, frame_result) = given_up;
                    break;
                }
            }
        }

        if (frame_word(rdram, ctx, frame_result) != given_up) {
            switch (word(rdram, sign_in_mode)) {
            case sign_in_operation::store:
                // The third argument 0 asks for the checks against the file and the game's own
                // records. The operation runs to its end here, in this panel's process, and leaves
                // its result in r2.
                set_arguments(ctx, port(rdram, ctx), frame_word(rdram, ctx, frame_pak), 0);
                QUARN_CALL(store, ovl_b_func_802F6840);
                frame_word(rdram, ctx, frame_result) = low(ctx->r2);
                break;
            case sign_in_operation::sign_in:
                set_arguments(ctx, port(rdram, ctx), frame_word(rdram, ctx, frame_pak));
                QUARN_CALL(sign_in, ovl_b_func_802F71C4);
                frame_word(rdram, ctx, frame_result) = low(ctx->r2);
                break;
            case sign_in_operation::user:
                set_arguments(ctx, port(rdram, ctx), frame_word(rdram, ctx, frame_pak));
                QUARN_CALL(user, ovl_b_func_802F6E20);
                frame_word(rdram, ctx, frame_result) = low(ctx->r2);
                break;
            // An unknown mode runs nothing and ends like a player who gave up.
            default:
                frame_word(rdram, ctx, frame_result) = given_up;
                break;
            }
        }
        // Only the sign-in operation goes on to the record card, which gets its result as third
        // argument; after store and user the code falls through to the clean-up unless the player
        // gave up.
        if (word(rdram, sign_in_mode) == sign_in_operation::sign_in &&
            frame_word(rdram, ctx, frame_result) != given_up) {
            if (frame_word(rdram, ctx, frame_panel) != 0)
                call_with(rdram, ctx, func_802787A8, frame_word(rdram, ctx, frame_panel));
            // Or-ing sets this port's bit (port 1 has the value 2) and keeps those of the other
            // ports.
            word(rdram, human_slots) |= 1u << port(rdram, ctx);
            set_name_line(rdram, ctx);
            QUARN_CALL(signed_in_name, func_8024D880);
            set_arguments(ctx, port(rdram, ctx), static_cast<uint32_t>(panel_column(rdram, port(rdram, ctx))),
                          frame_word(rdram, ctx, frame_result));
            QUARN_CALL(record_card, func_80251A54);
        }

        // Only a panel without a record signed in shows the end plates: an
        // operation that ran has shown its own outcome.
        if (frame_word(rdram, ctx, frame_result) == given_up) {
            word(rdram, slot_own_plays + 4 * port(rdram, ctx)) = 0;
            set_name_line(rdram, ctx);
            QUARN_CALL(last_name, func_8024D880);
            set_arguments(ctx, frame_word(rdram, ctx, frame_panel));
            QUARN_CALL(pak_panel_gone, func_80277DE0);
            set_panel_sprite(rdram, ctx, empty_plate, stage_plate_y, empty_plate_z, screen_owner);
            QUARN_CALL(end_plate, func_8027785C);
            set_end_plate(rdram, low(ctx->r2));
            set_panel_sprite(rdram, ctx, ended_plate, stage_plate_y, closed_plate_z, screen_owner);
            QUARN_CALL(ended_plate, func_8027785C);
            set_end_plate(rdram, low(ctx->r2));
            {
                const uint32_t index = call_with(rdram, ctx, func_8024A8B0, buffer(rdram, ctx));
                // The index is stored even when it is -1, so the port's selection does not stay on
                // an earlier record.
                word(rdram, port_selections + 4 * port(rdram, ctx)) = index;
                frame_word(rdram, ctx, frame_changed) = index != no_record ? 1 : 0;
            }
            if (frame_word(rdram, ctx, frame_changed) != 0) {
                set_record_cue(rdram, ctx);
                QUARN_CALL(known_cue, func_8027BF6C);
            }
            // The panel still counts as active during this wait, since its bit is cleared only
            // afterwards.
            set_arguments(ctx, end_ticks);
            QUARN_CALL(end_wait, process_sleep);
        }

        set_arguments(ctx, panel_texts(rdram, port(rdram, ctx)), every_bit);
        QUARN_CALL(texts_gone, func_8027A010);
        // The port is read from the frame, so the bit has to be cleared before close_frame.
        half(rdram, play_select_active) &= static_cast<uint16_t>(~(1u << port(rdram, ctx)));
        close_frame(ctx, frame_size);
    }
}
