// Product hooks and console-OS calls that the main segment's engine makes,
// besides those the boot segment declares. The thread hooks take the register
// file; the others take native arguments as their owners define them.
#pragma once

#include <boot/runtime_calls.hpp>

#include <divederirid/context.hpp>

#include <cstdint>

extern "C" {
// The product's replacements of the thread calls: destroy (a0 = thread, 0 =
// own; destroying oneself does not return) and the state query (4: no host
// context left or the caller's own, 8: waiting on a queue, 2: ready, 1:
// stopped).
void quarn_osDestroyThread(uint8_t* rdram, dideve_context* ctx);
int32_t quarn_libultra_thread_state(uint8_t* rdram, int32_t thread);

// At the top of every dispatcher pass: the replay and pause hold, then the
// save-state requests (which may rewrite console RAM and the register file).
void quarn_replay_gate(uint8_t* rdram);
void quarn_savestate_tick(uint8_t* rdram, dideve_context* ctx);

// The picture to draw for an image id: controller-button pictures may come
// back as the same button of the controller family in use (`owner_kind` 1:
// the controller last given to the glyph rows, 0: the one owning the menu).
uint32_t quarn_glyph_id(uint8_t* rdram, uint32_t image_id, uint32_t owner_kind);
}
