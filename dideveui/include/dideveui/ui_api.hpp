// The UI interface mods call by name: contexts, elements, styles, text,
// input values, navigation, callbacks and textures, each an export with the
// game's calling convention.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <string>

namespace dideveui {

// Registers every UI export with the runtime; called once before the
// runtime loads mods.
void register_ui_exports();
// The texture and image-view exports (registered by register_ui_exports).
void register_ui_image_exports();

// The NUL-terminated console string at `address`, byte by byte in the
// console's byte order.
std::string decode_string(uint8_t* rdram, uint32_t address);

} // namespace dideveui

// Runs every queued UI event through the mod function registered for it,
// with the event record on the guest stack. Called on a game thread, with no
// UI context open on it.
extern "C" void dideve_run_ui_callbacks(uint8_t* rdram, dideve_context* ctx);
