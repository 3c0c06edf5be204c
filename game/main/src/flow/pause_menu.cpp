// The pause menu of a match: the match is frozen, four items are drawn over
// the frozen picture and the pausing player picks one: back to the match,
// the options strip, the replay viewer, or (after a question) quitting the
// match. Back and the pausing port's start go back to the match as the
// first item does. The product's hooks add the replay item and its viewer
// and ask the checkpoint question on a quit.
#include "screen_calls.hpp"

#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Runs the menu as one resumable process: func_80262D90 clears away match objects, builds the
// menu's labels, sprites and panel, then loops once a tick over the pausing port's input until
// frame_closing is set. What must outlive a QUARN_CALL is kept in the process's frame, which the
// helpers read through frame_word, so they work only while that frame is open. pause_active marks
// the whole run and is what func_80263634 reports. quit_word tells the code after the loop whether
// the match was resumed or given up. Sprites and texts are created under two owner ids, by which
// they are removed at the end.
constexpr uint32_t item_count = 4;
// Addresses in the game's memory of the formats of the two title lines, indexed by line.
constexpr uint32_t title_formats[2] = {0x802AC4F8, 0x802AC50C};

// Passed with the sprites and the panel as they are created, and again at the end to remove them
// together, so those whose handle is not kept go too.
constexpr uint32_t sprite_owner = 0x5F07;
constexpr uint32_t text_owner_id = 0x700;
constexpr uint32_t item_font = 23;
constexpr uint32_t second_title_font = 21;
constexpr uint32_t item_image = 0x0A0003B2;
constexpr uint32_t highlight_image = 0x0A0003B3;
constexpr uint32_t title_image = 0x0A0000C8;
constexpr uint32_t button_image = 0x0A000444;
constexpr uint32_t panel_flags = 0x482;
constexpr uint32_t item_colour = 0xFFA3A300;
constexpr uint32_t chosen_colour = 0xFFFFFF00;
constexpr uint32_t line_size = 10;
constexpr uint32_t quit_question = 4;

// Direction codes and button codes come from two different calls and overlap: 1 is up as a
// direction but confirm as a button, 2 is down or back. Compare each only with a value from its
// own call.
constexpr uint32_t up_code = 1;
constexpr uint32_t down_code = 2;
constexpr uint32_t strip_code = 8;
constexpr uint32_t confirm_code = 1;
constexpr uint32_t back_code = 2;
constexpr uint32_t move_cue = 17;
constexpr uint32_t move_pan = 128;
constexpr uint32_t move_priority = 15;
constexpr uint32_t confirm_cue = 28;
constexpr uint32_t confirm_priority = 10;

// The two numbers go to different words on a quit: 3 to play_state and 4 to game_phase.
constexpr uint32_t match_phase_quit = 3;
constexpr uint32_t game_over = 4;
constexpr uint32_t season_rules = 3;

// Frame of the menu: the outgoing stack words, the item labels' handles
// (the replay item's at sp+0x2C, where the product's grey hook reads it),
// the titles, the sprites and the state.
constexpr uint32_t frame_size = 0x70;
// One word for each of the four items, 0x20 to 0x2C. The titles start right behind at 0x30, so a
// fifth item would overwrite the first title's handle unless the layout moves.
constexpr uint32_t frame_items = 0x20;
// Two words, 0x30 and 0x34, one for each title line.
constexpr uint32_t frame_titles = 0x30;
constexpr uint32_t frame_highlight = 0x38;
constexpr uint32_t frame_panel = 0x3C;
constexpr uint32_t frame_title_image = 0x40;
constexpr uint32_t frame_port = 0x44;
constexpr uint32_t frame_selected = 0x48;
constexpr uint32_t frame_direction = 0x4C;
// The button code last taken note of, against which a new press is told from a held one.
constexpr uint32_t frame_button = 0x50;
constexpr uint32_t frame_kept_colour = 0x54;
// Has two uses: the item counter while the labels are built, then the direction read in the
// current tick, which the confirm test needs after the move cue has been played.
constexpr uint32_t frame_item = 0x58;
constexpr uint32_t frame_closing = 0x5C;
constexpr uint32_t frame_changed = 0x60;
constexpr uint32_t frame_moved = 0x64;

