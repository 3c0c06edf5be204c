/*
 * Keeps the element tree and what hangs on each node: attributes, classes, inline properties,
 * scroll position and listeners. A parent owns its children, and the way up is a plain pointer
 * that owner_document() and context() follow to the root. Attribute writes pass through
 * on_attribute_change(), which rebuilds the data derived from "class" and "style"; setters then
 * mark the document dirty instead of computing styles or layout themselves. Events travel through
 * dispatch_event() from the root to the target and back, with call_listeners() serving one element
 * at a time. The geometry methods read whatever layout_ and computed_ hold at the time of the
 * call.
 */
#include "document/element.hpp"

#include "document/context.hpp"
#include "document/document.hpp"
#include "document/element_factory.hpp"
#include "document/log.hpp"
#include "document/property_parser.hpp"
#include "document/text_node.hpp"
#include "text_util.hpp"

#include <algorithm>

namespace doc {

Element::Element(std::string_view tag) : tag_(to_lower(tag)) {}

Element::~Element() = default;

const std::string& Element::id() const {
    // Static because a reference is returned: a local string would be gone by the time the caller
    // read it.
    static const std::string empty;
    const std::string* value = attribute("id");
    return value ? *value : empty;
}

// Writing the value already held does nothing. A "style" rewritten with the same text is therefore
// not parsed again, and properties set since then through set_property() stay.
void Element::set_attribute(std::string_view name, std::string_view value) {
    auto found = attributes_.find(name);
    if (found != attributes_.end() && found->second == value)
        return;
    attributes_[std::string(name)] = std::string(value);
    on_attribute_change(name);
}

void Element::remove_attribute(std::string_view name) {
    auto found = attributes_.find(name);
    if (found == attributes_.end())
        return;
    attributes_.erase(found);
    on_attribute_change(name);
}

// Points into the stored attributes, so use the result before the next attribute change. Null
// means absent, which differs from present but empty.
const std::string* Element::attribute(std::string_view name) const {
    auto found = attributes_.find(name);
    return found == attributes_.end() ? nullptr : &found->second;
}

// Runs after the attribute table has changed, so attribute() here gives the new value, or null
// after a removal.
void Element::on_attribute_change(std::string_view name) {
    if (name == "class")
        rebuild_classes();
    if (name == "style") {
        // Inline style and set_property() share this dictionary, so a changed "style" also drops
        // the properties that were set one by one.
        local_properties_.clear();
        if (const std::string* style = attribute("style"))
            parse_inline_style(*style);
    }
    mark_style_dirty();
}

void Element::rebuild_classes() {
    classes_.clear();
    const std::string* list = attribute("class");
    if (!list)
        return;
    for (auto name : split_values(*list))
        classes_.emplace_back(name);
}

// A bad declaration is logged and skipped while the others still apply: "width:10px;color" has no
// colon in its second piece, so that piece is reported and the first is still read. The split is
// at the first colon, so a value may contain further colons.
void Element::parse_inline_style(std::string_view style) {
    for (auto declaration : split(style, ';')) {
        if (declaration.empty())
            continue;
        size_t colon = declaration.find(':');
        if (colon == std::string_view::npos ||
            !parse_declaration(declaration.substr(0, colon), declaration.substr(colon + 1), local_properties_))
            log_warning("inline style of <" + tag_ + ">: cannot read '" + std::string(declaration) + "'");
    }
}

void Element::set_class(std::string_view name, bool enabled) {
    bool present = is_class_set(name);
    if (present == enabled)
        return;
    // The whole list is written out again and sent through set_attribute(), which keeps the
    // attribute text and classes_ in step. With "a b" set, enabling c gives "a b c" and disabling
    // a gives "b".
    std::string list;
    for (const auto& existing : classes_) {
        if (existing == name)
            continue;
        list += (list.empty() ? "" : " ") + existing;
    }
    if (enabled)
        list.append(list.empty() ? "" : " ").append(name);
    set_attribute("class", list);
}

bool Element::is_class_set(std::string_view name) const {
    return std::find(classes_.begin(), classes_.end(), name) != classes_.end();
}

void Element::set_pseudo_class(std::string_view name, bool enabled) {
    auto found = std::find(pseudo_classes_.begin(), pseudo_classes_.end(), name);
    // One test covers both idle cases: enabling what is already set and disabling what is not.
    // Past it, found is a real entry whenever the class is being disabled.
    if ((found != pseudo_classes_.end()) == enabled)
        return;
    if (enabled)
        pseudo_classes_.emplace_back(name);
    else
        pseudo_classes_.erase(found);
    mark_style_dirty();
}

bool Element::is_pseudo_class_set(std::string_view name) const {
    return std::find(pseudo_classes_.begin(), pseudo_classes_.end(), name) != pseudo_classes_.end();
}

// Climbs to the root and returns null when that root is not a Document, as in a detached subtree.
// A document returns itself.
Document* Element::owner_document() const {
    const Element* element = this;
    while (element->parent_)
        element = element->parent_;
    return dynamic_cast<Document*>(const_cast<Element*>(element));
}

Context* Element::context() const {
    Document* document = owner_document();
    return document ? document->owning_context() : nullptr;
}

// Changes the upward link alone. Ownership lies in the parent's children_, so the methods that add
// or remove a child must update both together.
void Element::set_parent(Element* parent) { parent_ = parent; }

// The first dom_child_count_ entries of children_ are the DOM children, and the non-DOM ones
// follow. With two DOM children and one other, a new DOM child goes in at index 2 and the other
// moves to index 3. Code that edits children_ must keep this split and the count in agreement.
Element* Element::append_child(std::unique_ptr<Element> child, bool dom) {
    Element* raw = child.get();
    raw->set_parent(this);
    if (dom) {
        children_.insert(children_.begin() + static_cast<ptrdiff_t>(dom_child_count_), std::move(child));
        ++dom_child_count_;
    } else {
        children_.push_back(std::move(child));
    }
    mark_style_dirty();
    on_child_add(raw);
    return raw;
}

Element* Element::insert_before(std::unique_ptr<Element> child, Element* adjacent) {
    // The search stops at the end of the DOM range, so a null, foreign or non-DOM neighbour is not
    // found and the child is handed to append_child() instead.
    auto found = std::find_if(children_.begin(), children_.begin() + static_cast<ptrdiff_t>(dom_child_count_),
                              [&](const auto& existing) { return existing.get() == adjacent; });
    if (found == children_.begin() + static_cast<ptrdiff_t>(dom_child_count_))
        return append_child(std::move(child));
    Element* raw = child.get();
    raw->set_parent(this);
    children_.insert(found, std::move(child));
    ++dom_child_count_;
    mark_style_dirty();
    on_child_add(raw);
    return raw;
}

// Hands ownership to the caller; dropping the result destroys the child and its subtree. Returns
// null when the element is not a direct child.
std::unique_ptr<Element> Element::remove_child(Element* child) {
    auto found =
        std::find_if(children_.begin(), children_.end(), [&](const auto& existing) { return existing.get() == child; });
    if (found == children_.end())
        return nullptr;
    // The context is told while the child is still linked, so that walks up from inside the
    // subtree still reach this element and the document.
    if (Context* owner = context())
        owner->on_element_removed(child);
    on_child_remove(child);
    if (found - children_.begin() < static_cast<ptrdiff_t>(dom_child_count_))
        --dom_child_count_;
    // The pointer is moved out first because erase() would otherwise destroy the element along
    // with its slot.
    std::unique_ptr<Element> removed = std::move(*found);
    children_.erase(found);
    removed->set_parent(nullptr);
    // Marked from this element, since the removed one no longer has a way up to the document.
    mark_style_dirty();
    return removed;
}

size_t Element::child_count(bool include_non_dom) const {
    return include_non_dom ? children_.size() : dom_child_count_;
}

// Indexes DOM and non-DOM children alike, so the first non-DOM child is at child_count(false).
// Past the end the result is null.
Element* Element::child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }

