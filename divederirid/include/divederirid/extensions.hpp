// One-shot messages a display list sends when it reaches a stage on the
// graphics thread: submitted to the renderer, parsed, completed.
#pragma once

#include <cstdint>

namespace divederirid::extensions {

enum class DisplaylistEvent : uint32_t { submitted = 0, parsed = 1, completed = 2 };

void on_displaylist_submitted(uint32_t display_list);
void on_displaylist_parsed(uint32_t display_list);
void on_displaylist_completed(uint32_t display_list);

} // namespace divederirid::extensions

// Registers a message for `mq` when `display_list` reaches the stage
// `event_kind` (0 submitted, 1 parsed, 2 completed).
extern "C" void osExQueueDisplaylistEvent(int32_t mq, uint32_t msg, uint32_t display_list, uint32_t event_kind);
