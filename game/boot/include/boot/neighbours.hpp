// Functions of the game's other parts that the boot segment calls, as those
// parts declare them: the process manager of the main segment and the audio
// library's music player.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

#define NEIGHBOUR_FUNCTION(name) void name(uint8_t* rdram, dideve_context* ctx)

extern "C" {
// Main segment: process manager and its tables.
NEIGHBOUR_FUNCTION(process_dispatcher);  // 0x80273D48, thread 7
NEIGHBOUR_FUNCTION(process_sleep);       // 0x80273CCC, a0 ticks
NEIGHBOUR_FUNCTION(func_80273C00);       // per-retrace counter step
NEIGHBOUR_FUNCTION(func_802740D4);       // create a game process
NEIGHBOUR_FUNCTION(func_80276AC8);       // table set-up
NEIGHBOUR_FUNCTION(func_80278B7C);       // table set-up
NEIGHBOUR_FUNCTION(func_8027B2BC);       // draws the scene through the scene head

// The audio library's music player and its start-up.
NEIGHBOUR_FUNCTION(func_80006B3C);       // start-up from a configuration record
NEIGHBOUR_FUNCTION(MusSetMasterVolume);  // 0x80006DC4, a0 flags, a1 volume
NEIGHBOUR_FUNCTION(MusStartSong);        // 0x80006DF0, a0 song → handle
NEIGHBOUR_FUNCTION(func_800070F0);       // start an effect → handle
NEIGHBOUR_FUNCTION(func_80007208);       // stop channels by flags
NEIGHBOUR_FUNCTION(func_800072D4);       // channels sounding by flags
NEIGHBOUR_FUNCTION(func_80007354);       // stop a handle
NEIGHBOUR_FUNCTION(func_80007408);       // channels carrying a handle
NEIGHBOUR_FUNCTION(func_800076B4);       // prepare a pointer bank
NEIGHBOUR_FUNCTION(MusPtrBankSetCurrent); // 0x80007718
NEIGHBOUR_FUNCTION(func_8000787C);       // prepare an effect bank
NEIGHBOUR_FUNCTION(MusFxBankNumberOfEffects); // 0x80007900
NEIGHBOUR_FUNCTION(func_80007914);       // select an effect bank
NEIGHBOUR_FUNCTION(MusFxBankSetPtrBank); // 0x8000792C
}

namespace boot {
inline constexpr uint32_t process_dispatcher_entry = 0x80273D48;
inline constexpr uint32_t first_process_entry = 0x8024939C;
} // namespace boot
