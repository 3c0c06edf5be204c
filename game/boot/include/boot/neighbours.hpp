// Functions of the game's other parts that the boot segment calls, as those
// parts declare them: the process manager of the main segment and the boot
// segment's controller, sound, frame and video code; also the boot segment's
// functions that the main segment's engine calls.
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

// Controllers and rumble.
NEIGHBOUR_FUNCTION(cont_init);           // 0x80000780
NEIGHBOUR_FUNCTION(func_80000450);       // pad read request per retrace
NEIGHBOUR_FUNCTION(func_8000102C);       // all motors off
NEIGHBOUR_FUNCTION(func_80002C90);       // rumble-pattern queue and thread
NEIGHBOUR_FUNCTION(func_80002D00);       // rumble tick per retrace

// Sound.
NEIGHBOUR_FUNCTION(sound_init);          // 0x80004A80
NEIGHBOUR_FUNCTION(func_80005A04);       // stop all sound
NEIGHBOUR_FUNCTION(func_80005D44);       // load a bank from three file names
NEIGHBOUR_FUNCTION(func_80005D60);       // stop the effects and release one bank
NEIGHBOUR_FUNCTION(func_80005DE8);       // stop everything and release every bank
NEIGHBOUR_FUNCTION(func_80005B40);       // start an effect
NEIGHBOUR_FUNCTION(func_800057E0);       // load a song
NEIGHBOUR_FUNCTION(func_8000578C);       // start the song last loaded
NEIGHBOUR_FUNCTION(func_80005990);       // stop the effects and wait
NEIGHBOUR_FUNCTION(func_80005718);       // stop the music and wait

// Controller requests and the debug print of game formats.
NEIGHBOUR_FUNCTION(func_80001770);       // device-control request
NEIGHBOUR_FUNCTION(func_80000D20);       // v0 = the port assigned to controller a0, or -1
NEIGHBOUR_FUNCTION(func_80002D68);       // post a rumble request: a0 = port, a1 = value

// Images: the image heap, pixel fills and glyph copies.
NEIGHBOUR_FUNCTION(func_800144A4);       // load a file-table image
NEIGHBOUR_FUNCTION(func_8001453C);       // allocate a blank image
NEIGHBOUR_FUNCTION(func_800146F0);       // free an image's data
NEIGHBOUR_FUNCTION(func_80014714);       // reset the image heap
NEIGHBOUR_FUNCTION(func_80012E4C);       // fill a sprite's image with one byte
NEIGHBOUR_FUNCTION(func_80012E8C);       // copy one glyph into a sprite's image
NEIGHBOUR_FUNCTION(func_80012794);       // paste a 4-bit rectangle between bare buffers
NEIGHBOUR_FUNCTION(func_80014898);       // copy a file by number, without its header
NEIGHBOUR_FUNCTION(func_80014AB4);       // copy an image by id, without its header
NEIGHBOUR_FUNCTION(func_80014B54);       // an image's 4-bit pixels and its palette by id

// Frames and video mode.
NEIGHBOUR_FUNCTION(func_8000F138);       // record the colour buffers
NEIGHBOUR_FUNCTION(func_8000F704);       // a frame is done
NEIGHBOUR_FUNCTION(func_8000F740);       // frames in flight + 99
NEIGHBOUR_FUNCTION(func_8000FBAC);       // video mode index for the TV type
NEIGHBOUR_FUNCTION(func_8000FE44);       // set a video mode
NEIGHBOUR_FUNCTION(gfx_build_frame);     // 0x8000F218; builds the frame, v0 its task
NEIGHBOUR_FUNCTION(func_8000F66C);       // offers a built frame to the scheduler
NEIGHBOUR_FUNCTION(func_8000F170);       // the double-buffer index

// Display-list appends and the matrix conversion.
NEIGHBOUR_FUNCTION(func_8000F120);       // v0 = the address of the display-list pointer word
NEIGHBOUR_FUNCTION(func_8000F760);       // call a display list
NEIGHBOUR_FUNCTION(func_8000F79C);       // set a segment
NEIGHBOUR_FUNCTION(func_80010278);       // load a model-view matrix
NEIGHBOUR_FUNCTION(func_800100C0);       // 3x4 float matrix to a transposed fixed-point one
}

namespace boot {
inline constexpr uint32_t process_dispatcher_entry = 0x80273D48;
inline constexpr uint32_t first_process_entry = 0x8024939C;
} // namespace boot
