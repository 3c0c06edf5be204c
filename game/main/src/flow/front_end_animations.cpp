// Small animations of the front-end screens and the countdown: a falling
// number once a second, flashes spawned at random intervals, a burst over an
// image, and the eleven-frame animations of an image from a frame table.
#include "screen_calls.hpp"

#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t countdown_owner = 80;
constexpr uint32_t countdown_font = 7;
constexpr float countdown_z = 1.2f;
constexpr uint32_t countdown_size = 10;
constexpr uint32_t countdown_colour = 0xFFFF0000;
constexpr uint32_t countdown_cue = 36;
constexpr uint32_t shown_volume = 255;
constexpr uint32_t removed_volume = 180;
constexpr uint32_t countdown_priority = 6;
// In this value of select_kind a button press can shorten the waits of the countdown. It is read
// afresh at each test, so a change during the countdown takes effect at once.
constexpr uint16_t layout_with_early_end = 3;
constexpr uint32_t short_wait = 3;

constexpr uint32_t flash_count = 100;
constexpr uint32_t flash_id = 602;
constexpr uint32_t flash_owner = 0x4E36;
constexpr uint32_t flash_frame_count = 9;
// Number of entries in flash_offsets, each a pair of floats, 8 bytes. It bounds the random index,
// so it must not exceed the table's length.
constexpr uint32_t flash_offset_count = 21;
constexpr float flash_z = 9.0f;
constexpr float flash_scale = 3.0f;
constexpr uint32_t flash_rise = 25;

constexpr uint32_t burst_frame_count = 8;
constexpr float burst_z = 5.0f;
constexpr float burst_scale_x = 2.5f;
constexpr float burst_scale_y = 3.5f;

constexpr uint32_t row_frames = 11;
// Eleven frames of 4 bytes each. It must change together with row_frames, or the rows after the
// first would be found at the wrong address.
constexpr uint32_t row_bytes = 44;
constexpr uint32_t row_owner = 0x4E34;
constexpr uint32_t animation_cue = 28;
constexpr uint32_t animation_priority = 10;
constexpr uint32_t frame_ticks = 3;

// The flags halfword and the byte flag of an image object; the header of
// the image it shows, whose address the object keeps where the swap looks.
constexpr uint32_t object_flags = 0xBA;
constexpr uint32_t object_flag_byte = 0xC0;
constexpr uint16_t flag_four = 4;
constexpr uint32_t shown_header = 0x90;

// Frame of every routine here: the outgoing stack words from sp+0x10, then
// what the routine keeps across its calls.
constexpr uint32_t frame_size = 0x40;
// These slots are reused under other names by each routine, through the constants at its top. A
// name holds only within its routine.
constexpr uint32_t frame_a = 0x20;
constexpr uint32_t frame_b = 0x24;
constexpr uint32_t frame_c = 0x28;
constexpr uint32_t frame_d = 0x2C;
constexpr uint32_t frame_e = 0x30;
constexpr uint32_t frame_f = 0x34;

bool button_pressed(uint8_t* rdram, dideve_context* ctx) { return call_with(rdram, ctx, func_80276F08) != 0; }
bool early_end_layout(uint8_t* rdram) { return half(rdram, select_kind) == layout_with_early_end; }
// Only the low byte of the word is compared for a change of ports; a change in the upper bytes
// does not restart the countdown.
uint32_t port_byte(uint8_t* rdram) { return word(rdram, human_slots) & 0xFF; }

// The table of the answer animations: the second one when the choice is 1.
uint32_t answer_table(uint32_t choice) { return choice == 1 ? answer_frames_alternate : answer_frames; }

// Whether the object is to be given the frame: it shows another one. A
// screen whose sprite could not be made animates 0, which has none.
bool needs_frame(uint8_t* rdram, uint32_t object, uint32_t frame) {
    // Leaving out the swap when the frame is already shown spares a call for repeated entries in a
    // frame table. The test for 0 comes first so that the header is not read through a null
    // object.
    return object != 0 && word(rdram, object + shown_header) != frame;
}

void set_position(uint8_t* rdram, uint32_t object, float x, float y) {
    write_float(rdram, object + sprite::x, x);
    write_float(rdram, object + sprite::y, y);
}

} // namespace

