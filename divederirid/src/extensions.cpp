/*
 * Sends the game a message when a display list reaches a chosen stage. osExQueueDisplaylistEvent
 * records the request, and the on_displaylist functions, called by the graphics thread, fire the
 * matching ones. A stage already past is not replayed, so a request has to come before it.
 */
#include <divederirid/extensions.hpp>
#include <divederirid/message_queues.hpp>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

struct PendingEvent {
    int32_t mq;
    uint32_t msg;
    uint32_t display_list;
    // Kept as the game's raw number; a value that matches no stage is never fired and stays in the
    // list.
    uint32_t kind;
};

struct ExtensionState {
    std::mutex mutex;
    std::vector<PendingEvent> pending;
};

ExtensionState extension_state;

// Fires, in the order they were registered, every pending event of this
// list and stage, and forgets them; the others wait for their stage.
void fire(uint32_t display_list, divederirid::extensions::DisplaylistEvent stage) {
    const auto kind = static_cast<uint32_t>(stage);
    // Held over both the sending and the erasing, so a request added meanwhile cannot be erased
    // unsent.
    std::lock_guard lock(extension_state.mutex);
    auto& pending = extension_state.pending;
    const auto reached = [&](const PendingEvent& event) {
        return event.display_list == display_list && event.kind == kind;
    };
    for (const PendingEvent& event : pending) {
        if (reached(event)) {
            divederirid::enqueue_external_message(event.mq, event.msg, false, true);
        }
    }
    pending.erase(std::remove_if(pending.begin(), pending.end(), reached), pending.end());
}

} // namespace

extern "C" void osExQueueDisplaylistEvent(int32_t mq, uint32_t msg, uint32_t display_list, uint32_t event_kind) {
    std::lock_guard lock(extension_state.mutex);
    extension_state.pending.push_back({mq, msg, display_list, event_kind});
}

namespace divederirid::extensions {

void on_displaylist_submitted(uint32_t display_list) { fire(display_list, DisplaylistEvent::submitted); }
void on_displaylist_parsed(uint32_t display_list) { fire(display_list, DisplaylistEvent::parsed); }
void on_displaylist_completed(uint32_t display_list) { fire(display_list, DisplaylistEvent::completed); }

} // namespace divederirid::extensions
