// The boot segment's translated functions, by console address. Each takes
// console RAM and the register file; arguments and results are as the
// console code has them (a0-a3, stack from sp+0x10, v0).
#pragma once

#include <boot/audio_library.hpp>
#include <boot/console_libraries.hpp>
#include <boot/names.hpp>

#include <game_code.hpp>

#include <divederirid/context.hpp>

#include <cstdint>
#include <span>

#define BOOT_FUNCTION(name) void name(uint8_t* rdram, dideve_context* ctx)

extern "C" {
// Start-up and system threads.
BOOT_FUNCTION(dideve_entrypoint); // 0x80000400
BOOT_FUNCTION(boot_main);         // 0x80001230
BOOT_FUNCTION(idle_thread);       // 0x800012C4
BOOT_FUNCTION(sched_init);        // 0x80001388
BOOT_FUNCTION(sched_thread);      // 0x800014D0
BOOT_FUNCTION(func_800011E0);     // empty
BOOT_FUNCTION(func_800011E8);     // empty
BOOT_FUNCTION(func_800011F0);     // empty
BOOT_FUNCTION(func_800011F8);     // debug print wrapper
BOOT_FUNCTION(func_80001090);     // option parser
BOOT_FUNCTION(func_80014100);     // a0 arena layout

// The RCP scheduler.
BOOT_FUNCTION(gfx_swaps_off); // 0x80005F00
BOOT_FUNCTION(gfx_swaps_on);  // 0x80005F0C
BOOT_FUNCTION(func_80005EF0);
BOOT_FUNCTION(osCreateScheduler); // 0x80005F1C
BOOT_FUNCTION(osScAddClient);     // 0x80006044
BOOT_FUNCTION(func_8000609C);     // remove client
BOOT_FUNCTION(func_8000612C);     // command queue
BOOT_FUNCTION(__scMain);          // 0x80006134
BOOT_FUNCTION(__scHandleRetrace); // 0x80006244
BOOT_FUNCTION(__scHandleRSP);     // 0x80006344
BOOT_FUNCTION(func_8000646C);     // RDP done
BOOT_FUNCTION(__scTaskReady);     // 0x8000650C
BOOT_FUNCTION(gfx_swap);          // 0x80006560
BOOT_FUNCTION(func_80006640);     // append task
BOOT_FUNCTION(rsp_task_start);    // 0x80006698
BOOT_FUNCTION(func_80006798);     // yield request
BOOT_FUNCTION(func_800067D0);     // choose tasks

// Heaps.
BOOT_FUNCTION(func_80002390); // create
BOOT_FUNCTION(func_80002424); // create main heap
BOOT_FUNCTION(heap_init);     // 0x800024C4
BOOT_FUNCTION(func_80002560); // set error routine
BOOT_FUNCTION(func_80002570); // empty
BOOT_FUNCTION(func_80002578); // empty
BOOT_FUNCTION(heap_error);    // 0x80002580
BOOT_FUNCTION(heap_alloc);    // 0x800026A8
BOOT_FUNCTION(func_8000288C);
BOOT_FUNCTION(malloc_dideve); // 0x800028A8
BOOT_FUNCTION(func_800028CC);
BOOT_FUNCTION(func_800028F0); // free
BOOT_FUNCTION(func_80002AB0); // free into the main heap
BOOT_FUNCTION(func_80002AD4);
BOOT_FUNCTION(func_80002AF4);
BOOT_FUNCTION(func_80002B1C); // check
BOOT_FUNCTION(func_80002C64); // check the main heap

// ROM transfers and the file system.
BOOT_FUNCTION(dma_read); // 0x800016B8
BOOT_FUNCTION(fs_init);  // 0x800018E0
BOOT_FUNCTION(func_80001A04);
BOOT_FUNCTION(func_80001A28);
BOOT_FUNCTION(func_80001A68);
BOOT_FUNCTION(func_80001AAC);
BOOT_FUNCTION(func_80001B64);
BOOT_FUNCTION(func_80001C2C);
BOOT_FUNCTION(func_80001D9C);
BOOT_FUNCTION(func_80001DBC);
BOOT_FUNCTION(func_80001DE0);
BOOT_FUNCTION(func_80001EE8);
BOOT_FUNCTION(func_80001F80);
BOOT_FUNCTION(func_800020F4);
BOOT_FUNCTION(func_800020FC);
BOOT_FUNCTION(func_800022CC);

// Compressed file decoder.
BOOT_FUNCTION(func_8000E580);
BOOT_FUNCTION(func_8000E970);
BOOT_FUNCTION(func_8000EFA4);
BOOT_FUNCTION(func_8000EFC4);
BOOT_FUNCTION(func_8000F088);

// Main segment loading.
BOOT_FUNCTION(load_main_segment); // 0x80004970

// Controllers: start-up, the controller thread and the pad-read request.
BOOT_FUNCTION(cont_init);     // 0x80000780
BOOT_FUNCTION(cont_poll);     // 0x80000490, thread 8
BOOT_FUNCTION(func_80000450); // pad-read request per retrace
BOOT_FUNCTION(func_800031B0); // reply queues
BOOT_FUNCTION(func_8000102C); // all motors off

// Input decoding and device control.
BOOT_FUNCTION(func_80000A40); // port flags
BOOT_FUNCTION(func_80000A50); // last raw buttons
BOOT_FUNCTION(func_80000A64); // custom mapping of a port's player
BOOT_FUNCTION(func_80000AA8); // custom mapping n
BOOT_FUNCTION(func_80000ADC); // reset custom mapping n
BOOT_FUNCTION(func_80000B38); // custom mapping switch
BOOT_FUNCTION(func_80000B44); // input word of a port
BOOT_FUNCTION(func_80000CDC); // identity port-to-player map
BOOT_FUNCTION(func_80000D0C); // map a port to a player
BOOT_FUNCTION(func_80000D20); // first port of a player
BOOT_FUNCTION(func_80000D58); // player of a port
BOOT_FUNCTION(func_80000D6C); // input words of players 0 and 1
BOOT_FUNCTION(func_80000E08); // input words of players 2 and 3
BOOT_FUNCTION(func_80000EA8); // start and C-button summary
BOOT_FUNCTION(func_80001014); // 0
BOOT_FUNCTION(func_80001770); // device control
BOOT_FUNCTION(func_800017E8); // device 3
BOOT_FUNCTION(func_8000181C); // device 4
BOOT_FUNCTION(func_800018A8); // device 5

// Rumble.
BOOT_FUNCTION(func_80002C90); // rumble-pattern queue and thread
BOOT_FUNCTION(func_80002D00); // rumble tick per retrace
BOOT_FUNCTION(func_80002D48); // stop a channel's pattern
BOOT_FUNCTION(func_80002D68); // start a pattern
BOOT_FUNCTION(func_80002DE0); // rumble-pattern thread
BOOT_FUNCTION(func_80002F98); // rumble on
BOOT_FUNCTION(func_80002FA8); // final pattern, rumble off
BOOT_FUNCTION(func_800030E8); // motor request

// Controller Pak requests, run in the calling process.
BOOT_FUNCTION(func_80003224); // pak-usable byte of a port
BOOT_FUNCTION(func_80003234); // rumble or pak probe
BOOT_FUNCTION(func_80003394); // initialise pak
BOOT_FUNCTION(func_80003490); // probe port
BOOT_FUNCTION(func_8000358C); // repair pak identity
BOOT_FUNCTION(func_80003688); // create and write
BOOT_FUNCTION(func_80003794); // delete file
BOOT_FUNCTION(func_80003894); // write file
BOOT_FUNCTION(func_800039A0); // read file
BOOT_FUNCTION(func_80003AB4); // directory scan
BOOT_FUNCTION(func_80003BE0); // find file

// Controller Pak operations, run on the controller thread.
BOOT_FUNCTION(func_80003330);    // rumble or pak probe
BOOT_FUNCTION(pak_delete_file);  // 0x80003D08
BOOT_FUNCTION(func_80003D80);    // directory scan
BOOT_FUNCTION(pak_create_write); // 0x80003E04
BOOT_FUNCTION(pak_read_write_a); // 0x80003F0C, write
BOOT_FUNCTION(pak_read_write_b); // 0x80003FCC, read
BOOT_FUNCTION(func_800040DC);    // repair identity
BOOT_FUNCTION(pak_init);         // 0x8000412C
BOOT_FUNCTION(pak_find_file);    // 0x800041C8
BOOT_FUNCTION(pak_probe);        // 0x80004250
BOOT_FUNCTION(pak_num_files);    // 0x800043C8
BOOT_FUNCTION(pak_free_blocks);  // 0x8000443C
BOOT_FUNCTION(pak_file_state);   // 0x800044B4
BOOT_FUNCTION(func_8000469C);    // text to pak codes
BOOT_FUNCTION(func_800047B4);    // pak codes to text

// Frames and the camera.
BOOT_FUNCTION(func_8000F138);       // record the colour buffers
BOOT_FUNCTION(func_8000F170);       // frame index
BOOT_FUNCTION(gfx_set_color_clear); // 0x8000F17C
BOOT_FUNCTION(gfx_get_color_clear); // 0x8000F188
BOOT_FUNCTION(func_8000F194);       // frame prologue
BOOT_FUNCTION(gfx_build_frame);     // 0x8000F218
BOOT_FUNCTION(func_8000F66C);       // submit a frame
BOOT_FUNCTION(func_8000F704);       // a frame is done
BOOT_FUNCTION(func_8000F740);       // frames in flight + 99
BOOT_FUNCTION(func_8000F82C);       // select the main microcode
BOOT_FUNCTION(func_8000F83C);       // switch microcode
BOOT_FUNCTION(gfx_load_camera);     // 0x8000F990

// Display-list appends, queries, matrices, fills and small wrappers.
BOOT_FUNCTION(func_8000F120); // address of the scene head
BOOT_FUNCTION(func_8000F12C); // matrix area being built
BOOT_FUNCTION(func_8000F760); // call a display list
BOOT_FUNCTION(func_8000F79C); // set a segment
BOOT_FUNCTION(func_8000F7F8); // end the display list
BOOT_FUNCTION(func_8000FBA0); // word 0x8002B6E0
BOOT_FUNCTION(func_80010278); // load a model-view matrix
BOOT_FUNCTION(func_800100C0); // float matrix to fixed point
BOOT_FUNCTION(func_800102B8); // transpose a fixed-point matrix
BOOT_FUNCTION(func_800103C0); // fill a sprite's image
BOOT_FUNCTION(func_8001048C); // fill a sprite's image with alpha
BOOT_FUNCTION(func_80004928); // float arc cosine
BOOT_FUNCTION(func_80004948); // float arc sine

// Empty functions that game code calls.
BOOT_FUNCTION(func_80004900);
BOOT_FUNCTION(func_80004908);
BOOT_FUNCTION(func_80004910);
BOOT_FUNCTION(func_80004918);
BOOT_FUNCTION(func_80004920);
BOOT_FUNCTION(func_80004A70);
BOOT_FUNCTION(func_80004A78);
BOOT_FUNCTION(func_8000F758);
BOOT_FUNCTION(func_8000FAE0);
BOOT_FUNCTION(func_8000FAE8);
BOOT_FUNCTION(func_8000FAF0);
BOOT_FUNCTION(func_8000FAF8);
BOOT_FUNCTION(func_8000FB00);
BOOT_FUNCTION(func_8000FB08);
BOOT_FUNCTION(func_8000FB10);
BOOT_FUNCTION(func_8000FB18);
BOOT_FUNCTION(func_8000FB20);
BOOT_FUNCTION(func_8000FB28);
BOOT_FUNCTION(func_8000FB30);
BOOT_FUNCTION(func_8000FB38);
BOOT_FUNCTION(func_8000FB40);
BOOT_FUNCTION(func_8000FB48);
BOOT_FUNCTION(func_8000FB50);
BOOT_FUNCTION(func_8000FB58);
BOOT_FUNCTION(func_8000FB60);
BOOT_FUNCTION(func_8000FB68);
BOOT_FUNCTION(func_8000FB70);
BOOT_FUNCTION(func_8000FB78);
BOOT_FUNCTION(func_8000FB80);
BOOT_FUNCTION(func_8000FB88);
BOOT_FUNCTION(func_8000FB90);

// Sprites: the list walkers, one sprite, its texture strips and the
// render-state cache's setters.
BOOT_FUNCTION(sprites_draw_fg); // 0x80013DC4
BOOT_FUNCTION(sprites_draw_bg); // 0x80013F90
BOOT_FUNCTION(sprite_draw);     // 0x80013370
BOOT_FUNCTION(sprite_texrect);  // 0x80015EB0
BOOT_FUNCTION(func_80013020);   // render mode
BOOT_FUNCTION(func_800130DC);   // combine
BOOT_FUNCTION(func_800131B0);   // texture filter
BOOT_FUNCTION(func_80013234);   // cycle type
BOOT_FUNCTION(func_800132F4);   // primitive colour

// Software blits, fills and glyph copies into images.
BOOT_FUNCTION(func_8001288C); // paste a rectangle of one sprite's image into another's
BOOT_FUNCTION(func_800126D0); // paste a sprite's current cell
BOOT_FUNCTION(func_80012794); // paste a 4-bit rectangle between bare buffers
BOOT_FUNCTION(func_80012E4C); // fill a sprite's image with one byte
BOOT_FUNCTION(func_80012E8C); // copy one glyph into a sprite's image
BOOT_FUNCTION(func_8001057C); // RGBA16 <- masked RGBA16
BOOT_FUNCTION(func_800107B4); // RGBA16 <- masked CI8
BOOT_FUNCTION(func_800109F4); // RGBA16 <- CI4
BOOT_FUNCTION(func_80010B10); // RGBA16 <- masked CI4
BOOT_FUNCTION(func_80010D78); // RGBA16 <- I4
BOOT_FUNCTION(func_80010FA0); // RGBA16 <- IA8
BOOT_FUNCTION(func_800111AC); // masked RGBA16 <- RGBA16
BOOT_FUNCTION(func_800112FC); // masked RGBA16 <- masked RGBA16
BOOT_FUNCTION(func_80011600); // masked RGBA16 <- CI8
BOOT_FUNCTION(func_80011750); // masked RGBA16 <- masked CI8
BOOT_FUNCTION(func_80011A58); // masked RGBA16 <- CI4
BOOT_FUNCTION(func_80011BE0); // masked RGBA16 <- masked CI4
BOOT_FUNCTION(func_80011F10); // masked RGBA16 <- I4
BOOT_FUNCTION(func_800121F4); // masked RGBA16 <- IA8
BOOT_FUNCTION(func_800124D8); // CI4 <- CI4, palette indices remapped

// Image files and the image arenas.
BOOT_FUNCTION(func_8001410C); // apply the requested arena layout
BOOT_FUNCTION(func_80014714); // apply it again from the flow
BOOT_FUNCTION(func_800142D0); // load a file by index
BOOT_FUNCTION(func_80014318); // load a file by identifier
BOOT_FUNCTION(func_80014360); // load a file by name
BOOT_FUNCTION(func_800143A8); // load an open file into arena A
BOOT_FUNCTION(func_800144A4); // load a file by index
BOOT_FUNCTION(func_800144F0); // load a file by name
BOOT_FUNCTION(func_8001453C); // a blank image
BOOT_FUNCTION(func_800146E8); // 0
BOOT_FUNCTION(func_800146F0); // free an image block
BOOT_FUNCTION(func_80014734); // empty
BOOT_FUNCTION(func_80014898); // copy a file by index, without its header
BOOT_FUNCTION(func_80014938); // an image's pixels and palette by index
BOOT_FUNCTION(func_80014AB4); // copy a file by identifier, without its header
BOOT_FUNCTION(func_80014B54); // an image's pixels and palette by identifier

// The debug camera and the triangle normaliser.
BOOT_FUNCTION(func_8001473C); // triangle normaliser
BOOT_FUNCTION(func_80014CD0); // camera function
BOOT_FUNCTION(func_80014D64); // print the camera
BOOT_FUNCTION(func_80014EDC); // reset the camera
BOOT_FUNCTION(func_80014F7C); // steer: move the eye
BOOT_FUNCTION(func_80015208); // steer: orbit the target
BOOT_FUNCTION(func_80015614); // steer: fly in the camera's axes
BOOT_FUNCTION(func_800158C4); // steer: turn about the eye
BOOT_FUNCTION(func_80015B54); // per-frame controller routine

// Video mode and screen adjustment.
BOOT_FUNCTION(func_8000FBAC); // mode index for the TV type
BOOT_FUNCTION(func_8000FBC8); // apply a mode
BOOT_FUNCTION(func_8000FE44); // set a new mode
BOOT_FUNCTION(func_8000FF34); // read the size adjustment
BOOT_FUNCTION(func_8000FF50); // change the size adjustment
BOOT_FUNCTION(func_8000FFD4); // read the picture offset
BOOT_FUNCTION(func_8000FFF0); // change the picture offset

// Sound requests: the first copy of the layer, then the second.
BOOT_FUNCTION(sound_init);    // 0x80004A80
BOOT_FUNCTION(func_80004BF0); // play the loaded song
BOOT_FUNCTION(func_80004C44); // load a song
BOOT_FUNCTION(func_80004D58); // empty
BOOT_FUNCTION(func_80004D60); // stop by flags and wait
BOOT_FUNCTION(func_80004DE0); // stop songs and wait
BOOT_FUNCTION(func_80004E54); // stop effects and wait
BOOT_FUNCTION(func_80004EC8); // stop all, no wait
BOOT_FUNCTION(func_80004EE8); // play an effect of a bank
BOOT_FUNCTION(func_80004FAC); // play an effect by number
BOOT_FUNCTION(func_800050C4); // unload all banks
BOOT_FUNCTION(func_8000523C); // release a bank
BOOT_FUNCTION(func_80005318); // load a bank
BOOT_FUNCTION(func_80005620); // set the effects level
BOOT_FUNCTION(func_8000562C); // set the music level
BOOT_FUNCTION(func_800056D0); // set the spare level
BOOT_FUNCTION(func_800056DC); // set the category-5 level
BOOT_FUNCTION(func_800056E8); // effects level
BOOT_FUNCTION(func_800056F4); // music level
BOOT_FUNCTION(func_80005700); // spare level
BOOT_FUNCTION(func_8000570C); // category-5 level
BOOT_FUNCTION(func_80005718); // stop songs and wait
BOOT_FUNCTION(func_8000578C); // play the loaded song
BOOT_FUNCTION(func_800057E0); // load a song at a level
BOOT_FUNCTION(func_80005988); // empty
BOOT_FUNCTION(func_80005990); // stop effects and wait
BOOT_FUNCTION(func_80005A04); // stop all, no wait
BOOT_FUNCTION(func_80005A24); // play an effect by number
BOOT_FUNCTION(func_80005B40); // play a cue
BOOT_FUNCTION(func_80005D44); // load a bank
BOOT_FUNCTION(func_80005D60); // stop effects, release a bank
BOOT_FUNCTION(func_80005DE8); // unload all banks
BOOT_FUNCTION(func_80005E04); // set the effects level
BOOT_FUNCTION(func_80005E10); // set the music level
BOOT_FUNCTION(func_80005EB4); // set the spare level
BOOT_FUNCTION(func_80005EC0); // set the category-5 level
BOOT_FUNCTION(func_80005ECC); // effects level
BOOT_FUNCTION(func_80005ED8); // music level
BOOT_FUNCTION(func_80005EE4); // spare level
BOOT_FUNCTION(func_8000E500); // synthesizer main-bus pull
}

namespace boot {

// Where the boot segment lies in the ROM and in console RAM.
inline constexpr uint32_t section_rom = 0x1000;
inline constexpr uint32_t section_size = 0x2EC20;

// The boot section: its bounds and its function list, ascending by console
// address.
game_code::Section section();

} // namespace boot
