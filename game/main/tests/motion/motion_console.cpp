/*
 * Prepares console RAM for motion tests and turns scripts and poses into and out of it. The
 * constructor fills the lookup tables, constants and player records on top of what the base
 * console sets up. A script gathers its bytes on the host, and they reach console RAM only when it
 * is planted, so planting has to come before running it. Poses are read back from RAM by address
 * or through a channel's pose pointer.
 */
#include "motion_console.hpp"

#include <bit>
#include <utility>

namespace motion_test {

namespace {

using dideve::memory::byte;
using dideve::memory::word;

// Every handler under its command byte.
constexpr std::pair<uint8_t, uint32_t> handlers[] = {
    {command::set_keep, 0x8027E0E8},
    {command::nothing, 0x8027DC7C},
    {command::halt, 0x8027DC84},
    {command::flags, 0x8027E39C},
    {command::jump, 0x8027E3F4},
    {command::jump_if_zero_result, 0x8027F840},
    {command::jump_unless_zero_result, 0x8027F898},
    {command::jump_on_flags, 0x8027F9DC},
    {command::jump_if_listed, 0x8027F8F0},
    {command::jump_unless_listed, 0x8027F960},
    {command::call_until_one, 0x8027E434},
    {command::tested_call, 0x8027E4BC},
    {command::tested_call_jump_nonzero, 0x8028051C},
    {command::tested_call_jump_zero, 0x80280590},
    {command::set_restart, 0x8027E0CC},
    {command::advance, 0x8027E2CC},
    {command::play_rest, 0x8027EC48},
    {command::play_to, 0x8027F240},
    {command::random_wait, 0x8027EC08},
    {command::wait_ground, 0x8027ECA4},
    {command::wait_landing, 0x8027ECDC},
    {command::state, 0x8027E5F8},
    {command::set_player_flags, 0x8027E618},
    {command::clear_player_flags, 0x8027E66C},
    {command::blend_defaults, 0x8027FA60},
    {command::cue, 0x8027F294},
    {command::blend, 0x8027E6C0},
    {command::timed, 0x8027EDA8},
    {command::timed_rest, 0x8027F720},
    {command::stop, 0x8027E5E4},
    {command::stop_horizontal, 0x8027F09C},
    {command::vertical, 0x8027F1E4},
    {command::own_velocity, 0x8027F0AC},
    {command::reference_velocity, 0x8027F3E0},
    {command::command_float, 0x8027F490},
    {command::turn, 0x8027FBEC},
    {command::contact, 0x8027FAE4},
    {command::no_contact, 0x8027FBDC},
    {command::play_words, 0x8027FC70},
    {command::rumble, 0x80280394},
    {command::pick, 0x8027F610},
    {command::leap, 0x8027FCE8},
    {command::meet, 0x80280604},
    {command::run, 0x80280808},
};

// Pose buffers of a player: channel A's work and source, B's, and the two
// targets' work buffers.
constexpr uint32_t pose_buffer_fields[] = {0x84, 0x88, 0xD8, 0xDC, 0x12C, 0x180};

} // namespace

// Byte 128 is the zero point: 0 gives -2, 192 gives 1 and 255 gives 1.984375. The byte is widened
// to a signed int before subtracting so that values below 128 come out negative.
float delta_value(uint8_t b) { return static_cast<float>(static_cast<int32_t>(b) - 128) / 64.0f; }

Script& Script::u8(uint8_t value) {
    bytes_.push_back(value);
    return *this;
}

// High byte first; the second cast drops the upper bits, so 0x1234 is appended as 0x12, 0x34.
Script& Script::u16(uint16_t value) {
    u8(static_cast<uint8_t>(value >> 8));
    return u8(static_cast<uint8_t>(value));
}

Script& Script::u32(uint32_t value) {
    u16(static_cast<uint16_t>(value >> 16));
    return u16(static_cast<uint16_t>(value));
}

// Appends the float's bit pattern, not its converted value: 1.0f becomes 3F 80 00 00.
Script& Script::f32(float value) { return u32(std::bit_cast<uint32_t>(value)); }

// Copies what has been appended so far; bytes added afterwards need another call.
void Script::plant(uint8_t* rdram) const {
    for (size_t i = 0; i < bytes_.size(); ++i)
        byte(rdram, address_ + static_cast<uint32_t>(i)) = bytes_[i];
}

MotionConsole::MotionConsole(std::vector<dideve_func_t*> test_functions) : FigureConsole(std::move(test_functions)) {
    // Masking off the top bit gives the entry index, so 0xAB fills entry 0x2B, at byte offset
    // 0xAC.
    for (const auto& [command_byte, handler] : handlers)
        word(command_table + 4 * (command_byte & 0x7Fu)) = handler;
    // The counter is wider than a byte because a uint8_t could never reach 256 to end the loop.
    for (uint32_t b = 0; b < 256; ++b)
        single(delta_table + 4 * b) = delta_value(static_cast<uint8_t>(b));
    dideve::memory::write_double_word(rdram(), least_fraction, std::bit_cast<uint64_t>(least_fraction_value));
    dideve::memory::write_double_word(rdram(), parallel_limit, std::bit_cast<uint64_t>(0.0001));
    word(0x802A9B74) = 2;
    for (uint32_t i = 0; i < prepared_players; ++i) {
        const uint32_t player = player_at(i);
        single(player + player_field::scale) = 1.0f;
        word(player + player_field::index) = i;
        // Six consecutive buffers per player keep poses from overlapping: player 1's third starts
        // (6 + 2) * 240 = 1920 bytes in. At 16 bytes a joint, each holds 15 joints.
        for (uint32_t b = 0; b < 6; ++b)
            word(player + pose_buffer_fields[b]) = pose_buffers + (6 * i + b) * pose_buffer_size;
    }
}

Pose MotionConsole::pose_at(uint32_t address, uint32_t joints) {
    Pose pose;
    for (uint32_t j = 0; j < joints; ++j)
        pose.push_back({single(address + 16 * j), single(address + 16 * j + 4), single(address + 16 * j + 8),
                        single(address + 16 * j + 12)});
    return pose;
}

// The pointer is read anew on each call, so the result follows a channel that has moved to another
// buffer.
Pose MotionConsole::shown_pose(uint32_t channel, uint32_t joints) {
    return pose_at(word(channel + field::pose), joints);
}

} // namespace motion_test
