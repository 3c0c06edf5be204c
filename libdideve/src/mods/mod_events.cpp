#include <dideve/mods/mod_events.hpp>

#include "mods/mod_order.hpp"

#include <divederirid/error_handling.hpp>

#include <cstdio>
#include <vector>

namespace dideve::mods {

namespace {

// Written only while mods load or unload, when no mod code runs.
std::vector<std::vector<EventEntry>> event_callbacks;

} // namespace

void setup_events(std::size_t event_count) { event_callbacks.resize(event_count); }

void register_event_callback(std::size_t event_index, std::size_t mod_index, FunctionHandle callback) {
    event_callbacks[event_index].push_back({mod_index, callback});
}

void sort_event_callbacks(const ModOrder& order_of) {
    for (std::vector<EventEntry>& callbacks : event_callbacks) {
        sort_by_mod_order(callbacks, order_of, false);
    }
}

void finish_event_setup(const ModContext& registry) {
    sort_event_callbacks([&](std::size_t mod_index) { return registry.get_mod_order_index(mod_index); });
}

void reset_events() { event_callbacks.clear(); }

} // namespace dideve::mods

extern "C" void dideve_trigger_event(uint8_t* rdram, dideve_context* ctx, uint32_t event_index) {
    using dideve::mods::event_callbacks;
    if (event_index >= event_callbacks.size()) {
        std::printf("Event %u triggered, but only %zu events have been registered!\n", event_index,
                    event_callbacks.size());
        divederirid::error_handling::message_box("Encountered an error with loaded mods: event index out of bounds");
        divederirid::error_handling::quick_exit("libdideve/src/mod_events", __LINE__, "dideve_trigger_event", 1);
    }
    // The copy lives on this thread's stack: events may be raised from any
    // game thread, and from inside a callback.
    const dideve_context saved = *ctx;
    for (const dideve::mods::EventEntry& entry : event_callbacks[event_index]) {
        dideve::mods::call_function_handle(entry.callback, rdram, ctx);
        *ctx = saved;
    }
}