bool Element::is_dom_child(const Element* child) const {
    for (size_t i = 0; i < dom_child_count_; ++i) {
        if (children_[i].get() == child)
            return true;
    }
    return false;
}

// Searches depth first, starting with this element, so among duplicate ids the first in tree order
// wins. Non-DOM children are searched too.
Element* Element::get_element_by_id(std::string_view id) {
    if (this->id() == id)
        return this;
    for (auto& child : children_) {
        if (Element* found = child->get_element_by_id(id))
            return found;
    }
    return nullptr;
}

// An element counts as its own ancestor, so Document::hide() also covers focus on the document
// itself. Null gives false.
bool Element::is_ancestor_of(const Element* element) const {
    for (; element; element = element->parent_) {
        if (element == this)
            return true;
    }
    return false;
}

void Element::set_inner_markup(std::string_view markup) {
    // Taking the last DOM child each time lowers dom_child_count_, which ends the loop, and leaves
    // the non-DOM children in place.
    while (dom_child_count_ > 0)
        remove_child(children_[dom_child_count_ - 1].get());
    append_markup(*this, markup, "inner markup of <" + tag_ + ">");
}

bool Element::set_property(std::string_view name, std::string_view value) {
    // Parsed into a separate dictionary first, so that a value that cannot be read leaves the
    // element unchanged.
    PropertyDictionary parsed;
    if (!parse_declaration(name, value, parsed)) {
        log_warning("<" + tag_ + ">: cannot set property '" + std::string(name) + "' to '" + std::string(value) + "'");
        return false;
    }
    for (auto& [id, property] : parsed)
        set_property(id, property);
    return true;
}

