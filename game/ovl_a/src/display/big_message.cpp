// A big announcement of a play's result: the message's pictures zoom in,
// a puff burst goes off over them, they stand a moment and shrink away. A
// few messages only flash their picture (a first down, a pass touched), one
// stays until the snap, and one shows nothing and only keeps the process
// alive a moment.
#include "announcement.hpp"

#include <ovl_a/play_select_names.hpp>
#include <ovl_a/display_names.hpp>

#include <resumable/resumable.hpp>

using namespace ovl_a;
using namespace ovl_a::announcement;

namespace {

constexpr uint32_t message_image_size = 8;

constexpr uint32_t snap_message = 4;
constexpr uint32_t wide_message = 1;
constexpr uint32_t long_message = 12;
constexpr uint32_t crowd_message = 8;
// The messages that flash their picture (15 shows none) and those of them
// that wait before they end.
constexpr uint32_t flash_messages[] = {6, crowd_message, 13, 15};
// Message 6 is left out, so its process ends right after its flash has been started.
constexpr uint32_t waiting_flash_messages[] = {crowd_message, 13, 15};
constexpr uint32_t no_picture_message = 15;

constexpr float flash_y = 247.0f;
constexpr float wide_second_x = 255.0f;
constexpr int32_t long_message_raise = 15;
constexpr uint32_t flash_wait = 100;
constexpr float fade_end = 0.25f;
constexpr float fade_step = -0.1f;
// What the game leaves in v0 when it asks for the crowd's call; the picker
// does not read it.
constexpr uint32_t crowd_call_v0 = 5;
constexpr uint32_t all = 0xFFFFFFFF;

struct Cue {
    uint32_t cue;
    uint32_t volume;
    uint32_t pan;
    uint32_t flags;
};
constexpr Cue snap_message_cue{61, 180, 127, 2};

// The frame: the calls' stack arguments, the message, its two pictures and
// a count of waits.
constexpr uint32_t frame_size = outgoing_area + 0x10;
// The message, the pictures and the count of waits live in the console stack frame and are read
// back after each call; no C++ local is held across a QUARN_CALL.
constexpr uint32_t frame_message = outgoing_area;
constexpr uint32_t frame_first = outgoing_area + 0x04;
constexpr uint32_t frame_second = outgoing_area + 0x08;
constexpr uint32_t frame_waits = outgoing_area + 0x0C;

template <size_t n>
bool one_of(uint32_t message, const uint32_t (&messages)[n]) {
    for (const uint32_t listed : messages)
        if (listed == message)
            return true;
    return false;
}

// Each message has two image words, the second zero when it has one picture: the second word of
// message 3 lies 8 * 3 + 4 = 28 bytes into the table.
uint32_t image(uint8_t* rdram, uint32_t message, uint32_t which) {
    return word(rdram, message_images + message_image_size * message + 4 * which);
}

// The frame ticks divide the flash's wait; a frame of no ticks counts as one.
uint32_t flash_ticks_left(uint8_t* rdram) {
    // The clamp keeps a zero or negative step out of the division. The quotient rounds down: 2
    // ticks a frame give 50, 3 give 33.
    const int32_t ticks = as_signed(word(rdram, frame_step));
    return flash_wait / static_cast<uint32_t>(ticks < 1 ? 1 : ticks);
}

// Must directly follow the call that makes the picture, since r2 holds the returned value only
// until the next call. The size is left alone because the flashing messages do not zoom.
void keep_first(uint8_t* rdram, dideve_context* ctx) {
    frame_word(rdram, ctx, frame_first) = low(ctx->r2);
    classify(rdram, frame_word(rdram, ctx, frame_first));
}

// Shrinks the picture as well, since a second picture is made only for messages that zoom.
void keep_second(uint8_t* rdram, dideve_context* ctx) {
    frame_word(rdram, ctx, frame_second) = low(ctx->r2);
    classify(rdram, frame_word(rdram, ctx, frame_second));
    set_scale(rdram, frame_word(rdram, ctx, frame_second), small_scale);
}

// Both pictures get the same change and so stay equal in scale, which lets the loops test the
// first one alone.
void scale_both(uint8_t* rdram, dideve_context* ctx, float step) {
    scale_by(rdram, frame_word(rdram, ctx, frame_first), step);
    scale_by(rdram, frame_word(rdram, ctx, frame_second), step);
}

void touch(uint8_t* rdram, dideve_context* ctx, uint32_t sprite) {
    if (sprite != 0)
        call_with(rdram, ctx, func_80276FE0, sprite);
}

} // namespace