// The countdown process. Argument block: delay in seconds, start count, x,
// y. Frame: the block, the delay and count left, the ports taking part when
// it (re)started, the ticks of the current wait and whether that wait began
// on the layout with early ends.
extern "C" void func_8024F21C(uint8_t* rdram, dideve_context* ctx) {
    constexpr uint32_t block = frame_a, delay = frame_b, count = frame_c, ports = frame_d, waited = frame_e,
                       began_early = frame_f;
    QUARN_RESUMABLE(func_8024F21C, 0x8024F21C) {
        {
            const uint32_t arguments = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, block) = arguments;
        }
        // Cleared on entry and set to 1 only after the count has run out, so it tells others
        // whether the countdown has finished. A restart leaves it at 0.
        half(rdram, play_select_done) = 0;
        // The first start is a restart from the argument block.
        frame_word(rdram, ctx, waited) = 1;
        // The waited slot has two uses. Here and in the counting loop's condition, a value other
        // than 0 asks for a restart; within the one-second wait it counts ticks.
        while (frame_word(rdram, ctx, waited) != 0) {
            frame_word(rdram, ctx, delay) = word(rdram, frame_word(rdram, ctx, block));
            frame_word(rdram, ctx, count) = word(rdram, frame_word(rdram, ctx, block) + 4);
            // The ports are noted before the delay, so a change during the delay is not acted on
            // until the first number has been shown.
            frame_word(rdram, ctx, ports) = port_byte(rdram);
            frame_word(rdram, ctx, waited) = 0;
            // Needed on a restart as well as at the start: when the ports change while a number is
            // being put up, the loop is left without removing that number, and this call takes it
            // away.
            set_arguments(ctx, countdown_owner, 0xFFFFFFFF);
            QUARN_CALL(clear_on_start, func_8027A010);
            while (as_signed(frame_word(rdram, ctx, delay)) > 0) {
                frame_word(rdram, ctx, delay) -= 1;
                set_arguments(ctx, one_second(rdram));
                QUARN_CALL(delay_second, process_sleep);
            }
            // The count includes 0, so a start of 10 shows eleven numbers. The signed comparison
            // is what ends the loop, since the word goes from 0 to 0xFFFFFFFF; a negative start
            // shows nothing.
            while (as_signed(frame_word(rdram, ctx, count)) >= 0 && frame_word(rdram, ctx, waited) == 0) {
                // Owner, place and font are given again for each number before its text is made.
                // The owner is the one the clearing calls use to find the number.
                call_with(rdram, ctx, func_80279748, countdown_owner);
                {
                    const uint32_t arguments = frame_word(rdram, ctx, block);
                    call_with(rdram, ctx, func_80279670, word(rdram, arguments + 8), word(rdram, arguments + 12),
                              float_bits(countdown_z));
                }
                call_with(rdram, ctx, func_802796A4, countdown_font);
                set_arguments(ctx, integer_format, countdown_size, countdown_colour, frame_word(rdram, ctx, count));
                QUARN_CALL(show, func_8027A374);
                set_cue_arguments(rdram, ctx, menu_bank_name, countdown_cue, shown_volume, centre_pan,
                                  countdown_priority);
                QUARN_CALL(shown_cue, func_8027BF6C);
                // The continue goes to the loop's condition, which now fails because waited is 1,
                // and the outer loop reloads delay and count from the argument block.
                if (port_byte(rdram) != frame_word(rdram, ctx, ports)) {
                    frame_word(rdram, ctx, waited) = 1; // start again
                    continue;
                }
                // A button already pressed when the number appears replaces the full second. With
                // period_index 4 and count 9 the wait is two seconds; with count 6, or
                // period_index 3, it is 3 ticks.
                if (early_end_layout(rdram) && button_pressed(rdram, ctx)) {
                    set_arguments(ctx, as_signed(word(rdram, period_index)) > 3 &&
                                               as_signed(frame_word(rdram, ctx, count)) >= 7
                                           ? 2 * one_second(rdram)
                                           : short_wait);
                    QUARN_CALL(pressed_wait, process_sleep);
                } else {
                    // Remembers the layout at the start of the wait, because the layout may change
                    // while the process sleeps and the test for an early end needs to know which
                    // case it is in.
                    frame_word(rdram, ctx, began_early) = early_end_layout(rdram) ? 1 : 0;
                    // Sleeps one tick at a time so that a press can be noticed during the second.
                    for (frame_word(rdram, ctx, waited) = 0; frame_word(rdram, ctx, waited) < one_second(rdram);) {
                        set_arguments(ctx, 1);
                        QUARN_CALL(second_tick, process_sleep);
                        frame_word(rdram, ctx, waited) += 1;
                        // A press ends the wait on the early-end layout, with one exception: if
                        // the wait began on that layout, period_index is 4 or more and human_slots
                        // is 0, the full second runs. If the layout only became the early-end one
                        // during the wait, the press counts in any case.
                        if (early_end_layout(rdram) && button_pressed(rdram, ctx) &&
                            (frame_word(rdram, ctx, began_early) == 0 || as_signed(word(rdram, period_index)) < 4 ||
                             word(rdram, human_slots) != 0))
                            break;
                    }
                    // Clears the tick count so that it is not taken for a restart request. Without
                    // this, each completed wait would end the counting loop and start the
                    // countdown again.
                    frame_word(rdram, ctx, waited) = 0;
                }
                set_arguments(ctx, countdown_owner, 0xFFFFFFFF);
                QUARN_CALL(clear_number, func_8027A010);
                // The same cue as when the number appeared, at volume 180 and not 255.
                set_cue_arguments(rdram, ctx, menu_bank_name, countdown_cue, removed_volume, centre_pan,
                                  countdown_priority);
                QUARN_CALL(removed_cue, func_8027BF6C);
                // Second check for changed ports, covering the wait just ended. The number is
                // already gone here, and the count has not yet been lowered.
                if (port_byte(rdram) != frame_word(rdram, ctx, ports)) {
                    frame_word(rdram, ctx, waited) = 1;
                    continue;
                }
                frame_word(rdram, ctx, count) -= 1;
                // The pause also follows the number 0, before the loop ends. Without presses a
                // number takes about two seconds in all, one shown and one blank.
                set_arguments(ctx,
                              early_end_layout(rdram) && button_pressed(rdram, ctx) ? short_wait : one_second(rdram));
                QUARN_CALL(between, process_sleep);
            }
        }
        // Applies only outside the early-end layout: a button pressed at the end of the count
        // holds back the finish by one more second.
        if (!early_end_layout(rdram) && button_pressed(rdram, ctx)) {
            set_arguments(ctx, one_second(rdram));
            QUARN_CALL(last_second, process_sleep);
        }
        // The flag is raised before the last clearing call, so the countdown may already read as
        // finished while that call is still running.
        half(rdram, play_select_done) = 1;
        set_arguments(ctx, countdown_owner, 0xFFFFFFFF);
        QUARN_CALL(clear_at_end, func_8027A010);
        close_frame(ctx, frame_size);
    }
}