void Element::set_property(PropertyId id, const Property& property) {
    if (id == PropertyId::Invalid || id >= PropertyId::Count) {
        log_warning("<" + tag_ + ">: refused a property without a valid id");
        return;
    }
    auto found = local_properties_.find(id);
    // Setting an equal value again causes no restyle, so callers may repeat it cheaply.
    if (found != local_properties_.end() && found->second == property)
        return;
    local_properties_[id] = property;
    mark_style_dirty();
}

void Element::remove_property(PropertyId id) {
    if (local_properties_.erase(id))
        mark_style_dirty();
}

// The result tells whether the name is known, not whether the property had been set.
bool Element::remove_property(std::string_view name) {
    PropertyId id = property_id_from_name(to_lower(name));
    if (id == PropertyId::Invalid)
        return false;
    remove_property(id);
    return true;
}

const Property* Element::local_property(PropertyId id) const {
    auto found = local_properties_.find(id);
    return found == local_properties_.end() ? nullptr : &found->second;
}

// Each ancestor adds its position and subtracts its scroll. An element at (10, 20) in a root at
// (5, 5) scrolled down by 8 is at (15, 17). The element's own scroll is left out because it moves
// its content, not its box.
Vector2f Element::absolute_offset() const {
    Vector2f offset = layout_.position;
    for (const Element* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        offset.x += ancestor->layout_.position.x - ancestor->layout_.scroll_offset.x;
        offset.y += ancestor->layout_.position.y - ancestor->layout_.scroll_offset.y;
    }
    return offset;
}

Rect Element::absolute_border_box() const {
    Vector2f offset = absolute_offset();
    return {offset.x, offset.y, layout_.size.x, layout_.size.y};
}

// Stops at the nearest non-static ancestor or else at the root, so the result is null just for an
// element without a parent.
Element* Element::offset_parent() const {
    for (Element* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        if (ancestor->computed_.position != keyword::PositionStatic || !ancestor->parent_)
            return ancestor;
    }
    return nullptr;
}

float Element::offset_left() const {
    Element* reference = offset_parent();
    if (!reference)
        return absolute_left();
    // Measured from the inner edge of the reference's border: 120 against a reference at 100 with
    // a border of 2 gives 18.
    return absolute_left() - reference->absolute_left() - reference->layout_.border[Left];
}

float Element::offset_top() const {
    Element* reference = offset_parent();
    if (!reference)
        return absolute_top();
    return absolute_top() - reference->absolute_top() - reference->layout_.border[Top];
}

// The scrollbar takes space from the width alone. A box 100 wide with borders of 1 and a scrollbar
// of 12 leaves 86; a box narrower than its borders gives 0.
float Element::client_width() const {
    return std::max(0.0f, layout_.size.x - layout_.border[Left] - layout_.border[Right] - layout_.scrollbar_width);
}

float Element::client_height() const {
    return std::max(0.0f, layout_.size.y - layout_.border[Top] - layout_.border[Bottom]);
}

