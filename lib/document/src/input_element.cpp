/*
 * Implements the text, password, textarea, checkbox and radio behaviour of one input element. The
 * value and checked state live in attributes, while caret_ is a byte offset into the value that
 * must stay within it and is meant to sit on a character boundary. User events enter through
 * process_default_action, which changes the attributes through edit or set_checked_by_user, and
 * both of those report a change event. Painting reads the same state and keeps text_scroll_
 * between paints so that the caret stays in view.
 */
#include "document/context.hpp"
#include "document/document.hpp"
#include "document/form_controls.hpp"
#include "document/keys.hpp"
#include "content_box.hpp"
#include "painter.hpp"
#include "text_util.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace doc {

namespace {

// Steps back one byte, then over UTF-8 continuation bytes (10xxxxxx) to the start of the
// character. In a text of "a" plus a two-byte letter, position 3 goes to 2 and then to 1.
size_t previous_code_point(const std::string& text, size_t position) {
    if (position == 0)
        return 0;
    --position;
    while (position > 0 && (static_cast<unsigned char>(text[position]) & 0xC0) == 0x80)
        --position;
    return position;
}

size_t following_code_point(const std::string& text, size_t position) {
    if (position >= text.size())
        return text.size();
    next_code_point(text, position);
    return position;
}

// Searches the whole subtree, so radios that share a name form one group wherever they sit below
// the starting element. The one passed as keep is left untouched.
void uncheck_radios(Element& element, const std::string& name, const Element* keep) {
    if (auto* input = dynamic_cast<InputElement*>(&element); input && input != keep && input->type() == "radio") {
        const std::string* other = input->attribute("name");
        if (other && *other == name)
            input->remove_attribute("checked");
    }
    for (const auto& child : element.children())
        uncheck_radios(*child, name, keep);
}

} // namespace

// Gives the element the class of its default type before any attribute is set. Called from a
// constructor, the method resolves to this class's own version.
InputElement::InputElement(std::string_view tag) : Element(tag) { on_attribute_change("type"); }

// The textarea tag wins over any type attribute, and a missing or empty type counts as text.
// Unknown types come back in lower case, not as text.
std::string InputElement::type() const {
    if (tag() == "textarea")
        return "textarea";
    const std::string* value = attribute("type");
    return value && !value->empty() ? to_lower(*value) : "text";
}

bool InputElement::is_text_control() const {
    std::string kind = type();
    return kind == "text" || kind == "password" || kind == "textarea";
}

// Limits the offset to the value's size, then moves it back off continuation bytes so that later
// edits cannot split a character.
void InputElement::set_caret(size_t position) {
    caret_ = std::min(position, value().size());
    while (caret_ > 0 && caret_ < value().size() && (static_cast<unsigned char>(value()[caret_]) & 0xC0) == 0x80)
        --caret_;
}

// A checkbox or radio without a value attribute reports "on"; a text control reports an empty
// string.
std::string InputElement::value() const {
    const std::string* text = attribute("value");
    if (text)
        return *text;
    return is_text_control() ? std::string() : std::string("on");
}

// Puts the caret at the end and, unlike edit, dispatches no change event itself.
void InputElement::set_value(std::string_view value) {
    set_attribute("value", value);
    caret_ = value.size();
}

void InputElement::on_attribute_change(std::string_view name) {
    Element::on_attribute_change(name);
    if (name == "type") {
        // Only a plain word can become a class; other types get none.
        std::string kind = type();
        if (!std::all_of(kind.begin(), kind.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }))
            kind.clear();
        if (kind != type_class_) {
            // type_class_ is updated before the classes change. If removing the old class comes
            // back here as a "class" change, the check below must already see the new name, or it
            // would put the old class back.
            std::string old = type_class_;
            type_class_ = kind;
            if (!old.empty())
                set_class(old, false);
            if (!kind.empty())
                set_class(kind, true);
        }
    }
    // A class list given in markup keeps the type's class.
    if (name == "class" && !type_class_.empty() && !is_class_set(type_class_))
        set_class(type_class_, true);
    if (name == "checked")
        set_pseudo_class("checked", has_attribute("checked"));
    // A shorter value must not leave caret_ beyond its end, because the editing code calls
    // substr(caret_), which throws past the size.
    if (name == "value")
        caret_ = std::min(caret_, value().size());
}

// The attribute and caret are updated before the event goes out, so listeners see the finished
// state.
void InputElement::edit(std::string new_value, size_t new_caret) {
    set_attribute("value", new_value);
    caret_ = std::min(new_caret, new_value.size());
    dispatch_event("change", {{"value", new_value}});
}

void InputElement::set_checked_by_user() {
    if (type() == "checkbox") {
        if (is_checked())
            remove_attribute("checked");
        else
            set_attribute("checked", "");
    } else {
        // Clicking a radio that is already checked neither clears it nor reports a change.
        if (is_checked())
            return;
        // A radio without a name leaves the others as they are.
        if (const std::string* name = attribute("name"); name && owner_document())
            uncheck_radios(*owner_document(), *name, this);
        set_attribute("checked", "");
    }
    dispatch_event("change", {{"value", value()}});
}