// The flash spawner process. Argument block: x, y. Frame: x, y and the
// flashes started.
extern "C" void func_8024F7D4(uint8_t* rdram, dideve_context* ctx) {
    constexpr uint32_t x = frame_a, y = frame_b, started = frame_c;
    QUARN_RESUMABLE(func_8024F7D4, 0x8024F7D4) {
        {
            const uint32_t arguments = low(ctx->r4);
            open_frame(ctx, frame_size);
            // Both coordinates are copied to the frame at once, and the argument block is not read
            // again during the spawner's long run.
            frame_word(rdram, ctx, x) = word(rdram, arguments);
            frame_word(rdram, ctx, y) = word(rdram, arguments + 4);
        }
        for (frame_word(rdram, ctx, started) = 0; frame_word(rdram, ctx, started) < flash_count;
             frame_word(rdram, ctx, started) += 1) {
            {
                const uint32_t r = call_with(rdram, ctx, rand_mod, 115);
                // Multiplying before dividing keeps fractions of a second. With 60 ticks to the
                // second, a random 45 gives 60 * 75 / 30 = 150 ticks. The range runs from 1 second
                // at 0 to 4.8 seconds at 114.
                set_arguments(ctx, one_second(rdram) * (r + 30) / 30);
            }
            QUARN_CALL(interval, process_sleep);
            // Starts func_8024F608 as a process of its own, with its argument block in the braces.
            // Raising y by 25 may wrap the unsigned word, which is harmless because the flash
            // reads it as signed: y 10 arrives as -15.
            set_process_arguments(rdram, ctx, flash_name, flash_id, 0x8024F608,
                                  {frame_word(rdram, ctx, x), frame_word(rdram, ctx, y) - flash_rise, 0, 0});
            QUARN_CALL(flash, func_80274118);
        }
        set_arguments(ctx, one_second(rdram));
        QUARN_CALL(last_second, process_sleep);
        // The process ends itself through this call and does not close its frame, unlike the other
        // routines here, which return.
        QUARN_CALL(end, func_80273D04);
    }
}

