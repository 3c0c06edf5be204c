// The pre-play sequence before each snap: the play lists of the four
// slots, the pre-snap screen over the frozen field, the play clock, the
// controller help panel for new players, the play menus until both sides
// have picked (the computer picking for a side without a human), the
// extra-point kick when the offence chose it, and the screen taken down.
// Without a side that picks on the menus the computer calls both plays at
// once and no screen is shown.
#include "pre_play.hpp"

#include <ovl_a/pre_play_names.hpp>

#include <resumable/resumable.hpp>

#include <array>

using namespace ovl_a;
using namespace ovl_a::pre_play;

namespace {

constexpr uint32_t pad_slots = 4;
constexpr uint32_t pad_stop = 4;
constexpr uint32_t display_off = 0;
constexpr uint32_t display_on = 1;
constexpr uint32_t pause_off = 0;
constexpr uint32_t pause_on = 1;
constexpr uint32_t hidden = 0;
constexpr uint32_t old_screen_processes = 0x1300;
constexpr uint32_t frozen_mask = 0x8000;
constexpr uint32_t flow_process = 0x100;
constexpr uint32_t settle_ticks = 4;
constexpr uint32_t logo_layout = 5;
// The two backgrounds lie side by side: the left one starts at x 0 and the right one at 256, where
// the right strip starts too.
constexpr float left_background_x = 0.0f;
constexpr float right_background_x = 256.0f;
constexpr float left_strip_x = 162.0f;
constexpr float right_strip_x = 256.0f;
// Byte offset of a word inside a sprite, not a flag value. The value that goes there is the next
// constant, which happens to be 8 as well, so a mirrored sprite has 8 at its offset 8.
constexpr uint32_t second_list_flags = 0x08;
constexpr uint32_t mirrored = 8;
constexpr uint32_t logo_frame = 0xBA;
constexpr uint16_t logo_frame_value = 12;
constexpr uint32_t logo_flashes = 12;
constexpr uint32_t score_font = 7;
constexpr uint32_t clock_blinker_id = 0xFC0;

// While the panel is up the showings count stands ten higher, and its end takes off eleven, so one
// showing costs one: a count of 3 goes to 13 and then to 2. The two constants must stay one apart.
constexpr uint32_t help_raise = 10;
constexpr uint32_t help_used = 11;
constexpr uint32_t help_wait_least = 40;
// Multiplied by the tick rate for the second argument of the help wait, so the figure scales with
// the rate: at 60 ticks it is 660.
constexpr uint32_t help_wait_units = 11;

constexpr uint32_t select_names[2] = {0x80339FE4, 0x80339FF0};
// Indexed by side, like the names above. The same two ids stand in selection_processes, which ends
// these processes after the picks, so a changed id must be changed in both places.
constexpr uint32_t select_ids[2] = {0x1F4, 0x1F5};
// Starting value of the selection's countdown when the game phase is 0; in other phases the
// countdown starts at 1.
constexpr uint32_t front_end_wait = 171;

// An id with the mask that goes with it to a take-down call. A mask of all keeps every bit of the
// id, while group drops the low four, so 0xFA0 and 0xFA5 are alike under it.
struct Ends {
    uint32_t id;
    uint32_t mask;
};
// What the play selection leaves: the play clock, the two menus, the
// hints and effects, the menus' pages, and the clock's blinker.
constexpr std::array<Ends, 7> selection_processes{
    {{0x259, all}, {0x1F4, all}, {0x1F5, all}, {0xF10, group}, {0xFA0, group}, {0xFB0, group}, {0xFC0, all}}};
// Texts of the menus' cells, the pop-ups and the play clock.
constexpr std::array<Ends, 3> selection_texts{{{0x200, group}, {0x300, all}, {0x50, all}}};
// One id for each side's menu. The ids serve two different take-down calls at the end of the
// selection, the second of which also gets the hint class below.
constexpr uint32_t menu_objects[2] = {0x900, 0x901};
constexpr uint32_t menu_hint_class = 0x34;
constexpr uint32_t spot_owner = 0x100;
constexpr uint32_t kept_sprites_class = 0x600;
constexpr uint32_t kept_sprites_mask = 0xFFFFFF00;
constexpr uint32_t logo_class = 0x4E3A;
constexpr uint32_t again_marked = 0xB00;
constexpr uint32_t hush_code = 0x23;
constexpr uint32_t stop_effects = 1;

// The five arguments of a sound cue in the order set_cue hands them on. Keep the field order,
// since the constants below are filled by position.
struct Cue {
    uint32_t bank;
    uint32_t cue;
    uint32_t volume;
    uint32_t pan;
    uint32_t flags;
};
constexpr Cue help_gone_cue{effects_bank, 0x94, 0x87, 0x7F, 4};
constexpr Cue miss_cue{third_bank, 0x74, 0xE1, 0x7F, 0xE284};
constexpr Cue good_cue{effects_bank, 0x9C, 0x100, 0x7F, 4};
constexpr Cue kick_gone_cue{effects_bank, 0x94, 0x87, 0x7F, 2};
constexpr Cue crowd_back_cue{second_bank, 1, 0x87, 0x7F, 0x8080};

// Loads the arguments and plays nothing itself. The call that takes them has to follow at once,
// before other code uses the argument registers.
void set_cue(uint8_t* rdram, dideve_context* ctx, const Cue& cue) {
    set_cue_arguments(rdram, ctx, cue.bank, cue.cue, cue.volume, cue.pan, cue.flags);
}

// The sprite just made, kept in the frame, and `flags` into its word
// +0x08 when it was made.
void keep_sprite(uint8_t* rdram, dideve_context* ctx, uint32_t offset, uint32_t flags = 0) {
    // Reads the result register, so it must run right after the call that made the sprite. A zero
    // result is still stored, which replaces a stale handle from an earlier step, but the flags
    // are skipped because there is no sprite to write them to.
    frame_word(rdram, ctx, offset) = low(ctx->r2);
    if (low(ctx->r2) != 0 && flags != 0)
        word(rdram, low(ctx->r2) + second_list_flags) = flags;
}

// Tags the object the last call returned, so that a later take-down by class finds it. It must
// come before any other call overwrites the result register, and a zero result is left alone,
// since the write would land near address 0.
void classify(uint8_t* rdram, dideve_context* ctx, uint32_t tag) {
    if (low(ctx->r2) != 0)
        word(rdram, low(ctx->r2) + main_segment::sprite::tag) = tag;
}

// The zero travels in the float argument register, which is why the function is called directly
// here and not through call_with.
void no_glyph_scale(uint8_t* rdram, dideve_context* ctx) {
    ctx->f12.fl = 0.0f;
    func_80279730(rdram, ctx);
}

// The flow's own process runs on through the frozen screen.
void freeze_the_rest(uint8_t* rdram, dideve_context* ctx) {
    // The freeze comes first and the flow's process is looked up after it, by its full id. If the
    // lookup gives 0, the second call is left out.
    call_with(rdram, ctx, func_80275398, 0, frozen_mask);
    const uint32_t flow = call_with(rdram, ctx, func_80274DD4, flow_process, all);
    if (flow != 0) {
        word(rdram, screen_blink_process) = flow;
        call_with(rdram, ctx, func_80274D68, flow);
    }
    // The blink word served above as a scratch place for the flow's handle. It is cleared on both
    // paths, and later holds the handle of the panel's or the kick's blinker.
    word(rdram, screen_blink_process) = 0;
}

// True for one side at most: the offence, and just on fourth down.
bool logo_flashes_now(uint8_t* rdram, uint32_t side) { return word(rdram, down) == 4 && offence(rdram) == side; }

// The selection's wait counts the ticks in which no menu is busy.
bool selection_over(uint8_t* rdram, dideve_context* ctx) {
    // The test for zero keeps the unsigned countdown from wrapping to 0xFFFFFFFF. A busy menu
    // holds the count where it is and does not restart it, so a count of 171 needs 171 idle ticks
    // in all, not in a row.
    if (signed_half(rdram, play_select_active) == 0 && frame_word(rdram, ctx, frame_wait) != 0)
        frame_word(rdram, ctx, frame_wait) -= 1;
    // The done flag ends the selection at once, even with a menu busy or ticks left to count.
    return frame_word(rdram, ctx, frame_wait) == 0 || half(rdram, play_select_done) != 0;
}

// A computer offence on the try decides at once whether it kicks.
void computer_try_decision(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t side = offence(rdram);
    if (word(rdram, play_kind) != kind_try || side_has_human(rdram, side))
        return;
    // A nonzero answer means no kick: nothing is written, and the selection runs on with its flags
    // and countdown as they were.
    if (call_with(rdram, ctx, ovl_a_func_8033067C, side) != 0)
        return;
    // These writes belong together. The done flag ends the wait at its next test, the chosen flag
    // leads to the kick's part of the sequence, and the play stored for the side keeps
    // computer_picks from asking for another.
    word(rdram, pat_kick_chosen) = 1;
    half(rdram, play_select_done) = 1;
    team_word(rdram, side_play, side) = try_kick_play;
    frame_word(rdram, ctx, frame_wait) = 1;
}

void computer_picks(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t side = 0; side < 2; ++side) {
        // A side that already has a play keeps it; the computer is asked just for one still at
        // no_pick.
        if (team_word(rdram, side_play, side) == no_pick)
            call_with(rdram, ctx, ovl_a_func_803300E8, side);
        // Tested after the pick above, so that a kick the computer has just called counts as well
        // as one chosen on the menu. Swapping the two tests would lose the computer's kick.
        if (team_word(rdram, side_play, side) == try_kick_play)
            word(rdram, pat_kick_chosen) = 1;
    }
}

} // namespace

