// The yes/no question box: one of ten fixed questions, a selector that the
// asking player moves between yes and no, and a short animation of the
// answer. The calling process waits inside it until the player answers.
#include "screen_calls.hpp"

#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t backing_image = 0x0A00043A;
constexpr uint32_t text_owner_id = 0x692;
constexpr uint32_t sprite_owner = 0x6F71;
constexpr uint32_t line_size = 10;
constexpr uint32_t line_colour = 0xFFFFFF00;
constexpr uint32_t panel_flags = 0x441;
constexpr uint32_t panel_width = 150;
constexpr uint32_t panel_height = 120;
constexpr float panel_rise = 30.0f;
// Taken off y for both the backing and the selector, so the two sprites share one position and
// differ only in depth.
constexpr float selector_drop = 10.0f;
constexpr uint32_t cue = 28;
constexpr uint32_t cue_priority = 10;
// Equal to up_code without clashing with it: this one is compared with the result of
// func_8024D548, the direction codes with that of func_8024D5E0.
constexpr uint32_t confirm_code = 1;
constexpr uint32_t up_code = 1;
constexpr uint32_t down_code = 2;
constexpr uint32_t self_answering_kind = 2;
// Counted in passes of the wait loop and compared with "greater than", so the box closes on the
// 181st pass in a row without a change of direction.
constexpr uint32_t self_answer_ticks = 180;

// One line of text: the offset is added to the box's y, and the format is the address of its
// string.
struct Line {
    int32_t offset;
    uint32_t format;
};

// The table entry for one kind. The limit of four lines matches the four handle words in the
// frame, so raising it means enlarging that area and the removal loop too.
struct Question {
    uint32_t font; // 0: no lines
    Line lines[4];
    // Has to agree with the entries filled in above, since the drawing loop trusts it and the
    // unused ones are zero.
    uint32_t line_count;
    bool panel;
};

// By kind 1-10; any other kind asks like kinds 5 to 7.
constexpr Question questions[] = {
    {0, {}, 0, true},
    {21, {{50, shared_line}}, 1, false},
    {21, {{60, 0x802AC674}, {45, 0x802AC684}, {30, 0x802AC694}}, 3, false},
    {21, {{50, shared_line}}, 1, true},
    {21, {{50, shared_line}}, 1, true},
    {0, {}, 0, true},
    {0, {}, 0, true},
    {0, {}, 0, true},
    {20, {{50, 0x802AC654}, {30, 0x802AC664}}, 2, false},
    {20, {{90, 0x802AC5E0}, {70, 0x802AC608}, {50, 0x802AC62C}, {30, shared_line}}, 4, false},
    {20, {{90, 0x802AC570}, {70, 0x802AC598}, {50, 0x802AC5BC}}, 3, false},
};

// The kind is unsigned, so a negative one such as -1 becomes 0xFFFFFFFF, fails the bound and gets
// entry 0, as 0 itself and 11 upwards do.
const Question& question(uint32_t kind) { return questions[kind < std::size(questions) ? kind : 0]; }

// Frame: the outgoing stack words, the arguments, the four text handles,
// the panel and the two sprites, and the question's state.
constexpr uint32_t frame_size = 0x70;
constexpr uint32_t frame_kind = 0x20;
constexpr uint32_t frame_port = 0x24;
constexpr uint32_t frame_x = 0x28;
constexpr uint32_t frame_y = 0x2C;
constexpr uint32_t frame_z = 0x30;
// Indexed by line number: 0x34 + 4 * 4 = 0x44, exactly where the panel's word begins.
constexpr uint32_t frame_handles = 0x34; // four words
constexpr uint32_t frame_panel = 0x44;
constexpr uint32_t frame_backing = 0x48;
constexpr uint32_t frame_selector = 0x4C;
constexpr uint32_t frame_answer = 0x50;
constexpr uint32_t frame_direction = 0x54;
constexpr uint32_t frame_button = 0x58;
constexpr uint32_t frame_ticks = 0x5C;
// Serves in turn as the index of the line being drawn, the yes/no flag of the wait loop and the
// index of the handle being removed.
constexpr uint32_t frame_line = 0x60;

// Only loads the arguments; the caller has to follow it directly with the call to func_8027BF6C.
void set_cue(uint8_t* rdram, dideve_context* ctx) {
    set_cue_arguments(rdram, ctx, menu_bank_name, cue, 255, centre_pan, cue_priority);
}

} // namespace

