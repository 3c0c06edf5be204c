/*
 * Turns arrow keys into focus moves for a document, the root of an element tree. A keydown that
 * bubbles up unhandled becomes a step, an axis and a direction; DideveNav climbs from the focused
 * element to a neighbour, then dives to the leaf that takes the focus. Up and Down may scroll the
 * surrounding box instead. Focus changes are recorded later, on the queued Update event.
 */
#include <dideveui/ui_document.hpp>

#include <lantern/frames/lantern_presentation_switches.hpp>

#include <document/context.hpp>

#include <algorithm>

namespace dideveui {

namespace {

// What a scrolling box still hides beyond its last control before a key
// that leaves it shows it: more than a list's own padding.
constexpr float hidden_rest_dp = 32;

// The box counts as inside itself, and a null element is inside nothing.
bool inside(const doc::Element* element, const doc::Element* box) {
    for (; element != nullptr; element = element->parent()) {
        if (element == box)
            return true;
    }
    return false;
}

// The nearest box around `element` that scrolls up and down.
doc::Element* vertical_scroller(doc::Element* element) {
    for (; element != nullptr; element = element->parent()) {
        const int overflow = element->computed().overflow_y;
        const bool scrolls = overflow == doc::keyword::OverflowAuto || overflow == doc::keyword::OverflowScroll;
        // The half-pixel margin keeps a rounding remainder from making a box count as scrollable.
        if (scrolls && element->scroll_height() - element->client_height() > 0.5f)
            return element;
    }
    return nullptr;
}

// Up or Down that would take the focus out of a scrolling box first shows
// what the box still hides that way (a page's text below its last button),
// a part of a view at a time.
bool reveal_before_leaving(doc::Element* origin, doc::Element* next, int32_t step, float dp) {
    doc::Element* box = vertical_scroller(origin);
    // A null `next` means there is nowhere to go, which still lets the box scroll.
    if (box == nullptr || (next != nullptr && inside(next, box)))
        return false;
    const float top = box->scroll_top();
    const float hidden = step > 0 ? box->scroll_height() - box->client_height() - top : top;
    if (hidden <= hidden_rest_dp * dp)
        return false;
    // With a content height of 1000, a view of 400 and top at 250, Down finds 350 hidden and moves
    // 300. The next press moves the last 50, since that exceeds 32 at a ratio of 1; after that the
    // focus may leave.
    const float move = std::min(hidden, box->client_height() * 0.75f);
    box->set_scroll_top(top + (step > 0 ? move : -move));
    return true;
}

} // namespace

// The base constructor for an existing node marks the element as a shim, whose destructor cleans
// up nothing; clearing the flag makes the document tear down its children and base.
Document::Document(ResourceId id, doc::Document* document) : Element(id, document) {
    shim = false;
    set_width(100, Unit::Percent);
    set_height(100, Unit::Percent);
    set_as_navigation_container(NavigationType::Vertical);
    register_event_listeners(event_mask(EventType::Focus) | event_mask(EventType::Update) |
                             event_mask(EventType::Navigate));
}

Document::~Document() = default;

void Document::rebase(doc::Document* document) {
    // Listeners must come off while `base` still points at the old node.
    remove_listeners();
    base = document;
    base_life = document->life_token();
    // Written straight to the new base: Element::set_property would also call Style::set_property
    // during this walk over the map.
    for (const auto& [property_id, property] : property_map)
        base->set_property(property_id, property);
    register_event_listeners(events_enabled);
}

void Document::process_event(const Event& event) {
    if (event.type != EventType::Update || !focus_report_pending)
        return;
    // With nothing focused, the previous element stays remembered.
    if (Element* focused = get_current_context().get_focused_element())
        last_focused_element = focused;
    focus_report_pending = false;
}

void Document::report_focused_element() {
    // Several reports before the next Update share one queued update.
    if (focus_report_pending)
        return;
    focus_report_pending = true;
    queue_update();
}

void Document::report_hovered_element(Element* element) {
    if (element->is_focusable())
        hovered_element = element;
}

// Element's destructor calls this so that neither raw pointer is left aimed at a destroyed
// element.
void Document::report_removed_element(Element* element) {
    if (last_focused_element == element)
        last_focused_element = nullptr;
    if (hovered_element == element)
        hovered_element = nullptr;
}

bool Document::handle_navigation_event(doc::Event& event) {
    if (event.type() != "keydown" || event.phase() != doc::EventPhase::Bubble || !event.is_propagating())
        return false;
    int key = event.parameter_int("key_identifier", 0);
    struct KeyStep {
        doc::Key key;
        int32_t step;
        uint32_t axis;
        uint32_t direction;
    };
    // Axis 2 is vertical and 3 horizontal; directions run 0 up, 1 right, 2 down, 3 left, as
    // get_element_in_nav_direction tests them.
    static constexpr KeyStep keys[] = {
        {doc::Key::Left, -1, 3, 3}, {doc::Key::Up, -1, 2, 0}, {doc::Key::Right, +1, 3, 1}, {doc::Key::Down, +1, 2, 2}};
    const KeyStep* match = nullptr;
    for (const KeyStep& entry : keys) {
        if (key == static_cast<int>(entry.key))
            match = &entry;
    }
    if (match == nullptr)
        return false;
    DideveNav nav;
    nav.step = match->step;
    nav.axis = match->axis;
    nav.direction = match->direction;
    nav.origin = get_current_context().get_focused_element();

    nav_children.clear();
    build_navigation(this, nav.origin);
    if (nav.origin == nullptr)
        return false;
    Element* target = nav.unwind_nav_in_direction(nav.origin, -1);
    // Reaching the root means no neighbour was found; diving from it would re-enter the tree.
    Element* leaf = target == nullptr || target == this ? nullptr : nav.dive_nav_from_direction(target);
    if (nav.axis == 2 && reveal_before_leaving(nav.origin->get_base(), leaf ? leaf->get_base() : nullptr, nav.step,
                                               get_dp_to_pixel_ratio())) {
        event.stop_propagation();
        quarn_ds_ui_wake();
        return true;
    }
    if (target == nullptr)
        return false;
    // At the edge the key is consumed and the focus stays, whereas a null target lets the event
    // travel on.
    if (target == this) {
        event.stop_propagation();
        return true;
    }
    if (leaf == nullptr)
        return false;
    event.stop_propagation();
    leaf->focus();
    report_focused_element();
    return true;
}

// Gives the content box: offset 100, width 200, border 2 and padding 8 yield left 110 and right
// 290.
RmlPosSize::RmlPosSize(const doc::Element& element) {
    const doc::ElementLayout& layout = element.layout();
    doc::Vector2f offset = element.absolute_offset();
    left = offset.x + layout.border[doc::Left] + layout.padding[doc::Left];
    top = offset.y + layout.border[doc::Top] + layout.padding[doc::Top];
    right = offset.x + layout.size.x - layout.border[doc::Right] - layout.padding[doc::Right];
    bottom = offset.y + layout.size.y - layout.border[doc::Bottom] - layout.padding[doc::Bottom];
}

} // namespace dideveui
