// Team select: sets the stage for the two team pickers and the side panels,
// waits until they, the product's opponent chooser and the crew page are
// done, makes the CPU's pick for a side without humans, draws the side that
// gives way when the uniforms clash, and tears the screen down.
#include "cpu_team_pick.hpp"

#include <ovl_b/selection_names.hpp>

#include <array>

using namespace ovl_b;

namespace {

// Builds the screen, sleeps a tick at a time until nothing holds it any more, then settles the
// CPU's teams and takes the screen down again, the draw task and processes before the files. It is
// one resumable routine, so a value that must outlast a QUARN_CALL is kept in the guest stack
// frame, not in a C++ local. The wait watches play_select_active, a word in console memory which
// the routine itself only clears. When without_screen holds, a plain backdrop is used and the
// lines, banner, panels and screen process are left out, but the draw task and both pickers still
// run.
constexpr uint32_t screen_file_magic = 0x376A9A4E;
constexpr uint32_t select_font_a_id = 20;
constexpr uint32_t select_font_b_id = 21;
constexpr uint32_t prompt_id = 3998;
constexpr uint32_t old_text_owner = 1;

constexpr uint32_t plain_backdrop = 0x0A000084;
constexpr uint32_t plain_backdrop_owner = 24579;
constexpr uint32_t backdrop_image = 0x0A0006C0;
constexpr uint32_t backdrop_owner = 20035;
constexpr float backdrop_y = 384.0f;
constexpr float backdrop_depth = 500.0f;
constexpr uint32_t backdrop_tag = 1;
constexpr uint32_t backdrop_second_flags = 8;

constexpr uint32_t line_owner = 1655;
constexpr uint32_t line_font = 3;
constexpr uint32_t line_colour = 0xFFFFFFFF;
// Addresses in console memory, each paired by index with a height in line_y. The loop that makes
// the lines is bounded by this array alone, so another entry here needs another height there.
constexpr uint32_t line_formats[] = {0x80339094, 0x803390A0, 0x803390AC, 0x803390B8, 0x803390C4};
constexpr int32_t line_x = 258;
constexpr int32_t line_y[] = {107, 93, 80, 65, 51};
constexpr float line_depth = 1.0f;

constexpr uint32_t banner_image = 0x0A0000A2;
constexpr float banner_x = 256.0f;
constexpr float banner_y = 177.0f;
constexpr float banner_depth = 10.0f;
constexpr uint32_t banner_owner = 20024;
constexpr uint16_t banner_draw_flags = 8;

constexpr uint32_t screen_process_id = 602;
constexpr uint32_t left_panel_id = 201;
constexpr uint32_t right_panel_id = 207;
constexpr uint32_t panel_owner = 20022;
constexpr uint32_t right_panel_port = 3;

constexpr uint32_t draw_task_id = 512;
constexpr uint32_t draw_task_flags = 0x400FF;
constexpr uint32_t draw_task_mask = 0xFFFFFF00;

constexpr uint32_t left_picker_id = 400;
constexpr uint32_t right_picker_id = 402;

constexpr uint32_t season_profile = 3;
constexpr uint32_t building_arena = 3;
constexpr uint32_t normal_arena = 1;
constexpr uint32_t closing_ticks = 4;

// The order matters to killed_id, which runs through the three lists as one. An id of 0 cannot be
// put in them, because 0 is its end mark.
constexpr uint32_t always_killed[] = {400, 402, 201, 203};
constexpr uint32_t four_player_killed[] = {205, 207};
constexpr uint32_t finally_killed[] = {601, 415, 602};
constexpr uint32_t released_groups[] = {20022, 20027};
// 1655 is line_owner, so the lines made during setup are closed through this list. Lines moved to
// a new owner would need that owner added here.
constexpr uint32_t closed_text_owners[] = {1638, 1655};

// Frame: the outgoing stack words, the drawing-mode word the screen puts
// back, and a loop's index.
constexpr uint32_t frame_size = 0x28;
// Saved words start at 0x20 because the 32 bytes below carry outgoing arguments: four register
// homes and up to four stack words. A value kept lower down would be overwritten by the next call
// that passes stack arguments.
constexpr uint32_t frame_layout = 0x20;
constexpr uint32_t frame_index = 0x24;

// The first four arguments travel in registers, floats as their raw bits, and the owner goes on
// the stack as the fifth. The frame must already be open, or the owner would be written into the
// caller's frame.
void set_background_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t image, float x, uint32_t owner) {
    set_arguments(ctx, image, float_bits(x), float_bits(backdrop_y), float_bits(backdrop_depth));
    set_stack_arguments(rdram, ctx, {owner});
}