// a0 kind, a1 port, a2 x, a3 y, sp+0x10 z (floats as bits); v0 = 1 for yes,
// 0 for no.
extern "C" void func_80264A20(uint8_t* rdram, dideve_context* ctx) {
    // Builds the text and sprites, polls the port until an answer stands, plays the animation and
    // removes what was built. Whatever is needed after a QUARN_CALL lives in frame words, and C++
    // locals stay in inner blocks that contain no such call; new state should follow the same
    // pattern.
    QUARN_RESUMABLE(func_80264A20, 0x80264A20) {
        {
            // The fifth argument is on the caller's stack, so it is fetched before open_frame; the
            // register arguments are saved before later calls reuse those registers.
            const uint32_t z = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t kind = low(ctx->r4);
            const uint32_t port = low(ctx->r5);
            const uint32_t x = low(ctx->r6);
            const uint32_t y = low(ctx->r7);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_kind) = kind;
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_x) = x;
            frame_word(rdram, ctx, frame_y) = y;
            frame_word(rdram, ctx, frame_z) = z;
            // Slots beyond the question's line count keep these template words, which the removal
            // loop tests later.
            for (uint32_t i = 0; i < 4; ++i)
                frame_word(rdram, ctx, frame_handles + 4 * i) = word(rdram, handle_templates + 4 * i);
            // Zero means no panel was made, and the cleanup relies on it.
            frame_word(rdram, ctx, frame_panel) = 0;
            const Question& asked = question(kind);
            if (asked.line_count != 0) {
                call_with(rdram, ctx, func_802796A4, asked.font);
                call_with(rdram, ctx, func_80279748, text_owner_id);
            }
        }
        for (frame_word(rdram, ctx, frame_line) = 0;
             frame_word(rdram, ctx, frame_line) < question(frame_word(rdram, ctx, frame_kind)).line_count;
             frame_word(rdram, ctx, frame_line) += 1) {
            {
                const Line& line =
                    question(frame_word(rdram, ctx, frame_kind)).lines[frame_word(rdram, ctx, frame_line)];
                // The offset is added before truncation: y 100.5 with offset 50 gives 150.
                call_with(rdram, ctx, func_80279670,
                          static_cast<uint32_t>(truncate_to_word(bits_float(frame_word(rdram, ctx, frame_x)))),
                          static_cast<uint32_t>(truncate_to_word(bits_float(frame_word(rdram, ctx, frame_y)) +
                                                                 static_cast<float>(line.offset))),
                          frame_word(rdram, ctx, frame_z));
                set_arguments(ctx, line.format, line_size, line_colour);
            }
            QUARN_CALL(line, func_8027A374);
            frame_word(rdram, ctx, frame_handles + 4 * frame_word(rdram, ctx, frame_line)) = low(ctx->r2);
        }
        if (question(frame_word(rdram, ctx, frame_kind)).panel) {
            // The panel and the backing are placed at z + 1, the selector at z itself.
            set_panel_arguments(rdram, ctx, panel_flags, panel_width, panel_height,
                                bits_float(frame_word(rdram, ctx, frame_x)),
                                bits_float(frame_word(rdram, ctx, frame_y)) + panel_rise,
                                bits_float(frame_word(rdram, ctx, frame_z)) + 1.0f, sprite_owner);
            QUARN_CALL(panel, func_80266560);
            frame_word(rdram, ctx, frame_panel) = low(ctx->r2);
        }
        set_sprite_arguments(rdram, ctx, backing_image, bits_float(frame_word(rdram, ctx, frame_x)),
                             bits_float(frame_word(rdram, ctx, frame_y)) - selector_drop,
                             bits_float(frame_word(rdram, ctx, frame_z)) + 1.0f, sprite_owner);
        QUARN_CALL(backing, func_8027785C);
        frame_word(rdram, ctx, frame_backing) = low(ctx->r2);
        // The first image belongs to answer 0, matching the initial answer of no set below.
        set_sprite_arguments(rdram, ctx, word(rdram, selector_images), bits_float(frame_word(rdram, ctx, frame_x)),
                             bits_float(frame_word(rdram, ctx, frame_y)) - selector_drop,
                             bits_float(frame_word(rdram, ctx, frame_z)), sprite_owner);
        QUARN_CALL(selector, func_8027785C);
        frame_word(rdram, ctx, frame_selector) = low(ctx->r2);
        frame_word(rdram, ctx, frame_answer) = 0;
        // Starting from the current direction and button means that an input already held when the
        // box opens doesn't count as a change.
        frame_word(rdram, ctx, frame_direction) =
            call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_port));
        frame_word(rdram, ctx, frame_button) = call_with(rdram, ctx, func_8024D548, frame_word(rdram, ctx, frame_port));
        frame_word(rdram, ctx, frame_ticks) = 0;

        for (;;) {
            frame_word(rdram, ctx, frame_ticks) += 1;
            {
                const uint32_t direction = call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, frame_port));
                // Any difference counts, including a return to neutral, and restarts the tick
                // count.
                if (direction == frame_word(rdram, ctx, frame_direction))
                    frame_word(rdram, ctx, frame_line) = 0; // no change
                else {
                    frame_word(rdram, ctx, frame_direction) = direction;
                    frame_word(rdram, ctx, frame_ticks) = 0;
                    frame_word(rdram, ctx, frame_line) = 1; // changed
                }
            }
            if (frame_word(rdram, ctx, frame_line) != 0) {
                // The cue plays only when the answer really flips; pressing up while yes is
                // already selected is silent.
                if (frame_word(rdram, ctx, frame_direction) == up_code && frame_word(rdram, ctx, frame_answer) != 1) {
                    set_cue(rdram, ctx);
                    QUARN_CALL(yes_cue, func_8027BF6C);
                    frame_word(rdram, ctx, frame_answer) = 1;
                } else if (frame_word(rdram, ctx, frame_direction) == down_code &&
                           frame_word(rdram, ctx, frame_answer) != 0) {
                    set_cue(rdram, ctx);
                    QUARN_CALL(no_cue, func_8027BF6C);
                    frame_word(rdram, ctx, frame_answer) = 0;
                }
                // Runs after every change of direction, even if the answer stayed the same; the
                // answer picks the word, so yes reads selector_images + 4.
                set_arguments(ctx, frame_word(rdram, ctx, frame_selector),
                              word(rdram, selector_images + 4 * frame_word(rdram, ctx, frame_answer)), sprite_owner);
                QUARN_CALL(show_answer, func_8024D6B0);
            }
            {
                const uint32_t button = call_with(rdram, ctx, func_8024D548, frame_word(rdram, ctx, frame_port));
                // Confirms only on the pass where the code turns into 1. With 1 held at opening,
                // the readings 1, 0, 1 confirm on the last. The comparison must come before the
                // stored button is updated.
                frame_word(rdram, ctx, frame_line) =
                    button != frame_word(rdram, ctx, frame_button) && button == confirm_code ? 1 : 0;
                frame_word(rdram, ctx, frame_button) = button;
            }
            // Direction was handled earlier in this pass, so a move and a confirmation arriving
            // together return the new answer.
            if (frame_word(rdram, ctx, frame_line) != 0) {
                set_cue(rdram, ctx);
                QUARN_CALL(confirm_cue, func_8027BF6C);
                break;
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            // Only kind 2 gives up waiting; it keeps whichever answer is selected and plays no
            // confirmation cue.
            if (frame_word(rdram, ctx, frame_kind) == self_answering_kind &&
                frame_word(rdram, ctx, frame_ticks) > self_answer_ticks)
                break;
        }

        // Here the coordinates are truncated first and then shifted: x 160.7 becomes 152. The
        // selector's handle is passed along, so its removal has to wait until the animation is
        // over.
        set_arguments(ctx, frame_word(rdram, ctx, frame_selector),
                      static_cast<uint32_t>(truncate_to_word(bits_float(frame_word(rdram, ctx, frame_x))) - 8),
                      static_cast<uint32_t>(truncate_to_word(bits_float(frame_word(rdram, ctx, frame_y))) - 2),
                      frame_word(rdram, ctx, frame_answer));
        QUARN_CALL(animation, func_8024FCC8);
        if (frame_word(rdram, ctx, frame_panel) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_panel));
            QUARN_CALL(remove_panel, func_80277DE0);
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_handles));
        QUARN_CALL(remove_first_line, func_80279EB0);
        // Slots 1 to 3 are removed only if nonzero, whatever the question's line count.
        for (frame_word(rdram, ctx, frame_line) = 1; frame_word(rdram, ctx, frame_line) < 4;
             frame_word(rdram, ctx, frame_line) += 1) {
            if (frame_word(rdram, ctx, frame_handles + 4 * frame_word(rdram, ctx, frame_line)) != 0) {
                set_arguments(ctx, frame_word(rdram, ctx, frame_handles + 4 * frame_word(rdram, ctx, frame_line)));
                QUARN_CALL(remove_line, func_80279EB0);
            }
        }
        set_arguments(ctx, frame_word(rdram, ctx, frame_backing));
        QUARN_CALL(remove_backing, func_80277DE0);
        set_arguments(ctx, frame_word(rdram, ctx, frame_selector));
        QUARN_CALL(remove_selector, func_80277DE0);
        // The answer is in the frame, so it is read before the frame is closed.
        set_result(ctx, frame_word(rdram, ctx, frame_answer));
        close_frame(ctx, frame_size);
    }
}
