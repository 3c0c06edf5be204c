// A port's name label: the signed-in player's name (or the guest text) and,
// on request, a second line under it with the player's count.
#include "../main_code.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t name_length = 6;
constexpr uint32_t label_justification = 6;
constexpr uint32_t white = 0xFFFFFF00;
constexpr uint32_t opaque_white = 0xFFFFFFFF;
constexpr uint32_t count_colour = 0xFFFF4040;
constexpr uint32_t plural_mark = 0x53;
constexpr float first_line_scale = 1.2f;
constexpr float second_line_scale = 1.19f;

// Frame: the print's stack word at sp+0x10, the arguments, the line height,
// the line's y and the cut name.
constexpr uint32_t label_frame_size = 0x40;
constexpr uint32_t label_port = 0x18;
constexpr uint32_t label_x = 0x1C;
constexpr uint32_t label_y = 0x20;
constexpr uint32_t label_mode = 0x24;
constexpr uint32_t label_height = 0x28;
constexpr uint32_t label_name = 0x2C; // 8 bytes

int32_t mode(uint8_t* rdram, dideve_context* ctx) { return as_signed(frame_word(rdram, ctx, label_mode)); }
bool variant(uint8_t* rdram) { return word(rdram, alt_layout_flag) != 0; }

// At most six characters of the name, with the spaces after the last
// character cut.
void cut_name(uint8_t* rdram, dideve_context* ctx, uint32_t name) {
    const uint32_t buffer = low(ctx->r29) + label_name;
    clear_bytes(rdram, buffer, 8);
    set_arguments(ctx, buffer, name, name_length);
    func_80027250(rdram, ctx);
    for (uint32_t i = name_length; i-- > 0;) {
        const uint8_t character = byte(rdram, buffer + i);
        if (character != ' ' && character != 0)
            break;
        byte(rdram, buffer + i) = 0;
    }
}

// Places the next print at the label's x and the frame's y.
void place_line(uint8_t* rdram, dideve_context* ctx, float scale) {
    set_arguments(ctx, static_cast<uint32_t>(truncate_to_word(bits_float(frame_word(rdram, ctx, label_x)))),
                  static_cast<uint32_t>(truncate_to_word(bits_float(frame_word(rdram, ctx, label_y)))),
                  float_bits(scale));
    func_80279670(rdram, ctx);
}

void move_line(uint8_t* rdram, dideve_context* ctx, int32_t by) {
    frame_word(rdram, ctx, label_y) = float_bits(bits_float(frame_word(rdram, ctx, label_y)) + static_cast<float>(by));
}

// The arguments of the second line's print for a signed-in player: the
// count of the port's player record, or the text for none.
void count_line(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = word(rdram, slot_status + 4 * frame_word(rdram, ctx, label_port));
    const int32_t count = signed_half(rdram, record + player_record::label_count);
    if (count == 0) {
        set_arguments(ctx, no_count_text, opaque_white);
        return;
    }
    set_arguments(ctx, count_format, count_colour, static_cast<uint32_t>(count), 0xFFFFFFFF);
    outgoing_argument(rdram, ctx, fifth_argument) = count == 1 ? 0 : plural_mark;
}

} // namespace

// a0 port, a1 x, a2 y (float bits), a3 name, sp+0x10 mode: below 0 the
// guest texts, 0 the name alone, above 0 the name and the count. f0 = x.
extern "C" void func_8024D880(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024D880, 0x8024D880) {
        {
            const uint32_t label_mode_word = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t port = low(ctx->r4);
            const uint32_t x = low(ctx->r5);
            const uint32_t y = low(ctx->r6);
            const uint32_t name = low(ctx->r7);
            open_frame(ctx, label_frame_size);
            frame_word(rdram, ctx, label_port) = port;
            frame_word(rdram, ctx, label_x) = x;
            frame_word(rdram, ctx, label_y) = y;
            frame_word(rdram, ctx, label_mode) = label_mode_word;
            set_arguments(ctx, label_font);
            func_8027951C(rdram, ctx);
            frame_word(rdram, ctx, label_height) = low(ctx->r2);
            if (mode(rdram, ctx) >= 0)
                cut_name(rdram, ctx, name);
        }
        if (mode(rdram, ctx) >= 0) {
            set_arguments(ctx, word(rdram, port_name_owners + 4 * frame_word(rdram, ctx, label_port)), 0xFFFFFFFF);
            QUARN_CALL(delete_label, func_8027A010);
            set_arguments(ctx, word(rdram, port_name_owners + 4 * frame_word(rdram, ctx, label_port)));
            func_80279748(rdram, ctx);
        }
        {
            const int32_t height = as_signed(frame_word(rdram, ctx, label_height));
            set_arguments(ctx, label_font);
            func_802796A4(rdram, ctx);
            set_arguments(ctx, label_justification);
            func_80279710(rdram, ctx);
            int32_t shift = height / 2;
            if (variant(rdram))
                shift += mode(rdram, ctx) != 0 ? 5 : -3;
            else if (mode(rdram, ctx) != 0)
                shift += 6;
            move_line(rdram, ctx, shift);
            place_line(rdram, ctx, first_line_scale);
            if (mode(rdram, ctx) < 0)
                set_arguments(ctx, guest_name_text, white);
            else
                set_arguments(ctx, name_format, white, low(ctx->r29) + label_name);
        }
        QUARN_CALL(first_line, func_8027A374);
        if (mode(rdram, ctx) != 0) {
            {
                const int32_t height = as_signed(frame_word(rdram, ctx, label_height));
                move_line(rdram, ctx, -(height + (variant(rdram) ? 6 : 3)));
                place_line(rdram, ctx, second_line_scale);
                if (mode(rdram, ctx) < 0)
                    set_arguments(ctx, guest_second_line, white);
                else
                    count_line(rdram, ctx);
            }
            QUARN_CALL(second_line, func_8027A374);
        }
        ctx->f0.u32l = frame_word(rdram, ctx, label_x);
        close_frame(ctx, label_frame_size);
    }
}