// One flash process. Argument block: x, y. Frame: the image and the frame
// shown.
extern "C" void func_8024F608(uint8_t* rdram, dideve_context* ctx) {
    constexpr uint32_t object = frame_a, shown = frame_b;
    QUARN_RESUMABLE(func_8024F608, 0x8024F608) {
        {
            const uint32_t arguments = low(ctx->r4);
            const float x = static_cast<float>(as_signed(word(rdram, arguments)));
            const float y = static_cast<float>(as_signed(word(rdram, arguments + 4)));
            open_frame(ctx, frame_size);
            const uint32_t r = call_with(rdram, ctx, rand_mod, flash_offset_count);
            // Picks one of the offset pairs: index 3 lies 24 bytes in, with the x offset first and
            // the y offset 4 bytes later.
            const uint32_t offset = flash_offsets + 8 * r;
            // The sum is cut to a whole number, so the flash sits on whole coordinates: 100 with
            // an offset of -2.5 gives 97.5, then 97.
            const float at_x = static_cast<float>(truncate_to_word(read_float(rdram, offset) + x));
            const float at_y = static_cast<float>(truncate_to_word(read_float(rdram, offset + 4) + y));
            set_sprite_arguments(rdram, ctx, word(rdram, flash_frames), at_x, at_y, flash_z, flash_owner);
        }
        QUARN_CALL(create, func_8027785C);
        frame_word(rdram, ctx, object) = low(ctx->r2);
        // Without an image there is nothing to animate.
        if (frame_word(rdram, ctx, object) != 0) {
            write_float(rdram, frame_word(rdram, ctx, object) + sprite::scale_x, flash_scale);
            write_float(rdram, frame_word(rdram, ctx, object) + sprite::scale_y, flash_scale);
            half(rdram, frame_word(rdram, ctx, object) + object_flags) |= flag_four;
            // The sprite was made with frame 0, and the loop begins with frame 0 again without a
            // swap, so that frame stays for 4 ticks. The whole flash takes 2 + 9 * 2 = 20 ticks.
            set_arguments(ctx, 2);
            QUARN_CALL(first_frame, process_sleep);
            for (frame_word(rdram, ctx, shown) = 0; frame_word(rdram, ctx, shown) < flash_frame_count;
                 frame_word(rdram, ctx, shown) += 1) {
                // The object's header address is compared with the table's word directly, so the
                // table must hold header addresses in the same form.
                if (word(rdram, frame_word(rdram, ctx, object) + shown_header) !=
                    word(rdram, flash_frames + 4 * frame_word(rdram, ctx, shown))) {
                    set_arguments(ctx, frame_word(rdram, ctx, object),
                                  word(rdram, flash_frames + 4 * frame_word(rdram, ctx, shown)), flash_owner);
                    QUARN_CALL(swap, func_8024D6B0);
                }
                set_arguments(ctx, 2);
                QUARN_CALL(frame, process_sleep);
            }
            set_arguments(ctx, frame_word(rdram, ctx, object));
            QUARN_CALL(remove, func_80277DE0);
        }
        close_frame(ctx, frame_size);
    }
}

