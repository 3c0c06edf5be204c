// Reading a motion script: operands at the cursor, the repeat of a command,
// and the bounds a script's addresses and lists must keep.
#include "motion.hpp"

namespace main_segment::motion {

namespace {

// The cursor is a reference to the channel's own word, so each read moves the script on for
// whatever reads next.
uint32_t next_byte(uint8_t* rdram, uint32_t channel) {
    uint32_t& cursor = channel_word(rdram, channel, motion_channel::cursor);
    const uint32_t value = byte(rdram, cursor);
    cursor += 1;
    return value;
}

} // namespace

int32_t read_signed_byte(uint8_t* rdram, uint32_t channel) { return static_cast<int8_t>(next_byte(rdram, channel)); }

uint32_t read_byte(uint8_t* rdram, uint32_t channel) { return next_byte(rdram, channel); }

uint32_t read_half(uint8_t* rdram, uint32_t channel) {
    // The high byte is read in its own statement because C++ leaves the order of the operands of |
    // open; bytes 0x12, 0x34 give 0x1234.
    const uint32_t high = next_byte(rdram, channel);
    return high << 8 | next_byte(rdram, channel);
}

uint32_t read_word(uint8_t* rdram, uint32_t channel) {
    const uint32_t high = read_half(rdram, channel);
    return high << 16 | read_half(rdram, channel);
}

float read_float_operand(uint8_t* rdram, uint32_t channel) { return bits_float(read_word(rdram, channel)); }

// first_operand is the cursor before any operand was read; one byte back lies the command itself,
// which runs again when the wait of 1 runs out.
void repeat_command(uint8_t* rdram, uint32_t channel, uint32_t first_operand) {
    channel_word(rdram, channel, motion_channel::wait) = 1;
    channel_word(rdram, channel, motion_channel::cursor) = first_operand - 1;
}

bool in_console_ram(uint32_t address) {
    // An address below the base wraps to a huge unsigned value, so one comparison checks both
    // ends.
    return address - dideve::memory::console_base < dideve::memory::console_memory_size;
}

// Returns the address of the first negative word, or 0 when console RAM ends before one is found.
uint32_t list_end(uint8_t* rdram, uint32_t list) {
    for (uint32_t at = list; in_console_ram(at) && in_console_ram(at + 3); at += 4) {
        const uint32_t value = (static_cast<uint32_t>(byte(rdram, at)) << 24) | (byte(rdram, at + 1) << 16) |
                               (byte(rdram, at + 2) << 8) | byte(rdram, at + 3);
        if (as_signed(value) < 0)
            return at;
    }
    return 0;
}

} // namespace main_segment::motion
