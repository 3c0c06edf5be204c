// The main segment's translated functions, by console address. Each takes
// console RAM and the register file; arguments and results are as the
// console code has them (a0-a3, stack from sp+0x10, f12, v0 or f0).
#pragma once

#include <boot/functions.hpp>
#include <boot/names.hpp>

#include <divederirid/context.hpp>

#include <cstdint>
#include <span>

#define MAIN_FUNCTION(name) void name(uint8_t* rdram, dideve_context* ctx)

extern "C" {
// Process manager.
MAIN_FUNCTION(func_80273C00);      // retrace hook
MAIN_FUNCTION(func_80273CC0);      // the frame's buffer index
MAIN_FUNCTION(process_sleep);      // 0x80273CCC, a0 ticks
MAIN_FUNCTION(func_80273D04);      // exit
MAIN_FUNCTION(process_dispatcher); // 0x80273D48, thread 7
MAIN_FUNCTION(func_80274CB0);      // suspend self
MAIN_FUNCTION(func_80274D24);      // suspend all others
MAIN_FUNCTION(func_80274D68);      // resume one
MAIN_FUNCTION(func_80274DA4);      // resume all
MAIN_FUNCTION(func_80275398);      // suspend by selection
MAIN_FUNCTION(func_80275418);      // resume by selection
MAIN_FUNCTION(func_802741B0);      // display switch
MAIN_FUNCTION(func_802756B0);      // add a pre-walk frame hook
MAIN_FUNCTION(func_80275760);      // run the pre-walk hooks
MAIN_FUNCTION(func_802757A0);      // run the post-walk hooks
MAIN_FUNCTION(func_802757E0);      // note a word
MAIN_FUNCTION(func_8027C8F0);      // empty
MAIN_FUNCTION(func_8027C908);      // empty, after the sprite step

// Process creation and killing.
MAIN_FUNCTION(func_802740D4); // create at the head, 0x800-byte stack
MAIN_FUNCTION(func_80274118); // create at the head, 0x400-byte stack
MAIN_FUNCTION(func_80274160); // create after the current process
MAIN_FUNCTION(func_80274230); // record allocation mode
MAIN_FUNCTION(func_8027427C); // creation core, head placement
MAIN_FUNCTION(func_80274500); // creation core, after the current process
MAIN_FUNCTION(process_kill);  // a0 record, a1 reason
MAIN_FUNCTION(func_80275058); // kill by selection
MAIN_FUNCTION(func_802749A4); // kill by selection, no callbacks, self included
MAIN_FUNCTION(func_80274DD4); // find by selection
MAIN_FUNCTION(func_802754A0); // set a walk priority
MAIN_FUNCTION(func_802754E0); // end-of-frame re-sort
MAIN_FUNCTION(func_80275690); // re-sort comparator
MAIN_FUNCTION(func_80275630); // drain the record pool

// Random numbers and fades.
MAIN_FUNCTION(rand_mod);          // a0 = n: a number below n
MAIN_FUNCTION(func_8027BAB8);     // start a fade
MAIN_FUNCTION(func_8027BB48);     // full brightness in one frame
MAIN_FUNCTION(fade_set_a8000228); // black in one frame

// Sound banks and cues.
MAIN_FUNCTION(func_8027BDC4); // load a bank
MAIN_FUNCTION(func_8027BF50); // load a bank, forwarded
MAIN_FUNCTION(func_8027BCF4); // unload a bank
MAIN_FUNCTION(func_8027C234); // unload all
MAIN_FUNCTION(func_8027BC80); // unload all, v0 = 0
MAIN_FUNCTION(func_8027C2E8); // reset the bank number
MAIN_FUNCTION(func_8027BF6C); // play a cue
MAIN_FUNCTION(func_8027C424); // stop everything and wait
MAIN_FUNCTION(func_8027C4B4); // stop the music when a0 bit 0 is set
MAIN_FUNCTION(func_8027C3A4); // empty, v0 = 0
MAIN_FUNCTION(func_8027C41C); // empty, v0 = 0
MAIN_FUNCTION(func_8027C4AC); // empty, v0 = 0
MAIN_FUNCTION(func_8027C564); // empty, v0 = 0

// Sprite lists.
MAIN_FUNCTION(func_8027785C); // image sprite
MAIN_FUNCTION(func_80277944); // create a sprite in the depth list
MAIN_FUNCTION(func_80277CEC); // unlink a node from a list
MAIN_FUNCTION(func_80277D6C); // free an unlinked node
MAIN_FUNCTION(func_80277DE0); // delete one sprite
MAIN_FUNCTION(func_80277F4C); // delete a list's sprites by tag
MAIN_FUNCTION(func_80278088); // delete by tag
MAIN_FUNCTION(func_802782D0); // delete by data word
MAIN_FUNCTION(func_80278504); // delete all
MAIN_FUNCTION(func_802787A8); // hide one
MAIN_FUNCTION(func_802788A0); // show one
MAIN_FUNCTION(func_802787C8); // hide all
MAIN_FUNCTION(func_802788C4); // show all
MAIN_FUNCTION(func_80278820); // hide by tag
MAIN_FUNCTION(func_80278924); // show by tag
MAIN_FUNCTION(func_80278CB8); // is the sprite listed
MAIN_FUNCTION(func_802776EC); // make sure the pool holds a node
MAIN_FUNCTION(func_80278B7C); // start-up
MAIN_FUNCTION(func_802789DC); // per-frame motion step
MAIN_FUNCTION(func_80276FE8); // target test of one sprite
MAIN_FUNCTION(func_8027C8C0); // free an owned data block
MAIN_FUNCTION(func_80278D10); // sprite over a blank image
MAIN_FUNCTION(func_8027C5E0); // sprite script runner, a process

// Text printing.
MAIN_FUNCTION(func_80279670); // position
MAIN_FUNCTION(func_802796A4); // font
MAIN_FUNCTION(func_80279748); // owner
MAIN_FUNCTION(func_802796EC); // colour
MAIN_FUNCTION(func_80279704); // transparency switch
MAIN_FUNCTION(func_80279710); // justification
MAIN_FUNCTION(func_80279730); // glyph step, f12
MAIN_FUNCTION(func_8027A374); // print a line
MAIN_FUNCTION(func_80279B28); // width at scale
MAIN_FUNCTION(func_80279C68); // width of a line
MAIN_FUNCTION(func_8027990C); // apply an escape code
MAIN_FUNCTION(func_8027A994); // render a line into its sprite
MAIN_FUNCTION(func_8027951C); // a font's line height
MAIN_FUNCTION(func_80279428); // find a font
MAIN_FUNCTION(func_80279100); // register a font
MAIN_FUNCTION(func_8027920C); // unregister a font
MAIN_FUNCTION(func_8027955C); // free every font
MAIN_FUNCTION(func_80279EB0); // delete a text
MAIN_FUNCTION(func_8027A010); // delete texts by owner
MAIN_FUNCTION(func_8027A10C); // delete every text
MAIN_FUNCTION(func_8027A808); // recolour a text
MAIN_FUNCTION(func_8027A1DC); // recolour a text
MAIN_FUNCTION(func_8027A840); // hide a text
MAIN_FUNCTION(func_8027A918); // show a text
MAIN_FUNCTION(func_8027A884); // hide by tag
MAIN_FUNCTION(func_8027A8CC); // show by tag
MAIN_FUNCTION(func_8027A960); // a text's sprite

// Image cache.
MAIN_FUNCTION(func_80275BCC); // acquire
MAIN_FUNCTION(func_802765A4); // blank image
MAIN_FUNCTION(func_80275F34); // release
MAIN_FUNCTION(func_80275FC0); // collection step
MAIN_FUNCTION(func_8027635C); // lock
MAIN_FUNCTION(func_8027641C); // unlock
MAIN_FUNCTION(func_802763AC); // lock by key
MAIN_FUNCTION(func_80276478); // unlock by key
MAIN_FUNCTION(func_80276308); // maintenance
MAIN_FUNCTION(func_80276810); // forget every image
MAIN_FUNCTION(func_802768A4); // drop every unlocked image
MAIN_FUNCTION(func_80276970); // unlock and drop every locked image
MAIN_FUNCTION(func_80275800); // one-at-a-time records

// Background sprites, draw hooks and the checksum.
MAIN_FUNCTION(func_8027B528); // background image sprite
MAIN_FUNCTION(func_8027B584); // create a background sprite
MAIN_FUNCTION(func_8027B7E0); // delete a background sprite
MAIN_FUNCTION(func_8027B820); // delete background sprites by tag
MAIN_FUNCTION(func_8027B84C); // delete every background sprite
MAIN_FUNCTION(func_8027ACF0); // add a draw hook
MAIN_FUNCTION(func_8027AF60); // remove a draw hook
MAIN_FUNCTION(func_8027B0DC); // remove hooks by tag
MAIN_FUNCTION(func_8027B238); // disable hooks by tag
MAIN_FUNCTION(func_8027B318); // disable every hook
MAIN_FUNCTION(func_8027B348); // enable every hook
MAIN_FUNCTION(func_8027B2BC); // run the hooks
MAIN_FUNCTION(func_8027B1CC); // every hook to the pool
MAIN_FUNCTION(func_8027B37C); // free the pool
MAIN_FUNCTION(func_8027B400); // CRC of a buffer

// Switch words and switch callbacks.
MAIN_FUNCTION(func_80276AC8); // start-up
MAIN_FUNCTION(func_80276CE0); // poll
MAIN_FUNCTION(func_80276BC0); // player callback pass
MAIN_FUNCTION(func_80276C50); // system callback pass
MAIN_FUNCTION(func_80276A50); // set a player handler
MAIN_FUNCTION(func_80276A6C); // set a system handler
MAIN_FUNCTION(func_80276ED8); // player word
MAIN_FUNCTION(func_80276F08); // player presses
MAIN_FUNCTION(func_80276ECC); // raw switch bytes
MAIN_FUNCTION(func_80276EF8); // system word
MAIN_FUNCTION(func_80276F20); // system presses
MAIN_FUNCTION(func_80276EE8); // poll marker
MAIN_FUNCTION(func_80276FD8); // the empty handler
MAIN_FUNCTION(func_80276FE0); // empty

// Face images and team texture sets.
MAIN_FUNCTION(func_802710F8); // load face images into the four buffers
MAIN_FUNCTION(func_80270F60); // the display-list pair routine
MAIN_FUNCTION(func_80256580); // a side's uniform textures and jersey numbers
MAIN_FUNCTION(func_80256850); // a match's textures
MAIN_FUNCTION(func_80256970); // texture segments of a side and skin bank

// Player draw records and skeleton matrices.
MAIN_FUNCTION(func_8025484C); // skeleton matrices
MAIN_FUNCTION(func_80255180); // per-player draw callback
MAIN_FUNCTION(func_80255718); // single-player variant
MAIN_FUNCTION(func_802556E4); // decal callback
MAIN_FUNCTION(func_802556DC); // empty
MAIN_FUNCTION(func_80256358); // empty
MAIN_FUNCTION(func_8027307C); // empty

// Player model display lists and their render-state callbacks.
MAIN_FUNCTION(func_8027139C); // every player pass
MAIN_FUNCTION(func_80273084); // decal pass
MAIN_FUNCTION(func_802710F0); // nothing
MAIN_FUNCTION(func_802711BC); // combine mode A
MAIN_FUNCTION(func_80271210); // combine mode B
MAIN_FUNCTION(func_80271264); // back-face culling off
MAIN_FUNCTION(func_8027128C); // back-face culling on
MAIN_FUNCTION(func_802712B8); // culling off, combine mode A
MAIN_FUNCTION(func_80271324); // culling on, combine mode B

// Player shadows.
MAIN_FUNCTION(func_802558F8); // shadow textures and matrix for a match
MAIN_FUNCTION(func_80255970); // the frame's shadow state
MAIN_FUNCTION(func_80255E58); // one player's shadow

// Match drawing helpers.
MAIN_FUNCTION(func_80256360); // the ball
MAIN_FUNCTION(func_80273594); // flat quad
MAIN_FUNCTION(func_80273754); // next matrix of ring pool A
MAIN_FUNCTION(func_8027382C); // next matrix of ring pool B
MAIN_FUNCTION(func_802737B0); // acquire the nine images
MAIN_FUNCTION(func_8027387C); // two-layer texture load of one of them
MAIN_FUNCTION(func_80273530); // four fixed image loads
MAIN_FUNCTION(func_80273730); // one fixed file load
MAIN_FUNCTION(func_80256A00); // the two glyph sprites again

// Animation file and cache.
MAIN_FUNCTION(func_8027C9AC); // open the animation file and load its directory
MAIN_FUNCTION(func_8027C970); // close the animation file
MAIN_FUNCTION(func_8027C910); // free the directory and reset the cache
MAIN_FUNCTION(func_8027DD2C); // reset the cache
MAIN_FUNCTION(func_8027DC98); // the file heap's report callback
MAIN_FUNCTION(func_8027DDC4); // find or load an animation block
MAIN_FUNCTION(func_8027E054); // release a channel's block
MAIN_FUNCTION(func_8027E11C); // set a channel's animation

// Motion sequencer.
MAIN_FUNCTION(func_8027CB0C); // start a script on channel A, stop B
MAIN_FUNCTION(func_8027CB98); // start a script on channel A
MAIN_FUNCTION(func_8027CC10); // start a script on channel B
MAIN_FUNCTION(func_8027CCA0); // per-frame tick of a player
MAIN_FUNCTION(func_8027CCE0); // one tick of one channel
MAIN_FUNCTION(func_8027CE10); // frame step
MAIN_FUNCTION(func_8027D138); // place a follower relative to its leader

// Pose blending and timed playback.
MAIN_FUNCTION(func_8027E6C0); // blend command
MAIN_FUNCTION(func_8027D2B0); // blend step
MAIN_FUNCTION(func_8027EDA8); // timed playback over a time
MAIN_FUNCTION(func_8027F720); // timed playback of the remaining frames
MAIN_FUNCTION(func_8027D56C); // timed-playback step

// Sequencer control and animation commands.
MAIN_FUNCTION(func_8027DC7C); // nothing
MAIN_FUNCTION(func_8027DC84); // halt
MAIN_FUNCTION(func_8027E39C); // flags
MAIN_FUNCTION(func_8027E3F4); // jump
MAIN_FUNCTION(func_8027F840); // jump if the last tested call returned 0
MAIN_FUNCTION(func_8027F898); // jump unless the last tested call returned 0
MAIN_FUNCTION(func_8027F9DC); // jump on flags
MAIN_FUNCTION(func_8027F8F0); // jump if the animation is listed
MAIN_FUNCTION(func_8027F960); // jump unless the animation is listed
MAIN_FUNCTION(func_8027E434); // call until it returns 1
MAIN_FUNCTION(func_8027E4BC); // tested call
MAIN_FUNCTION(func_8028051C); // tested call, jump on nonzero
MAIN_FUNCTION(func_80280590); // tested call, jump on zero
MAIN_FUNCTION(func_8027E0CC); // set the animation with restart
MAIN_FUNCTION(func_8027E0E8); // set the animation, keep by the command byte
MAIN_FUNCTION(func_8027E2CC); // advance frames
MAIN_FUNCTION(func_8027EC48); // play the rest of the animation
MAIN_FUNCTION(func_8027F240); // play up to a frame
MAIN_FUNCTION(func_8027EC08); // random wait
MAIN_FUNCTION(func_8027ECA4); // wait for the ground
MAIN_FUNCTION(func_8027ECDC); // wait for the landing
MAIN_FUNCTION(func_8027E5F8); // motion state
MAIN_FUNCTION(func_8027E618); // set player flags
MAIN_FUNCTION(func_8027E66C); // clear player flags
MAIN_FUNCTION(func_8027FA60); // blend defaults
MAIN_FUNCTION(func_8027F294); // sound cue

// Sequencer movement and match-effect commands.
MAIN_FUNCTION(func_8027E5E4); // stop
MAIN_FUNCTION(func_8027F09C); // stop horizontally
MAIN_FUNCTION(func_8027F1E4); // vertical velocity
MAIN_FUNCTION(func_8027F0AC); // velocity in the player's own frame
MAIN_FUNCTION(func_8027F3E0); // velocity along the reference player's facing
MAIN_FUNCTION(func_8027F490); // the command float
MAIN_FUNCTION(func_8027FBEC); // turn
MAIN_FUNCTION(func_8027FAE4); // contact parameters
MAIN_FUNCTION(func_8027FBDC); // no contact
MAIN_FUNCTION(func_8027FC70); // play words
MAIN_FUNCTION(func_80280394); // rumble
MAIN_FUNCTION(func_8027F610); // random pick command
MAIN_FUNCTION(func_8027F554); // random pick, a0 = list
MAIN_FUNCTION(func_8027FCE8); // leap toward a joint of another player
MAIN_FUNCTION(func_80280604); // meet the moving point
MAIN_FUNCTION(func_80280808); // head for the run point

// Rotation and pose math.
MAIN_FUNCTION(func_80280C54); // quaternion product
MAIN_FUNCTION(func_80280D58); // quaternion interpolation
MAIN_FUNCTION(func_80281CB4); // quaternion to rotation
MAIN_FUNCTION(func_80281D84); // 3x4 matrix product
MAIN_FUNCTION(func_80281B4C); // rotation about x
MAIN_FUNCTION(func_80281BC0); // rotation about y
MAIN_FUNCTION(func_80281C30); // rotation about z
MAIN_FUNCTION(func_8028189C); // sine, f12 radians
MAIN_FUNCTION(func_80281348); // arc sine, radians
MAIN_FUNCTION(func_80281460); // arc cosine, radians
MAIN_FUNCTION(func_802811EC); // arc sine in game units
MAIN_FUNCTION(func_80281324); // arc cosine in game units
MAIN_FUNCTION(func_8028092C); // heading from one point to another
MAIN_FUNCTION(func_802809BC); // halfway angle
MAIN_FUNCTION(func_8028154C); // vector length over w
MAIN_FUNCTION(func_80281490); // normalise a vector
MAIN_FUNCTION(func_802814D8); // cross product
MAIN_FUNCTION(func_8028157C); // determinant
MAIN_FUNCTION(func_80280A10); // skeleton evaluation

// Options block, option defaults and rule values.
MAIN_FUNCTION(func_8025F1CC); // a rule field as stored
MAIN_FUNCTION(func_8025EFB4); // read an option item
MAIN_FUNCTION(func_8025F028); // write an option item
MAIN_FUNCTION(func_8025F2A4); // write a rule field
MAIN_FUNCTION(func_8025EE30); // default rule halfword into a record
MAIN_FUNCTION(func_8025EEA8); // reset and apply the option items
MAIN_FUNCTION(func_8025F098); // rule value
MAIN_FUNCTION(func_8025F3A0); // address of the default option items
MAIN_FUNCTION(func_8025F3AC); // address of the default rule halfword
MAIN_FUNCTION(func_8025F3B8); // address of the option items
MAIN_FUNCTION(func_8025F3C4); // load and apply option items
MAIN_FUNCTION(func_8025F494); // load a rule halfword
MAIN_FUNCTION(func_8025F4F8); // address of a rule halfword

// Shared menu services.
MAIN_FUNCTION(func_8025A19C); // register the menu fonts
MAIN_FUNCTION(func_8025A21C); // unregister the menu fonts
MAIN_FUNCTION(func_8025A40C); // start the idle countdown
MAIN_FUNCTION(func_8025A344); // the idle countdown process
MAIN_FUNCTION(func_8025A454); // restart the idle countdown
MAIN_FUNCTION(func_8025A464); // is the idle countdown running
MAIN_FUNCTION(func_8025A3EC); // stop the idle countdown
MAIN_FUNCTION(func_8025A26C); // rule record of the game mode
MAIN_FUNCTION(func_8025BF0C); // panel state and instant-open request
MAIN_FUNCTION(func_8025A0C8); // the game mode menu's restart process
MAIN_FUNCTION(func_8025A17C); // the submenu-open flag
MAIN_FUNCTION(func_8025A188); // set the submenu-open flag
MAIN_FUNCTION(func_8025A2A8); // the select flash
MAIN_FUNCTION(func_80259CE0); // the button legend process
MAIN_FUNCTION(func_80259CB4); // clear the button legend
MAIN_FUNCTION(func_8025A194); // empty, the no-op process
MAIN_FUNCTION(func_80258B14); // empty

// Screen wipe.
MAIN_FUNCTION(func_80261CA0); // does the wipe state equal a0
MAIN_FUNCTION(func_80261CB4); // close the wipe and wait
MAIN_FUNCTION(func_80261DD4); // open the wipe, a0 = wait
MAIN_FUNCTION(func_80261EBC); // build the four wipe sprites
MAIN_FUNCTION(func_8026208C); // delete the wipe sprites
MAIN_FUNCTION(func_802620E8); // delete the wipe sprites, wipe open
MAIN_FUNCTION(func_80262154); // the wipe process

// Options strip.
MAIN_FUNCTION(func_8025B2C0); // the strip process
MAIN_FUNCTION(func_8025BD10); // the panel process
MAIN_FUNCTION(func_8025BF44); // crop texts to the strip's window
MAIN_FUNCTION(func_8025BF00); // the panel state

// Drop-downs of the options strip, button maps and controller screens.
MAIN_FUNCTION(func_8025C0E0); // the rule settings drop-down
MAIN_FUNCTION(func_8025C924); // the rule value picker
MAIN_FUNCTION(func_8025CCE0); // the sound levels drop-down
MAIN_FUNCTION(func_8025D4CC); // the screen adjust drop-down
MAIN_FUNCTION(func_8025DC24); // the picture size adjuster
MAIN_FUNCTION(func_8025DF0C); // the picture position adjuster
MAIN_FUNCTION(func_8025E1EC); // the controller options drop-down
MAIN_FUNCTION(func_8025F560); // the controller configuration wrapper
MAIN_FUNCTION(func_8025F6DC); // the controller select
MAIN_FUNCTION(func_8025FE14); // the button configuration screen
MAIN_FUNCTION(func_80260620); // the buttons that produce an action
MAIN_FUNCTION(func_802605EC); // clear a button map
MAIN_FUNCTION(func_80260694); // write an action into a button map
MAIN_FUNCTION(func_802606F8); // count the buttons of a mask
MAIN_FUNCTION(func_80260730); // the last button of a mask
MAIN_FUNCTION(func_80260768); // a centred row of button pictures

// Controller Pak check and game mode menu.
MAIN_FUNCTION(func_8025B08C); // the Controller Pak check
MAIN_FUNCTION(func_8025AA3C); // the damaged-pak dialog
MAIN_FUNCTION(func_8025A488); // the unusable-pak dialog
MAIN_FUNCTION(func_8025AE64); // the no-pak notice
MAIN_FUNCTION(func_80256AA0); // the game mode menu
}

namespace main_segment {

// Where the main segment lies in the ROM and in console RAM.
inline constexpr uint32_t section_rom = boot::main_segment_rom;
inline constexpr uint32_t section_size = boot::main_segment_image_size;

// The main section: its bounds and its function list, ascending by console
// address. Functions that the game reaches only by name (process_kill,
// rand_mod and fade_set_a8000228) have no address to list.
game_code::Section section();

} // namespace main_segment
