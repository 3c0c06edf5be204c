// Functions of the game's other parts that the boot segment calls, as those
// parts declare them: the process manager of the main segment and the boot
// segment's controller, sound, frame and video code.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

#define NEIGHBOUR_FUNCTION(name) void name(uint8_t* rdram, dideve_context* ctx)

extern "C" {
// Main segment: process manager and its tables.
NEIGHBOUR_FUNCTION(process_sleep);       // 0x80273CCC, a0 ticks
NEIGHBOUR_FUNCTION(func_80273C00);       // per-retrace counter step
NEIGHBOUR_FUNCTION(func_802740D4);       // create a game process
NEIGHBOUR_FUNCTION(func_80276AC8);       // table set-up
NEIGHBOUR_FUNCTION(func_80278B7C);       // table set-up

// Controllers and rumble.
NEIGHBOUR_FUNCTION(cont_init);           // 0x80000780
NEIGHBOUR_FUNCTION(func_80000450);       // pad read request per retrace
NEIGHBOUR_FUNCTION(func_8000102C);       // all motors off
NEIGHBOUR_FUNCTION(func_80002C90);       // rumble-pattern queue and thread
NEIGHBOUR_FUNCTION(func_80002D00);       // rumble tick per retrace

// Sound.
NEIGHBOUR_FUNCTION(sound_init);          // 0x80004A80
NEIGHBOUR_FUNCTION(func_80005A04);       // stop all sound

// Frames and video mode.
NEIGHBOUR_FUNCTION(func_8000F138);       // record the colour buffers
NEIGHBOUR_FUNCTION(func_8000F704);       // a frame is done
NEIGHBOUR_FUNCTION(func_8000F740);       // frames in flight + 99
NEIGHBOUR_FUNCTION(func_8000FBAC);       // video mode index for the TV type
NEIGHBOUR_FUNCTION(func_8000FE44);       // set a video mode
}

namespace boot {
inline constexpr uint32_t process_dispatcher_entry = 0x80273D48;
inline constexpr uint32_t first_process_entry = 0x8024939C;
} // namespace boot