void InputElement::process_default_action(Event& event) {
    // Acts just while the event is being handled at this element, and not at all when disabled.
    if (event.current_element() != this || has_attribute("disabled"))
        return;
    if (event.type() == "click" && (type() == "checkbox" || type() == "radio")) {
        set_checked_by_user();
        return;
    }
    // Text input and keys must be aimed at this element itself, whereas the click case above also
    // takes clicks on its descendants.
    if (!is_text_control() || event.target() != this)
        return;
    std::string text = value();
    if (event.type() == "textinput") {
        std::string typed;
        for (char c : event.parameter_string("text")) {
            bool newline_allowed = type() == "textarea" && c == '\n';
            // Drops control characters byte by byte. The unsigned cast keeps UTF-8 bytes of 0x80
            // and above, which would be negative as signed chars.
            if (static_cast<unsigned char>(c) >= 0x20 || newline_allowed)
                typed += c;
        }
        if (typed.empty())
            return;
        // With "ac", the caret at 1 and "b" typed, the value becomes "abc" and the caret 2.
        edit(text.substr(0, caret_) + typed + text.substr(caret_), caret_ + typed.size());
        return;
    }
    if (event.type() != "keydown")
        return;
    switch (static_cast<Key>(event.parameter_int("key_identifier"))) {
    case Key::Backspace:
        if (caret_ > 0) {
            size_t start = previous_code_point(text, caret_);
            edit(text.substr(0, start) + text.substr(caret_), start);
        }
        break;
    case Key::Delete:
        if (caret_ < text.size()) {
            size_t end = following_code_point(text, caret_);
            edit(text.substr(0, caret_) + text.substr(end), caret_);
        }
        break;
    case Key::Left:
        caret_ = previous_code_point(text, caret_);
        break;
    case Key::Right:
        caret_ = following_code_point(text, caret_);
        break;
    case Key::Home:
        caret_ = 0;
        break;
    case Key::End:
        caret_ = text.size();
        break;
    case Key::Return:
        if (type() == "textarea") {
            edit(text.substr(0, caret_) + "\n" + text.substr(caret_), caret_ + 1);
        }
        break;
    // Keys such as Tab, Up and Down return without prevent_default, so they stay available to
    // other handling.
    default:
        return;
    }
    // Keys the control used go no further (no tab move, no menu action).
    event.prevent_default();
}

std::optional<Vector2f> InputElement::intrinsic_size() {
    std::string kind = type();
    if (kind == "radio" || kind == "checkbox")
        return Vector2f{12, 12};
    float line = computed().line_height;
    return Vector2f{150, kind == "textarea" ? line * 3 : line};
}

std::string InputElement::shown_text() const {
    std::string text = value();
    if (type() != "password")
        return text;
    // One asterisk stands for one code point, counted as the bytes that are not UTF-8
    // continuations.
    size_t characters = 0;
    for (char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return std::string(characters, '*');
}

void InputElement::paint_content(Painter& painter) {
    if (!is_text_control())
        return;
    const ComputedValues& values = computed();
    Rect content = absolute_content_box(*this);
    FontMetrics metrics = painter.font_metrics(values);
    float line = values.line_height;
    // Centres ascent plus descent within the line height. A line of 20 with ascent 8 and descent 2
    // puts the baseline 5 + 8 = 13 below the content top.
    float first_baseline = content.y + (line - (metrics.ascent + metrics.descent)) / 2 + metrics.ascent;
    std::string text = shown_text();
    // The caret's line and its offset along that line. value() is a fresh
    // string each call: both ends of the count come from one copy.
    const std::string entered = value();
    // A password shows one byte per character, so the caret's byte offset becomes a character
    // count there.
    size_t caret_in_shown = type() == "password"
                                ? std::count_if(entered.begin(), entered.begin() + static_cast<ptrdiff_t>(caret_),
                                                [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; })
                                : caret_;
    size_t line_count = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    size_t offset = 0, caret_line = 0;
    float caret_x = 0;
    for (size_t i = 0; i < line_count; ++i) {
        size_t end = text.find('\n', offset);
        std::string_view raw =
            std::string_view(text).substr(offset, end == std::string::npos ? std::string::npos : end - offset);
        // Both ends count, so a caret just before a newline stays on that line. In "ab\ncd", caret
        // 2 is on the first line and 3 on the second.
        if (caret_in_shown >= offset && caret_in_shown <= offset + raw.size()) {
            caret_line = i;
            caret_x = painter.measure_text(values, raw.substr(0, caret_in_shown - offset));
        }
        offset += raw.size() + 1;
    }
    // Scrolls no further than needed to show the caret: at 200 in a box 150 wide the scroll
    // becomes 50, and moving back to 30 lowers it to 30.
    if (caret_x - text_scroll_ > content.width)
        text_scroll_ = caret_x - content.width;
    if (caret_x < text_scroll_)
        text_scroll_ = caret_x;
    painter.push_clip(content);
    offset = 0;
    for (size_t i = 0; i < line_count; ++i) {
        size_t end = text.find('\n', offset);
        std::string_view raw =
            std::string_view(text).substr(offset, end == std::string::npos ? std::string::npos : end - offset);
        painter.draw_text_line(values, raw, {content.x - text_scroll_, first_baseline + line * static_cast<float>(i)},
                               values.color);
        offset += raw.size() + 1;
    }
    Context* owner = context();
    if (owner && owner->focus_element() == this) {
        float top = content.y + line * static_cast<float>(caret_line);
        painter.fill_rounded_rect({std::round(content.x + caret_x - text_scroll_), top, 1, line}, {}, values.color);
    }
    painter.pop_clip();
}

} // namespace doc
