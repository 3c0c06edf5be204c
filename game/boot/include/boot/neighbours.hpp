// Functions of the game's other parts that the boot segment calls, as those
// parts declare them: the process manager of the main segment, the boot
// segment's image and sprite code and the audio library's music player.
#pragma once

#include <boot/music_player.hpp>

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

// Sprite lists: the per-frame walkers that draw the background and the
// foreground sprites; a0 = address of the display-list head word.
NEIGHBOUR_FUNCTION(sprites_draw_fg);     // 0x80013DC4
NEIGHBOUR_FUNCTION(sprites_draw_bg);     // 0x80013F90
}

namespace boot {
inline constexpr uint32_t process_dispatcher_entry = 0x80273D48;
inline constexpr uint32_t first_process_entry = 0x8024939C;
} // namespace boot
