// Product hooks and console-OS calls that the main segment's engine makes,
// besides those the boot segment declares. The thread hooks take the register
// file; the others take native arguments as their owners define them.
#pragma once

#include <boot/runtime_calls.hpp>

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
// v0 = the video line the beam is on.
void osViGetCurrentLine_dideve(uint8_t* rdram, dideve_context* ctx);

// The product's replacements of the thread calls: destroy (a0 = thread, 0 =
// own; destroying oneself does not return) and the state query (4: no host
// context left or the caller's own, 8: waiting on a queue, 2: ready, 1:
// stopped).
void quarn_osDestroyThread(uint8_t* rdram, dideve_context* ctx);
int32_t quarn_libultra_thread_state(uint8_t* rdram, int32_t thread);

// At the top of every dispatcher pass: the replay and pause hold, then the
// save-state requests (which may rewrite console RAM and the register file);
// after them, whether a waiting load holds the pass's frame build.
void quarn_replay_gate(uint8_t* rdram);
void quarn_savestate_tick(uint8_t* rdram, dideve_context* ctx);
bool quarn_savestate_holds_frames();
// As a logic frame begins, before it reads the switches' edges, and once
// it has finished; and after each poll of the switches, which may rewrite
// the edges it found.
void quarn_logic_frame_begins(uint8_t* rdram);
void quarn_logic_frame_ends(uint8_t* rdram);
void quarn_switch_polled(uint8_t* rdram);

// The picture to draw for an image id: controller-button pictures may come
// back as the same button of the controller family in use (`owner_kind` 1:
// the controller last given to the glyph rows, 0: the one owning the menu).
uint32_t quarn_glyph_id(uint8_t* rdram, uint32_t image_id, uint32_t owner_kind);
// The controller whose button pictures the glyph rows drawn next show.
void quarn_glyph_owner(int32_t controller);

// Player drawing. The flags word of a player record, with bit 1 set for a
// player inside a view wider than 4:3; the skin tone the game is to draw for
// a draw record (the hook remembers the real one).
uint32_t quarn_ws_draw_flags(uint8_t* rdram, uint32_t player_record, uint32_t flags);
int32_t quarn_skin_param(uint8_t* rdram, uint32_t draw_record, int32_t skin_tone);
// Register-file hooks of the player passes. The skin pass: s0 = draw record,
// a1 = display-list position, v1 = skin tile; may write 16 commands at a1 and
// return a1 + 128 and v1 = 4. The bare head: s0 = draw record, t1 = skin bank
// address; may replace t1.
void quarn_skin_pass(uint8_t* rdram, dideve_context* ctx);
void quarn_skin_bare_head(uint8_t* rdram, dideve_context* ctx);
// Renderer tags before each player's commands and after a pass function;
// mixed-uniform calls before a player's body and helmet. Each may append at
// the display-list pointer.
void quarn_player_tag(uint8_t* rdram, uint32_t draw_record);
void quarn_player_tags_end(uint8_t* rdram);
void quarn_mixed_body(uint8_t* rdram, uint32_t draw_record);
void quarn_mixed_helmet(uint8_t* rdram, uint32_t draw_record);
// League packs: the game mode menu's four points (kind 0 after the entries
// are drawn, 1 after a cursor move, 2 after the recolouring, 3 before a
// confirm is tested); reads the menu's text handles at sp + 0x30..0x3C and
// may change the game-mode word and s0.
void quarn_league_menu(uint8_t* rdram, dideve_context* ctx, uint32_t kind);
}
