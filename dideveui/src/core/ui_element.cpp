/*
 * Wraps a node of the document library in an element that mirrors its properties, tracks its
 * children and forwards its state. The node usually belongs to the node tree, so the element keeps
 * a raw pointer and a life token and consults the token before teardown and property writes. Child
 * elements are destroyed through the context, while text changes and updates are queued there.
 * Changes to properties, attributes and the disabled state also wake the UI.
 */
#include "context_registry.hpp"

#include <dideveui/ui_document.hpp>

#include <lantern/frames/lantern_presentation_switches.hpp>

#include <document/context.hpp>
#include <document/element_factory.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace dideveui {

namespace {

// The root document of the context open on this thread, if any.
Document* open_root_document() {
    ContextId id = opened_context_on_thread();
    if (id.slot_map_key == 0xFFFFFFFF)
        return nullptr;
    // The cast is unchecked: a context's root element has to be a Document.
    return static_cast<Document*>(id.get_root_element());
}

// Written as a negated comparison so that NaN gives 0 along with zero and negatives. The upper
// clamp avoids an out-of-range cast, which is undefined; 3.9 becomes 3.
uint32_t to_u32(double value) {
    if (!(value > 0))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(value);
}

} // namespace

Element::Element(ResourceId element_id, Element* parent_element, uint32_t events_mask, std::string_view tag,
                 bool text_content)
    : Style(element_id), can_set_text(text_content) {
    listener.owner = this;
    get_current_context();
    base_owning = doc::create_element(tag);
    // The raw pointer is taken before ownership moves to the parent's node. Without a parent,
    // `base_owning` keeps the node, and the destructor reads it to tell the two cases apart.
    base = base_owning.get();
    base_life = base->life_token();
    if (parent_element != nullptr) {
        parent_element->base->append_child(std::move(base_owning));
        // A text element ignores the child here, although the child's node is already attached to
        // it.
        parent_element->add_child(this);
    }
    parent = parent_element;
    set_display(Display::Block);
    set_property(doc::PropertyId::BoxSizing, doc::Property::keyword(doc::keyword::BorderBox));
    register_event_listeners(events_mask);
}

// Wraps a node that something else owns. As a shim, the element leaves the node alone when
// destroyed.
Element::Element(ResourceId element_id, doc::Element* existing) : Style(element_id), shim(true) {
    listener.owner = this;
    base = existing;
    base_life = existing->life_token();
}

Element::~Element() {
    if (shim)
        return;
    // The list is moved out first, because a dying child erases itself from its parent's
    // `children` and would otherwise change the list being walked.
    auto doomed = std::move(children);
    children.clear();
    if (!doomed.empty()) {
        ContextId context = get_current_context();
        for (Element* child : doomed)
            context.destroy_resource(child);
    }
    if (tracked_by_parent)
        std::erase(parent->children, this);
    // The root does not report its own end to itself.
    if (Document* root = open_root_document(); root != nullptr && root != this)
        root->report_removed_element(this);
    remove_listeners();
    // An owned node is freed by its unique_ptr, and a dead one needs no detaching.
    if (base_owning || !base_alive())
        return;
    if (doc::Element* base_parent = base->parent()) {
        // remove_child hands back ownership; dropping the result frees the node.
        base_parent->remove_child(base);
    } else if (auto* document = dynamic_cast<doc::Document*>(base); document && document->owning_context()) {
        document->owning_context()->unload_document(document);
    }
}

void Element::set_property(doc::PropertyId property_id, const doc::Property& property) {
    bool real = true;
    if (base_alive()) {
        // The comparison has to precede the write. Setting a value the node already holds locally
        // skips the wake; without a living node, the call counts as a change.
        const doc::Property* local = base->local_property(property_id);
        real = local == nullptr || !(*local == property);
        base->set_property(property_id, property);
    }
    Style::set_property(property_id, property);
    if (real)
        quarn_ds_ui_wake();
}

void Element::remove_property(doc::PropertyId property_id) {
    if (base_alive())
        base->remove_property(property_id);
    Style::remove_property(property_id);
    quarn_ds_ui_wake();
}