// The process ids team select ends, in order; `index` runs through them.
uint32_t killed_id(uint8_t* rdram, uint32_t index) {
    // With four_player_mode zero, index 4 becomes 0 after the first list and gives 601. With it
    // set, indexes 4 and 5 give 205 and 207, and index 6 becomes 2, then 0, and gives 601.
    constexpr uint32_t always = std::size(always_killed), optional = std::size(four_player_killed);
    if (index < always)
        return always_killed[index];
    index -= always;
    // The mode is read again on each call, so it must not change while the closing loop runs: the
    // later indexes would shift by two, and ids would be skipped or repeated.
    if (word(rdram, four_player_mode) != 0) {
        if (index < optional)
            return four_player_killed[index];
        index -= optional;
    }
    // Past the last list the answer is 0, at index 7 or, with the four-player ids, at index 9.
    // That ends the caller's loop.
    return index < std::size(finally_killed) ? finally_killed[index] : 0;
}

} // namespace

// Takes no arguments and leaves no result of its own. What it decides is left in console memory,
// such as home_side.
extern "C" void ovl_b_func_802F8594(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F8594, 0x802F8594) {
        open_frame(ctx, frame_size);
        quarn_opp_reset(rdram);
        quarn_e32_team_select(rdram, ctx);
        // Kept because the text lines are made with this word at 0. It is put back before the
        // banner is made.
        frame_word(rdram, ctx, frame_layout) = word(rdram, alt_layout_flag);
        call_with(rdram, ctx, func_80000B38, 1);
        call_with(rdram, ctx, func_802741B0, 0);
        // This setting stays in force for the whole screen; the last call before the frame closes
        // sets normal_arena in its place.
        call_with(rdram, ctx, func_80014100, building_arena);

        QUARN_CALL(reset, func_80248F58);
        QUARN_CALL(clear_switches, func_8024AEA4);
        QUARN_CALL(release_files, func_8027C910);
        set_arguments(ctx, 0, screen_file_name, screen_file_magic);
        QUARN_CALL(load_file, func_8027C9AC);
        set_arguments(ctx, old_text_owner, every_bit);
        QUARN_CALL(clear_texts, func_8027A010);
        set_arguments(ctx, prompt_id, every_bit);
        QUARN_CALL(end_prompt, func_80275058);
        call_with(rdram, ctx, func_802741B0, 1);
        set_arguments(ctx, select_font_a, select_font_a_id);
        QUARN_CALL(font_a, func_80279100);
        set_arguments(ctx, select_font_b, select_font_b_id);
        QUARN_CALL(font_b, func_80279100);

        if (without_screen(rdram)) {
            set_background_arguments(rdram, ctx, plain_backdrop, 0.0f, plain_backdrop_owner);
            QUARN_CALL(plain_backdrop, func_8027B528);
        }
        half(rdram, select_kind) = 1;
        // These words are cleared before the pickers start. Clearing play_select_active any later
        // could wipe out a value set by a process already running, and the wait would then end too
        // early.
        half(rdram, play_select_done) = 0;
        word(rdram, select_scratch) = 0;
        half(rdram, play_select_active) = 0;
        word(rdram, boot::camera_function) = select_camera_routine;
        set_arguments(ctx, 0, 0, 0, 0);
        QUARN_CALL(models, func_80256850);

        if (without_screen(rdram)) {
            word(rdram, alt_layout_flag) = 0;
        } else {
            set_background_arguments(rdram, ctx, backdrop_image, 0.0f, backdrop_owner);
            QUARN_CALL(backdrop_left, func_8027B528);
            // The call leaves the new object's address in r2, or 0 when none was made. Without the
            // test, the tag would be written to a low address that belongs to no object.
            if (low(ctx->r2) != 0)
                word(rdram, low(ctx->r2) + sprite::tag) = backdrop_tag;
            // The same image is used again 256 further right; only this second one is also given
            // flags.
            set_background_arguments(rdram, ctx, backdrop_image, 256.0f, backdrop_owner);
            QUARN_CALL(backdrop_right, func_8027B528);
            if (low(ctx->r2) != 0) {
                word(rdram, low(ctx->r2) + sprite::tag) = backdrop_tag;
                word(rdram, low(ctx->r2) + sprite::flags) = backdrop_second_flags;
            }

            word(rdram, alt_layout_flag) = 0;
            // Owner, font and colour are set once and hold for all the lines, so only the place
            // and the format change in the loop.
            call_with(rdram, ctx, func_80279748, line_owner);
            call_with(rdram, ctx, func_802796A4, line_font);
            call_with(rdram, ctx, func_802796EC, line_colour);
            for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < std::size(line_formats);
                 frame_word(rdram, ctx, frame_index) += 1) {
                set_text_place(rdram, ctx, line_x, line_y[frame_word(rdram, ctx, frame_index)], line_depth);
                set_arguments(ctx, line_formats[frame_word(rdram, ctx, frame_index)]);
                QUARN_CALL(line, func_8027A374);
            }

            word(rdram, alt_layout_flag) = frame_word(rdram, ctx, frame_layout);
            set_sprite_arguments(rdram, ctx, banner_image, banner_x, banner_y, banner_depth, banner_owner);
            QUARN_CALL(banner, func_8027785C);
            if (low(ctx->r2) != 0)
                half(rdram, low(ctx->r2) + sprite_draw_flags) = banner_draw_flags;
            set_process_arguments(rdram, ctx, screen_process_name, screen_process_id, screen_process_entry,
                                  {256, 192, 0, 0});
            QUARN_CALL(screen_process, func_802740D4);
            set_process_arguments(rdram, ctx, left_panel_name, left_panel_id, side_panel_entry, {0, panel_owner, 0, 0});
            QUARN_CALL(left_panel, func_802740D4);
            set_process_arguments(rdram, ctx, right_panel_name, right_panel_id, side_panel_entry,
                                  {right_panel_port, panel_owner, 0, 0});
            QUARN_CALL(right_panel, func_802740D4);
        }

        set_arguments(ctx, draw_task_name, draw_task_id, 0, draw_task_flags);
        set_stack_arguments(rdram, ctx, {0, draw_task_function});
        QUARN_CALL(draw_task, func_8027ACF0);
        // Both pickers run the same entry and are told apart by their first two words, 0 and 0
        // here, 1 and 1 for the other.
        set_process_arguments(rdram, ctx, left_picker_name, left_picker_id, picker_entry, {0, 0, 0, 0});
        QUARN_CALL(left_picker, func_802740D4);
        set_process_arguments(rdram, ctx, right_picker_name, right_picker_id, picker_entry, {1, 1, 0, 0});
        QUARN_CALL(right_picker, func_802740D4);
        if (call_with(rdram, ctx, func_8025A26C) == season_profile) {
            QUARN_CALL(season_wipe, func_80261EBC);
            set_arguments(ctx, 0);
            QUARN_CALL(season_open, func_80261DD4);
        }
        // The processes started above get a tick to run before the screen is faded in.
        set_arguments(ctx, one_tick);
        QUARN_CALL(first_tick, process_sleep);
        call_with(rdram, ctx, func_802741B0, 1);
        QUARN_CALL(fade_in, func_8027BB48);

        // The crew page is asked only once the pickers are done and the
        // opponent chooser no longer holds the screen.
        for (;;) {
            // The sleep stands at the top so that each pass gives up a tick, also after the
            // continue. Without it the loop would spin and the processes it waits for could not go
            // on.
            set_arguments(ctx, one_tick);
            QUARN_CALL(wait, process_sleep);
            if (quarn_opp_hold(rdram) != 0 || half(rdram, play_select_active) != 0)
                continue;
            // A nonzero answer leads to another tick and a fresh look at all three conditions, so
            // the loop ends only on a pass that finds each of them zero.
            if (quarn_crew_wait(rdram) == 0)
                break;
        }

        // Called for both sides without a test here, once the wait is over and human picks can no
        // longer change.
        pick_cpu_team(rdram, ctx, 0);
        pick_cpu_team(rdram, ctx, 1);
        quarn_opp_restore(rdram);
        word(rdram, home_side) = call_with(rdram, ctx, rand_mod, sides);
        if (!without_screen(rdram)) {
            QUARN_CALL(fade_out, func_80261CB4);
            call_with(rdram, ctx, func_802741B0, 0);
        }
        // The draw task is ended ahead of the sprites, backgrounds and files, so its function is
        // not left running over things being removed. Its mask has the low eight bits clear,
        // unlike the every_bit used for the processes.
        set_arguments(ctx, draw_task_id, draw_task_mask);
        QUARN_CALL(end_draw_task, func_8027B0DC);
        word(rdram, boot::camera_function) = boot::main_segment_code; // func_80248F00, the segment's first function
        // The list is the same with and without the screen, so the call may also be given ids that
        // this run did not start.
        for (frame_word(rdram, ctx, frame_index) = 0; killed_id(rdram, frame_word(rdram, ctx, frame_index)) != 0;
             frame_word(rdram, ctx, frame_index) += 1) {
            set_arguments(ctx, killed_id(rdram, frame_word(rdram, ctx, frame_index)), every_bit);
            QUARN_CALL(end_process, func_80275058);
        }
        QUARN_CALL(clear_sprites, func_80278504);
        QUARN_CALL(clear_backgrounds, func_8027B84C);
        // A C++ local is enough here because the body has no QUARN_CALL; the loops around it keep
        // their index in the frame.
        for (uint32_t group : released_groups)
            call_with(rdram, ctx, func_80276478, group, every_bit);
        for (frame_word(rdram, ctx, frame_index) = 0;
             frame_word(rdram, ctx, frame_index) < std::size(closed_text_owners);
             frame_word(rdram, ctx, frame_index) += 1) {
            set_arguments(ctx, closed_text_owners[frame_word(rdram, ctx, frame_index)], every_bit);
            QUARN_CALL(close_texts, func_8027A010);
        }
        // Four ticks lie between the last removals and the release of the files, so work still
        // under way does not lose its data at once.
        set_arguments(ctx, closing_ticks);
        QUARN_CALL(closing, process_sleep);
        QUARN_CALL(reset_files, func_8027DD2C);
        QUARN_CALL(release_files_again, func_8027C910);
        QUARN_CALL(finish_files, func_8027C970);
        call_with(rdram, ctx, func_80014100, normal_arena);
        close_frame(ctx, frame_size);
    }
}