// Never less than the client width, which makes the scroll range zero when the content fits.
float Element::scroll_width() const { return std::max(client_width(), layout_.scroll_size.x); }

float Element::scroll_height() const { return std::max(client_height(), layout_.scroll_size.y); }

void Element::set_scroll_left(float value) {
    // Content 300 wide in a view of 100 allows 0 to 200, so a request for 250 becomes 200.
    value = std::clamp(value, 0.0f, std::max(0.0f, scroll_width() - client_width()));
    // Stored before the early return, so the request matches the latest call even when the offset
    // does not move.
    layout_.scroll_request.x = value;
    if (value == layout_.scroll_offset.x)
        return;
    layout_.scroll_offset.x = value;
    if (Document* document = owner_document())
        document->set_paint_dirty();
    // Sent last, so that listeners see the new offset; it does not bubble.
    dispatch_event("scroll", {}, false);
}

void Element::set_scroll_top(float value) {
    value = std::clamp(value, 0.0f, std::max(0.0f, scroll_height() - client_height()));
    layout_.scroll_request.y = value;
    if (value == layout_.scroll_offset.y)
        return;
    layout_.scroll_offset.y = value;
    if (Document* document = owner_document())
        document->set_paint_dirty();
    dispatch_event("scroll", {}, false);
}

void Element::scroll_into_view(bool align_with_top) {
    for (Element* ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        if (!ancestor->computed_.clips_content())
            continue;
        // Read again for each ancestor, because scrolling an inner one has just moved this
        // element.
        Rect box = absolute_border_box();
        Vector2f origin = ancestor->absolute_offset();
        // Adding the scroll offset back undoes what absolute_offset() subtracted, giving a place
        // in the content that does not depend on the current scroll.
        float top_in_content = box.y - origin.y - ancestor->layout_.border[Top] + ancestor->layout_.scroll_offset.y;
        float left_in_content = box.x - origin.x - ancestor->layout_.border[Left] + ancestor->layout_.scroll_offset.x;
        float view_height = ancestor->client_height();
        float view_width = ancestor->client_width();
        // For a box at 500, 40 high, in a view of 200, aligning to the top asks for 500 and to the
        // bottom for 500 + 40 - 200 = 340. The setter clamps either one.
        float target_top = align_with_top ? top_in_content : top_in_content + box.height - view_height;
        ancestor->set_scroll_top(target_top);
        float current_left = ancestor->layout_.scroll_offset.x;
        // Sideways it scrolls just far enough to show the box, and not at all when the box is
        // already in view.
        if (left_in_content < current_left)
            ancestor->set_scroll_left(left_in_content);
        else if (left_in_content + box.width > current_left + view_width)
            ancestor->set_scroll_left(left_in_content + box.width - view_width);
    }
}

bool Element::is_visible() const {
    return computed_.display != keyword::DisplayNone && computed_.visibility == keyword::VisibilityVisible;
}

bool Element::focus() {
    Context* owner = context();
    return owner && owner->set_focus(this);
}

// The check keeps an element from taking the focus away from another one.
void Element::blur() {
    Context* owner = context();
    if (owner && owner->focus_element() == this)
        owner->set_focus(nullptr);
}

void Element::click() {
    Context* owner = context();
    Vector2f mouse = owner ? owner->mouse_position() : Vector2f{};
    dispatch_event("click", {{"mouse_x", mouse.x}, {"mouse_y", mouse.y}, {"button", 0}});
}

// The listener is held as a plain pointer and must be removed before it is destroyed. Adding the
// same one twice makes it run twice; one matching removal drops both entries.
void Element::add_event_listener(std::string_view type, EventListener* listener, bool in_capture_phase) {
    listeners_.push_back({std::string(type), listener, in_capture_phase});
}

void Element::remove_event_listener(std::string_view type, EventListener* listener, bool in_capture_phase) {
    std::erase_if(listeners_, [&](const Listener& entry) {
        return entry.type == type && entry.listener == listener && entry.capture == in_capture_phase;
    });
}