// a0: the argument block, word 0 the message.
extern "C" void ovl_a_func_8030B990(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_8030B990, 0x8030B990) {
        {
            // The argument block is read at once, because r4 also carries the first argument of
            // the calls below.
            const uint32_t message = word(rdram, low(ctx->r4));
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_message) = message;
            // Zero marks a picture that does not exist. set_scale, scale_by and touch skip it, so
            // messages with one picture share the code for two.
            frame_word(rdram, ctx, frame_first) = 0;
            frame_word(rdram, ctx, frame_second) = 0;
        }
        if (one_of(frame_word(rdram, ctx, frame_message), flash_messages)) {
            if (frame_word(rdram, ctx, frame_message) != no_picture_message) {
                set_picture(rdram, ctx, image(rdram, frame_word(rdram, ctx, frame_message), 0), centre_x, flash_y,
                            front);
                QUARN_CALL(flash_picture, func_8027785C);
                keep_first(rdram, ctx);
                set_flash(rdram, ctx, frame_word(rdram, ctx, frame_first));
                QUARN_CALL(flash, func_802740D4);
                if (frame_word(rdram, ctx, frame_message) == crowd_message) {
                    set_result(ctx, crowd_call_v0);
                    QUARN_CALL(crowd_call, ovl_a_func_80304924);
                }
            }
            if (one_of(frame_word(rdram, ctx, frame_message), waiting_flash_messages)) {
                set_arguments(ctx, flash_ticks_left(rdram));
                QUARN_CALL(flash_wait, process_sleep);
                if (frame_word(rdram, ctx, frame_message) != no_picture_message) {
                    set_arguments(ctx, result_box_class, all);
                    QUARN_CALL(flash_gone, func_80278088);
                }
            }
            // The frame is given back before the last call, so the frame words must not be read
            // past this point.
            close_frame(ctx, frame_size);
            set_arguments(ctx, 0);
            QUARN_CALL(flash_end, func_80273D04);
            return;
        }
        if (frame_word(rdram, ctx, frame_message) == snap_message) {
            set_picture(rdram, ctx, word(rdram, snap_message_image), centre_x, flash_y, front);
            QUARN_CALL(snap_picture, func_8027785C);
            keep_first(rdram, ctx);
            set_flash(rdram, ctx, frame_word(rdram, ctx, frame_first));
            QUARN_CALL(snap_flash, func_802740D4);
            set_cue_arguments(rdram, ctx, menu_bank_name, snap_message_cue.cue, snap_message_cue.volume,
                              snap_message_cue.pan, snap_message_cue.flags);
            QUARN_CALL(snap_cue, func_8027BF6C);
            set_arguments(ctx, 1);
            QUARN_CALL(snap_first_wait, process_sleep);
            // Ends when the play goes live or after twice tick_rate passes: a rate of 60 allows
            // 120, besides the single wait before the loop. Both words are read again on each
            // pass.
            for (frame_word(rdram, ctx, frame_waits) = 0;
                 frame_word(rdram, ctx, frame_waits) < 2 * word(rdram, tick_rate) &&
                 word(rdram, play_state) != phase_live;
                 ++frame_word(rdram, ctx, frame_waits)) {
                set_arguments(ctx, 1);
                QUARN_CALL(snap_wait, process_sleep);
            }
            set_arguments(ctx, result_box_class, all);
            QUARN_CALL(snap_gone, func_80278088);
            close_frame(ctx, frame_size);
            set_arguments(ctx, 0);
            QUARN_CALL(snap_end, func_80273D04);
            return;
        }

        set_picture(rdram, ctx, image(rdram, frame_word(rdram, ctx, frame_message), 0), centre_x, zoom_y, front);
        QUARN_CALL(first_picture, func_8027785C);
        keep_first(rdram, ctx);
        set_scale(rdram, frame_word(rdram, ctx, frame_first), small_scale);
        if (image(rdram, frame_word(rdram, ctx, frame_message), 1) != 0) {
            set_picture(rdram, ctx, image(rdram, frame_word(rdram, ctx, frame_message), 1),
                        frame_word(rdram, ctx, frame_message) == wide_message ? wide_second_x : centre_x, zoom_y,
                        front);
            QUARN_CALL(second_picture, func_8027785C);
            keep_second(rdram, ctx);
        }
        // From 0.2, a frame of one tick adds 0.06 a pass, and 27 passes reach 1.82, the first
        // value not below 1.8. Frames of two ticks take 14 passes and end at 1.88.
        while (growing(rdram, frame_word(rdram, ctx, frame_first))) {
            scale_both(rdram, ctx, zoom_step);
            touch(rdram, ctx, frame_word(rdram, ctx, frame_second));
            set_arguments(ctx, 1);
            QUARN_CALL(grow, process_sleep);
        }
        // From 1.82, eleven passes of one tick end at 1.16, the first value not above 1.2.
        while (settling(rdram, frame_word(rdram, ctx, frame_first))) {
            scale_both(rdram, ctx, -zoom_step);
            set_arguments(ctx, 1);
            QUARN_CALL(settle, process_sleep);
        }
        // The steps overshoot their limits, so both pictures are set to exactly 1 here, before
        // set_burst multiplies their sizes by these scales.
        set_scale(rdram, frame_word(rdram, ctx, frame_first), 1.0f);
        set_scale(rdram, frame_word(rdram, ctx, frame_second), 1.0f);
        // set_burst reads the first picture's fields without testing for 0, so the test has to be
        // made here; it does test the second.
        if (frame_word(rdram, ctx, frame_first) != 0) {
            set_burst(rdram, ctx, frame_word(rdram, ctx, frame_first), frame_word(rdram, ctx, frame_second),
                      frame_word(rdram, ctx, frame_message) == long_message ? long_message_raise : 0);
            QUARN_CALL(burst, ovl_a_func_8030B640);
        }
        // Message 12 stands for twice tick_rate, the others for tick_rate, even when no picture
        // was made.
        set_arguments(ctx, (frame_word(rdram, ctx, frame_message) == long_message ? 2 : 1) * word(rdram, tick_rate));
        QUARN_CALL(stand, process_sleep);
        // At one tick a frame, eight passes of 0.1 go from 1.0 to 0.2, the first value not above
        // 0.25. The test for 0 comes first because scale_x reads from whatever address it is
        // given.
        while (frame_word(rdram, ctx, frame_first) != 0 &&
               scale_x(rdram, frame_word(rdram, ctx, frame_first)) > fade_end) {
            scale_both(rdram, ctx, fade_step);
            touch(rdram, ctx, frame_word(rdram, ctx, frame_first));
            touch(rdram, ctx, frame_word(rdram, ctx, frame_second));
            set_arguments(ctx, 1);
            QUARN_CALL(fade, process_sleep);
        }
        // Passes the class that classify wrote into the tag of both pictures, so neither picture's
        // address is needed.
        set_arguments(ctx, result_box_class, all);
        QUARN_CALL(gone, func_80278088);
        close_frame(ctx, frame_size);
    }
}