// a0 image object (its word +0x90 the address of the header of the image it
// shows), a1 owner id: eight frames of a burst over it.
extern "C" void func_8024F8AC(uint8_t* rdram, dideve_context* ctx) {
    constexpr uint32_t burst = frame_a, owner = frame_b, shown = frame_c;
    QUARN_RESUMABLE(func_8024F8AC, 0x8024F8AC) {
        {
            const uint32_t object = low(ctx->r4);
            const uint32_t owner_id = low(ctx->r5);
            // The position is worked out once, from the object as it stands now. The object is not
            // kept in the frame, so the burst does not follow it if it moves later.
            const uint32_t header = word(rdram, object + shown_header);
            const int32_t h16 = signed_half(rdram, header + 16);
            const int32_t h18 = signed_half(rdram, header + 18);
            const int32_t h20 = signed_half(rdram, header + 20);
            const int32_t h22 = signed_half(rdram, header + 22);
            // With the object at x 100, h20 of 10 and h16 of 32, the burst goes to 100 - 10 + 16 =
            // 106. The halving is done on integers, so an odd size loses its half.
            const float x =
                read_float(rdram, object + sprite::x) - static_cast<float>(h20) + static_cast<float>(h16 / 2);
            // With y 80, h22 of 20 and h18 of 40, the result is 80 + 20 - 20 - 4 = 76.
            const float y =
                read_float(rdram, object + sprite::y) + static_cast<float>(h22) - static_cast<float>(h18 / 2) - 4.0f;
            open_frame(ctx, frame_size);
            // The owner is kept because each swap of the burst's image passes it again.
            frame_word(rdram, ctx, owner) = owner_id;
            set_sprite_arguments(rdram, ctx, word(rdram, burst_frames), x, y, burst_z, owner_id);
        }
        QUARN_CALL(create, func_8027785C);
        frame_word(rdram, ctx, burst) = low(ctx->r2);
        if (frame_word(rdram, ctx, burst) != 0) {
            byte(rdram, frame_word(rdram, ctx, burst) + object_flag_byte) = 1;
            half(rdram, frame_word(rdram, ctx, burst) + object_flags) = flag_four;
            write_float(rdram, frame_word(rdram, ctx, burst) + sprite::scale_x, burst_scale_x);
            write_float(rdram, frame_word(rdram, ctx, burst) + sprite::scale_y, burst_scale_y);
            // Frame 0 is already shown from the creation, so the first pass only waits. At one
            // tick a frame the burst lasts 8 ticks.
            for (frame_word(rdram, ctx, shown) = 0; frame_word(rdram, ctx, shown) < burst_frame_count;
                 frame_word(rdram, ctx, shown) += 1) {
                if (word(rdram, frame_word(rdram, ctx, burst) + shown_header) !=
                    word(rdram, burst_frames + 4 * frame_word(rdram, ctx, shown))) {
                    set_arguments(ctx, frame_word(rdram, ctx, burst),
                                  word(rdram, burst_frames + 4 * frame_word(rdram, ctx, shown)),
                                  frame_word(rdram, ctx, owner));
                    QUARN_CALL(swap, func_8024D6B0);
                }
                set_arguments(ctx, 1);
                QUARN_CALL(frame, process_sleep);
            }
            set_arguments(ctx, frame_word(rdram, ctx, burst));
            QUARN_CALL(remove, func_80277DE0);
        }
        close_frame(ctx, frame_size);
    }
}

