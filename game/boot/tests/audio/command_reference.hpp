// Expected audio commands, built field by field from the command list
// format: opcode in bits 24-31 of the first word, DMEM addresses below
// 0x1000, RAM addresses physical.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

namespace game_audio_test {

struct Command {
    uint32_t w0;
    std::optional<uint32_t> w1; // empty where the command leaves it unwritten
    // A missing second word on either side matches any value, so a test need not know what RAM
    // held there. Equality is therefore not transitive: two commands that differ in w1 can both
    // equal one without it.
    bool operator==(const Command& other) const { return w0 == other.w0 && (!w1 || !other.w1 || *w1 == *other.w1); }
};

// Lets test failures print commands readably; an interleave shows as {0xd000000, -}. The stream is
// put back to decimal afterwards.
inline std::ostream& operator<<(std::ostream& out, const Command& c) {
    out << std::hex << "{0x" << c.w0 << ", ";
    if (c.w1)
        out << "0x" << *c.w1;
    else
        out << "-";
    return out << "}" << std::dec;
}

namespace command {
inline Command clear(uint32_t dmem, uint32_t bytes) { return {0x02000000u | dmem, bytes}; }
// The byte count sits above the 12-bit DMEM address and must stay below 0x1000, or it would run
// into the opcode: 320 bytes to 0x440 give 0x04140440.
inline Command load(uint32_t dmem, uint32_t bytes, uint32_t ram) { return {0x04000000u | (bytes << 12) | dmem, ram}; }
inline Command save(uint32_t dmem, uint32_t bytes, uint32_t ram) { return {0x06000000u | (bytes << 12) | dmem, ram}; }
inline Command move(uint32_t from, uint32_t to, uint32_t bytes) { return {0x0A000000u | from, (to << 16) | bytes}; }
// The 16-bit gain type keeps a negative gain from sign-extending over the opcode.
inline Command mix(uint16_t gain, uint32_t in, uint32_t out) { return {0x0C000000u | gain, (in << 16) | out}; }
inline Command codebook(uint32_t bytes, uint32_t ram) { return {0x0B000000u | bytes, ram}; }
inline Command set_loop(uint32_t ram) { return {0x0F000000u, ram}; }
inline Command interleave() { return {0x0D000000u, std::nullopt}; }
inline Command adpcm(uint32_t state, uint32_t flags, uint32_t bytes, uint32_t offset, uint32_t out) {
    return {0x01000000u | (state & 0xFFFFFF), (flags << 28) | (bytes << 16) | (offset << 12) | out};
}
inline Command resample(uint32_t state, uint32_t first, uint32_t pitch, uint32_t in, uint32_t out_selector) {
    // Bit 30 up holds the first-call flag, 14 to 29 the pitch, 2 to 13 the DMEM input and 0 to 1
    // the output selector.
    return {0x05000000u | (state & 0xFFFFFF), (first << 30) | (pitch << 14) | (in << 2) | out_selector};
}
inline Command set_volume(uint32_t selector, uint16_t value, uint32_t second) {
    return {0x09000000u | (selector << 16) | value, second};
}
inline Command envelope_mixer(uint32_t flags, uint16_t right, uint32_t state) {
    return {0x03000000u | (flags << 16) | right, state};
}
inline Command pole_filter(uint32_t first, uint16_t gain, uint32_t dmem, uint32_t state) {
    // Only the DMEM address's bits from 8 up are kept, so it must be a multiple of 0x100: 0x500
    // becomes 0x05 in the top byte.
    return {0x0E000000u | (first << 16) | gain, ((dmem >> 8) << 24) | (state & 0xFFFFFF)};
}
} // namespace command

// The commands in console RAM from `begin` to `end`.
std::vector<Command> read_commands(uint8_t* rdram, uint32_t begin, uint32_t end);

} // namespace game_audio_test
