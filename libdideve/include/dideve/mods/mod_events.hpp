// Mod events: named events that mods declare and other mods attach
// callbacks to, raised by index. The load pipeline sizes the table, registers
// the callbacks and sorts them; during play the table is only read, by
// whichever game thread raises an event.
#pragma once

#include <dideve/mods/function_handle.hpp>
#include <dideve/mods/mod_context.hpp>

#include <cstddef>
#include <cstdint>

namespace dideve::mods {

struct EventEntry {
    std::size_t mod_index;
    FunctionHandle callback;
};

// Resizes the table to `event_count` events; new ones have no callbacks.
void setup_events(std::size_t event_count);
// The index must be below the size set by `setup_events`.
void register_event_callback(std::size_t event_index, std::size_t mod_index, FunctionHandle callback);
// Sorts every event's callbacks by their mod's place in the user's mod
// order (callbacks of one mod keep no defined order among themselves).
void finish_event_setup(const ModContext& registry);
// Removes every event, when mods are unloaded.
void reset_events();

} // namespace dideve::mods

// Runs the event's callbacks in order, each with the registers the caller
// raised the event with; the caller gets its registers back unchanged. An
// index past the table ends the process.
extern "C" void dideve_trigger_event(uint8_t* rdram, dideve_context* ctx, uint32_t event_index);
