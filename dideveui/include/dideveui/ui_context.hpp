// UI contexts: one retained tree of toolkit elements over one document,
// with the styles and elements that belong to it and the work queued for its
// next drawn frame. Any thread may open a context; while it is open the
// thread holds the global UI mutex and the context's own lock.
//
// Lock order: ui_state_mutex, then the registry lock, then a context's lock.
// Opening a context releases the registry lock before it waits for the
// others, and shutdown takes ui_state_mutex first, so no thread ever holds
// the registry while it waits for a context that another thread has open.
#pragma once

#include <dideveui/ui_handles.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace doc {
class Document;
}

namespace dideveui {

class Document;

enum class ContextErrorType : uint32_t {
    OpenWithoutClosing = 0,
    OpenInvalidContext = 1,
    CloseWithoutOpen = 2,
    CloseWrongContext = 3,
    DestroyInvalidContext = 4,
    GetContextWithoutOpen = 5,
    AddResourceWithoutOpen = 6,
    AddResourceToWrongContext = 7,
    UpdateElementWithoutOpen = 8,
    UpdateElementInWrongContext = 9,
    SetTextElementWithoutOpen = 10,
    SetTextElementInWrongContext = 11,
    GetResourceWithoutOpen = 12,
    GetResourceFailed = 13,
    DestroyResourceWithoutOpen = 14,
    DestroyResourceInWrongContext = 15,
    DestroyResourceNotFound = 16,
    GetDocumentInvalidContext = 17,
    GetAutofocusInvalidContext = 18,
    SetAutofocusInvalidContext = 19,
    InternalError = 20,
};

const char* context_error_text(ContextErrorType type);

struct ContextId {
    uint32_t slot_map_key = 0xFFFFFFFF;

    void open();
    // Opens the context when it still exists; false when it was destroyed.
    bool open_if_exists();
    void close();
    bool open_if_not_already();

    ResourceId create_resource_impl(bool is_element);
    Style* add_resource_impl(ResourceId id, std::unique_ptr<Style> resource);

    // The element is made with its id followed by the arguments (a parent
    // element first, by the widgets' convention).
    template <typename T, typename... Args>
    T* create_element(Args&&... args) {
        ResourceId id = create_resource_impl(true);
        return static_cast<T*>(add_resource_impl(id, std::make_unique<T>(id, std::forward<Args>(args)...)));
    }
    Style* create_style();
    void add_loose_element(Element* element);

    void queue_element_update(ResourceId id);
    void queue_set_text(Element* element, std::string&& text);

    void destroy_resource(ResourceId id);
    void destroy_resource(Element* element);
    void destroy_resource(Style* style);
    void clear_children();
    void process_updates();

    Element* get_root_element();
    doc::Document* get_document();
    Element* get_autofocus_element();
    void set_autofocus_element(Element* element);
    Element* get_last_focused_element();
    void forget_last_focused_element();
    Element* get_focused_element();

    bool captures_input();
    bool captures_mouse();
    void set_captures_input(bool captures);
    void set_captures_mouse(bool captures);
    // A context that asks a question keeps its focus, and shows it, while
    // the mouse is in use too: the keys answer it with the focused button.
    bool focus_always_shown();
    void set_focus_always_shown(bool shown);

    friend auto operator<=>(const ContextId&, const ContextId&) = default;
};

ContextId create_context();
ContextId create_context(doc::Document* document);
ContextId create_context(const std::filesystem::path& path);
void destroy_context(ContextId id);
void destroy_all_contexts();
ContextId get_current_context();
ContextId try_close_current_context();
ContextId get_context_from_document(doc::Document* document);

// Frames the error's text as a mod error, shows it and ends the process.
[[noreturn]] void context_error(ContextId id, ContextErrorType type);

} // namespace dideveui