// The table holds three floats, x, y and z, for each item, 12 bytes apart: y of item 2 is 12 * 2 +
// 4 = 28 bytes in.
float item_value(uint8_t* rdram, uint32_t item, uint32_t coordinate) {
    return read_float(rdram, pause_menu_item_positions + 12 * item + 4 * coordinate);
}

// Changes an existing label through its handle in the frame, so it may be used only after that
// item's label has been created and stored.
void recolour(uint8_t* rdram, dideve_context* ctx, uint32_t item, uint32_t colour) {
    call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_items + 4 * item), colour);
}

// The highlight at the selected item and the labels' colours.
void refresh(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t selected = frame_word(rdram, ctx, frame_selected);
    const uint32_t highlight = frame_word(rdram, ctx, frame_highlight);
    // The handle is 0 when no highlight could be created; then only the labels change. The
    // position is copied as raw words, which keeps the floats' bits without converting them.
    if (highlight != 0)
        for (uint32_t coordinate = 0; coordinate < 3; ++coordinate)
            word(rdram, highlight + sprite::x + 4 * coordinate) =
                word(rdram, pause_menu_item_positions + 12 * selected + 4 * coordinate);
    for (uint32_t item = 0; item < 3; ++item)
        recolour(rdram, ctx, item, item_colour);
    quarn_replay_pause_grey(rdram, ctx);
    // Must come last: the loop above has just painted the selected label in the plain colour if it
    // is one of items 0 to 2.
    recolour(rdram, ctx, frame_word(rdram, ctx, frame_selected), chosen_colour);
}

// The panel, the title image and the two title lines, hidden or shown.
void show_titles(uint8_t* rdram, dideve_context* ctx, bool shown) {
    // Panel and title image are sprites and the two lines are texts, so each kind has its own pair
    // of show and hide calls. The handles are those stored while the menu was built.
    for (uint32_t offset : {frame_panel, frame_title_image})
        call_with(rdram, ctx, shown ? func_802788A0 : func_802787A8, frame_word(rdram, ctx, offset));
    for (uint32_t line = 0; line < 2; ++line)
        call_with(rdram, ctx, shown ? func_8027A918 : func_8027A840, frame_word(rdram, ctx, frame_titles + 4 * line));
}

// Only loads the arguments; the caller must follow with the creating call before anything else
// uses the argument registers.
void sprite_at_item(uint8_t* rdram, dideve_context* ctx, uint32_t image, uint32_t item) {
    set_sprite_arguments(rdram, ctx, image, item_value(rdram, item, 0), item_value(rdram, item, 1),
                         item_value(rdram, item, 2), sprite_owner);
}

// The pausing port's start in the system switches: newly pressed; and held,
// or let go so lately that the switch handlers, which the menu turns back
// on as it closes, would still see its release and pause again.
uint32_t start_bit(uint8_t* rdram, dideve_context* ctx) { return 1u << (frame_word(rdram, ctx, frame_port) & 3); }
bool start_pressed(uint8_t* rdram, dideve_context* ctx) {
    return (call_with(rdram, ctx, func_80276F20) & start_bit(rdram, ctx)) != 0;
}
bool start_unsettled(uint8_t* rdram, dideve_context* ctx) {
    return ((call_with(rdram, ctx, func_80276EF8) | word(rdram, system_releases)) & start_bit(rdram, ctx)) != 0;
}

// Whether a button that chose the first item, or left the menu as it does,
// is still held.
bool leaving_held(uint8_t* rdram, dideve_context* ctx) {
    // The mask is 1 | 2 = 3, so either button alone keeps this true, whatever other bits are set.
    return (call_with(rdram, ctx, func_8024D57C, frame_word(rdram, ctx, frame_port)) & (confirm_code | back_code)) !=
               0 ||
           start_unsettled(rdram, ctx);
}

void title_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t line) {
    call_with(rdram, ctx, func_802796A4, line == 0 ? item_font : second_title_font);
    call_with(rdram, ctx, func_80279670, line == 0 ? 384 : 399, line == 0 ? 200 : 162, float_bits(49.0f));
    set_arguments(ctx, title_formats[line], line_size, chosen_colour);
}

} // namespace

// v0 = 1 while the pause menu is open.
extern "C" void func_80263634(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, word(rdram, pause_active)); }

