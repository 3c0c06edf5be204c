// The sound levels drop-down: the music, effects and third level as bars of
// ten segments. Left and right change the current row's level and the sound
// layer plays at it at once (with a preview sound on the effects and third
// rows); confirming keeps the levels, backing out restores the stored ones.
#include "dropdown.hpp"
#include "options_layout.hpp"

#include <main_segment/menu_names.hpp>

using namespace main_segment;
using namespace main_segment::dropdown;

namespace {

constexpr uint32_t rows = 3;
constexpr uint32_t segments = 10;
constexpr float box_scale_y = 7.8f; // 0x40F9999A
constexpr int32_t row_step = 40;
constexpr int32_t bar_down = 53;
constexpr int32_t segment_right = 15;
constexpr int32_t segment_step = 20;
// Equal to the number of segments, so a level is also the count of lit segments: 0 leaves a bar
// dark and 10 fills it.
constexpr uint32_t top_level = 10;
// The sound layer is given 0 to 100 for levels 0 to 10; level 7 goes out as 70.
constexpr uint32_t level_scale = 10;

constexpr uint32_t effects_preview_cue = 2;
constexpr uint32_t third_preview_cue = 0xB;
constexpr uint32_t third_preview_control = 57999;

// The working levels, in the order they are read, stored and applied.
constexpr uint32_t level_items[4] = {5, 4, 6, 7};
// These values index both level_items and the four level words in the frame, so the two orders
// must agree: music is word 0 and option item 5, effects is word 1 and option item 4.
enum Level : uint32_t { music, effects, second, third };

constexpr uint32_t frame_levels = frame_own;          // music, effects, second, third
// Thirty words take 0x78 bytes, which puts the preview word at 0x10 + 0x78 = 0x88. Changing the
// rows or segments moves the preview word and the frame size too.
constexpr uint32_t frame_segments = frame_own + 0x10; // thirty sprites, bar by bar
constexpr uint32_t frame_preview = frame_own + 0x88;  // the preview to play: row 1 or 2, 0 for none
constexpr uint32_t frame_size = frame_own + 0x8C;

// The level a bar shows: music, effects, third.
uint32_t bar_level(uint8_t* rdram, dideve_context* ctx, uint32_t bar) {
    // The second level has no bar of its own, so the bar number is not the level's index: bar 2
    // reads word 3, the third level.
    constexpr Level shown[rows] = {music, effects, third};
    return frame_word(rdram, ctx, frame_levels + 4 * shown[bar]);
}

float row_y(uint8_t* rdram, dideve_context* ctx, int32_t down, uint32_t row) {
    // Rows further down have smaller y values. With bar_down 53, row 0 lies at Y - 53 and row 2 at
    // Y - 53 - 80 = Y - 133.
    return static_cast<float>(as_signed(frame_word(rdram, ctx, frame_y)) - down - row_step * as_signed(row));
}

// The working levels to the sound layer, each times ten: music, effects,
// second, third.
void apply_working_levels(uint8_t* rdram, dideve_context* ctx) {
    call_with(rdram, ctx, func_80005E10, frame_word(rdram, ctx, frame_levels + 4 * music) * level_scale);
    call_with(rdram, ctx, func_80005E04, frame_word(rdram, ctx, frame_levels + 4 * effects) * level_scale);
    call_with(rdram, ctx, func_80005EB4, frame_word(rdram, ctx, frame_levels + 4 * second) * level_scale);
    call_with(rdram, ctx, func_80005EC0, frame_word(rdram, ctx, frame_levels + 4 * third) * level_scale);
}
// The stored items 4 to 7, each times ten.
void apply_stored_levels(uint8_t* rdram, dideve_context* ctx) {
    // Item 4 is the effects level and item 5 the music level, so the first two setters come in the
    // opposite order to the working levels' function, but each still gets its own level.
    call_with(rdram, ctx, func_80005E04, option_item(rdram, 4) * level_scale);
    call_with(rdram, ctx, func_80005E10, option_item(rdram, 5) * level_scale);
    call_with(rdram, ctx, func_80005EB4, option_item(rdram, 6) * level_scale);
    call_with(rdram, ctx, func_80005EC0, option_item(rdram, 7) * level_scale);
}

// Left or right on the current row: 1 for the effects preview, 2 for the
// third level's, 0 for none.
uint32_t change_level(uint8_t* rdram, dideve_context* ctx, uint32_t held) {
    // Anything but right counts as left, so the caller must pass only those two directions.
    const bool up = held == direction_right;
    const uint32_t row = frame_word(rdram, ctx, frame_row);
    if (row == 0) {
        // Music has no preview sound, so its level is changed right here, kept within 0 to 10, and
        // the 0 returned stops any later step.
        uint32_t& music_level = frame_word(rdram, ctx, frame_levels + 4 * music);
        if (up && music_level < top_level)
            ++music_level;
        else if (!up && music_level > 0)
            --music_level;
        return 0;
    }
    // The other two rows are only tested here; the level itself moves after the preview has been
    // started. At a limit, such as effects at 10 with right held, the result is 0, so there is
    // neither a sound nor a step.
    const uint32_t changed = frame_word(rdram, ctx, frame_levels + 4 * (row == 1 ? effects : third));
    if ((up && changed >= top_level) || (!up && changed == 0))
        return 0;
    // The row number doubles as the preview code: 1 for effects, 2 for the third level.
    return row;
}

// The step that follows the preview: the effects level takes the second
// with it.
void step_after_preview(uint8_t* rdram, dideve_context* ctx, uint32_t held) {
    // Adding 0xFFFFFFFF wraps round to a step of minus one: 5 becomes 4. The step has no limit
    // check of its own and relies on change_level having returned a nonzero preview.
    const uint32_t step = held == direction_right ? 1 : 0xFFFFFFFF;
    if (frame_word(rdram, ctx, frame_row) == 1) {
        frame_word(rdram, ctx, frame_levels + 4 * effects) += step;
        frame_word(rdram, ctx, frame_levels + 4 * second) += step;
    } else {
        frame_word(rdram, ctx, frame_levels + 4 * third) += step;
    }
}

} // namespace

