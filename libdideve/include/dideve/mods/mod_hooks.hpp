// Mod hooks: callbacks that run when a game function is entered, or when it
// is about to return. The load pipeline gives each hooked place a slot,
// registers the callbacks and sorts them; regenerated and translated code
// calls `run_hook` with the slot. Callbacks change the game only through
// memory: the hooked function continues with the registers it had.
#pragma once

#include <dideve/mods/function_handle.hpp>
#include <dideve/mods/mod_context.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace dideve::mods {

struct HookEntry {
    std::size_t mod_index;
    FunctionHandle callback;
};

struct HookTableEntry {
    std::vector<HookEntry> callbacks;
    bool is_return = false; // the slot runs at the hooked function's return
};

// Resizes the table; new slots have no callbacks and are entry slots.
void setup_hooks(std::size_t slot_count);
void set_hook_type(std::size_t slot, bool is_return);
void register_hook(std::size_t slot, std::size_t mod_index, FunctionHandle callback);
// Sorts every slot by mod order: entry hooks first-mod-first, return hooks
// last-mod-first.
void finish_hook_setup(const ModContext& registry);
void reset_hooks();

// Runs one slot's callbacks, restoring the register file after each. A slot
// past the table ends the process.
void run_hook(uint8_t* rdram, dideve_context* ctx, std::size_t slot);

// Registers the "didevehook_get_return_" exports, through which a return
// hook reads the hooked function's return value, as base exports.
void register_hook_exports();

} // namespace dideve::mods