// Runs the whole sequence as one resumable body. Each QUARN_CALL names its own point in it, takes
// the arguments set just before, and leaves its result in r2 for the lines just after. Counters,
// sprite handles and the wait live in the frame's words instead of C++ locals, so that they
// outlast the calls in between. There are two ways out, the short one without a screen and the
// long one, and each closes the frame.
extern "C" void ovl_a_func_8032B330(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8032B330, 0x8032B330) {
        open_frame(ctx, frame_size);
        // The previous screen goes.
        call_with(rdram, ctx, func_80249840, pause_off);
        for (frame_word(rdram, ctx, frame_count) = 0; frame_word(rdram, ctx, frame_count) < pad_slots;
             ++frame_word(rdram, ctx, frame_count)) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_count), pad_stop);
            QUARN_CALL(pad_stop, func_80002D68);
        }
        word(rdram, shown_mirror) = 0;
        // The display stays off while the old screen is cleared and the new one built. It comes
        // back on either in the short way out or once the backgrounds and logos are made.
        call_with(rdram, ctx, func_802741B0, display_off);
        set_arguments(ctx, big_message_id, group);
        QUARN_CALL(result_processes, func_80275058);
        QUARN_CALL(bursts, ovl_a_func_8030B5D8);
        set_arguments(ctx, result_box_class, all);
        QUARN_CALL(result_box, func_80278088);
        set_arguments(ctx, result_text_owner, all);
        QUARN_CALL(result_texts, func_8027A010);
        QUARN_CALL(joint_effects, ovl_a_func_80332B4C);
        // Done ahead of the branch below, because both the computer's calls and the menus come
        // after it.
        set_play_lists(rdram, ctx);

        // One side that picks is enough for the full screen. With four players side 1 has the mask
        // 0xC: a human in slot 2 (bit 0x4) does not count if slot 3 is barred from picking (bit
        // 0x8), since one barred slot rules out the side.
        if (!interactive(rdram, 0) && !interactive(rdram, 1)) {
            // The offence calls first and the other side second; the order is fixed by the
            // offence, not by the side's number.
            call_with(rdram, ctx, ovl_a_func_803300E8, offence(rdram));
            call_with(rdram, ctx, ovl_a_func_803300E8, other_team(offence(rdram)));
            call_with(rdram, ctx, func_802741B0, display_on);
            // This way out turns the pause handling back on, unlike the long one, so the two
            // endings are not interchangeable.
            call_with(rdram, ctx, func_80249840, pause_on);
            close_frame(ctx, frame_size);
            return;
        }

        // The pre-snap screen over the frozen field.
        call_with(rdram, ctx, ovl_a_func_8030925C, hidden);
        set_arguments(ctx, hidden);
        QUARN_CALL(scoreboard_hidden, ovl_a_func_8030AD64);
        set_arguments(ctx, old_screen_processes, all);
        QUARN_CALL(old_screen, func_80275058);
        freeze_the_rest(rdram, ctx);
        call_with(rdram, ctx, func_8027B318);
        // Four ticks pass between the freeze and the first piece of the new screen.
        set_arguments(ctx, settle_ticks);
        QUARN_CALL(settle, process_sleep);
        no_glyph_scale(rdram, ctx);

        half(rdram, main_segment::select_kind) = logo_layout;
        set_background(rdram, ctx, left_background_x);
        QUARN_CALL(left_background, func_8027B528);
        // Both backgrounds are kept in the frame because they are taken down one by one through
        // these handles at the end, not by a class.
        keep_sprite(rdram, ctx, frame_left_background);
        set_background(rdram, ctx, right_background_x);
        QUARN_CALL(right_background, func_8027B528);
        keep_sprite(rdram, ctx, frame_right_background, mirrored);
        set_strip(rdram, ctx, left_strip_x);
        QUARN_CALL(left_strip, func_8027785C);
        set_strip(rdram, ctx, right_strip_x);
        QUARN_CALL(right_strip, func_8027785C);
        // The frame's sprite word is just a working place here; the first logo overwrites it.
        keep_sprite(rdram, ctx, frame_sprite, mirrored);

        for (frame_word(rdram, ctx, frame_count) = 0; frame_word(rdram, ctx, frame_count) < 2;
             ++frame_word(rdram, ctx, frame_count)) {
            set_logo(rdram, ctx, frame_word(rdram, ctx, frame_count));
            QUARN_CALL(logo, func_8027785C);
            // Saved before the flash is started, since starting a process replaces the result
            // register, and the flash needs this sprite as its first argument.
            frame_word(rdram, ctx, frame_sprite) = low(ctx->r2);
            if (low(ctx->r2) != 0) {
                // The class by which the logo goes at the end, together with the markers.
                word(rdram, low(ctx->r2) + main_segment::sprite::tag) = screen_class;
                half(rdram, low(ctx->r2) + logo_frame) = logo_frame_value;
            }
            if (logo_flashes_now(rdram, frame_word(rdram, ctx, frame_count))) {
                // The last but one word passes the down, which is 4 whenever this branch runs.
                // Both processes started here share one id.
                set_process_arguments(rdram, ctx, logo_flash_name, big_message_id, box_flash_entry,
                                      {frame_word(rdram, ctx, frame_sprite), logo_flashes, word(rdram, down), 0});
                QUARN_CALL(logo_flash, func_802740D4);
                set_process_arguments(rdram, ctx, fourth_down_name, big_message_id, fourth_down_entry, {0, 0, 0, 0});
                QUARN_CALL(fourth_down, func_802740D4);
            }
        }
        call_with(rdram, ctx, func_802741B0, display_on);

        for (frame_word(rdram, ctx, frame_count) = 0; frame_word(rdram, ctx, frame_count) < 2;
             ++frame_word(rdram, ctx, frame_count)) {
            // The test comes before the arguments are set, so a side without a marker makes no
            // sprite and the loop goes on to the other side.
            if (!marker_shown(rdram, ctx, frame_word(rdram, ctx, frame_count)))
                continue;
            set_marker(rdram, ctx, frame_word(rdram, ctx, frame_count));
            QUARN_CALL(marker, func_8027785C);
            classify(rdram, ctx, screen_class);
        }

        // The scores get an owner of their own so that they can be dropped and printed again after
        // a kick without touching the other texts.
        call_with(rdram, ctx, func_80279748, pre_play_score_owner);
        call_with(rdram, ctx, func_802796A4, score_font);
        set_score(rdram, ctx, 0);
        QUARN_CALL(side_0_score, func_8027A374);
        set_score(rdram, ctx, 1);
        QUARN_CALL(side_1_score, func_8027A374);

        if (word(rdram, play_kind) == kind_try) {
            set_try_banner(rdram, ctx);
            QUARN_CALL(try_banner, func_8027A374);
        } else {
            set_ball_spot(rdram, ctx);
            QUARN_CALL(ball_spot, func_8027A374);
        }
        // The call is made just when the setter returns true, as otherwise no process's arguments
        // are ready for it.
        if (set_situation_hint(rdram, ctx)) {
            QUARN_CALL(hint, func_802740D4);
        }

        set_period(rdram, ctx);
        QUARN_CALL(period, func_8027A374);
        // Both branches print the clock with the arguments set here. They are separate because the
        // blinking one must keep the text's handle for its blinker.
        if (set_clock(rdram, ctx)) {
            QUARN_CALL(closing_clock, func_8027A374);
            // Has to be read before the closing call, which would replace the result register. The
            // blinker started below gets the handle from this word, and ends with the selection's
            // processes through its id 0xFC0.
            word(rdram, screen_blink_texts) = low(ctx->r2);
            QUARN_CALL(closing_call, ovl_a_func_803047EC);
            set_process_arguments(rdram, ctx, blinker_name, clock_blinker_id, text_blink_entry,
                                  {word(rdram, screen_blink_texts), 0, 0, 0});
            QUARN_CALL(clock_blink, func_802740D4);
        } else {
            QUARN_CALL(clock, func_8027A374);
        }

        set_menu_image(rdram, ctx);
        QUARN_CALL(menu_image, func_80278D10);
        frame_word(rdram, ctx, frame_menu_image) = low(ctx->r2);
        // An image the heap had no room for is neither filled nor pasted
        // into: it would be the console's first bytes.
        if (frame_word(rdram, ctx, frame_menu_image) != 0)
            call_with(rdram, ctx, func_800103C0, frame_word(rdram, ctx, frame_menu_image), 0, 0, 0);
        for (frame_word(rdram, ctx, frame_inner) = 0; frame_word(rdram, ctx, frame_inner) < frame_pictures;
             ++frame_word(rdram, ctx, frame_inner)) {
            set_frame_picture(rdram, ctx, frame_word(rdram, ctx, frame_inner));
            QUARN_CALL(frame_picture, func_8027785C);
            frame_word(rdram, ctx, frame_sprite) = low(ctx->r2);
            // The picture is needed just for the moment of pasting: it is made, copied into the
            // menus' image and removed again in the same pass, so one frame word serves all three.
            paste_frame_picture(rdram, ctx, frame_word(rdram, ctx, frame_inner),
                                frame_word(rdram, ctx, frame_menu_image), frame_word(rdram, ctx, frame_sprite));
            set_arguments(ctx, frame_word(rdram, ctx, frame_sprite));
            QUARN_CALL(frame_picture_gone, func_80277DE0);
        }
        set_kick_menu_mode(rdram);

        // A false return means the mode has no play clock, and then no process is started.
        if (set_play_clock(rdram, ctx)) {
            QUARN_CALL(play_clock, func_802740D4);
        }

        // The controller help panel for new players.
        if (!help_due(rdram)) {
            word(rdram, help_panel_count) = 0;
        } else {
            call_with(rdram, ctx, func_80249840, pause_off);
            word(rdram, help_panel_count) += help_raise;
            QUARN_CALL(help_panel, ovl_a_func_803306F4);
            no_glyph_scale(rdram, ctx);
            // The title already over the offence's menu is removed by its owner before set_title
            // prepares the new one, so that the two do not overlap.
            set_arguments(ctx, word(rdram, menu_title_owner + 4 * offence(rdram)), all);
            QUARN_CALL(help_title_off, func_8027A010);
            set_title(rdram, ctx);
            QUARN_CALL(help_title, func_8027A374);
            for (frame_word(rdram, ctx, frame_count) = 0; frame_word(rdram, ctx, frame_count) < 2;
                 ++frame_word(rdram, ctx, frame_count)) {
                set_box(rdram, ctx, frame_word(rdram, ctx, frame_count));
                QUARN_CALL(help_box, func_80266560);
                classify(rdram, ctx, result_box_class);
                set_box_line(rdram, ctx, frame_word(rdram, ctx, frame_count), Boxes::help);
                QUARN_CALL(help_line, func_8027A374);
                // Box 0 stores its line's handle in the first word and box 1 in the next, four
                // bytes on. Both are in place before the blinker is set up below.
                word(rdram, screen_blink_texts + 4 * frame_word(rdram, ctx, frame_count)) = low(ctx->r2);
            }
            set_blinker(rdram, ctx);
            QUARN_CALL(help_blink, func_802740D4);
            word(rdram, screen_blink_process) = low(ctx->r2);
            if ((word(rdram, human_slots) & (3u << (2 * offence(rdram)))) != 0) {
                set_arguments(ctx, help_wait_least, help_wait_units * word(rdram, tick_rate), offence(rdram));
                QUARN_CALL(help_wait, func_8024CF14);
            }
            set_cue(rdram, ctx, help_gone_cue);
            QUARN_CALL(help_gone_cue, func_8027BF6C);
            // The blinker ends before its texts are removed; the other way round it could still
            // work on texts that are gone.
            set_arguments(ctx, word(rdram, screen_blink_process), 0);
            QUARN_CALL(help_blink_off, process_kill);
            set_arguments(ctx, result_text_owner, all);
            QUARN_CALL(help_texts_off, func_8027A010);
            set_arguments(ctx, result_box_class, all);
            QUARN_CALL(help_boxes_off, func_80278088);
            for (frame_word(rdram, ctx, frame_count) = 0; frame_word(rdram, ctx, frame_count) < glyph_classes;
                 ++frame_word(rdram, ctx, frame_count)) {
                set_arguments(ctx, word(rdram, main_segment::glyph_row_tags + 4 * frame_word(rdram, ctx, frame_count)),
                              all);
                QUARN_CALL(help_glyphs_off, func_80278088);
            }
            // Takes back the raise made before the panel and one showing more.
            word(rdram, help_panel_count) -= help_used;
        }

        // The play selection.
        word(rdram, shown_mirror) = 0;
        set_arguments(ctx, 0, 0, 0, 0);
        QUARN_CALL(side_0_menu, ovl_a_func_8032F274);
        set_arguments(ctx, 1, 0, 0, 0);
        QUARN_CALL(side_1_menu, ovl_a_func_8032F274);
        // Cleared before the two select processes start and before the computer's decision on a
        // try, so that a flag left from the last snap cannot end this selection or bring a kick.
        // Moving these lines below computer_try_decision would wipe out its choice.
        half(rdram, play_select_active) = 0;
        half(rdram, play_select_done) = 0;
        word(rdram, pat_kick_chosen) = 0;
        word(rdram, play_mirrored) = 0;
        for (frame_word(rdram, ctx, frame_count) = 0; frame_word(rdram, ctx, frame_count) < 2;
             ++frame_word(rdram, ctx, frame_count)) {
            // A process is started for both sides, whether or not a human plays them. Its single
            // argument in use is the side.
            set_process_arguments(rdram, ctx, select_names[frame_word(rdram, ctx, frame_count)],
                                  select_ids[frame_word(rdram, ctx, frame_count)], select_entry,
                                  {frame_word(rdram, ctx, frame_count), 0, 0, 0});
            QUARN_CALL(select, func_802740D4);
        }
        frame_word(rdram, ctx, frame_wait) = word(rdram, game_phase) == 0 ? front_end_wait : 1;
        // Both select processes have been started by now, and a tick passes before the computer
        // decides about the kick.
        set_arguments(ctx, 1);
        QUARN_CALL(select_start, process_sleep);
        computer_try_decision(rdram, ctx);
        // The sleep comes before the test, so at least one tick passes even when the computer has
        // already chosen the kick.
        do {
            set_arguments(ctx, 1);
            QUARN_CALL(select_wait, process_sleep);
        } while (!selection_over(rdram, ctx));
        set_arguments(ctx, 1);
        QUARN_CALL(select_end, process_sleep);
        // From here on both sides have been asked for a play, and the kick flag tested further
        // down is final.
        computer_picks(rdram, ctx);

        // The selection's screen goes.
        for (frame_word(rdram, ctx, frame_count) = 0; frame_word(rdram, ctx, frame_count) < selection_processes.size();
             ++frame_word(rdram, ctx, frame_count)) {
            // The table's size bounds the loop, so another process can be added to the table
            // without a change here.
            set_arguments(ctx, selection_processes[frame_word(rdram, ctx, frame_count)].id,
                          selection_processes[frame_word(rdram, ctx, frame_count)].mask);
            QUARN_CALL(selection_process_off, func_80275058);
        }
        QUARN_CALL(selection_effects, ovl_a_func_80332B4C);
        set_arguments(ctx, result_box_class, all);
        QUARN_CALL(selection_boxes_off, func_80278088);
        for (frame_word(rdram, ctx, frame_count) = 0; frame_word(rdram, ctx, frame_count) < selection_texts.size();
             ++frame_word(rdram, ctx, frame_count)) {
            set_arguments(ctx, selection_texts[frame_word(rdram, ctx, frame_count)].id,
                          selection_texts[frame_word(rdram, ctx, frame_count)].mask);
            QUARN_CALL(selection_texts_off, func_8027A010);
        }
        for (frame_word(rdram, ctx, frame_count) = 0; frame_word(rdram, ctx, frame_count) < 2;
             ++frame_word(rdram, ctx, frame_count)) {
            // The same class word per side is used twice, here for the menu's texts and in the
            // next loop for its sprites.
            set_arguments(ctx, word(rdram, menu_side_class + 4 * frame_word(rdram, ctx, frame_count)), all);
            QUARN_CALL(menu_texts_off, func_8027A010);
        }
        for (frame_word(rdram, ctx, frame_count) = 0; frame_word(rdram, ctx, frame_count) < 2;
             ++frame_word(rdram, ctx, frame_count)) {
            set_arguments(ctx, word(rdram, menu_side_class + 4 * frame_word(rdram, ctx, frame_count)), all);
            QUARN_CALL(menu_sprites_off, func_80278088);
        }
        for (frame_word(rdram, ctx, frame_count) = 0; frame_word(rdram, ctx, frame_count) < 2;
             ++frame_word(rdram, ctx, frame_count)) {
            set_arguments(ctx, menu_objects[frame_word(rdram, ctx, frame_count)], all);
            QUARN_CALL(menu_objects_off, func_8027B0DC);
        }
        for (frame_word(rdram, ctx, frame_count) = 0; frame_word(rdram, ctx, frame_count) < 3;
             ++frame_word(rdram, ctx, frame_count)) {
            // Passes 0 and 1 take the two menus' ids and pass 2 the hint's class. The test on the
            // count also keeps the two-entry table from being read past its end.
            set_arguments(ctx,
                          frame_word(rdram, ctx, frame_count) < 2 ? menu_objects[frame_word(rdram, ctx, frame_count)]
                                                                  : menu_hint_class,
                          all);
            QUARN_CALL(menu_classes_off, func_80278088);
        }

        // The extra-point kick.
        if (word(rdram, pat_kick_chosen) != 0) {
            set_kick_box(rdram, ctx);
            QUARN_CALL(kick_box, func_80266560);
            // Must stay ahead of the miss test below, whose call would replace the box's handle in
            // the result register.
            classify(rdram, ctx, result_box_class);
            // The outcome is settled and stored before the result's lines are set, and the sound
            // and the score further down follow the same stored word, so the kick is decided once.
            word(rdram, pat_missed) = kick_misses(rdram, ctx) ? 1 : 0;
            set_kick_result(rdram, ctx);
            QUARN_CALL(kick_result, func_8027A374);
            set_kick_side_line(rdram, ctx);
            QUARN_CALL(kick_side, func_8027A374);
            set_kick_last_line(rdram, ctx);
            QUARN_CALL(kick_last, func_8027A374);
            no_glyph_scale(rdram, ctx);
            set_arguments(ctx, word(rdram, menu_title_owner + 4 * offence(rdram)), all);
            QUARN_CALL(kick_title_off, func_8027A010);
            set_title(rdram, ctx);
            QUARN_CALL(kick_title, func_8027A374);
            for (frame_word(rdram, ctx, frame_count) = 0; frame_word(rdram, ctx, frame_count) < 2;
                 ++frame_word(rdram, ctx, frame_count)) {
                set_box(rdram, ctx, frame_word(rdram, ctx, frame_count));
                QUARN_CALL(kick_side_box, func_80266560);
                classify(rdram, ctx, result_box_class);
                // The same boxes, title and blinker as on the help panel, with the kick's colours.
                set_box_line(rdram, ctx, frame_word(rdram, ctx, frame_count), Boxes::kick);
                QUARN_CALL(kick_side_box_line, func_8027A374);
                word(rdram, screen_blink_texts + 4 * frame_word(rdram, ctx, frame_count)) = low(ctx->r2);
            }
            set_blinker(rdram, ctx);
            QUARN_CALL(kick_blink, func_802740D4);
            word(rdram, screen_blink_process) = low(ctx->r2);
            // Half the tick rate, so half a second: at 60 ticks this sleeps 30. The outcome's
            // sound and any points come after it.
            set_arguments(ctx, word(rdram, tick_rate) / 2);
            QUARN_CALL(kick_pause, process_sleep);
            set_arguments(ctx, stop_effects);
            QUARN_CALL(kick_sound_stop, func_8027C4B4);
            call_with(rdram, ctx, func_8027C4AC, hush_code);
            set_arguments(ctx, delayed_song_id, all);
            QUARN_CALL(kick_song_off, func_80275058);
            // A miss gives just its cue. A good kick has its call, its cue and then the points,
            // which must be added before the scores are printed again below.
            if (word(rdram, pat_missed) != 0) {
                set_cue(rdram, ctx, miss_cue);
                QUARN_CALL(miss_cue, func_8027BF6C);
            } else {
                QUARN_CALL(good_call, ovl_a_func_803039B8);
                set_cue(rdram, ctx, good_cue);
                QUARN_CALL(good_cue, func_8027BF6C);
                score_kick(rdram);
            }
            // The old figures are removed and both sides printed anew from the current scores.
            // Owner and font are set again because other texts were printed since the first time.
            // After a miss the same figures come back.
            set_arguments(ctx, pre_play_score_owner, all);
            QUARN_CALL(kick_scores_off, func_8027A010);
            call_with(rdram, ctx, func_80279748, pre_play_score_owner);
            call_with(rdram, ctx, func_802796A4, score_font);
            set_score(rdram, ctx, 0);
            QUARN_CALL(kick_side_0_score, func_8027A374);
            set_score(rdram, ctx, 1);
            QUARN_CALL(kick_side_1_score, func_8027A374);
            // The setter has filled the arguments for whichever branch is taken, so nothing may
            // come between it and the call.
            if (set_kick_wait(rdram, ctx)) {
                QUARN_CALL(kick_button, func_8024CE30);
            } else {
                QUARN_CALL(kick_wait, process_sleep);
            }
            set_cue(rdram, ctx, kick_gone_cue);
            QUARN_CALL(kick_gone_cue, func_8027BF6C);
            // As with the help panel, the blinker goes first, then the texts and last the boxes.
            set_arguments(ctx, word(rdram, screen_blink_process), 0);
            QUARN_CALL(kick_blink_off, process_kill);
            set_arguments(ctx, result_text_owner, all);
            QUARN_CALL(kick_texts_off, func_8027A010);
            set_arguments(ctx, result_box_class, all);
            QUARN_CALL(kick_boxes_off, func_80278088);
        }

        // The pre-snap screen goes; the pause handling stays off.
        set_arguments(ctx, pre_play_score_owner, all);
        QUARN_CALL(scores_off, func_8027A010);
        set_arguments(ctx, spot_owner, all);
        QUARN_CALL(spot_off, func_8027A010);
        // The mask drops the low eight bits of the id, a wider range than group's four.
        set_arguments(ctx, kept_sprites_class, kept_sprites_mask);
        QUARN_CALL(second_list_off, func_8027B0DC);
        set_arguments(ctx, frame_word(rdram, ctx, frame_menu_image));
        QUARN_CALL(menu_image_off, func_80277DE0);
        // Uses the handle saved when the background was made; the class take-downs below are for
        // the other sprites.
        set_arguments(ctx, frame_word(rdram, ctx, frame_left_background));
        QUARN_CALL(left_background_off, func_8027B7E0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_right_background));
        QUARN_CALL(right_background_off, func_8027B7E0);
        // Takes the logos and markers that were given this class when they were made.
        set_arguments(ctx, screen_class, all);
        QUARN_CALL(screen_off, func_80278088);
        set_arguments(ctx, logo_class, all);
        QUARN_CALL(logos_off, func_80278088);
        call_with(rdram, ctx, func_802741B0, display_on);
        call_with(rdram, ctx, func_80274DA4);
        call_with(rdram, ctx, func_8027B348);
        call_with(rdram, ctx, func_8027B238, again_marked, all);
        set_cue(rdram, ctx, crowd_back_cue);
        QUARN_CALL(crowd_back, func_8027BF6C);
        // Pairs with the open_frame at the top, as the short way out does with its own close; the
        // frame's words must not be read after it.
        close_frame(ctx, frame_size);
    }
}