// a0 the address of {player, X, Y}: the drop-down process.
extern "C" void func_8025CCE0(uint8_t* rdram, dideve_context* ctx) {
    // Values needed after a QUARN_CALL are kept in frame words, and plain locals are confined to
    // blocks that contain no such call. New state that must last across a call or a sleep belongs
    // in the frame as well.
    QUARN_RESUMABLE(func_8025CCE0, 0x8025CCE0) {
        open_dropdown(rdram, ctx, frame_size);
        QUARN_CALL(box, func_8027785C);
        scale_box(rdram, ctx, box_scale_y);
        // Editing works on these copies. The option items stay as they were until the player
        // confirms, which is what lets backing out restore them.
        for (uint32_t i = 0; i < 4; ++i)
            frame_word(rdram, ctx, frame_levels + 4 * i) = option_item(rdram, level_items[i]);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < rows;
             ++frame_word(rdram, ctx, frame_index)) {
            set_label_arguments(rdram, ctx, sound_dropdown_row_labels, row_step);
            QUARN_CALL(label, func_8027A374);
            frame_word(rdram, ctx, frame_labels + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
        }
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_labels), current_colour);
        set_cursor_arguments(rdram, ctx, static_cast<float>(as_signed(frame_word(rdram, ctx, frame_x))),
                             row_y(rdram, ctx, cursor_down, 0));
        QUARN_CALL(cursor, func_8027785C);
        frame_word(rdram, ctx, frame_cursor) = low(ctx->r2);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < rows * segments;
             ++frame_word(rdram, ctx, frame_index)) {
            {
                // Sprite 23 is segment 3 of bar 2, placed at X + 15 + 60 and Y - 133. Every
                // segment starts dark, and the next loop lights those below the level.
                const uint32_t bar = frame_word(rdram, ctx, frame_index) / segments;
                const uint32_t i = frame_word(rdram, ctx, frame_index) % segments;
                set_sprite_arguments(rdram, ctx, dark_segment_image,
                                     static_cast<float>(as_signed(frame_word(rdram, ctx, frame_x)) + segment_right +
                                                        segment_step * as_signed(i)),
                                     row_y(rdram, ctx, bar_down, bar), row_z, tag);
            }
            QUARN_CALL(segment, func_8027785C);
            frame_word(rdram, ctx, frame_segments + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
        }
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < rows * segments;
             ++frame_word(rdram, ctx, frame_index)) {
            // With a level of 7, segments 0 to 6 are lit and 7 to 9 are skipped, keeping the dark
            // image they were made with.
            if (frame_word(rdram, ctx, frame_index) % segments >=
                bar_level(rdram, ctx, frame_word(rdram, ctx, frame_index) / segments))
                continue;
            set_arguments(ctx, frame_word(rdram, ctx, frame_segments + 4 * frame_word(rdram, ctx, frame_index)),
                          lit_segment_image, tag);
            QUARN_CALL(fill, func_8024D6B0);
        }
        // A direction already held when the drop-down opens is recorded as the previous one, so it
        // does not move the row or a level until it changes.
        frame_word(rdram, ctx, frame_previous) = direction(rdram, ctx, frame_word(rdram, ctx, frame_player));

        // The end, back and row words are read from here on without being set in this function, so
        // they depend on the values open_dropdown leaves in the frame.
        while (frame_word(rdram, ctx, frame_end) == 0) {
            frame_word(rdram, ctx, frame_held) = direction(rdram, ctx, frame_word(rdram, ctx, frame_player));
            // Only a change of direction acts, so holding left or right moves a level by one step
            // and does not repeat.
            if (frame_word(rdram, ctx, frame_held) != frame_word(rdram, ctx, frame_previous)) {
                frame_word(rdram, ctx, frame_previous) = frame_word(rdram, ctx, frame_held);
                func_8025A454(rdram, ctx);
                // Cleared on each change; otherwise a preview from an earlier change would sound
                // and step its level again when the row moves.
                frame_word(rdram, ctx, frame_preview) = 0;
                // On the last row, down matches none of these branches, so the row stays and no
                // menu cue plays.
                if (frame_word(rdram, ctx, frame_held) == direction_down &&
                    frame_word(rdram, ctx, frame_row) < rows - 1) {
                    set_menu_cue(rdram, ctx);
                    QUARN_CALL(down_cue, func_8027BF6C);
                    ++frame_word(rdram, ctx, frame_row);
                } else if (frame_word(rdram, ctx, frame_held) == direction_up) {
                    // The cue plays on the top row too, where up leaves the drop-down. That sets
                    // the back word, which is handled further down in this same pass exactly like
                    // confirming, so the levels are kept.
                    set_menu_cue(rdram, ctx);
                    QUARN_CALL(up_cue, func_8027BF6C);
                    if (frame_word(rdram, ctx, frame_row) > 0)
                        --frame_word(rdram, ctx, frame_row);
                    else
                        frame_word(rdram, ctx, frame_back) = 1;
                } else if (frame_word(rdram, ctx, frame_held) == direction_left ||
                           frame_word(rdram, ctx, frame_held) == direction_right) {
                    frame_word(rdram, ctx, frame_preview) =
                        change_level(rdram, ctx, frame_word(rdram, ctx, frame_held));
                }
                // The preview sounds before the level it previews is applied.
                if (frame_word(rdram, ctx, frame_preview) == 1) {
                    set_cue_arguments(rdram, ctx, effects_preview_bank, effects_preview_cue, cue_volume, cue_pan,
                                      cue_control);
                    QUARN_CALL(effects_preview, func_8027BF6C);
                } else if (frame_word(rdram, ctx, frame_preview) == 2) {
                    set_cue_arguments(rdram, ctx, third_preview_bank, third_preview_cue, cue_volume, cue_pan,
                                      third_preview_control);
                    QUARN_CALL(third_preview, func_8027BF6C);
                }
                if (frame_word(rdram, ctx, frame_preview) != 0)
                    step_after_preview(rdram, ctx, frame_word(rdram, ctx, frame_held));
                // Runs after the step, so the sound layer gets the new level. It also runs when
                // only the row moved, sending the same levels again.
                apply_working_levels(rdram, ctx);
                for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < rows * segments;
                     ++frame_word(rdram, ctx, frame_index)) {
                    {
                        const uint32_t bar = frame_word(rdram, ctx, frame_index) / segments;
                        const uint32_t i = frame_word(rdram, ctx, frame_index) % segments;
                        // All thirty segments are given an image, lit or dark, so a bar can shrink
                        // as well as grow.
                        set_arguments(ctx,
                                      frame_word(rdram, ctx, frame_segments + 4 * frame_word(rdram, ctx, frame_index)),
                                      i < bar_level(rdram, ctx, bar) ? lit_segment_image : dark_segment_image, tag);
                    }
                    QUARN_CALL(refill, func_8024D6B0);
                }
                colour_rows(rdram, ctx, frame_labels, rows, frame_word(rdram, ctx, frame_row));
                move_sprite_y(rdram, frame_word(rdram, ctx, frame_cursor),
                              row_y(rdram, ctx, cursor_down, frame_word(rdram, ctx, frame_row)));
            }

            {
                const uint32_t buttons = pressed(rdram, ctx, frame_word(rdram, ctx, frame_player));
                if (frame_word(rdram, ctx, frame_back) != 0 || buttons == press_confirm) {
                    func_8025A454(rdram, ctx);
                    frame_word(rdram, ctx, frame_back) = 0;
                    // Pairs each working level with its option item: the first pass writes the
                    // music level to item 5, the second the effects level to item 4.
                    for (uint32_t i = 0; i < 4; ++i) {
                        set_arguments(ctx, level_items[i], frame_word(rdram, ctx, frame_levels + 4 * i));
                        func_8025F028(rdram, ctx);
                    }
                    frame_word(rdram, ctx, frame_end) = 1;
                } else if (buttons == press_back) {
                    // The option items are left untouched here; the levels already playing are put
                    // back by apply_stored_levels after the loop.
                    func_8025A454(rdram, ctx);
                    frame_word(rdram, ctx, frame_end) = 1;
                }
            }
            // The sleep also follows the pass that sets the end word, so the texts and sprites
            // stay for one more tick before they are deleted.
            set_arguments(ctx, 1);
            QUARN_CALL(frame, process_sleep);
        }

        set_arguments(ctx, owner, all);
        QUARN_CALL(delete_texts, func_8027A010);
        set_arguments(ctx, tag, all);
        QUARN_CALL(delete_sprites, func_80278088);
        // Serves both ways out: after confirming, the items hold the levels just written, and
        // after backing out they still hold the ones from before the drop-down opened.
        apply_stored_levels(rdram, ctx);
        // Cleared only once the texts and sprites have been deleted and the levels applied, so the
        // word stays set through the whole clean-up.
        word(rdram, option_running) = 0;
        close_frame(ctx, frame_size);
    }
}
