// The context registry and the per-thread open context, shared by the files
// of the toolkit core.
#pragma once

#include "slot_map.hpp"

#include <dideveui/ui_document.hpp>

#include <document/style_sheet.hpp>

#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace dideveui {

struct Context {
    explicit Context(doc::Document* rml_document);

    std::mutex context_lock;
    SlotMap<std::unique_ptr<Style>> resources;
    doc::Document* document;
    Document root_element;
    Element* autofocus_element = nullptr;
    // With the id each had when it was added, so that one destroyed since is
    // recognised instead of being read.
    std::vector<std::pair<Element*, ResourceId>> loose_elements;
    std::unordered_set<ResourceId> pending_updates;
    std::vector<std::pair<ResourceId, std::string>> pending_texts;
    bool captures_input = true;
    bool captures_mouse = true;
    bool focus_always_shown = false;
};

struct ContextState {
    std::recursive_mutex registry_lock;
    SlotMap<std::unique_ptr<Context>> contexts;
    std::unordered_map<doc::Document*, ContextId> document_contexts;
    std::shared_ptr<doc::StyleSheet> base_sheet;
};

ContextState& context_state();

// The context open on the calling thread, or the all-ones handle.
ContextId opened_context_on_thread();

} // namespace dideveui
