/*
 * Keeps one process-wide list of Plugin pointers, guarded by a mutex, and passes document load
 * events to the plugins whose event classes include documents. The list does not own the plugins.
 */
#include "document/plugin.hpp"

#include <algorithm>
#include <mutex>
#include <vector>

namespace doc {

namespace {

struct Registry {
    std::mutex lock;
    std::vector<Plugin*> plugins;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

} // namespace

void register_plugin(Plugin* plugin) {
    Registry& state = registry();
    std::lock_guard guard(state.lock);
    if (std::find(state.plugins.begin(), state.plugins.end(), plugin) == state.plugins.end())
        state.plugins.push_back(plugin);
}

void unregister_plugin(Plugin* plugin) {
    Registry& state = registry();
    std::lock_guard guard(state.lock);
    std::erase(state.plugins, plugin);
}

void notify_document_load(Document& document) {
    std::vector<Plugin*> plugins;
    {
        Registry& state = registry();
        std::lock_guard guard(state.lock);
        // Copying the list releases the lock before any callback runs, so a plugin may register or
        // unregister from inside on_document_load without deadlock.
        plugins = state.plugins;
    }
    for (Plugin* plugin : plugins) {
        if (plugin->event_classes() & Plugin::EventClassDocument)
            plugin->on_document_load(document);
    }
}

} // namespace doc
