// Functions of the game's other parts that the boot segment calls, as those
// parts declare them: the process manager of the main segment and the audio
// library's music player.
#pragma once

#include <boot/music_player.hpp>
#include <boot/names.hpp>

#include <divederirid/context.hpp>

#include <cstdint>

#define NEIGHBOUR_FUNCTION(name) void name(uint8_t* rdram, dideve_context* ctx)

extern "C" {
// Main segment: process manager and its tables.
NEIGHBOUR_FUNCTION(process_dispatcher); // 0x80273D48, thread 7
NEIGHBOUR_FUNCTION(process_sleep);      // 0x80273CCC, a0 ticks
NEIGHBOUR_FUNCTION(func_80273C00);      // per-retrace counter step
NEIGHBOUR_FUNCTION(func_802740D4);      // create a game process
NEIGHBOUR_FUNCTION(func_80276AC8);      // table set-up
NEIGHBOUR_FUNCTION(func_80278B7C);      // table set-up
NEIGHBOUR_FUNCTION(func_8027B2BC);      // draws the scene through the scene head
}

namespace boot {} // namespace boot
