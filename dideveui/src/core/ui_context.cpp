/*
 * Owns the UI contexts and hands them out as small ids. Opening a context takes the global UI
 * mutex and the context's own lock and records it for the calling thread; creating, updating and
 * destroying resources require that record to match. Updates and texts are queued during the work
 * and carried out by process_updates. A separate registry lock guards the id table and the map
 * from documents to contexts during look-ups. Misuse goes to context_error, which is meant to end
 * the process.
 */
#include "context_registry.hpp"

#include <dideveui/ui_state.hpp>

#include <lantern/frames/lantern_presentation_switches.hpp>

#include <divederirid/error_handling.hpp>

#include <document/context.hpp>
#include <document/document.hpp>

#include <cstdio>
#include <string>

namespace dideveui {

namespace {

// Also the answer of try_close_current_context and get_context_from_document when there is none.
constexpr ContextId no_context{0xFFFFFFFF};

// The id and the pointer change together: both name the open context, or they are no_context and
// null. Being per thread, they can be checked without a lock.
thread_local ContextId opened_context_id = no_context;
thread_local Context* opened_context = nullptr;

// Stands in as the document of a context made without one; never part of
// any document context.
doc::Document* placeholder_document() {
    static doc::Document* document = new doc::Document(nullptr, "");
    return document;
}

// Callers hold the registry lock, because the table can change under the look-up. The Context sits
// behind a unique_ptr, so its address stays good after the lock is released, until the record is
// erased.
Context* find_context(ContextId id) {
    std::unique_ptr<Context>* found = context_state().contexts.get(id.slot_map_key);
    return found ? found->get() : nullptr;
}

// Takes two error types so the message can name the operation that failed. Callers use the result
// without a null test, relying on context_error not to return.
Context* require_open(ContextId id, ContextErrorType without_open, ContextErrorType other_open) {
    if (opened_context == nullptr)
        context_error(id, without_open);
    if (opened_context_id != id)
        context_error(id, other_open);
    return opened_context;
}

ContextId make_context(doc::Document* given) {
    doc::Document* document = given != nullptr ? given : placeholder_document();
    ContextState& state = context_state();
    std::lock_guard lock(state.registry_lock);
    uint32_t key = state.contexts.emplace(std::make_unique<Context>(document));
    Context& context = **state.contexts.get(key);
    // The Context constructor reserved this slot with a null pointer. It now gets an Element with
    // the root's id, so a look-up by that id finds a resource. This is a separate object from
    // root_element, which is why process_updates tests for the root id itself.
    ResourceId root_id = context.root_element.get_resource_id();
    *context.resources.get(root_id.slot_map_key) = std::make_unique<Element>(root_id, document);
    // The placeholder is shared by many contexts, so it can't be mapped back to one and is left
    // out.
    if (given != nullptr)
        state.document_contexts[given] = ContextId{key};
    return ContextId{key};
}

// The context must be open on this thread, or recorded as such, because destroy_resource checks
// for it.
void clear_context(ContextId id, Context* context) {
    context->root_element.clear_children();
    // The list is moved out first, so destruction that touches loose_elements can't disturb the
    // loop.
    auto loose = std::move(context->loose_elements);
    context->loose_elements.clear();
    for (const auto& [element, element_id] : loose) {
        // A loose element may have been destroyed already. Its key then finds nothing, and calling
        // destroy_resource anyway would be a fatal error.
        if (context->resources.get(element_id.slot_map_key) != nullptr)
            id.destroy_resource(element_id);
    }
}

} // namespace

// The root takes its id from a slot in resources, so resources has to be declared before
// root_element: members are initialised in declaration order.
Context::Context(doc::Document* rml_document)
    : document(rml_document), root_element(ResourceId{resources.emplace(nullptr)}, rml_document) {}

ContextState& context_state() {
    // Never destroyed: documents and elements must not outlive the document
    // context they belong to at exit.
    static ContextState* state = new ContextState;
    return *state;
}

ContextId opened_context_on_thread() { return opened_context_id; }

// The texts follow the order of ContextErrorType, so a new error type needs its text at the same
// position. A value past the end gets the fallback text.
const char* context_error_text(ContextErrorType type) {
    static const char* const texts[] = {
        "Attempted to open a UI context without closing another UI context",
        "Attempted to open an invalid UI context",
        "Attempted to close a UI context without one being open",
        "Attempted to close a different UI context than the one that's open",
        "Attempted to destroy an invalid UI element",
        "Attempted to get the current UI context with no UI context open",
        "Attempted to create a UI resource with no open UI context",
        "Attempted to create a UI resource in a different UI context than the one that's open",
        "Attempted to update a UI element with no open UI context",
        "Attempted to update a UI element in a different UI context than the one that's open",
        "Attempted to set the text of a UI element with no open UI context",
        "Attempted to set the text of a UI element in a different UI context than the one that's open",
        "Attempted to get a UI resource with no open UI context",
        "Failed to get a UI resource from the current open UI context",
        "Attempted to destroy a UI resource with no open UI context",
        "Attempted to destroy a UI resource in a different UI context than the one that's open",
        "Attempted to destroy a UI resource that doesn't exist in the current context",
        "Attempted to get the document of an invalid UI context",
        "Attempted to get the autofocus element of an invalid UI context",
        "Attempted to set the autofocus element of an invalid UI context",
        "Internal error in UI context",
    };
    uint32_t index = static_cast<uint32_t>(type);
    return index < std::size(texts) ? texts[index] : "Unknown UI context error";
}

void context_error(ContextId, ContextErrorType type) {
    // Gives, for example, "Fatal error in mod - Attempted to open an invalid UI context."
    std::string message = std::string("Fatal error in mod - ") + context_error_text(type) + ".";
    message_box(message.c_str());
    divederirid::error_handling::quick_exit("dideveui/src/core/ui_context", __LINE__, "context_error", 1);
}

void ContextId::open() {
    if (!open_if_exists())
        context_error(*this, ContextErrorType::OpenInvalidContext);
}

bool ContextId::open_if_exists() {
    // A thread holds one context at a time; opening the same one twice is an error too. Code that
    // may run inside an open context uses open_if_not_already.
    if (opened_context != nullptr)
        context_error(*this, ContextErrorType::OpenWithoutClosing);
    Context* context;
    {
        // Released before the longer locks are taken. destroy_context takes the registry lock
        // while it holds the UI mutex, so waiting for that mutex with the registry lock held could
        // deadlock.
        std::lock_guard lock(context_state().registry_lock);
        context = find_context(*this);
    }
    if (context == nullptr)
        return false;
    // The UI mutex comes first, then the context's lock, the same order as in
    // destroy_all_contexts. Both stay held until close, so one thread at a time has a context
    // open.
    ui_state_mutex.lock();
    context->context_lock.lock();
    opened_context = context;
    opened_context_id = *this;
    return true;
}

void ContextId::close() {
    if (opened_context == nullptr)
        context_error(*this, ContextErrorType::CloseWithoutOpen);
    if (opened_context_id != *this)
        context_error(*this, ContextErrorType::CloseWrongContext);
    // Unlocks in the reverse order of opening. The record is cleared last because the unlock still
    // needs the pointer, and no other thread can see it.
    opened_context->context_lock.unlock();
    ui_state_mutex.unlock();
    opened_context = nullptr;
    opened_context_id = no_context;
}

// True means this call opened the context and the caller has to close it; false means code further
// up this thread already has it open. If a different context is open, open reports the error.
bool ContextId::open_if_not_already() {
    if (opened_context != nullptr && opened_context_id == *this)
        return false;
    open();
    return true;
}

ResourceId ContextId::create_resource_impl(bool is_element) {
    Context* context =
        require_open(*this, ContextErrorType::AddResourceWithoutOpen, ContextErrorType::AddResourceToWrongContext);
    // Reserves an empty slot so the id exists before the object, whose constructor takes it.
    // add_resource_impl fills the slot afterwards; until then look-ups must cope with a null
    // pointer.
    uint32_t key = context->resources.emplace(nullptr);
    return ResourceId{is_element ? key | ResourceId::element_tag : key};
}

Style* ContextId::add_resource_impl(ResourceId id, std::unique_ptr<Style> resource) {
    Context* context =
        require_open(*this, ContextErrorType::AddResourceWithoutOpen, ContextErrorType::AddResourceToWrongContext);
    // Asked before the move below, which leaves resource null.
    bool is_element = resource->is_element();
    std::unique_ptr<Style>* slot = context->resources.get(id.slot_map_key);
    if (slot == nullptr)
        context_error(*this, ContextErrorType::InternalError);
    *slot = std::move(resource);
    Style* stored = slot->get();
    if (!is_element)
        return stored;
    auto* element = static_cast<Element*>(stored);
    // Type name and slot key together tell this context's elements apart. get_focused_element
    // matches on this string to get from a document element back to a toolkit element.
    element->set_id(std::string(element->get_type_name()) + "-" + std::to_string(id.slot_map_key));
    // A new element thus receives an Update event in the next process_updates.
    context->pending_updates.insert(id);
    return stored;
}

Style* ContextId::create_style() {
    ResourceId id = create_resource_impl(false);
    return add_resource_impl(id, std::make_unique<Style>(id));
}

void ContextId::add_loose_element(Element* element) {
    Context* context =
        require_open(*this, ContextErrorType::AddResourceWithoutOpen, ContextErrorType::AddResourceToWrongContext);
    // The id is kept beside the pointer so that clear_context can test whether the element still
    // exists without following a pointer that may be stale.
    context->loose_elements.emplace_back(element, element->get_resource_id());
}

void ContextId::queue_element_update(ResourceId id) {
    Context* context =
        require_open(*this, ContextErrorType::UpdateElementWithoutOpen, ContextErrorType::UpdateElementInWrongContext);
    // An id whose slot has been erased is a fatal error here, whereas an element destroyed after
    // queueing is simply skipped by process_updates.
    if (id != context->root_element.get_resource_id() && context->resources.get(id.slot_map_key) == nullptr)
        context_error(*this, ContextErrorType::UpdateElementInWrongContext);
    context->pending_updates.insert(id);
}

void ContextId::queue_set_text(Element* element, std::string&& text) {
    Context* context = require_open(*this, ContextErrorType::SetTextElementWithoutOpen,
                                    ContextErrorType::SetTextElementInWrongContext);
    // Stores the id, not the pointer, because the element may be destroyed before the text is
    // applied.
    context->pending_texts.emplace_back(element->get_resource_id(), std::move(text));
    quarn_ds_ui_wake();
}

void ContextId::destroy_resource(ResourceId id) {
    Context* context = require_open(*this, ContextErrorType::DestroyResourceWithoutOpen,
                                    ContextErrorType::DestroyResourceInWrongContext);
    std::unique_ptr<Style>* slot = context->resources.get(id.slot_map_key);
    if (slot == nullptr)
        context_error(*this, ContextErrorType::DestroyResourceNotFound);
    // The object is taken out and its slot erased before it is destroyed. A destructor that
    // reaches back into this context then finds the id already gone. Destroying the same id twice
    // ends in DestroyResourceNotFound.
    std::unique_ptr<Style> resource = std::move(*slot);
    context->resources.erase(id.slot_map_key);
    quarn_ds_ui_wake();
    resource.reset();
}

void ContextId::destroy_resource(Element* element) {
    require_open(*this, ContextErrorType::DestroyResourceWithoutOpen, ContextErrorType::DestroyResourceInWrongContext);
    // The root is told while the element still exists. The overload that takes an id does not
    // report, so elements should be destroyed through their pointer where the root has to know.
    static_cast<Document*>(get_root_element())->report_removed_element(element);
    destroy_resource(element->get_resource_id());
}

void ContextId::destroy_resource(Style* style) { destroy_resource(style->get_resource_id()); }

void ContextId::clear_children() {
    Context* context = require_open(*this, ContextErrorType::DestroyResourceWithoutOpen,
                                    ContextErrorType::DestroyResourceInWrongContext);
    clear_context(*this, context);
}

void ContextId::process_updates() {
    if (opened_context == nullptr || opened_context_id != *this)
        context_error(*this, ContextErrorType::InternalError);
    Context* context = opened_context;
    // Taken out before the loop, so updates queued by a handler wait for the next call instead of
    // changing the container being walked.
    auto updates = std::move(context->pending_updates);
    context->pending_updates.clear();
    const Event update{EventType::Update, std::monostate{}};
    ResourceId root_id = context->root_element.get_resource_id();
    for (ResourceId id : updates) {
        // The root's id carries no element tag and its slot holds a different object, so it has to
        // be caught before the test below.
        if (id == root_id) {
            context->root_element.handle_event(update);
            continue;
        }
        if (!id.is_element())
            continue;
        std::unique_ptr<Style>* slot = context->resources.get(id.slot_map_key);
        // An earlier handler in this loop may have destroyed the element, or its slot may be
        // reserved but not yet filled.
        if (slot != nullptr && *slot)
            static_cast<Element*>(slot->get())->handle_event(update);
    }
    // Collected after the updates have run, so a text queued by an Update handler is applied in
    // this same call.
    auto texts = std::move(context->pending_texts);
    context->pending_texts.clear();
    for (auto& [id, text] : texts) {
        std::unique_ptr<Style>* slot = context->resources.get(id.slot_map_key);
        if (slot == nullptr || !*slot || !(*slot)->is_element())
            continue;
        doc::Element* base = static_cast<Element*>(slot->get())->get_base();
        if (base != nullptr)
            base->set_inner_markup(text);
    }
}

// Needs no open context. The registry lock covers just the look-up; the returned pointer is good
// until the context is destroyed.
Element* ContextId::get_root_element() {
    std::lock_guard lock(context_state().registry_lock);
    Context* context = find_context(*this);
    if (context == nullptr)
        context_error(*this, ContextErrorType::GetDocumentInvalidContext);
    return &context->root_element;
}

doc::Document* ContextId::get_document() {
    std::lock_guard lock(context_state().registry_lock);
    Context* context = find_context(*this);
    if (context == nullptr)
        context_error(*this, ContextErrorType::GetDocumentInvalidContext);
    // This is the shared placeholder if the context was made without a document or its file
    // couldn't be loaded.
    return context->document;
}

Element* ContextId::get_autofocus_element() {
    std::lock_guard lock(context_state().registry_lock);
    Context* context = find_context(*this);
    if (context == nullptr)
        context_error(*this, ContextErrorType::GetAutofocusInvalidContext);
    return context->autofocus_element;
}

void ContextId::set_autofocus_element(Element* element) {
    std::lock_guard lock(context_state().registry_lock);
    Context* context = find_context(*this);
    if (context == nullptr)
        context_error(*this, ContextErrorType::SetAutofocusInvalidContext);
    context->autofocus_element = element;
}

Element* ContextId::get_last_focused_element() {
    std::lock_guard lock(context_state().registry_lock);
    Context* context = find_context(*this);
    if (context == nullptr)
        context_error(*this, ContextErrorType::GetDocumentInvalidContext);
    return context->root_element.get_last_focused_element();
}

void ContextId::forget_last_focused_element() {
    std::lock_guard lock(context_state().registry_lock);
    Context* context = find_context(*this);
    if (context == nullptr)
        context_error(*this, ContextErrorType::GetDocumentInvalidContext);
    context->root_element.forget_last_focused_element();
}

// The document library knows the focus as one of its own elements, so this walks the context's
// resources for the toolkit element with the same id string. The result is null when nothing has
// focus or the focused element belongs to no resource of this context.
Element* ContextId::get_focused_element() {
    Context* context =
        require_open(*this, ContextErrorType::AddResourceWithoutOpen, ContextErrorType::AddResourceToWrongContext);
    doc::Context* rml_context = context->document ? context->document->owning_context() : nullptr;
    doc::Element* focused = rml_context ? rml_context->focus_element() : nullptr;
    // Every toolkit element has an id of its own; an element without one
    // is none of them.
    if (focused == nullptr || focused->id().empty())
        return nullptr;
    for (uint32_t key : context->resources.keys()) {
        std::unique_ptr<Style>& resource = *context->resources.get(key);
        if (!resource || !resource->is_element())
            continue;
        auto* element = static_cast<Element*>(resource.get());
        if (element->get_id() == focused->id())
            return element;
    }
    return nullptr;
}

// An unknown context counts as not capturing, and the matching setter ignores it, whereas the
// element and document getters treat it as a fatal error.
bool ContextId::captures_input() {
    std::lock_guard lock(context_state().registry_lock);
    Context* context = find_context(*this);
    return context != nullptr && context->captures_input;
}

bool ContextId::captures_mouse() {
    std::lock_guard lock(context_state().registry_lock);
    Context* context = find_context(*this);
    return context != nullptr && context->captures_mouse;
}

void ContextId::set_captures_input(bool captures) {
    std::lock_guard lock(context_state().registry_lock);
    if (Context* context = find_context(*this))
        context->captures_input = captures;
}

void ContextId::set_captures_mouse(bool captures) {
    std::lock_guard lock(context_state().registry_lock);
    Context* context = find_context(*this);
    if (context == nullptr)
        return;
    context->captures_mouse = captures;
    if (context->document == nullptr)
        return;
    // With pointer events set to none the mouse passes through the document. Removing the
    // property, rather than setting another value, lets the document's own style decide again.
    if (captures)
        context->document->remove_property(doc::PropertyId::PointerEvents);
    else
        context->document->set_property(doc::PropertyId::PointerEvents, doc::Property::keyword(doc::keyword::None));
}

bool ContextId::focus_always_shown() {
    std::lock_guard lock(context_state().registry_lock);
    Context* context = find_context(*this);
    return context != nullptr && context->focus_always_shown;
}

void ContextId::set_focus_always_shown(bool shown) {
    std::lock_guard lock(context_state().registry_lock);
    if (Context* context = find_context(*this))
        context->focus_always_shown = shown;
}

ContextId create_context(doc::Document* document) { return make_context(document); }

ContextId create_context() {
    doc::Document* document = create_empty_document();
    ContextId id = make_context(document);
    id.open();
    id.close();
    document->hide();
    return id;
}

ContextId create_context(const std::filesystem::path& path) {
    ContextId id = make_context(nullptr);
    // Open during the load, so code that runs on this thread while loading gets this context from
    // get_current_context.
    id.open();
    doc::Document* loaded = load_document(path);
    if (loaded == nullptr) {
        // The context keeps its placeholder document: it stays usable and
        // shows nothing.
        std::fprintf(stderr, "[ui] couldn't load the document %s\n", path.string().c_str());
        id.close();
        return id;
    }
    // Three places still refer to the placeholder: the record, the root element and the root's
    // slot. They have to move to the loaded document together.
    opened_context->document = loaded;
    opened_context->root_element.rebase(loaded);
    ResourceId root_id = opened_context->root_element.get_resource_id();
    *opened_context->resources.get(root_id.slot_map_key) = std::make_unique<Element>(root_id, loaded);
    id.close();
    // make_context was given no document, so the way back from document to context is added here,
    // once the load has succeeded.
    std::lock_guard lock(context_state().registry_lock);
    context_state().document_contexts[loaded] = id;
    return id;
}

void destroy_context(ContextId id) {
    // Erasing the record takes its document out of the document context,
    // which the UI's drawing reads under this mutex.
    std::lock_guard ui_lock(ui_state_mutex);
    ContextState& state = context_state();
    {
        // Ends before open, which takes the registry lock itself.
        std::lock_guard lock(state.registry_lock);
        if (find_context(id) == nullptr)
            context_error(id, ContextErrorType::DestroyInvalidContext);
    }
    // Locks the UI mutex again on the thread that already holds it, so that mutex has to be
    // recursive. The caller must have no context open, or open reports an error.
    id.open();
    clear_context(id, opened_context);
    // Clearing needs the context open, but erasing needs it closed: the lock that close releases
    // lives inside the record.
    id.close();
    std::lock_guard lock(state.registry_lock);
    Context* context = find_context(id);
    auto found = state.document_contexts.find(context->document);
    // Contexts on the placeholder have no entry, and an entry that names another context is kept.
    if (found != state.document_contexts.end() && found->second == id)
        state.document_contexts.erase(found);
    state.contexts.erase(id.slot_map_key);
}

void destroy_all_contexts() {
    hide_all_contexts();
    // The UI mutex first: every thread that has a context open holds it, so
    // once it is ours no context lock below can be held by another thread.
    std::lock_guard ui_lock(ui_state_mutex);
    // A context this thread left open is closed before the loop sets the record for each one in
    // turn.
    try_close_current_context();
    ContextState& state = context_state();
    std::lock_guard lock(state.registry_lock);
    for (uint32_t key : state.contexts.keys()) {
        Context* context = state.contexts.get(key)->get();
        std::lock_guard context_lock(context->context_lock);
        // Sets the record by hand instead of calling open, which would take the registry lock
        // already held here. destroy_resource checks this record.
        opened_context = context;
        opened_context_id = ContextId{key};
        clear_context(ContextId{key}, context);
        opened_context = nullptr;
        opened_context_id = no_context;
    }
    // The records go once the loop is over, because each context's lock is part of its record and
    // is held during its turn.
    state.contexts.reset();
    state.document_contexts.clear();
}

// Calling this with no context open is a fatal error.
ContextId get_current_context() {
    if (opened_context == nullptr)
        context_error(no_context, ContextErrorType::GetContextWithoutOpen);
    return opened_context_id;
}

// Returns the closed id, so the caller can open it again later.
ContextId try_close_current_context() {
    if (opened_context == nullptr)
        return no_context;
    ContextId id = opened_context_id;
    id.close();
    return id;
}

ContextId get_context_from_document(doc::Document* document) {
    ContextState& state = context_state();
    std::lock_guard lock(state.registry_lock);
    auto found = state.document_contexts.find(document);
    return found == state.document_contexts.end() ? no_context : found->second;
}

// An id doesn't say which context it belongs to; it is looked up in the one open on this thread,
// and the same key may name a different resource elsewhere. A reserved but unfilled slot is an
// error as well.
Style* ResourceId::operator*() const {
    if (opened_context == nullptr)
        context_error(no_context, ContextErrorType::GetResourceWithoutOpen);
    std::unique_ptr<Style>* slot = opened_context->resources.get(slot_map_key);
    if (slot == nullptr || !*slot)
        context_error(opened_context_id, ContextErrorType::GetResourceFailed);
    return slot->get();
}

// The cast is unchecked, so the id must name an element and not a plain style.
Element* ResourceId::as_element() const { return static_cast<Element*>(**this); }

} // namespace dideveui
