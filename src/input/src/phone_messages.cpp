/*
 * Turns a phone's text message into a PhoneMessage, packing buttons and stick into one word or
 * looking up a command's number. The message starts as ignored and changes kind only once its
 * content has been read, so bad text needs no error path.
 */
#include "phone_messages.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace quarn::phone {
namespace {

struct CommandWord {
    std::string_view word;
    int command;
};

constexpr CommandWord command_words[] = {{"save", 1}, {"load", 2}, {"redo", 3}, {"slot+", 4}, {"slot-", 5}, {"p1", 6}};

// "%u %f %f", as the page writes it.
bool read_input(const std::string& numbers, uint32_t& buttons, float& x, float& y) {
    const char* at = numbers.c_str();
    char* end = nullptr;
    buttons = static_cast<uint32_t>(std::strtoul(at, &end, 10));
    if (end == at)
        return false;
    at = end;
    x = std::strtof(at, &end);
    if (end == at)
        return false;
    at = end;
    y = std::strtof(at, &end);
    return end != at;
}

} // namespace

int stick_step(float fraction) {
    const float scaled = fraction * 127.0f;
    // Tested first because clamp passes a NaN through, and converting one to int is undefined.
    if (std::isnan(scaled))
        return 0;
    return static_cast<int>(std::clamp(scaled, -127.0f, 127.0f));
}

PhoneMessage parse_phone_message(std::string_view text) {
    PhoneMessage message;
    if (text.size() < 3)
        return message;
    const std::string_view rest = text.substr(2);
    if (text[0] == 's') {
        uint32_t buttons = 0;
        float x = 0;
        float y = 0;
        if (!read_input(std::string(rest), buttons, x, y))
            return message;
        message.kind = PhoneMessage::input_message;
        // Buttons take the upper 16 bits, then x and y a byte each, centred on 128 and never 0. "s
        // 3 0.5 -1" gives 63 + 128 = 191 and -127 + 128 = 1, so 0x0003bf01.
        message.input_word = buttons << 16 | static_cast<uint32_t>(stick_step(x) + 128) << 8 |
                             static_cast<uint32_t>(stick_step(y) + 128);
    } else if (text[0] == 'c') {
        for (const CommandWord& word : command_words) {
            if (rest == word.word) {
                message.kind = PhoneMessage::command_message;
                message.command = word.command;
            }
        }
    }
    return message;
}

} // namespace quarn::phone