// a0 image object, a3 row, sp+0x10 table choice (its low halfword 1: the
// second table): the row's eleven frames, three ticks each. A sprite that
// was never made (0) gets no frames; the animation keeps its cue and time.
extern "C" void func_8024FA80(uint8_t* rdram, dideve_context* ctx) {
    constexpr uint32_t object = frame_a, row = frame_b, shown = frame_c;
    QUARN_RESUMABLE(func_8024FA80, 0x8024FA80) {
        {
            const uint32_t image = low(ctx->r4);
            const uint32_t row_index = low(ctx->r7);
            // Read before the frame is opened, while the caller's stack words are still in reach.
            // Only the low halfword counts, so 0x00010001 also chooses the second table.
            const uint32_t choice = incoming_argument(rdram, ctx, fifth_argument) & 0xFFFF;
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, object) = image;
            // The slot holds the address of the row's first frame: row 2 begins 88 bytes into the
            // table. The row number is not checked against the table's length.
            frame_word(rdram, ctx, row) = answer_table(choice) + row_bytes * row_index;
        }
        set_cue_arguments(rdram, ctx, menu_bank_name, animation_cue, 255, centre_pan, animation_priority);
        QUARN_CALL(cue, func_8027BF6C);
        for (frame_word(rdram, ctx, shown) = 0; frame_word(rdram, ctx, shown) < row_frames;
             frame_word(rdram, ctx, shown) += 1) {
            if (needs_frame(rdram, frame_word(rdram, ctx, object),
                            word(rdram, frame_word(rdram, ctx, row) + 4 * frame_word(rdram, ctx, shown)))) {
                set_arguments(ctx, frame_word(rdram, ctx, object),
                              word(rdram, frame_word(rdram, ctx, row) + 4 * frame_word(rdram, ctx, shown)), row_owner);
                QUARN_CALL(swap, func_8024D6B0);
            }
            // The sleep stands outside the test, so a repeated frame or a missing object still
            // takes its 3 ticks. The eleven frames last 33 ticks either way.
            set_arguments(ctx, frame_ticks);
            QUARN_CALL(frame, process_sleep);
        }
        close_frame(ctx, frame_size);
    }
}

// a0 image object, a1 x, a2 y (integers), a3 table choice (1: the second
// table): the first row's eleven frames at that position, then three ticks
// more. A sprite that was never made (0) is neither changed nor moved.
extern "C" void func_8024FCC8(uint8_t* rdram, dideve_context* ctx) {
    constexpr uint32_t object = frame_a, x = frame_b, y = frame_c, row = frame_d, shown = frame_e;
    QUARN_RESUMABLE(func_8024FCC8, 0x8024FCC8) {
        {
            const uint32_t image = low(ctx->r4);
            const uint32_t at_x = low(ctx->r5);
            const uint32_t at_y = low(ctx->r6);
            // The whole word is compared here, without the halfword mask of func_8024FA80, so only
            // exactly 1 chooses the second table.
            const uint32_t choice = low(ctx->r7);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, object) = image;
            frame_word(rdram, ctx, x) = at_x;
            frame_word(rdram, ctx, y) = at_y;
            frame_word(rdram, ctx, row) = answer_table(choice);
        }
        set_cue_arguments(rdram, ctx, menu_bank_name, animation_cue, 255, centre_pan, animation_priority);
        QUARN_CALL(cue, func_8027BF6C);
        for (frame_word(rdram, ctx, shown) = 0; frame_word(rdram, ctx, shown) < row_frames;
             frame_word(rdram, ctx, shown) += 1) {
            if (needs_frame(rdram, frame_word(rdram, ctx, object),
                            word(rdram, frame_word(rdram, ctx, row) + 4 * frame_word(rdram, ctx, shown)))) {
                // The object's own tag is passed on as the owner, where func_8024FA80 passes a
                // fixed one. Reading it needs an object, which needs_frame has just made sure of.
                set_arguments(ctx, frame_word(rdram, ctx, object),
                              word(rdram, frame_word(rdram, ctx, row) + 4 * frame_word(rdram, ctx, shown)),
                              word(rdram, frame_word(rdram, ctx, object) + sprite::tag));
                QUARN_CALL(swap, func_8024D6B0);
            }
            // The position is written again for each frame, after any swap, so the object is put
            // back if something moved it during the sleep.
            if (frame_word(rdram, ctx, object) != 0)
                set_position(rdram, frame_word(rdram, ctx, object),
                             static_cast<float>(as_signed(frame_word(rdram, ctx, x))),
                             static_cast<float>(as_signed(frame_word(rdram, ctx, y))));
            set_arguments(ctx, frame_ticks);
            QUARN_CALL(frame, process_sleep);
        }
        // The last frame is held for 3 more ticks, which brings the routine to 36 ticks of sleep
        // in all.
        set_arguments(ctx, frame_ticks);
        QUARN_CALL(after, process_sleep);
        close_frame(ctx, frame_size);
    }
}
