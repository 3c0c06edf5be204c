// The text messages a phone sends over its WebSocket: its stick and
// buttons, and its menu's commands.
#pragma once

#include <cstdint>
#include <string_view>

namespace quarn::phone {

struct PhoneMessage {
    enum Kind { ignored, input_message, command_message } kind = ignored;
    // For input: the slot's input word.
    uint32_t input_word = 0;
    // For commands: 1 save, 2 load, 3 redo, 4 next slot, 5 previous slot,
    // 6 become player 1.
    int command = 0;
};

// "s <buttons> <x> <y>" or "c <word>"; anything else, or numbers that do
// not read, is ignored.
PhoneMessage parse_phone_message(std::string_view text);

// A stick fraction as a whole number from -127 to 127; a value that is
// not a number counts as centred.
int stick_step(float fraction);

} // namespace quarn::phone
