// The series option: left or right flips it between single games and
// series in the summary's third row; confirm stores it. It always opens on
// single games.
#include "../ovl_c_code.hpp"

using namespace ovl_c;

namespace {

// Puts both option texts on the same spot, keeps their handles, then polls one controller until
// back or confirm ends the loop. A pass compares the buttons, then the directions, with the last
// ones seen, plays the cues, flips a value between 0 and 1 and shows the text which that value
// indexes. Whatever must outlast a call is kept in the stack frame in rdram, where the function
// finds it again when resumed. The caller's byte is written after the loop, and a cancelled screen
// leaves it untouched.
constexpr uint32_t option_formats[2] = {single_games_format, series_format};

// Frame: the calls' argument slots, then the port, the flag's address,
// the value, the cancelled and done flags, the last buttons and
// directions, the field that changed and whether it did, a counter, and
// the two option texts.
constexpr uint32_t frame_port = outgoing_area;
constexpr uint32_t frame_destination = frame_port + 4;
constexpr uint32_t frame_value = frame_port + 8;
constexpr uint32_t frame_cancelled = frame_port + 12;
constexpr uint32_t frame_done = frame_port + 16;
constexpr uint32_t frame_last_buttons = frame_port + 20;
constexpr uint32_t frame_last_directions = frame_port + 24;
constexpr uint32_t frame_field = frame_port + 28;
constexpr uint32_t frame_changed = frame_port + 32;
constexpr uint32_t frame_counter = frame_port + 36;
constexpr uint32_t frame_texts = frame_port + 40; // two words
constexpr uint32_t frame_size = frame_texts + 8;

// Left or right, alone or diagonal.
bool flips(uint32_t directions) {
    // Whole values are compared, not bits: 6, which is 4 with 2, flips, while 12, which is 4 with
    // 8, does not.
    return directions == 4 || directions == 5 || directions == 6 || directions == 8 || directions == 9 ||
           directions == 10;
}

} // namespace

// a0 = the controller port, a1 = the series flag's byte; v0 = 1 when a
// value was confirmed (and stored), 0 when the player backed out.
extern "C" void ovl_c_func_802F0F10(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F0F10, 0x802F0F10) {
        {
            // Both arguments are copied first, since r4 and r5 are loaded anew for the calls
            // below.
            const uint32_t port = low(ctx->r4);
            const uint32_t destination = low(ctx->r5);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_destination) = destination;
            frame_word(rdram, ctx, frame_value) = 0;
            frame_word(rdram, ctx, frame_cancelled) = 0;
            frame_word(rdram, ctx, frame_done) = 0;
        }
        set_arguments(ctx, screen::series_row, screen::every);
        QUARN_CALL(old_option_gone, func_8027A010);
        for (frame_word(rdram, ctx, frame_counter) = 0; frame_word(rdram, ctx, frame_counter) < 2;
             ++frame_word(rdram, ctx, frame_counter)) {
            {
                // The inner braces end place before the recorded call: its resume label lies in
                // this function, and C++ forbids a jump into the scope of an initialised local.
                const Place place = row_place(rdram, 2);
                set_text_at(rdram, ctx, screen::row_font, screen::series_row, place.x, place.y, place.z - 1.0f);
                set_arguments(ctx, option_formats[frame_word(rdram, ctx, frame_counter)], screen::centred,
                              screen::white);
            }
            QUARN_CALL(option, func_8027A374);
            frame_word(rdram, ctx, frame_texts + 4 * frame_word(rdram, ctx, frame_counter)) = low(ctx->r2);
        }
        // The second option is put away so that the one left matches the starting value 0.
        call_with(rdram, ctx, func_8027A840, frame_word(rdram, ctx, frame_texts + 4 * 1));
        // These readings give field_changed its starting values, so input already present when the
        // screen opens does not count as a change.
        frame_word(rdram, ctx, frame_last_buttons) = new_buttons(rdram, ctx, frame_word(rdram, ctx, frame_port));
        frame_word(rdram, ctx, frame_last_directions) = new_directions(rdram, ctx, frame_word(rdram, ctx, frame_port));

        while (frame_word(rdram, ctx, frame_done) == 0) {
            {
                const uint32_t buttons = new_buttons(rdram, ctx, frame_word(rdram, ctx, frame_port));
                frame_word(rdram, ctx, frame_changed) = field_changed(rdram, ctx, frame_last_buttons, buttons) ? 1 : 0;
                frame_word(rdram, ctx, frame_field) = buttons;
            }
            // Any change of the buttons plays the select cue, a release too.
            if (frame_word(rdram, ctx, frame_changed) != 0) {
                set_select_cue(rdram, ctx);
                QUARN_CALL(select_cue, func_8027BF6C);
                // The test is for equality, so a reading that combines back or confirm with
                // another button does not end the screen.
                if (frame_word(rdram, ctx, frame_field) == screen::back ||
                    frame_word(rdram, ctx, frame_field) == screen::confirm) {
                    frame_word(rdram, ctx, frame_cancelled) =
                        frame_word(rdram, ctx, frame_field) == screen::back ? 1 : 0;
                    // The loop tests this only after the rest of the pass, so a direction change
                    // read in the same pass still flips the value before it is stored.
                    frame_word(rdram, ctx, frame_done) = 1;
                    set_select_cue(rdram, ctx);
                    QUARN_CALL(leaving_cue, func_8027BF6C);
                }
            }
            {
                const uint32_t directions = new_directions(rdram, ctx, frame_word(rdram, ctx, frame_port));
                // The two words are reused: from here frame_field no longer holds buttons but says
                // whether the value flipped.
                frame_word(rdram, ctx, frame_changed) = 0;
                frame_word(rdram, ctx, frame_field) = 0;
                if (field_changed(rdram, ctx, frame_last_directions, directions)) {
                    frame_word(rdram, ctx, frame_changed) = 1;
                    if (flips(directions)) {
                        // Any change to a horizontal reading flips: 0 to 4 turns 0 into 1, and 4
                        // to 5 turns it back, while 4 to 0 leaves it.
                        frame_word(rdram, ctx, frame_value) = 1 - frame_word(rdram, ctx, frame_value);
                        frame_word(rdram, ctx, frame_field) = 1;
                    }
                }
            }
            if (frame_word(rdram, ctx, frame_field) != 0) {
                set_move_cue(rdram, ctx);
                QUARN_CALL(move_cue, func_8027BF6C);
            }
            if (frame_word(rdram, ctx, frame_changed) != 0) {
                call_with(rdram, ctx, func_8027A840, frame_word(rdram, ctx, frame_texts + 4 * 0));
                call_with(rdram, ctx, func_8027A840, frame_word(rdram, ctx, frame_texts + 4 * 1));
                call_with(rdram, ctx, func_8027A918,
                          frame_word(rdram, ctx, frame_texts + 4 * frame_word(rdram, ctx, frame_value)));
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }

        // Both handles are released on either way out; the set-up's summary then draws the row
        // again.
        set_arguments(ctx, frame_word(rdram, ctx, frame_texts + 4 * 0));
        QUARN_CALL(first_option_gone, func_80279EB0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_texts + 4 * 1));
        QUARN_CALL(second_option_gone, func_80279EB0);
        if (frame_word(rdram, ctx, frame_cancelled) != 0) {
            set_result(ctx, 0);
        } else {
            byte(rdram, frame_word(rdram, ctx, frame_destination)) =
                static_cast<uint8_t>(frame_word(rdram, ctx, frame_value));
            set_result(ctx, 1);
        }
        close_frame(ctx, frame_size);
    }
}
