// Stands in for the queue of UI callbacks to mods until the mod UI
// interface is built: no mod can register a callback yet, so none is run.
#include <dideveui/ui_state.hpp>

void dideveui::queue_ui_callback(ResourceId, const Event&, const UICallback&) {}