void Element::call_listeners(Event& event) {
    // A listener may add or remove listeners (or destroy this element):
    // work from a copy and stop when the element is gone.
    std::vector<Listener> current = listeners_;
    // life_ ends with the element, so this reference shows whether a listener destroyed it. It has
    // to be tested before any member is touched again.
    std::weak_ptr<const int> alive = life_;
    for (const Listener& entry : current) {
        if (alive.expired() || !event.is_propagating())
            return;
        if (entry.type != event.type())
            continue;
        // On the target both kinds of listener run; elsewhere capture listeners run on the way
        // down and the others on the way up.
        bool wanted = event.phase() == EventPhase::Target || (event.phase() == EventPhase::Capture) == entry.capture;
        if (!wanted)
            continue;
        // A listener removed by an earlier one in this round is skipped, as its pointer may no
        // longer be valid.
        bool still_registered = std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& registered) {
            return registered.listener == entry.listener && registered.type == entry.type &&
                   registered.capture == entry.capture;
        });
        if (still_registered)
            entry.listener->process_event(event);
    }
}

bool Element::dispatch_event(std::string_view type, EventParameters parameters, bool bubbles) {
    Event event(type, this, std::move(parameters), bubbles);
    // The path is fixed before any listener runs, so moving elements meanwhile does not reroute
    // the event. For root, panel and button it holds indexes 0, 1, 2: capture visits 0 and 1, the
    // target is 2, and bubbling visits 1 and 0.
    std::vector<std::pair<Element*, std::weak_ptr<const int>>> path;
    for (Element* element = this; element; element = element->parent_)
        path.emplace_back(element, element->life_);
    std::reverse(path.begin(), path.end());

    for (size_t i = 0; i + 1 < path.size() && event.is_propagating(); ++i) {
        if (path[i].second.expired())
            return false;
        event.set_current(path[i].first, EventPhase::Capture);
        path[i].first->call_listeners(event);
    }
    if (event.is_propagating() && !path.back().second.expired()) {
        event.set_current(this, EventPhase::Target);
        call_listeners(event);
    }
    if (bubbles) {
        for (size_t i = path.size() - 1; i-- > 0 && event.is_propagating();) {
            if (path[i].second.expired())
                return false;
            event.set_current(path[i].first, EventPhase::Bubble);
            path[i].first->call_listeners(event);
        }
    }
    // Saved before the default actions, so the result reflects the listeners alone. Stopping
    // propagation does not stop the default actions; preventing the default does.
    bool propagated = event.is_propagating();
    // The engine's own response runs after every listener, from the target
    // outwards, so that a select reacts to a click on one of its options.
    for (size_t i = path.size(); i-- > 0 && !event.is_default_prevented();) {
        if (path[i].second.expired())
            break;
        event.set_current(path[i].first, i + 1 == path.size() ? EventPhase::Target : EventPhase::Bubble);
        path[i].first->process_default_action(event);
    }
    return propagated;
}

std::string Element::value() const {
    const std::string* text = attribute("value");
    return text ? *text : std::string();
}

void Element::set_value(std::string_view value) { set_attribute("value", value); }

// Return on the focused element presses it as a click does: the host sends
// a controller's accept button as Return too, so every button, toggle and
// choice answers the keyboard and the controller the same way. Form
// controls that use Return themselves override this.
void Element::process_default_action(Event& event) {
    // The walk in dispatch_event() offers the same event to each ancestor as well, and the phase
    // test limits the answer to the target.
    if (event.type() != "keydown" || event.phase() != EventPhase::Target ||
        event.parameter_int("key_identifier", 0) != static_cast<int>(Key::Return))
        return;
    Context* owner = context();
    if (owner == nullptr || owner->focus_element() != this)
        return;
    // Comes before click(), whose listeners may destroy this element; it also ends the outward
    // walk, so that no ancestor answers the same key.
    event.prevent_default();
    click();
}

// Does nothing in a detached subtree; append_child() marks the document once the subtree is
// attached.
void Element::mark_style_dirty() {
    if (Document* document = owner_document())
        document->set_style_dirty();
}

void Element::mark_layout_dirty() {
    if (Document* document = owner_document())
        document->set_layout_dirty();
}

void TextNode::set_text(std::string text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    // New text can change line widths, so layout is marked and style is left alone.
    mark_layout_dirty();
}

} // namespace doc
