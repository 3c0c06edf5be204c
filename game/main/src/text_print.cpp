// Printing a line: the format is expanded, remembered in a text record and
// drawn into a sprite over a blank image just large enough for it.
#include "console_lists.hpp"
#include "text_format.hpp"
#include "text_measure.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Frame of the print: the format, the record, then the expansion's scratch.
constexpr uint32_t print_frame_size = 0x1E0;
constexpr uint32_t print_format = 0x10;
constexpr uint32_t print_record = 0x14;
constexpr uint32_t print_conversion = 0x18;
constexpr uint32_t print_output = print_conversion + conversion_size;
static_assert(print_output + conversion_output_size <= print_frame_size);

// Frame of the rendering: outgoing stack arguments at sp+0x10 .. sp+0x1C,
// then the string and the text record.
constexpr uint32_t render_frame_size = 0x30;
constexpr uint32_t render_string = 0x20;
constexpr uint32_t render_record = 0x24;

constexpr uint32_t text_image_format = 24;
constexpr uint32_t image_name_characters = 15;

// Image formats drawn without the transparency switch.
bool opaque_format(uint32_t format) {
    switch (format) {
    case 2:
    case 4:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
        return true;
    default:
        return false;
    }
}

// The glyphs of the line, left to right from pen position 0: characters
// above 'z' are the four extra glyph codes 22 to 25, letters print in their
// upper-case form.
void draw_glyphs(uint8_t* rdram, dideve_context* ctx, uint32_t string, uint32_t sprite_record) {
    uint32_t pen = 0;
    walk_line(rdram, ctx, string, [&](uint8_t character, uint32_t descriptor) {
        if (is_space(rdram, character)) {
            pen += word(rdram, descriptor + font_descriptor::space_advance);
            return;
        }
        uint32_t code = static_cast<uint32_t>(character) - 101;
        if (character <= 'z') {
            set_arguments(ctx, character);
            func_800274A0(rdram, ctx);
            code = low(ctx->r2);
        }
        const int32_t index = glyph_index(rdram, descriptor, code);
        if (index < 0)
            return;
        set_arguments(ctx, sprite_record, pen, 0, word(rdram, text_font));
        outgoing_argument(rdram, ctx, fifth_argument) = static_cast<uint32_t>(index);
        func_80012E8C(rdram, ctx);
        pen += low(ctx->r2);
    });
}

void take_attributes(uint8_t* rdram, uint32_t sprite_record) {
    const uint32_t colour = word(rdram, text_colour);
    const uint32_t format = word(rdram, word(rdram, sprite_record + sprite::image) + image::format);
    word(rdram, text_sprite) = sprite_record;
    word(rdram, sprite_record + sprite::scale_y) = word(rdram, text_scale_y);
    word(rdram, sprite_record + sprite::scale_x) = word(rdram, text_scale_x);
    word(rdram, sprite_record + sprite::colour) = colour;
    word(rdram, sprite_record + sprite::render_parameter) = word(rdram, text_render_parameter);
    byte(rdram, sprite_record + sprite::transparency_byte) =
        opaque_format(format) ? 0 : (word(rdram, text_transparency) != 0 ? 1 : 0);
    byte(rdram, sprite_record + sprite::blend_byte) = (colour & 0xFFFFFF) != 0 ? 5 : 4;
    word(rdram, sprite_record + sprite::tag) = word(rdram, text_owner);
}

// Justification bits 0-1: 0 left, 1 right, 2 centred; bits 2-3: 0 the line
// hangs below y, 8 centred, 4 or 12 stands on y.
void place(uint8_t* rdram, uint32_t record, uint32_t sprite_record) {
    const uint32_t image_record = word(rdram, sprite_record + sprite::image);
    const float image_width = static_cast<float>(as_signed(word(rdram, image_record + image::width)));
    const uint32_t descriptor = current_descriptor(rdram);
    const float line_height =
        descriptor != 0 ? static_cast<float>(as_signed(word(rdram, descriptor + font_descriptor::line_height))) : 0.0f;
    single(rdram, record + text::width) = image_width;
    const float w = image_width * single(rdram, text_scale_x);
    const float h = line_height * single(rdram, text_scale_y);
    const float x = single(rdram, text_x);
    const float y = single(rdram, text_y);
    const uint32_t justification = word(rdram, text_justification);
    float x0 = x;
    if ((justification & 3) == 1)
        x0 = x - w;
    else if ((justification & 3) == 2)
        x0 = x - static_cast<float>(truncate_to_word(w * 0.5f));
    float y0 = y;
    if ((justification & 0xC) == 0)
        y0 = y + h;
    else if ((justification & 0xC) == 8)
        y0 = y + static_cast<float>(truncate_to_word(h) / 2);
    single(rdram, sprite_record + sprite::x) += x0;
    single(rdram, sprite_record + sprite::y) += y0;
}

} // namespace

