/*
 * A single-line input field that can be typed into directly or filled through an on-screen
 * keyboard. Typed text arrives as Text events, while the on-screen keyboard is opened by Accept
 * when the last input did not come from a keyboard; both paths store the text and then run the
 * text_changed_callbacks. Focus and editing are separate states: a field gets focus without being
 * edited, and take_key or incoming text starts the editing.
 */
#include <dideveui/hint_input.hpp>
#include <dideveui/prompt_services.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_text_input.hpp>

namespace dideveui {

namespace {

constexpr uint32_t text_input_events =
    event_mask(EventType::Focus) | event_mask(EventType::Text) | event_mask(EventType::MenuAction);

constexpr ContextId no_context{0xFFFFFFFF};

} // namespace

TextInput::TextInput(ResourceId id, Element* parent, bool is_text)
    : Element(id, parent, text_input_events, "input", false) {
    if (!is_text)
        set_attribute("type", "password");
    set_min_width(60);
    set_border_color(theme::color::TextA50);
    set_border_width(theme::border::width);
    // Border and padding together come to 8, whatever the theme's border width is.
    set_padding(8 - theme::border::width);
    set_border_radius(theme::border::radius_sm);
    set_focusable(true);
    set_nav_auto(NavDirection::Up);
    set_nav_auto(NavDirection::Down);
    set_tab_index_auto();
    // The focus colour of every control, which shows on the lit row around
    // the field as well; editing fills the field too.
    focus_style.set_border_color(theme::color::SecondaryL);
    add_style(&focus_style, "focus");
    editing_style.set_background_color(theme::color::Elevated);
    add_style(&editing_style, "editing");
}

TextInput::~TextInput() = default;

// Replaces the text from code and does not run the text_changed_callbacks, so a callback may call
// it without being called again.
void TextInput::set_text(std::string_view new_text) {
    text = new_text;
    set_input_text(text);
}

void TextInput::add_text_changed_callback(std::function<void(const std::string&)> callback) {
    text_changed_callbacks.push_back(std::move(callback));
}

void TextInput::set_focus_callback(std::function<void(bool)> callback) { focus_callback = std::move(callback); }

// Only stores the values; they take effect the next time open_on_screen_keyboard runs.
void TextInput::set_keyboard(const std::string& title, uint64_t length) {
    keyboard_title = title;
    max_length = length;
}

void TextInput::open_on_screen_keyboard() {
    ContextId owner = get_current_context();
    // The result may arrive after this field has been destroyed. The weak pointer expires together
    // with alive, and the callback checks it before it touches any member.
    std::weak_ptr<const int> still_alive = alive;
    open_keyboard(keyboard_title, text, max_length, false,
                  [this, owner, still_alive](const std::string& result) mutable {
                      if (still_alive.expired())
                          return;
                      // The result may also arrive while another context is open. That one is
                      // closed, the field's own context is opened for set_text, and the former one
                      // is reopened at the end. The text_changed_callbacks run in between, with
                      // neither of the two open.
                      ContextId previous = try_close_current_context();
                      owner.open();
                      set_text(result);
                      owner.close();
                      for (const auto& callback : text_changed_callbacks)
                          callback(result);
                      if (previous != no_context)
                          previous.open();
                  });
}

void TextInput::set_editing(bool now_editing) {
    editing = now_editing;
    set_style_enabled("editing", now_editing);
}

// Returns true if the key was used up here: Return, which starts or ends editing, and Escape while
// editing. An Escape outside editing returns false and leaves the key to the caller.
bool TextInput::take_key(doc::Key key) {
    if (hint_input_info().first != dideveinput::InputDevice::Keyboard)
        return false;
    switch (key) {
    case doc::Key::Return:
        set_editing(!editing);
        return true;
    case doc::Key::Escape:
        if (!editing)
            return false;
        set_editing(false);
        return true;
    case doc::Key::Left:
    case doc::Key::Right:
    case doc::Key::Home:
    case doc::Key::End:
    case doc::Key::Backspace:
    case doc::Key::Delete:
        // These keys start editing but still return false, because the move or deletion itself is
        // not done here.
        set_editing(true);
        return false;
    default:
        return false;
    }
}

void TextInput::process_event(const Event& event) {
    switch (event.type) {
    case EventType::Focus: {
        bool active = std::get<EventFocus>(event.variant).active;
        if (focus_callback)
            focus_callback(active);
        set_style_enabled("focus", active);
        // Both gaining and losing focus end editing, so a field that has just been reached always
        // starts out not being edited.
        set_editing(false);
        break;
    }
    case EventType::Text:
        set_editing(true);
        // The event carries the whole new text, not just the typed characters, so it replaces the
        // stored text.
        text = std::get<EventText>(event.variant).text;
        for (const auto& callback : text_changed_callbacks)
            callback(text);
        break;
    case EventType::MenuAction: {
        // With a keyboard, Return and Escape are dealt with in take_key; acting on the menu action
        // too would open the on-screen keyboard for someone who has a real one.
        if (hint_input_info().first == dideveinput::InputDevice::Keyboard)
            break;
        MenuAction action = std::get<EventMenuAction>(event.variant).action;
        if (action == MenuAction::Accept)
            open_on_screen_keyboard();
        else if (action == MenuAction::Back)
            bubble_menu_action(MenuAction::Back);
        break;
    }
    default:
        break;
    }
}

} // namespace dideveui