bool Element::handle_navigation_event(doc::Event&) { return false; }

void Element::process_event(const Event&) {}

// The empty alternative means no value, which the numeric getters turn into 0.
ElementValue Element::get_element_value() { return std::monostate{}; }

void Element::set_input_value(const ElementValue&) {}

// The text is escaped so that it shows literally, and it reaches the node when the queue is
// processed, not during this call. Elements that can't hold text ignore it.
void Element::set_text(std::string_view text) {
    if (can_set_text)
        opened_context_on_thread().queue_set_text(this, escape_rml(text));
}

// Nothing is escaped here, so special characters act as markup; plain text belongs in set_text.
void Element::set_text_unsafe(std::string_view text) {
    if (can_set_text)
        opened_context_on_thread().queue_set_text(this, std::string(text));
}

// Works in one pass, so an ampersand it inserts is never escaped again. The three characters a&b
// grow to seven, which is why the reserved size is just a starting point.
std::string Element::escape_rml(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\n':
            escaped += "<br/>";
            break;
        default:
            escaped += c;
            break;
        }
    }
    return escaped;
}

// Moves an element that already has a parent; one without, such as a root, is left alone.
// `new_parent` must not be null.
void Element::set_parent(Element* new_parent) {
    if (parent == nullptr)
        return;
    if (tracked_by_parent) {
        auto found = std::find(parent->children.begin(), parent->children.end(), this);
        if (found != parent->children.end())
            parent->children.erase(found);
        tracked_by_parent = false;
    }
    // Holds the node between the two trees; without this owner it would be destroyed on removal.
    std::unique_ptr<doc::Element> detached;
    if (base_alive() && base->parent() != nullptr)
        detached = base->parent()->remove_child(base);
    parent = new_parent;
    if (detached)
        new_parent->base->append_child(std::move(detached));
    new_parent->add_child(this);
}

void Element::add_child(Element* child) {
    if (can_set_text)
        return;
    children.push_back(child);
    child->tracked_by_parent = true;
    // A shim's destructor returns before destroying children, so the context is told about them
    // instead.
    if (shim)
        opened_context_on_thread().add_loose_element(child);
}

// Without `destroy`, just the list entry and the flag go: the node stays attached and `parent`
// stays set, so set_parent can still move the child.
bool Element::remove_child(ResourceId child_id, bool destroy) {
    auto found = std::find_if(children.begin(), children.end(),
                              [&](Element* child) { return child->get_resource_id() == child_id; });
    if (found == children.end())
        return false;
    Element* child = *found;
    children.erase(found);
    child->tracked_by_parent = false;
    if (destroy)
        opened_context_on_thread().destroy_resource(child);
    return true;
}

void Element::clear_children() {
    auto doomed = std::move(children);
    children.clear();
    ContextId context = opened_context_on_thread();
    for (Element* child : doomed) {
        // Cleared so that the child's destructor doesn't search this list for itself.
        child->tracked_by_parent = false;
        context.destroy_resource(child);
    }
}

// Requires a living node, and unlike set_property keeps no copy in Style.
void Element::set_attribute(const std::string& name, const std::string& value) {
    base->set_attribute(name, value);
    quarn_ds_ui_wake();
}

void Element::set_id(const std::string& new_id) {
    id = new_id;
    base->set_id(new_id);
}

void Element::set_src(std::string_view src) { set_attribute("src", std::string(src)); }

void Element::set_input_text(std::string_view text) { set_attribute("value", std::string(text)); }

std::string Element::get_input_text() {
    const std::string* value = base->attribute("value");
    return value != nullptr ? *value : std::string();
}

// An unsigned value passes through unchanged; others go through to_u32, so -2.5 gives 0.
uint32_t Element::get_input_value_u32() {
    return std::visit(
        [](const auto& value) -> uint32_t {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, uint32_t>)
                return value;
            else if constexpr (std::is_same_v<T, std::monostate>)
                return 0;
            else
                return to_u32(static_cast<double>(value));
        },
        get_element_value());
}

// Large unsigned values lose precision: 16777217 comes back as 16777216.
float Element::get_input_value_float() {
    return std::visit(
        [](const auto& value) -> float {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                return 0;
            else
                return static_cast<float>(value);
        },
        get_element_value());
}

