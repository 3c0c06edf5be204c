// A single-line text or password field. Away from the keyboard, accept
// opens the on-screen keyboard for it. On the keyboard, typing or a caret
// key starts editing and Return starts or ends it; while editing, Escape
// ends the editing and leaves the page alone, and the field is marked as
// being edited as well as focused.
#pragma once

#include <dideveui/ui_element.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dideveui {

class TextInput : public Element {
public:
    TextInput(ResourceId id, Element* parent, bool text);
    ~TextInput() override;

    void process_event(const Event& event) override;
    bool take_key(doc::Key key) override;
    std::string_view get_type_name() override { return "TextInput"; }
    void set_text(std::string_view new_text) override;
    const std::string& get_text() const { return text; }
    void add_text_changed_callback(std::function<void(const std::string&)> callback);
    void set_focus_callback(std::function<void(bool)> callback);
    // What the on-screen keyboard is titled and how long a text it takes.
    void set_keyboard(const std::string& title, uint64_t length);

protected:
    void open_on_screen_keyboard();
    void set_editing(bool now_editing);

    std::string text;
    std::vector<std::function<void(const std::string&)>> text_changed_callbacks;
    std::function<void(bool)> focus_callback;
    Style focus_style{ResourceId{}};
    Style editing_style{ResourceId{}};
    bool editing = false;
    std::string keyboard_title = "Type";
    uint64_t max_length = 64;

private:
    // Lets a keyboard that finishes after the field is gone do nothing.
    std::shared_ptr<const int> alive = std::make_shared<const int>(0);
};

} // namespace dideveui
