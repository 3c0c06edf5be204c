// How the match's announcer and effect calls reach the sound layer: one
// func_8027BF6C call with bank, cue, volume, pan and a flags word at sp+0x10,
// from a small frame of the caller's own.
#pragma once

#include "../ovl_a_code.hpp"

namespace ovl_a {

// The caller's frame: the four home slots and the flags word.
inline constexpr uint32_t cue_frame_size = 0x18;

inline constexpr uint32_t centre_pan = 127;

// The draw the pickers that call only by chance make first.
inline constexpr uint32_t percent = 100;

// Flags words: bit 15 with a channel category in bits 7-10 (5 the
// announcer's channel, where one call sounds at a time), and a priority
// step in bits 0-6, the lower step winning.
inline constexpr uint32_t announcer_urgent = 0xE282;
inline constexpr uint32_t announcer_call = 0xE284;
inline constexpr uint32_t announcer_aside = 0xE286;
inline constexpr uint32_t announcer_chatter = 0xE28A;
inline constexpr uint32_t crowd_reaction = 0x808A;
inline constexpr uint32_t effect_first = 4;
inline constexpr uint32_t effect_plain = 6;

// Where a call sounds from and how.
struct Voice {
    uint32_t bank;
    uint32_t volume;
    uint32_t flags;
};

// A call chosen at random from a table of `choices` cue numbers in the
// overlay's data.
struct CallTable {
    uint32_t table;
    uint32_t choices;
};

// The arguments of func_8027BF6C for `cue`, with the flags word in the
// caller's open frame.
void set_call(uint8_t* rdram, dideve_context* ctx, const Voice& voice, uint32_t cue, uint32_t pan = centre_pan);

// Draws a call from `calls` and sets its arguments.
void set_drawn_call(uint8_t* rdram, dideve_context* ctx, const CallTable& calls, const Voice& voice);

} // namespace ovl_a