// A double holds every uint32_t exactly, so nothing is rounded for that type.
double Element::get_input_value_double() {
    return std::visit(
        [](const auto& value) -> double {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::monostate>)
                return 0;
            else
                return static_cast<double>(value);
        },
        get_element_value());
}

bool Element::is_pseudo_class_set(const std::string& name) const { return base->is_pseudo_class_set(name); }

// The element's own flag is kept apart from its parent's, so enabling a child under a disabled
// parent takes effect once the parent is enabled.
void Element::set_enabled(bool enable) {
    enabled = enable;
    propagate_disabled(disabled_from_parent);
}

void Element::propagate_disabled(bool parent_disabled) {
    disabled_from_parent = parent_disabled;
    bool disabled = parent_disabled || !enabled;
    // An unchanged result ends the walk here, so the Enable event fires on real changes only. A
    // child disabled in its own right stays disabled, without an event, when its parent is enabled
    // again.
    if (disabled == disabled_attribute)
        return;
    disabled_attribute = disabled;
    if (disabled)
        base->set_attribute("disabled", "");
    else
        base->remove_attribute("disabled");
    quarn_ds_ui_wake();
    // The Enable handler may destroy this element. The weak pointer lives on the stack, so it can
    // be tested afterwards without touching a member.
    std::weak_ptr<const int> alive = life;
    if (events_enabled & event_mask(EventType::Enable))
        handle_event({EventType::Enable, EventEnable{!disabled}});
    if (alive.expired())
        return;
    // Walks a copy, since a child's handler may change `children`.
    for (Element* child : std::vector<Element*>(children))
        child->propagate_disabled(disabled);
}

void Element::register_callback(ContextId context, uint32_t callback, uint32_t userdata) {
    callbacks.push_back({context, callback, userdata});
}

void Element::queue_update() { opened_context_on_thread().queue_element_update(resource_id); }

Element* Element::select_add_option(std::string_view text, std::string_view value) {
    if (base->tag() != "select")
        return nullptr;
    // The last argument lets the option hold text; without it, the set_text below would do
    // nothing.
    Element* option = opened_context_on_thread().create_element<Element>(this, 0, "option", true);
    option->set_text(text);
    option->set_attribute("value", std::string(value));
    return option;
}

void Element::select_set_selection(std::string_view value) {
    if (base->tag() == "select")
        base->set_value(value);
}

// Searches direct children and wraps the first match in a shim with id 0. The shim doesn't own the
// node and is usable just as long as the node exists; no match throws.
Element Element::get_element_with_tag_name(std::string_view tag) {
    for (const auto& child : base->children()) {
        if (child->tag() == tag)
            return Element(ResourceId{0}, child.get());
    }
    throw std::runtime_error("Select element has no child with the specified tag name");
}

float Element::get_absolute_left() const { return base->absolute_left(); }
float Element::get_absolute_top() const { return base->absolute_top(); }
float Element::get_offset_left() const { return base->offset_left(); }
float Element::get_offset_top() const { return base->offset_top(); }
float Element::get_scroll_left() const { return base->scroll_left(); }
float Element::get_scroll_top() const { return base->scroll_top(); }
float Element::get_client_left() const { return base->client_left(); }
float Element::get_client_top() const { return base->client_top(); }
float Element::get_client_width() const { return base->client_width(); }
float Element::get_client_height() const { return base->client_height(); }

float Element::get_dp_to_pixel_ratio() const {
    doc::Context* context = base->context();
    // A node outside a context has no ratio to ask for, so one dp counts as one pixel.
    return context != nullptr ? context->density_independent_pixel_ratio() : 1.0f;
}

Span::Span(ResourceId span_id, Element* parent_element) : Element(span_id, parent_element, 0, "span", true) {
    set_font_style(FontStyle::Normal);
}

// Delegating first creates the node and enables text, which set_text depends on.
Span::Span(ResourceId span_id, Element* parent_element, const std::string& text) : Span(span_id, parent_element) {
    set_text(text);
}

} // namespace dideveui
