/*
 * Turns the host's pointer, key and text input into events and default actions. A move records the
 * position and finds hover_, on which buttons and the wheel then act. A left press sets active_
 * and perhaps drag_, later moves may start the drag, and the release ends both and may send a
 * click. Handlers can destroy elements while an event is sent, so a target used afterwards needs
 * its life token tested first.
 */
#include "document/context.hpp"
#include "painter.hpp"

#include <algorithm>
#include <cmath>

namespace doc {

namespace {

// A drag starts only beyond this distance, in the units of the pointer position: a move of (2, 2)
// is about 2.8 and stays a press, (3, 1) is about 3.2 and drags.
constexpr float drag_threshold = 3;

Element* hit_element(Element& element, Vector2f point, const Element* ignore, float dp_ratio) {
    const ComputedValues& values = element.computed();
    if (values.display == keyword::DisplayNone || !element.layout().laid_out || &element == ignore ||
        element.is_text_node())
        return nullptr;
    // The inverse takes the point back to untransformed layout space; children get the mapped
    // point, so nested transforms combine.
    if (auto transform = element_transform(element, dp_ratio))
        point = transform->inverse_2d().transform_point(point);
    bool inside_padding = absolute_padding_box(element).contains(point);
    // Where content is clipped, children cannot be hit outside the padding box, but the element's
    // own border still can. Without clipping a child may be hit beyond its parent.
    if (!values.clips_content() || inside_padding) {
        std::vector<Element*> order = paint_order(element);
        for (auto child = order.rbegin(); child != order.rend(); ++child) {
            if (Element* hit = hit_element(**child, point, ignore, dp_ratio))
                return hit;
        }
    }
    // Tested after the children, so a child with its own settings can be hit inside a parent that
    // ignores the pointer or is hidden.
    if (values.pointer_events == keyword::None || values.visibility != keyword::VisibilityVisible)
        return nullptr;
    // Only the bar's own box is passed over; its children were tried above.
    if (element.tag().starts_with("scrollbar"))
        return nullptr;
    return element.absolute_border_box().contains(point) ? &element : nullptr;
}

EventParameters mouse_parameters(Vector2f mouse, int button = -1) {
    EventParameters parameters{{"mouse_x", mouse.x}, {"mouse_y", mouse.y}};
    if (button >= 0)
        parameters["button"] = button;
    return parameters;
}

EventParameters key_parameters(Key key, uint32_t modifiers) {
    return {{"key_identifier", static_cast<int>(key)},
            {"ctrl_key", (modifiers & ModifierCtrl) ? 1 : 0},
            {"shift_key", (modifiers & ModifierShift) ? 1 : 0},
            {"alt_key", (modifiers & ModifierAlt) ? 1 : 0}};
}

Element* scroll_container_for(Element* element) {
    for (; element; element = element->parent()) {
        const ComputedValues& values = element->computed();
        bool scrolls = values.overflow_y == keyword::OverflowAuto || values.overflow_y == keyword::OverflowScroll;
        // The slack ignores tiny overflow: 100.4 in a view of 100 does not scroll. A box already
        // at its end is still chosen, so the wheel is not handed on to an outer one.
        if (scrolls && element->scroll_height() > element->client_height() + 0.5f)
            return element;
    }
    return nullptr;
}

} // namespace

Element* Context::element_at_point(Vector2f point, const Element* ignore) const {
    for (auto document = documents_.rbegin(); document != documents_.rend(); ++document) {
        if (!(*document)->is_shown())
            continue;
        if (Element* hit = hit_element(**document, point, ignore, dp_ratio_))
            return hit;
    }
    return nullptr;
}

std::string Context::active_cursor() const {
    for (Element* element = hover_; element; element = element->parent()) {
        if (!element->computed().cursor.empty())
            return element->computed().cursor;
    }
    return {};
}

void Context::set_hover_chain(Element* element) {
    Element* old = hover_;
    if (old == element)
        return;
    hover_ = element;
    // ":hover" holds for the element and all its ancestors.
    for (Element* ancestor = old; ancestor; ancestor = ancestor->parent()) {
        // Ancestors shared with the new element keep the class: moving between two cells of a row
        // leaves the row hovered.
        if (!element || !ancestor->is_ancestor_of(element))
            ancestor->set_pseudo_class("hover", false);
    }
    for (Element* ancestor = element; ancestor; ancestor = ancestor->parent())
        ancestor->set_pseudo_class("hover", true);
    if (old)
        old->dispatch_event("mouseout", mouse_parameters(mouse_));
    // The mouseout handler may have changed the hover, so it is compared again.
    if (element && hover_ == element)
        element->dispatch_event("mouseover", mouse_parameters(mouse_));
}

// lay_out passes false: hover follows what moved under a still pointer, but no mousemove is sent.
void Context::update_hover(bool dispatch_moves) {
    Element* hit = pointer_inside_ ? element_at_point(mouse_) : nullptr;
    set_hover_chain(hit);
    if (dispatch_moves && hover_)
        hover_->dispatch_event("mousemove", mouse_parameters(mouse_));
}

bool Context::process_mouse_move(float x, float y, uint32_t) {
    mouse_ = {x, y};
    pointer_inside_ = true;
    lay_out();
    update_hover(true);
    if (drag_) {
        float distance = std::hypot(x - mouse_down_position_.x, y - mouse_down_position_.y);
        if (!dragging_ && distance > drag_threshold)
            begin_drag();
        // drag_ is tested again because a dragstart handler may remove the element, which clears
        // it. The move that starts a drag sends "drag" as well.
        if (dragging_ && drag_)
            drag_->dispatch_event("drag", mouse_parameters(mouse_));
    }
    return hover_ != nullptr;
}

void Context::begin_drag() {
    dragging_ = true;
    drag_->dispatch_event("dragstart", mouse_parameters(mouse_down_position_));
}

void Context::process_mouse_leave() {
    // Keeps later layouts from finding a hover again. A press or drag in progress goes on.
    pointer_inside_ = false;
    set_hover_chain(nullptr);
}

bool Context::process_mouse_button_down(MouseButton button, uint32_t) {
    lay_out();
    Element* target = hover_;
    mouse_down_position_ = mouse_;
    if (!target)
        return false;
    // Changing the focus below sends events that can destroy the target; the token expires with it
    // and mousedown is then left out.
    std::weak_ptr<const int> alive = target->life_token();
    if (button == MouseButton::Left) {
        active_ = target;
        target->set_pseudo_class("active", true);
        drag_ = nullptr;
        dragging_ = false;
        for (Element* element = target; element; element = element->parent()) {
            if (element->computed().drag != keyword::DragNone) {
                drag_ = element;
                break;
            }
        }
        // Focus goes to the nearest element that takes it.
        Element* focusable = target;
        while (focusable && !(focusable->computed().tab_index == keyword::Auto && focusable->is_visible() &&
                              focusable->computed().focus != keyword::None))
            focusable = focusable->parent();
        if (focusable)
            set_focus(focusable);
    }
    if (!alive.expired())
        target->dispatch_event("mousedown", mouse_parameters(mouse_, static_cast<int>(button)));
    return true;
}

bool Context::process_mouse_button_up(MouseButton button, uint32_t) {
    lay_out();
    Element* target = hover_;
    // Kept because active_ is cleared below. Other buttons leave it null, so they never send a
    // click.
    Element* pressed = button == MouseButton::Left ? active_ : nullptr;
    if (button == MouseButton::Left) {
        if (active_)
            active_->set_pseudo_class("active", false);
        active_ = nullptr;
        if (dragging_ && drag_)
            drag_->dispatch_event("dragend", mouse_parameters(mouse_));
        dragging_ = false;
        drag_ = nullptr;
    }
    if (!target)
        return false;
    std::weak_ptr<const int> alive = target->life_token();
    target->dispatch_event("mouseup", mouse_parameters(mouse_, static_cast<int>(button)));
    if (!pressed || alive.expired())
        return true;
    // A click lands on the innermost element that had both the press and
    // the release inside it.
    Element* clicked = pressed;
    // Pressing an icon and releasing on the label of the same button clicks the button.
    while (clicked && !clicked->is_ancestor_of(target))
        clicked = clicked->parent();
    if (clicked)
        clicked->dispatch_event("click", mouse_parameters(mouse_, static_cast<int>(button)));
    return true;
}

bool Context::process_mouse_wheel(float delta, uint32_t) {
    lay_out();
    if (!hover_)
        return false;
    EventParameters parameters = mouse_parameters(mouse_);
    parameters["wheel_delta"] = delta;
    std::weak_ptr<const int> alive = hover_->life_token();
    Element* target = hover_;
    // A false result means a handler cancelled the default scrolling; an expired token means the
    // target is gone and cannot be searched from.
    if (!target->dispatch_event("mousescroll", parameters) || alive.expired())
        return true;
    // One unit of delta is 40 pixels at ratio 1 and 60 at 1.5; positive values scroll down.
    if (Element* container = scroll_container_for(target))
        container->set_scroll_top(container->scroll_top() + delta * 40 * dp_ratio_);
    return true;
}

bool Context::process_key_down(Key key, uint32_t modifiers) {
    lay_out();
    Element* target = focus_;
    if (!target) {
        // With no focus, keys go to the frontmost shown document, from which Tab finds the first
        // stop.
        for (auto document = documents_.rbegin(); document != documents_.rend() && !target; ++document) {
            if ((*document)->is_shown())
                target = document->get();
        }
    }
    if (!target)
        return false;
    if (!target->dispatch_event("keydown", key_parameters(key, modifiers)))
        return true;
    if (key == Key::Tab) {
        if (Element* next = next_tab_element(focus_ ? focus_ : target, !(modifiers & ModifierShift)))
            set_focus(next);
        return true;
    }
    static constexpr std::pair<Key, int> directions[] = {{Key::Up, 0}, {Key::Right, 1}, {Key::Down, 2}, {Key::Left, 3}};
    for (auto [direction_key, direction] : directions) {
        if (key != direction_key || !focus_)
            continue;
        const Property& nav = focus_->computed().nav[static_cast<size_t>(direction)];
        const std::string& reference = nav.string_value();
        // Only a reference such as "#ok" is followed, to the element with id "ok". Otherwise false
        // tells the host that the arrow key moved nothing.
        if (nav.unit != Unit::String || !reference.starts_with("#"))
            return false;
        Document* document = focus_->owner_document();
        Element* next = document ? document->get_element_by_id(reference.substr(1)) : nullptr;
        if (!next)
            return false;
        set_focus(next);
        return true;
    }
    return true;
}

bool Context::process_key_up(Key key, uint32_t modifiers) {
    Element* target = focus_;
    if (!target)
        return false;
    target->dispatch_event("keyup", key_parameters(key, modifiers));
    return true;
}

bool Context::process_text_input(std::string_view text) {
    lay_out();
    // Without a focus the text is dropped and false returned; there is no fallback to a document
    // as for key down.
    if (!focus_)
        return false;
    focus_->dispatch_event("textinput", {{"text", std::string(text)}});
    return true;
}

} // namespace doc
