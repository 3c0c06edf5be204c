// The game mode menu: four mode entries over two backgrounds, a title, the
// line naming the player who drives it and a warning when no controller
// reports a pak. The entry under the cursor previews itself through its
// own process; confirming it hands the screen to that process's submenu and
// the menu waits hidden until the submenu closes. Backing out returns.
#include "menu_code.hpp"

using namespace main_segment;

namespace {

// The frame. The entry texts' handles at sp + 0x30 .. 0x3C are read there
// by the league-pack hook.
constexpr uint32_t frame_size = 0x88;
// In the MIPS calling convention outgoing arguments sit at the bottom of the frame, so the named
// slots start above them. The texts, the sprites and the process ids take four words each: 0x30 +
// 4 * 4 = 0x40 is where the sprites begin, so a fifth entry would run into the next array.
constexpr uint32_t frame_player = 0x20;
// Set once on entry from bit 0 of submenu_open and not updated later: it tells the building code
// to hide what it makes, not whether a submenu is open now.
constexpr uint32_t frame_hidden = 0x24;
constexpr uint32_t frame_leave = 0x28;
// 1 for a confirm that comes from submenu_open instead of a press; it skips the cue and the flash.
constexpr uint32_t frame_forced = 0x2C;
constexpr uint32_t frame_entry_texts = 0x30;
constexpr uint32_t frame_entry_sprites = 0x40;
constexpr uint32_t frame_title = 0x50;
constexpr uint32_t frame_highlight = 0x54;
constexpr uint32_t frame_process_ids = 0x58;
// Shared scratch: the counter of the building and flash loops and, between them, the number of
// paks found. A value holds only until the next use.
constexpr uint32_t frame_index = 0x68;
// Two uses: whether a cursor move should start the no-op process, and later the handle of the
// confirm flash sprite.
constexpr uint32_t frame_flash = 0x6C;
constexpr uint32_t frame_saved_s0 = 0x70;

constexpr uint32_t entry_count = 4;
constexpr uint32_t text_size = 10;
constexpr uint32_t title_font = 23;
constexpr uint32_t line_font = 20;
constexpr uint32_t title_colour = 0xFFFFFF00;
constexpr uint32_t entry_colour = 0xFF666666;
constexpr uint32_t selected_colour = 0xFFFFFFFF;
constexpr uint32_t player_colour = 0xFFFFFFFF;
constexpr uint32_t warning_colour = 0xFFFF0000;
// Tested as a bit: a port status of 3 counts as ready, a status of 1 does not.
constexpr uint32_t pak_ready = 2;

// Compared with the whole word from func_8024D5E0, so a reading that has other bits set as well
// moves nothing.
constexpr uint32_t direction_up = 1;
constexpr uint32_t direction_down = 2;
constexpr uint32_t press_confirm = 1;
constexpr uint32_t press_back = 2;

constexpr uint32_t move_cue = 17;
constexpr uint32_t move_pan = 128;
constexpr uint32_t move_control = 15;
constexpr uint32_t select_cue = 28;
constexpr uint32_t select_pan = 127;
constexpr uint32_t select_control = 10;
constexpr uint32_t cue_volume = 255;
// The sleeps of a confirm add up to 8 * 3 = 24 ticks of images and 3 ticks after the sprite is
// removed, 27 in all. mode_confirm_flash is read at indexes 0 to 7, so a higher count needs a
// longer table.
constexpr uint32_t flash_frame_count = 8;
constexpr uint32_t flash_ticks = 3;

// Read from memory on each use, because move_cursor rewrites the word and the entry processes poll
// it to learn that the cursor has left them.
uint32_t selected(uint8_t* rdram) { return word(rdram, game_mode); }
uint32_t entry(uint32_t index) { return mode_entries + mode_record::size * index; }
float entry_float(uint8_t* rdram, uint32_t index, uint32_t field) { return read_float(rdram, entry(index) + field); }
float anchor(uint8_t* rdram, uint32_t n) { return read_float(rdram, mode_text_anchor + 4 * n); }
bool hidden(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_hidden) != 0; }

