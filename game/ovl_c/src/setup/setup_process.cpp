// The tournament's set-up, the overlay's entry process: the tournament is
// reset, then named, given its entrant count and its series option, and
// the hub follows until play starts; each screen's back leads to the one
// before, and back from the name abandons the set-up. The front end is
// reloaded when it ends.
#include "../ovl_c_code.hpp"

#include <ovl_c/names.hpp>

using namespace ovl_c;

namespace {

// Builds the set-up's backdrop, titles and row panels, then runs a small state machine whose state
// lives in rdram at setup_state. A pass of the loop starts the state's help panel, runs its screen
// to the end and picks the next state from the result in r2, where zero means back. The summary is
// redrawn after the screen, so the rows show what was just stored. Zero from the name entry or a
// nonzero result from the hub ends the loop. Both exits share the cleanup and the process that
// reloads the front end.
constexpr uint32_t name_instruction_formats[2] = {0x802F49C4, 0x802F49D8};
// Added to the pop-up's y and indexed together with the formats, so the two lines stand 15 units
// apart.
constexpr float name_instruction_rises[2] = {170.0f, 155.0f};
constexpr uint32_t screen_process_id = 0x6700;
constexpr uint32_t every_screen_kind = 0x5F20;
constexpr uint32_t in_progress = 0x8000;

constexpr uint32_t row_panel_image = 0x0A0003D1;
constexpr uint32_t series_box_image = 0x0A00019E;
constexpr uint32_t row_cursor_image = 0x0A0003D2;
constexpr uint32_t series_highlight_image = 0x0A00019F;
constexpr float series_box_drop = 24.0f;

// The loop's states; the set-up never leaves them for another value.
constexpr uint32_t naming = 0;
// The first three states double as row numbers: place_row_cursor is given the state itself, so 1
// puts the cursor on the entrant count's row. Renumbering one would move the cursor as well.
constexpr uint32_t counting = 1;
constexpr uint32_t choosing_series = 2;
// The value 3 is skipped, and the loop treats it like any other unknown state and goes back to
// naming.
constexpr uint32_t in_hub = 4;

// Frame: the calls' argument slots, then the port, the row cursor, the
// series highlight, a loop counter (the row, or the instruction), the two
// instruction texts and the chosen count.
constexpr uint32_t frame_port = outgoing_area;
constexpr uint32_t frame_row_cursor = frame_port + 4;
constexpr uint32_t frame_highlight = frame_port + 8;
// One word serves three loops, which works because none of them runs inside another.
constexpr uint32_t frame_counter = frame_port + 12;
constexpr uint32_t frame_instructions = frame_port + 16; // two words
constexpr uint32_t frame_count = frame_port + 24;        // the count screen's halfword
constexpr uint32_t frame_done = frame_port + 28;
constexpr uint32_t frame_size = frame_port + 32;

uint32_t port_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_port); }

// This only loads the arguments; the caller must follow it with the call that starts the panel.
// The code matches the state for the first three screens, but the hub passes 3 although its state
// is 4.
void set_help_panel(uint8_t* rdram, dideve_context* ctx, uint32_t code) {
    main_segment::set_process_arguments(rdram, ctx, help_process_name, screen_process_id, help_panel_entry,
                                        {code, 0, 0, 0});
}

void place_row_cursor(uint8_t* rdram, dideve_context* ctx, uint32_t row) {
    // Only x and y are moved, so the cursor keeps the depth it was given when it was made on row
    // 0.
    const Place place = row_place(rdram, row);
    move_object(rdram, frame_word(rdram, ctx, frame_row_cursor), place.x, place.y);
}

// The box and its highlight both take their place from here, 24 units below the third row's y, so
// the highlight covers the box exactly. The sprite itself is made by the caller's next call.
void set_series_image(uint8_t* rdram, dideve_context* ctx, uint32_t image) {
    const Place series = row_place(rdram, 2);
    main_segment::set_sprite_arguments(rdram, ctx, image, series.x, series.y - series_box_drop, series.z,
                                       screen::screen_images);
}

void set_state(uint8_t* rdram, uint32_t state) { word(rdram, setup_state) = state; }

} // namespace

