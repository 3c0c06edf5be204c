// The list on which a player picks one of the four ports' Controller Paks:
// it opens on the player's own port, moves a line a press of up or down
// without wrapping, and ends on a confirm.
#include "sign_in_code.hpp"

#include <array>

using namespace ovl_b;
using namespace ovl_b::sign_in;

namespace {

constexpr uint32_t headings[] = {record_slot_list_heading, 0x80338D2C, 0x80338E28};
constexpr int32_t heading_spacing = 15;
constexpr uint32_t choices[] = {0x80338E38, 0x80338E44, 0x80338E50, 0x80338E5C};
constexpr uint32_t last_line = 3;
constexpr int32_t first_choice_drop = 48;
constexpr int32_t choice_spacing = 15;
constexpr uint32_t pointer_image = 0x0A00058F;
constexpr uint32_t pointer_owner = 5;
constexpr float pointer_left = 25.0f;
constexpr float pointer_drop = 50.0f;
constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
constexpr uint32_t confirm = 1;
constexpr uint32_t move_cue = 87;
constexpr uint32_t confirm_cue = 27;
constexpr uint32_t confirm_volume = 180;
constexpr uint32_t move_priority = 15;
constexpr uint32_t confirm_priority = 10;

// Frame: the outgoing stack words, then the port, the bits_float(frame_word(x, y, (depth as
// float bits))), the line, the last direction, the pointer, the four choice
// texts, a loop's index and whether the line moved this tick.
constexpr uint32_t frame_size = 0x58;
constexpr uint32_t frame_port = 0x20;
constexpr uint32_t frame_x = 0x24;
constexpr uint32_t frame_y = 0x28;
constexpr uint32_t frame_z = 0x2C;
constexpr uint32_t frame_line = 0x30;
constexpr uint32_t frame_direction = 0x34;
constexpr uint32_t frame_pointer = 0x38;
constexpr uint32_t frame_choices = 0x3C; // four words
constexpr uint32_t frame_index = 0x4C;
constexpr uint32_t frame_moved = 0x50;

uint32_t port(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_port); }

void set_line_text(uint8_t* rdram, dideve_context* ctx, int32_t drop, uint32_t format, uint32_t colour) {
    set_text(rdram, ctx, screen_font, panel_texts(rdram, port(rdram, ctx)),
             truncate_to_word(bits_float(frame_word(rdram, ctx, frame_x))),
             truncate_to_word(bits_float(frame_word(rdram, ctx, frame_y))) - drop,
             bits_float(frame_word(rdram, ctx, frame_z)));
    set_arguments(ctx, format, text_layout, colour);
}

float pointer_y(uint8_t* rdram, dideve_context* ctx) {
    return bits_float(frame_word(rdram, ctx, frame_y)) - pointer_drop -
           static_cast<float>(choice_spacing) * static_cast<float>(frame_word(rdram, ctx, frame_line));
}

// The chosen line bright, the others dim, and the pointer beside it.
void show_line(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t line = 0; line <= last_line; ++line)
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_choices + 4 * line),
                  line == frame_word(rdram, ctx, frame_line) ? bright : dim);
    if (frame_word(rdram, ctx, frame_pointer) != 0)
        write_float(rdram, frame_word(rdram, ctx, frame_pointer) + sprite::y, pointer_y(rdram, ctx));
}

} // namespace

// a0 = the port, a1-a3 = x, y and the depth (float bits). v0 = the chosen
// Controller Pak's port.
extern "C" void ovl_b_func_802F7E70(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_b_func_802F7E70, 0x802F7E70) {
        {
            const uint32_t p = bounded(low(ctx->r4), ports);
            const uint32_t x = low(ctx->r5), y = low(ctx->r6), z = low(ctx->r7);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = p;
            frame_word(rdram, ctx, frame_x) = x;
            frame_word(rdram, ctx, frame_y) = y;
            frame_word(rdram, ctx, frame_z) = z;
            frame_word(rdram, ctx, frame_line) = p;
        }
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < std::size(headings);
             frame_word(rdram, ctx, frame_index) += 1) {
            set_line_text(rdram, ctx, heading_spacing * static_cast<int32_t>(frame_word(rdram, ctx, frame_index)),
                          headings[frame_word(rdram, ctx, frame_index)], bright);
            QUARN_CALL(heading, func_8027A374);
        }
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) <= last_line;
             frame_word(rdram, ctx, frame_index) += 1) {
            set_line_text(rdram, ctx,
                          first_choice_drop +
                              choice_spacing * static_cast<int32_t>(frame_word(rdram, ctx, frame_index)),
                          choices[frame_word(rdram, ctx, frame_index)],
                          frame_word(rdram, ctx, frame_index) == frame_word(rdram, ctx, frame_line) ? bright : dim);
            QUARN_CALL(choice, func_8027A374);
            frame_word(rdram, ctx, frame_choices + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
        }
        set_sprite_arguments(rdram, ctx, pointer_image, bits_float(frame_word(rdram, ctx, frame_x)) - pointer_left,
                             pointer_y(rdram, ctx), bits_float(frame_word(rdram, ctx, frame_z)), pointer_owner);
        QUARN_CALL(pointer, func_8027785C);
        frame_word(rdram, ctx, frame_pointer) = low(ctx->r2);
        // A direction held as the list opens does not move it, and the list
        // reads the controller from its second tick on: the press that
        // ended the screen before it is not a choice.
        frame_word(rdram, ctx, frame_direction) = call_with(rdram, ctx, func_8024D5E0, port(rdram, ctx));

        for (;;) {
            set_arguments(ctx, one_tick);
            QUARN_CALL(tick, process_sleep);
            {
                const uint32_t direction = call_with(rdram, ctx, func_8024D5E0, port(rdram, ctx));
                const uint32_t line = frame_word(rdram, ctx, frame_line);
                frame_word(rdram, ctx, frame_moved) = 0;
                if (direction != frame_word(rdram, ctx, frame_direction)) {
                    frame_word(rdram, ctx, frame_direction) = direction;
                    call_with(rdram, ctx, func_8025A454);
                    if (direction == down && line < last_line)
                        frame_word(rdram, ctx, frame_line) = line + 1;
                    else if (direction == up && line > 0)
                        frame_word(rdram, ctx, frame_line) = line - 1;
                    frame_word(rdram, ctx, frame_moved) = frame_word(rdram, ctx, frame_line) != line ? 1 : 0;
                    show_line(rdram, ctx);
                }
            }
            if (frame_word(rdram, ctx, frame_moved) != 0) {
                set_cue_arguments(rdram, ctx, menu_bank_name, move_cue, 0xFF, centre_pan, move_priority);
                QUARN_CALL(move_cue, func_8027BF6C);
            }
            if (call_with(rdram, ctx, func_8024D548, port(rdram, ctx)) == confirm) {
                set_cue_arguments(rdram, ctx, menu_bank_name, confirm_cue, confirm_volume, centre_pan,
                                  confirm_priority);
                QUARN_CALL(confirm_cue, func_8027BF6C);
                break;
            }
        }

        set_arguments(ctx, panel_texts(rdram, port(rdram, ctx)), every_bit);
        QUARN_CALL(texts_gone, func_8027A010);
        set_arguments(ctx, frame_word(rdram, ctx, frame_pointer));
        QUARN_CALL(pointer_gone, func_80277DE0);
        set_result(ctx, frame_word(rdram, ctx, frame_line));
        close_frame(ctx, frame_size);
    }
}
