/*
 * Builds a drop-down control from ordinary elements and keeps its chosen option, shown text and
 * "value" attribute in step. The constructor makes the inner parts, and on_child_add moves each
 * option given to the control into the box part. Markup, set_value, clicks and arrow keys all
 * change the choice through choose. Whether the list is open is stored only as the "checked"
 * pseudo-class on the value part, which set_open changes together with the box's display.
 */
#include "document/form_controls.hpp"
#include "document/keys.hpp"
#include "document/text_node.hpp"

namespace doc {

namespace {

std::string text_content(const Element& element) {
    if (auto* text = dynamic_cast<const TextNode*>(&element))
        return text->text();
    std::string result;
    for (const auto& child : element.children())
        result += text_content(*child);
    return result;
}

} // namespace

SelectElement::SelectElement() : Element("select") {
    value_part_ = append_child(std::make_unique<Element>("selectvalue"), false);
    value_text_ = static_cast<TextNode*>(value_part_->append_child(std::make_unique<TextNode>("")));
    arrow_part_ = append_child(std::make_unique<Element>("selectarrow"), false);
    box_part_ = append_child(std::make_unique<Element>("selectbox"), false);
}

size_t SelectElement::option_count() const { return box_part_->child_count(); }

Element* SelectElement::option(size_t index) const {
    return index < box_part_->child_count() ? box_part_->child(index) : nullptr;
}

// An option is moved into the box, so its index there is its option index. The first one is chosen
// at once, and a later one takes over only if it already has "selected" when added: of A, B
// (selected) and C, A is chosen first, then B stays.
void SelectElement::on_child_add(Element* child) {
    if (child->tag() != "option" || !is_dom_child(child))
        return;
    box_part_->append_child(remove_child(child));
    if (selection_ < 0 || child->has_attribute("selected"))
        choose(static_cast<int>(option_count()) - 1, false);
}

bool SelectElement::is_open() const { return value_part_->is_pseudo_class_set("checked"); }

void SelectElement::set_open(bool open) {
    if (open == is_open())
        return;
    value_part_->set_pseudo_class("checked", open);
    // The local display property outranks the default rule that hides selectbox; removing it lets
    // that rule hide the box again.
    if (open)
        box_part_->set_property(PropertyId::Display, Property::keyword(keyword::DisplayBlock));
    else
        box_part_->remove_property(PropertyId::Display);
}

void SelectElement::set_selection(int index) { choose(index, false); }

// An index out of range leaves everything as it was, so the arrow keys may pass -1 or one past the
// end.
void SelectElement::choose(int index, bool notify) {
    if (index < 0 || static_cast<size_t>(index) >= option_count())
        return;
    for (size_t i = 0; i < option_count(); ++i)
        option(i)->set_pseudo_class("checked", static_cast<int>(i) == index);
    // Must be compared before selection_ is overwritten. The event goes out last, when the text
    // and attribute already match the new choice.
    bool changed = index != selection_;
    selection_ = index;
    Element* chosen = option(static_cast<size_t>(index));
    value_text_->set_text(text_content(*chosen));
    std::string chosen_value = chosen->value();
    set_attribute("value", chosen_value);
    if (notify && changed)
        dispatch_event("change", {{"value", chosen_value}});
}

void SelectElement::on_update() {
    // Option text may arrive after the option itself (markup is parsed
    // front to back), so the shown value follows it here.
    if (Element* chosen = option(static_cast<size_t>(std::max(selection_, 0))); chosen && selection_ >= 0)
        value_text_->set_text(text_content(*chosen));
}

std::string SelectElement::value() const {
    const std::string* current = attribute("value");
    return current ? *current : std::string();
}

// The first option with this value wins; without a match the present choice stays.
void SelectElement::set_value(std::string_view value) {
    for (size_t i = 0; i < option_count(); ++i) {
        if (option(i)->value() == value) {
            choose(static_cast<int>(i), false);
            return;
        }
    }
}

void SelectElement::process_default_action(Event& event) {
    if (event.current_element() != this || has_attribute("disabled"))
        return;
    if (event.type() == "click") {
        // Climbs from the clicked element, perhaps text inside an option, to the box's direct
        // child, whose position is the index. A click elsewhere in the control toggles the list.
        for (Element* element = event.target(); element && element != this; element = element->parent()) {
            if (element->parent() == box_part_) {
                choose(static_cast<int>(std::find_if(box_part_->children().begin(), box_part_->children().end(),
                                                     [&](const auto& child) { return child.get() == element; }) -
                                        box_part_->children().begin()),
                       true);
                set_open(false);
                return;
            }
        }
        set_open(!is_open());
        return;
    }
    if (event.type() == "blur" && event.target() == this) {
        set_open(false);
        return;
    }
    if (event.type() != "keydown" || event.target() != this)
        return;
    switch (static_cast<Key>(event.parameter_int("key_identifier"))) {
    case Key::Return:
        set_open(!is_open());
        break;
    case Key::Up:
        if (!is_open())
            return;
        choose(selection_ - 1, true);
        break;
    case Key::Down:
        if (!is_open())
            return;
        choose(selection_ + 1, true);
        break;
    case Key::Escape:
        if (!is_open())
            return;
        set_open(false);
        break;
    default:
        return;
    }
    // Reached only by keys that were used. Arrows and Escape on a closed list return earlier,
    // leaving their default action alone.
    event.prevent_default();
}

} // namespace doc
