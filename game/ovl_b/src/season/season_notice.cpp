// The notice between season weeks that tells the player what the week meant
// for the player's club: a title and up to five lines over one of four
// backgrounds, a short sound process, and a prompt; it waits for the
// player's confirm button.
#include "season_code.hpp"

#include <ovl_b/season_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_b;

namespace {

// Builds one notice picture behind a closed transition, opens it, waits for the button and takes
// everything down again, all in a single resumable routine. The message number selects the title,
// the row of lines, the sound process and whether a fade-out follows. Message, port, title height
// and line counter are frame words, because they are needed again after calls that the routine may
// be resumed from. The random background decides the title height, and the lines hang below that
// height.
constexpr uint32_t line_row_size = 20;
constexpr uint32_t lines = 5;
constexpr uint32_t backgrounds = 4;
constexpr uint32_t sound_process_id = 0x100;
// The boot segment's screen width, by which the texts are centred.

// Messages that are bad news get the sad sound; the championship game ahead
// does not fade out, the next screen takes over from it.
constexpr uint32_t missed_playoffs = 1;
// These numbers must match the Notice enum in season_notice_entries.cpp, where counting from
// bye_week = 0 gives playoff_loss 7, final_loss 8 and final_next 10.
constexpr uint32_t lost_playoff_game = 7;
constexpr uint32_t lost_final = 8;
constexpr uint32_t final_next = 10;

// One height per background, indexed by the same number as background_table, so the two must keep
// the same order.
constexpr int32_t title_heights[backgrounds] = {232, 272, 312, 292};
constexpr int32_t first_line_drop = 30;
constexpr int32_t line_step = 15;
constexpr float text_z = 1.0f;
constexpr float background_y = 384.0f;
constexpr float background_z = 2.4f;
constexpr uint32_t image_owner = 20031;
constexpr uint32_t text_owner = 5;
constexpr uint32_t title_font = 6;
constexpr uint32_t line_font = 4;
constexpr uint32_t text_mode = 10;
constexpr uint32_t prompt_mode = 8;
constexpr uint32_t text_colour = 0xFFFFFF00;
constexpr uint32_t prompt_image = 0x0A000444;
constexpr int32_t prompt_y = 67;
constexpr int32_t prompt_left_x = 75;
constexpr int32_t prompt_right_x = 170;
constexpr float prompt_image_x = 130.0f;
constexpr uint32_t confirm = 1;
constexpr uint32_t closing_ticks = 2;

// Frame: the calls' argument slots, then the message, the port, the title
// height and the line being printed.
constexpr uint32_t frame_size = outgoing_area + 0x10;
// Four words of 4 bytes fill the 0x10 bytes that frame_size adds; a further word needs a larger
// frame.
constexpr uint32_t frame_message = outgoing_area;
constexpr uint32_t frame_port = outgoing_area + 4;
constexpr uint32_t frame_title_y = outgoing_area + 8;
constexpr uint32_t frame_line = outgoing_area + 12;

// Half the screen width less 80: a width of 320 gives 80. It is worked out again for each text
// from the width in memory.
int32_t text_x(uint8_t* rdram) { return truncate_to_word(0.5f * read_float(rdram, screen_width) - 80.0f); }

// Titles and lines pass the address of their text for season_line_format; the two prompts leave it
// at 0.
void set_format_arguments(dideve_context* ctx, uint32_t format, uint32_t mode, uint32_t text = 0) {
    set_arguments(ctx, format, mode, text_colour, text);
}

} // namespace