// A text place given as floats, truncated to whole pixels.
void set_float_text_place(uint8_t* rdram, dideve_context* ctx, float x, float y, float z) {
    set_text_place(rdram, ctx, truncate_to_word(x), truncate_to_word(y), z);
}

// The place is copied as raw words: the same fields are read as floats elsewhere, so their bits
// travel in integer registers without conversion. Image, x, y and z fill the four argument
// registers and the tag goes on the stack. The background records share this layout.
void set_record_sprite_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    set_arguments(ctx, word(rdram, record + mode_record::image), word(rdram, record + mode_record::x),
                  word(rdram, record + mode_record::y), word(rdram, record + mode_record::z));
    set_stack_arguments(rdram, ctx, {word(rdram, record + mode_record::tag)});
}

// Each mode has its own highlight image. Measured from the entry sprite's z, the highlight is at
// -1, the confirm flash at -1.1 and the entry's name at -2, so the flash sits between the
// highlight and the name.
void set_highlight_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t index = selected(rdram);
    set_sprite_arguments(rdram, ctx, word(rdram, mode_highlights + 4 * index),
                         entry_float(rdram, index, mode_record::x), entry_float(rdram, index, mode_record::y),
                         entry_float(rdram, index, mode_record::z) - 1.0f,
                         word(rdram, entry(index) + mode_record::tag));
}

// The submenu starts its own legend under the same name and id with 2 as the first word, so the
// menu has to start this one, with 1, again once the submenu closes.
void set_legend_arguments(uint8_t* rdram, dideve_context* ctx) {
    set_process_arguments(rdram, ctx, mode_legend_name, legend_id, 0x80259CE0, {1, 0, 0, 0});
}

// Id and entry point both follow the game-mode word, so this must run after the cursor has moved.
// The player goes in argument word 0, where mode_entry reads it.
void set_entry_process_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t index = selected(rdram);
    set_process_arguments(rdram, ctx, mode_entry_name, frame_word(rdram, ctx, frame_process_ids + 4 * index),
                          word(rdram, mode_processes + 4 * index), {frame_word(rdram, ctx, frame_player), 0, 0, 0});
}

bool process_exists(uint8_t* rdram, dideve_context* ctx, uint32_t id) {
    call_with(rdram, ctx, func_80274DD4, id, 0xFFFFFFFF);
    return low(ctx->r2) != 0;
}

void set_display(uint8_t* rdram, dideve_context* ctx, uint32_t on) { call_with(rdram, ctx, func_802741B0, on); }

// The league-pack hook, after which the game-mode word is read again.
void league_hook(uint8_t* rdram, dideve_context* ctx, uint32_t kind) { quarn_league_menu(rdram, ctx, kind); }

void recolour_entries(uint8_t* rdram, dideve_context* ctx) {
    // Every entry goes grey first and the selected one is brightened last, so the entry the cursor
    // left needs no separate handling.
    for (uint32_t i = 0; i < entry_count; ++i)
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_entry_texts + 4 * i), entry_colour);
    // The selection is read after this hook, so the bright colour goes to whichever entry the word
    // names by then.
    league_hook(rdram, ctx, 2);
    call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_entry_texts + 4 * selected(rdram)),
              selected_colour);
}

// Hides or shows the entries, the title and the highlight.
void set_menu_shown(uint8_t* rdram, dideve_context* ctx, bool shown) {
    // Texts and sprites have separate hide and show routines and the two kinds of handle must not
    // be mixed. The backgrounds, the player line and the warning are not touched here, as their
    // handles are not kept.
    for (uint32_t i = 0; i < entry_count; ++i)
        call_with(rdram, ctx, shown ? func_8027A918 : func_8027A840, frame_word(rdram, ctx, frame_entry_texts + 4 * i));
    call_with(rdram, ctx, shown ? func_8027A918 : func_8027A840, frame_word(rdram, ctx, frame_title));
    for (uint32_t i = 0; i < entry_count; ++i)
        call_with(rdram, ctx, shown ? func_802788A0 : func_802787A8,
                  frame_word(rdram, ctx, frame_entry_sprites + 4 * i));
    call_with(rdram, ctx, shown ? func_802788A0 : func_802787A8, frame_word(rdram, ctx, frame_highlight));
}