// a0 = the argument words, word 0 the controller port of the player.
extern "C" void ovl_c_func_802EFE70(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802EFE70, 0x802EFE70) {
        {
            const uint32_t port = word(rdram, low(ctx->r4));
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_done) = 0;
        }
        call_with(rdram, ctx, ovl_c_func_802F2490);
        QUARN_CALL(fonts, func_8025A19C);
        QUARN_CALL(background, func_80256A00);
        call_with(rdram, ctx, func_802787C8);
        call_with(rdram, ctx, func_80278924, every_screen_kind, screen::every);
        main_segment::set_process_arguments(rdram, ctx, idle_process_name, screen_process_id, main_segment::noop_entry,
                                            {1, 0, 0, 0});
        QUARN_CALL(idle_process, func_802740D4);

        main_segment::set_text(rdram, ctx, screen::title_font, screen::titles, 256, 363, 98.0f);
        set_arguments(ctx, setup_process_title_format, screen::centred, screen::yellow);
        QUARN_CALL(title, func_8027A374);
        main_segment::set_text(rdram, ctx, screen::small_font, screen::titles, 256, 336, 98.0f);
        // Ports count from zero, and the subtitle prints one more: port 0 is shown as 1.
        set_arguments(ctx, setup_process_subtitle_format, screen::centred, screen::white, port_of(rdram, ctx) + 1);
        QUARN_CALL(subtitle, func_8027A374);

        for (frame_word(rdram, ctx, frame_counter) = 0; frame_word(rdram, ctx, frame_counter) < 3;
             ++frame_word(rdram, ctx, frame_counter)) {
            {
                const Place place = row_place(rdram, frame_word(rdram, ctx, frame_counter));
                main_segment::set_sprite_arguments(rdram, ctx, row_panel_image, place.x, place.y, place.z,
                                                   screen::screen_images);
            }
            QUARN_CALL(row_panel, func_8027785C);
        }
        set_series_image(rdram, ctx, series_box_image);
        QUARN_CALL(series_box, func_8027785C);
        {
            const Place name_row = row_place(rdram, 0);
            main_segment::set_sprite_arguments(rdram, ctx, row_cursor_image, name_row.x, name_row.y, name_row.z,
                                               screen::screen_images);
        }
        QUARN_CALL(row_cursor, func_8027785C);
        // The handle comes back in r2 and is saved at once, since the next call may overwrite that
        // register.
        frame_word(rdram, ctx, frame_row_cursor) = low(ctx->r2);
        set_series_image(rdram, ctx, series_highlight_image);
        QUARN_CALL(series_highlight, func_8027785C);
        frame_word(rdram, ctx, frame_highlight) = low(ctx->r2);
        // The highlight starts put away; the series state brings it out with func_802788A0 before
        // its screen and puts it away again afterwards.
        call_with(rdram, ctx, func_802787A8, frame_word(rdram, ctx, frame_highlight));
        // The loop redraws the summary only after a screen has run, so the first screen needs this
        // one to have its rows filled.
        QUARN_CALL(first_summary, ovl_c_func_802F22F0);

        while (frame_word(rdram, ctx, frame_done) == 0) {
            // The loop itself never waits: a state the image gives that is
            // none of the four would spin for good, so it starts at the
            // name instead.
            {
                const uint32_t state = word(rdram, setup_state);
                if (state != naming && state != counting && state != choosing_series && state != in_hub)
                    set_state(rdram, naming);
            }
            // The states are tested one by one: a switch of its own would
            // take the recorded calls' resume labels from the function's.
            if (word(rdram, setup_state) == naming) {
                set_help_panel(rdram, ctx, 0);
                QUARN_CALL(name_help, func_80274160);
                place_row_cursor(rdram, ctx, naming);
                for (frame_word(rdram, ctx, frame_counter) = 0; frame_word(rdram, ctx, frame_counter) < 2;
                     ++frame_word(rdram, ctx, frame_counter)) {
                    {
                        const uint32_t line = frame_word(rdram, ctx, frame_counter);
                        const Place box = pop_up_place(rdram);
                        set_text_at(rdram, ctx, screen::prompt_font, screen::titles, box.x + 5.0f,
                                    box.y + name_instruction_rises[line], box.z - 50.0f);
                        set_arguments(ctx, name_instruction_formats[line], screen::centred, screen::yellow);
                    }
                    QUARN_CALL(name_instruction, func_8027A374);
                    frame_word(rdram, ctx, frame_instructions + 4 * frame_word(rdram, ctx, frame_counter)) =
                        low(ctx->r2);
                }
                // The name entry is given the record's own address, and the summary prints the
                // name from there.
                set_arguments(ctx, port_of(rdram, ctx), tournament::record);
                QUARN_CALL(name_entry, ovl_c_func_802F0498);
                // The result is tested before the instruction texts are released, because those
                // calls may overwrite r2.
                if (low(ctx->r2) == 0)
                    frame_word(rdram, ctx, frame_done) = 1;
                else
                    set_state(rdram, counting);
                set_arguments(ctx, frame_word(rdram, ctx, frame_instructions));
                QUARN_CALL(first_instruction_gone, func_80279EB0);
                set_arguments(ctx, frame_word(rdram, ctx, frame_instructions + 4));
                QUARN_CALL(second_instruction_gone, func_80279EB0);
            } else if (word(rdram, setup_state) == counting) {
                set_help_panel(rdram, ctx, 1);
                QUARN_CALL(count_help, func_80274160);
                place_row_cursor(rdram, ctx, counting);
                // frame_count is an offset, so the stack pointer is added to give the count screen
                // a real address for its halfword.
                set_arguments(ctx, port_of(rdram, ctx), low(ctx->r29) + frame_count);
                QUARN_CALL(count_screen, ovl_c_func_802F09B8);
                if (low(ctx->r2) == 0) {
                    set_state(rdram, naming);
                } else {
                    {
                        // The halfword is read only after a nonzero result; on back the record
                        // keeps its former count. For the call it is widened with its sign, so 8
                        // stays 8 and 0xFFFF would become 0xFFFFFFFF.
                        const uint16_t count = half(rdram, low(ctx->r29) + frame_count);
                        half(rdram, tournament::record + 0x06) = count;
                        call_with(rdram, ctx, ovl_c_func_802F263C, tournament::nodes,
                                  static_cast<uint32_t>(static_cast<int16_t>(count)));
                    }
                    set_state(rdram, choosing_series);
                }
            } else if (word(rdram, setup_state) == choosing_series) {
                set_help_panel(rdram, ctx, 2);
                QUARN_CALL(series_help, func_80274160);
                place_row_cursor(rdram, ctx, choosing_series);
                call_with(rdram, ctx, func_802788A0, frame_word(rdram, ctx, frame_highlight));
                // The screen gets the flag's own address and writes there only on confirm, so
                // going back to the count leaves the earlier choice in place.
                set_arguments(ctx, port_of(rdram, ctx), tournament::series_flag);
                QUARN_CALL(series_screen, ovl_c_func_802F0F10);
                // The next state must be chosen before the highlight is put away, as that call may
                // change r2.
                set_state(rdram, low(ctx->r2) != 0 ? in_hub : counting);
                call_with(rdram, ctx, func_802787A8, frame_word(rdram, ctx, frame_highlight));
            } else if (word(rdram, setup_state) == in_hub) {
                set_help_panel(rdram, ctx, 3);
                QUARN_CALL(hub_help, func_80274160);
                // No summary row belongs to the hub, so the row cursor is put away; it returns
                // only when the player backs out to the series option.
                call_with(rdram, ctx, func_802787A8, frame_word(rdram, ctx, frame_row_cursor));
                set_arguments(ctx, port_of(rdram, ctx));
                QUARN_CALL(hub, ovl_c_func_802F1188);
                if (low(ctx->r2) == 0) {
                    set_state(rdram, choosing_series);
                    call_with(rdram, ctx, func_802788A0, frame_word(rdram, ctx, frame_row_cursor));
                } else {
                    // Within this function the tournament is marked as in progress only here, so
                    // backing out of the name never sets the mark.
                    word(rdram, tournament::state) = in_progress;
                    frame_word(rdram, ctx, frame_done) = 1;
                }
            }
            // This runs after a back as well, which restores the third row's text that the series
            // screen removed.
            QUARN_CALL(summary, ovl_c_func_802F22F0);
        }

        // Removal goes by the screen_images group, so the panels, box, cursor and highlight need
        // no handles here.
        set_arguments(ctx, screen::screen_images, screen::every);
        QUARN_CALL(images_gone, func_80278088);
        for (frame_word(rdram, ctx, frame_counter) = 0; frame_word(rdram, ctx, frame_counter) < 4;
             ++frame_word(rdram, ctx, frame_counter)) {
            {
                // The titles' owner covers the title and subtitle, and the three row owners cover
                // the texts drawn by the summary.
                constexpr uint32_t owners[4] = {screen::titles, screen::name_row, screen::count_row,
                                                screen::series_row};
                set_arguments(ctx, owners[frame_word(rdram, ctx, frame_counter)], screen::every);
            }
            QUARN_CALL(texts_gone, func_8027A010);
        }
        word(rdram, main_segment::option_running) = 0;
        call_with(rdram, ctx, func_802741B0, 0);
        // The port is handed on as word 0 of the new process's arguments, the same word from which
        // this process took its own.
        main_segment::set_process_arguments(rdram, ctx, reload_process_name, main_segment::restart_id,
                                            main_segment::mode_menu_restart_entry, {port_of(rdram, ctx), 0, 0, 0});
        QUARN_CALL(reload_front_end, func_802740D4);
        close_frame(ctx, frame_size);
    }
}
