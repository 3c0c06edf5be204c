// _Printf: reads the format from console RAM and hands the text, run by run,
// to an output function reached through its console address. The output
// calls are recorded sites, so the whole position in the format (the
// format state record, the prefix buffer and which piece of a conversion is
// being written) lives in the frame.
#include "format_state.hpp"

#include "../clib/clib.hpp"

#include <boot/console_library_names.hpp>

#include <resumable/resumable.hpp>

namespace {

using namespace boot;
using namespace boot::printf;

constexpr uint32_t frame_size = 0x88;
constexpr uint32_t frame_output = 0x10;                      // the output function's address
constexpr uint32_t frame_argument = 0x14;                    // its first argument
constexpr uint32_t frame_format = 0x18;                      // the next format character
constexpr uint32_t frame_arguments = 0x1C;                   // the argument pointer
constexpr uint32_t frame_piece = 0x20;                       // Piece below
constexpr uint32_t frame_padding = 0x24;                     // padding still to write in this piece
constexpr uint32_t frame_length = 0x28;                      // length handed to the current output call
constexpr uint32_t frame_state = 0x30;                       // format state record
constexpr uint32_t frame_prefix = frame_state + state_bytes; // prefix buffer

static_assert(frame_prefix + prefix_buffer_bytes <= frame_size);

constexpr int32_t padding_run = 32;

// The pieces of one conversion, in output order, and the copy run before
// the next conversion.
enum Piece : uint32_t {
    copy_run,
    spaces_before,
    prefix_text,
    zeros_after_prefix,
    first_text,
    zeros_after_first,
    second_text,
    zeros_after_second,
    spaces_after,
};

struct Output {
    bool done;
    uint32_t text;
    int32_t length;
};

class Formatter {
public:
    Formatter(uint8_t* rdram, dideve_context* ctx)
        : rdram_(rdram), ctx_(ctx), frame_(low(ctx->r29)), state_(frame_ + frame_state) {}

    // The next text to hand to the output function, or done at the end of the
    // format.
    Output next() {
        for (;;) {
            const Output output = next_of_piece();
            if (output.done || output.length > 0)
                return output;
        }
    }

private:
    uint32_t& frame(uint32_t offset) { return word(rdram_, frame_ + offset); }
    int32_t state(uint32_t offset) { return field(rdram_, state_, offset); }
    uint8_t format_character() { return byte(rdram_, frame(frame_format)); }
    void advance_format() { frame(frame_format) += 1; }

    void begin(Piece piece, int32_t padding = 0) {
        frame(frame_piece) = piece;
        frame(frame_padding) = static_cast<uint32_t>(padding > 0 ? padding : 0);
    }

    // Up to 32 characters of the padding table for this piece; the next piece
    // starts when none are left.
    Output padding(uint32_t table, Piece next_piece, int32_t next_padding = 0) {
        const auto left = static_cast<int32_t>(frame(frame_padding));
        if (left == 0) {
            begin(next_piece, next_padding);
            return {false, 0, 0};
        }
        const int32_t run = left < padding_run ? left : padding_run;
        frame(frame_padding) = static_cast<uint32_t>(left - run);
        return {false, table, run};
    }

    Output text(uint32_t text, int32_t length, Piece next_piece, int32_t next_padding) {
        begin(next_piece, next_padding);
        return {false, text, length};
    }

    Output next_of_piece() {
        const uint32_t prefix = frame_ + frame_prefix;
        const bool left_justified = (word(rdram_, state_ + state_flags) & flag_left) != 0;
        switch (frame(frame_piece)) {
        case copy_run:
            return copy_or_convert();
        case spaces_before:
            return padding(printf_spaces, prefix_text);
        case prefix_text:
            return text(prefix, state(state_prefix_length), zeros_after_prefix, state(state_zeros_after_prefix));
        case zeros_after_prefix:
            return padding(printf_zeros, first_text);
        case first_text:
            return text(word(rdram_, state_ + state_text), state(state_first_length), zeros_after_first,
                        state(state_zeros_after_first));
        case zeros_after_first:
            return padding(printf_zeros, second_text);
        case second_text:
            return text(word(rdram_, state_ + state_text) + static_cast<uint32_t>(state(state_first_length)),
                        state(state_second_length), zeros_after_second, state(state_zeros_after_second));
        case zeros_after_second:
            return padding(printf_zeros, spaces_after, left_justified ? state(state_width) : 0);
        default:
            return padding(printf_spaces, copy_run);
        }
    }

