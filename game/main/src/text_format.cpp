// The format expansion of text printing. Texts that reach it come from pak
// images and league packs too, so every buffer is bounded: the expansion
// keeps 255 characters, a conversion text 23, and a conversion's field
// width and precision are held to 87 (the longest output a conversion may
// have) so that the formatter's output always fits its buffer.
#include "text_format.hpp"

#include <string>

using namespace main_segment;

namespace {

constexpr uint32_t expansion_limit = text_buffer_size - 1;
constexpr uint32_t conversion_limit = 23;
constexpr uint32_t field_limit = 87;

bool conversion_character(uint8_t character) { return (character >= '0' && character <= '9') || character == '.'; }

uint32_t next_argument(uint32_t& arguments, uint32_t size) {
    const uint32_t at = (arguments + 3) & ~3u;
    arguments = at + size;
    return at;
}

class Expansion {
public:
    Expansion(uint8_t* rdram, dideve_context* ctx, const FormatScratch& scratch)
        : rdram_(rdram), ctx_(ctx), scratch_(scratch) {
        byte(rdram_, text_buffer) = 0;
    }

    void add_character(uint8_t character) {
        if (length_ >= expansion_limit)
            return;
        byte(rdram_, text_buffer + length_) = character;
        ++length_;
        byte(rdram_, text_buffer + length_) = 0;
    }

    // Appends a string through the C library's strcat, cut to the room left.
    void add_string(uint32_t source) {
        uint32_t count = 0;
        while (count < expansion_limit - length_ && byte(rdram_, source + count) != 0) {
            byte(rdram_, scratch_.output + count) = byte(rdram_, source + count);
            ++count;
        }
        byte(rdram_, scratch_.output + count) = 0;
        set_arguments(ctx_, text_buffer, scratch_.output);
        func_80026D70(rdram_, ctx_);
        set_arguments(ctx_, text_buffer);
        strlen_dideve(rdram_, ctx_);
        length_ = low(ctx_->r2);
    }

    // The conversion text with its letter, formatted with one argument (two
    // words for a double), then appended.
    void add_conversion(uint8_t letter, uint32_t high, uint32_t low_word) {
        write_conversion(letter);
        set_arguments(ctx_, scratch_.output, scratch_.conversion, high, low_word);
        sprintf_dideve(rdram_, ctx_);
        add_string(scratch_.output);
    }

    void start_conversion() {
        conversion_.clear();
        conversion_.push_back('%');
    }

    void add_to_conversion(uint8_t character) {
        if (conversion_.size() < conversion_limit)
            conversion_.push_back(static_cast<char>(character));
    }

    // `*`: the integer argument's decimal text, as the game's own format
    // writes it, joins the conversion text.
    void add_star(uint32_t value) {
        set_arguments(ctx_, scratch_.output, star_format, value);
        sprintf_dideve(rdram_, ctx_);
        for (uint32_t at = scratch_.output; byte(rdram_, at) != 0; ++at)
            add_to_conversion(byte(rdram_, at));
    }

private:
    // Writes the conversion text with every number held to the field limit;
    // a string conversion gets a precision no longer than the limit.
    void write_conversion(uint8_t letter) {
        std::string text;
        for (size_t at = 0; at < conversion_.size();) {
            if (conversion_[at] < '0' || conversion_[at] > '9') {
                text.push_back(conversion_[at++]);
                continue;
            }
            const size_t start = at;
            uint32_t value = 0;
            for (; at < conversion_.size() && conversion_[at] >= '0' && conversion_[at] <= '9'; ++at)
                value = value > field_limit ? value : value * 10 + static_cast<uint32_t>(conversion_[at] - '0');
            text += value > field_limit ? std::to_string(field_limit) : conversion_.substr(start, at - start);
        }
        if (letter == 's' && text.find('.') == std::string::npos) {
            text.push_back('.');
            text += std::to_string(field_limit);
        }
        text.push_back(static_cast<char>(letter));
        for (size_t i = 0; i < text.size(); ++i)
            byte(rdram_, scratch_.conversion + static_cast<uint32_t>(i)) = static_cast<uint8_t>(text[i]);
        byte(rdram_, scratch_.conversion + static_cast<uint32_t>(text.size())) = 0;
    }

    uint8_t* rdram_;
    dideve_context* ctx_;
    FormatScratch scratch_;
    uint32_t length_ = 0;
    std::string conversion_;
};

} // namespace

void main_segment::expand_format(uint8_t* rdram, dideve_context* ctx, uint32_t format, uint32_t arguments,
                                 const FormatScratch& scratch) {
    Expansion expansion(rdram, ctx, scratch);
    uint32_t at = format;
    while (byte(rdram, at) != 0) {
        const uint8_t character = byte(rdram, at++);
        if (character != '%') {
            expansion.add_character(character);
            continue;
        }
        expansion.start_conversion();
        for (; conversion_character(byte(rdram, at)); ++at)
            expansion.add_to_conversion(byte(rdram, at));
        if (byte(rdram, at) == '*') {
            expansion.add_star(word(rdram, next_argument(arguments, 4)));
            ++at;
        }
        // A format that ends inside a conversion has no letter to read.
        const uint8_t letter = byte(rdram, at);
        if (letter == 0)
            break;
        ++at;
        switch (letter) {
        case '%':
            expansion.add_string(percent_text);
            break;
        case 'f':
            // The double's high word; its low word is not the caller's.
            expansion.add_conversion(letter, word(rdram, next_argument(arguments, 8)), 0);
            break;
        case 'd':
        case 'c':
        case 's':
            expansion.add_conversion(letter, word(rdram, next_argument(arguments, 4)), 0);
            break;
        case 'n':
            // Would make the formatter write through the argument: the
            // argument is passed over and nothing is formatted.
            next_argument(arguments, 4);
            print_debug(rdram, ctx, unknown_conversion_message, format);
            break;
        default:
            expansion.add_conversion(letter, word(rdram, next_argument(arguments, 4)), 0);
            print_debug(rdram, ctx, unknown_conversion_message, format);
            break;
        }
    }
}