// A move of the cursor by one entry, wrapping round.
void move_cursor(uint8_t* rdram, uint32_t direction) {
    // Up from 0 gives -1 when taken as signed and wraps to 3; down from 3 gives 4 and wraps to 0.
    // Without the signed view 0 - 1 would be a huge unsigned number and the test would fail. Any
    // direction other than up counts as down, so the caller filters the value first.
    const uint32_t mode = selected(rdram);
    if (direction == direction_up)
        word(rdram, game_mode) = as_signed(mode) - 1 < 0 ? entry_count - 1 : mode - 1;
    else
        word(rdram, game_mode) = mode + 1 >= entry_count ? 0 : mode + 1;
}

} // namespace

// a0 player index: runs the menu until the player backs out.
extern "C" void func_80256AA0(uint8_t* rdram, dideve_context* ctx) {
    // No C++ local is carried across a QUARN_CALL in this body: locals live in inner braces that
    // close before the next such call, and whatever must last goes to a frame slot, loop counters
    // included. New code here should keep to that.
    QUARN_RESUMABLE(func_80256AA0, 0x80256AA0) {
        {
            const uint32_t player = low(ctx->r4);
            open_frame(ctx, frame_size);
            // s0 is callee-saved in the MIPS convention, and the input loop uses it to carry the
            // press to the league hook. The caller's value is kept here and put back before the
            // frame closes.
            frame_word(rdram, ctx, frame_saved_s0) = low((ctx->r16));
            frame_word(rdram, ctx, frame_player) = player;
            // One process id per mode, copied so that set_entry_process_arguments and the check
            // for a running preview index the same four words.
            for (uint32_t i = 0; i < entry_count; ++i)
                frame_word(rdram, ctx, frame_process_ids + 4 * i) = word(rdram, mode_process_ids + 4 * i);
            frame_word(rdram, ctx, frame_leave) = 0;
            frame_word(rdram, ctx, frame_forced) = 0;
            word(rdram, menu_player) = player;
            call_with(rdram, ctx, func_80249840, 0);
            // If a submenu is already marked open, the whole menu is built hidden and the first
            // pass of the input loop acts as though the entry had been confirmed.
            frame_word(rdram, ctx, frame_hidden) = word(rdram, submenu_open) & 1;
        }
        // The countdown runs for as long as the menu does: it is stopped around the pak check and
        // again on leaving.
        QUARN_CALL(start_idle, func_8025A40C);
        QUARN_CALL(release_records, func_8024A640);
        QUARN_CALL(fonts, func_8025A19C);

        // Sprites are deleted by tag before new ones are made, so running the menu again does not
        // stack a second set of backgrounds on the first.
        set_arguments(ctx, word(rdram, mode_background_tag), 0xFFFFFFFF);
        QUARN_CALL(clear_backgrounds, func_80278088);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < 2;
             ++frame_word(rdram, ctx, frame_index)) {
            set_record_sprite_arguments(rdram, ctx,
                                        glyph_sprite_records + mode_record::size * frame_word(rdram, ctx, frame_index));
            QUARN_CALL(background, func_8027785C);
        }

        // Font and owner apply to the texts made after them. The entry names further down rely on
        // this pair too, as nothing sets another font until the player line.
        call_with(rdram, ctx, func_802796A4, title_font);
        call_with(rdram, ctx, func_80279748, mode_owner);
        // The anchor holds x, y and z. Title, player line and warning share it at y - 3, y - 30
        // and y - 45, smaller y being lower on the screen.
        set_float_text_place(rdram, ctx, anchor(rdram, 0), anchor(rdram, 1) - 3.0f, anchor(rdram, 2));
        set_arguments(ctx, mode_title_format, text_size, title_colour);
        QUARN_CALL(title, func_8027A374);
        frame_word(rdram, ctx, frame_title) = low(ctx->r2);
        if (hidden(rdram, ctx))
            call_with(rdram, ctx, func_8027A840, frame_word(rdram, ctx, frame_title));

        set_arguments(ctx, word(rdram, mode_entry_tag), 0xFFFFFFFF);
        QUARN_CALL(clear_entries, func_80278088);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < entry_count;
             ++frame_word(rdram, ctx, frame_index)) {
            set_record_sprite_arguments(rdram, ctx, entry(frame_word(rdram, ctx, frame_index)));
            QUARN_CALL(entry_sprite, func_8027785C);
            {
                const uint32_t index = frame_word(rdram, ctx, frame_index);
                // A call's result is in r2 only until the next call, so the sprite's handle is
                // stored before the name's arguments and text are made.
                frame_word(rdram, ctx, frame_entry_sprites + 4 * index) = low(ctx->r2);
                set_float_text_place(rdram, ctx, entry_float(rdram, index, mode_record::x),
                                     entry_float(rdram, index, mode_record::y) + 1.0f,
                                     entry_float(rdram, index, mode_record::z) - 2.0f);
                set_arguments(ctx, caption_format, text_size, entry_colour, word(rdram, mode_names + 4 * index));
            }
            QUARN_CALL(entry_name, func_8027A374);
            {
                const uint32_t index = frame_word(rdram, ctx, frame_index);
                frame_word(rdram, ctx, frame_entry_texts + 4 * index) = low(ctx->r2);
                if (hidden(rdram, ctx)) {
                    call_with(rdram, ctx, func_8027A840, low(ctx->r2));
                    // The sprite's handle is taken from the frame: r2 held the text's handle, and
                    // the hide call just made may have changed it.
                    call_with(rdram, ctx, func_802787A8, frame_word(rdram, ctx, frame_entry_sprites + 4 * index));
                }
            }
        }

        // Kind 0 runs once, and only after the loop has filled all four text handles, since the
        // hook reads them from this frame.
        league_hook(rdram, ctx, 0);
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_entry_texts + 4 * selected(rdram)),
                  selected_colour);
        set_highlight_arguments(rdram, ctx);
        QUARN_CALL(highlight, func_8027785C);
        frame_word(rdram, ctx, frame_highlight) = low(ctx->r2);
        if (hidden(rdram, ctx))
            call_with(rdram, ctx, func_802787A8, low(ctx->r2));

        call_with(rdram, ctx, func_802796A4, line_font);
        call_with(rdram, ctx, func_80279748, mode_owner);
        set_float_text_place(rdram, ctx, anchor(rdram, 0), anchor(rdram, 1) - 30.0f, anchor(rdram, 2));
        // The index counts from 0 and the line from 1: index 0 is shown as player 1.
        set_arguments(ctx, mode_player_format, text_size, player_colour, frame_word(rdram, ctx, frame_player) + 1);
        QUARN_CALL(player_line, func_8027A374);

        // While the menu is hidden the wipe is left alone, because mode_entry makes the same test
        // once its submenu is built.
        set_arguments(ctx, 2);
        func_80261CA0(rdram, ctx);
        if (low(ctx->r2) != 0 && !hidden(rdram, ctx)) {
            QUARN_CALL(build_wipe, func_80261EBC);
            set_display(rdram, ctx, 1);
            set_arguments(ctx, 0);
            QUARN_CALL(open_wipe, func_80261DD4);
        }

        // The request is cleared before the check so that it is served once. The idle countdown is
        // stopped meanwhile, so it cannot run out during the check, and then starts again from its
        // full count.
        if (word(rdram, pak_check_request) != 0) {
            word(rdram, pak_check_request) = 0;
            QUARN_CALL(stop_idle, func_8025A3EC);
            set_arguments(ctx, frame_word(rdram, ctx, frame_player));
            QUARN_CALL(pak_check, func_8025B08C);
            QUARN_CALL(restart_idle, func_8025A40C);
        }

        {
            // Port results of 2, 0, 3 and 1 give 1 + 0 + 1 + 0 = 2 paks. Only a total of 0 brings
            // up the warning.
            uint32_t paks = 0;
            for (uint32_t port = 0; port < 4; ++port) {
                call_with(rdram, ctx, func_80000A40, port);
                paks += (low(ctx->r2) & pak_ready) != 0 ? 1 : 0;
            }
            frame_word(rdram, ctx, frame_index) = paks;
        }
        if (frame_word(rdram, ctx, frame_index) == 0) {
            set_float_text_place(rdram, ctx, anchor(rdram, 0), anchor(rdram, 1) - 45.0f, anchor(rdram, 2));
            set_arguments(ctx, mode_warning_format, text_size, warning_colour);
            QUARN_CALL(warning, func_8027A374);
        }

        set_legend_arguments(rdram, ctx);
        QUARN_CALL(legend, func_80274160);
        set_entry_process_arguments(rdram, ctx);
        QUARN_CALL(entry_process, func_802740D4);
        set_display(rdram, ctx, 1);
        if (hidden(rdram, ctx))
            set_display(rdram, ctx, 0);
        // The direction held on entry is taken as already seen, so a stick still pushed from the
        // screen before does not move the cursor until it changes.
        call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_player));
        word(rdram, mode_previous_direction) = low(ctx->r2);
        word(rdram, mode_direction) = low(ctx->r2);

        while (frame_word(rdram, ctx, frame_leave) == 0) {
            call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_player));
            // Only a change counts. Holding down moves one entry and does not repeat; letting go
            // is a change too, which recolours the entries and remakes the highlight without a
            // move.
            if (low(ctx->r2) != word(rdram, mode_previous_direction)) {
                {
                    // Copied out first because func_8025A454 leaves 60 in r2, which would
                    // otherwise be taken for the direction.
                    const uint32_t direction = low(ctx->r2);
                    word(rdram, mode_direction) = direction;
                    func_8025A454(rdram, ctx);
                    word(rdram, mode_previous_direction) = direction;
                    // The no-op process shares the legend's id, so it is started only on a cursor
                    // move and only when no process with that id exists. The arguments are set
                    // after the check, whose own call uses the same registers.
                    frame_word(rdram, ctx, frame_flash) = direction == direction_up || direction == direction_down;
                    if (frame_word(rdram, ctx, frame_flash) != 0 && !process_exists(rdram, ctx, legend_id))
                        set_process_arguments(rdram, ctx, mode_noop_name, legend_id, 0x8025A194, {1, 0, 0, 0});
                    else
                        frame_word(rdram, ctx, frame_flash) = 0;
                }
                if (frame_word(rdram, ctx, frame_flash) != 0) {
                    QUARN_CALL(noop, func_802740D4);
                }
                if (word(rdram, mode_direction) == direction_up || word(rdram, mode_direction) == direction_down) {
                    move_cursor(rdram, word(rdram, mode_direction));
                    league_hook(rdram, ctx, 1);
                    set_cue_arguments(rdram, ctx, menu_bank_name, move_cue, cue_volume, move_pan, move_control);
                    QUARN_CALL(move_cue, func_8027BF6C);
                }
                recolour_entries(rdram, ctx);
                // The preview of the entry just left ends itself when it sees the game-mode word
                // change. If the cursor returns before that has happened, the old process is still
                // there and a second one with the same id is not started.
                if (!process_exists(rdram, ctx, frame_word(rdram, ctx, frame_process_ids + 4 * selected(rdram)))) {
                    set_entry_process_arguments(rdram, ctx);
                    QUARN_CALL(preview, func_802740D4);
                }
                // The image differs from mode to mode, so the highlight is deleted and made anew
                // instead of moved, and the new handle replaces the old one for set_menu_shown.
                set_arguments(ctx, frame_word(rdram, ctx, frame_highlight));
                QUARN_CALL(remove_highlight, func_80277DE0);
                set_highlight_arguments(rdram, ctx);
                QUARN_CALL(move_highlight, func_8027785C);
                frame_word(rdram, ctx, frame_highlight) = low(ctx->r2);
            }

            call_with(rdram, ctx, func_8024D548, frame_word(rdram, ctx, frame_player));
            // The press travels in s0 and is tested after the kind 3 hook, which receives the same
            // context.
            ctx->r16 = ctx->r2;
            // An open submenu overrides whatever was pressed, back included.
            if ((word(rdram, submenu_open) & 1) != 0) {
                ctx->r16 = press_confirm;
                frame_word(rdram, ctx, frame_forced) = 1;
            }
            league_hook(rdram, ctx, 3);
            if (s0(ctx) == press_confirm) {
                if (frame_word(rdram, ctx, frame_forced) == 0) {
                    set_cue_arguments(rdram, ctx, menu_bank_name, select_cue, cue_volume, select_pan, select_control);
                    QUARN_CALL(confirm_cue, func_8027BF6C);
                    {
                        const uint32_t index = selected(rdram);
                        set_sprite_arguments(rdram, ctx, word(rdram, mode_confirm_flash),
                                             entry_float(rdram, index, mode_record::x),
                                             entry_float(rdram, index, mode_record::y),
                                             entry_float(rdram, index, mode_record::z) - 1.1f, mode_flash_tag);
                    }
                    QUARN_CALL(flash, func_8027785C);
                    frame_word(rdram, ctx, frame_flash) = low(ctx->r2);
                    for (frame_word(rdram, ctx, frame_index) = 0;
                         frame_word(rdram, ctx, frame_index) < flash_frame_count;
                         ++frame_word(rdram, ctx, frame_index)) {
                        // A flash sprite that could not be made is not
                        // written through; the timing stays.
                        if (frame_word(rdram, ctx, frame_flash) != 0) {
                            set_arguments(ctx, frame_word(rdram, ctx, frame_flash),
                                          word(rdram, mode_confirm_flash + 4 * frame_word(rdram, ctx, frame_index)),
                                          mode_flash_tag);
                            QUARN_CALL(flash_image, func_8024D6B0);
                        }
                        set_arguments(ctx, flash_ticks);
                        QUARN_CALL(flash_frame, process_sleep);
                    }
                    set_arguments(ctx, frame_word(rdram, ctx, frame_flash));
                    QUARN_CALL(flash_remove, func_80277DE0);
                    set_arguments(ctx, flash_ticks);
                    QUARN_CALL(flash_linger, process_sleep);
                }
                frame_word(rdram, ctx, frame_forced) = 0;
                func_8025A454(rdram, ctx);
                // Setting submenu_open is the signal to the entry's process: its preview loop
                // stops and goes on to build the submenu.
                call_with(rdram, ctx, func_8025A188, 1);
                // The entry's process clears the flag when its submenu is left. Until then the
                // menu's texts and sprites stay hidden but exist, so showing them again needs no
                // rebuilding.
                while ((word(rdram, submenu_open) & 1) != 0) {
                    set_menu_shown(rdram, ctx, false);
                    set_arguments(ctx, 1);
                    QUARN_CALL(submenu_wait, process_sleep);
                }
                set_legend_arguments(rdram, ctx);
                QUARN_CALL(legend_again, func_80274160);
                set_menu_shown(rdram, ctx, true);
                // The submenu switches the display off as it leaves, so it is switched on again
                // here.
                set_display(rdram, ctx, 1);
            } else if (s0(ctx) == press_back) {
                set_cue_arguments(rdram, ctx, menu_bank_name, select_cue, cue_volume, select_pan, select_control);
                QUARN_CALL(back_cue, func_8027BF6C);
                // A flag rather than a break: the pass still finishes with its sleep before the
                // loop ends.
                frame_word(rdram, ctx, frame_leave) = 1;
                func_8025A454(rdram, ctx);
            }
            set_arguments(ctx, 1);
            QUARN_CALL(frame, process_sleep);
        }

        // Polls every 2 ticks until func_80261CA0 answers nonzero for 0; the fonts are
        // unregistered only after that.
        for (;;) {
            set_arguments(ctx, 0);
            func_80261CA0(rdram, ctx);
            if (low(ctx->r2) != 0)
                break;
            set_arguments(ctx, 2);
            QUARN_CALL(wipe_wait, process_sleep);
        }
        QUARN_CALL(unregister_fonts, func_8025A21C);
        QUARN_CALL(stop_idle_on_leaving, func_8025A3EC);
        // The slot kept the low 32 bits, and a 64-bit MIPS register holds a 32-bit value
        // sign-extended: 0x80256AA0 goes back as 0xFFFFFFFF80256AA0.
        ctx->r16 = sign_extend(frame_word(rdram, ctx, frame_saved_s0));
        close_frame(ctx, frame_size);
    }
}