    // The characters up to the next '%', or the next conversion's set-up.
    Output copy_or_convert() {
        const uint32_t run = frame(frame_format);
        while (format_character() != 0 && format_character() != '%')
            advance_format();
        const auto length = static_cast<int32_t>(frame(frame_format) - run);
        if (length > 0)
            return {false, run, length};
        if (format_character() == 0)
            return {true, 0, 0};
        advance_format();
        if (!parse_conversion())
            return {true, 0, 0};
        const uint32_t flags = word(rdram_, state_ + state_flags);
        const int32_t width = state(state_width);
        begin(spaces_before, (flags & flag_left) == 0 ? width : 0);
        return {false, 0, 0};
    }

    // Flags, width, precision, qualifier and the conversion itself; false
    // when the format ends before a conversion character.
    bool parse_conversion() {
        uint32_t flags = 0;
        while (format_character() != 0) {
            const uint32_t found = clib::find_character(rdram_, printf_flag_characters, format_character());
            if (found == 0)
                break;
            flags |= word(rdram_, printf_flag_bits + 4 * (found - printf_flag_characters));
            advance_format();
        }
        int32_t width = 0;
        if (format_character() == '*') {
            width = static_cast<int32_t>(next_word_argument(rdram_, frame_ + frame_arguments));
            if (width < 0) {
                width = static_cast<int32_t>(0u - static_cast<uint32_t>(width));
                flags |= flag_left;
            }
            advance_format();
        } else {
            width = read_number();
        }
        int32_t precision = -1;
        if (format_character() == '.') {
            advance_format();
            if (format_character() == '*') {
                precision = static_cast<int32_t>(next_word_argument(rdram_, frame_ + frame_arguments));
                advance_format();
            } else {
                precision = read_number();
            }
        }
        uint8_t qualifier = 0;
        if (format_character() != 0 &&
            clib::find_character(rdram_, printf_qualifier_characters, format_character()) != 0) {
            qualifier = format_character();
            advance_format();
            if (qualifier == 'l' && format_character() == 'l') {
                qualifier = 'L';
                advance_format();
            }
        }
        const uint8_t conversion = format_character();
        if (conversion == 0)
            return false;
        advance_format();
        set_field(rdram_, state_, state_flags, static_cast<int32_t>(flags));
        set_field(rdram_, state_, state_width, width);
        set_field(rdram_, state_, state_precision, precision);
        byte(rdram_, state_ + state_qualifier) = qualifier;
        put_field(rdram_, ctx_, state_, frame_ + frame_arguments, conversion, frame_ + frame_prefix);
        const int32_t used = state(state_prefix_length) + state(state_zeros_after_prefix) + state(state_first_length) +
                             state(state_zeros_after_first) + state(state_second_length) +
                             state(state_zeros_after_second);
        set_field(rdram_, state_, state_width, state(state_width) - used);
        return true;
    }

    // Decimal digits; the value stops growing at 999 and up, so a field is
    // never wider than 9,989.
    int32_t read_number() {
        int32_t value = 0;
        for (; format_character() >= '0' && format_character() <= '9'; advance_format()) {
            if (value < 999)
                value = value * 10 + (format_character() - '0');
        }
        return value;
    }

    uint8_t* rdram_;
    dideve_context* ctx_;
    uint32_t frame_;
    uint32_t state_;
};

} // namespace

// a0 output function, a1 its first argument, a2 format, a3 argument
// pointer; v0 = the characters written.
extern "C" void _Printf(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(_Printf, 0x80023ED0) {
        open_frame(ctx, frame_size);
        frame_word(rdram, ctx, frame_output) = low(ctx->r4);
        frame_word(rdram, ctx, frame_argument) = low(ctx->r5);
        frame_word(rdram, ctx, frame_format) = low(ctx->r6);
        frame_word(rdram, ctx, frame_arguments) = low(ctx->r7);
        frame_word(rdram, ctx, frame_piece) = copy_run;
        frame_word(rdram, ctx, frame_state + state_count) = 0;
        for (;;) {
            {
                const Output output = Formatter(rdram, ctx).next();
                if (output.done)
                    break;
                frame_word(rdram, ctx, frame_length) = static_cast<uint32_t>(output.length);
                set_arguments(ctx, frame_word(rdram, ctx, frame_argument), output.text,
                              static_cast<uint32_t>(output.length));
            }
            QUARN_CALL_INDIRECT(output, frame_word(rdram, ctx, frame_output));
            // An output function that returns 0 stops the formatting.
            if (low(ctx->r2) == 0)
                break;
            frame_word(rdram, ctx, frame_argument) = low(ctx->r2);
            frame_word(rdram, ctx, frame_state + state_count) += frame_word(rdram, ctx, frame_length);
        }
        set_result(ctx, frame_word(rdram, ctx, frame_state + state_count));
        close_frame(ctx, frame_size);
    }
}