// The pause menu process; argument word 0 is the pausing port.
extern "C" void func_80262D90(uint8_t* rdram, dideve_context* ctx) {
    // Locals stand in inner blocks that end before the next QUARN_CALL; a value needed beyond one
    // is written to the frame and read back from there.
    QUARN_RESUMABLE(func_80262D90, 0x80262D90) {
        {
            // Read before the frame is opened, while r4 still holds the caller's argument address.
            const uint32_t port = word(rdram, low(ctx->r4));
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
        }
        // Set before the first sleep, so func_80263634 already answers 1 during the two ticks in
        // which the menu has not yet been drawn.
        word(rdram, pause_active) = 1;
        word(rdram, quit_word) = 0;
        set_arguments(ctx, 2);
        QUARN_CALL(settle, process_sleep);
        // Tested only after the sleep, so pausing may still be turned off in those two ticks. At
        // this point just pause_active and quit_word have been written, so clearing the first and
        // closing the frame is all there is to undo.
        if (word(rdram, pause_enabled) == 0) {
            word(rdram, pause_active) = 0;
            close_frame(ctx, frame_size);
            return;
        }
        call_with(rdram, ctx, func_80249840, 0);
        call_with(rdram, ctx, func_80000B38, 0);
        QUARN_CALL(rumble_off, func_80002FA8);
        // Kept in the frame because the sleep below lies between changing the clear colour and
        // putting it back.
        frame_word(rdram, ctx, frame_kept_colour) = call_with(rdram, ctx, gfx_get_color_clear);
        call_with(rdram, ctx, gfx_set_color_clear, 1);
        set_arguments(ctx, 2);
        QUARN_CALL(clear_frames, process_sleep);
        call_with(rdram, ctx, gfx_set_color_clear, frame_word(rdram, ctx, frame_kept_colour));
        call_with(rdram, ctx, func_802741B0, 0);
        func_802787C8(rdram, ctx);
        QUARN_CALL(fonts, func_8025A19C);

        call_with(rdram, ctx, func_80275398, 0, keep_group);
        call_with(rdram, ctx, func_80275418, pause_group, 0xFFFFFFFF);
        set_arguments(ctx, 0xF10, 0xFFFFFFF0);
        QUARN_CALL(end_match_processes, func_80275058);
        set_arguments(ctx, 0x701, 0xFFFFFFFF);
        QUARN_CALL(objects_701, func_80278088);
        set_arguments(ctx, 0x800, 0xFFFFFFFF);
        QUARN_CALL(objects_800, func_80278088);
        set_arguments(ctx, 9, 0xFFFFFFFF);
        QUARN_CALL(texts_9, func_8027A010);
        set_arguments(ctx, 0x34, 0xFFFFFFFF);
        QUARN_CALL(texts_34, func_8027A010);
        QUARN_CALL(match_clean_up, ovl_a_func_8030B5D8);
        set_arguments(ctx, 1);
        QUARN_CALL(after_clean_up, process_sleep);
        QUARN_CALL(match_clean_up_2, ovl_a_func_80332B4C);
        set_arguments(ctx, 1);
        QUARN_CALL(after_clean_up_2, process_sleep);
        QUARN_CALL(silence, func_80005990);

        call_with(rdram, ctx, func_80279748, text_owner_id);
        call_with(rdram, ctx, func_802796A4, item_font);
        quarn_replay_pause_setup(rdram, ctx);
        // The counter lives in the frame since each round makes two resumable calls.
        for (frame_word(rdram, ctx, frame_item) = 0; frame_word(rdram, ctx, frame_item) < item_count;
             frame_word(rdram, ctx, frame_item) += 1) {
            {
                const uint32_t item = frame_word(rdram, ctx, frame_item);
                // The label stands one unit higher in y and one lower in z than the item's sprite,
                // which takes the table's position as it is. Text x and y are whole numbers, cut
                // off towards zero; z goes over as float bits.
                call_with(rdram, ctx, func_80279670,
                          static_cast<uint32_t>(truncate_to_word(item_value(rdram, item, 0))),
                          static_cast<uint32_t>(truncate_to_word(item_value(rdram, item, 1) + 1.0f)),
                          float_bits(item_value(rdram, item, 2) - 1.0f));
                // Counts from 1, so the hook sees 1 for item 0 and 4 for item 3. It has to be set
                // before the hook is called.
                ctx->r22 = item + 1; // s6: the item counter the label hook reads
            }
            quarn_replay_pause_label(rdram, ctx);
            // a3 is the label the hook chose.
            ctx->r4 = sign_extend(item_format);
            // The registers are written one by one so that the fourth argument, r7, keeps what the
            // hook put there.
            ctx->r5 = line_size;
            ctx->r6 = sign_extend(item_colour);
            QUARN_CALL(label, func_8027A374);
            // Stored at once, since the calls that follow may put their own result in r2.
            frame_word(rdram, ctx, frame_items + 4 * frame_word(rdram, ctx, frame_item)) = low(ctx->r2);
            quarn_replay_pause_label_done(rdram, ctx);
            sprite_at_item(rdram, ctx, item_image, frame_word(rdram, ctx, frame_item));
            QUARN_CALL(item_sprite, func_8027785C);
        }
        // The highlight and the coloured label start at item 0, in step with frame_selected, which
        // is set to 0 below; refresh does not run until the first input.
        sprite_at_item(rdram, ctx, highlight_image, 0);
        QUARN_CALL(highlight, func_8027785C);
        frame_word(rdram, ctx, frame_highlight) = low(ctx->r2);
        recolour(rdram, ctx, 0, chosen_colour);
        set_sprite_arguments(rdram, ctx, title_image, 256.0f, 300.0f, 80.0f, sprite_owner);
        QUARN_CALL(title_image, func_8027785C);
        frame_word(rdram, ctx, frame_title_image) = low(ctx->r2);
        set_panel_arguments(rdram, ctx, panel_flags, 200, 80, 384.0f, 192.0f, 50.0f, sprite_owner);
        QUARN_CALL(panel, func_80266560);
        frame_word(rdram, ctx, frame_panel) = low(ctx->r2);
        call_with(rdram, ctx, func_80279748, text_owner_id);
        title_arguments(rdram, ctx, 0);
        QUARN_CALL(title_1, func_8027A374);
        frame_word(rdram, ctx, frame_titles) = low(ctx->r2);
        title_arguments(rdram, ctx, 1);
        QUARN_CALL(title_2, func_8027A374);
        frame_word(rdram, ctx, frame_titles + 4) = low(ctx->r2);
        // This handle is not stored, so show_titles leaves the image alone while it hides the
        // panel and titles.
        set_sprite_arguments(rdram, ctx, button_image, 320.0f, 160.0f, 49.0f, sprite_owner);
        QUARN_CALL(button_image, func_8027785C);
        frame_word(rdram, ctx, frame_selected) = 0;
        // The direction and button held while the menu opens become the starting point. A confirm
        // button still down from before is then no new press: it must change first.
        frame_word(rdram, ctx, frame_direction) =
            call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_port));
        frame_word(rdram, ctx, frame_button) = call_with(rdram, ctx, func_8024D548, frame_word(rdram, ctx, frame_port));
        call_with(rdram, ctx, func_802741B0, 1);

        frame_word(rdram, ctx, frame_closing) = 0;
        while (frame_word(rdram, ctx, frame_closing) == 0) {
            // Sleeping at the top gives the other processes their turn even in rounds that end in
            // continue.
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            {
                const uint32_t direction = call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_port));
                frame_word(rdram, ctx, frame_item) = direction;
                // Only a change counts, so a held direction moves the selection once and does not
                // repeat.
                frame_word(rdram, ctx, frame_changed) = direction != frame_word(rdram, ctx, frame_direction) ? 1 : 0;
                frame_word(rdram, ctx, frame_moved) = 0;
                if (frame_word(rdram, ctx, frame_changed) != 0) {
                    frame_word(rdram, ctx, frame_direction) = direction;
                    if (direction == up_code || direction == down_code) {
                        frame_word(rdram, ctx, frame_moved) = 1;
                        // Steps round the four items. Up adds 3 in place of taking 1 away: from
                        // item 0 it gives (0 + 3) % 4 = 3, and down from item 3 gives (3 + 1) % 4
                        // = 0.
                        frame_word(rdram, ctx, frame_selected) =
                            (frame_word(rdram, ctx, frame_selected) + (direction == up_code ? item_count - 1 : 1)) %
                            item_count;
                    }
                }
            }
            if (frame_word(rdram, ctx, frame_moved) != 0) {
                set_cue_arguments(rdram, ctx, menu_bank_name, move_cue, 255, move_pan, move_priority);
                QUARN_CALL(move_cue, func_8027BF6C);
            }
            // Runs on a change without a move too, such as letting the direction go; it then just
            // draws the same selection again.
            if (frame_word(rdram, ctx, frame_changed) != 0)
                refresh(rdram, ctx);
            {
                const uint32_t button = call_with(rdram, ctx, func_8024D548, frame_word(rdram, ctx, frame_port));
                // Compares with the code noted in an earlier tick, so this and the two tests below
                // must come before frame_button is updated.
                const bool unconfirmed = frame_word(rdram, ctx, frame_button) != confirm_code;
                // Besides the confirm button, direction code 8 opens the options strip while item
                // 1 is selected. Both need the last noted button to be something other than
                // confirm.
                const bool confirm =
                    unconfirmed && (button == confirm_code || (frame_word(rdram, ctx, frame_item) == strip_code &&
                                                               frame_word(rdram, ctx, frame_selected) == 1));
                // Confirm wins when both happen in one tick. Back needs a change of button, as
                // confirm does; start needs no such test because start_pressed already reports new
                // presses only.
                const bool leave =
                    !confirm && ((button == back_code && frame_word(rdram, ctx, frame_button) != back_code) ||
                                 start_pressed(rdram, ctx));
                // A confirm by direction is noted as the confirm button too. With no button down,
                // the next tick finds 0 against 1, confirms nothing and notes 0; only the tick
                // after that can confirm again.
                if (confirm)
                    frame_word(rdram, ctx, frame_button) = confirm_code;
                else if (button != frame_word(rdram, ctx, frame_button))
                    frame_word(rdram, ctx, frame_button) = button;
                // Leaving selects item 0 and then runs the same cue, flash and resume steps as
                // choosing it.
                if (leave) {
                    frame_word(rdram, ctx, frame_selected) = 0;
                    refresh(rdram, ctx);
                }
                if (!confirm && !leave)
                    continue;
            }
            set_cue_arguments(rdram, ctx, menu_bank_name, confirm_cue, 255, centre_pan, confirm_priority);
            QUARN_CALL(confirm_cue, func_8027BF6C);
            {
                const uint32_t item = frame_word(rdram, ctx, frame_selected);
                // The flash gets z - 0.5, halfway between the item's sprite at z and its label at
                // z - 1. The first two floats go in float registers, the third as bits in r6.
                ctx->f12.fl = item_value(rdram, item, 0);
                ctx->f14.fl = item_value(rdram, item, 1);
                ctx->r6 = float_bits(item_value(rdram, item, 2) - 0.5f);
            }
            QUARN_CALL(flash, func_8025A2A8);
            set_arguments(ctx, 2);
            QUARN_CALL(after_flash, process_sleep);

            if (frame_word(rdram, ctx, frame_selected) == 0) {
                // Holds the resume back, a tick at a time, until confirm, back and start are let
                // go, so the press that closes the menu is not carried into the match.
                while (leaving_held(rdram, ctx)) {
                    set_arguments(ctx, 1);
                    QUARN_CALL(release, process_sleep);
                }
                func_8027B348(rdram, ctx);
                set_arguments(ctx, 1);
                QUARN_CALL(score_display, ovl_a_func_8030AD64);
                // Reverses the call with 0 made when the menu opened.
                call_with(rdram, ctx, func_80000B38, 1);
                set_cue_arguments(rdram, ctx, effects_bank, 0x8B, 0xE1, centre_pan, 4);
                QUARN_CALL(resume_cue, func_8027BF6C);
                set_cue_arguments(rdram, ctx, second_bank, 1, 0x87, centre_pan, 0x8080);
                QUARN_CALL(resume_music, func_8027BF6C);
                func_80274DA4(rdram, ctx);
                call_with(rdram, ctx, func_80278924, 0x800, 0xFFFFFFFF);
                call_with(rdram, ctx, func_8027A8CC, 0x34, 0xFFFFFFFF);
                func_80002F98(rdram, ctx);
                // quit_word is still 0 here, so the code after the loop starts no front end.
                frame_word(rdram, ctx, frame_closing) = 1;
            } else if (frame_word(rdram, ctx, frame_selected) == 1) {
                // The strip runs as a process of its own. Its four words are the strip, a position
                // 90 to the right of item 1 in whole numbers, and the pausing port.
                set_process_arguments(rdram, ctx, pause_menu_strip_name, strip_id, 0x8025B2C0,
                                      {match_options_strip,
                                       static_cast<uint32_t>(truncate_to_word(item_value(rdram, 1, 0) + 90.0f)),
                                       static_cast<uint32_t>(truncate_to_word(item_value(rdram, 1, 1))),
                                       frame_word(rdram, ctx, frame_port)});
                QUARN_CALL(strip, func_802740D4);
                // Waits for as long as a process with the strip's id exists, hiding the titles in
                // each tick. If none is found at the first test, the wait is skipped and the
                // clearing below still runs.
                while (call_with(rdram, ctx, func_80274DD4, strip_id, 0xFFFFFFFF) != 0) {
                    show_titles(rdram, ctx, false);
                    set_arguments(ctx, 1);
                    QUARN_CALL(strip_open, process_sleep);
                }
                // Removes by id what the strip put on the screen before the titles come back.
                // frame_closing stays 0, so the menu goes on with item 1 selected.
                set_arguments(ctx, 0x651, 0xFFFFFFFF);
                QUARN_CALL(strip_texts, func_8027A010);
                set_arguments(ctx, 0x652, 0xFFFFFFFF);
                QUARN_CALL(strip_values, func_8027A010);
                set_arguments(ctx, 0x5F22, 0xFFFFFFFF);
                QUARN_CALL(strip_objects, func_80278088);
                set_arguments(ctx, 0x5F50, 0xFFFFFFFF);
                QUARN_CALL(strip_panel, func_80278088);
                QUARN_CALL(legend, func_80259CB4);
                show_titles(rdram, ctx, true);
            } else if (frame_word(rdram, ctx, frame_selected) == 2) {
                quarn_replay_pause_item(rdram, ctx);
            } else {
                show_titles(rdram, ctx, false);
                set_arguments(ctx, quit_question, frame_word(rdram, ctx, frame_port), float_bits(384.0f),
                              float_bits(172.0f));
                // The fifth argument does not fit the four argument registers and goes on the
                // stack.
                set_stack_arguments(rdram, ctx, {float_bits(1.0f)});
                QUARN_CALL(question, func_80264A20);
                // 0 means the player stays: the titles return and the loop goes on with nothing of
                // the match given up.
                if (low(ctx->r2) == 0) {
                    show_titles(rdram, ctx, true);
                } else {
                    // Comes after the yes and before anything is shut down. Its result is not
                    // looked at, so the quit goes on either way.
                    QUARN_CALL(checkpoint_question, quarn_checkpoint_pause_quit);
                    func_8027B318(rdram, ctx);
                    QUARN_CALL(menu_banks, func_80249BE4);
                    func_80000CDC(rdram, ctx);
                    func_8024AEA4(rdram, ctx);
                    QUARN_CALL(fade_out, func_80261CB4);
                    call_with(rdram, ctx, func_802741B0, 0);
                    QUARN_CALL(free_files, func_8027C910);
                    QUARN_CALL(close_file, func_8027C970);
                    // These words are written after the last resumable call of the quit, so the
                    // process does not sleep with only some of them set.
                    word(rdram, game_phase) = game_over;
                    word(rdram, menu_entry_word) = 0;
                    word(rdram, human_slots) = 0;
                    word(rdram, play_state) = match_phase_quit;
                    word(rdram, attract_row) = 0;
                    word(rdram, period_index) = 0;
                    word(rdram, quit_word) = 1;
                    frame_word(rdram, ctx, frame_closing) = 1;
                }
            }
        }

        // Only a quit asks for the rules; when they are 3, no front end is started from here.
        if (word(rdram, quit_word) == 1 && call_with(rdram, ctx, func_8025A26C) != season_rules) {
            set_process_arguments(rdram, ctx, pause_menu_front_end_name, front_end_group, 0x80249054, {0, 0, 0, 0});
            QUARN_CALL(front_end, func_802740D4);
        }
        // Cleared on both ways out, before the menu's sprites and texts are removed, so
        // func_80263634 can answer 0 while they still exist.
        word(rdram, pause_active) = 0;
        QUARN_CALL(release_fonts, func_8025A21C);
        set_arguments(ctx, sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(remove_sprites, func_80278088);
        set_arguments(ctx, text_owner_id, 0xFFFFFFFF);
        QUARN_CALL(remove_texts, func_8027A010);
        // Counterpart of the call with 0 after the pause_enabled test; the early return makes
        // neither.
        call_with(rdram, ctx, func_80249840, 1);
        close_frame(ctx, frame_size);
    }
}
