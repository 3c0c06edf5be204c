// The entry points of the game's music and sound-effect player that the
// sound layer, the player's start-up and the synthesizer call. Console
// calling convention.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

#define MUSIC_FUNCTION(name) void name(uint8_t* rdram, dideve_context* ctx)

extern "C" {
// Requests of the sound layer.
MUSIC_FUNCTION(MusSetMasterVolume);       // 0x80006DC4, a0 kind flags, a1 volume
MUSIC_FUNCTION(MusStartSong);             // 0x80006DF0, a0 song → handle
MUSIC_FUNCTION(func_800070F0);            // start an effect → handle
MUSIC_FUNCTION(func_80007208);            // stop channels by flags
MUSIC_FUNCTION(func_800072D4);            // channels sounding by flags
MUSIC_FUNCTION(func_80007354);            // stop a handle
MUSIC_FUNCTION(func_80007408);            // channels carrying a handle
MUSIC_FUNCTION(func_800076B4);            // a0 pointer bank, a1 ROM address of its wave bank
MUSIC_FUNCTION(MusPtrBankSetCurrent);     // 0x80007718
MUSIC_FUNCTION(func_8000787C);            // a0 effect bank
MUSIC_FUNCTION(MusFxBankNumberOfEffects); // 0x80007900
MUSIC_FUNCTION(func_80007914);            // select an effect bank
MUSIC_FUNCTION(MusFxBankSetPtrBank);      // 0x8000792C

// Routines of the player's start-up and of the synthesizer.
MUSIC_FUNCTION(func_80007A30); // a0 message-queue length
MUSIC_FUNCTION(func_8000AF30); // a0 scheduler record
MUSIC_FUNCTION(func_8000903C); // a0 channel: reset
MUSIC_FUNCTION(func_80007BAC); // a0 player: per-frame handler, v0 microseconds to its next call
}

#undef MUSIC_FUNCTION

namespace boot {
inline constexpr uint32_t music_player_handler = 0x80007BAC;
} // namespace boot