// a0 format, a1 .. a3 and the caller's stack the format's arguments; v0 the
// text handle, 0 when the heap is exhausted.
extern "C" void func_8027A374(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027A374, 0x8027A374) {
        {
            // The variable arguments go to their home slots, so that they lie
            // together with those on the caller's stack.
            const uint32_t arguments = low(ctx->r29) + stack_slot(second_argument);
            word(rdram, arguments) = low(ctx->r5);
            word(rdram, arguments + 4) = low(ctx->r6);
            word(rdram, arguments + 8) = low(ctx->r7);
            open_frame(ctx, print_frame_size);
            frame_word(rdram, ctx, print_format) = low(ctx->r4);
            expand_format(rdram, ctx, low(ctx->r4), arguments,
                          {low(ctx->r29) + print_conversion, low(ctx->r29) + print_output});
        }
        set_arguments(ctx, text::size);
        QUARN_CALL(record, malloc_dideve);
        if (low(ctx->r2) == 0) {
            close_frame(ctx, print_frame_size);
            set_result(ctx, 0);
            return;
        }
        {
            const uint32_t record = low(ctx->r2);
            clear_bytes(rdram, record, text::size);
            copy_bytes(rdram, record + text::string, text_buffer, text::string_size - 1);
            byte(rdram, record + text::string + text::string_size - 1) = 0;
            word(rdram, record + text::owner) = word(rdram, text_owner);
            list_push_front(rdram, text_list, record);
            frame_word(rdram, ctx, print_record) = record;
            set_arguments(ctx, text_buffer, record);
        }
        QUARN_CALL(render, func_8027A994);
        const uint32_t record = frame_word(rdram, ctx, print_record);
        copy_bytes(rdram, record + text::state, text_x, text_state_size);
        close_frame(ctx, print_frame_size);
        set_result(ctx, record);
    }
}

// a0 the expanded line, a1 its text record. Escape codes act on the global
// state while measuring and again while drawing, so the attributes are
// those in force at the end of the line. When no sprite could be made the
// record stays in the text list without one.
extern "C" void func_8027A994(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027A994, 0x8027A994) {
        {
            const uint32_t string = low(ctx->r4);
            const uint32_t record = low(ctx->r5);
            open_frame(ctx, render_frame_size);
            frame_word(rdram, ctx, render_string) = string;
            frame_word(rdram, ctx, render_record) = record;
            set_arguments(ctx, string);
            func_80279C68(rdram, ctx);
            const uint32_t width = (low(ctx->r2) + 3) & ~1u;
            const uint32_t descriptor = current_descriptor(rdram);
            const uint32_t height = descriptor != 0 ? word(rdram, descriptor + font_descriptor::line_height) : 0;
            set_arguments(ctx, record, width, height, text_image_format);
            outgoing_argument(rdram, ctx, fifth_argument) = word(rdram, record + text::state);
            outgoing_argument(rdram, ctx, sixth_argument) = word(rdram, record + text::state + 4);
            outgoing_argument(rdram, ctx, seventh_argument) = word(rdram, text_z);
            outgoing_argument(rdram, ctx, eighth_argument) = 0;
        }
        QUARN_CALL(sprite, func_80278D10);
        const uint32_t sprite_record = low(ctx->r2);
        if (sprite_record == 0) {
            close_frame(ctx, render_frame_size);
            return;
        }
        const uint32_t record = frame_word(rdram, ctx, render_record);
        const uint32_t image_record = word(rdram, sprite_record + sprite::image);
        copy_bytes(rdram, image_record + image::name, record + text::string, image_name_characters);
        byte(rdram, image_record + image::name + image_name_characters) = 0;
        set_arguments(ctx, sprite_record, 0);
        func_80012E4C(rdram, ctx);
        draw_glyphs(rdram, ctx, frame_word(rdram, ctx, render_string), sprite_record);
        take_attributes(rdram, sprite_record);
        place(rdram, record, sprite_record);
        close_frame(ctx, render_frame_size);
    }
}
