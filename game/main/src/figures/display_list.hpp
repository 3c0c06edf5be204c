// Appending commands to a display list under construction: each command is
// two words written where a pointer word points, which then advances by 8.
// The frame's pointer word is the boot segment's; some routines append
// through a copy of it in their own frame and store it back at the end.
#pragma once

#include "../main_code.hpp"

#include <cstdint>
#include <span>

namespace main_segment {

struct Command {
    uint32_t w0;
    uint32_t w1;
};

inline constexpr uint32_t command_size = 8;

// The commands every pass repeats.
inline constexpr Command pipe_sync{0xE7000000, 0x00000000};
inline constexpr uint32_t call_list = 0xDE000000;
inline constexpr uint32_t load_model_view = 0xDA380003;
// Segment commands carry the segment number times 4 in their low half.
inline constexpr uint32_t set_segment = 0xDB060000;
inline constexpr uint32_t segment_matrices = 0x0B;
inline constexpr uint32_t segment_team_area = 0x0C;
inline constexpr uint32_t segment_skin_bank = 0x0D;
inline constexpr uint32_t segment_shared = 0x0E;
inline constexpr uint32_t segment_command(uint32_t segment) { return set_segment | (segment << 2); }

// The address of the frame's pointer word, as the boot segment gives it.
inline uint32_t frame_list_pointer(uint8_t* rdram, dideve_context* ctx) {
    func_8000F120(rdram, ctx);
    return low(ctx->r2);
}

inline void append_command(uint8_t* rdram, uint32_t pointer_word, uint32_t w0, uint32_t w1) {
    const uint32_t at = word(rdram, pointer_word);
    word(rdram, at) = w0;
    word(rdram, at + 4) = w1;
    word(rdram, pointer_word) = at + command_size;
}

inline void append_command(uint8_t* rdram, uint32_t pointer_word, Command command) {
    append_command(rdram, pointer_word, command.w0, command.w1);
}

inline void append_commands(uint8_t* rdram, uint32_t pointer_word, std::span<const Command> commands) {
    for (const Command& command : commands)
        append_command(rdram, pointer_word, command);
}

} // namespace main_segment