// a0 = message 0-10, a1 = the port whose confirm button closes it.
extern "C" void ovl_b_func_8030006C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_8030006C, 0x8030006C) {
        {
            const uint32_t message = low(ctx->r4);
            const uint32_t port = low(ctx->r5);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_message) = message;
            frame_word(rdram, ctx, frame_port) = port;
        }
        QUARN_CALL(clear_wipe, func_8026208C);
        QUARN_CALL(reset, func_80248F58);
        set_arguments(ctx, 2);
        QUARN_CALL(wipe_closed, func_80261CA0);
        // The answer of the call just made is in r2, so it has to be tested before another call
        // replaces it.
        if (low(ctx->r2) != 0) {
            QUARN_CALL(rebuild_wipe, func_80261EBC);
        }
        {
            const uint32_t background = call_with(rdram, ctx, rand_mod, backgrounds);
            // The height is kept in the frame because the title and each line are placed from it
            // after further calls. The mask leaves 0 to 3 as they are, so background 2 gives 312.
            frame_word(rdram, ctx, frame_title_y) = static_cast<uint32_t>(title_heights[background & 3]);
            // The floats travel as bit patterns in integer argument registers, and the fifth
            // argument, the owner, goes to the stack slot.
            set_arguments(ctx, word(rdram, background_table + 4 * background), float_bits(0.0f),
                          float_bits(background_y), float_bits(background_z));
            set_stack_arguments(rdram, ctx, {image_owner});
        }
        QUARN_CALL(background, func_8027B528);
        // The same call is made with 0 once the notice closes, so the pair must be kept together.
        call_with(rdram, ctx, func_802741B0, 1);
        {
            const uint32_t message = frame_word(rdram, ctx, frame_message);
            // One test picks both the process name and its entry, so the two cannot disagree:
            // messages 1, 7 and 8 take the sad pair.
            const bool sad = message == missed_playoffs || message == lost_playoff_game || message == lost_final;
            main_segment::set_process_arguments(rdram, ctx, sad ? sad_process_name : plain_process_name,
                                                sound_process_id, sad ? sad_process : plain_process, {0, 0, 0, 0});
        }
        QUARN_CALL(sound, func_802740D4);
        call_with(rdram, ctx, func_80279748, text_owner);
        call_with(rdram, ctx, func_802796A4, title_font);
        // The float argument goes in f12, which call_with's integer arguments do not fill, so the
        // function is called directly.
        ctx->f12.fl = 0.0f;
        func_80279730(rdram, ctx);
        main_segment::set_text_place(rdram, ctx, text_x(rdram), as_signed(frame_word(rdram, ctx, frame_title_y)),
                                     text_z);
        set_format_arguments(ctx, season_line_format, text_mode,
                             word(rdram, title_table + 4 * frame_word(rdram, ctx, frame_message)));
        QUARN_CALL(title, func_8027A374);
        call_with(rdram, ctx, func_802796A4, line_font);
        // The counter is a frame word because the print call inside the loop can be a resume
        // point.
        for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < lines;
             ++frame_word(rdram, ctx, frame_line)) {
            {
                const uint32_t line = frame_word(rdram, ctx, frame_line);
                const uint32_t text =
                    word(rdram, line_table + line_row_size * frame_word(rdram, ctx, frame_message) + 4 * line);
                // A zero entry prints nothing but still counts, so a later line keeps its own
                // place and leaves a gap.
                if (text == 0)
                    continue;
                const int32_t y = as_signed(frame_word(rdram, ctx, frame_title_y)) - first_line_drop -
                                  line_step * static_cast<int32_t>(line);
                main_segment::set_text_place(rdram, ctx, text_x(rdram), y, text_z);
                set_format_arguments(ctx, season_line_format, text_mode, text);
            }
            QUARN_CALL(line, func_8027A374);
        }
        main_segment::set_text_place(rdram, ctx, prompt_left_x, prompt_y, text_z);
        set_format_arguments(ctx, prompt_left_format, prompt_mode);
        QUARN_CALL(prompt_left, func_8027A374);
        // The button image stands between the two prompt texts, at x 130 between 75 and 170, and
        // shares their height.
        main_segment::set_sprite_arguments(rdram, ctx, prompt_image, prompt_image_x, static_cast<float>(prompt_y),
                                           background_z, image_owner);
        QUARN_CALL(prompt_image, func_8027785C);
        main_segment::set_text_place(rdram, ctx, prompt_right_x, prompt_y, text_z);
        set_format_arguments(ctx, prompt_right_format, prompt_mode);
        QUARN_CALL(prompt_right, func_8027A374);
        set_arguments(ctx, 1);
        QUARN_CALL(fade_in, func_80261DD4);
        // Sleeping comes first, so at least one tick passes before the button is read. Only an
        // answer of exactly 1 ends the wait.
        for (;;) {
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            if (call_with(rdram, ctx, func_8024D548, frame_word(rdram, ctx, frame_port)) == confirm)
                break;
        }
        if (frame_word(rdram, ctx, frame_message) != final_next) {
            QUARN_CALL(fade_out, func_80261CB4);
        }
        // Texts, images and backgrounds are removed only after this pause, which message 10 also
        // gets although it skips the fade-out.
        set_arguments(ctx, closing_ticks);
        QUARN_CALL(closing, process_sleep);
        call_with(rdram, ctx, func_802741B0, 0);
        // The owner is the one set before the first text was printed; the two must stay the same.
        set_arguments(ctx, text_owner, 0xFFFFFFFF);
        QUARN_CALL(texts_gone, func_8027A010);
        QUARN_CALL(images_gone, func_80278504);
        QUARN_CALL(backgrounds_gone, func_8027B84C);
        close_frame(ctx, frame_size);
    }
}
